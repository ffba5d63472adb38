// The MIDI port's input speed from the settings, which the MIDI ACIA's byte time is divided
// by (100: the real rate).
#include "core/core.h"
#include "input/input.h"

int MIDI_in_speed = 100;
