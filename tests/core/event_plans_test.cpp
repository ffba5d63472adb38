/*
 * Checks the global event plans, the lists of time and handler pairs that drive a frame, at three
 * screen frequencies. The fixture puts the timing globals back to their defaults and rebuilds the
 * plans around each test. The tests read plans 0 to 2 against literal times, then use those same
 * plans as the reference for the boosted set, so a wrong normal plan also upsets the expectations
 * for the boosted one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"

namespace {

class EventPlans : public ::testing::Test {
protected:
  void SetUp() override {
    HblTiming = 444;
    n_cpu_cycles_per_second = CpuNormalHz;
    // Runs after the assignments because the first scanline time in the plans is taken from
    // HblTiming here.
    draw_routines_init();
  }
  void TearDown() override {
    HblTiming = 444;
    n_cpu_cycles_per_second = CpuNormalHz;
    draw_routines_init();
    // The boosted plans and prescales are shared globals too, so without this the 32 MHz set would
    // outlive its test.
    prepare_cpu_boosted_event_plans();
  }
};

// Copies a plan up to, but not including, the entry with a null handler that ends it; a plan
// without that entry would be read past its end.
std::vector<screen_event_struct> entries(const screen_event_struct* plan) {
  std::vector<screen_event_struct> v;
  for (; plan->handler; plan++) v.push_back(*plan);
  return v;
}

struct PlanShape {
  int freq_idx;
  int first_scanline;
  int line;
  int scanlines;
  int reload;
  int reload_after_scanline_at;
  int vbl;
};

// Every plan: scanlines at a fixed pitch, the reload once, right after the scanline event
// it falls into, 1544 cycles before the VBL, and nothing after the VBL.
TEST_F(EventPlans, PlansHoldScanlinesReloadAndVblInOrder) {
  const PlanShape shapes[] = {
      {0, 444, 512, 313, 158712, 158652, 160256},
      {1, 444, 508, 263, 132060, 132016, 133604},
      {2, 200, 224, 501, 110680, 110632, 112224},
  };
  for (const PlanShape& s : shapes) {
    SCOPED_TRACE(s.freq_idx);
    std::vector<screen_event_struct> v = entries(event_plan[s.freq_idx]);
    ASSERT_EQ((int)v.size(), s.scanlines + 2);
    int line = 0;
    for (size_t i = 0; i < v.size(); i++) {
      if (v[i].handler == event_scanline) {
        EXPECT_EQ(v[i].time, s.first_scanline + s.line * line) << "entry " << i;
        line++;
      } else if (v[i].handler == event_start_vbl) {
        EXPECT_EQ(v[i].time, s.reload);
        ASSERT_GT(i, 0u);
        EXPECT_EQ(v[i - 1].time, s.reload_after_scanline_at);
      } else {
        EXPECT_EQ(v[i].handler, event_vbl_interrupt);
        EXPECT_EQ(i, v.size() - 1);
        EXPECT_EQ(v[i].time, s.vbl);
        EXPECT_EQ(s.vbl - s.reload, 1544);
      }
    }
    // As the size is scanlines + 2 and the VBL may only be last, this count leaves one entry for
    // the reload.
    EXPECT_EQ(line, s.scanlines);
  }
}

// The first scanline event of the 50/60 Hz plans follows the model; 72 Hz does not.
TEST_F(EventPlans, FirstScanlineFollowsHblTimingExceptAt72Hz) {
  for (int hbl : {444, 448, 452}) {
    HblTiming = hbl;
    draw_routines_init();
    EXPECT_EQ(event_plan[0][0].time, hbl);
    EXPECT_EQ(event_plan[1][0].time, hbl);
    EXPECT_EQ(event_plan[2][0].time, 200);
    EXPECT_EQ(event_plan[0][313].time, hbl + 512 * 312) << "the last line, after the reload";
  }
}

TEST_F(EventPlans, BoostedPlansEqualNormalOnesAt8MHz) {
  // Not a round 8 million: scaling goes by whole MHz, so the factor is still 8 / 8.
  n_cpu_cycles_per_second = 8021312;
  prepare_cpu_boosted_event_plans();
  EXPECT_EQ(n_millions_cycles_per_sec, 8);
  for (int f = 0; f < 3; f++) {
    std::vector<screen_event_struct> a = entries(event_plan[f]);
    std::vector<screen_event_struct> b = entries(event_plan[f + 4]);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
      EXPECT_EQ(a[i].time, b[i].time);
      EXPECT_EQ(a[i].handler, b[i].handler);
    }
    EXPECT_EQ(scanline_time_in_cpu_cycles[f], scanline_time_in_cpu_cycles_8mhz[f]);
  }
  EXPECT_EQ(event_plan_boosted[0], event_plan[4]);
}

// Boosting scales plan times, line lengths and the MFP prescales by MHz / 8; a prescale whose
// scaled product passes 8007 becomes 1000.
TEST_F(EventPlans, BoostedPlansScaleWithTheClock) {
  struct Case {
    uint32_t hz;
    int m;
  };
  for (Case c : {Case{16000000, 16}, Case{12000000, 12}, Case{32000000, 32}}) {
    SCOPED_TRACE(c.hz);
    n_cpu_cycles_per_second = c.hz;
    prepare_cpu_boosted_event_plans();
    EXPECT_EQ(n_millions_cycles_per_sec, c.m);
    for (int f = 0; f < 3; f++) {
      std::vector<screen_event_struct> a = entries(event_plan[f]);
      std::vector<screen_event_struct> b = entries(event_plan_boosted[f]);
      ASSERT_EQ(a.size(), b.size());
      // Multiplying before dividing keeps the fraction: at 12 MHz, 444 becomes 5328 / 8 = 666,
      // whereas 12 / 8 alone would truncate to 1.
      for (size_t i = 0; i < a.size(); i++) ASSERT_EQ(b[i].time, c.m * a[i].time / 8) << i;
      EXPECT_EQ(scanline_time_in_cpu_cycles[f], c.m * scanline_time_in_cpu_cycles_8mhz[f] / 8);
    }
    for (int i = 0; i < 16; i++) {
      int v = mfp_timer_8mhz_prescale[i];
      // 8007 / 8 truncates to 1000, so this is a cap: no prescale ends up above 1000.
      int want = c.m * v > 8007 ? 1000 : c.m * v / 8;
      EXPECT_EQ(mfp_timer_prescale[i], want) << "prescale " << i;
    }
    EXPECT_EQ(mfp_timer_prescale[0], 1000);
  }
}

}  // namespace
