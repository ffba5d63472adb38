// A high-level keyboard processor on a 50 Hz colour machine with nothing queued, and helpers
// that feed it command bytes and collect what it sends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/core.h"
#include "input/input.h"
#include "video/video.h"

using Bytes = std::vector<int>;

// Each byte as the ACIA's agenda step delivers it to the processor.
inline void ikbd_send(std::initializer_list<int> bytes)
{
  for (int b : bytes) agenda_ikbd_process(b);
}

// The bytes waiting in the keyboard buffer, oldest first; the buffer is left as it was.
inline Bytes ikbd_pending()
{
  Bytes out;
  for (int i = keyboard_buffer_length - 1; i >= 0; i--) out.push_back(keyboard_buffer[i]);
  return out;
}

// The waiting bytes, oldest first, with the buffer emptied as a cold reset would.
inline Bytes ikbd_take()
{
  Bytes out = ikbd_pending();
  keyboard_buffer_length = 0;
  ikbd.joy_report_index = ikbd.abs_report_index = -1;
  agenda_delete(agenda_keyboard_replace);
  return out;
}

// The scanline event's agenda work, N times.
inline void ikbd_scanlines(int n)
{
  for (int i = 0; i < n; i++)
    if (agenda_due(hbl_count++)) agenda_process();
}

class IkbdTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    VQXOption.Init();
    VQXOption.HD6301Emu = 0;
    saved_cpu_hz = CpuNormalHz;
    CpuNormalHz = 8000000;  // 50 ms are 781 scanlines of 512 cycles
    Shifter.CurrentScanline.Cycles = 512;
    agenda_clear();
    hbl_count = 0;
    shifter_freq = shifter_freq_at_start_of_vbl = 50;
    shifter_freq_idx = 0;
    screen_res = 0;
    shifter_x = 320;
    shifter_y = 200;
    mfp_gpip_no_interrupt = 0xF7;  // colour monitor
    acia[0] = acia[1] = ACIA_STRUCT{};
    ACIA_Reset(NUM_ACIA_IKBD, true);
    ACIA_Reset(NUM_ACIA_MIDI, true);
    disable_input_vbl_count = 0;
    for (uint8_t& s : stick) s = 0;
    mousek = 0;
    mouse_speed = 10;
    ikbd_reset(true);
  }
  void TearDown() override
  {
    agenda_clear();
    keyboard_buffer_length = 0;
    VQXOption.Init();
    CpuNormalHz = saved_cpu_hz;
  }
  uint32_t saved_cpu_hz = 0;
};
