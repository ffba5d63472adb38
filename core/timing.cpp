// Time base and scheduler: the next event is the earliest of the plan entry and the MFP timers.
#include "core/core.h"
#include "core/core_internal.h"

#include <bit>
#include <cstring>

int cpu_timer;
int cpu_cycles;
int time_of_next_event;
void (*screen_event_vector)();
screen_event_struct* screen_event_pointer;
int cpu_time_of_start_of_event_plan;

int hbl_count;
int cpu_timer_at_start_of_hbl;
int cpu_time_of_last_vbl;
int time_of_last_vbl_interrupt;
int time_of_last_hbl_interrupt;
int cpu_time_of_first_mfp_tick;
int shifter_cycle_base;
bool vbl_pending;
bool hbl_pending;

int scanline_time_in_cpu_cycles_at_start_of_vbl = 512;
int cpu_cycles_from_hbl_to_timer_b = 404;

int runstate;
bool RunWhenStop;

screen_event_struct* current_event_plan_start()
{
  if (n_cpu_cycles_per_second > CpuNormalHz) return event_plan_boosted[shifter_freq_idx];
  return event_plan[shifter_freq_idx];
}

int timer_b_point_for_freq(int freq)
{
  if (freq == 60) return 400;
  if (freq == 72) return 192;
  return 404;
}

void prepare_next_event()
{
  int next = time_add(cpu_time_of_start_of_event_plan, screen_event_pointer->time);
  void (*vector)() = screen_event_pointer->handler;
  // A timer wins a tie against the plan entry, and a later timer against an earlier one. The
  // timers in play are the bytes of the two flag sets that are set, taken lowest first.
  uint32_t enabled, changing;
  std::memcpy(&enabled, mfp_timer_enabled, 4);
  std::memcpy(&changing, mfp_timer_period_change, 4);
  for (uint32_t in_play = enabled | changing; in_play; in_play &= in_play - 1) {
    const int i = std::countr_zero(in_play) / 8;
    if (time_diff(next, mfp_timer_timeout[i]) >= 0) {
      next = mfp_timer_timeout[i];
      vector = event_mfp_timer_timeout[i];
    }
  }
  if (mfp_reg[MFPR_TBCR] == 8 && time_diff(next, time_of_next_timer_b) >= 0) {
    next = time_of_next_timer_b;
    vector = event_timer_b;
  }
  time_of_next_event = next;
  screen_event_vector = vector;
  // Keep the distance a multiple of 4 so the CPU's bus grid is the same for every event; the
  // event may run up to 3 cycles late.
  int d = (int)(((uint32_t)time_diff(next, cpu_timer) + 3u) & ~3u);
  cpu_cycles += d;
  cpu_timer = time_add(cpu_timer, d);
}

void prepare_event_again() { prepare_next_event(); }

void init_timings()
{
  WD1772.STR &= 0x7F;  // motor off

  shifter_first_draw_line = 0;
  shifter_last_draw_line = shifter_y;
  if ((mfp_gpip_no_interrupt & 0x80) == 0) shifter_freq = 72;  // monochrome monitor
  shifter_freq_idx = shifter_freq == 50 ? 0 : shifter_freq == 60 ? 1 : 2;
  cpu_cycles_from_hbl_to_timer_b = timer_b_point_for_freq(shifter_freq);

  screen_res_at_start_of_vbl = screen_res;
  shifter_freq_at_start_of_vbl = shifter_freq;
  scanline_time_in_cpu_cycles_at_start_of_vbl = scanline_time_in_cpu_cycles[shifter_freq_idx];
  hbl_pending = true;

  cpu_time_of_start_of_event_plan = 0;
  screen_event_pointer = current_event_plan_start();
  screen_event_vector = screen_event_pointer->handler;
  time_of_next_event = screen_event_pointer->time;
  cpu_cycles = screen_event_pointer->time;
  cpu_timer = time_of_next_event;  // now = 0

  int now = time_now();
  cpu_time_of_last_vbl = now;
  time_of_next_timer_b = time_add(now, 160000);
  scan_y = -scanlines_above_screen[shifter_freq_idx];
  time_of_last_hbl_interrupt = now;
  time_of_last_vbl_interrupt = now;
  cpu_time_of_first_mfp_tick = now;
  shifter_cycle_base = now;

  // Starting right at the VBL handler: that VBL has just been taken.
  if (pc == (st_ram_long(0x70) & 0xFFFFFF)) {
    M68000.InstructionTimeRound(60);
    vbl_pending = false;
  } else {
    vbl_pending = true;
  }

  for (int i = 0; i < 16; i++) mfp_time_of_start_of_last_interrupt[i] = time_add(now, -22);
  mfp_init_timers();

  shifter_draw_pointer = xbios2;
  shifter_draw_pointer_at_start_of_line = xbios2;
  shifter_pixel = shifter_hscroll;
  left_border = SideBorderSize;
  right_border = SideBorderSize;
  overscan_add_extra = 0;
  scanline_drawn_so_far = 0;

  cpu_timer_at_start_of_hbl = time_add(
      cpu_time_of_last_vbl,
      screen_event_pointer->time - scanline_time_in_cpu_cycles_at_start_of_vbl);

  shifter_freq_change_idx = shifter_shift_mode_change_idx = 0;
  for (int i = 0; i < 32; i++) {
    shifter_freq_change[i] = (uint8_t)shifter_freq;
    shifter_freq_change_time[i] = now;
    shifter_shift_mode_change[i] = (uint8_t)screen_res;
    shifter_shift_mode_change_time[i] = now;
  }

  ikbd_joy_poll_line = 0;
  ikbd_key_poll_line = 0;
  ikbd_mouse_poll_line = 0;
  dma_sound_on_this_screen = 0;
  dma_sound_output_countdown = 0;
  dma_sound_samples_countdown = 0;
  dma_sound_channel_buf_last_write_t = 0;
  hbl_count = 0;
}
