// The on-screen display over the picture: fast-forward and recording icons, the logo panel
// with its plasma, the speed bar, the processor symbol, the run-state icon, the debug message,
// the disk lights or drive readout, then the scrolling messages.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "core/options.h"
#include "cpu/cpu.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/debug.h"
#include "support/host.h"
#include "video/osd.h"

// Lays timed and event-driven elements over the frame being drawn, once per call of osd_draw. That
// function measures the blitted rectangle, turns the time since osd_start_time into whole seconds,
// and runs the elements whose duration has not passed. The init and hide functions draw nothing:
// they move the clock start and set the scroller state. Glyphs, boxes and tints go through the
// pointers of osd.h, which write only between osd_draw_begin and osd_draw_end. osd_draw_full_stop
// draws a frame of its own, with osd_no_draw keeping osd_draw out.
int osd_show_plasma = 4, osd_show_speed = 6, osd_show_icons = 6, osd_show_cpu = 6;
bool osd_show_disk_light = true, osd_show_scrollers = true, osd_disable = false, osd_old_pos = false;
uint32_t osd_start_time;
bool osd_no_draw;
unsigned char* osd_plasma;
uint32_t* osd_plasma_pal;

namespace {

constexpr double PI = 3.14159265358979323846;

// Seconds since the clock started, at most 30.
int seconds_passed()
{
  // Unsigned subtraction survives a wrap of timer. Because of the cap, a duration above 30 never
  // runs out by this count, which is how 255 stays on.
  const uint32_t d = timer - osd_start_time;
  return d >= 31000 ? 30 : int(d / 1000);
}

// The opening and closing count of an element shown for T seconds: grows DELAY ms after the
// clock start, one step per 20 ms, up to FULL, and falls the same way from half a second before
// the end. CAP_AFTER: the falling count starts at FULL + 1 and is capped. Measured from the
// clock start, so neither the host clock's wrap nor a clock set to 0 (long past) confuses it.
int open_close_count(int T, int full, int delay, bool cap_after)
{
  const uint32_t since = timer - osd_start_time, end = uint32_t(T) * 1000 - 500;
  if (T == 255 || since < end) {
    if (since > 1000000) return full;
    // With delay 200 and full 14, 480 ms gives 280 / 20 = 14, fully open; at 100 ms the result is
    // -5, which callers take as nothing to draw.
    const int c = (int(since) - delay) / 20;
    return c < full ? c : full;
  }
  const uint32_t after = since - end;
  const int fall = after > 1000000 ? 50000 : int(after / 20);
  if (!cap_after) return full - fall;
  // The extra step holds the full size for the first 40 ms: with full 14, falls of 0 and 1 give
  // 14, and 2 gives 13.
  const int c = full + 1 - fall;
  return c < full ? c : full;
}

void draw_text(const char* text, int x, int y, uint32_t colour, RECT* clip)
{
  for (const char* p = text; *p; p++, x += 16) {
    const int cell = int(static_cast<signed char>(*p)) + 27;
    // Cells 60 to 119 serve '!' (33 + 27) to the backslash (92 + 27). Spaces, lower-case letters
    // and, through the signed cast, bytes above 127 draw nothing but still advance 16 pixels.
    if (cell < 60 || cell > 119) continue;
    if (clip)
      osd_draw_char_clipped(osd_cell(cell), draw_mem, x, y, draw_line_length, colour, 32, clip);
    else
      osd_draw_char(osd_cell(cell), draw_mem, x, y, draw_line_length, colour, 32);
  }
}

void raise_grille() { if (draw_grille_black < 4) draw_grille_black = 4; }

void build_plasma()
{
  if (osd_plasma) return;
  osd_plasma = new unsigned char[26 * 160];
  osd_plasma_pal = new uint32_t[64];
  for (int r = 0; r < 26; r++) {
    // Ripples around a point 20 columns left of the table, level with row 13. The values run from
    // 1 to 31, so the sum of two stays below the palette's 64 entries.
    for (int u = 0; u < 160; u++)
      osd_plasma[r * 160 + u] = (unsigned char)(int)(16 + 15 * std::sin(std::hypot(u + 20.0, 4.0 * (13 - r)) / 16));
  }
}

void draw_logo(int W)
{
  const int px = W / 2 - 80, py = osd_old_pos ? 25 : 4;
  int frame = 14;
  // osd_draw_plasma writes no pixels at one byte per pixel, so that format gets a plain frame and
  // tint, without the opening.
  if (BytesPerPixel == 1) {
    osd_black_box(draw_mem, px - 1, py, 162, 28, draw_line_length);
    for (int r = py + 1; r <= py + 26; r++) osd_blueize_line(px, r, 160);
  } else {
    build_plasma();
    frame = open_close_count(osd_show_plasma, 14, 200, true);
    if (frame >= 0) osd_draw_plasma(px, py, frame);
  }
  if (frame >= 0) raise_grille();
  if (frame == 14) draw_text("PLIXA VQX", W / 2 - 73, py + 1, col_white, nullptr);
}

void draw_speed_bar(int W, int H)
{
  const int full = osd_old_pos ? 18 : 12;
  const int h = open_close_count(osd_show_speed, full, 100, false);
  if (h + 2 <= 0) return;
  const int L = osd_old_pos ? 100 : 120, x0 = osd_old_pos ? 20 : 6;
  // Unless osd_old_pos is set, the bar grows from its middle: h = 12 covers rows H - 23 to H - 12,
  // h = 2 rows H - 18 and H - 17.
  const int y0 = osd_old_pos ? H - 40 : H - 17 - h / 2;
  // The reference is an integer, 240 at 50 Hz. An avg_frame_time of 480 then gives q = 0.5 and,
  // with L = 120, n = 59. The caller has ruled out a zero divisor.
  const double q = double(12000 / shifter_freq) / double(avg_frame_time);
  int n = int((L - 1) * q);
  if (n > W - x0) n = W - x0;
  if (n < 2) n = 2;
  osd_black_box(draw_mem, x0 - 1, y0 - 1, L + 2, h + 2, draw_line_length);
  for (int r = y0; r < y0 + h; r++) osd_blueize_line(x0, r, n);
  raise_grille();
}

void draw_cpu_symbol(int H)
{
  const uint32_t m = n_cpu_cycles_per_second / CpuNormalHz;
  // The low timer bits shake the symbol sideways, more widely at higher multiples: m = 4 gives
  // offsets 0 to 3, or 0 to 7 with osd_old_pos.
  const uint32_t jitter = timer & 15;
  if (osd_old_pos)
    osd_draw_char(osd_cell(40), draw_mem, int(130 - m + jitter * m / 8), H - 50, draw_line_length, col_red, 20);
  else
    osd_draw_char(osd_cell(41), draw_mem, int(135 - m + jitter * m / 16), H - 26, draw_line_length, col_red, 20);
  raise_grille();
}

void draw_run_icon(int ix, int iy)
{
  if (runstate == 0) {
    // osd_draw has already put the fast-forward or recording icon at this spot.
    if (fast_forward || sound_record) return;
    const int h = open_close_count(osd_show_icons, 24, 100, true);
    const uint32_t colour = colour_convert(255, 255, 0);
    // Last row of cell 32, then cell 33.
    const uint32_t* strip = osd_font ? osd_cell(33) - 2 : nullptr;
    if (!strip) {
    } else if (h >= 24) {
      osd_draw_char(strip, draw_mem, ix, iy - 1, draw_line_length, colour, 24);
    } else if (h > 0) {
      // Partly open, the strip's first and last rows meet at iy + 11 and its middle is left out.
      // For h = 5, rows 0 to 2 start at iy + 8, and rows 22 and 23 at iy + 11.
      const int top = (h + 1) / 2;
      osd_draw_char(strip, draw_mem, ix, iy + 11 - top, draw_line_length, colour, top);
      if (h > 1) osd_draw_char(strip + (24 - h / 2) * 2, draw_mem, ix, iy + 11, draw_line_length, colour, h / 2);
    }
  } else if (!fast_forward) {
    osd_draw_char(osd_cell(35), draw_mem, ix, iy, draw_line_length, col_blue, 24);
  }
  raise_grille();
}

void draw_disk_lights(int W, int H)
{
  DEBUG_ONLY(Dma.UpdateRegs(false);)
  const bool writing = WD1772.WritingToDisk();
  const int bottom_limit = (VQXOption.BorderSize == 3 ? 236 : 230) + BottomBorderSize;
  const bool large = draw_blit_source_rect.bottom > bottom_limit;
  const int cell = large ? 37 : 32, o = large ? 32 : 20;
  const int blink = (hbl_count / 512) % 2;
  if (WD1772.STR & 0x80) {
    uint32_t colour = writing ? col_fd_red[blink] : col_fd_green[blink];
    if (osd_show_disk_light && !VQXOption.OsdDriveInfo) {
      if (osd_timer_before(FDCCantWriteDisplayTimer)) {
        colour = col_red;
        osd_draw_char(osd_cell(38), draw_mem, W - o - 24, 1, draw_line_length, col_red, 16);
        if ((FDCCantWriteDisplayTimer - timer) % 500 <= 250)
          osd_draw_char(osd_cell(39), draw_mem, W - o - 24, 1, draw_line_length, col_red, 16);
      }
      osd_draw_char(osd_cell(cell), draw_mem, W - o - 4, 4, draw_line_length, colour, 8);
    } else if (VQXOption.OsdDriveInfo) {
      const int d = floppy_current_drive();
      char text[40];
      // draw_text skips lower-case letters, so the hex digits must print in upper case.
      if (!TSF314::Adat())
        std::snprintf(text, sizeof text, "%c:%1d-%02d", 'A' + d, floppy_current_side() + 1, floppy_head_track[d]);
      else
        std::snprintf(text, sizeof text, "%2X-%c:%1d-%02d-%02d", WD1772.CR, 'A' + d, floppy_current_side() + 1,
                      floppy_head_track[d], WD1772.SR);
      RECT clip{W / 2, 0, W, H};
      // The added 1 allows for the last cell, 32 pixels wide on a 16-pixel step: six characters
      // start at W - 112, the last at W - 32, ending exactly at W.
      draw_text(text, W - 16 * (int(std::strlen(text)) + 1), 16, colour, &clip);
    }
    raise_grille();
  }
  if (osd_timer_before(HDDisplayTimer)) {
    osd_draw_char(osd_cell(cell), draw_mem, W - o - 4, 4, draw_line_length, col_yellow[blink], 8);
    raise_grille();
  }
}

}  // namespace

void osd_free_plasma()
{
  delete[] osd_plasma;
  delete[] osd_plasma_pal;
  osd_plasma = nullptr;
  osd_plasma_pal = nullptr;
}

void osd_draw_plasma(int x, int y, int frame)
{
  if (!draw_lock || !osd_font || !osd_plasma || frame < 0 || frame > 14) return;
  const double t = double(timer);
  for (int i = 0; i < 64; i++) {
    // The 64 steps make one full turn, so the palette joins end to end. Each channel stays within
    // 109 to 235 and drifts at its own rate.
    const double a = i * PI / 32;
    osd_plasma_pal[i] = colour_convert(int(172 + 63 * std::cos(a + t / 1024)), int(172 + 63 * std::sin(a + t / 4096)),
                                       int(172 - 63 * std::cos(a + t / 2048)));
  }
  const int m = int(timer / 32);
  const uint32_t* cell = osd_cell(frame);
  osd_image_written = true;
  for (int r = 0; r < 26; r++) {
    // Both offsets sway between 0 and 80; with c at most 79, the highest column read is 159, the
    // last of the row. A wider swing would run into the next row.
    const int A = int(160 * r + 40 - 40 * std::sin((m + 2 * r) / 26.0));
    const int B = int(160 * r + 40 + 40 * std::sin((m + r / 2) / 26.0));
    // Each word repeats five times across the 160 columns, with bit 0 leftmost, the reverse of a
    // glyph.
    const uint32_t outline_word = cell[r * 2], plasma_word = cell[r * 2 + 1];
    unsigned char* row = draw_mem + (y + 1 + r) * draw_line_length + x * BytesPerPixel;
    for (int j = 0; j < 160; j++) {
      bool plasma = (plasma_word >> (j % 32)) & 1, outline = (outline_word >> (j % 32)) & 1;
      if (frame == 14 && (j == 0 || j == 159)) {
        outline = plasma;
        plasma = false;
      }
      // Plasma takes only every second pixel, in a checkerboard, so the picture shows through.
      if ((j % 2) == (r % 2)) plasma = false;
      const int c = j / 2;
      uint32_t v;
      if (plasma)
        v = osd_plasma_pal[osd_plasma[A + c] + osd_plasma[B + c]];
      else if (outline)
        v = 0;
      else
        continue;
      unsigned char* p = row + j * BytesPerPixel;
      if (BytesPerPixel == 2) {
        uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
      } else if (BytesPerPixel == 3) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
      } else if (BytesPerPixel == 4) {
        std::memcpy(p, &v, 4);
      }
    }
  }
}

void osd_draw()
{
  if (osd_no_draw || osd_disable) return;
  int W = draw_blit_source_rect.right - draw_blit_source_rect.left;
  const int H = draw_blit_source_rect.bottom - draw_blit_source_rect.top;
  // The large border draws 16 pixels past the blitted picture, where the image has them.
  if (VQXOption.BorderSize == 1 && border) {
    W += 16;
    if (draw_output && W > draw_output->Width - draw_blit_source_rect.left)
      W = draw_output->Width - draw_blit_source_rect.left;
  }
  const int s = seconds_passed();
  const int ix = osd_old_pos ? W - 42 : W - 29, iy = osd_old_pos ? H - 42 : H - 29;

  if (osd_show_icons) {
    // These two icons are not timed: they stay while their state lasts, provided osd_show_icons is
    // not 0.
    if (fast_forward) {
      osd_draw_char(osd_cell(34), draw_mem, ix, iy, draw_line_length, col_green, 24);
      raise_grille();
    } else if (sound_record) {
      osd_draw_char(osd_cell(36), draw_mem, ix, iy, draw_line_length, col_red, 24);
      raise_grille();
    }
  }
  if (s < osd_show_plasma)
    draw_logo(W);
  else if (osd_plasma)
    osd_free_plasma();
  bool other_shown = false;
  if (s < osd_show_speed && avg_frame_time && runstate == 0) {
    other_shown = true;
    draw_speed_bar(W, H);
  }
  if (s < osd_show_cpu && n_cpu_cycles_per_second > CpuNormalHz) {
    other_shown = true;
    draw_cpu_symbol(H);
  }
  if (s < osd_show_icons) {
    other_shown = true;
    draw_run_icon(ix, iy);
  }
#if PLIX_DEBUG_BUILD
  if (osd_timer_before(uint32_t(Debug.OsdTimer))) {
    RECT clip{0, 0, W / 2, H};
    draw_text(Debug.m_OsdMessage, (VQXOption.BorderSize == 1 && border) ? 16 : 0, 16, col_yellow[0], &clip);
    raise_grille();
  }
#endif
  if (osd_show_disk_light || VQXOption.OsdDriveInfo) draw_disk_lights(W, H);
  osd_draw_scroller(W, H, other_shown);
}

void osd_init_run(bool scroller_allowed)
{
  // Read from the host clock, not from timer. While timer is still behind it, the difference wraps
  // to a huge number and reads as 30 seconds.
  osd_start_time = timeGetTime();
  if (scroller_allowed) {
    osd_shown_scroller = false;
  } else {
    osd_shown_scroller = true;
    osd_scroller_finish_time = 0;
  }
}

void osd_init_draw_static()
{
  osd_start_time = timer;
  osd_shown_scroller = true;
  osd_scroller_finish_time = 0;
}

void osd_hide()
{
  // Once timer is large, a start of 0 reads as long past, so short durations end; those above 30,
  // such as 255, still show.
  osd_start_time = 0;
  osd_shown_scroller = true;
  osd_scroller_finish_time = 0;
}

bool osd_is_on(bool timed)
{
  const int times[4] = {osd_show_plasma, osd_show_speed, osd_show_icons, osd_show_cpu};
  if (!timed) return times[0] || times[1] || times[2] || times[3] || osd_show_disk_light || osd_show_scrollers;
  if (timer - osd_start_time >= 30000) return false;
  const int s = int((timer - osd_start_time) / 1000);
  for (int t : times) {
    // Leaves out 0, which is off, and 255, which never closes: only an element that will still
    // expire counts. With durations 4, 6, 6 and 6 the answer turns false at 6 seconds.
    if (t >= 1 && t <= 254 && t > s) return true;
  }
  return false;
}

void osd_draw_full_stop()
{
  if (osd_no_draw || osd_disable || runstate == 0) return;
  // Past the icon's time, a frame is still drawn while pc is at rom_addr.
  if (seconds_passed() >= osd_show_icons && pc != rom_addr) return;
  osd_no_draw = true;
  draw_begin();
  if (draw_lock) {
    const int W = draw_blit_source_rect.right - draw_blit_source_rect.left;
    const int H = draw_blit_source_rect.bottom - draw_blit_source_rect.top;
    const int ix = osd_old_pos ? W - 42 : W - 29, iy = osd_old_pos ? H - 42 : H - 29;
    if (!fast_forward) {
      osd_draw_char(osd_cell(35), draw_mem, ix, iy, draw_line_length, col_blue, 24);
      raise_grille();
    }
  }
  draw_end();
  draw_blit();
  // Must be cleared on the way out, or osd_draw would return at once from then on.
  osd_no_draw = false;
}
