// The on-screen display: glyphs, frames and tints drawn into the locked frame, the timed
// elements over the picture, the scrolling messages and the reset panel.
#pragma once

#include <cstdint>

#include "core/core.h"
#include "support/easystr.h"
#include "support/easystringlist.h"
#include "video/draw.h"

// osd_draw.cpp: drawing primitives. A font cell is 32 rows of (mask word, colour word); bit 31
// is the leftmost pixel. Colours are host pixel values (16-bit ones repeat in both halves).
using osd_char_fn = void (*)(const uint32_t* cell, unsigned char* image, int x, int y, int line_length,
                             uint32_t colour, int rows);
using osd_char_clipped_fn = void (*)(const uint32_t* cell, unsigned char* image, int x, int y,
                                     int line_length, uint32_t colour, int rows, RECT* clip);
using osd_box_fn = void (*)(void* image, int x, int y, int w, int h, int line_length);
using osd_blueize_fn = void (*)(int x, int y, int count);

extern osd_char_fn osd_draw_char, osd_draw_char_transparent;
extern osd_char_clipped_fn osd_draw_char_clipped, osd_draw_char_clipped_transparent;
extern osd_box_fn osd_black_box;
extern osd_blueize_fn osd_blueize_line;
extern osd_char_fn jump_osd_draw_char[4], jump_osd_draw_char_transparent[4];
extern osd_char_clipped_fn jump_osd_draw_char_clipped[4], jump_osd_draw_char_clipped_transparent[4];
extern osd_box_fn jump_osd_black_box[4];

extern const uint32_t* osd_font;  // 120 cells of 64 words; null: no glyph is drawn
inline const uint32_t* osd_cell(int n) { return osd_font ? osd_font + n * 64 : nullptr; }

// Clip state of the last cliphandle.
extern int32_t osd_x, osd_y, osd_xi, osd_w, osd_yi, osd_h;
int cliphandle(RECT* clip);  // 0, or -32 when no pixel of the cell at osd_x, osd_y is inside

// Set by every primitive that writes into the image; the next frame then draws every line again
// (the renderers skip lines whose picture they believe the image still holds).
extern bool osd_image_written;

extern uint32_t col_yellow[2], col_red, col_blue, col_green, col_white, col_fd_green[2], col_fd_red[2];
uint32_t colour_convert(int red, int green, int blue);

void osd_routines_init();
void osd_draw_begin();
void osd_draw_end();

// Whether `timer` is before UNTIL, across the host clock's wrap; 0 is no time at all, so an
// unset timer never counts as one in the future.
inline bool osd_timer_before(uint32_t until) { return until && int32_t(timer - until) < 0; }

// osd.cpp: the display over the picture.
extern int osd_show_plasma, osd_show_speed, osd_show_icons, osd_show_cpu;
extern bool osd_show_disk_light, osd_show_scrollers, osd_disable, osd_old_pos;
extern uint32_t osd_start_time;
extern bool osd_no_draw;
extern unsigned char* osd_plasma;
extern uint32_t* osd_plasma_pal;

void osd_draw();
void osd_draw_plasma(int x, int y, int frame);
void osd_free_plasma();
void osd_init_run(bool scroller_allowed);
void osd_init_draw_static();
void osd_hide();
bool osd_is_on(bool timed);
void osd_draw_full_stop();

// osd_scroller.cpp: scrolling messages.
class TOsdControl {
public:
  uint32_t ScrollerColour = 0;
  unsigned char ScrollerPhase = 0;  // 0 none, 1 posted, 2 scrolling
  EasyStr ScrollText;
  void StartScroller(EasyStr text);
};
extern TOsdControl OsdControl;
extern EasyStr osd_scroller;
extern int osd_scroller_start_time;
extern uint32_t osd_scroller_finish_time;
extern bool osd_shown_scroller;
extern EasyStringList osd_scroller_array;

void osd_start_scroller(char* text);
void osd_pick_scroller();
EasyStr get_osd_scroller_text(int index);
// The last step of osd_draw; OTHER_SHOWN: the speed bar, processor symbol or run icon ran.
void osd_draw_scroller(int W, int H, bool other_shown);

// osd_reset_info.cpp: the lines of the reset panel.
void osd_get_reset_info(EasyStringList* list);
// osd_reset_info_x11.cpp: the panel over the picture at (x, y), w x h, in the main window.
void osd_draw_reset_info(int x, int y, int w, int h);
