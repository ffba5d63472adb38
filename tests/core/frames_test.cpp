#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"
#include "harness/frames.h"
#include "harness/interrupt_masks.h"
#include "video/video.h"

namespace {

class Frames : public ::testing::Test {
protected:
  void TearDown() override { frames::teardown_machine(); }
};

struct FrameShape {
  int freq;
  int first_scanline;  // plan time of the first scanline event
  int line_cycles;
  int scanlines;
  int reload;
  int frame_cycles;
};

const FrameShape shapes[] = {
    {50, 444, 512, 313, 158712, 160256},
    {60, 444, 508, 263, 132060, 133604},
    {72, 200, 224, 501, 110680, 112224},
};

// The plan events of a frame, in plan order, each within the 3 cycles the scheduler may
// round it late.
std::vector<frames::Event> plan_events(const std::vector<frames::Event>& log) {
  std::vector<frames::Event> v;
  for (const frames::Event& e : log)
    if (e.handler == event_scanline || e.handler == event_start_vbl ||
        e.handler == event_vbl_interrupt)
      v.push_back(e);
  return v;
}

// Two frames pass in plan order at each frequency: the scanlines at the line pitch from the
// first scanline time, one reload, the VBL at the frame length, and the second frame starting
// where the first ended.
TEST_F(Frames, FramesPassInPlanOrderWithTheirLineAndFrameCycles) {
  for (const FrameShape& s : shapes) {
    SCOPED_TRACE(s.freq);
    frames::setup_machine(s.freq);
    ASSERT_EQ(shifter_freq, s.freq);
    std::vector<frames::Event> log;
    frames::Counts c = frames::run_frames(2, &log);
    EXPECT_EQ(c.vbl_events, 2);
    EXPECT_EQ(c.scanline_events, 2 * s.scanlines);
    EXPECT_EQ(c.reload_events, 2);

    std::vector<frames::Event> ev = plan_events(log);
    ASSERT_EQ((int)ev.size(), 2 * (s.scanlines + 2));
    for (int frame = 0; frame < 2; frame++) {
      int base = frame * s.frame_cycles;
      int line = 0;
      for (int i = frame * (s.scanlines + 2); i < (frame + 1) * (s.scanlines + 2); i++) {
        int want;
        if (ev[i].handler == event_scanline) {
          want = base + s.first_scanline + s.line_cycles * line++;
        } else if (ev[i].handler == event_start_vbl) {
          want = base + s.reload;
          EXPECT_EQ(ev[i - 1].handler, event_scanline);
          EXPECT_LT(ev[i - 1].time, want);
          EXPECT_GE(ev[i - 1].time + s.line_cycles, want);
        } else {
          want = base + s.frame_cycles;
          EXPECT_EQ(i, (frame + 1) * (s.scanlines + 2) - 1) << "VBL not last in the frame";
        }
        ASSERT_EQ(ev[i].time, want) << "event " << i;
      }
      EXPECT_EQ(line, s.scanlines);
    }
    EXPECT_EQ(cpu_time_of_last_vbl, 2 * s.frame_cycles);
    EXPECT_EQ(hbl_count, 2 * s.scanlines);
    frames::teardown_machine();
  }
}

// A line starts at its scanline event: the line cycle count restarts there.
TEST_F(Frames, LineStartFollowsTheScanlineEvents) {
  frames::setup_machine(50, 7);
  frames::run_frames(2);  // cpu_timer_at_start_of_hbl now belongs to the second frame
  EXPECT_EQ(cpu_timer_at_start_of_hbl, 160256 + 444 + 512 * 312);
  EXPECT_EQ(scan_y, -scanlines_above_screen[0]) << "the frame end restarts the line count";
}

// A frequency change during a frame takes effect at the next frame start.
TEST_F(Frames, FrequencyChangeTakesEffectAtTheNextFrame) {
  frames::setup_machine(50, 7);
  frames::run_frames(1);
  shifter_freq = 60;
  shifter_freq_idx = 1;
  std::vector<frames::Event> log;
  frames::run_frames(1, &log);
  std::vector<frames::Event> ev = plan_events(log);
  ASSERT_FALSE(ev.empty());
  // The frame in progress (started at 50 Hz) stays a 50 Hz frame...
  ASSERT_EQ(ev.back().handler, event_vbl_interrupt);
  EXPECT_EQ(ev.back().time, 2 * 160256);
  // ...and the next one is a 60 Hz frame.
  log.clear();
  frames::run_frames(1, &log);
  ev = plan_events(log);
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.back().time, 2 * 160256 + 133604);
  EXPECT_EQ(ev.front().time, 2 * 160256 + 444);
  EXPECT_EQ(scanline_time_in_cpu_cycles_at_start_of_vbl, 508);
  EXPECT_EQ(cpu_cycles_from_hbl_to_timer_b, 400);
}

// With the interrupt mask at 0 every frame takes its VBL and (almost) every line its HBL;
// at 2-3 only the VBL gets through; at 4 and above neither. Nothing is lost: a masked VBL
// stays pending.
TEST_F(Frames, InterruptsTakenPerFrameFollowTheMask) {
  for (masks::Case k : masks::CASES) {
    SCOPED_TRACE(k.mask);
    frames::setup_machine(50, k.mask);
    frames::run_frames(1);  // the VBL pending from the time-base reset is taken here
    frames::Counts c = frames::run_frames(3);
    EXPECT_EQ(c.vbl_interrupts, k.vbl ? 3 : 0);
    if (k.hbl) {
      EXPECT_GE(c.hbl_interrupts, 3 * 313 - 6);
      EXPECT_LE(c.hbl_interrupts, 3 * 313 + 1);
    } else {
      EXPECT_EQ(c.hbl_interrupts, 0);
    }
    EXPECT_EQ(vbl_pending, !k.vbl);
    frames::teardown_machine();
  }
}

// A CPU clock requested during a frame is adopted at its end: the next frame runs on the
// boosted plan.
TEST_F(Frames, ClockRequestAppliesAtTheFrameEnd) {
  frames::setup_machine(50, 7);
  frames::run_frames(1);
  new_n_cpu_cycles_per_second = 16000000;
  std::vector<frames::Event> log;
  frames::run_frames(1, &log);
  EXPECT_EQ(n_cpu_cycles_per_second, 16000000u);
  EXPECT_EQ(new_n_cpu_cycles_per_second, 0u);
  log.clear();
  frames::run_frames(1, &log);
  std::vector<frames::Event> ev = plan_events(log);
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.back().time - ev.front().time, 2 * 160256 - 2 * 444);
  n_cpu_cycles_per_second = CpuNormalHz;
  prepare_cpu_boosted_event_plans();
}

}  // namespace
