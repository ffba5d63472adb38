// The display output's state and the parts of it that need no X server: the method list, the
// pixel-format check, where the picture goes in the window or on a full-screen mode, and the
// choice of a full-screen mode.
#include <cstdarg>

#include "core/options.h"
#include "shell/shell.h"
#include "video/draw.h"

PlixaDisplay Disp;
bool FullScreen = false;  // the picture is in the full-screen window
int border_last_chosen = 2;

bool PlixaDisplay::BorderPossible() { return monitor_width > 640; }
bool FSDoVsync = false;
bool prefer_res_640_400 = false;
void (*display_enter_fullscreen)() = nullptr;
void (*display_leave_fullscreen)() = nullptr;

void PlixaDisplay::SetMethods(int first, ...)
{
  for (int& m : Methods) m = 0;
  va_list args;
  va_start(args, first);
  int m = first;
  for (int i = 0; i < 5 && m != 0; i++) {
    Methods[i] = m;
    m = va_arg(args, int);
  }
  va_end(args);
  Methods[4] = 0;
  MethodIndex = 0;
}

bool PlixaDisplay::CheckDisplayMode(unsigned long red, unsigned long green, unsigned long blue)
{
  if (BytesPerPixel == 1) return true;
  if (BytesPerPixel == 2) {
    if (blue != 0x1F) return false;
    if (green == 0x3E0 && red == 0x7C00) {
      rgb555 = true;
      return true;
    }
    if (green == 0x7E0 && red == 0xF800) {
      rgb555 = false;
      return true;
    }
    return false;
  }
  rgb555 = false;
  rgb32_bluestart_bit = 0;
  if (blue == 0xFF && green == 0xFF00 && red == 0xFF0000) return true;
  if (BytesPerPixel == 4 && blue == 0xFF00 && green == 0xFF0000 && red == 0xFF000000) {
    rgb32_bluestart_bit = 8;
    return true;
  }
  return false;
}

EasyStr display_mode_bits(int bits_per_pixel, unsigned long red, unsigned long green,
                          unsigned long blue)
{
  EasyStr s;
  for (int bit = bits_per_pixel - 1; bit >= 0 && bits_per_pixel <= 32; bit--) {
    const unsigned long m = 1UL << bit;
    s += (red & m) ? "R" : (green & m) ? "G" : (blue & m) ? "B" : "0";
  }
  return s;
}

void PlixaDisplay::RunStart(bool)
{
  if (GoToFullscreenOnRun && display_enter_fullscreen) display_enter_fullscreen();
}

void PlixaDisplay::RunEnd(bool)
{
  if (FullScreen && display_leave_fullscreen) {
    display_leave_fullscreen();
    draw(true);
  }
}

void PlixaDisplay::VSync() {}

bool display_window_placement(int win_w, int win_h, int src_x, int src_y, int pic_w, int pic_h,
                              int drawn_w, TBlitPlacement* out)
{
  const int area_w = win_w - 4, area_h = win_h - 24;
  if (area_w < 1 || area_h < 1) return false;
  const int drawn_end = src_x + drawn_w;
  // The two size quirks below concern the borders; without them the picture is all there is.
  const bool borders = border & 1;
  // Display size 1 draws 16 pixels of left border more than it shows.
  if (VQXOption.BorderSize == 1 && borders) src_x += 16;
  const bool narrow = SideBorderSizeWin == 46 && borders;
  int x = narrow ? (win_w - pic_w) / 2 : (area_w - pic_w) / 2;
  if (narrow) pic_w -= 8;
  int y = (area_h - pic_h) / 2;
  if (x < 0) {
    src_x -= x;
    pic_w = area_w;
    x = 0;
  }
  if (y < 0) {
    src_y -= y;
    pic_h = area_h;
    y = 0;
  }
  // Past what the renderers drew the image holds no picture: the window's surround shows there.
  if (src_x + pic_w > drawn_end) pic_w = drawn_end - src_x;
  *out = {src_x, src_y, x + 2, y + 22, pic_w, pic_h};
  return true;
}

void display_fullscreen_placement(int mode_w, int mode_h, int src_x, int src_y, int pic_w,
                                  int pic_h, TBlitPlacement* out)
{
  if (VQXOption.BorderSize == 1 && (border & 1)) src_x += 16;
  int x = (mode_w - pic_w) / 2, y = (mode_h - pic_h) / 2;
  if (mode_w - pic_w < 2) x = 0;
  if (mode_h - pic_h < 2) y = 0;
  if (pic_h > mode_h) pic_h = mode_h;
  *out = {src_x, src_y, x, y, pic_w, pic_h};
}

int display_choose_mode(const int* widths, const int* heights, int n, int want_w, int want_h)
{
  for (int pass = 0; pass < 2; pass++) {
    for (int h = want_h;; h = 480) {
      int best = -1, best_excess = 0;
      for (int i = 0; i < n; i++) {
        if (pass == 0) {
          if (widths[i] == want_w && heights[i] == h) return i;
        } else if (widths[i] >= want_w && heights[i] >= h) {
          const int excess = widths[i] - want_w + heights[i] - h;
          if (best < 0 || excess < best_excess) {
            best = i;
            best_excess = excess;
          }
        }
      }
      if (best >= 0) return best;
      if (h != 400) break;
    }
  }
  return -1;
}
