// Video: the Shifter, frame drawing and the display output. The services other subsystems use.
#pragma once

#include <cstdint>

#include "core/options.h"
#include "support/config.h"
#include "support/easystr.h"

// One scanline as the Shifter fetches it; times are line cycles.
struct TScanline {
  int32_t StartCycle;  // first fetching cycle: 56 at 50 Hz, 52 at 60 Hz, 0 at 72 Hz
  int32_t EndCycle;    // fetching stops: 376, 372, 160
  int32_t Bytes;       // video memory fetched by the line
  int32_t Cycles;      // line length: 512, 508, 224
  int32_t Tricks;      // border and line-length tricks found on the line (TRICK_ bits)
};

// Tricks bits of a scanline.
enum : int32_t {
  TRICK_LINE_PLUS_26 = 0x1,               // left border removed
  TRICK_LINE_PLUS_2 = 0x2,                // line starts early at 60 Hz
  TRICK_LINE_MINUS_106 = 0x4,             // stopped at mid-line by a high-resolution switch
  TRICK_LINE_MINUS_2 = 0x8,               // stopped 2 bytes early by a 60 Hz switch
  TRICK_LINE_PLUS_44 = 0x10,              // right border removed
  TRICK_MEDRES_PIXEL_SHIFT = 0x20,
  TRICK_LOWRES_PIXEL_SHIFT = 0x40,
  TRICK_BLANK_LINE = 0x80,
  TRICK_TOP_BORDER_OFF = 0x100,
  TRICK_BOTTOM_BORDER_OFF = 0x200,
  TRICK_BOTTOM_BORDER_OFF_60HZ = 0x400,
  TRICK_LINE_PLUS_20 = 0x800,             // STE: left border off by a switch across the line start
  TRICK_0BYTE_LINE = 0x1000,
  TRICK_LINE_END_SWITCH = 0x2000,         // shift-mode switch at cycles 432-463
  TRICK_VIDEO_COUNTER_WRITE = 0x4000,
  TRICK_VIDEO_COUNTER_WRITE_LATE = 0x8000,
  TRICK_PRELOAD_LINE = 0x10000,           // STF wake-up preload applied
  TRICK_LINE_PLUS_24 = 0x20000,           // left border off with 60/72 Hz timing
};

// The Shifter: register file at 0xFF8200-0xFF827F, video address counter, line timing and the
// border tricks found from the time-stamped frequency and shift-mode logs.
class TShifter {
public:
  int SDPMiddleByte;  // STE hacks: last 0xFF8207 write on a fetching line; 999 none
  TScanline PreviousScanline, CurrentScanline, NextScanline;
  int ExtraAdded;          // line-end additions applied on this line
  int HblStartingHscroll;  // scroll carried into the next line
  int HblPixelShift;       // first-pixel shift of lines with certain tricks
  uint8_t ShiftMode;       // last 0xFF8260 write, 2 bits
  uint8_t SyncMode;        // last 0xFF820A write, 2 bits
  int TricksApplied;       // tricks of this line whose effect is applied
#if PLIX_DEBUG_BUILD
  int FrameCount;  // VBLs since reset, for trace lines
#endif
  uint8_t Preload;         // STF wake-up preload count 0-7
  uint32_t SavedLongs[58];  // ST memory a drawing path alters and restores
  int PreloadSaveAddress;

  TShifter();

  // shifter.cpp: registers.
  uint8_t IORead(uint32_t address);
  void IOWrite(uint32_t address, uint8_t value);
  void SetPal(int n, uint16_t value);
  void Reset(bool cold);

  // shifter_modes.cpp: sync and shift-mode writes.
  void SetSyncMode(uint8_t value);
  void SetShiftMode(uint8_t value);

  // shifter_counter.cpp: the video address counter.
  uint32_t ReadSDP(int cycle, int unused = 0);
  void WriteSDP(uint32_t address, uint8_t value);
  void ShiftSDP(int n);

  // shifter_logs.cpp: the change logs. Cycles are line cycles; -1 means none.
  void AddFreqChange(int freq);
  void AddShiftModeChange(int mode);
  int FreqAtCycle(int c);
  int ShiftModeAtCycle(int c);
  int FreqChangeAtCycle(int c);
  int ShiftModeChangeAtCycle(int c);
  int NextFreqChange(int c, int freq = -1);
  int NextShiftModeChange(int c, int mode = -1);
  int PreviousFreqChange(int c);
  int PreviousShiftModeChange(int c);
  int CycleOfLastChangeToFreq(int v);
  int CycleOfLastChangeToShiftMode(int v);
  int CheckFreq(int t);
  int CheckShiftMode(int t);
  int FreqChangeIdx(int c);
  int ShiftModeChangeIdx(int c);
  int NextFreqChangeIdx(int c);
  int NextShiftModeChangeIdx(int c);
  int PreviousFreqChangeIdx(int c);
  int PreviousShiftModeChangeIdx(int c);
  int FreqChangeCycle(int i);
  int ShiftModeChangeCycle(int i);

  // shifter_timing.cpp: line timing and the top and bottom borders.
  static bool FetchingLine();
  bool Line508Confusion();
  void RoundCycles(int& c);
  void IncScanline();
  // IncScanline after a plain line (PlainLineEnds), FETCHING as it said: the same state, the
  // line's tests decided.
  void IncScanlineAfterPlainLine(bool fetching);
  // Whether the line that ends now is plain: PLAIN_PICTURE_LINE when it and the next one
  // fetch, PLAIN_OUTSIDE_LINE when neither does, with no trick, no frequency change, no
  // preload and no border decision on it; 0 for any other line. A plain line's end needs no
  // more than its drawing, the timer-B point and IncScanlineAfterPlainLine.
  int PlainLineEnds();
  // The drawing of a fetched monochrome line without fine scroll, and the output line step.
  void DrawFetchedHiresLine();
  void EndHBL();
  void Vbl();
  void CheckVerticalOverscan();
  void AddExtraToShifterDrawPointerAtEndOfLine(uint32_t& address);

  // shifter_tricks.cpp: side borders and line-length tricks.
  void CheckSideOverscan();
  void CheckPreload(int cycle);

  // Drawing of the current line up to a cycle, and to its end.
  void Render(int cycle, int reason);
  void DrawScanlineToEnd();

private:
  void TraceLineEnd();
  void BeginLine();
  void SetLineTiming(bool fetched);
};
extern TShifter Shifter;

// The line cycle: CPU cycles since the current scanline started.
int shifter_line_cycle();

// Output methods of the X11 display.
enum { DISPMETHOD_NONE = 0, DISPMETHOD_X = 3, DISPMETHOD_XSHM = 4 };

// Where a picture of SRC_W x SRC_H goes in a target: source corner, destination corner and the
// size sent.
struct TBlitPlacement {
  int SrcX, SrcY, DestX, DestY, W, H;
};

// The X11 display output: the image the renderers draw into (an MIT shared-memory image, else
// a plain XImage), put into the main window below its tool bar or into the full-screen window.
// Operations that talk to the server live in display_x11.cpp and only the X side calls them.
class PlixaDisplay {
public:
  bool DisplayErrorShown = false;  // the unsupported-format message was shown
  int Method = DISPMETHOD_NONE;    // in use
  int Methods[5] = {};             // to try, 0-terminated
  int MethodIndex = 0;             // next to try
  int SurfaceWidth = 0, SurfaceHeight = 0;
  bool DoAsyncBlit = false;
  int ScreenShotMinSize = 0;
  int SHMCompletion = 36;          // event type of a finished shared-memory transfer
  bool asynchronous_blit_in_progress = false;
  unsigned long XVM_FullWin = 0;   // the full-screen window
  bool GoToFullscreenOnRun = false;
  int fs_width = 0, fs_height = 0;  // the full-screen mode
  // Where the last blit put the picture (target 0: nowhere known).
  unsigned long ShownTarget = 0;
  TBlitPlacement ShownPlace{};

  // display.cpp
  void SetMethods(int first, ...);  // methods in order, ended by 0
  // Accepts or rejects the image's pixel format (sets rgb555 and rgb32_bluestart_bit).
  bool CheckDisplayMode(unsigned long red, unsigned long green, unsigned long blue);
  void RunStart(bool instant);  // full screen when the tool bar's button is down
  void RunEnd(bool instant);
  void VSync();  // does nothing on this platform
  void Unlock() {}
  void FlipToDialogsScreen() {}
  int SetDisplayMode(int, int, int, int, int*) { return 1; }  // switches nothing here
  int SaveScreenShot();  // 0 done (or the file could not be opened), 1 nothing could be saved

  // display_x11.cpp
  int Init();  // the first method that works (0 none)
  bool InitX();
  bool InitXSHM();
  int Lock();
  bool Blit();
  // The target already shows the image as it is, in the place the next blit would put it.
  bool Shows();
  void WaitForAsyncBlitToFinish();
  void Surround();
  void ScreenChange();
  int RestoreSurfaces();
  static bool BorderPossible();
  static bool CanGoToFullScreen();
  void ChangeToFullScreen();
  void ChangeToWindowedMode(bool);
  void DrawFullScreenLetterbox();
  void Release();
  // The target and placement of the next blit; false when the picture has nowhere to go.
  bool Placement(unsigned long* target, TBlitPlacement* p);
  // The full-screen window's procedure: input goes on to the main window's.
  static int XVM_WinProc(void* object, unsigned long win, union _XEvent* ev);
};
extern PlixaDisplay Disp;
// The main window changed size (or may have): the next blit asks the server for it.
void display_forget_window_size();
// The shared-memory segment in use, -1 none.
int display_shm_id();
extern bool prefer_res_640_400;  // full screen at 640 x 400 when borders are off
// The X side's full-screen switches, for RunStart and RunEnd (null: none).
extern void (*display_enter_fullscreen)();
extern void (*display_leave_fullscreen)();

// Bits of the unsupported-format message: "R", "G", "B" or "0" per pixel bit, highest first.
EasyStr display_mode_bits(int bits_per_pixel, unsigned long red, unsigned long green,
                          unsigned long blue);
// The picture PIC_W x PIC_H from source corner (SRC_X, SRC_Y), of which the image holds
// DRAWN_W columns, placed in the main window of WIN_W x WIN_H: centred below the tool bar
// inside the frame, cropped when larger, never sending columns past the drawn ones. False
// when the window has no picture area.
bool display_window_placement(int win_w, int win_h, int src_x, int src_y, int pic_w, int pic_h,
                              int drawn_w, TBlitPlacement* out);
// The same centred on a full-screen mode of MODE_W x MODE_H (no crop but of the height).
void display_fullscreen_placement(int mode_w, int mode_h, int src_x, int src_y, int pic_w,
                                  int pic_h, TBlitPlacement* out);
// Index of the full-screen mode of N (WIDTHS[i], HEIGHTS[i]) for WANT_W x WANT_H: an exact
// match, else the smallest one at least as large; a wanted height of 400 that finds nothing
// counts as 480. -1 when none fits.
int display_choose_mode(const int* widths, const int* heights, int n, int want_w, int want_h);

// Shifter state.
extern uint32_t xbios2;  // video base: where the next frame starts fetching
extern uint32_t shifter_draw_pointer;  // video address counter
extern uint32_t shifter_draw_pointer_at_start_of_line;
extern int shifter_pixel;
extern uint8_t shifter_hscroll;  // STE horizontal scroll 0-15
extern bool shifter_hscroll_extra_fetch;  // scroll set through 0xFF8265: one more group fetched
extern bool shifter_skip_raster_for_hscroll;  // this line fetches the extra scroll group
extern uint8_t shifter_fetch_extra_words;  // STE line offset: words skipped after each line
extern int shifter_freq;      // 50, 60 or 72
extern int shifter_freq_idx;  // 0, 1, 2
extern int screen_res;        // 0 low, 1 medium, 2 high
extern int shifter_x, shifter_y;
extern uint16_t STpal[16];  // palette registers as written
extern int left_border, right_border;
extern int overscan_add_extra;  // bytes the line's tricks add to the counter at its end
extern int mixed_output;        // low/medium mixing state of the frame: 3, 2, 0
extern int cpu_timer_at_res_change;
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

// STF wake-up table by wake-up state 0-5: the rows below.
enum { MMU_WU = 0, MMU_WS, MMU_SHIFT_MODE_OFFSET, MMU_FREQ_OFFSET };
extern const int8_t MMU[4][6];
// The wake-up state option, limited to the table.
inline int shifter_wake_up_state()
{
  const int ws = VQXOption.WakeUpState;
  return ws > 5 ? 0 : ws;
}

// Frame drawing.
extern bool draw_lock;
extern int bad_drawing;  // non-zero: the frame is not drawn
extern int draw_first_scanline_for_border, draw_last_scanline_for_border;
extern int draw_first_possible_line, draw_last_possible_line;
extern int scanline_drawn_so_far;
extern int border;
extern int border_last_chosen;  // the user's last border choice, 0-2
extern int overscan;
extern uint8_t SideBorderSize, SideBorderSizeWin, BottomBorderSize;
extern int res_vertical_scale;
extern void (*draw_scanline)(int, int, int, int);
extern void (*draw_scanline_lowres)(int, int, int, int);
extern void (*draw_scanline_medres)(int, int, int, int);

extern int draw_grille_black;  // frames during which doubled lines' gaps are cleared to black
extern int draw_fs_blit_mode;  // full-screen blit mode; 3: the picture fills the monitor
extern bool FullScreen;
extern bool FSDoVsync;  // full screen shows frames on the host's vertical sync

// Host palette: host colour of each ST colour index.
extern uint32_t PCpal[16];
void palette_convert(int n);
void palette_convert_all();

// Emulator detection: the program has asked for its overscans to be taken as given.
extern bool emudetect_overscans_fixed;

// Frame drawing (draw.cpp, draw_geometry.cpp) and the on-screen display (osd.cpp).
void draw_blit();          // hands the finished frame to the display
void draw_blit_frame();    // the same at a frame's end, unless the display already shows it
extern bool draw_searchlight_shown;  // the picture last handed over has the searchlight colours
void draw(bool osd_static);  // redraws the whole frame from video memory
void res_change();         // the ST resolution changed: display geometry follows
void init_screen();
void draw_begin();
void draw_end();
void osd_init_run(bool);
void osd_hide();          // ends every timed element at once
bool osd_is_on(bool timed);  // TIMED: an element with a finite time still shows
extern uint32_t osd_scroller_finish_time;  // host ms at which a random message ends, 0 none
void osd_draw_full_stop();

// Whether the MMU fetches the current line: a picture line, but not the first six lines of the
// bordered area at border size 3.
inline bool TShifter::FetchingLine()
{
  if (scan_y < shifter_first_draw_line || scan_y >= shifter_last_draw_line) return false;
  if (VQXOption.BorderSize == 3 && scan_y >= draw_first_scanline_for_border &&
      scan_y < draw_first_scanline_for_border + 6)
    return false;
  return true;
}

enum { PLAIN_PICTURE_LINE = 1, PLAIN_OUTSIDE_LINE = 2 };

inline int TShifter::PlainLineEnds()
{
  // Lines -30 and the last but one decide the vertical borders, lines -29 and 0 may start
  // with a fetch of their own, and the line before the picture has its own timer-B point.
  const int y = scan_y, first = shifter_first_draw_line, last = shifter_last_draw_line;
  if (y == -30 || y == -1 || VQXOption.BorderSize == 3 || CurrentScanline.Tricks || Preload ||
      freq_change_this_scanline)
    return 0;
  if (y >= first && y < last - 1) return PLAIN_PICTURE_LINE;
  if (y < first - 1 || y >= last) return PLAIN_OUTSIDE_LINE;
  return 0;
}

// Frame drawing, the renderers, the palette and the output image.
#include "video/draw.h"
