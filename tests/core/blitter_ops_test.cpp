// Blitter word operation: hand-worked blits through the skew, halftone, smudge, end masks and
// logic operations, the address steps they leave behind, and the cycles each word costs.
#include "blitter_fixture.h"

namespace blit_test {
namespace {

struct BlitCase {
  const char* what;
  std::vector<uint16_t> src, dst;  // words at SRC and DST before the blit
  int src_start, dst_start;        // byte offsets from SRC and DST of the address registers
  int16_t sxi, syi, dxi, dyi;
  uint16_t m1, m2, m3, x_count, y_count;
  uint8_t hop, op, ctrl, skew;     // ctrl: line number and smudge (0x20)
  std::vector<uint16_t> expected;  // words at DST after
  int src_end, dst_end;            // the address registers after, as offsets
  int line_after;                  // the line number after; -1: not checked
};

// Halftone line i holds i x 0x1111 (see the fixture).
const BlitCase blit_cases[] = {
    {"copy", {0x1234, 0x5678, 0x9ABC}, {0, 0, 0}, 0, 0, 2, 2, 2, 2, 0xFFFF, 0xFFFF, 0xFFFF, 3, 1,
     2, 3, 0, 0, {0x1234, 0x5678, 0x9ABC}, 6, 6, 1},
    {"two lines, source Y increment skips a gap", {1, 2, 0xEEEE, 0xEEEE, 3, 4}, {0, 0, 0, 0}, 0,
     0, 2, 6, 2, 2, 0xFFFF, 0xFFFF, 0xFFFF, 2, 2, 2, 3, 0, 0, {1, 2, 3, 4}, 16, 8, 2},
    {"three end masks", {0xAAAA, 0xBBBB, 0xCCCC}, {0x1111, 0x2222, 0x3333}, 0, 0, 2, 2, 2, 2,
     0xFF00, 0x0FF0, 0x000F, 3, 1, 2, 3, 0, 0, {0xAA11, 0x2BB2, 0x333C}, 6, 6, -1},
    {"one-word lines keep the first mask and step by Y", {0xAAAA, 0xEEEE, 0xBBBB},
     {0x1111, 0x5555, 0x2222}, 0, 0, 2, 4, 2, 4, 0xF000, 0, 0x000F, 1, 2, 2, 3, 0, 0,
     {0xA111, 0x5555, 0xB222}, 8, 8, -1},
    {"skew 4", {0x1234, 0x5678}, {0, 0}, 0, 0, 2, 2, 2, 2, 0xFFFF, 0xFFFF, 0xFFFF, 2, 1, 2, 3, 0,
     0x04, {0x0123, 0x4567}, 4, 4, -1},
    {"FXSR primes the shifter", {0x1234, 0x5678, 0x9ABC}, {0, 0}, 0, 0, 2, 2, 2, 2, 0xFFFF,
     0xFFFF, 0xFFFF, 2, 1, 2, 3, 0, 0x84, {0x4567, 0x89AB}, 6, 4, -1},
    {"NFSR: no last read, no step before it", {0x1234, 0x5678, 0xDEAD}, {0, 0, 0}, 0, 0, 2, 2, 2,
     2, 0xFFFF, 0xFFFF, 0xFFFF, 3, 1, 2, 3, 0, 0x44, {0x0123, 0x4567, 0x8000}, 4, 6, -1},
    {"right to left shifts the other way", {0x1234, 0x5678}, {0, 0}, 2, 2, -2, -2, -2, -2, 0xFFFF,
     0xFFFF, 0xFFFF, 2, 1, 2, 3, 0, 0x04, {0x4567, 0x8000}, -2, -2, -1},
    {"source X increment 0 rereads one word and shifts it left", {0x1234, 0x5678}, {0, 0, 0}, 0,
     0, 0, 2, 2, 2, 0xFFFF, 0xFFFF, 0xFFFF, 3, 1, 2, 3, 0, 0x04, {0x0123, 0x4123, 0x4123}, 2, 6,
     -1},
    {"source X increment 0 with FXSR", {0x1234, 0x5678}, {0, 0}, 0, 0, 0, 2, 2, 2, 0xFFFF, 0xFFFF,
     0xFFFF, 2, 1, 2, 3, 0, 0x84, {0x4123, 0x4123}, 2, 4, -1},
    {"source X increment 0 with NFSR", {0x1234, 0x5678}, {0, 0}, 0, 0, 0, 2, 2, 2, 0xFFFF, 0xFFFF,
     0xFFFF, 2, 1, 2, 3, 0, 0x44, {0x0123, 0x4000}, 2, 4, -1},
    {"source X increment 0 with FXSR and NFSR", {0x1234, 0x5678}, {0, 0}, 0, 0, 0, 2, 2, 2, 0xFFFF,
     0xFFFF, 0xFFFF, 2, 1, 2, 3, 0, 0xC4, {0x4123, 0x4000}, 2, 4, -1},
    {"destination increments 0: each word ORed onto the last", {0x1234, 0x5678, 0x9ABC},
     {0x0001, 0xEEEE}, 0, 0, 2, 2, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 3, 1, 2, 7, 0, 0,
     {0xDEFD, 0xEEEE}, 6, 0, 1},
    {"destination increments 0 with FXSR", {0x1234, 0x5678, 0x9ABC}, {0, 0xEEEE}, 0, 0, 2, 2, 0,
     0, 0xFFFF, 0xFFFF, 0xFFFF, 2, 1, 2, 3, 0, 0x84, {0x89AB, 0xEEEE}, 6, 0, -1},
    {"destination increments 0 with NFSR", {0x1234, 0x5678, 0x9ABC}, {0, 0xEEEE}, 0, 0, 2, 2, 0,
     0, 0xFFFF, 0xFFFF, 0xFFFF, 2, 1, 2, 3, 0, 0x44, {0x4000, 0xEEEE}, 2, 0, -1},
    {"destination Y increment 0 counts halftone lines up", {}, {0}, 0, 0, 2, 2, 0, 0, 0xFFFF,
     0xFFFF, 0xFFFF, 1, 3, 1, 7, 0, 0, {0x3333}, 0, 0, 3},
    {"halftone by line, no source read", {0xEEEE}, {0, 0, 0}, 0, 0, 2, 2, 2, 2, 0xFFFF, 0xFFFF,
     0xFFFF, 1, 3, 1, 3, 5, 0, {0x5555, 0x6666, 0x7777}, 0, 6, 8},
    {"negative destination Y counts lines down through 0", {}, {0, 0, 0}, 0, 4, 2, 2, 2, -2,
     0xFFFF, 0xFFFF, 0xFFFF, 1, 3, 1, 3, 1, 0, {0xFFFF, 0x0000, 0x1111}, 0, -2, 14},
    {"smudge picks the line from the skewed source", {0x0035, 0x00C0}, {0, 0}, 0, 0, 2, 2, 2, 2,
     0xFFFF, 0xFFFF, 0xFFFF, 2, 1, 1, 3, 0x20, 0x04, {0x3333, 0xCCCC}, 4, 4, -1},
    {"source AND halftone", {0xFF0F}, {0}, 0, 0, 2, 2, 2, 2, 0xFFFF, 0xFFFF, 0xFFFF, 1, 1, 3, 3,
     2, 0, {0x2202}, 2, 2, 3},
    {"source AND smudged halftone", {0xF0F5}, {0}, 0, 0, 2, 2, 2, 2, 0xFFFF, 0xFFFF, 0xFFFF, 1, 1,
     3, 3, 0x22, 0, {0x5055}, 2, 2, -1},
    {"HOP 0 is all ones, source unread", {0x1234}, {0x0F0F}, 0, 0, 2, 2, 2, 2, 0xFFFF, 0xFFFF,
     0xFFFF, 1, 1, 0, 6, 0, 0, {0xF0F0}, 0, 2, -1},
    {"clear under a half mask keeps the other half", {0xFFFF}, {0x1234}, 0, 0, 2, 2, 2, 2, 0xFF00,
     0xFFFF, 0xFFFF, 1, 1, 2, 0, 0, 0, {0x0034}, 0, 2, -1},
    {"NOT destination reads no source", {0xFFFF}, {0x1234}, 0, 0, 2, 2, 2, 2, 0xFFFF, 0xFFFF,
     0xFFFF, 1, 1, 2, 10, 0, 0, {0xEDCB}, 0, 2, -1},
};

TEST_F(BlitterTest, HandWorkedBlits)
{
  for (const BlitCase& c : blit_cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    set_ram_words(SRC, c.src);
    set_ram_words(DST, c.dst);
    Regs s;
    s.src = SRC + uint32_t(c.src_start);
    s.dst = DST + uint32_t(c.dst_start);
    s.src_x_inc = c.sxi;
    s.src_y_inc = c.syi;
    s.dst_x_inc = c.dxi;
    s.dst_y_inc = c.dyi;
    s.mask1 = c.m1;
    s.mask2 = c.m2;
    s.mask3 = c.m3;
    s.x_count = c.x_count;
    s.y_count = c.y_count;
    s.hop = c.hop;
    s.op = c.op;
    s.skew = c.skew;
    program(s);
    go(uint8_t(c.ctrl | 0x40));

    EXPECT_FALSE(Blit.Busy);
    EXPECT_EQ(ram_words(DST, c.expected.size()), c.expected);
    EXPECT_EQ(int32_t(Blit.SrcAdr - SRC), c.src_end) << "source address after the blit";
    EXPECT_EQ(int32_t(Blit.DestAdr - DST), c.dst_end) << "destination address after the blit";
    if (c.line_after >= 0) {
      EXPECT_EQ(Blit.LineNumber, c.line_after);
    }
    EXPECT_EQ(reg_rw(0x38), 0) << "YCount counts down to 0";
    TearDown();
  }
}

// Source 0xCCCC on destination 0xAAAA gives the operation's own truth table in every nibble;
// only the four operations that ignore the destination's value skip reading it.
TEST_F(BlitterTest, AllSixteenLogicOps)
{
  const uint16_t expected[16] = {0x0000, 0x8888, 0x4444, 0xCCCC, 0x2222, 0xAAAA, 0x6666, 0xEEEE,
                                 0x1111, 0x9999, 0x5555, 0xDDDD, 0x3333, 0xBBBB, 0x7777, 0xFFFF};
  for (int op = 0; op < 16; op++) {
    SCOPED_TRACE(op);
    SetUp();
    set_ram_word(SRC, 0xCCCC);
    set_ram_word(DST, 0xAAAA);
    Regs s;
    s.op = uint8_t(op);
    program(s);
    EXPECT_EQ(Blit.NeedDestRead, op != 0 && op != 3 && op != 12 && op != 15);
    go(0x40);
    EXPECT_EQ(ram_word(DST), expected[op]);
    TearDown();
  }
}

// 8 cycles to start, then 4 per source read, destination read and write; the extra FXSR read
// is free, and so is the read NFSR skips.
TEST_F(BlitterTest, CyclesPerWord)
{
  struct Case {
    const char* what;
    uint8_t hop, op, skew;
    uint16_t mask1, x_count;
    int cycles;
  };
  const Case cases[] = {
      {"copy: source read and write", 2, 3, 0, 0xFFFF, 3, 8 + 3 * 8},
      {"masked copy reads the destination", 2, 3, 0, 0xFF00, 1, 8 + 12},
      {"AND reads both", 2, 1, 0, 0xFFFF, 1, 8 + 12},
      {"fill: write only", 2, 15, 0, 0xFFFF, 2, 8 + 2 * 4},
      {"halftone copy: write only", 1, 3, 0, 0xFFFF, 1, 8 + 4},
      {"NFSR saves the last read", 2, 3, 0x40, 0xFFFF, 2, 8 + 8 + 4},
      {"FXSR's extra read is free", 2, 3, 0x80, 0xFFFF, 1, 8 + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Regs s;
    s.hop = c.hop;
    s.op = c.op;
    s.skew = c.skew;
    s.mask1 = c.mask1;
    s.x_count = c.x_count;
    program(s);
    EXPECT_EQ(cycles([this] { go(0x40); }), c.cycles);
    TearDown();
  }
}

// A count of 0 is 65536: 65536 words in a line (the last one under the third mask), 65536
// lines in a blit.
TEST_F(BlitterTest, CountZeroMeans65536)
{
  struct Case {
    const char* what;
    uint16_t x_count, y_count;
  };
  const Case cases[] = {{"one 65536-word line", 0, 1}, {"65536 one-word lines", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Regs s;
    s.op = 15;
    s.mask3 = c.x_count == 0 ? 0x00FF : 0xFFFF;
    s.x_count = c.x_count;
    s.y_count = c.y_count;
    program(s);
    go(0x40);
    ASSERT_FALSE(Blit.Busy);
    EXPECT_EQ(Blit.DestAdr, DST + 0x20000);
    EXPECT_EQ(ram_word(DST), 0xFFFF);
    EXPECT_EQ(ram_word(DST + 0x1FFFC), 0xFFFF);
    EXPECT_EQ(ram_word(DST + 0x1FFFE), s.mask3) << "the last word";
    EXPECT_EQ(ram_word(DST + 0x20000), 0) << "nothing beyond";
    TearDown();
  }
}

// A saved state can carry any bytes: out-of-range fields are taken modulo their width and a
// spent word counter ends its line, so the blit stays in bounds and finishes.
TEST_F(BlitterTest, CorruptStateStaysBounded)
{
  Regs s;
  s.hop = 1;
  s.x_count = 2;
  s.y_count = 2;
  start_with_the_loop_stopped(s, 0x40);
  ASSERT_TRUE(Blit.Busy);
  Blit.LineNumber = 0x75;
  Blit.Skew = 0x34;
  Blit.Hop = 0xFD;
  Blit.XCounter = -5;
  runstate = 0;
  Blitter_Draw();
  EXPECT_FALSE(Blit.Busy);
  EXPECT_EQ(ram_words(DST, 4), (std::vector<uint16_t>{0x5555, 0x6666, 0x6666, 0}));
}

}  // namespace
}  // namespace blit_test
