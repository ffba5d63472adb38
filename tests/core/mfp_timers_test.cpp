// MFP 68901 timers: periods in delay and pulse-width modes through the scheduler, the
// fractional MFP clock, counter reads, timer B counting display lines.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/frames.h"
#include "video/video.h"

namespace {

constexpr double RATIO = 3.2638541666666665;  // CPU cycles per MFP tick on the STE

const int data_reg[4] = {MFPR_TADR, MFPR_TBDR, MFPR_TCDR, MFPR_TDDR};

// Writes timer T's control value (C and D share TCDCR, the other half left stopped).
void set_control(int t, int control)
{
  if (t < 2)
    mfp_write_reg(MFPR_TACR + t, (uint8_t)control);
  else
    mfp_write_reg(MFPR_TCDCR, (uint8_t)(t == 2 ? control << 4 : control));
}

void enable_channel(int ch)
{
  mfp_write_reg(ch >= 8 ? MFPR_IERA : MFPR_IERB, (uint8_t)(1 << (ch & 7)));
}

class MfpTimer : public ::testing::Test {
protected:
  void SetUp() override
  {
    frames::setup_machine(50, 7, "core/mfp_machine");
    VQXOption.SpecificHacks = 0;
    mfp_reset(true);
    mfp_init_timers();
    ioaccess = 0;
  }
  void TearDown() override
  {
    VQXOption.Init();
    mfp_reset(true);
    mfp_init_timers();
    frames::teardown_machine();
  }
  // The scheduled times of timer T's timeouts over N frames.
  std::vector<int> timeouts(int t, int n)
  {
    std::vector<frames::Event> log;
    frames::run_frames(n, &log);
    std::vector<int> times;
    for (const frames::Event& e : log)
      if (e.handler == event_mfp_timer_timeout[t]) times.push_back(e.time);
    return times;
  }
};

TEST_F(MfpTimer, DelayModePeriodsFollowTheMfpClock)
{
  struct Case {
    int timer, control, data;
    int period, fraction;  // whole cycles, thousandths
    int prescale;
  };
  const Case cases[] = {
      {0, 1, 1, 13, 55, 4},        // the shortest: 4 extra cycles every 4000/55 timeouts
      {0, 1, 100, 1305, 541, 4},
      {0, 9, 2, 26, 110, 4},       // pulse-width mode counts like delay mode
      {1, 4, 10, 1631, 927, 50},
      {1, 15, 1, 652, 770, 200},
      {2, 5, 3, 626, 659, 64},
      {2, 2, 32, 1044, 433, 10},
      {3, 1, 2, 26, 110, 4},
      {3, 3, 0, 13368, 746, 16},   // data 0 counts 256
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << "ABCD"[c.timer] << " control " << c.control
                                    << " data " << c.data);
    SetUp();
    enable_channel(mfp_timer_irq[c.timer]);
    mfp_write_reg(data_reg[c.timer], (uint8_t)c.data);
    int written = time_now();
    set_control(c.timer, c.control);
    ioaccess = 0;
    EXPECT_TRUE(mfp_timer_enabled[c.timer]);
    EXPECT_EQ(mfp_timer_period[c.timer], c.period);
    EXPECT_EQ(mfp_timer_period_fraction[c.timer], c.fraction);

    std::vector<int> times = timeouts(c.timer, 2);
    ASSERT_GE(times.size(), 10u);
    // The first count is a whole period, shortened by at most the prescaler's phase.
    int first = time_diff(times[0], written);
    EXPECT_LE(first, c.period + 12 + 4);
    EXPECT_GE(first, c.period + 12 - (int)(c.prescale * RATIO) - 8);
    int long_steps = 0;
    for (size_t i = 1; i < times.size(); i++) {
      int step = time_diff(times[i], times[i - 1]);
      ASSERT_TRUE(step == c.period || step == c.period + 4) << "step " << i << ": " << step;
      long_steps += step != c.period;
    }
    // Over many timeouts the rate is the chip's: the thousandths add up 4 cycles at a time.
    int n = (int)times.size() - 1;
    double exact = c.prescale * (c.data ? c.data : 256) * RATIO;
    double total = time_diff(times.back(), times[0]);
    EXPECT_NEAR(total, n * exact, 4 + n / 1000.0 + 1);
    EXPECT_NEAR(long_steps, n * c.fraction / 4000.0, 1.0);
    // Each timeout sets the channel pending.
    EXPECT_NE(mfp_reg[mfp_timer_irq[c.timer] >= 8 ? MFPR_IPRA : MFPR_IPRB] &
                  (1 << (mfp_timer_irq[c.timer] & 7)),
              0);
    TearDown();
  }
}

// MFP ticks per count for each control value; delay (1-7) and pulse-width (9-15) modes share them.
const int chip_prescale[16] = {0, 4, 10, 16, 50, 64, 100, 200, 0, 4, 10, 16, 50, 64, 100, 200};
// The table as the program starts with it, copied before any test rebuilds it: the table is
// constant-initialised, so this copy runs after its values are in place.
const std::vector<int> prescale_at_start(std::begin(mfp_timer_prescale),
                                         std::end(mfp_timer_prescale));

// Every control value of every timer picks its own prescaler, both when the control is written
// and when a data write while running has the period taken again at a timeout (from the whole
// control value). C and D have only the delay modes.
TEST_F(MfpTimer, EveryControlValueSelectsItsPrescaler)
{
  for (int t = 0; t < 4; t++) {
    for (int control = 1; control <= (t < 2 ? 15 : 7); control++) {
      if (control == 8) continue;  // event count
      SCOPED_TRACE(testing::Message() << "timer " << "ABCD"[t] << " control " << control);
      SetUp();
      enable_channel(mfp_timer_irq[t]);
      mfp_write_reg(data_reg[t], 7);
      set_control(t, control);
      const double exact = chip_prescale[control] * 7 * RATIO;
      const int period = (int)exact;
      EXPECT_EQ(mfp_timer_period[t], period);
      EXPECT_EQ(mfp_timer_period_fraction[t], (int)((exact - period) * 1000));

      mfp_write_reg(data_reg[t], 7);
      ioaccess = 0;
      std::vector<int> times = timeouts(t, 1);
      ASSERT_GE(times.size(), 3u);
      for (size_t i = 1; i < times.size(); i++) {
        int step = time_diff(times[i], times[i - 1]);
        ASSERT_TRUE(step == period || step == period + 4) << "step " << i << ": " << step;
      }
      TearDown();
    }
  }
}

// The table the timers start with serves the standard clock until a clock change rebuilds it.
TEST(MfpTimerTable, StartsWithTheChipPrescales)
{
  for (int control = 1; control < 16; control++) {
    if (control == 8) continue;
    EXPECT_EQ(prescale_at_start[control], chip_prescale[control]) << "control " << control;
    EXPECT_EQ(mfp_timer_8mhz_prescale[control], chip_prescale[control]) << "control " << control;
  }
}

TEST_F(MfpTimer, StoppedOrDisabledTimersAreNotScheduled)
{
  struct Case {
    const char* what;
    int control;
    bool enabled;
  };
  const Case cases[] = {{"stopped", 0, true},
                        {"interrupt disabled", 1, false},
                        {"event count", 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.enabled) enable_channel(13);
    mfp_write_reg(MFPR_TADR, 1);
    set_control(0, c.control);
    ioaccess = 0;
    EXPECT_TRUE(timeouts(0, 1).empty());
    EXPECT_EQ(mfp_reg[MFPR_IPRA], 0);
    TearDown();
  }
}

// Enabling the interrupt of a running timer starts its timeouts on the timer's own phase.
TEST_F(MfpTimer, EnablingARunningTimerKeepsItsPhase)
{
  mfp_write_reg(MFPR_TADR, 100);
  set_control(0, 1);
  int start = mfp_timer_timeout[0];
  cpu_cycles -= 5000;  // the timer has run on unseen
  enable_channel(13);
  ioaccess = 0;
  EXPECT_TRUE(mfp_timer_enabled[0]);
  int ahead = time_diff(mfp_timer_timeout[0], time_now());
  EXPECT_GT(ahead, 0);
  EXPECT_LE(ahead, mfp_timer_period[0]);
  EXPECT_EQ(time_diff(mfp_timer_timeout[0], start) % mfp_timer_period[0], 0);
}

TEST_F(MfpTimer, CounterReadsCountDown)
{
  mfp_write_reg(MFPR_TADR, 100);
  set_control(0, 1);  // prescale 4: one count every 13.06 cycles, 1305.5 a period
  ioaccess = 0;
  struct Sample {
    int after;  // cycles after the write
    int low, high;
  };
  const Sample samples[] = {{20, 99, 100}, {653, 49, 52}, {1250, 1, 6}, {1330, 96, 100},
                            {1305 * 3 + 653, 48, 53}};
  int written = time_now();
  for (const Sample& s : samples) {
    cpu_cycles = time_diff(cpu_timer, time_add(written, s.after));
    int v = mfp_read_reg(MFPR_TADR);
    EXPECT_GE(v, s.low) << s.after << " cycles after the write";
    EXPECT_LE(v, s.high) << s.after << " cycles after the write";
  }

  // Stopping freezes the count; a data write while stopped loads it at once.
  int running = mfp_read_reg(MFPR_TADR);
  set_control(0, 0);
  int frozen = mfp_read_reg(MFPR_TADR);
  EXPECT_NEAR(frozen, running, 1);
  cpu_cycles -= 700;
  EXPECT_EQ(mfp_read_reg(MFPR_TADR), frozen);
  mfp_write_reg(MFPR_TADR, 7);
  EXPECT_EQ(mfp_read_reg(MFPR_TADR), 7);
  mfp_write_reg(MFPR_TADR, 0);
  EXPECT_EQ(mfp_read_reg(MFPR_TADR), 0) << "256 reads as 0";
}

// A data write to a running timer only changes the reload value: the current count runs out
// on the old period, the next ones use the new data.
TEST_F(MfpTimer, DataWriteWhileRunningTakesEffectAtTheNextTimeout)
{
  enable_channel(13);
  mfp_write_reg(MFPR_TADR, 100);
  set_control(0, 1);
  ioaccess = 0;
  int first_timeout = mfp_timer_timeout[0];
  mfp_write_reg(MFPR_TADR, 10);
  ioaccess = 0;
  EXPECT_EQ(mfp_timer_timeout[0], first_timeout);
  std::vector<int> times = timeouts(0, 1);
  ASSERT_GE(times.size(), 3u);
  EXPECT_EQ(times[0], first_timeout);
  int step = time_diff(times[2], times[1]);
  EXPECT_TRUE(step == 130 || step == 134) << step;
}

TEST_F(MfpTimer, EventCountReadsOfTimerB)
{
  struct Case {
    int counter;  // x 64
    int overdue;  // now - time_of_next_timer_b
    int read;
  };
  // The line's event is overdue but not dispatched: the chip has already counted it.
  const Case cases[] = {{5, -100, 5}, {5, 4, 5}, {5, 5, 4}, {1, 5, 9}, {1, 0, 1}, {256, 5, 255}};
  mfp_write_reg(MFPR_TBDR, 9);
  mfp_write_reg(MFPR_TBCR, 8);
  for (const Case& c : cases) {
    mfp_timer_counter[1] = c.counter * 64;
    time_of_next_timer_b = time_add(time_now(), -c.overdue);
    EXPECT_EQ(mfp_read_reg(MFPR_TBDR), c.read) << "count " << c.counter << " overdue " << c.overdue;
  }
}

TEST_F(MfpTimer, TimerBCountsDisplayLines)
{
  struct Case {
    int freq;
    bool aer_bit3;
    int data;
    int into_line;  // the timer-B point after the line's start
  };
  const Case cases[] = {{50, false, 1, 404}, {50, true, 1, 84},  {60, false, 1, 400},
                        {72, false, 1, 192}, {50, false, 10, 404}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " Hz, AER bit 3 " << c.aer_bit3 << ", data "
                                    << c.data);
    frames::setup_machine(c.freq, 5, "core/mfp_machine");
    VQXOption.SpecificHacks = 0;
    mfp_reset(true);
    mfp_init_timers();
    for (int ch = 0; ch < 16; ch++) frames::write_ram_long(4 * (0x40 + ch), 0x1400);
    frames::write_ram_long(0x20C, 0);
    mfp_write_reg(MFPR_VR, 0x40);
    mfp_write_reg(MFPR_AER, c.aer_bit3 ? 0x0C : 0x04);
    mfp_write_reg(MFPR_IERA, 0x01);
    mfp_write_reg(MFPR_IMRA, 0x01);
    mfp_write_reg(MFPR_TBDR, (uint8_t)c.data);
    mfp_write_reg(MFPR_TBCR, 8);
    ioaccess = 0;
    frames::run_frames(1);  // to the start of a whole frame

    std::vector<frames::Event> log;
    frames::write_ram_long(0x20C, 0);
    frames::run_frames(1, &log);
    int lines = 0, line_start = 0;
    for (const frames::Event& e : log) {
      if (e.handler == event_scanline) line_start = e.time;
      if (e.handler == event_timer_b) {
        // The first display line is timed before the edge bit is looked at.
        int expected = lines == 0 ? cpu_cycles_from_hbl_to_timer_b : c.into_line;
        EXPECT_EQ(time_diff(e.time, line_start), expected) << "display line " << lines;
        lines++;
      }
    }
    EXPECT_EQ(lines, shifter_y);
    // The interrupt handler ran once per DATA display lines.
    EXPECT_EQ((int)frames::read_ram_long(0x20C), shifter_y / c.data);
    mfp_reset(true);
    frames::teardown_machine();
  }
}

// The prescaler phase is aligned on the frame start in MFP ticks. At a boosted clock a frame
// lasts millions of cycles, and the arithmetic must not overflow.
TEST_F(MfpTimer, PhaseAlignmentFarIntoALongFrame)
{
  for (int since_vbl : {1000, 150000, 3000000, 20000000}) {
    SCOPED_TRACE(since_vbl);
    cpu_time_of_last_vbl = time_add(time_now(), -since_vbl);
    set_control(0, 0);
    mfp_write_reg(MFPR_TADR, 100);
    set_control(0, 1);
    ioaccess = 0;
    int ahead = time_diff(mfp_timer_timeout[0], time_now());
    EXPECT_GT(ahead, 1305 - 20);
    EXPECT_LT(ahead, 1305 + 20);
  }
}

}  // namespace
