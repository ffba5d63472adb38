// Input state with its power-up values.
#include "core/core.h"
#include "input/input.h"

int MIDI_in_speed = 100;
