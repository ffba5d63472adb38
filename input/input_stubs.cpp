// Input state with its power-up values, and stand-ins for the HD6301 core until it is
// written.
#include "core/core.h"
#include "input/input.h"

THD6301 HD6301;

static void hd6301_trace_none(const char*, ...) {}
void (*hd6301_trace)(const char* fmt, ...) = hd6301_trace_none;

int MIDI_in_speed = 100;

// Not yet built: the HD6301 core; it never runs.
void THD6301::ResetChip(int) {}
void THD6301::ReceiveByte(uint8_t) {}
void THD6301::ResetProgram() {}
void hd6301_transmit_byte(int) {}
int hd6301_completed_transmission_to_MC6850 = 0;
int hd6301_run_cycles(int) { return 0; }
int hd6301_load_save(int, uint8_t*) { return 0; }
