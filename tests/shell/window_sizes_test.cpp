// The main window's picture size by resolution, size index, borders and host screen width.
#include <gtest/gtest.h>

#include "core/core.h"
#include "core/options.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "video/draw.h"

namespace {

class WindowSizes : public ::testing::Test {
protected:
  // These are globals that outlive a test, so each test hands them back in the same state, border
  // table included.
  void TearDown() override
  {
    ChangeBorderSize(0);
    border = 2;
    screen_res = 0;
    mixed_output = 0;
    for (int& i : WinSizeForRes) i = 0;
  }
};

TEST_F(WindowSizes, PictureSizeByRowIndexBorderAndScreen) {
  const struct {
    const char* name;
    // The index is a wish: low resolution's size 3 is 1280 wide, so a 1024 screen gets 960 x 600.
    // Size 0 is the floor, even on a screen narrower than its 320. With borders shown, size 1 is 2
    // * (320 + 2 * 32) = 768 by 2 * (200 + 30 + 40) = 540.
    int res, mixed, index, border_mode, screen_w, w, h;
  } cases[] = {
      {"low, size 1", 0, 0, 1, 0, 1920, 640, 400},
      {"low, size 3 on a 1024 screen steps down", 0, 0, 3, 0, 1024, 960, 600},
      {"low, a narrow screen ends at size 0", 0, 0, 3, 0, 200, 320, 200},
      {"medium, size 2", 1, 0, 2, 0, 1920, 1280, 400},
      {"mixed output takes the medium row", 0, 3, 0, 0, 1920, 640, 200},
      {"high, size 1", 2, 0, 1, 0, 1920, 1280, 800},
      {"high, index beyond the row takes its last size", 2, 0, 3, 0, 1920, 1280, 800},
      {"low, negative index takes the last size", 0, 0, -1, 0, 1920, 1280, 800},
      {"low with borders shown", 0, 0, 1, 3, 1920, 768, 540},
      {"automatic borders not shown", 0, 0, 1, 2, 1920, 640, 400},
  };
  for (const auto& c : cases) {
    screen_res = c.res;
    mixed_output = c.mixed;
    border = c.border_mode;
    // Mixed output reads row 1 whatever screen_res says, so the index has to go there.
    WinSizeForRes[c.mixed ? 1 : c.res] = c.index;
    int w = 0, h = 0;
    WindowPictureSize(c.screen_w, &w, &h);
    EXPECT_EQ(w, c.w) << c.name;
    EXPECT_EQ(h, c.h) << c.name;
    for (int& i : WinSizeForRes) i = 0;
  }
}

TEST_F(WindowSizes, BorderSizeChoosesTheBorderedTable) {
  const struct {
    // low1_w is the bordered width of low resolution at size 1. Sizes outside 0 to 3 act as 0, and
    // the call still returns 1.
    int size, side, side_win, bottom, low1_w;
  } cases[] = {{0, 32, 32, 40, 768}, {1, 48, 40, 48, 800}, {2, 48, 46, 50, 826},
               {3, 48, 48, 50, 832}, {7, 32, 32, 40, 768}, {-1, 32, 32, 40, 768}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChangeBorderSize(c.size), 1);
    EXPECT_EQ(SideBorderSize, c.side) << c.size;
    EXPECT_EQ(SideBorderSizeWin, c.side_win) << c.size;
    EXPECT_EQ(BottomBorderSize, c.bottom) << c.size;
    EXPECT_EQ(WinSizeBorder[0][1][0], c.low1_w) << c.size;
    EXPECT_EQ(int(VQXOption.BorderSize), c.size >= 0 && c.size <= 3 ? c.size : 0);
  }
}

TEST_F(WindowSizes, DoubledOutputNeedsRoom) {
  const struct {
    // The limits are the doubled picture plus 4 columns and 24 lines: 640 x 400 needs 644 x 424,
    // and 768 x 540 with borders needs 772 x 564. One pixel less either way refuses.
    int border_mode, w, h;
    bool can;
  } cases[] = {{0, 644, 424, true},  {0, 643, 424, false}, {0, 644, 423, false},
               {3, 772, 564, true},  {3, 771, 564, false}, {3, 772, 563, false}};
  for (const auto& c : cases) {
    border = c.border_mode;
    EXPECT_EQ(WindowCanUse400(c.w, c.h), c.can) << c.border_mode << " " << c.w << "x" << c.h;
  }
}

}  // namespace
