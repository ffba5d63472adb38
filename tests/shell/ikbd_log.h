// The machine running ikbd_log.s, which logs every byte the keyboard processor sends: from LOG
// on one word with the frame it came in and one with the byte, their number in the long at
// LOG_COUNT.
#pragma once

#include <cstdint>

#include "core/core.h"
#include "core/options.h"
#include "harness/frames.h"
#include "input/ikbd_internal.h"
#include "input/input.h"

namespace ikbdlog {

constexpr uint32_t LOG = 0x2000, LOG_COUNT = 0x1FFC;

// A fresh machine at 50 Hz with the program loaded, the keyboard processor emulated at the
// high level, reset, with nothing queued.
inline void start_machine()
{
  frames::setup_machine(50, 3, "shell/ikbd_log");
  VQXOption.HD6301Emu = 0;
  agenda_clear();
  ACIA_Reset(NUM_ACIA_IKBD, true);
  keyboard_buffer_length = 0;
  disable_input_vbl_count = 0;
  ikbd_reset(true);
}

inline void stop_machine()
{
  agenda_clear();
  keyboard_buffer_length = 0;
  frames::teardown_machine();
  VQXOption.Init();
}

}  // namespace ikbdlog
