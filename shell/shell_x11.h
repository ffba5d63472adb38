// The shell's services that carry X types, for the shell's *_x11.cpp files and the X tests.
#pragma once

#include <X11/Xlib.h>

#include "shell/shell.h"

// x_shims_x11.cpp
struct WINPOSITIONDATA {
  int left, top, width, height;
  bool maximized, second;  // both always false on X
};
struct POINT {
  int x, y;
};
extern XErrorEvent XError;  // the last X error; its display field is the "happened" flag
// The procedure stored with the event's window, called as procedure(object, window, event);
// 0 for a window without one, 2 without a display.
int ProcessEvent(XEvent* ev);
int HandleXError(Display* disp, XErrorEvent* err);  // prints it; always 0
int GetWindowPositionData(Window win, WINPOSITIONDATA* wpd);  // 1 without window or display
// Keeps the main window's place and size, which the settings save takes once the window is gone.
void NoteMainWindowRect();
extern Window LostMainWindow;  // the main window after another client destroyed it, else 0
// Raises WIN and gives it the input focus; false when an X error came back meanwhile.
bool SetForegroundWindow(Window win, Time time);
Window GetForegroundWindow();
// Another client's window has the input focus: not ours, not a window manager's frame round
// ours, and not nobody's.
bool FocusHeldElsewhere();
int16_t GetKeyStateSym(unsigned long keysym);
// The pointer in the main (or full-screen) window; the capture centre when it is elsewhere.
void GetCursorPos(POINT* pt);
void plixa_gwk_alloc_colours(Display* disp);
void plixa_gwk_free_colours(Display* disp);
void plixa_gwk_modal_notify(bool starting);
// The X side of the emulation's hooks and of the message boxes.
void InstallShellX();
void InitColoursAndIcons();
void CleanupGUI();

// main_window_x11.cpp
extern Pixmap PlixWinIconPixmap, PlixWinIconMaskPixmap;
extern Atom RunPlixaAtom, LoadSnapShotAtom;
class gwk_button;
extern gwk_button RunBut, FastBut, ResetBut, SnapShotBut, ScreenShotBut, PasteBut, InfBut, PatBut,
    CutBut, OptBut, JoyBut, DiskBut;
extern bool bAppActive;
extern bool PasteRequestPending;  // our request for the selection awaits its answer
extern bool LoadSnapShotPending;  // our "PlixaLoadSnapShot" is on its way
void InstallMainWindowX();
int MakeGUI();  // 1 when the window and tool bar exist
void SetPlixWinSize(int w, int h, int, int);
void SetPlixMouseMode(int mode);  // 1 captures the pointer, 0 frees it
void StartIdleTimer();

// program_x11.cpp
// SIGINT and SIGTERM become the main window's close request from now on, sent from the
// wake-up of the event wait that the signal causes; a second one ends the program with the
// server's key repeat on.
void WatchQuitSignals();
// Sends the close request for a quit signal not yet answered.
void ForwardQuitSignal();

// toolbar_x11.cpp
void MakeToolbar();  // the buttons, on PlixWin
void PlaceToolbarButtons(int width);  // the right-hand buttons for a window WIDTH wide
void InstallToolbarX();
