// The display output's pixel-format check, where the picture goes, and the full-screen mode.
#include <gtest/gtest.h>

#include "core/options.h"
#include "video/draw.h"
#include "video/video.h"

namespace {

TEST(DisplayMode, AcceptsTheFormatsTheRenderersDraw) {
  // A row's last two fields matter only when the format is accepted. The masks 0x7C00, 0x3E0 and
  // 0x1F give green five bits, hence is555. A blue mask of 0xFF00 starts at bit 8, hence bluestart
  // 8, and the same three masks are refused at 3 bytes because red would need bits 24 to 31.
  const struct {
    int bytes;
    unsigned long red, green, blue;
    bool accepted, is555;
    int bluestart;
  } cases[] = {
      {1, 0, 0, 0, true, false, 0},
      {2, 0xF800, 0x7E0, 0x1F, true, false, 0},
      {2, 0x7C00, 0x3E0, 0x1F, true, true, 0},
      {2, 0x1F, 0x7E0, 0xF800, false, false, 0},
      {3, 0xFF0000, 0xFF00, 0xFF, true, false, 0},
      {4, 0xFF0000, 0xFF00, 0xFF, true, false, 0},
      {4, 0xFF000000, 0xFF0000, 0xFF00, true, false, 8},
      {3, 0xFF000000, 0xFF0000, 0xFF00, false, false, 0},
      {4, 0xFF, 0xFF00, 0xFF0000, false, false, 0},
  };
  for (const auto& c : cases) {
    BytesPerPixel = c.bytes;
    // Both outputs start at values the row does not expect (the opposite flag, and 3, which no row
    // uses), so a check that leaves them unwritten fails.
    rgb555 = !c.is555;
    rgb32_bluestart_bit = 3;
    EXPECT_EQ(Disp.CheckDisplayMode(c.red, c.green, c.blue), c.accepted) << c.bytes << " " << std::hex << c.red;
    if (c.accepted && c.bytes > 1) {
      EXPECT_EQ(rgb555, c.is555) << c.bytes << " " << std::hex << c.red;
      if (c.bytes > 2) EXPECT_EQ(rgb32_bluestart_bit, c.bluestart);
    }
  }
  // These are globals that outlive the test, so they are left describing a plain 32-bit format.
  BytesPerPixel = 4;
  rgb555 = false;
  rgb32_bluestart_bit = 0;
}

// The string runs from the highest bit down, with 0 for a bit no mask claims: 0xC0, 0x0C and 0x01
// in 8 bits give RR, 00, GG, 0, B. A width of 40 gives an empty string.
TEST(DisplayMode, TheFormatMessageNamesEachPixelBit) {
  EXPECT_STREQ(display_mode_bits(16, 0x1F, 0x7E0, 0xF800).c_str(), "BBBBBGGGGGGRRRRR");
  EXPECT_STREQ(display_mode_bits(8, 0xC0, 0x0C, 0x01).c_str(), "RR00GG0B");
  EXPECT_STREQ(display_mode_bits(40, 1, 2, 4).c_str(), "");
}

class Placement : public ::testing::Test {
protected:
  // Runs even when an ASSERT ends a test early, so one row's border settings never reach the next
  // test.
  void TearDown() override
  {
    VQXOption.BorderSize = 0;
    SideBorderSizeWin = 32;
    border = 2;
  }
};

TEST_F(Placement, TheWindowCentresOrCropsThePicture) {
  // The expected numbers leave 4 pixels of the window's width and 24 of its height outside the
  // picture area, which starts at (2, 22). A 424 wide window has 420 for a 320 picture: 50 spare
  // each side, so DestX is 52. A 224 wide one has 220, so SrcX is 50. In the last row the crop of
  // 8 adds to the 16 skipped, and only 416 - 24 = 392 drawn pixels remain.
  const struct {
    const char* name;
    int size, side_win, border_mode, win_w, win_h, pic_w, pic_h, drawn_w;
    TBlitPlacement p;
  } cases[] = {
      {"exact fit", 0, 32, 2, 324, 224, 320, 200, 320, {0, 0, 2, 22, 320, 200}},
      {"centred in a larger window", 0, 32, 2, 424, 324, 320, 200, 320, {0, 0, 52, 72, 320, 200}},
      {"narrower window shows the middle", 0, 32, 2, 224, 224, 320, 200, 320, {50, 0, 2, 22, 220, 200}},
      {"lower window shows the middle", 0, 32, 2, 324, 124, 320, 200, 320, {0, 50, 2, 22, 320, 100}},
      {"display size 1 skips 16 border pixels", 1, 40, 3, 804, 580, 800, 556, 832, {16, 0, 2, 22, 800, 556}},
      {"display size 2 is 8 pixels narrower", 2, 46, 3, 830, 584, 826, 560, 832, {0, 0, 4, 22, 818, 560}},
      // Borders hidden: the picture alone, whatever the size.
      {"display size 1, no borders shown", 1, 40, 2, 324, 224, 320, 200, 320, {0, 0, 2, 22, 320, 200}},
      {"display size 2, no borders shown", 2, 46, 2, 324, 224, 320, 200, 320, {0, 0, 2, 22, 320, 200}},
      {"display size 1 sends nothing past the drawn border", 1, 40, 3, 404, 302, 416, 278, 416,
       {24, 0, 2, 22, 392, 278}},
  };
  for (const auto& c : cases) {
    VQXOption.BorderSize = uint8_t(c.size);
    SideBorderSizeWin = uint8_t(c.side_win);
    border = c.border_mode;
    TBlitPlacement p{};
    ASSERT_TRUE(display_window_placement(c.win_w, c.win_h, 0, 0, c.pic_w, c.pic_h, c.drawn_w, &p)) << c.name;
    EXPECT_EQ(p.SrcX, c.p.SrcX) << c.name;
    EXPECT_EQ(p.SrcY, c.p.SrcY) << c.name;
    EXPECT_EQ(p.DestX, c.p.DestX) << c.name;
    EXPECT_EQ(p.DestY, c.p.DestY) << c.name;
    EXPECT_EQ(p.W, c.p.W) << c.name;
    EXPECT_EQ(p.H, c.p.H) << c.name;
  }
  TBlitPlacement p{};
  // 4 - 4 leaves no width here, and 24 - 24 no height below.
  EXPECT_FALSE(display_window_placement(4, 100, 0, 0, 320, 200, 320, &p)) << "no picture area";
  EXPECT_FALSE(display_window_placement(100, 24, 0, 0, 320, 200, 320, &p)) << "no picture area";
}

TEST_F(Placement, FullScreenCentresAndCutsTheHeight) {
  TBlitPlacement p{};
  display_fullscreen_placement(1024, 768, 0, 0, 800, 600, &p);
  EXPECT_EQ(p.DestX, 112);
  EXPECT_EQ(p.DestY, 84);
  // One spare pixel halves to 0, and the 500 lines are cut to the screen's 480.
  display_fullscreen_placement(641, 480, 0, 0, 640, 500, &p);
  EXPECT_EQ(p.DestX, 0) << "less than 2 pixels to spare";
  EXPECT_EQ(p.DestY, 0);
  EXPECT_EQ(p.H, 480);
}

TEST(FullScreenMode, ExactElseSmallestLargerElse480Lines) {
  // The expected result is an index into these unsorted lists, or -1. For 700 x 500, entries 0, 2
  // and 3 are large enough and 800 x 600 is the smallest.
  const int w[] = {1024, 640, 800, 1280, 640};
  const int h[] = {768, 480, 600, 1024, 350};
  const struct {
    const char* name;
    int n, want_w, want_h, expect;
  } cases[] = {
      {"exact 800 x 600", 5, 800, 600, 2},
      {"only 1024 x 768 offered", 1, 800, 600, 0},
      {"closest larger", 5, 700, 500, 2},
      {"640 x 400 missing takes 640 x 480", 5, 640, 400, 1},
      {"nothing large enough", 5, 1600, 1200, -1},
      {"no modes", 0, 640, 480, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(display_choose_mode(w, h, c.n, c.want_w, c.want_h), c.expect) << c.name;
}

TEST(DisplayMethods, TheListEndsAtZero) {
  Disp.SetMethods(DISPMETHOD_XSHM, DISPMETHOD_X, 0);
  EXPECT_EQ(Disp.Methods[0], DISPMETHOD_XSHM);
  EXPECT_EQ(Disp.Methods[1], DISPMETHOD_X);
  EXPECT_EQ(Disp.Methods[2], 0);
  EXPECT_EQ(Disp.MethodIndex, 0);
  // The shorter list must overwrite slot 1, which still holds DISPMETHOD_X from the first call.
  Disp.SetMethods(DISPMETHOD_X, 0);
  EXPECT_EQ(Disp.Methods[1], 0);
}

}  // namespace
