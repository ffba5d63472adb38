// Sound internals shared by the files of sound/.
#pragma once

#include <cstdint>

// sound_stubs.cpp
// The capture record of a YM2149 register write (the value as masked), when one is open.
void psg_capture_record(int reg, uint8_t value);
// While output plays, renders the channels a register write affects up to the write's
// sample time, then lets the new value take effect (tone phase, envelope restart).
void psg_render_up_to_now(int reg, uint8_t value);
