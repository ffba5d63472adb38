// The VBL plan event: the frame ends, the VBL is requested and the plan restarts.
#include "core/core.h"
#include "core/core_internal.h"

#include "support/debug.h"

namespace {

// Keeps the MFP clock and Shifter cycle references near now so their differences stay small.
void keep_reference_times_near_now()
{
  int now = time_now();
  while (time_diff(now, cpu_time_of_first_mfp_tick) > 160000 ||
         time_diff(now, cpu_time_of_first_mfp_tick) < -160000)
    cpu_time_of_first_mfp_tick = time_add(cpu_time_of_first_mfp_tick, 160000);
  while (time_diff(now, shifter_cycle_base) > 160000 ||
         time_diff(now, shifter_cycle_base) < -160000)
    shifter_cycle_base = time_add(shifter_cycle_base, 60000);
}

}  // namespace

void event_vbl_interrupt()
{
  // Lines below the last plan scanline are still drawn into the frame.
  while (scan_y < draw_last_scanline_for_border) {
    if (!bad_drawing) Shifter.DrawScanlineToEnd();
    scanline_drawn_so_far = 0;
    shifter_draw_pointer_at_start_of_line = shifter_draw_pointer;
    Shifter.IncScanline();
  }
  scanline_drawn_so_far = 0;
  shifter_draw_pointer_at_start_of_line = shifter_draw_pointer;

  frame_end_show_frame();

  // A VBL taken less than 72 cycles ago is not requested again.
  int since_vbl_irq_left = time_diff(time_add(time_of_last_vbl_interrupt, 72), time_now());
  if (VQXOption.SpecificHacks && since_vbl_irq_left > 0) {
    DEBUG_ONLY(if (((sr >> 8) & 7) < 4) TRACE_OSD("VBI %d", since_vbl_irq_left);)
  } else {
    vbl_pending = true;
  }

  scan_y = -scanlines_above_screen[shifter_freq_idx];

  frame_end_device_work();
  frame_end_host_events();

  // A CPU clock change asked for during the frame (or by a host event just handled).
  if (new_n_cpu_cycles_per_second) {
    if (new_n_cpu_cycles_per_second != n_cpu_cycles_per_second) {
      n_cpu_cycles_per_second = new_n_cpu_cycles_per_second;
      prepare_cpu_boosted_event_plans();
    }
    new_n_cpu_cycles_per_second = 0;
  }

  frame_end_wait();

  JoyGetPoses();
  IKBD_VBL();
  RS232_VBL(0);
  Sound_VBL();
  dma_sound_channel_buf_last_write_t = 0;
  dma_sound_on_this_screen = (dma_sound_control & 1) || dma_sound_internal_buf_len != 0;

  frame_end_next_drawn_frame();

  keep_reference_times_near_now();

  shifter_pixel = shifter_hscroll;
  overscan_add_extra = 0;
  left_border = SideBorderSize;
  right_border = SideBorderSize;
  if (shifter_hscroll_extra_fetch && shifter_hscroll == 0) overscan = 25;
  scanline_drawn_so_far = 0;
  shifter_first_draw_line = 0;
  shifter_last_draw_line = shifter_y;

  event_start_vbl();

  shifter_freq_at_start_of_vbl = shifter_freq;
  scanline_time_in_cpu_cycles_at_start_of_vbl = scanline_time_in_cpu_cycles[shifter_freq_idx];
  cpu_cycles_from_hbl_to_timer_b = timer_b_point_for_freq(shifter_freq);

  // The plan restarts; a frequency change made during the frame takes effect now.
  cpu_time_of_last_vbl = time_of_next_event;
  cpu_time_of_start_of_event_plan = time_of_next_event;
  screen_event_pointer = current_event_plan_start();

  VblJitterIndex = VblJitterIndex == 4 ? 0 : VblJitterIndex + 1;
  PasteVBL();
  DEBUG_ONLY(Debug.Vbl();)
  Shifter.Vbl();
}
