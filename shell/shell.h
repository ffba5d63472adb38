// Application shell: start-up, command line, settings, run control and the main window.
#pragma once

#include "shell/memory.h"
#include "support/config.h"
#include "support/easystr.h"

// X11 handles as Xlib declares them, so that this header does not pull in Xlib's macros.
struct _XDisplay;
typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;
typedef XID Drawable;
typedef XID Cursor;
typedef XID Colormap;
typedef struct _XGC* GC;
union _XEvent;
typedef union _XEvent XEvent;

class ConfigStoreFile;
class gwk_button;

// Program start and settings ------------------------------------------------------------------

extern int _argc;
extern char** _argv;

// The program folder (never with a trailing "/"; empty stands for the root) and the folder for
// the settings file, saved states and temporary files, always the same as RunDir.
extern EasyStr RunDir, WriteDir;

extern const char* plix_version_text;       // digits and dots, the major version first
extern const char* plix_version_date_text;  // build date and time

// usage.cpp
void PrintHelpToStdout();
// True when ARG is one of the help keywords (-h, HELP, --help, /HELP, ...).
bool IsHelpArgument(const char* arg);

// Every window's and subsystem's settings from STORE, the host ports, the scroller texts.
void LoadState(ConfigStoreFile* store);
// The extended-monitor screen chosen in the settings: width, height, planes (1 or 4).
extern int em_width, em_height, em_planes;

// Run control ---------------------------------------------------------------------------------

void GUIRunStart();  // idle timer off, priority up, picture refreshed
void GUIRunEnd();    // slow motion and fast forward off, pointer released, idle timer on
// Called every frame; pauses while the program is inactive (or a pause deadline is ahead) and
// returns whether it did.
bool GUIPauseWhenInactive();
// Runs due toolkit timers and handles one pending X event; its handler's result, 2 when
// nothing is pending or there is no display.
int PeekEvent();
void ShortcutsCheck();
void fast_forward_change(bool pressed, bool searchlight);
void PostRunMessage();  // asks the main loop to start emulation
// Clears the picture area when the CPU stands at the ROM start, so that it is redrawn.
void CheckResetDisplay(bool);
void CheckResetIcon();  // the tool bar's reset icon for pending machine changes
void GUISaveResetBackup();
void GUIColdResetChangeSettings();

extern bool Quitting;
extern bool bAppMinimized;  // the main window is iconified: no blit
// 0 off, 1 on, 3 the run was started by it, -1 a stop on release is pending.
extern int fast_forward, slow_motion;
extern int slow_motion_speed;      // per mille
extern int cut_slow_motion_speed;  // per mille, 0 none
extern int shortcut_vbl_count;     // frames to the next shortcut scan
extern bool disable_speed_limiting;
extern bool flashlight_flag;  // searchlight during fast forward: palette writes unconverted
extern int aes_calls_since_reset;

// Saved states: each gives 0 to go on with the load, 1 to abort it.
int LoadSnapShotChangeTOS(EasyStr path, int version);
int LoadSnapShotChangeDisks(EasyStr paths[2], EasyStr member_names[2], EasyStr display_names[2]);
int LoadSnapShotChangeCart(EasyStr path);
void LoadSaveChangeNumFloppies(int count);

// Emulator detection: a blank SIDES x TRACKS x SECTORS_PER_TRACK image named NAME ".st" in the
// disk manager's home folder, inserted into drive A.
void GUIEmudetectCreateDisk(EasyStr name, int sides, int tracks, int sectors_per_track);

// Main window and X display -------------------------------------------------------------------

extern Display* XD;  // null: no display, every display operation does nothing or fails
extern Window PlixWin;  // picture below the 20-pixel tool bar, inside a 2-pixel frame
extern GC DispGC;
extern unsigned long BkCol, BlackCol, WhiteCol, BorderDarkCol, BorderLightCol;
extern Colormap colormap;  // the program's own colormap on 8-bit displays
// Interface colours, and on 8-bit displays the colormap with black at 0 and white at 255.
void InitColoursAndIcons();
extern Cursor EmptyCursor;  // invisible, while full screen holds the pointer
extern int window_mouse_centre_x, window_mouse_centre_y;

int PlixWinProc(void* object, Window win, XEvent* ev);
void PlixWinResize(int w, int h);
extern bool ResChangeResize;  // resize the window after resolution changes
void change_window_size_for_border_change(int old_border, int new_border);
// 0 when the host display mode was set, else the display's error code.
int change_fullscreen_display_mode(bool resize_clipping_window);
// Side and bottom border sizes from the BorderSize option (0-3, others count as 0), then the
// window and the display; 1 when done.
int ChangeBorderSize(int size);

extern gwk_button FullScreenBut;  // checked: a run starts in full screen
extern bool CanUse_400;  // the window is large enough for doubled output

int GetScreenWidth();
int GetScreenHeight();

extern EasyStr ScreenShotFol;
extern int DoSaveScreenShot;  // bit 0: a screenshot is requested

// Messages and texts ------------------------------------------------------------------------

// Win32 message-box flags used with Alert and MessageBox.
constexpr unsigned int MB_ICONSTOP = 16, MB_ICONEXCLAMATION = 48, MB_ICONINFORMATION = 64;

// TEXT in the current language, or TEXT itself.
EasyStr Translation(const char* text);
// Modal message boxes; the pressed button's result code, 0 when none could be shown.
int Alert(const char* text, const char* title, unsigned int flags);
int MessageBox(Window owner, const char* text, const char* title, unsigned int flags);
