// Polled timers on an injected clock.
#include <gtest/gtest.h>

#include <vector>

#include "support/host.h"
#include "toolkit/toolkit.h"

namespace {

// Time stands still until a test changes this variable, so due times can be checked to the
// millisecond.
uint32_t fake_now = 0;
uint32_t fake_clock() { return fake_now; }

struct Call {
  Window win;
  int id;
};
std::vector<Call> calls;

// Returning 0 keeps the timer going; a procedure that returns 1 ends it.
int record(void*, Window win, int id) {
  calls.push_back({win, id});
  return 0;
}

int listed() {
  int n = 0;
  for (gwk_timer_type* t = gwk::first_timer; t; t = t->next) n++;
  return n;
}

class Timers : public ::testing::Test {
protected:
  void SetUp() override {
    gwk::clock_proc = fake_clock;
    fake_now = 1000;
    calls.clear();
  }
  void TearDown() override {
    // Timers go before the real clock comes back, so none with a due time from the fake clock is
    // ever compared with real time.
    gwk::kill_all_timers();
    gwk::clock_proc = timeGetTime;
  }
};

TEST_F(Timers, SettingAnExistingWindowAndIdReplacesTheTimer) {
  gwk::set_timer(5, 1, 100, record, nullptr);
  int seen = 0;
  // A lambda without captures converts to the plain procedure pointer; it reaches the counter
  // through the data pointer given as the last argument.
  gwk::set_timer(5, 1, 100, [](void* d, Window, int) { ++*static_cast<int*>(d); return 0; },
                 &seen);
  fake_now += 100;
  gwk::check_timers();
  EXPECT_TRUE(calls.empty()) << "the replaced timer still ran";
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(listed(), 1);
}

TEST_F(Timers, KillMatchesWildcardsAndNothingElse) {
  const struct {
    Window win;
    int id;
    // Killing id 1 in all windows removes {7, 1} and {8, 1} and leaves index 1. The pair {8, 2}
    // matches no timer, although its window and its id each occur.
    std::vector<int> left;  // indexes into the three timers below
  } cases[] = {
      {7, ALL_IDS, {2}},
      {ALL_WINDOWS, 1, {1}},
      {ALL_WINDOWS, ALL_IDS, {}},
      {8, 2, {0, 1, 2}},
  };
  const Call timers[] = {{7, 1}, {7, 2}, {8, 1}};
  for (const auto& c : cases) {
    for (const Call& t : timers) gwk::set_timer(t.win, t.id, 50, record, nullptr);
    gwk::kill_timer(c.win, c.id);
    std::vector<int> left;
    // Indexes are gathered in list order, so the comparison also requires the survivors to keep
    // the order in which they were set.
    for (gwk_timer_type* t = gwk::first_timer; t; t = t->next) {
      for (int i = 0; i < 3; i++) {
        if (timers[i].win == t->window && timers[i].id == t->id) left.push_back(i);
      }
    }
    EXPECT_EQ(left, c.left) << "kill(" << c.win << ", " << c.id << ")";
    gwk::kill_all_timers();
    EXPECT_EQ(gwk::first_timer, nullptr);
    EXPECT_EQ(gwk::last_timer, nullptr);
  }
}

TEST_F(Timers, ATimerBehindRunsOncePerMissedIntervalAndStaysOnItsGrid) {
  gwk_timer_type* t = gwk::set_timer(3, 1, 100, record, nullptr);
  uint32_t first_due = t->due;
  // The timer is due at 1100 and the clock reads 1350, so it runs for 1100, 1200 and 1300. The
  // next due time is 1400, counted from the old due time and not from the late call.
  fake_now = first_due + 250;  // a 350 ms stall since the timer was set
  gwk::check_timers();
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(t->due, first_due + 300);
  fake_now += 10;
  gwk::check_timers();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Timers, ATimerThatAnswersOneIsGoneBeforeTheNextIsConsidered) {
  // Static because lambdas without captures must reach them, and set again below so that a
  // repeated run starts fresh.
  static int first_runs = 0, second_saw_first = -1;
  first_runs = 0;
  second_saw_first = -1;
  gwk::set_timer(1, 1, 10, [](void*, Window, int) { first_runs++; return 1; }, nullptr);
  gwk::set_timer(1, 2, 10, [](void*, Window, int) {
    // By the time the second procedure runs, the head of the list has to be its own timer, id 2.
    second_saw_first = gwk::first_timer->id == 1;
    return 0;
  }, nullptr);
  fake_now += 10;
  gwk::check_timers();
  EXPECT_EQ(first_runs, 1);
  EXPECT_EQ(second_saw_first, 0);
  EXPECT_EQ(listed(), 1);
}

// A procedure that frees its own timer and answers 1 must not have it freed a second time
// (ASan reports that); one that sets a replacement keeps the replacement.
TEST_F(Timers, AProcedureThatKillsOrReplacesItsOwnTimer) {
  gwk::set_timer(2, 1, 10, [](void*, Window w, int id) { gwk::kill_timer(w, id); return 1; },
                 nullptr);
  fake_now += 10;
  gwk::check_timers();
  EXPECT_EQ(listed(), 0);

  gwk::set_timer(2, 1, 10, [](void*, Window w, int id) {
    gwk::set_timer(w, id, 20, record, nullptr);
    return 1;
  }, nullptr);
  fake_now += 10;
  gwk::check_timers();
  ASSERT_EQ(listed(), 1);
  // The replacement has the same window and id but a 20 ms interval, so one more step of 20 gives
  // exactly one recorded call.
  fake_now += 20;
  gwk::check_timers();
  EXPECT_EQ(calls.size(), 1u) << "the replacement stopped";
}

TEST_F(Timers, AnIntervalOfZeroOrLessIsRefused) {
  for (int interval : {0, -1, -100}) {
    EXPECT_EQ(gwk::set_timer(1, 1, interval, record, nullptr), nullptr) << interval;
  }
  EXPECT_EQ(listed(), 0);
}

// Due times compare by signed difference: a timer due just past the wrap is ahead, not long
// overdue (which would mean about 4 x 10^7 catch-up calls).
TEST_F(Timers, DueTimesAcrossTheClockWrap) {
  // 16 ms before the wrap, so a due time 100 ms ahead lands at 84, which is 0x54.
  fake_now = 0xFFFFFFF0u;
  gwk_timer_type* t = gwk::set_timer(1, 1, 100, record, nullptr);
  EXPECT_EQ(t->due, 0x54u);
  // The signed difference still puts the due time 88 ms ahead, while a plain unsigned comparison
  // would call it overdue.
  fake_now = 0xFFFFFFFCu;
  gwk::check_timers();
  EXPECT_TRUE(calls.empty());
  fake_now = 0x54u;
  gwk::check_timers();
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
