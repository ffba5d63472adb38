// A Shifter driven line by line: register writes at chosen line cycles, and the scanline event
// of the system core at each line end, so lines advance exactly as in a running frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/core.h"
#include "harness/machine.h"
#include "shell/memory.h"
#include "video/video.h"

namespace shifterline {

constexpr uint32_t SCREEN = 0x10000;
constexpr int FIRST_LINE_TIME = 1000000;  // absolute time of the first line's start

class ShifterLine : public ::testing::Test {
protected:
  screen_event_struct plan[2048] = {};

  void SetUp() override
  {
    machine::Reset(0x80000);
    VQXOption.Init();
    VQXOption.SpecificHacks = 0;
    agenda_clear();
    hbl_count = 0;
    SideBorderSize = 32;
    border = 0;
    overscan = 0;
    bad_drawing = 0;
    FullScreen = false;
  }

  void TearDown() override { free_Mem(); }

  // A frame at FREQ on MODEL in resolution RES, standing at the start of its first line
  // (above the picture). Every log entry lies long before the frame.
  void StartFrame(int freq, int model = VQ_STF, int res = 0)
  {
    VQXOption.STModel = uint8_t(model);
    screen_res = res;
    init_screen();
    shifter_freq = freq;
    shifter_freq_idx = freq == 50 ? 0 : freq == 60 ? 1 : 2;
    shifter_freq_at_start_of_vbl = freq;
    cpu_cycles_from_hbl_to_timer_b = freq == 60 ? 400 : freq == 72 ? 192 : 404;
    Shifter = TShifter();
    Shifter.Reset(true);
    Shifter.SyncMode = freq == 50 ? 2 : 0;
    for (int i = 0; i < 32; i++) {
      shifter_freq_change[i] = uint8_t(freq);
      shifter_freq_change_time[i] = FIRST_LINE_TIME - 100000;
      shifter_shift_mode_change[i] = uint8_t(res);
      shifter_shift_mode_change_time[i] = FIRST_LINE_TIME - 100000;
    }
    shifter_freq_change_idx = shifter_shift_mode_change_idx = 0;
    shifter_hscroll = 0;
    shifter_hscroll_extra_fetch = false;
    shifter_skip_raster_for_hscroll = false;
    shifter_fetch_extra_words = 0;
    xbios2 = SCREEN;
    shifter_draw_pointer = shifter_draw_pointer_at_start_of_line = SCREEN;
    shifter_pixel = 0;
    overscan_add_extra = 0;
    left_border = right_border = SideBorderSize;
    freq_change_this_scanline = false;
    right_border_changed = false;
    draw_line_off = false;
    mixed_output = 0;
    scanline_drawn_so_far = 0;
    shifter_first_draw_line = 0;
    shifter_last_draw_line = shifter_y;
    scan_y = -scanlines_above_screen[shifter_freq_idx] - 1;
    cpu_timer_at_start_of_hbl = FIRST_LINE_TIME;
    screen_event_pointer = plan;
    Shifter.IncScanline();
  }

  // Puts the CPU at line cycle C of the current line.
  void At(int c)
  {
    cpu_timer = time_add(cpu_timer_at_start_of_hbl, 100000);
    cpu_cycles = 100000 - c;
  }

  void Write(int c, uint32_t address, uint8_t value)
  {
    At(c);
    Shifter.IOWrite(address, value);
  }
  void Sync(int c, int freq) { Write(c, 0xFF820A, freq == 50 ? 2 : 0); }
  void Mode(int c, int mode) { Write(c, 0xFF8260, uint8_t(mode)); }

  // The scanline event at the end of the current line.
  void EndLine()
  {
    time_of_next_event = time_add(cpu_timer_at_start_of_hbl, Shifter.CurrentScanline.Cycles);
    At(Shifter.CurrentScanline.Cycles);
    if (screen_event_pointer >= plan + 2000) screen_event_pointer = plan;
    event_scanline();
  }

  void ToLine(int y)
  {
    while (scan_y < y) EndLine();
  }
};

}  // namespace shifterline
