// Plan events of every frame: the scanline event and the video-counter reload.
#include "core/core.h"
#include "core/core_internal.h"
#include "input/input.h"
#include "video/line_start.h"

#include "support/debug.h"
#include "support/frame_events.h"

namespace {

void draw_line_unless_bad()
{
  if (!bad_drawing) Shifter.DrawScanlineToEnd();
}

// A picture line's timer-B point from its start: the end of display enable, or its start
// with AER bit 3 set (320 cycles earlier).
int timer_b_point_in_picture()
{
  return cpu_cycles_from_hbl_to_timer_b - ((mfp_reg[MFPR_AER] & 8) ? 320 : 0);
}

}  // namespace

bool plain_line_shortcut = true;

void event_scanline()
{
  // Due means now or earlier: an entry queued by a port thread just before the increment
  // must still run.
  ports_scanline_end();
  if (agenda_due(hbl_count++)) agenda_process();

  if (VQXOption.HD6301Emu && !HD6301.Crashed) {
    int n6301cycles = Shifter.CurrentScanline.Cycles / 8;
    DEBUG_ONLY(bool HD6301_OK = VQXConfig.HD6301RomOk;)
    ASSERT(HD6301_OK);
    ASSERT(n6301cycles);
    // -1 from the cycle runner: the core has crashed; it stays idle until its reset.
    if (hd6301_run_cycles(n6301cycles) == -1) {
      TRACE_LOG(LOGSECTION_IKBD, "6301 emu is hopelessly crashed!\n");
      HD6301.Crashed = true;
    }
  }

  // Drawing and the line's timer-B point. time_of_next_event is still this event's time: the
  // start of the next line.
  const int plain = plain_line_shortcut && !bad_drawing ? Shifter.PlainLineEnds() : 0;
  const int first = shifter_first_draw_line, last = shifter_last_draw_line;
  if (plain == PLAIN_PICTURE_LINE) {
    // DrawScanlineToEnd's most frequent case, without the call: a plain monochrome desktop has
    // twice the lines of a colour one.
    if (screen_res == 2 && !shifter_hscroll && !emudetect_falcon_mode && !extended_monitor) {
      Shifter.DrawFetchedHiresLine();
    } else {
      Shifter.DrawScanlineToEnd();
    }
    time_of_next_timer_b = time_add(time_of_next_event, timer_b_point_in_picture());
  } else {
    if (scan_y == first - 1) {
      draw_line_unless_bad();
      time_of_next_timer_b = time_add(time_of_next_event, cpu_cycles_from_hbl_to_timer_b);
    } else if (scan_y >= first && scan_y < last - 1) {
      draw_line_unless_bad();
      time_of_next_timer_b = time_add(time_of_next_event, timer_b_point_in_picture());
    } else if (scan_y >= last - 1 && scan_y < draw_last_scanline_for_border) {
      draw_line_unless_bad();
      time_of_next_timer_b = time_add(time_of_next_event, 160000);
    } else if (scan_y >= draw_first_scanline_for_border && scan_y < first - 1) {
      draw_line_unless_bad();
      time_of_next_timer_b = time_add(time_of_next_event, 160000);
    }
  }

  if (!plain) {
    Shifter.EndHBL();
    // The vertical borders are decided on two lines only: the top one and the last drawn.
    if (scan_y == -30 || scan_y == shifter_last_draw_line - 1) Shifter.CheckVerticalOverscan();

    if (freq_change_this_scanline) {
      if (time_diff(time_of_next_event, shifter_freq_change_time[shifter_freq_change_idx]) > 16 &&
          time_diff(time_of_next_event,
                    shifter_shift_mode_change_time[shifter_shift_mode_change_idx]) > 16)
        freq_change_this_scanline = false;
      if (draw_line_off) {
        palette_convert_all();
        draw_line_off = false;
      }
    }
  }

  right_border_changed = false;
  scanline_drawn_so_far = 0;
  shifter_draw_pointer_at_start_of_line = shifter_draw_pointer;
  cpu_timer_at_start_of_hbl = time_of_next_event;
  if (plain)
    Shifter.IncScanlineAfterPlainLine(plain == PLAIN_PICTURE_LINE);
  else
    Shifter.IncScanline();
  DEBUG_ONLY(if (Shifter.FetchingLine()) FRAME_EVENT_LINE_START();)

  HblJitterIndex = HblJitterIndex == 4 ? 0 : HblJitterIndex + 1;

  int since_hbl_irq = time_diff(cpu_timer_at_start_of_hbl, time_of_last_hbl_interrupt);
  if (since_hbl_irq > 16 || since_hbl_irq < -16) hbl_pending = true;

  if (dma_sound_on_this_screen) dma_sound_fetch();

  screen_event_pointer++;
}

void event_start_vbl()
{
  shifter_draw_pointer = xbios2;
  shifter_draw_pointer_at_start_of_line = xbios2;
  shifter_pixel = shifter_hscroll;
  overscan_add_extra = 0;
  left_border = SideBorderSize;
  right_border = SideBorderSize;
  screen_event_pointer++;
}
