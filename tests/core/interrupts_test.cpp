#include <gtest/gtest.h>

#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/frames.h"
#include "video/video.h"

namespace {

int mask_of_sr() { return (sr >> 8) & 7; }

// A machine stopped between two events, mid-line, with nothing pending.
class InterruptCheck : public ::testing::Test {
protected:
  void SetUp() override {
    frames::setup_machine(50, 7);
    frames::run_frames(1);
    vbl_pending = false;
    hbl_pending = false;
    ioaccess = 0;
    // 100 cycles into the current line.
    cpu_timer_at_start_of_hbl = time_diff(time_now(), 100);
  }
  void TearDown() override {
    VQXOption.Init();
    frames::teardown_machine();
  }
  void set_mask(int m) { sr = (uint16_t)((sr & ~0x0700) | (m << 8)); }
};

TEST_F(InterruptCheck, VblAndHblAreTakenOnlyBelowTheirLevel) {
  struct Case {
    bool vbl, hbl;
    int mask;
    uint32_t handler;  // 0: nothing taken
    int mask_after;
    bool vbl_after, hbl_after;
  };
  const Case cases[] = {
      {true, false, 0, frames::VBL_HANDLER, 4, false, false},
      {true, false, 3, frames::VBL_HANDLER, 4, false, false},
      {true, false, 4, 0, 4, true, false},
      {true, false, 6, 0, 6, true, false},
      {false, true, 0, frames::HBL_HANDLER, 2, false, false},
      {false, true, 1, frames::HBL_HANDLER, 2, false, false},
      {false, true, 2, 0, 2, false, true},
      // Both pending: the VBL goes first and its level holds the HBL back.
      {true, true, 0, frames::VBL_HANDLER, 4, false, true},
      {true, true, 3, frames::VBL_HANDLER, 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vbl " << c.vbl << " hbl " << c.hbl << " mask " << c.mask);
    SetUp();
    set_mask(c.mask);
    vbl_pending = c.vbl;
    hbl_pending = c.hbl;
    uint32_t pc_before = pc;
    int now_before = time_now();
    check_for_interrupts_pending();
    if (c.handler) {
      EXPECT_EQ(pc, c.handler);
      EXPECT_GE(time_diff(time_now(), now_before), 56) << "the acknowledge takes time";
    } else {
      EXPECT_EQ(pc, pc_before);
      EXPECT_EQ(time_now(), now_before);
    }
    EXPECT_EQ(mask_of_sr(), c.mask_after);
    EXPECT_EQ(vbl_pending, c.vbl_after);
    EXPECT_EQ(hbl_pending, c.hbl_after);
    TearDown();
  }
}

// An HBL is only taken within the line that raised it.
TEST_F(InterruptCheck, HblOutsideItsLineStaysPending) {
  set_mask(0);
  hbl_pending = true;
  cpu_timer_at_start_of_hbl = time_diff(time_now(), 512);
  check_for_interrupts_pending();
  EXPECT_TRUE(hbl_pending);
  EXPECT_NE(pc, frames::HBL_HANDLER);

  cpu_timer_at_start_of_hbl = time_diff(time_now(), 511);
  check_for_interrupts_pending();
  EXPECT_FALSE(hbl_pending);
  EXPECT_EQ(pc, frames::HBL_HANDLER);
}

// While an instruction asked for the check to wait one instruction, nothing is taken.
TEST_F(InterruptCheck, DelayedCheckTakesNothing) {
  for (int bit : {0x1000, 0x2000}) {
    SetUp();
    set_mask(0);
    vbl_pending = hbl_pending = true;
    ioaccess = bit;
    check_for_interrupts_pending();
    EXPECT_TRUE(vbl_pending);
    EXPECT_TRUE(hbl_pending);
    EXPECT_EQ(mask_of_sr(), 0);
    ioaccess = 0;
    TearDown();
  }
}

// Cycles a VBL acknowledge takes from a bus-aligned start.
int vbl_cost() {
  cpu_cycles &= ~3;
  int before = time_now();
  vbl_pending = true;
  VBLInterrupt();
  return time_diff(time_now(), before);
}

// On the STE the VBL waits for the 10-cycle video clock phase, rounded to the bus grid.
TEST_F(InterruptCheck, SteVblWaitsForTheVideoClockPhase) {
  VQXOption.STModel = 0;
  int base = 0;
  for (int phase : {0, 1, 4, 5, 9}) {
    SCOPED_TRACE(phase);
    cpu_cycles &= ~3;
    shifter_cycle_base = time_add(time_now(), phase);
    int cost = vbl_cost();
    if (phase == 0) base = cost;
    EXPECT_EQ(cost - base, (phase + 3) & ~3);
    EXPECT_EQ(mask_of_sr(), 4);
  }
}

// The STF adds the VBL jitter of the frame, except late in a line with the hacks on.
TEST_F(InterruptCheck, StfVblJitter) {
  VQXOption.STModel = 1;
  VQXOption.SpecificHacks = 1;
  auto cost_at = [](int jitter_index, int line_cycle) {
    VblJitterIndex = jitter_index;
    cpu_cycles &= ~3;
    cpu_timer_at_start_of_hbl = time_diff(time_now(), line_cycle);
    return vbl_cost();
  };
  int base = cost_at(3, 0);  // jitter 0
  EXPECT_EQ(cost_at(0, 0) - base, 8);
  EXPECT_EQ(cost_at(2, 0) - base, 4);
  EXPECT_EQ(cost_at(0, 300) - base, 0) << "late in the line: no jitter with the hacks";
  VQXOption.SpecificHacks = 0;
  EXPECT_EQ(cost_at(0, 300) - base, 8);
}

// Resetting the time base at the VBL handler counts that VBL as taken.
TEST(InitTimings, AtTheVblHandlerNoVblIsPending) {
  frames::setup_machine(50);
  EXPECT_TRUE(vbl_pending);
  EXPECT_TRUE(hbl_pending);
  EXPECT_EQ(time_now(), 0);
  EXPECT_EQ(cpu_cycles, 444);
  EXPECT_EQ(scan_y, -63);
  EXPECT_EQ(cpu_timer_at_start_of_hbl, 444 - 512);
  EXPECT_EQ(time_of_next_timer_b, 160000);

  M68000.SetPC(frames::VBL_HANDLER);
  init_timings();
  EXPECT_FALSE(vbl_pending);
  EXPECT_EQ(time_now(), 60);
  frames::teardown_machine();
}

}  // namespace
