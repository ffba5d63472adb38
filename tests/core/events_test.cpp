#include <gtest/gtest.h>

#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/frames.h"
#include "video/video.h"

namespace {

// A machine at the start of its second 50 Hz frame, interrupts masked.
class PlanEvent : public ::testing::Test {
protected:
  void SetUp() override {
    frames::setup_machine(50, 7);
    frames::run_frames(1);
    mfp_reg[MFPR_AER] = 0;
  }
  void TearDown() override {
    VQXOption.Init();
    mfp_reg[MFPR_AER] = 0;
    frames::teardown_machine();
  }
};

// Each line sets the next line's timer-B point by where it lies: the display lines (and the
// one before them) get the point 404 cycles in, 320 earlier with AER bit 3; border lines and
// the last display line get none (160000 away); lines outside everything keep it.
TEST_F(PlanEvent, ScanlineSetsTheTimerBPointByLine) {
  const int F = 0, L = 200;
  const int keep = 12345;
  struct Case {
    int y;
    bool aer3;
    int offset;  // from the line's event time; keep: untouched
  };
  const Case cases[] = {
      {F - 1, false, 404}, {F - 1, true, 404},   {F, false, 404},       {F, true, 84},
      {L - 2, false, 404}, {L - 1, false, 160000}, {239, false, 160000}, {240, false, keep},
      {-30, false, 160000}, {F - 2, false, 160000}, {-31, false, keep},
  };
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.y << " aer3 " << c.aer3);
    shifter_first_draw_line = F;
    shifter_last_draw_line = L;
    draw_first_scanline_for_border = -30;
    draw_last_scanline_for_border = 240;
    scan_y = c.y;
    mfp_reg[MFPR_AER] = c.aer3 ? 8 : 0;
    time_of_next_timer_b = keep;
    time_of_next_event = 1000000;
    screen_event_struct* before = screen_event_pointer;
    event_scanline();
    EXPECT_EQ(time_of_next_timer_b, c.offset == keep ? keep : 1000000 + c.offset);
    EXPECT_EQ(scan_y, c.y + 1);
    EXPECT_EQ(cpu_timer_at_start_of_hbl, 1000000);
    EXPECT_EQ(screen_event_pointer, before + 1);
  }
}

// A new line raises the HBL unless the last HBL was taken at (within 16 cycles of) its start.
TEST_F(PlanEvent, ScanlineRaisesTheHbl) {
  const struct {
    int last_hbl_irq_before_line;
    bool pending;
  } cases[] = {{0, false}, {16, false}, {-16, false}, {17, true}, {-17, true}, {600, true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.last_hbl_irq_before_line);
    hbl_pending = false;
    time_of_next_event = 500000;
    time_of_last_hbl_interrupt = 500000 - c.last_hbl_irq_before_line;
    event_scanline();
    EXPECT_EQ(hbl_pending, c.pending);
  }
}

// With the hacks on, a VBL taken less than 72 cycles before the frame end is not requested
// again.
TEST_F(PlanEvent, FrameEndRequestsTheVbl) {
  const struct {
    bool hacks;
    int taken_ago;
    bool pending;
  } cases[] = {{true, 0, false}, {true, 71, false}, {true, 72, true}, {true, 5000, true},
               {false, 0, true}, {false, 71, true}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "hacks " << c.hacks << " ago " << c.taken_ago);
    VQXOption.SpecificHacks = c.hacks;
    vbl_pending = false;
    time_of_last_vbl_interrupt = time_diff(time_now(), c.taken_ago);
    time_of_next_event = time_now();
    event_vbl_interrupt();
    EXPECT_EQ(vbl_pending, c.pending);
  }
}

// The frame end keeps the MFP and Shifter reference times within 160000 cycles of now,
// moving them by whole steps (160000 and 60000) so their phase is kept.
TEST_F(PlanEvent, FrameEndKeepsReferenceTimesNearNow) {
  const int now = time_now();
  for (int behind : {0, 160000, 160001, 500000, 1000003}) {
    SCOPED_TRACE(behind);
    int mfp0 = time_diff(now, behind), shifter0 = time_diff(now, behind);
    cpu_time_of_first_mfp_tick = mfp0;
    shifter_cycle_base = shifter0;
    time_of_next_event = now;
    event_vbl_interrupt();
    int mfp_gap = time_diff(now, cpu_time_of_first_mfp_tick);
    int shifter_gap = time_diff(now, shifter_cycle_base);
    EXPECT_LE(mfp_gap, 160000);
    EXPECT_GE(mfp_gap, -160000);
    EXPECT_LE(shifter_gap, 160000);
    EXPECT_GE(shifter_gap, -160000);
    EXPECT_EQ(time_diff(cpu_time_of_first_mfp_tick, mfp0) % 160000, 0);
    EXPECT_EQ(time_diff(shifter_cycle_base, shifter0) % 60000, 0);
    if (behind <= 160000) {
      EXPECT_EQ(cpu_time_of_first_mfp_tick, mfp0) << "already near: untouched";
      EXPECT_EQ(shifter_cycle_base, shifter0);
    }
  }
}

// The frame end restarts the plan at the VBL event's time on the plan of the current
// frequency, and the video counter at the screen base.
TEST_F(PlanEvent, FrameEndRestartsThePlanAndVideoCounter) {
  const struct {
    int freq, idx, line, timer_b;
  } cases[] = {{50, 0, 512, 404}, {60, 1, 508, 400}, {72, 2, 224, 192}};
  for (auto c : cases) {
    SCOPED_TRACE(c.freq);
    shifter_freq = c.freq;
    shifter_freq_idx = c.idx;
    xbios2 = 0x78000;
    shifter_draw_pointer = 0x12345;
    time_of_next_event = 777000;
    event_vbl_interrupt();
    EXPECT_EQ(cpu_time_of_last_vbl, 777000);
    EXPECT_EQ(cpu_time_of_start_of_event_plan, 777000);
    EXPECT_EQ(screen_event_pointer, event_plan[c.idx]);
    EXPECT_EQ(scanline_time_in_cpu_cycles_at_start_of_vbl, c.line);
    EXPECT_EQ(cpu_cycles_from_hbl_to_timer_b, c.timer_b);
    EXPECT_EQ(shifter_freq_at_start_of_vbl, c.freq);
    EXPECT_EQ(shifter_draw_pointer, 0x78000u);
    EXPECT_EQ(shifter_draw_pointer_at_start_of_line, 0x78000u);
    EXPECT_EQ(scan_y, -scanlines_above_screen[c.idx]);
  }
}

}  // namespace
