#include <gtest/gtest.h>

#include "core/core.h"

namespace {

void plan_event() {}

// A one-entry plan at cycle 1000 of a plan started at time 0, with now at 0.
class Scheduler : public ::testing::Test {
protected:
  screen_event_struct plan[2] = {{1000, plan_event}, {0, nullptr}};

  void SetUp() override {
    for (int i = 0; i < 4; i++) {
      mfp_timer_enabled[i] = false;
      mfp_timer_period_change[i] = false;
      mfp_timer_timeout[i] = 0;
    }
    mfp_reg[MFPR_TBCR] = 0;
    time_of_next_timer_b = 160000;
    screen_event_pointer = plan;
    cpu_time_of_start_of_event_plan = 0;
    cpu_timer = 0;
    cpu_cycles = 0;
  }
  void TearDown() override {
    for (int i = 0; i < 4; i++) mfp_timer_enabled[i] = mfp_timer_period_change[i] = false;
    mfp_reg[MFPR_TBCR] = 0;
  }
};

// The distance from the old cpu_timer is rounded up to a multiple of 4, in both directions,
// and now does not move.
TEST_F(Scheduler, DistanceRoundsUpToTheBusGrid) {
  struct Case {
    int event_at;
    int expected_distance;
  };
  const Case cases[] = {{0, 0}, {5, 8}, {8, 8}, {7, 8}, {1, 4}, {-5, -4}, {-8, -8}, {-1, 0}};
  for (Case c : cases) {
    SCOPED_TRACE(c.event_at);
    cpu_timer = 100;
    cpu_cycles = 40;  // now = 60
    plan[0].time = 100 + c.event_at;
    prepare_next_event();
    EXPECT_EQ(time_of_next_event, 100 + c.event_at);
    EXPECT_EQ(cpu_timer, 100 + c.expected_distance);
    EXPECT_EQ(cpu_cycles, 40 + c.expected_distance);
    EXPECT_EQ(time_now(), 60);
    EXPECT_EQ(screen_event_vector, plan_event);
  }
}

TEST_F(Scheduler, PlanTimesCountFromThePlanStart) {
  cpu_time_of_start_of_event_plan = 500000;
  cpu_timer = 500000;
  prepare_next_event();
  EXPECT_EQ(time_of_next_event, 501000);
  EXPECT_EQ(cpu_cycles, 1000);
}

// Ties go to the MFP: a timer beats the plan entry, a later timer beats an earlier one, and
// timer B's line event in event-count mode beats them all. Disabled timers never compete.
TEST_F(Scheduler, EarliestCandidateWinsAndTiesGoToTheLaterCandidate) {
  struct Case {
    const char* what;
    int timeouts[4];
    bool enabled[4];
    bool period_change[4];
    bool tb_event_count;
    int timer_b_line_at;
    int expected_time;
    void (*expected)();
  };
  const Case cases[] = {
      {"plan alone", {500, 500, 500, 500}, {}, {}, false, 0, 1000, plan_event},
      {"timer A earlier", {500, 0, 0, 0}, {true}, {}, false, 0, 500, event_timer_a_timeout},
      {"timer A tie", {1000, 0, 0, 0}, {true}, {}, false, 0, 1000, event_timer_a_timeout},
      {"timer A later", {1004, 0, 0, 0}, {true}, {}, false, 0, 1000, plan_event},
      {"period change only", {0, 0, 700, 0}, {}, {false, false, true}, false, 0, 700,
       event_timer_c_timeout},
      {"D beats A on a tie", {600, 0, 0, 600}, {true, false, false, true}, {}, false, 0, 600,
       event_timer_d_timeout},
      {"A earliest of all", {300, 400, 500, 600}, {true, true, true, true}, {}, false, 0, 300,
       event_timer_a_timeout},
      {"line event tie", {600, 0, 0, 0}, {true}, {}, true, 600, 600, event_timer_b},
      {"line event off mode", {0}, {}, {}, false, 200, 1000, plan_event},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (int i = 0; i < 4; i++) {
      mfp_timer_timeout[i] = c.timeouts[i];
      mfp_timer_enabled[i] = c.enabled[i];
      mfp_timer_period_change[i] = c.period_change[i];
    }
    mfp_reg[MFPR_TBCR] = c.tb_event_count ? 8 : 0;
    time_of_next_timer_b = c.timer_b_line_at ? c.timer_b_line_at : 160000;
    prepare_next_event();
    EXPECT_EQ(time_of_next_event, c.expected_time);
    EXPECT_EQ(screen_event_vector, c.expected);
  }
}

// Times compare by signed difference, so a plan that straddles the 32-bit wrap still
// schedules forward.
TEST_F(Scheduler, WrapOfTheCycleCounterIsHarmless) {
  cpu_time_of_start_of_event_plan = 0x7FFFFC00;
  cpu_timer = 0x7FFFFC00;
  cpu_cycles = 0;
  mfp_timer_enabled[0] = true;
  mfp_timer_timeout[0] = (int)0x80000010u;  // past the wrap: later than the plan entry
  prepare_next_event();
  EXPECT_EQ(screen_event_vector, plan_event);
  EXPECT_EQ(cpu_cycles, 1000);
  EXPECT_EQ(time_of_next_event, 0x7FFFFFE8);

  // Scheduling the timer itself crosses the wrap.
  plan[0].time = 2000;
  prepare_next_event();
  EXPECT_EQ(screen_event_vector, event_timer_a_timeout);
  EXPECT_EQ(time_of_next_event, (int)0x80000010u);
  EXPECT_EQ(cpu_cycles, 0x410);
}

}  // namespace
