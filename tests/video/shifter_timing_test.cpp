// The Shifter's clock: the change logs and their queries, line timing per frequency, the
// fetch grid, the 508-cycle confusion and the removal of the top and bottom borders.
#include <gtest/gtest.h>

#include "shifter_line.h"

namespace {

using shifterline::SCREEN;
using shifterline::ShifterLine;

class ShifterTiming : public ShifterLine {};

TEST_F(ShifterTiming, FrequencyQueriesSeeAChangeOnlyAfterItsCycle)
{
  StartFrame(50);
  ToLine(-40);
  Sync(10, 60);
  At(100);
  EXPECT_EQ(Shifter.FreqAtCycle(10), 50) << "in force just before the change";
  EXPECT_EQ(Shifter.FreqAtCycle(12), 60);
  EXPECT_EQ(Shifter.FreqChangeAtCycle(10), 60);
  EXPECT_EQ(Shifter.FreqChangeAtCycle(11), -1);
  EXPECT_EQ(Shifter.FreqChangeAtCycle(12), -1);
  EXPECT_EQ(Shifter.FreqAtCycle(101), 0) << "the future is unknown";
  EXPECT_EQ(Shifter.ShiftModeAtCycle(101), 8);
  EXPECT_EQ(Shifter.ShiftModeAtCycle(50), 0);

  // The previous line's changes have negative cycles; that line became a 508-cycle line.
  EndLine();
  At(20);
  ASSERT_EQ(Shifter.PreviousScanline.Cycles, 508);
  EXPECT_EQ(Shifter.FreqChangeAtCycle(10 - 508), 60);
  EXPECT_EQ(Shifter.PreviousFreqChange(0), 10 - 508);
}

TEST_F(ShifterTiming, ShiftModeQueriesFindNeighbouringChanges)
{
  StartFrame(50);
  ToLine(-40);
  Mode(20, 2);
  Mode(28, 0);
  Mode(40, 1);
  Mode(60, 0);
  At(100);
  EXPECT_EQ(Shifter.NextShiftModeChange(20), 28);
  EXPECT_EQ(Shifter.NextShiftModeChange(19), 20);
  EXPECT_EQ(Shifter.NextShiftModeChange(20, 1), 40);
  EXPECT_EQ(Shifter.NextShiftModeChange(0, 0), 28) << "the earliest one, not the newest";
  EXPECT_EQ(Shifter.NextShiftModeChange(60), -1);
  EXPECT_EQ(Shifter.NextShiftModeChange(0, 2), 20);
  EXPECT_EQ(Shifter.PreviousShiftModeChange(40), 28);
  EXPECT_EQ(Shifter.PreviousShiftModeChange(41), 40);
  EXPECT_EQ(Shifter.CycleOfLastChangeToShiftMode(0), 60);
  EXPECT_EQ(Shifter.CycleOfLastChangeToShiftMode(2), 20);
  EXPECT_EQ(Shifter.ShiftModeChangeAtCycle(40), 1);
  EXPECT_EQ(Shifter.ShiftModeAtCycle(41), 1);

  int i28 = Shifter.ShiftModeChangeIdx(28);
  ASSERT_GE(i28, 0);
  EXPECT_EQ(shifter_shift_mode_change[i28], 0);
  EXPECT_EQ(Shifter.ShiftModeChangeIdx(29), -1);
  EXPECT_EQ(Shifter.NextShiftModeChangeIdx(20), i28);
  EXPECT_EQ(Shifter.PreviousShiftModeChangeIdx(40), i28);
  EXPECT_EQ(Shifter.ShiftModeChangeCycle(i28 + 32), 28) << "indexes wrap at 32";
  EXPECT_EQ(Shifter.NextShiftModeChangeIdx(60), -1);
  EXPECT_EQ(Shifter.CheckShiftMode(time_add(cpu_timer_at_start_of_hbl, 39)), i28);

  // Switches to high resolution log 72 Hz in the frequency log.
  EXPECT_EQ(Shifter.CycleOfLastChangeToFreq(72), 20);
  EXPECT_EQ(Shifter.FreqAtCycle(24), 72);
  EXPECT_EQ(Shifter.FreqAtCycle(30), 50);
  EXPECT_EQ(Shifter.CheckFreq(time_add(cpu_timer_at_start_of_hbl, 20)),
            Shifter.FreqChangeIdx(20));
}

// 33 changes overwrite the oldest; a query that finds nothing before its cycle answers with
// the frequency the frame started with.
TEST_F(ShifterTiming, LogsKeepTheNewest32Changes)
{
  StartFrame(50);
  ToLine(-40);
  for (int i = 0; i < 33; i++) Sync(10 + 2 * i, 60);
  At(200);
  EXPECT_EQ(Shifter.FreqChangeAtCycle(10), -1) << "the oldest entry is gone";
  EXPECT_EQ(Shifter.FreqChangeAtCycle(12), 60);
  EXPECT_EQ(Shifter.FreqAtCycle(12), 50);
  EXPECT_EQ(Shifter.PreviousFreqChange(12), -1);
  EXPECT_EQ(Shifter.FreqAtCycle(14), 60);
}

TEST_F(ShifterTiming, RoundCyclesMovesToTheNextFetchBoundary)
{
  struct Case {
    bool extra_fetch;
    int scroll;
    int in, out;
  };
  const Case cases[] = {
      {false, 0, 100, 116}, {false, 0, 84, 100}, {false, 0, 83, 84},  {false, 0, 0, 4},
      {false, 0, -1, 4},    {false, 0, 500, 516}, {true, 0, 68, 84},  {true, 0, 70, 84},
      {true, 3, 70, 84},    {true, 3, 84, 100},
  };
  StartFrame(50);
  for (const Case& c : cases) {
    shifter_hscroll_extra_fetch = c.extra_fetch;
    shifter_hscroll = uint8_t(c.scroll);
    int v = c.in;
    Shifter.RoundCycles(v);
    EXPECT_EQ(v, c.out) << c.in << " extra " << c.extra_fetch << " scroll " << c.scroll;
  }
}

TEST_F(ShifterTiming, LinesTakeTheirTimingFromTheFrequency)
{
  struct Case {
    int freq, res, line;
    TScanline want;  // StartCycle, EndCycle, Bytes, Cycles
  };
  const Case cases[] = {
      {50, 0, 10, {56, 376, 160, 512, 0}}, {60, 0, 10, {52, 372, 160, 508, 0}},
      {50, 1, 199, {56, 376, 160, 512, 0}}, {50, 0, -1, {56, 376, 0, 512, 0}},
      {50, 0, 200, {56, 376, 0, 512, 0}},  {72, 2, 10, {0, 160, 80, 224, 0}},
      {72, 2, 399, {0, 160, 80, 224, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " Hz line " << c.line);
    StartFrame(c.freq, VQ_STF, c.res);
    ToLine(c.line);
    const TScanline& s = Shifter.CurrentScanline;
    EXPECT_EQ(s.StartCycle, c.want.StartCycle);
    EXPECT_EQ(s.EndCycle, c.want.EndCycle);
    EXPECT_EQ(s.Bytes, c.want.Bytes);
    EXPECT_EQ(s.Cycles, c.want.Cycles);
    EXPECT_EQ(s.Tricks, 0);
  }
}

// In a 50 Hz frame, once two lines in a row have run at 60 Hz the Shifter's view of the line
// is 4 cycles off: its writes are dated 4 cycles earlier.
TEST_F(ShifterTiming, WritesOnTheSecond508CycleLineOfA50HzFrameAreDatedEarly)
{
  StartFrame(50);
  ToLine(-40);
  Sync(10, 60);
  EXPECT_EQ(Shifter.CurrentScanline.Cycles, 508);
  EXPECT_EQ(Shifter.FreqChangeAtCycle(10), 60) << "the line before was 512 cycles";
  EndLine();
  Mode(100, 0);
  EXPECT_EQ(Shifter.ShiftModeChangeCycle(shifter_shift_mode_change_idx), 96);
  Sync(200, 60);
  EXPECT_EQ(Shifter.FreqChangeCycle(shifter_freq_change_idx), 196);

  // Not in a 60 Hz frame.
  StartFrame(60);
  ToLine(-20);
  Sync(200, 60);
  EXPECT_EQ(Shifter.FreqChangeCycle(shifter_freq_change_idx), 200);
}

// The GLUE looks at the frequency a few cycles before the end of line -30 (top) and of the last
// picture line (bottom): 60 Hz there in a 50 Hz frame opens the border.
TEST_F(ShifterTiming, SixtyHertzAtTheDecisionCycleRemovesTopAndBottomBorders)
{
  struct Case {
    int model;
    int wake_up;
    int at60, at50;  // cycles of the switch to 60 Hz and back (on the line after when >= 512)
    bool removed;
  };
  const Case cases[] = {
      {VQ_STF, 0, 504, 520, true},  {VQ_STF, 0, 500, 520, true},   {VQ_STF, 0, 506, 520, false},
      {VQ_STF, 0, 508, 520, false}, {VQ_STF, 0, 400, 504, false},  {VQ_STF, 0, 400, 506, true},
      {VQ_STF, 3, 504, 520, false}, {VQ_STF, 3, 502, 520, true},   {VQ_STE, 0, 500, 520, true},
      {VQ_STE, 0, 502, 520, false}, {VQ_STE, 0, 496, 500, true},   {VQ_STE, 0, 496, 498, false},
      {VQ_MEGA_ST4, 0, 504, 520, true},
  };
  for (const Case& c : cases) {
    for (int y : {-30, 199}) {
      SCOPED_TRACE(testing::Message() << "model " << c.model << " wake-up " << c.wake_up << " 60 Hz "
                                      << c.at60 << "-" << c.at50 << " line " << y);
      StartFrame(50, c.model);
      VQXOption.WakeUpState = uint8_t(c.wake_up);
      ToLine(y);
      Sync(c.at60, 60);
      if (c.at50 < 512) Sync(c.at50, 50);
      EndLine();
      if (c.at50 >= 512) Sync(c.at50 - 512, 50);
      const int bit = y < 0 ? TRICK_TOP_BORDER_OFF : TRICK_BOTTOM_BORDER_OFF;
      EXPECT_EQ((Shifter.PreviousScanline.Tricks & bit) != 0, c.removed);
      if (y < 0) {
        EXPECT_EQ(shifter_first_draw_line, c.removed ? -29 : 0);
        EXPECT_EQ(Shifter.CurrentScanline.Bytes, c.removed ? 160 : 0) << "line -29 fetches";
      } else {
        EXPECT_EQ(shifter_last_draw_line, c.removed ? 247 : 200);
        EXPECT_EQ(Shifter.CurrentScanline.Bytes, c.removed ? 160 : 0) << "line 200 fetches";
      }
      EXPECT_EQ(overscan, c.removed ? 25 : 0);
      // Timer B on the new picture line, at the point of the frequency then in force.
      if (c.removed) {
        EXPECT_EQ(time_of_next_timer_b,
                  time_add(cpu_timer_at_start_of_hbl, c.at50 < 512 ? 404 : 400));
      }
      overscan = 0;
    }
  }
}

TEST_F(ShifterTiming, FiftyHertzAtTheEndOfA60HzFrameRemovesTheBottomBorder)
{
  for (int at50 : {496, 500}) {
    SCOPED_TRACE(at50);
    StartFrame(60);
    ToLine(199);
    Sync(at50, 50);
    EndLine();
    bool removed = at50 < 498;
    EXPECT_EQ((Shifter.PreviousScanline.Tricks & TRICK_BOTTOM_BORDER_OFF_60HZ) != 0, removed);
    EXPECT_EQ(shifter_last_draw_line, removed ? 247 : 200);
  }
}

// A frame with both borders open fetches lines -29 to 246: 276 lines of 160 bytes; the next
// frame starts at the video base again. (Line 246 lies below the drawn border, so the counter
// is not brought up to date for it.)
TEST_F(ShifterTiming, FrameWithTopAndBottomBordersOpenFetches276Lines)
{
  StartFrame(50);
  ToLine(-30);
  Sync(504, 60);
  EndLine();
  Sync(8, 50);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, SCREEN);
  ToLine(199);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, SCREEN + 228 * 160);
  Sync(504, 60);
  EndLine();
  Sync(8, 50);
  ToLine(246);
  EXPECT_EQ(shifter_last_draw_line, 247);
  EXPECT_EQ(Shifter.CurrentScanline.Bytes, 160);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, SCREEN + 275 * 160);
  EndLine();
  EXPECT_EQ(Shifter.CurrentScanline.Bytes, 0) << "line 247 is below the picture";
  event_start_vbl();
  EXPECT_EQ(shifter_draw_pointer, SCREEN);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, SCREEN);
}

}  // namespace
