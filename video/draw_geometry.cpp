// The ST screen geometry by resolution, and where the picture sits on a full-screen monitor.
#include "core/core.h"
#include "core/options.h"
#include "shell/shell.h"
#include "video/draw.h"

// Derives the picture size, vertical scale and border scanline range from screen_res for
// draw_begin and the renderer choice to read, and places the picture on a full-screen monitor. The
// derived values are stored, so init_screen has to run again when the resolution or border sizes
// change.
int shifter_y = 200;
int res_vertical_scale = 1;
int monitor_width = 800, monitor_height = 600;
bool using_res_640_400;

void init_screen()
{
  // Closes a frame still locked before its geometry changes; without a lock it does nothing.
  draw_end();
  if (screen_res == 0) {
    shifter_x = 320;
    shifter_y = 200;
    res_vertical_scale = 1;
  } else if (screen_res == 1) {
    shifter_x = 640;
    shifter_y = 200;
    res_vertical_scale = 1;
  } else {
    shifter_x = 640;
    shifter_y = 400;
    res_vertical_scale = 2;
  }
  draw_first_scanline_for_border = (VQXOption.BorderSize == 3 ? -36 : -30) * res_vertical_scale;
  // With a bottom border of 40 and BorderSize other than 3, colour lines run from -30 to 240,
  // monochrome from -60 to 480.
  draw_last_scanline_for_border = shifter_y + BottomBorderSize * res_vertical_scale;
  cpu_cycles_from_hbl_to_timer_b = shifter_freq == 60 ? 400 : shifter_freq == 72 ? 192 : 404;
}

void res_change()
{
  if (ResChangeResize) PlixWinResize(0, 0);
  // In a locked frame this switches renderers at once; otherwise drawing stays off.
  draw_set_jumps_and_source();
}

void get_fullscreen_rect(RECT* r)
{
  const int image_w = draw_output ? draw_output->Width : 0;
  const int image_h = draw_output ? draw_output->Height : 0;
  if (draw_fs_blit_mode == 3) {
    *r = {0, 0, monitor_width, monitor_height};
  } else if (extended_monitor) {
    int w = em_width < image_w ? em_width : image_w;
    int h = em_height < image_h ? em_height : image_h;
    *r = {0, 0, w, h};
    if (FullScreen && runstate != 0) {
      int x = (image_w - em_width) / 2, y = (image_h - em_height) / 2;
      *r = {x, y, x + w, y + h};
    }
  } else if (border & 1) {
    const bool size3 = VQXOption.BorderSize == 3;
    // Centred in 800 x 600: borders of 32 and 40 give 16 to 784 across, 30 to 570 down.
    r->left = 2 * (40 - SideBorderSizeWin);
    r->top = (size3 ? 64 : 70) - BottomBorderSize;
    r->right = r->left + 640 + 4 * SideBorderSizeWin;
    r->bottom = r->top + 2 * BottomBorderSize + (size3 ? 472 : 460);
  } else {
    *r = {0, 40, 640, 440};
    if (using_res_640_400) *r = {0, 0, 640, 400};
    if (overscan && (border & 2)) {
      r->top = 0;
      r->bottom = 480;
    }
  }
}
