// Side-border and line-length tricks: sync and shift-mode switches at exact line cycles, as
// overscan programs make them, and the line sizes and video counter that result.
#include <gtest/gtest.h>

#include <vector>

#include "shifter_line.h"

namespace {

using shifterline::ShifterLine;

struct Switch {
  char reg;  // 'S' sync frequency (value 50 or 60), 'M' shift mode
  int cycle;  // negative: on the line before
  int value;
};

struct TrickCase {
  const char* name;
  int model;
  int wake_up;
  std::vector<Switch> switches;
  int tricks;  // of the finished line
  int bytes, start, end, left, right;  // at cycle 500
  int advance;  // of the video counter over the line
};

class ShifterTricks : public ShifterLine {
protected:
  static constexpr int LINE = 50;

  void Apply(const Switch& s, int cycle)
  {
    if (s.reg == 'S')
      Sync(cycle, s.value);
    else
      Mode(cycle, s.value);
  }

  // Runs the case's switches on picture line LINE of a 50 Hz frame, stopping at cycle 500.
  void RunTo500(const TrickCase& c)
  {
    StartFrame(50, c.model);
    overscan = 0;
    VQXOption.WakeUpState = uint8_t(c.wake_up);
    ToLine(LINE - 1);
    for (const Switch& s : c.switches)
      if (s.cycle < 0) Apply(s, 512 + s.cycle);
    EndLine();
    for (const Switch& s : c.switches)
      if (s.cycle >= 0) Apply(s, s.cycle);
    At(500);
  }
};

const TrickCase trick_cases[] = {
    {"left border: high resolution at 0, low at 8", VQ_STF, 0, {{'M', 0, 2}, {'M', 8, 0}},
     TRICK_LINE_PLUS_26, 186, 6, 376, 0, 32, 186},
    {"left border on a 60 Hz line", VQ_STF, 0, {{'S', -16, 60}, {'M', 0, 2}, {'M', 8, 0}},
     TRICK_LINE_PLUS_24, 184, 6, 372, 0, 32, 184},
    {"STE left border across the line start", VQ_STE, 0, {{'M', -4, 2}, {'M', 4, 0}},
     TRICK_LINE_PLUS_20, 180, 2, 376, 0, 32, 180},
    {"right border: 60 Hz at 374, 50 at 384", VQ_STF, 0, {{'S', 374, 60}, {'S', 384, 50}},
     TRICK_LINE_PLUS_44, 204, 56, 464, 32, 0, 204},
    {"right border in wake-up state 1 two cycles later", VQ_STF, 1,
     {{'S', 376, 60}, {'S', 386, 50}}, TRICK_LINE_PLUS_44, 204, 56, 464, 32, 0, 204},
    {"both side borders", VQ_STF, 0,
     {{'M', 0, 2}, {'M', 8, 0}, {'S', 374, 60}, {'S', 384, 50}},
     TRICK_LINE_PLUS_26 | TRICK_LINE_PLUS_44, 230, 6, 464, 0, 0, 230},
    {"60 Hz at 372 stops the line 2 bytes early", VQ_STF, 0, {{'S', 372, 60}, {'S', 380, 50}},
     TRICK_LINE_MINUS_2, 158, 56, 372, 32, 32, 158},
    {"high resolution at 164 stops the line at mid-line", VQ_STF, 0,
     {{'M', 164, 2}, {'M', 172, 0}}, TRICK_LINE_MINUS_106, 54, 56, 376, 32, 32, 54},
    {"high resolution at 32 makes a 0-byte line", VQ_STF, 0, {{'M', 32, 2}, {'M', 40, 0}},
     TRICK_0BYTE_LINE, 0, 56, 376, 32, 32, 0},
    {"60 Hz at 28 blanks the line", VQ_STF, 0, {{'S', 28, 60}, {'S', 36, 50}},
     TRICK_BLANK_LINE, 160, 56, 376, 32, 32, 160},
    {"60 Hz at the line start, 50 before its end: starts early", VQ_STF, 0,
     {{'S', 20, 60}, {'S', 100, 50}}, TRICK_LINE_PLUS_2, 162, 52, 376, 28, 32, 162},
    {"an early start that stays at 60 Hz is an ordinary 60 Hz line", VQ_STF, 0,
     {{'S', 20, 60}, {'S', 100, 50}, {'M', 200, 0}, {'S', 300, 60}}, 0, 162, 52, 372, 28, 32,
     160},
    {"low/medium switch after the left border shifts the pixels", VQ_STF, 0,
     {{'M', 0, 2}, {'M', 8, 0}, {'M', 24, 1}, {'M', 48, 0}},
     TRICK_LINE_PLUS_26 | TRICK_LOWRES_PIXEL_SHIFT, 186, 6, 376, 0, 32, 186},
    {"medium/low switch after the left border shifts medium pixels", VQ_STF, 0,
     {{'M', 0, 2}, {'M', 8, 0}, {'M', 16, 1}, {'M', 24, 0}},
     TRICK_LINE_PLUS_26 | TRICK_MEDRES_PIXEL_SHIFT, 186, 6, 376, 0, 32, 186},
    {"switch at the line end", VQ_STF, 0, {{'M', 440, 2}, {'M', 456, 0}}, TRICK_LINE_END_SWITCH,
     160, 56, 376, 32, 32, 160},
    {"high resolution too late for the left border", VQ_STF, 0, {{'M', 12, 2}, {'M', 20, 0}}, 0,
     160, 56, 376, 32, 32, 160},
};

TEST_F(ShifterTricks, SwitchesAtTheirCyclesGiveTheLineSizes)
{
  for (const TrickCase& c : trick_cases) {
    SCOPED_TRACE(c.name);
    RunTo500(c);
    uint32_t start = shifter_draw_pointer_at_start_of_line;
    Shifter.CheckSideOverscan();
    const TScanline& s = Shifter.CurrentScanline;
    EXPECT_EQ(s.Bytes, c.bytes);
    EXPECT_EQ(s.StartCycle, c.start);
    EXPECT_EQ(s.EndCycle, c.end);
    EXPECT_EQ(left_border, c.left);
    EXPECT_EQ(right_border, c.right);
    // Opening a border (or starting early) starts the automatic-border countdown.
    EXPECT_EQ(overscan, c.left != 32 || c.right != 32 ? 25 : 0);

    // Looking again applies nothing twice.
    const uint32_t sdp = shifter_draw_pointer;
    const int extra = overscan_add_extra, pixel = shifter_pixel, bytes = s.Bytes;
    const int lb = left_border, rb = right_border;
    Shifter.CheckSideOverscan();
    Shifter.CheckSideOverscan();
    EXPECT_EQ(shifter_draw_pointer, sdp);
    EXPECT_EQ(overscan_add_extra, extra);
    EXPECT_EQ(shifter_pixel, pixel);
    EXPECT_EQ(s.Bytes, bytes);
    EXPECT_EQ(left_border, lb);
    EXPECT_EQ(right_border, rb);

    EndLine();
    EXPECT_EQ(Shifter.PreviousScanline.Tricks, c.tricks);
    EXPECT_EQ(int(shifter_draw_pointer_at_start_of_line - start), c.advance);
  }
}

// Blanked lines clear the host palette; the line end gives it back for the next line.
TEST_F(ShifterTricks, BlankedLinesBlackenTheRestOfTheLineOnly)
{
  for (const TrickCase& c : trick_cases) {
    if (!(c.tricks & (TRICK_LINE_MINUS_106 | TRICK_0BYTE_LINE | TRICK_BLANK_LINE))) continue;
    SCOPED_TRACE(c.name);
    PCpal[1] = 0x123456;
    RunTo500(c);
    Shifter.CheckSideOverscan();
    EXPECT_TRUE(draw_line_off);
    EXPECT_EQ(PCpal[1], 0u);
    EndLine();
    EXPECT_FALSE(draw_line_off);
  }
}

// High resolution from 466 on a 50 Hz line with its right border, held into the next line:
// that line fetches nothing and the picture gets one more line at the bottom.
TEST_F(ShifterTricks, HighResolutionAtTheLineEndEmptiesTheNextLine)
{
  StartFrame(50);
  ToLine(ShifterTricks::LINE);
  Mode(464, 2);
  EndLine();
  EXPECT_EQ(shifter_last_draw_line, 201);
  EXPECT_TRUE(Shifter.CurrentScanline.Tricks & TRICK_0BYTE_LINE);
  uint32_t start = shifter_draw_pointer_at_start_of_line;
  Mode(4, 0);
  EndLine();
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, start) << "the empty line fetched nothing";
  EXPECT_EQ(Shifter.PreviousScanline.Bytes, 0);
  EndLine();
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, start + 160);
}

// A full overscan frame: both side borders open on every picture line, 230 bytes each.
TEST_F(ShifterTricks, SideBordersOpenOnEveryLineOfAFrame)
{
  StartFrame(50);
  ToLine(0);
  uint32_t start = shifter_draw_pointer_at_start_of_line;
  for (int y = 0; y < 200; y++) {
    Mode(0, 2);
    Mode(8, 0);
    Sync(374, 60);
    Sync(384, 50);
    EndLine();
    ASSERT_EQ(Shifter.PreviousScanline.Tricks, TRICK_LINE_PLUS_26 | TRICK_LINE_PLUS_44)
        << "line " << y;
  }
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, start + 200 * 230);
}

// In some wake-up states a short switch to medium resolution makes the STF's MMU preload words:
// the lines after it fetch 2 bytes early per preloaded word, and their picture moves left.
TEST_F(ShifterTricks, StfPreloadMovesTheFollowingLines)
{
  struct Case {
    int wake_up;
    int low_at;  // the switch to medium is at 100
    int preload;
  };
  const Case cases[] = {{1, 108, 2}, {1, 104, 1}, {1, 112, 3}, {0, 108, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wake-up " << c.wake_up << " low at " << c.low_at);
    StartFrame(50, VQ_STF);
    VQXOption.WakeUpState = uint8_t(c.wake_up);
    ToLine(ShifterTricks::LINE);
    Mode(100, 1);
    Mode(c.low_at, 0);
    EXPECT_EQ(Shifter.Preload, c.preload);
    EXPECT_EQ((Shifter.CurrentScanline.Tricks & TRICK_PRELOAD_LINE) != 0, c.preload != 0);
    EndLine();

    uint32_t start = shifter_draw_pointer_at_start_of_line;
    At(500);
    Shifter.CheckSideOverscan();
    EXPECT_EQ(shifter_draw_pointer, start - 2 * c.preload);
    EXPECT_EQ(left_border, 32 - 4 * c.preload);
    EXPECT_EQ(right_border, 32 + 4 * c.preload);
    EndLine();
    EXPECT_EQ(shifter_draw_pointer_at_start_of_line, start + 160) << "the line end stays put";
    EXPECT_EQ(Shifter.Preload, c.preload) << "the preload lasts";
  }
}

// In wake-up state 5 the preloaded line's words are cleared for the line and put back after
// it; near the top of RAM and beyond it only the words inside RAM are touched.
TEST_F(ShifterTricks, StfPreloadInWakeUpState5RestoresTheWordsItCleared)
{
  // The second screen puts the line's words across the top of RAM, the third far beyond it.
  for (uint32_t screen : {shifterline::SCREEN, mem_len - 160 * 51 - 96, 0x300000u}) {
    SCOPED_TRACE(testing::Message() << std::hex << screen);
    StartFrame(50, VQ_STF);
    xbios2 = shifter_draw_pointer = shifter_draw_pointer_at_start_of_line = screen;
    VQXOption.WakeUpState = 5;
    ToLine(ShifterTricks::LINE);
    Mode(100, 1);
    Mode(108, 0);
    EndLine();
    const uint32_t base = shifter_draw_pointer_at_start_of_line - 4;
    for (uint32_t off = 0; off < 240; off += 4)
      if (base + off + 4 <= mem_len) machine::PokeL(base + off, 0x11111111u * (off / 4 + 1));
    At(500);
    Shifter.CheckSideOverscan();
    if (base < mem_len) {
      EXPECT_EQ(machine::PeekL(base + 8), 0u);
      EXPECT_EQ(machine::PeekL(base + 12), 0u);
      EXPECT_EQ(machine::PeekL(base + 16), 0x11111111u * 5) << "only two longs of every 16 bytes";
    }
    for (uint32_t a = mem_len; a < mem_len + 256; a += 4)
      ASSERT_EQ(machine::PeekL(a), 0xFFFFFFFFu) << "above RAM reads stay all ones";
    EndLine();
    for (uint32_t off = 0; off < 240; off += 4) {
      if (base + off + 4 > mem_len) break;
      ASSERT_EQ(machine::PeekL(base + off), 0x11111111u * (off / 4 + 1)) << "offset " << off;
    }
  }
}

// Tricks need a line that fetches: the same switches above the picture change nothing.
TEST_F(ShifterTricks, LinesOutsideThePictureHaveNoTricks)
{
  StartFrame(50);
  ToLine(-20);
  Mode(0, 2);
  Mode(8, 0);
  Sync(374, 60);
  Sync(384, 50);
  uint32_t start = shifter_draw_pointer;
  EndLine();
  EXPECT_EQ(Shifter.PreviousScanline.Tricks, 0);
  EXPECT_EQ(shifter_draw_pointer, start);
}

}  // namespace
