// The main window's size: a picture size per ST resolution row and size index, from the plain
// table or from the bordered one of the display size in force, stepped down until it fits the
// host screen. The window adds 4 x 24 for its frame and tool bar.
#include "core/core.h"
#include "core/options.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "video/draw.h"
#include "video/video.h"

// Rows: low, medium, high resolution, extended monitor; each ends with (-1, -1).
const int WinSize[4][5][2] = {
    {{320, 200}, {640, 400}, {960, 600}, {1280, 800}, {-1, -1}},
    {{640, 200}, {640, 400}, {1280, 400}, {1280, 800}, {-1, -1}},
    {{640, 400}, {1280, 800}, {-1, -1}},
    {{800, 600}, {-1, -1}}};
// The four bordered tables belong to border sizes 0 to 3. They are only sources: ChangeBorderSize
// copies one of them into WinSizeBorder, which the window code reads.
int WinSizeBorderOriginal[4][5][2] = {
    {{384, 270}, {768, 540}, {1152, 810}, {1536, 1080}, {-1, -1}},
    {{768, 270}, {768, 540}, {1536, 540}, {1536, 1080}, {-1, -1}},
    {{768, 540}, {1536, 1080}, {-1, -1}},
    {{800, 600}, {-1, -1}}};
int WinSizeBorderLarge[4][5][2] = {
    {{400, 278}, {800, 556}, {1200, 834}, {1600, 1112}, {-1, -1}},
    {{800, 278}, {800, 556}, {1600, 556}, {1600, 1112}, {-1, -1}},
    {{800, 556}, {1600, 1112}, {-1, -1}},
    {{800, 600}, {-1, -1}}};
int WinSizeBorderVeryLarge[4][5][2] = {
    {{412, 280}, {826, 560}, {1236, 840}, {1648, 1120}, {-1, -1}},
    {{824, 280}, {824, 560}, {1648, 560}, {1648, 1120}, {-1, -1}},
    {{824, 560}, {1648, 1120}, {-1, -1}},
    {{800, 600}, {-1, -1}}};
int WinSizeBorderVeryLarge2[4][5][2] = {
    {{416, 286}, {832, 572}, {1248, 858}, {1664, 1144}, {-1, -1}},
    {{832, 286}, {832, 572}, {1664, 572}, {1664, 1144}, {-1, -1}},
    {{832, 572}, {1664, 1144}, {-1, -1}},
    {{800, 600}, {-1, -1}}};
// The bordered table in force. It starts equal to WinSizeBorderOriginal, border size 0.
int WinSizeBorder[4][5][2] = {
    {{384, 270}, {768, 540}, {1152, 810}, {1536, 1080}, {-1, -1}},
    {{768, 270}, {768, 540}, {1536, 540}, {1536, 1080}, {-1, -1}},
    {{768, 540}, {1536, 1080}, {-1, -1}},
    {{800, 600}, {-1, -1}}};
// The chosen size index for each resolution row; 0 is the smallest size.
int WinSizeForRes[4] = {0, 0, 0, 0};

namespace {

// Sizes per row: 4 low and medium, 2 high, 1 extended monitor.
constexpr int row_sizes[4] = {4, 4, 2, 1};

}  // namespace

// Makes a row and index usable for the tables: a bad row becomes 0, and a bad index never reaches
// the (-1, -1) end mark. Row 2 with index 3 gives 1, the 1280 x 800 entry.
int WinSizeIndex(int row, int index)
{
  if (row < 0 || row > 3) row = 0;
  // An index outside the row takes its last size.
  if (index < 0 || index >= row_sizes[row]) index = row_sizes[row] - 1;
  return index;
}

void WindowPictureSize(int screen_width, int* w, int* h)
{
  // Mixed output uses the medium-resolution row, whatever the current resolution is.
  const int row = mixed_output ? 1 : (screen_res < 0 || screen_res > 3 ? 0 : screen_res);
  // An extended monitor has its own size and skips the tables, limited to the host screen less 4 x
  // 59: on a 1024 x 768 screen at most 1020 x 709.
  if (extended_monitor) {
    *w = em_width < GetScreenWidth() - 4 ? em_width : GetScreenWidth() - 4;
    *h = em_height < GetScreenHeight() - 59 ? em_height : GetScreenHeight() - 59;
    return;
  }
  // Only bit 0 of border selects the bordered table, so 0 and 2 both use the plain one.
  const int (*table)[5][2] = (border & 1) ? WinSizeBorder : WinSize;
  // Steps down by width: on a 1024-wide screen low resolution goes from 1280 to 960. Index 0 is
  // taken whatever its width.
  int i = WinSizeIndex(row, WinSizeForRes[row]);
  while (i > 0 && table[row][i][0] > screen_width) i--;
  *w = table[row][i][0];
  *h = table[row][i][1];
}

// Ignores its arguments and works the size out afresh; without an installed SetWinSize hook
// nothing happens.
void PlixWinResize(int, int)
{
  int w, h;
  WindowPictureSize(GetScreenWidth(), &w, &h);
  if (shell_x.SetWinSize) shell_x.SetWinSize(w, h);
}

void change_window_size_for_border_change(int old_border, int new_border)
{
  // Only a change of bit 0 alters the picture size: going from 3 to 2 resizes, from 1 to 3 does
  // not.
  if (ResChangeResize && ((old_border ^ new_border) & 1)) PlixWinResize(0, 0);
}

int ChangeBorderSize(int size)
{
  // side_win is the side border shown in a window, and agrees with the table beside it: 320 + 2 x
  // 40 = 400, the first width of the large one.
  static const struct {
    uint8_t side, side_win, bottom;
    int (*table)[5][2];
  } sizes[4] = {{32, 32, 40, WinSizeBorderOriginal},
                {48, 40, 48, WinSizeBorderLarge},
                {48, 46, 50, WinSizeBorderVeryLarge},
                {48, 48, 50, WinSizeBorderVeryLarge2}};
  if (size < 0 || size > 3) size = 0;
  VQXOption.BorderSize = uint8_t(size);
  SideBorderSize = sizes[size].side;
  SideBorderSizeWin = sizes[size].side_win;
  BottomBorderSize = sizes[size].bottom;
  // The copy must come before PlixWinResize, which reads the new sizes from WinSizeBorder.
  for (int r = 0; r < 4; r++)
    for (int i = 0; i < 5; i++)
      for (int k = 0; k < 2; k++) WinSizeBorder[r][i][k] = sizes[size].table[r][i][k];
  // Derived from BottomBorderSize, so it has to be worked out again here: a bottom border of 40 at
  // scale 1 with shifter_y 200 gives 240.
  draw_last_scanline_for_border = BottomBorderSize * res_vertical_scale + shifter_y;
  PlixWinResize(0, 0);
  if (shell_x.ScreenChange) shell_x.ScreenChange();
  return 1;
}

bool display_option_8_bit_fs = false;

bool WindowCanUse400(int w, int h)
{
  // The limits are the doubled picture plus 4 x 24 for the frame. At border size 0 that is (32 +
  // 161) x 4 = 772 by 484 + 80 = 564, for a 768 x 540 picture.
  if (border & 1) {
    const int extra = VQXOption.BorderSize == 3 ? 496 : 484;
    return w >= (SideBorderSize + 161) * 4 && h >= extra + 2 * BottomBorderSize;
  }
  return w >= 644 && h >= 424;
}

// First index 1 for 16-bit and 0 for 8-bit colour; second index 1 without borders and 2 with them.
int prefer_pc_hz[2][3] = {};

int change_fullscreen_display_mode(bool)
{
  const int depth = display_option_8_bit_fs ? 8 : 16;
  int rate = prefer_pc_hz[depth == 16][1 + (border & 1)];
  // Border 3 is turned into 2 before the size is picked. Bit 0 is then clear, which gives 640 x
  // 480, and the window is resized to match.
  if (border == 3) {
    border = 2;
    overscan = 0;
    change_window_size_for_border_change(3, 2);
  }
  int w = (border & 1) ? 800 : 640, h = (border & 1) ? 600 : 480;
  // An extended monitor gets a mode of at least 640 x 480 and drops the preferred rate.
  if (extended_monitor) {
    w = em_width > 640 ? em_width : 640;
    h = em_height > 480 ? em_height : 480;
    rate = 0;
  }
  // Tested last, so the monitor's own size replaces either choice above.
  if (draw_fs_blit_mode == 3) {
    w = monitor_width;
    h = monitor_height;
  }
  int result = 0;
  return Disp.SetDisplayMode(w, h, depth, rate, &result);
}
