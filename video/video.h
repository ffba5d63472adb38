// Video: the Shifter, frame drawing and the display output. The services other subsystems use.
#pragma once

#include <cstdint>

#include "support/config.h"

// One scanline as the Shifter fetches it; times are line cycles.
struct TScanline {
  int32_t StartCycle;  // first fetching cycle: 56 at 50 Hz, 52 at 60 Hz, 0 at 72 Hz
  int32_t EndCycle;    // fetching stops: 376, 372, 160
  int32_t Bytes;       // video memory fetched by the line
  int32_t Cycles;      // line length: 512, 508, 224
  int32_t Tricks;      // border and line-length tricks found on the line
};

class TShifter {
public:
  TScanline PreviousScanline, CurrentScanline, NextScanline;
#if PLIX_DEBUG_BUILD
  int FrameCount;  // VBLs since reset, for trace lines
#endif

  TShifter();
  void Reset(bool cold);
  void DrawScanlineToEnd();
  void EndHBL();
  void CheckVerticalOverscan();
  void IncScanline();
  void AddFreqChange(int freq);
  void AddShiftModeChange(int mode);
  void Vbl();
};
extern TShifter Shifter;

// The X11 display output.
class PlixaDisplay {
public:
  void RunStart(bool instant);
  void RunEnd(bool instant);
  void VSync();          // does nothing on this platform
  int SaveScreenShot();  // 0 done (or the file could not be opened), 1 nothing could be saved
};
extern PlixaDisplay Disp;

// Shifter state.
extern uint32_t xbios2;  // video base: where the next frame starts fetching
extern uint32_t shifter_draw_pointer;  // video address counter
extern uint32_t shifter_draw_pointer_at_start_of_line;
extern int shifter_pixel;
extern uint8_t shifter_hscroll;  // STE horizontal scroll 0-15
extern bool shifter_hscroll_extra_fetch;
extern int shifter_freq;      // 50, 60 or 72
extern int shifter_freq_idx;  // 0, 1, 2
extern int screen_res;        // 0 low, 1 medium, 2 high
extern int shifter_x, shifter_y;
extern int left_border, right_border;
extern int overscan_add_extra;
extern int mixed_output;
extern bool freq_change_this_scanline;
extern int scan_y;  // current scanline; negative above the picture
extern int shifter_first_draw_line, shifter_last_draw_line;
extern int screen_res_at_start_of_vbl;
extern int shifter_freq_at_start_of_vbl;
extern bool right_border_changed;
extern bool draw_line_off;  // the rest of the line is blanked

// Change logs of sync (frequency) and shift-mode writes: rings of 32, times absolute.
extern uint8_t shifter_freq_change[32];
extern int shifter_freq_change_time[32];
extern uint8_t shifter_freq_change_idx;
extern uint8_t shifter_shift_mode_change[32];
extern int shifter_shift_mode_change_time[32];
extern uint8_t shifter_shift_mode_change_idx;

// Frame drawing.
extern bool draw_lock;
extern int bad_drawing;  // non-zero: the frame is not drawn
extern int draw_first_scanline_for_border, draw_last_scanline_for_border;
extern int scanline_drawn_so_far;
extern int border;
extern int overscan;
extern uint8_t SideBorderSize, SideBorderSizeWin, BottomBorderSize;

extern uint16_t STpal[16];     // palette registers as written
extern int draw_grille_black;  // frames during which doubled lines' gaps are cleared to black
extern int draw_fs_blit_mode;  // full-screen blit mode; 3: the picture fills the monitor
extern bool FullScreen;
extern bool FSDoVsync;  // full screen shows frames on the host's vertical sync

// video_stubs.cpp
void draw_blit();          // hands the finished frame to the display
void draw(bool osd_static);  // redraws the whole frame from video memory
void res_change();         // the ST resolution changed: display geometry follows
void init_screen();
void draw_begin();
void draw_end();
void palette_convert_all();
void osd_init_run(bool);
void osd_draw_full_stop();
