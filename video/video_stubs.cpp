// Not yet built: the Shifter's line timing, frame drawing, palette, on-screen display and the
// display output. The least that keeps frames running: scanlines count, the change log is
// kept and the border geometry is set.
#include "video/video.h"

#include "core/core.h"

TShifter Shifter;
PlixaDisplay Disp;

uint32_t xbios2;
uint32_t shifter_draw_pointer;
uint32_t shifter_draw_pointer_at_start_of_line;
int shifter_pixel;
uint8_t shifter_hscroll;
bool shifter_hscroll_extra_fetch;
int shifter_freq = 60;
int shifter_freq_idx = 1;
int screen_res;
int shifter_x = 320, shifter_y = 200;
int left_border = 32, right_border = 32;
int overscan_add_extra;
int mixed_output;
bool freq_change_this_scanline;
int scan_y;
int shifter_first_draw_line, shifter_last_draw_line = 200;
int screen_res_at_start_of_vbl;
int shifter_freq_at_start_of_vbl = 60;
bool right_border_changed;
bool draw_line_off;

uint8_t shifter_freq_change[32];
int shifter_freq_change_time[32];
uint8_t shifter_freq_change_idx;
uint8_t shifter_shift_mode_change[32];
int shifter_shift_mode_change_time[32];
uint8_t shifter_shift_mode_change_idx;

bool draw_lock;
int bad_drawing;
int draw_first_scanline_for_border = -30, draw_last_scanline_for_border = 240;
int scanline_drawn_so_far;
int border = 2;
int overscan;
uint8_t SideBorderSize = 32, SideBorderSizeWin = 32, BottomBorderSize = 40;

TShifter::TShifter() : PreviousScanline(), CurrentScanline(), NextScanline()
{
#if PLIX_DEBUG_BUILD
  FrameCount = 0;
#endif
  CurrentScanline.Cycles = 500;
}

void TShifter::Reset(bool) {}
void TShifter::DrawScanlineToEnd() {}
void TShifter::EndHBL() {}
void TShifter::CheckVerticalOverscan() {}

void TShifter::IncScanline()
{
  scan_y++;
  PreviousScanline = CurrentScanline;
  CurrentScanline = NextScanline;
  CurrentScanline.Cycles = scanline_time_in_cpu_cycles[shifter_freq_idx];
}

void TShifter::AddFreqChange(int freq)
{
  shifter_freq_change_idx = (shifter_freq_change_idx + 1) & 31;
  shifter_freq_change_time[shifter_freq_change_idx] = time_now();
  shifter_freq_change[shifter_freq_change_idx] = (uint8_t)freq;
}

void TShifter::AddShiftModeChange(int mode)
{
  shifter_shift_mode_change_idx = (shifter_shift_mode_change_idx + 1) & 31;
  shifter_shift_mode_change_time[shifter_shift_mode_change_idx] = time_now();
  shifter_shift_mode_change[shifter_shift_mode_change_idx] = (uint8_t)mode;
}

void TShifter::Vbl() {}

void PlixaDisplay::RunStart(bool) {}
void PlixaDisplay::RunEnd(bool) {}

void init_screen()
{
  int scale = screen_res == 2 ? 2 : 1;
  shifter_x = screen_res == 0 ? 320 : 640;
  shifter_y = screen_res == 2 ? 400 : 200;
  draw_first_scanline_for_border = (VQXOption.BorderSize == 3 ? -36 : -30) * scale;
  draw_last_scanline_for_border = shifter_y + BottomBorderSize * scale;
  cpu_cycles_from_hbl_to_timer_b = shifter_freq == 60 ? 400 : shifter_freq == 72 ? 192 : 404;
}

void draw_begin() {}
void draw_end() { draw_lock = false; }
void palette_convert_all() {}
void osd_init_run(bool) {}
void osd_draw_full_stop() {}

// Not yet built: the palette, the frame hand-over, full redraws, resolution changes and
// screenshots; what the frame end and reset call of them.
uint16_t STpal[16];
int draw_grille_black;
int draw_fs_blit_mode;
bool FullScreen;
bool FSDoVsync;
void PlixaDisplay::VSync() {}
int PlixaDisplay::SaveScreenShot() { return 1; }
void draw_blit() {}
void draw(bool) {}
void res_change() {}
