// Sync-mode (0xFF820A) and shift-mode (0xFF8260) writes: the line's timing and the change logs.
#include "video/video.h"

#include "core/core.h"
#include "support/debug.h"

namespace {

inline bool is_ste() { return VQXOption.STModel == VQ_STE; }

}  // namespace

void TShifter::SetSyncMode(uint8_t value)
{
  int c = shifter_line_cycle();
  if (Line508Confusion()) c -= 4;
  SyncMode = value & 3;
  int freq;
  if (screen_res == 2) {
    freq = 72;
    shifter_freq_idx = 2;
    CurrentScanline.Cycles = scanline_time_in_cpu_cycles[2];
  } else if (value & 2) {
    freq = 50;
    shifter_freq_idx = 0;
    // The line length is decided near the start of the line; the STF's MMU in some wake-up
    // states decides 2 cycles later.
    int limit = (!is_ste() && MMU[MMU_WU][shifter_wake_up_state()] == 2) ? 58 : 56;
    if (c <= limit) CurrentScanline.Cycles = scanline_time_in_cpu_cycles[0];
    if (FetchingLine()) {
      if (c <= 52 && left_border) CurrentScanline.StartCycle = 56;
      if (c <= 372) CurrentScanline.EndCycle = 376;
      if ((CurrentScanline.Tricks & TRICK_LINE_PLUS_24) && c < 372) {
        CurrentScanline.Tricks = (CurrentScanline.Tricks & ~TRICK_LINE_PLUS_24) |
                                 TRICK_LINE_PLUS_26;
        CurrentScanline.Bytes += 2;
        overscan_add_extra += 2;
      }
    }
  } else {
    freq = 60;
    shifter_freq_idx = 1;
    if (c <= 52) CurrentScanline.Cycles = scanline_time_in_cpu_cycles[1];
    if (FetchingLine()) {
      if (c <= 52 && left_border) CurrentScanline.StartCycle = 52;
      // The display ends 4 cycles earlier at 60 Hz, and timer B with it; a line already
      // ending at 372 keeps its timer-B point.
      if (c <= 372 && CurrentScanline.EndCycle != 372) {
        CurrentScanline.EndCycle = 372;
        bool next_is_timer_b = screen_event_vector == event_timer_b &&
                               time_of_next_event == time_of_next_timer_b;
        time_of_next_timer_b = time_add(time_of_next_timer_b, -4);
        if (next_is_timer_b) time_of_next_event = time_add(time_of_next_event, -4);
      }
    }
  }
  if (freq != shifter_freq) {
    freq_change_this_scanline = true;
    cpu_cycles_from_hbl_to_timer_b = freq == 60 ? 400 : freq == 72 ? 192 : 404;
  }
  shifter_freq = freq;
  AddFreqChange(freq);

  if (FullScreen && border == 2) {
    int d = shifter_first_draw_line - draw_first_possible_line;
    draw_first_possible_line += d;
    draw_last_possible_line += d;
  }
}

void TShifter::SetShiftMode(uint8_t value)
{
  int c = shifter_line_cycle();
  if (Line508Confusion()) c -= 4;
  ShiftMode = value & 3;
  if (screen_res == 2 || emudetect_falcon_mode) return;
  if (extended_monitor) {
    screen_res = value & 1;
    return;
  }
  int m = value & 3;
  if (m == 3) m = 2;
  AddShiftModeChange(m);
  Render(c, 4);
  AddFreqChange(m == 2 ? 72 : shifter_freq);

  // A colour monitor cannot show high resolution: it is drawn as low resolution.
  int old_res = screen_res;
  screen_res = m & 1;
  if (screen_res != old_res) {
    shifter_x = screen_res ? 640 : 320;
    if (draw_lock) draw_scanline = screen_res ? draw_scanline_medres : draw_scanline_lowres;
    int now = time_now();
    if (mixed_output == 3 && time_diff(now, cpu_timer_at_res_change) < 30) {
      mixed_output = 0;  // a quick switch there and back is a border trick, not mixing
    } else if (scan_y >= -30) {
      if (mixed_output == 0)
        mixed_output = 3;
      else if (mixed_output == 1)
        mixed_output = 2;
    }
    cpu_timer_at_res_change = now;
  }
  freq_change_this_scanline = true;
}
