// The video address counter: read back at line cycles, its progress per line and per frame,
// and the STE's writes to it.
#include <gtest/gtest.h>

#include "shifter_line.h"

namespace {

using shifterline::SCREEN;
using shifterline::ShifterLine;

class ShifterCounter : public ShifterLine {
protected:
  uint32_t ReadCounter(int c)
  {
    At(c);
    return uint32_t(Shifter.IORead(0xFF8205)) << 16 | uint32_t(Shifter.IORead(0xFF8207)) << 8 |
           Shifter.IORead(0xFF8209);
  }
};

// On a 50 Hz line the counter moves 2 bytes every 4 cycles from cycle 64 and stops after 160
// bytes; the STE's line offset is added once the fetch is over.
TEST_F(ShifterCounter, ReadsBackWhatTheLineHasFetchedAtTheCycle)
{
  struct Case {
    int model;
    int line_offset;
    int cycle;
    uint32_t offset;
  };
  const Case cases[] = {
      {VQ_STF, 0, 0, 0},     {VQ_STF, 0, 56, 0},    {VQ_STF, 0, 64, 0},
      {VQ_STF, 0, 66, 0},    {VQ_STF, 0, 68, 2},    {VQ_STF, 0, 100, 18},
      {VQ_STF, 0, 382, 158}, {VQ_STF, 0, 384, 160}, {VQ_STF, 0, 500, 160},
      {VQ_STE, 4, 382, 158}, {VQ_STE, 4, 384, 168}, {VQ_STE, 4, 500, 168},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " cycle " << c.cycle);
    StartFrame(50, c.model);
    shifter_fetch_extra_words = uint8_t(c.line_offset);
    ToLine(50);
    uint32_t start = shifter_draw_pointer_at_start_of_line;
    EXPECT_EQ(start, SCREEN + 50u * (160 + 2 * c.line_offset));
    EXPECT_EQ(ReadCounter(c.cycle), start + c.offset);
  }
}

TEST_F(ShifterCounter, StandsStillOnLinesThatFetchNothing)
{
  StartFrame(50);
  ToLine(-10);
  EXPECT_EQ(ReadCounter(200), SCREEN);
  ToLine(230);
  EXPECT_EQ(ReadCounter(200), SCREEN + 32000);
}

// Per line the counter advances by the bytes fetched plus the extras of the line (the line
// offset and the scroll's extra group); a frame of 200 lines ends that many lines on, and the
// frame start reloads the video base.
TEST_F(ShifterCounter, AdvancesPerLineAndReloadsAtTheFrameStart)
{
  struct Case {
    int model, freq, res;
    int line_offset;
    uint32_t scroll_register;  // 0: no scroll
    int scroll;
    int lines;
    uint32_t per_line;
  };
  const Case cases[] = {
      {VQ_STF, 50, 0, 0, 0, 0, 200, 160},      {VQ_STF, 60, 0, 0, 0, 0, 200, 160},
      {VQ_STF, 50, 1, 0, 0, 0, 200, 160},      {VQ_STF, 72, 2, 0, 0, 0, 400, 80},
      {VQ_STE, 50, 0, 8, 0, 0, 200, 176},      {VQ_STE, 72, 2, 8, 0, 0, 400, 96},
      {VQ_STE, 50, 0, 0, 0xFF8265, 5, 200, 168}, {VQ_STE, 50, 0, 0, 0xFF8264, 5, 200, 160},
      {VQ_STE, 50, 1, 0, 0xFF8265, 6, 200, 164}, {VQ_STE, 50, 0, 4, 0xFF8265, 1, 200, 176},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " " << c.freq << " Hz res " << c.res
                                    << " offset " << c.line_offset << " scroll " << c.scroll);
    StartFrame(c.freq, c.model, c.res);
    At(0);
    if (c.line_offset) Shifter.IOWrite(0xFF820F, uint8_t(c.line_offset));
    if (c.scroll_register) Shifter.IOWrite(c.scroll_register, uint8_t(c.scroll));
    shifter_pixel = c.res == 1 ? c.scroll / 2 : c.scroll;
    ToLine(0);
    ASSERT_EQ(shifter_draw_pointer_at_start_of_line, SCREEN);
    for (int y = 1; y <= c.lines; y++) {
      EndLine();
      ASSERT_EQ(shifter_draw_pointer, SCREEN + y * c.per_line) << "line " << y;
    }
    ToLine(c.lines + 20);
    EXPECT_EQ(shifter_draw_pointer, SCREEN + c.lines * c.per_line) << "nothing after the picture";
    event_start_vbl();
    EXPECT_EQ(shifter_draw_pointer, SCREEN);
    EXPECT_EQ(shifter_pixel, c.scroll);
  }
}

// STE lines with the left border opened (high resolution across the line start), scrolled or
// not, with the right border opened too, in low and medium resolution. Scrolled, the line
// fetches 6 more bytes and the extra scroll fetch is one word, not the 8 of a bordered line.
TEST_F(ShifterCounter, SteOpenLeftBorderLinesAdvanceByTheirFetch)
{
  struct Case {
    int res, scroll;
    bool right;
    uint32_t per_line;
  };
  const Case cases[] = {{0, 0, false, 180}, {0, 5, false, 188}, {0, 5, true, 232},
                        {1, 5, false, 188}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "res " << c.res << " scroll " << c.scroll
                                    << (c.right ? " right border open" : ""));
    StartFrame(50, VQ_STE, c.res);
    At(0);
    if (c.scroll) Shifter.IOWrite(0xFF8265, uint8_t(c.scroll));
    ToLine(9);
    Mode(508, 2);
    EndLine();
    uint32_t start = shifter_draw_pointer_at_start_of_line;
    for (int y = 1; y <= 4; y++) {
      Mode(4, 0);
      if (c.res) Mode(40, 1);
      if (c.right) {
        Sync(374, 60);
        Sync(384, 50);
      }
      Mode(508, 2);
      EndLine();
      ASSERT_TRUE(Shifter.PreviousScanline.Tricks & TRICK_LINE_PLUS_20) << "line " << y;
      ASSERT_EQ((Shifter.PreviousScanline.Tricks & TRICK_LINE_PLUS_44) != 0, c.right);
      ASSERT_EQ(shifter_draw_pointer_at_start_of_line, start + y * c.per_line) << "line " << y;
    }
  }
}

// The STE's counter bytes replace the counter's bytes (the top byte keeps 6 bits on machines
// up to 4 MB, the low byte is even), and the line start moves with it. The STF ignores them.
TEST_F(ShifterCounter, SteWritesReplaceItsBytesOutsideThePicture)
{
  StartFrame(50, VQ_STE);
  ToLine(-40);
  Write(100, 0xFF8205, 0xC2);
  Write(110, 0xFF8207, 0x34);
  Write(120, 0xFF8209, 0x57);
  EXPECT_EQ(shifter_draw_pointer, 0x023456u);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, 0x023456u);
  EXPECT_EQ(ReadCounter(130), 0x023456u);
  EXPECT_TRUE(Shifter.CurrentScanline.Tricks & TRICK_VIDEO_COUNTER_WRITE);
  ToLine(0);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, 0x023456u) << "the frame goes on from there";

  StartFrame(50, VQ_STF);
  ToLine(-40);
  Write(100, 0xFF8205, 0x02);
  Write(110, 0xFF8209, 0x56);
  EXPECT_EQ(shifter_draw_pointer, SCREEN);
  EXPECT_EQ(Shifter.CurrentScanline.Tricks & TRICK_VIDEO_COUNTER_WRITE, 0);
}

// Written in the middle of a picture line, the counter fetches the rest of the line from the
// new address; written after the fetch, the next line starts there.
TEST_F(ShifterCounter, SteWriteDuringALineContinuesTheFetchFromTheNewAddress)
{
  StartFrame(50, VQ_STE);
  ToLine(20);
  uint32_t start = shifter_draw_pointer_at_start_of_line;
  Write(200, 0xFF8207, 0x80);  // the fetch is drawn up to the 16-cycle boundary at 212
  uint32_t moved = (start + 64) & ~0xFF00u;
  moved |= 0x8000;
  EXPECT_EQ(shifter_draw_pointer, moved);
  // Read back, the counter is what the fetch has reached: 68 bytes in at the write, 6 more
  // 12 cycles later.
  EXPECT_EQ(ReadCounter(212), (((start + 68) & ~0xFF00u) | 0x8000) + 6);
  EndLine();
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, moved + 96) << "the line's other 96 bytes";

  Write(440, 0xFF8209, 0x00);
  EXPECT_TRUE(Shifter.CurrentScanline.Tricks & TRICK_VIDEO_COUNTER_WRITE_LATE);
  uint32_t late = (moved + 96 + 160) & ~0xFFu;
  EndLine();
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, late);
}

// With the refinements on, the STE keeps the middle byte written during a picture line and
// puts it back with the low byte, even after the fetch has carried into the next page.
TEST_F(ShifterCounter, SteMiddleByteIsHeldForTheLowByteWithRefinements)
{
  for (bool hacks : {false, true}) {
    SCOPED_TRACE(hacks ? "refinements" : "plain");
    StartFrame(50, VQ_STE);
    VQXOption.SpecificHacks = hacks;
    ToLine(20);
    Write(100, 0xFF8207, 0x12);
    EXPECT_EQ(shifter_draw_pointer, 0x011290u);
    Write(400, 0xFF8209, 0x40);
    EXPECT_EQ(shifter_draw_pointer, hacks ? 0x011240u : 0x011340u);
    EndLine();
    EXPECT_EQ(Shifter.SDPMiddleByte, 999) << "forgotten at the next line";
  }
}

TEST_F(ShifterCounter, ShiftSdpMovesTheCounterAndKeepsTheLineEnd)
{
  StartFrame(50);
  ToLine(30);
  uint32_t start = shifter_draw_pointer_at_start_of_line;
  At(200);
  Shifter.ShiftSDP(-6);
  EXPECT_EQ(shifter_draw_pointer, start - 6);
  EndLine();
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, start + 160);
}

// With the frame not drawn the counter is estimated from the line and cycle.
TEST_F(ShifterCounter, UndrawnFramesGiveACoarseCounter)
{
  StartFrame(50);
  bad_drawing = 1;
  ToLine(-5);
  EXPECT_EQ(ReadCounter(100), SCREEN);
  ToLine(10);
  EXPECT_EQ(ReadCounter(101), SCREEN + 1600 + 50);
  EXPECT_EQ(ReadCounter(400), SCREEN + 1600 + 160);
  ToLine(220);
  EXPECT_EQ(ReadCounter(100), SCREEN + 32000);
}

}  // namespace
