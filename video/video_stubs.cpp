// Not yet built: frame drawing, the palette, the on-screen display and the display output.
// Weak stand-ins, each replaced at link time by the real definition: the least that keeps
// frames running. Render only moves the video counter as the fetch does, drawing nothing, and
// the border geometry is set.
#include "video/video.h"

#include "core/core.h"

#define PLIX_WEAK __attribute__((weak))

namespace {

void draw_nothing(int, int, int, int) {}

}  // namespace

PLIX_WEAK PlixaDisplay Disp;

PLIX_WEAK int shifter_y = 200;
PLIX_WEAK int res_vertical_scale = 1;
PLIX_WEAK bool draw_lock;
PLIX_WEAK int bad_drawing;
PLIX_WEAK int draw_first_scanline_for_border = -30, draw_last_scanline_for_border = 240;
PLIX_WEAK int draw_first_possible_line, draw_last_possible_line = 200;
PLIX_WEAK int scanline_drawn_so_far;
PLIX_WEAK int border = 2;
PLIX_WEAK int overscan;
PLIX_WEAK uint8_t SideBorderSize = 32, SideBorderSizeWin = 32, BottomBorderSize = 40;
PLIX_WEAK void (*draw_scanline)(int, int, int, int) = draw_nothing;
PLIX_WEAK void (*draw_scanline_lowres)(int, int, int, int) = draw_nothing;
PLIX_WEAK void (*draw_scanline_medres)(int, int, int, int) = draw_nothing;
PLIX_WEAK uint32_t PCpal[16];
PLIX_WEAK int draw_grille_black;
PLIX_WEAK int draw_fs_blit_mode;
PLIX_WEAK bool FullScreen;
PLIX_WEAK bool FSDoVsync;
PLIX_WEAK bool emudetect_overscans_fixed;

PLIX_WEAK void TShifter::Render(int cycle, int reason)
{
  if (screen_res >= 2 || extended_monitor || emudetect_falcon_mode) return;
  if (freq_change_this_scanline || Preload) CheckSideOverscan();
  if (reason == 1) cycle += 16;
  if (reason == 3 || reason == 4) RoundCycles(cycle);
  if (reason == 6) cycle++;
  const int whole = 2 * SideBorderSize + 320;
  int p = cycle + SideBorderSize - 84;
  if (p > whole) p = whole;
  if (p < 0) return;
  if (FetchingLine()) {
    const int lb = left_border, pe = whole - right_border, d = scanline_drawn_so_far;
    int picture = p > lb ? (p < pe ? p : pe) - (d > lb ? d : lb) : 0;
    if (picture < 0) picture = 0;
    int old_pixel = shifter_pixel;
    shifter_pixel += picture;
    if (screen_res == 0)
      shifter_draw_pointer += 8u * uint32_t(shifter_pixel / 16 - old_pixel / 16);
    else
      shifter_draw_pointer += 4u * uint32_t(shifter_pixel / 8 - old_pixel / 8);
    if (!ExtraAdded) {
      bool at_end = reason == 7 || (reason == 3 && cycle >= CurrentScanline.EndCycle + 12) ||
                    (reason != 3 && p >= pe && d < pe);
      if (at_end) AddExtraToShifterDrawPointerAtEndOfLine(shifter_draw_pointer);
    }
  }
  scanline_drawn_so_far = p;
}

PLIX_WEAK void TShifter::DrawScanlineToEnd()
{
  if (screen_res == 2) {
    if (FetchingLine()) shifter_draw_pointer += 80;
    scanline_drawn_so_far = 2 * SideBorderSize + 320;
    return;
  }
  Render(SideBorderSize + 404, 7);
  HblStartingHscroll = shifter_hscroll;
  shifter_pixel = screen_res == 1 ? shifter_hscroll / 2 : shifter_hscroll;
}

PLIX_WEAK void PlixaDisplay::RunStart(bool) {}
PLIX_WEAK void PlixaDisplay::RunEnd(bool) {}
PLIX_WEAK void PlixaDisplay::VSync() {}
PLIX_WEAK int PlixaDisplay::SaveScreenShot() { return 1; }

PLIX_WEAK void init_screen()
{
  int scale = screen_res == 2 ? 2 : 1;
  shifter_x = screen_res == 0 ? 320 : 640;
  shifter_y = screen_res == 2 ? 400 : 200;
  res_vertical_scale = scale;
  draw_first_scanline_for_border = (VQXOption.BorderSize == 3 ? -36 : -30) * scale;
  draw_last_scanline_for_border = shifter_y + BottomBorderSize * scale;
  cpu_cycles_from_hbl_to_timer_b = shifter_freq == 60 ? 400 : shifter_freq == 72 ? 192 : 404;
}

PLIX_WEAK void draw_begin() {}
PLIX_WEAK void draw_end() { draw_lock = false; }
PLIX_WEAK void palette_convert(int) {}
PLIX_WEAK void palette_convert_all() {}
PLIX_WEAK void osd_init_run(bool) {}
PLIX_WEAK void osd_draw_full_stop() {}
PLIX_WEAK void draw_blit() {}
PLIX_WEAK void draw(bool) {}
PLIX_WEAK void res_change() {}
