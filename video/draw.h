// Frame drawing: the scanline renderers, the host palette, the frame lock and the output image
// the picture is drawn into, and screenshots of it.
#pragma once

#include <cstdint>

#include "support/easystr.h"
#include "video/video.h"

// A rectangle: right and bottom exclusive.
struct RECT {
  int32_t left, top, right, bottom;
};

// Renderer: (left border, picture, right border, pixel offset), writing at draw_dest_ad.
using draw_scanline_fn = void (*)(int, int, int, int);

// The output image and the display that owns it. The memory display fills one for headless
// runs; the X11 display fills its own and installs it in its place. Only Lock and the image
// fields are required; the other operations may be null.
struct TPalColour;
struct TDrawOutput {
  uint8_t* Pixels;  // the image's first byte; null while there is no image
  int Width, Height;  // pixels
  int LineLength;     // bytes per image line
  bool BordersPossible;  // the host screen is wider than 640 pixels
  int (*Lock)();      // 0 locked (draw_mem and draw_line_length set), 1 no image
  void (*Unlock)();
  bool (*Blit)();     // true when something was shown
  bool (*Shows)();    // the display still shows the image as the next blit would
  void (*Surround)();
  void (*Letterbox)();
  void (*StoreColours)(const TPalColour* colours, int n);  // 8-bit displays: the colormap
};
extern TDrawOutput* draw_output;  // null: no display, nothing is ever locked

// Host pixel format of the output image.
extern int BytesPerPixel;        // 1-4
extern bool rgb555;              // 16-bit pixels are 5-5-5, else 5-6-5
extern int rgb32_bluestart_bit;  // 8: 32-bit pixels carry blue in bits 8-15

// draw.cpp: the frame lock and the renderer choice.
extern unsigned char* draw_mem;  // picture corner in the output image
extern int draw_line_length;     // bytes per image line
extern unsigned char* draw_dest_ad;  // where the renderer writes next
extern unsigned char* draw_dest_next_scanline;
extern int draw_dest_increase_y;  // bytes from one drawn ST line to the next

// The output line moves on after a drawable ST line.
inline void draw_next_output_line()
{
  if (scan_y < draw_first_possible_line || scan_y >= draw_last_possible_line) return;
  draw_dest_ad = draw_dest_next_scanline;
  draw_dest_next_scanline += draw_dest_increase_y;
}
extern RECT draw_blit_source_rect;  // the picture inside the output image
extern int draw_blit_drawn_width;   // columns the renderers fill from its left, at least its width
extern bool draw_med_low_double_height;  // the 400-line renderers are in use
extern int draw_fs_fx;  // "Scanline Grille": double-width renderers in 400-line mode
extern int x_draw_surround_count;  // frames for which draw_begin repaints the surround
void draw_set_jumps_and_source();
void draw_scanline_dont(int, int, int, int);

// draw_geometry.cpp
void get_fullscreen_rect(RECT* r);
extern int monitor_width, monitor_height;  // host screen
extern bool using_res_640_400;  // the full-screen mode is less than 480 lines high

// asm_draw_table.cpp: [mode 0 normal, 1 400-line, 2 double width][BytesPerPixel - 1][res].
extern draw_scanline_fn jump_draw_scanline[3][4][3];
uint32_t* Get_PCpal();
// The renderers leave alone an image line that already shows what they would draw (the same
// screen memory, colours, place and renderer as its last drawing). Whatever else writes into
// the image, or makes it anew, calls draw_forget_lines so that every line is drawn again;
// draw_lines_layout starts over when the image or the frame's line layout differs.
void draw_forget_lines();
void draw_lines_layout();
// The image holds a picture the display does not show: a line was drawn or something else
// wrote into the image since the display's last blit. A display that keeps what it was sent
// clears it once the picture is out; the frame end sends none while it stays clear.
extern bool draw_image_unshown;

// The renderers, four members per family for 8, 16, 24 and 32 bits per pixel.
#define PLIX_DRAW_FAMILY(family)                     \
  void draw_scanline_8_##family(int, int, int, int);  \
  void draw_scanline_16_##family(int, int, int, int); \
  void draw_scanline_24_##family(int, int, int, int); \
  void draw_scanline_32_##family(int, int, int, int);
PLIX_DRAW_FAMILY(lowres_pixelwise)
PLIX_DRAW_FAMILY(lowres_pixelwise_dw)
PLIX_DRAW_FAMILY(lowres_pixelwise_400)
PLIX_DRAW_FAMILY(medres_pixelwise)
PLIX_DRAW_FAMILY(medres_pixelwise_400)
PLIX_DRAW_FAMILY(medres_400)
PLIX_DRAW_FAMILY(hires)
#undef PLIX_DRAW_FAMILY

// palette.cpp: host colours of the 4096 ST colours at the current brightness and contrast.
extern uint32_t palette_table[4096];
void make_palette_table(int brightness, int contrast);
void palette_prepare(bool);
void palette_remove();

// palette_colormap.cpp: 8-bit displays share a colormap, two halves used frame by frame.
// Laid out as Xlib's XColor, so the X11 display can pass it on unchanged.
struct TPalColour {
  unsigned long pixel;
  unsigned short red, green, blue;  // 16-bit channels
  char flags, pad;
};
extern int32_t logpal[257];  // colour held by each cell; -1: a cell the emulation must not use
extern TPalColour new_pal[257];
extern int palhalf;  // 0 or 128
extern int palnum;   // cells of the half allocated this frame
extern bool palette_changed;
void palette_copy();
uint32_t palette_add_entry(uint32_t colour);
void palette_flip();

// display_mem.cpp: an output image in memory, for runs without an X server.
// Sized as the X11 image: 640 x 480, or room for the borders when BORDERS.
bool mem_display_init(int bytes_per_pixel, bool is_rgb555 = false, int bluestart = 0,
                      bool borders = true);
void mem_display_release();
extern int mem_display_blits;  // frames handed over since mem_display_init

// screenshot.cpp: the picture of the frame as a 24-bit BMP.
extern EasyStr ScreenShotNextFile;  // preset name for the next screenshot, used once
extern int ScreenShotFormat;        // SCREENSHOT_NO_FILE: no file is written
extern bool ScreenShotUseFullName, ScreenShotAlwaysAddNum;
constexpr int SCREENSHOT_NO_FILE = 0xFFF0;
// The picture (draw_blit_source_rect at the top-left of the output image) as a BMP at PATH:
// 0 written, 1 nothing to save, 2 the file could not be written.
int screenshot_write_bmp(const char* path);
// The file name base for a disk's display name: cut at the first blank unless FULL_NAME,
// with "/" and ".." taken out; "Plixa" when nothing is left.
EasyStr screenshot_base_name(const char* disk_name, bool full_name);

// osd_draw.cpp, osd.cpp: the on-screen display's frame hooks (video/osd.h has the rest). What
// they write into the image makes the next frame draw every line again (osd_image_written).
void osd_draw_begin();
void osd_draw();
void osd_draw_end();
void osd_init_draw_static();
