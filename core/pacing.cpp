// Real-time pacing of the frame end: frame skip, slow motion, fast forward and the wait for the
// frame's host time. All host times are milliseconds of timeGetTime and are compared by the
// sign of their difference, so a deadline just passed never turns into a wait of weeks. The
// wait is one sleep aimed at the deadline itself, woken only by X events (handled at once while
// the frame may take more), the toolkit's timers and signals; the host does no work meanwhile.
#include "core/core.h"
#include "core/core_internal.h"

#include "support/debug.h"

uint32_t timer;
uint32_t speed_limit_wait_till;
uint32_t frame_delay_timeout;
uint32_t auto_frameskip_target_time;
uint32_t avg_frame_time;
uint32_t avg_frame_time_timer;
int avg_frame_time_counter;
int frameskip = FRAMESKIP_AUTO;
int frameskip_count = 1;
int run_speed_ticks_per_second = 1000;
int fast_forward_max_speed = 0;

namespace {

// The frame's time counts as up this close to its deadline: 1 ms, or a quarter frame on
// vertical sync, where the blit comes that much before the deadline.
uint32_t wait_margin = 1;
// X events a frame end may handle, between the event drain and the wait.
constexpr int FRAME_EVENTS = 17;
int frame_events_left;

int ms_until(uint32_t deadline, uint32_t now) { return (int)(deadline - now); }

// Waits until DEADLINE, handling the X events that come meanwhile while the frame may take more.
void wait_until(uint32_t deadline)
{
  while (ms_until(deadline, timeGetTime()) > 0) {
    if (frame_events_left > 0) {
      if (WaitEventUntil(deadline) != 2) frame_events_left--;
    } else {
      SleepUntil(deadline);
    }
  }
}

// Host ms for N frames at the current frequency and run speed, rounded as one division.
uint32_t frames_period_ms(int n)
{
  int freq = shifter_freq > 0 ? shifter_freq : 50;
  return (uint32_t)(n * (run_speed_ticks_per_second + freq / 2) / freq);
}

}  // namespace

uint32_t frame_period_ms() { return frames_period_ms(1); }

void frame_pacing_run_start()
{
  timer = timeGetTime();
  osd_init_run(true);
  frameskip_count = 1;
  speed_limit_wait_till = timer + frame_period_ms();
  avg_frame_time_counter = 0;
  avg_frame_time_timer = timer;
}

void pacing_frame_skip(bool vsync_frame)
{
  if (frameskip == FRAMESKIP_AUTO) {
    if (fast_forward || slow_motion || vsync_frame) {
      if (vsync_frame) {
        frameskip_count = 1;
        auto_frameskip_target_time = timer;
      }
    } else {
      timer = timeGetTime();
      if (ms_until(auto_frameskip_target_time, timer) > 0) {
        frameskip_count = 1;
        speed_limit_wait_till = auto_frameskip_target_time;
      } else {
        // Late: this frame is emulated but not drawn, and the target moves on by one frame.
        auto_frameskip_target_time += frame_period_ms();
        DEBUG_ONLY(TRACE_LOG(LOGSECTION_VIDEO, "Overload - Skip VBL %d\n", Shifter.FrameCount);)
      }
    }
  }

  wait_margin = 1;
  if (slow_motion) {
    int speed = cut_slow_motion_speed ? cut_slow_motion_speed : slow_motion_speed;
    if (speed < 1) speed = 1;  // a zero speed would divide by zero
    int freq = shifter_freq > 0 ? shifter_freq : 50;
    frame_delay_timeout = timer + (uint32_t)((1000000 / speed) / freq);
    auto_frameskip_target_time = timer;
    frameskip_count = 1;
  } else if ((frameskip_count <= 1 || fast_forward) && !disable_speed_limiting) {
    frame_delay_timeout = speed_limit_wait_till;
    if (vsync_frame) wait_margin = frame_period_ms() / 4;
  } else {
    frame_delay_timeout = timer;
  }
}

void pacing_host_events()
{
  bool was_slow_motion = slow_motion != 0;
  int handled = 0;
  for (int j = 0;; j++) {
    timer = timeGetTime();
    if (ms_until(frame_delay_timeout, timer) <= (int)wait_margin && j > 2) break;
    // Slow motion spends the frame's time here, asleep until an event comes.
    int result = slow_motion ? WaitEventUntil(frame_delay_timeout - wait_margin) : PeekEvent();
    if (result != 2) handled++;
    if ((result == 2 || j > 15) && !slow_motion) {
      if (was_slow_motion) frame_delay_timeout = timer;
      break;
    }
  }
  // Slow motion has no limit; what is left of its frame is under the margin.
  frame_events_left = slow_motion ? FRAME_EVENTS : FRAME_EVENTS - handled;
}

bool pacing_wait(bool vsync_frame, bool frame_finished)
{
  // An early frame counts from its ideal time, so the pacing does not drift.
  const bool early = ms_until(frame_delay_timeout, timeGetTime()) > (int)wait_margin;
  if (vsync_frame && frame_finished) {
    if (early) wait_until(frame_delay_timeout - wait_margin);
    Disp.VSync();
    timer = timeGetTime();
    draw_blit();
  } else {
    wait_until(frame_delay_timeout);
    timer = early ? frame_delay_timeout : timeGetTime();
  }

  bool paused = GUIPauseWhenInactive();
  if (paused) {
    timer = timeGetTime();
    avg_frame_time_timer = timer;
    auto_frameskip_target_time = timer;
    avg_frame_time_counter = 0;
  }
  return paused;
}

void pacing_measure_speed()
{
  if (avg_frame_time == 0) {
    avg_frame_time = 12 * (timer - avg_frame_time_timer);
  } else if (++avg_frame_time_counter > 11) {
    avg_frame_time = timer - avg_frame_time_timer;
    avg_frame_time_timer = timer;
    avg_frame_time_counter = 0;
  }
}

void pacing_next_drawn_frame(bool vsync_frame)
{
  if (--frameskip_count <= 0) {
    if (runstate == 0 && !bAppMinimized) {
      if (extended_monitor) {
        bad_drawing |= 6;
      } else {
        bad_drawing &= 3;
        if (bad_drawing & 1)
          bad_drawing |= 3;
        else
          draw_begin();
      }
    }
    if (fast_forward) {
      frameskip_count = 20;
    } else {
      int f = frameskip;
      if (f == FRAMESKIP_AUTO && vsync_frame) f = 1;
      frameskip_count = f;
      if (f == FRAMESKIP_AUTO) {
        speed_limit_wait_till = timer + frame_period_ms();
        auto_frameskip_target_time = speed_limit_wait_till;
      } else {
        speed_limit_wait_till = timer + frames_period_ms(f);
      }
    }
  }
  if (fast_forward) {
    int freq = shifter_freq > 0 ? shifter_freq : 50;
    speed_limit_wait_till = timer + (uint32_t)(fast_forward_max_speed / freq);
  }
}
