// System core internals: the neighbours the time base and run loop call, and helpers shared
// by the core's files.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/core.h"
#include "cpu/cpu.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/host.h"
#include "video/video.h"

// The long at a RAM address, read straight from the byte-reversed image (vectors the glue
// logic fetches itself; no bus error is possible there). 0 while no RAM is allocated.
inline uint32_t st_ram_long(uint32_t address)
{
  if (!Mem || address + 4 > mem_len) return 0;
  uint32_t v;
  std::memcpy(&v, Mem_End_minus_4 - address, 4);
  return v;
}

// Whether take_pending_interrupts could take anything now: an MFP channel in play, or a VBL
// or HBL waiting above the processor's mask. False is certain; true leaves it to the check.
inline bool interrupt_may_be_due()
{
  const int mask = (sr >> 8) & 7;
  return mfp_channels_in_play() || (vbl_pending && mask < 4) || (hbl_pending && mask < 2);
}

// timing.cpp
int timer_b_point_for_freq(int freq);  // 400 at 60 Hz, 192 at 72 Hz, 404 otherwise

// pacing.cpp: the frame end's real-time side, called in this order. A vsync frame is one shown
// on the host's vertical sync (full screen, no fast forward or slow motion).
void pacing_frame_skip(bool vsync_frame);  // frame skip and the frame's wait target
void pacing_host_events();                 // pending X events while the frame's time lasts
// Sleeps out the frame's time, handling the X events that come meanwhile while the frame's
// allowance lasts; true when the program paused.
bool pacing_wait(bool vsync_frame, bool frame_finished);
void pacing_measure_speed();
void pacing_next_drawn_frame(bool vsync_frame);  // whether and when the next frame is drawn
