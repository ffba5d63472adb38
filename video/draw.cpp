// Frame drawing: the frame lock around a frame's scanlines, the renderer and picture rectangle
// chosen for the frame, the hand-over of the finished frame and a full redraw from video memory.
//
// A frame is locked from draw_begin to draw_end; only then does draw_scanline point at a real
// renderer, so drawing calls at any other time draw nothing. The Shifter draws each line in
// pieces (draw_render.cpp) into the image that the display hands out on Lock.
#include "video/draw.h"

#include <cstring>

#include "core/core.h"
#include "core/options.h"
#include "shell/shell.h"
#include "video/osd.h"

TDrawOutput* draw_output;
int BytesPerPixel = 4;
bool rgb555;
int rgb32_bluestart_bit;

bool draw_lock;
unsigned char* draw_mem;
int draw_line_length;
unsigned char* draw_dest_ad;
unsigned char* draw_dest_next_scanline;
int draw_dest_increase_y;
RECT draw_blit_source_rect;
int draw_blit_drawn_width;
draw_scanline_fn draw_scanline = draw_scanline_dont;
draw_scanline_fn draw_scanline_lowres = draw_scanline_dont;
draw_scanline_fn draw_scanline_medres = draw_scanline_dont;
bool draw_med_low_double_height;
int draw_first_possible_line, draw_last_possible_line = 200;
int draw_first_scanline_for_border = -30, draw_last_scanline_for_border = 240;
int scanline_drawn_so_far;
int border = 2;
int overscan;
uint8_t SideBorderSize = 32, SideBorderSizeWin = 32, BottomBorderSize = 40;
int draw_grille_black;
int draw_fs_fx;
int draw_fs_blit_mode;
int x_draw_surround_count;
bool draw_searchlight_shown;

void draw_scanline_dont(int, int, int, int) {}

namespace {

bool colour_monitor() { return mfp_gpip_no_interrupt & 0x80; }

// Lines below the picture by the BorderSize option: 30 + bottom border, 36 + with size 3.
int bordered_extra_lines() { return (VQXOption.BorderSize == 3 ? 36 : 30) + BottomBorderSize; }

// DRAWN: the width the renderers fill, when more than the picture's.
void set_rect(int w, int h, int drawn = 0)
{
  if (drawn < w) drawn = w;
  // The picture never reaches outside the image, whatever the border settings.
  if (draw_output) {
    if (w > draw_output->Width) w = draw_output->Width;
    if (h > draw_output->Height) h = draw_output->Height;
    if (drawn > draw_output->Width) drawn = draw_output->Width;
  }
  draw_blit_source_rect = {0, 0, w, h};
  draw_blit_drawn_width = drawn;
}

// The line range can never draw below the image: each ST line moves draw_dest_increase_y /
// draw_line_length image lines on, and the last one writes two image lines when it goes
// through a 400-line renderer. A monochrome line always writes one, also in the big window
// whose frame keeps the 400-line renderers for low and medium resolution.
void limit_line_range()
{
  if (!draw_output || draw_line_length <= 0) return;
  int step = draw_dest_increase_y / draw_line_length;
  if (step < 1) step = 1;
  const int written = draw_med_low_double_height && screen_res != 2 ? 2 : 1;
  int max_lines = draw_output->Height < written ? 0 : (draw_output->Height - written) / step + 1;
  if (draw_last_possible_line - draw_first_possible_line > max_lines)
    draw_last_possible_line = draw_first_possible_line + max_lines;
}

// The widest line the frame's renderers can draw fits in an image line: borders of up to
// SideBorderSize each side, medium resolution and doubled pixels twice as wide.
bool lines_fit()
{
  if (extended_monitor) return true;  // drawn to the rectangle's width
  const int whole = 2 * SideBorderSize + 320;
  const int widest = (screen_res == 0 && !mixed_output && !draw_med_low_double_height &&
                      !(FullScreen || CanUse_400))
                         ? whole
                         : 2 * whole;
  return widest * BytesPerPixel <= draw_line_length;
}

// A frame that starts below the first drawable line (60 Hz colour and 72 Hz monochrome frames
// at the tallest display size) draws the lines it lacks as border first, so that each of its
// lines lands where a full redraw puts it and no image line is left from before.
void draw_lines_above_frame()
{
  if (emudetect_falcon_mode || extended_monitor) return;
  const int start = -scanlines_above_screen[shifter_freq_idx];
  if (scan_y != start) return;
  for (int y = draw_first_possible_line; y < start && y < draw_last_possible_line; y++) {
    draw_scanline(screen_res == 2 ? SideBorderSize / 4 + 40 : 2 * SideBorderSize + 320, 0, 0, 0);
    draw_dest_ad = draw_dest_next_scanline;
    draw_dest_next_scanline += draw_dest_increase_y;
  }
}

}  // namespace

void draw_set_jumps_and_source()
{
  if (!draw_lock) {
    draw_scanline = draw_scanline_lowres = draw_scanline_medres = draw_scanline_dont;
    return;
  }
  const int depth = (BytesPerPixel < 1 ? 1 : BytesPerPixel > 4 ? 4 : BytesPerPixel) - 1;
  const bool big = FullScreen || CanUse_400;
  const bool borders = border & 1;
  if (emudetect_falcon_mode) {
    draw_scanline = draw_scanline_lowres = draw_scanline_medres = emudetect_falcon_draw_scanline;
    draw_dest_increase_y = draw_line_length;
    const int s = emudetect_falcon_mode_size;
    int w, h;
    if (big) {
      w = 640, h = 400;
      if (borders) {
        w = 4 * (SideBorderSize + 160);
        h = 460 + 2 * BottomBorderSize + (VQXOption.BorderSize == 3 ? 12 : 0);
      }
      if (s == 1) draw_dest_increase_y = 2 * draw_line_length;
    } else {
      w = 320 * s, h = 200 * s;
      if (borders) {
        w += 2 * s * SideBorderSize;
        h += s * ((VQXOption.BorderSize == 3 ? 36 : 30) + BottomBorderSize);
      } else if ((border & 2) && overscan && emudetect_falcon_extra_height) {
        h += 40 * s;
      }
    }
    set_rect(w, h);
    limit_line_range();
    return;
  }
  if (extended_monitor) {
    int r = em_planes == 1 ? 2 : (screen_res > 2 ? 2 : screen_res);
    draw_scanline = jump_draw_scanline[0][depth][r];
    draw_scanline_lowres = jump_draw_scanline[0][depth][0];
    draw_scanline_medres = jump_draw_scanline[0][depth][1];
    int w = em_width, h = em_height;
    if (draw_output) {
      if (w > draw_output->Width) w = draw_output->Width;
      if (h > draw_output->Height) h = draw_output->Height;
    }
    set_rect(w, h);
    draw_dest_increase_y = draw_line_length;
    draw_lines_layout();
    return;
  }
  const int res = screen_res > 2 ? 2 : screen_res < 0 ? 0 : screen_res;
  if (big) {
    int mode = draw_fs_fx == 1 ? 2 : 1;
    draw_scanline = jump_draw_scanline[mode][depth][res];
    draw_scanline_lowres = jump_draw_scanline[mode][depth][0];
    draw_scanline_medres = jump_draw_scanline[mode][depth][1];
    draw_med_low_double_height = mode == 1;
    int w = 640, h = 400, drawn = 0;
    if (borders) {
      w = 4 * (SideBorderSizeWin + 160) + (SideBorderSizeWin == 46 ? 2 : 0);
      h = 460 + 2 * BottomBorderSize + (VQXOption.BorderSize == 3 ? 12 : 0);
      drawn = 4 * (SideBorderSize + 160);  // the lines are drawn with the wider borders
    } else if (FullScreen && (border & 2) && overscan) {
      h = 480;
    }
    set_rect(w, h, drawn);
    draw_dest_increase_y = colour_monitor() ? 2 * draw_line_length : draw_line_length;
  } else {
    draw_scanline = jump_draw_scanline[0][depth][res];
    draw_scanline_lowres = jump_draw_scanline[0][depth][0];
    draw_scanline_medres = jump_draw_scanline[0][depth][1];
    draw_med_low_double_height = false;
    int w = shifter_x, h = shifter_y;
    if (mixed_output) {
      draw_scanline_lowres = jump_draw_scanline[2][depth][0];
      if (res == 0) draw_scanline = draw_scanline_lowres;
      w = 640;
    }
    if (borders) {
      w += (res == 0 && !mixed_output) ? 2 * SideBorderSize : 4 * SideBorderSize;
      h = shifter_y + bordered_extra_lines() * res_vertical_scale;
    }
    set_rect(w, h);
    draw_dest_increase_y = draw_line_length;
  }
  limit_line_range();
  draw_lines_layout();
}

void draw_begin()
{
  if (draw_lock) return;
  if (border & 1) {
    draw_first_possible_line = draw_first_scanline_for_border;
    draw_last_possible_line = draw_last_scanline_for_border;
  } else {
    draw_first_possible_line = 0;
    draw_last_possible_line = shifter_y;
    if (FullScreen && (border & 2) && overscan) draw_last_possible_line = shifter_y + 40;
  }
  if (draw_grille_black > 0 && FullScreen && draw_output && draw_output->Letterbox) {
    draw_output->Letterbox();
    draw_forget_lines();
  }
  if (!draw_output || !draw_output->Lock || draw_output->Lock() != 0) return;
  if (osd_image_written) {
    draw_forget_lines();  // the display's pictures cover lines drawn before
    osd_image_written = false;
  }
  if (BytesPerPixel == 1) palette_copy();
  osd_draw_begin();
  draw_lock = true;
  draw_set_jumps_and_source();
  if (!lines_fit()) {
    // An image made for smaller borders: nothing is drawn until the display is remade.
    if (draw_output->Unlock) draw_output->Unlock();
    osd_draw_end();
    draw_lock = false;
    draw_set_jumps_and_source();
    return;
  }
  draw_mem += draw_blit_source_rect.top * draw_line_length + draw_blit_source_rect.left * BytesPerPixel;
  draw_dest_ad = draw_mem;
  draw_dest_next_scanline = draw_mem + draw_dest_increase_y;
  if (draw_grille_black > 0) {
    if (draw_line_length < draw_dest_increase_y && draw_fs_fx == 1) {
      draw_forget_lines();
      const bool wide = draw_output->BordersPossible;
      int w = 640 + (wide ? 4 * SideBorderSize : 0);
      int h = wide ? 230 + BottomBorderSize + (VQXOption.BorderSize == 3 ? 6 : 0) : 200;
      if (w > draw_output->Width) w = draw_output->Width;
      unsigned char* line = draw_mem + draw_line_length;
      unsigned char* image_end = draw_output->Pixels + draw_output->Height * draw_output->LineLength;
      for (int y = 0; y < h && line + w * BytesPerPixel <= image_end; y++) {
        std::memset(line, 0, size_t(w * BytesPerPixel));
        line += draw_dest_increase_y;
      }
    }
    draw_grille_black--;
  }
  if (x_draw_surround_count > 0) {
    if (draw_output->Surround) draw_output->Surround();
    draw_forget_lines();
    x_draw_surround_count--;
  }
  draw_lines_above_frame();
}

void draw_end()
{
  if (!draw_lock) return;
  if (!(DoSaveScreenShot & 1) && !slow_motion) osd_draw();
  // Writers outside the line records, and 8-bit colours that change in the colormap alone.
  if (osd_image_written || extended_monitor || emudetect_falcon_mode || BytesPerPixel == 1)
    draw_image_unshown = true;
  if (draw_output && draw_output->Unlock) draw_output->Unlock();
  osd_draw_end();
  draw_scanline = draw_scanline_lowres = draw_scanline_medres = draw_scanline_dont;
  draw_lock = false;
  if (DoSaveScreenShot & 1) {
    Disp.SaveScreenShot();
    DoSaveScreenShot &= ~1;
  }
}

void draw_blit()
{
  if (draw_lock || bAppMinimized) return;
  if (BytesPerPixel == 1) palette_flip();
  if (draw_output && draw_output->Blit) draw_output->Blit();
  draw_searchlight_shown = flashlight_flag;
}

void draw_blit_frame()
{
  if (draw_output && draw_output->Shows && draw_output->Shows()) return;
  draw_blit();
}

void draw(bool osd_static)
{
  if (draw_lock) return;
  const int saved_y = scan_y, saved_drawn = scanline_drawn_so_far, saved_pixel = shifter_pixel;
  const uint32_t saved_sdp = shifter_draw_pointer, saved_start = shifter_draw_pointer_at_start_of_line;
  // The redraw must leave the machine as it found it: the Shifter's line state too.
  alignas(TShifter) unsigned char saved_shifter[sizeof(TShifter)];
  std::memcpy(saved_shifter, static_cast<void*>(&Shifter), sizeof(TShifter));
  const int saved_left = left_border, saved_right = right_border, saved_extra = overscan_add_extra;
  shifter_draw_pointer = xbios2;
  draw_forget_lines();  // the image may have lost its picture
  scan_y = 0;  // the redraw draws every line itself
  draw_begin();
  int first, last;
  if (extended_monitor) {
    first = 0;
    last = em_height;
    if (draw_output && last > draw_output->Height) last = draw_output->Height;
  } else if (border & 1) {
    first = draw_first_scanline_for_border;
    last = draw_last_scanline_for_border;
  } else {
    first = 0;
    last = shifter_y;
  }
  for (int y = first; y < last; y++) {
    scan_y = y;
    scanline_drawn_so_far = 0;
    shifter_draw_pointer_at_start_of_line = shifter_draw_pointer;
    Shifter.DrawScanlineToEnd();
  }
  if (osd_static) osd_init_draw_static();
  draw_end();
  draw_blit();
  scan_y = saved_y;
  shifter_draw_pointer = saved_sdp;
  shifter_draw_pointer_at_start_of_line = saved_start;
  scanline_drawn_so_far = saved_drawn;
  shifter_pixel = saved_pixel;
  std::memcpy(static_cast<void*>(&Shifter), saved_shifter, sizeof(TShifter));
  left_border = saved_left;
  right_border = saved_right;
  overscan_add_extra = saved_extra;
}
