// The VBL plan event: the frame is finished and shown, the VBL is requested, the devices do
// their once-per-frame work, the host is polled and paced, and the plan restarts.
#include "core/core.h"
#include "core/core_internal.h"

#include "support/debug.h"
#include "support/frame_events.h"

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

// Lines below the last plan scanline are still drawn into the frame.
void draw_rest_of_frame()
{
  if (!extended_monitor) {
    while (scan_y < draw_last_scanline_for_border) {
      if (!bad_drawing) Shifter.DrawScanlineToEnd();
      scanline_drawn_so_far = 0;
      shifter_draw_pointer_at_start_of_line = shifter_draw_pointer;
      Shifter.IncScanline();
    }
  }
  scanline_drawn_so_far = 0;
  shifter_draw_pointer_at_start_of_line = shifter_draw_pointer;
}

// Returns whether a locked frame was finished.
bool show_frame(bool vsync_frame)
{
  if (draw_lock) {
    draw_end();
    if (!vsync_frame) draw_blit_frame();  // on vsync frames the blit waits for the sync
    return true;
  }
  if (bad_drawing & 2) {
    draw(false);
    bad_drawing &= ~2;
  }
  return false;
}

// Automatic borders: shown while a program opens them (overscan counts down the frames since
// it last did), hidden again once it stops.
void auto_borders()
{
  if (!(border & 2)) return;
  bool window_or_whole_monitor = !FullScreen || draw_fs_blit_mode == 3;
  if (overscan) {
    overscan--;
    if (!(border & 1) && window_or_whole_monitor) {
      border |= 1;
      if (!FullScreen) change_window_size_for_border_change(0, 1);
    }
  }
  if (overscan <= 0) {
    overscan = 0;
    if (border & 1) {
      border &= ~1;
      if (!FullScreen) change_window_size_for_border_change(1, 0);
    } else if (FullScreen && draw_grille_black < 4) {
      draw_grille_black = 4;
    }
  }
}

// A mixed low/medium frame settles over a few frames; a plain change takes effect at once.
void follow_resolution_change()
{
  if (mixed_output > 0) {
    mixed_output--;
    if (mixed_output == 2) {
      init_screen();
      res_change();
    } else if (mixed_output == 0) {
      init_screen();
      if (screen_res == 0) res_change();
      screen_res_at_start_of_vbl = screen_res;
    }
  } else if (screen_res != screen_res_at_start_of_vbl) {
    init_screen();
    res_change();
    screen_res_at_start_of_vbl = screen_res;
  }
}

void frame_end_device_work()
{
  floppy_count_mediach();
  auto_borders();
  follow_resolution_change();
  if (--shortcut_vbl_count < 0) {
    ShortcutsCheck();
    shortcut_vbl_count = 3;
  }
}

// Disk access switches fast forward on while it lasts, and off if it was the one to start it.
void disk_access_fast_forward()
{
  if (!floppy_access_ff_counter) return;
  floppy_access_ff_counter--;
  if (!fast_forward && floppy_access_ff_counter) {
    fast_forward_change(true, false);
    floppy_access_started_ff = true;
  } else if (fast_forward && !floppy_access_ff_counter && floppy_access_started_ff) {
    fast_forward_change(false, false);
  }
}

// A CPU clock change asked for during the frame (or by a host event just handled).
void adopt_requested_clock()
{
  if (new_n_cpu_cycles_per_second) {
    if (new_n_cpu_cycles_per_second != n_cpu_cycles_per_second) {
      n_cpu_cycles_per_second = new_n_cpu_cycles_per_second;
      prepare_cpu_boosted_event_plans();
    }
    new_n_cpu_cycles_per_second = 0;
  }
}

void start_shifter_frame()
{
  shifter_pixel = shifter_hscroll;
  overscan_add_extra = 0;
  left_border = SideBorderSize;
  right_border = SideBorderSize;
  if (shifter_hscroll_extra_fetch && shifter_hscroll == 0) overscan = 25;
  scanline_drawn_so_far = 0;
  if (emudetect_falcon_mode && emudetect_falcon_extra_height) {
    shifter_first_draw_line = -20;
    shifter_last_draw_line = 320;
    overscan = 25;
  } else {
    shifter_first_draw_line = 0;
    shifter_last_draw_line = shifter_y;
  }
}

}  // namespace

void event_vbl_interrupt()
{
  bool vsync_frame = FSDoVsync && FullScreen && !fast_forward && !slow_motion;

  draw_rest_of_frame();
  bool frame_finished = show_frame(vsync_frame);

  // A VBL taken less than 72 cycles ago is not requested again.
  int since_vbl_irq_left = time_diff(time_add(time_of_last_vbl_interrupt, 72), time_now());
  if (VQXOption.SpecificHacks && since_vbl_irq_left > 0) {
    DEBUG_ONLY(if (((sr >> 8) & 7) < 4) TRACE_OSD("VBI %d", since_vbl_irq_left);)
  } else {
    vbl_pending = true;
  }

  scan_y = -scanlines_above_screen[shifter_freq_idx];

  frame_end_device_work();
  pacing_frame_skip(vsync_frame);
  pacing_host_events();
  adopt_requested_clock();
  pacing_wait(vsync_frame, frame_finished);
  disk_access_fast_forward();
  pacing_measure_speed();

  JoyGetPoses();
  if (slow_motion) {
    frameskip_count = 0;
    ShortcutsCheck();
    if (DoSaveScreenShot & 1) {
      Disp.SaveScreenShot();
      DoSaveScreenShot &= ~1;
    }
  }
  IKBD_VBL();
  RS232_VBL(0);
  Sound_VBL();
  dma_sound_channel_buf_last_write_t = 0;
  dma_sound_on_this_screen = (dma_sound_control & 1) || dma_sound_internal_buf_len != 0;

  pacing_next_drawn_frame(vsync_frame);

  keep_reference_times_near_now();
  start_shifter_frame();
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
  // The new frame's events open with its video address, the screen base.
  FRAME_EVENT_LINE_START();
}
