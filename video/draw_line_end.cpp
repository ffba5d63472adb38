// The end of each scanline: the rest of a low- or medium-resolution line, whole monochrome
// lines with the STE's fine scroll, and the extended monitor's large screens.
#include <cstring>

#include "core/core.h"
#include "shell/shell.h"
#include "video/draw.h"
#include "video/line_start.h"

namespace {

bool drawable_line()
{
  return draw_lock && scan_y >= draw_first_possible_line && scan_y < draw_last_possible_line;
}

bool bordered_line()
{
  return scan_y >= draw_first_scanline_for_border && scan_y < draw_last_scanline_for_border;
}

// The 84 bytes a monochrome line scrolls (its 80 and the word shifted in from the right) as
// the renderer finds them, or -1 when they do not all lie in RAM: such a line is drawn
// unscrolled, since only RAM may be written.
int32_t hires_scroll_address()
{
  const int32_t len = int32_t(mem_len);
  if (!Mem_End || len < 84) return -1;
  int32_t a = int32_t(shifter_draw_pointer & 0xFFFFFF);
  while (a + 80 > len) a -= len;
  if (a < 0) a += len;
  return a + 84 <= len ? a : -1;
}

uint16_t ram_word(int32_t a) { return uint16_t((Mem_End[-1 - a] << 8) | Mem_End[-2 - a]); }

void set_ram_word(int32_t a, uint16_t w)
{
  Mem_End[-1 - a] = uint8_t(w >> 8);
  Mem_End[-2 - a] = uint8_t(w);
}

// Draws one monochrome line with every word shifted left by SCROLL, the next word's top bits
// coming in; RAM is put back as it was before anything else runs.
[[gnu::noinline]] void draw_hires_scrolled(int scroll, int l, int p, int r)
{
  const int32_t a = hires_scroll_address();
  if (a < 0) {
    draw_scanline(l, p, r, 0);
    return;
  }
  uint8_t* bytes = Mem_End - a - 84;  // the 84 bytes from ST address a, reversed
  std::memcpy(Shifter.SavedLongs, bytes, 84);
  for (int i = 0; i < 40; i++) {
    uint16_t w = ram_word(a + 2 * i), next = ram_word(a + 2 * i + 2);
    set_ram_word(a + 2 * i, uint16_t((w << scroll) | (next >> (16 - scroll))));
  }
  draw_scanline(l, p, r, 0);
  std::memcpy(bytes, Shifter.SavedLongs, 84);
}

void draw_extended_monitor_line()
{
  const RECT& rc = draw_blit_source_rect;
  const int w = rc.right, h = rc.bottom;
  const bool mono = em_planes == 1 || screen_res == 2;
  if (extended_monitor == 1) {
    if (scan_y >= h) return;
    if (mono) {
      const int x = (w / 2 - 320) & ~15;
      if (scan_y >= h / 2 - 200 && scan_y < h / 2 + 200 && x >= 0) {
        draw_scanline(x / 16, 40, w / 16 - x / 16 - 40, 0);
        shifter_draw_pointer += 80;
      } else {
        draw_scanline(w / 16, 0, 0, 0);
      }
    } else {
      const int x = (w / 2 - 160) & ~15;
      if (scan_y >= h / 2 - 100 && scan_y < h / 2 + 100 && x >= 0) {
        draw_scanline(x, 320, w - x - 320, 0);
        shifter_draw_pointer += 160;
      } else {
        draw_scanline(w, 0, 0, 0);
      }
    }
    draw_next_output_line();
    return;
  }
  const int planes = mono ? 1 : screen_res == 1 ? 2 : em_planes;
  if (scan_y < h) {
    int n = mono ? w / 16 : screen_res == 1 ? w / 2 : w;
    draw_scanline(0, n, 0, 0);
    draw_next_output_line();
  }
  shifter_draw_pointer += uint32_t(em_width * planes / 8);
}

// The Falcon-like modes and the extended monitor, which plain lines never reach.
[[gnu::noinline]] void draw_special_line_to_end()
{
  const int whole = 2 * SideBorderSize + 320;
  if (emudetect_falcon_mode) {
    // Each source line gives SIZE output lines; a fetching line moves the counter on by one
    // Falcon line per output line.
    const int s = emudetect_falcon_mode_size;
    const int w = 320 * s;
    const int b = (border & 1) ? s * SideBorderSize : 0;
    const bool fetching = TShifter::FetchingLine();
    const bool shown = draw_lock && drawable_line() && (fetching || bordered_line());
    for (int i = 0; i < s; i++) {
      if (shown) draw_scanline(fetching ? b : w + 2 * b, fetching ? w : 0, fetching ? b : 0,
                               fetching ? shifter_hscroll : 0);
      if (fetching) shifter_draw_pointer += uint32_t(emudetect_falcon_mode * w);
      if (shown) draw_next_output_line();
    }
    shifter_pixel = shifter_hscroll;
    scanline_drawn_so_far = whole;
    return;
  }
  if (draw_lock) draw_extended_monitor_line();
  scanline_drawn_so_far = whole;
}

}  // namespace

void TShifter::DrawScanlineToEnd()
{
  if (emudetect_falcon_mode || extended_monitor) [[unlikely]] {
    draw_special_line_to_end();
    return;
  }
  if (screen_res == 2) {
    if (FetchingLine() && !shifter_hscroll) {
      DrawFetchedHiresLine();
      scanline_drawn_so_far = 2 * SideBorderSize + 320;
      return;
    }
    if (FetchingLine()) {
      if (drawable_line()) {
        const int b = (border & 1) ? 2 * SideBorderSize / 16 : 0;
        draw_hires_scrolled(shifter_hscroll & 15, b, 40, b);
      }
      shifter_draw_pointer += 80;
    } else if (bordered_line() && drawable_line()) {
      draw_scanline((border & 1) ? SideBorderSize / 4 + 40 : 40, 0, 0, 0);
    }
    if (draw_lock) draw_next_output_line();
    scanline_drawn_so_far = 2 * SideBorderSize + 320;
    return;
  }
  Render(SideBorderSize + 404, 7);
  if (draw_lock) draw_next_output_line();
  HblStartingHscroll = shifter_hscroll;
  shifter_pixel = screen_res == 1 ? shifter_hscroll / 2 : shifter_hscroll;
}
