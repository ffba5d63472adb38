#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "core/core.h"
#include "core/core_internal.h"
#include "harness/cpu_time.h"
#include "harness/machine_power.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"
#include "support/host.h"
#include "video/video.h"

namespace {

// The pacing state as a fresh run sees it, at 50 Hz with the default speed.
class Pacing : public ::testing::Test {
protected:
  void SetUp() override
  {
    saved_freq = shifter_freq;
    saved_idx = shifter_freq_idx;
    shifter_freq = 50;
    shifter_freq_idx = 0;
    run_speed_ticks_per_second = 1000;
    fast_forward_max_speed = 0;
    frameskip = FRAMESKIP_AUTO;
    fast_forward = slow_motion = 0;
    slow_motion_speed = 100;
    cut_slow_motion_speed = 0;
    disable_speed_limiting = false;
    FSDoVsync = FullScreen = false;
    runstate = 0;
    frame_pacing_run_start();
  }
  void TearDown() override
  {
    shifter_freq = saved_freq;
    shifter_freq_idx = saved_idx;
    fast_forward = slow_motion = 0;
    slow_motion_speed = 100;
    cut_slow_motion_speed = 0;
    disable_speed_limiting = false;
    frameskip = FRAMESKIP_AUTO;
    runstate = 0;
  }
  int saved_freq = 60, saved_idx = 1;
};

// The frame period rounds the run speed's milliseconds per second to whole frames.
TEST_F(Pacing, FramePeriodFollowsFrequencyAndRunSpeed)
{
  struct Case {
    int freq;
    int ticks;
    uint32_t period;
  };
  const Case cases[] = {{50, 1000, 20}, {60, 1000, 17}, {72, 1000, 14}, {50, 500, 10},
                        {50, 2000, 40}, {60, 100, 2}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " Hz, " << c.ticks);
    shifter_freq = c.freq;
    run_speed_ticks_per_second = c.ticks;
    EXPECT_EQ(frame_period_ms(), c.period);
  }
}

// A run starts with the next drawn frame one period ahead.
TEST_F(Pacing, RunStartSetsTheFirstDeadline)
{
  EXPECT_EQ(frameskip_count, 1);
  EXPECT_EQ(speed_limit_wait_till - timer, 20u);
  EXPECT_EQ(avg_frame_time_timer, timer);
  EXPECT_EQ(avg_frame_time_counter, 0);
}

// The automatic frame skip draws a frame while the host keeps up with the target and skips
// it (moving the target on by one frame) while it lags.
TEST_F(Pacing, AutomaticFrameSkipDrawsOnlyWhileOnTime)
{
  struct Case {
    int target_offset;  // target time relative to now
    bool on_time;
  };
  for (Case c : {Case{500, true}, Case{-500, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.target_offset);
    uint32_t now = timeGetTime();
    auto_frameskip_target_time = now + (uint32_t)c.target_offset;
    speed_limit_wait_till = 12345;
    frameskip_count = 5;
    uint32_t target = auto_frameskip_target_time;
    pacing_frame_skip(false);
    if (c.on_time) {
      EXPECT_EQ(frameskip_count, 1);
      EXPECT_EQ(speed_limit_wait_till, target);
      EXPECT_EQ(frame_delay_timeout, target) << "a drawn frame waits for its time";
    } else {
      EXPECT_EQ(frameskip_count, 5) << "the late frame is not drawn";
      EXPECT_EQ(auto_frameskip_target_time, target + 20);
      EXPECT_EQ(frame_delay_timeout, timer) << "a skipped frame does not wait";
    }
  }
}

// What a frame end waits for: the drawn frame's deadline, nothing when unpaced or when the
// frame is skipped, a long frame in slow motion.
TEST_F(Pacing, WaitTargetFollowsTheMode)
{
  struct Case {
    const char* what;
    int frameskip_setting;
    int count;
    bool unpaced;
    int slow_speed;  // 0: not in slow motion
    int cut_speed;
    int wait;        // frame_delay_timeout - timer; -1: the speed limit
  };
  const Case cases[] = {
      {"drawn frame", 1, 1, false, 0, 0, -1},
      {"frame not drawn", 2, 2, false, 0, 0, 0},
      {"unpaced", 1, 1, true, 0, 0, 0},
      {"slow motion 100", 1, 1, false, 100, 0, 200},
      {"slow motion cut to 500", 1, 1, false, 100, 500, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frameskip = c.frameskip_setting;
    frameskip_count = c.count;
    disable_speed_limiting = c.unpaced;
    slow_motion = c.slow_speed || c.cut_speed ? 1 : 0;
    slow_motion_speed = c.slow_speed;
    cut_slow_motion_speed = c.cut_speed;
    timer = timeGetTime();
    speed_limit_wait_till = timer + 20;
    pacing_frame_skip(false);
    uint32_t want = c.wait < 0 ? speed_limit_wait_till : timer + (uint32_t)c.wait;
    EXPECT_EQ(frame_delay_timeout, want);
  }
  // A zero slow-motion speed must not divide by zero: it counts as the slowest speed.
  slow_motion = 1;
  slow_motion_speed = 0;
  cut_slow_motion_speed = 0;
  pacing_frame_skip(false);
  EXPECT_EQ(frame_delay_timeout - timer, 1000000u / 50);
}

// The next drawn frame and its deadline: every n-th frame at n periods, the automatic skip
// one period ahead, fast forward every 20th frame at its own speed.
TEST_F(Pacing, NextDrawnFrameAndItsDeadline)
{
  struct Case {
    const char* what;
    int frameskip_setting;
    int count_before;
    bool ff;
    int ff_max;
    int count_after;
    int deadline;      // speed_limit_wait_till - timer; -1 unchanged
    bool auto_target;  // the automatic skip aims at the same deadline
  };
  const Case cases[] = {
      {"every frame", 1, 1, false, 0, 1, 20, false},
      {"every second frame", 2, 1, false, 0, 2, 41, false},
      {"every fourth frame", 4, 1, false, 0, 4, 82, false},
      {"not yet due", 3, 3, false, 0, 2, -1, false},
      {"automatic", FRAMESKIP_AUTO, 1, false, 0, FRAMESKIP_AUTO, 20, true},
      {"fast forward", 1, 1, true, 500, 20, 10, false},
      {"fast forward unlimited", 1, 7, true, 0, 6, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frameskip = c.frameskip_setting;
    frameskip_count = c.count_before;
    fast_forward = c.ff;
    fast_forward_max_speed = c.ff_max;
    timer = 100000;
    speed_limit_wait_till = 7;
    auto_frameskip_target_time = 9;
    pacing_next_drawn_frame(false);
    EXPECT_EQ(frameskip_count, c.count_after);
    uint32_t want = c.deadline < 0 ? 7u : timer + (uint32_t)c.deadline;
    EXPECT_EQ(speed_limit_wait_till, want);
    EXPECT_EQ(auto_frameskip_target_time, c.auto_target ? want : 9u);
  }
}

// The wait sleeps to the deadline and then counts from it, so frames do not drift; a deadline
// already passed, by a little or a lot, costs no wait at all. Sleeping costs the host nothing.
TEST_F(Pacing, WaitUsesTheSignedDistanceToTheDeadline)
{
  struct Case {
    int offset;  // deadline relative to now
    bool waits;
  };
  for (Case c : {Case{30, true}, Case{0, false}, Case{-5, false}, Case{-100000, false},
                 Case{-0x7FFFFF00, false}}) {
    SCOPED_TRACE(c.offset);
    uint32_t start = timeGetTime();
    frame_delay_timeout = start + (uint32_t)c.offset;
    const double cpu0 = cpu_ms();
    const long sleeps0 = thread_sleeps();
    pacing_wait(false, false);
    const long sleeps = thread_sleeps() - sleeps0;
    uint32_t took = timeGetTime() - start;
    if (c.waits) {
      EXPECT_GE(took, (uint32_t)c.offset - 1);
      EXPECT_EQ(timer, frame_delay_timeout) << "the next frame counts from the ideal time";
      EXPECT_GE(int32_t(timeGetTime() - frame_delay_timeout), 0) << "the wait ended early";
      EXPECT_LT(cpu_ms() - cpu0, c.offset / 2.0) << "the wait kept the processor busy";
    } else {
      EXPECT_EQ(sleeps, 0) << "a frame past its deadline waited";
    }
  }
}

// A fake X side: PENDING events queued at the frame end, then one more arriving every 2 ms
// while the frame waits.
int pending_events, handled_events;
int fake_peek()
{
  if (pending_events == 0) return 2;
  pending_events--;
  handled_events++;
  return 0;
}
int fake_wait_until(uint32_t deadline)
{
  if (pending_events) return fake_peek();
  const uint32_t next = timeGetTime() + 2;
  SleepUntil(int32_t(next - deadline) < 0 ? next : deadline);
  if (int32_t(timeGetTime() - deadline) >= 0) return 2;
  handled_events++;
  return 0;
}
// A flood: an event is there whenever the frame waits for one before its deadline.
int flood_wait_until(uint32_t deadline)
{
  if (pending_events) return fake_peek();
  if (int32_t(timeGetTime() - deadline) >= 0) return 2;
  handled_events++;
  return 0;
}

// Events that come while the frame waits are handled as they come, but a frame end takes no
// more than 17 in all, the queued ones first; the wait still ends at the frame's deadline.
TEST_F(Pacing, EventsDuringTheWaitShareTheFramesSeventeen)
{
  shell_x.PeekEvent = fake_peek;
  shell_x.WaitEventUntil = flood_wait_until;
  // Far more arrive during the 80 ms wait than a frame may take, whatever came before it.
  for (int queued : {0, 5, 17, 30}) {
    SCOPED_TRACE(queued);
    pending_events = queued;
    handled_events = 0;
    frame_delay_timeout = timeGetTime() + 80;
    pacing_host_events();
    EXPECT_EQ(handled_events, std::min(queued, 17)) << "the queued events come first";
    pacing_wait(false, false);
    EXPECT_EQ(handled_events, 17);
    EXPECT_GE(int32_t(timeGetTime() - frame_delay_timeout), 0) << "the wait ended early";
    EXPECT_EQ(timer, frame_delay_timeout);
  }
  shell_x.PeekEvent = nullptr;
  shell_x.WaitEventUntil = nullptr;
}

// A slow-motion frame spends its long time asleep in the event drain, handling every event
// that comes (it has no limit), and ends with the frame's time.
TEST_F(Pacing, SlowMotionFrameSleepsHandlingEveryEvent)
{
  shell_x.PeekEvent = fake_peek;
  shell_x.WaitEventUntil = fake_wait_until;
  slow_motion = 1;
  slow_motion_speed = 200;  // 1000000 / 200 / 50: 100 ms a frame
  pending_events = 30;  // more than a frame may take at normal speed, and then one every 2 ms
  handled_events = 0;
  timer = timeGetTime();
  pacing_frame_skip(false);
  ASSERT_EQ(frame_delay_timeout - timer, 100u);
  const double cpu0 = cpu_ms();
  pacing_host_events();
  pacing_wait(false, false);
  const double cpu = cpu_ms() - cpu0;
  EXPECT_GE(int32_t(timeGetTime() - frame_delay_timeout), 0) << "the frame ended early";
  EXPECT_GT(handled_events, 17) << "slow motion held events back";
  EXPECT_LT(cpu, 50.0) << "the frame kept the processor busy";
  shell_x.PeekEvent = nullptr;
  shell_x.WaitEventUntil = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Whole frames on the powered machine.

class PacedMachine : public ::testing::Test {
protected:
  void TearDown() override { power::power_off(); }

  // Powers on and switches to FREQ for the frames that follow.
  void PowerOnAt(int freq, bool paced)
  {
    power::Setup s;
    s.paced = paced;
    power::power_on_machine(s);
    power::set_rom_mask(0);
    shifter_freq = freq;
    shifter_freq_idx = freq == 50 ? 0 : 1;
    init_timings();
  }
};

// Paced, frames keep to their period of host time: none ends ahead of its slot, and none waits
// for a slot more than a period after the frame before it ended, however late that was.
TEST_F(PacedMachine, PacedFramesKeepRealTime)
{
  struct Case {
    int freq;
    uint32_t period;
  };
  struct FrameEnd {
    uint32_t at, slot;  // when the frame's wait ended, and the deadline it waited for
  };
  for (Case c : {Case{50, 20}, Case{60, 17}}) {
    SCOPED_TRACE(c.freq);
    PowerOnAt(c.freq, true);
    std::vector<FrameEnd> ends;
    power::Hooks hooks;
    hooks.context = &ends;
    hooks.on_frame = [](void* context) {
      static_cast<std::vector<FrameEnd>*>(context)->push_back({timeGetTime(), frame_delay_timeout});
    };
    const int n = 10;
    uint32_t start = timeGetTime();
    power::Report rep = power::run_frames(n, hooks);
    ASSERT_EQ(rep.frames, n);
    EXPECT_EQ(rep.vbl, n);
    ASSERT_EQ(ends.size(), (size_t)n);
    // No frame ends before its slot in real time. (The first slot may come early: the
    // automatic skip's target carries over from before the run.) A late frame is made up by
    // the frames after it, so single intervals vary on a loaded host.
    for (int k = 0; k < n; k++) {
      EXPECT_GE(ends[k].at - start, k * c.period) << "frame " << k << " ran ahead of real time";
      EXPECT_GE(int32_t(ends[k].at - ends[k].slot), 0) << "frame " << k << " ended before its slot";
      if (k > 0)  // a period rounded to whole milliseconds may be one longer
        EXPECT_LE(int32_t(ends[k].slot - ends[k - 1].at), int32_t(c.period) + 1)
            << "frame " << k << " waited beyond its period";
    }
    power::power_off();
  }
}

// Unpaced (for tests and benchmarks) or in unlimited fast forward, frames run without waiting
// for the host's clock and still take their interrupts.
TEST_F(PacedMachine, UnpacedFramesRunFarFaster)
{
  struct Case {
    const char* what;
    bool unpaced;
    bool ff;
  };
  for (const Case& c : {Case{"speed limit off", true, false}, Case{"fast forward", false, true}}) {
    SCOPED_TRACE(c.what);
    PowerOnAt(50, !c.unpaced);
    fast_forward = c.ff;
    fast_forward_max_speed = 0;
    const int n = 25;
    const long sleeps0 = thread_sleeps();
    power::Report rep = power::run_frames(n);
    const long sleeps = thread_sleeps() - sleeps0;
    EXPECT_EQ(rep.frames, n);
    EXPECT_EQ(rep.vbl, n);
    // No frame waits for the host's clock, but for the first when fast forward meets the
    // slot the paced frame before it set.
    EXPECT_LE(sleeps, 1) << "unpaced frames waited";
    power::power_off();
  }
}

// ---------------------------------------------------------------------------------------------
// The frame end's once-per-frame work, one frame end at a time on the powered machine.

class FrameEnd : public PacedMachine {
protected:
  void SetUp() override
  {
    PowerOnAt(50, false);
    power::run_frames(1);
    runstate = 0;
  }
  void TearDown() override
  {
    FullScreen = false;
    draw_fs_blit_mode = 0;
    border = 2;
    overscan = 0;
    draw_grille_black = 0;
    emudetect_falcon_mode = 0;
    emudetect_falcon_extra_height = false;
    slow_motion = 0;
    slow_motion_speed = 100;
    DoSaveScreenShot = 0;
    PacedMachine::TearDown();
  }
};

// Each case sets up the machine, runs one frame end and checks what it changed.
TEST_F(FrameEnd, OncePerFrameWork)
{
  struct Case {
    const char* what;
    void (*before)();
    bool (*after)();
  };
  const Case cases[] = {
      {"media-change counters count down to 0",
       [] { floppy_mediach[0] = 3, floppy_mediach[1] = 0; },
       [] { return floppy_mediach[0] == 2 && floppy_mediach[1] == 0; }},
      {"shortcuts every fourth frame", [] { shortcut_vbl_count = 0; },
       [] { return shortcut_vbl_count == 3; }},
      {"shortcut countdown", [] { shortcut_vbl_count = 2; },
       [] { return shortcut_vbl_count == 1; }},
      {"disk access starts fast forward",
       [] { floppy_access_ff_counter = 5, floppy_access_started_ff = false; },
       [] { return floppy_access_ff_counter == 4 && floppy_access_started_ff; }},
      {"a resolution change is recorded", [] { screen_res = 1, screen_res_at_start_of_vbl = 0; },
       [] { return screen_res_at_start_of_vbl == 1; }},
      {"mixed output settles",
       [] { mixed_output = 1, screen_res = 1, screen_res_at_start_of_vbl = 0; },
       [] { return mixed_output == 0 && screen_res_at_start_of_vbl == 1; }},
      {"mixed output counts down", [] { mixed_output = 3, screen_res_at_start_of_vbl = 0; },
       [] { return mixed_output == 2; }},
      {"automatic borders open in a window", [] { border = 2, overscan = 25; },
       [] { return border == 3 && overscan == 24; }},
      {"automatic borders close again", [] { border = 3, overscan = 0; },
       [] { return border == 2 && overscan == 0; }},
      {"full screen blacks the gaps while borders stay hidden",
       [] { border = 2, overscan = 0, FullScreen = true, draw_grille_black = 1; },
       [] { return border == 2 && draw_grille_black == 4; }},
      {"borders always shown are left alone", [] { border = 1, overscan = 25; },
       [] { return border == 1 && overscan == 25; }},
      {"slow motion takes a requested screenshot",
       [] { slow_motion = 1, slow_motion_speed = 1000000, DoSaveScreenShot = 1; },
       [] { return DoSaveScreenShot == 0; }},
      {"Falcon extra height opens the picture",
       [] { emudetect_falcon_mode = 1, emudetect_falcon_extra_height = true; },
       [] {
         return shifter_first_draw_line == -20 && shifter_last_draw_line == 320 && overscan == 25;
       }},
      {"the picture's normal range", [] {},
       [] { return shifter_first_draw_line == 0 && shifter_last_draw_line == shifter_y; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    event_vbl_interrupt();
    EXPECT_TRUE(c.after());
    TearDown();
    SetUp();
  }
}

// A VBL taken less than 72 cycles before the frame end is not requested again, with the
// timing refinements on.
TEST_F(FrameEnd, VblJustTakenIsNotRequestedAgain)
{
  struct Case {
    bool hacks;
    int since;  // cycles since the last VBL interrupt
    bool requested;
  };
  for (Case c : {Case{true, 40, false}, Case{true, 71, false}, Case{true, 72, true},
                 Case{true, 500, true}, Case{false, 40, true}}) {
    SCOPED_TRACE(testing::Message() << "hacks " << c.hacks << ", " << c.since << " cycles");
    VQXOption.SpecificHacks = c.hacks;
    vbl_pending = false;
    time_of_last_vbl_interrupt = time_add(time_now(), -c.since);
    event_vbl_interrupt();
    EXPECT_EQ(vbl_pending, c.requested);
  }
}

}  // namespace
