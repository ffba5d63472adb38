// Full screen through the XFree86 video-mode extension: an override-redirect window over the
// whole screen, and the server's mode switched to the closest one at least as large as the
// picture; leaving it switches back to the mode that was in use before.
#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>

#include "core/core.h"
#include "input/input.h"
#include "shell/shell.h"
#include "toolkit/toolkit.h"
#include "video/draw.h"

namespace {

// Covers the screen with a window of its own and switches the server's video mode to suit the
// picture, then undoes both on return. The mode list and viewport origin kept here are filled on
// entry and used on leaving, so they have to outlive the entering call. FullScreen, XVM_FullWin
// and the fs_ sizes carry the result to Placement, which aims each blit by them.
XF86VidModeModeInfo** XVM_Modes = nullptr;
int XVM_nModes = 0, XVM_ViewX = 0, XVM_ViewY = 0;

}  // namespace

bool PlixaDisplay::CanGoToFullScreen()
{
  int event_base = 0, error_base = 0;
  // Tests only that the extension is present; whether a mode fits is decided later from the mode
  // list.
  return XD && XF86VidModeQueryExtension(XD, &event_base, &error_base);
}

void PlixaDisplay::ChangeToFullScreen()
{
  if (FullScreen || !CanGoToFullScreen()) return;
  const int scr = DefaultScreen(XD);
  // On success the list stays allocated until ChangeToWindowedMode, which needs its first entry;
  // the failure paths below free it themselves.
  if (!XF86VidModeGetAllModeLines(XD, scr, &XVM_nModes, &XVM_Modes)) return;
  int want_w = 640, want_h = 480;
  if (border & 1) {
    want_w = 800;
    want_h = 600;
  } else if (prefer_res_640_400 && border == 0) {
    // With 400 lines wanted, display_choose_mode tries an exact 640x400, then an exact 640x480,
    // before accepting anything larger.
    want_h = 400;
  }
  if (extended_monitor) {
    want_w = em_width;
    want_h = em_height;
  }
  int* widths = new int[size_t(XVM_nModes)];
  int* heights = new int[size_t(XVM_nModes)];
  for (int i = 0; i < XVM_nModes; i++) {
    widths[i] = XVM_Modes[i]->hdisplay;
    heights[i] = XVM_Modes[i]->vdisplay;
  }
  // Without an exact match the smallest summed excess wins: for 800x600, a 1024x768 mode (224 +
  // 168 = 392) beats 1280x720 (480 + 120 = 600).
  const int mode = display_choose_mode(widths, heights, XVM_nModes, want_w, want_h);
  delete[] widths;
  delete[] heights;
  const EasyStr size = EasyStr(" (") + EasyStr(want_w) + "x" + EasyStr(want_h) + ")";
  if (mode < 0) {
    Alert(Translation("Can't change to fullscreen. Your video card doesn't support the required "
                      "screen mode") + size,
          Translation("Error"), MB_ICONSTOP);
    XFree(XVM_Modes);
    XVM_Modes = nullptr;
    return;
  }
  const int mw = XVM_Modes[mode]->hdisplay, mh = XVM_Modes[mode]->vdisplay;
  XSetWindowAttributes swa;
  swa.override_redirect = True;
  swa.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   ExposureMask | FocusChangeMask;
  XVM_FullWin = XCreateWindow(XD, RootWindow(XD, scr), 0, 0, unsigned(mw), unsigned(mh), 0,
                              CopyFromParent, InputOutput, CopyFromParent,
                              CWOverrideRedirect | CWEventMask, &swa);
  SetProp(XD, XVM_FullWin, cWinProc, reinterpret_cast<unsigned long>(XVM_WinProc));
  SetProp(XD, XVM_FullWin, cWinThis, reinterpret_cast<unsigned long>(this));
  SetProp(XD, XVM_FullWin, gwk::cModal, static_cast<unsigned long>(-1));
  XMapWindow(XD, XVM_FullWin);
  // Read before the switch, so that leaving can put the desktop back where it was scrolled.
  XF86VidModeGetViewPort(XD, scr, &XVM_ViewX, &XVM_ViewY);
  XWarpPointer(XD, None, XVM_FullWin, 0, 0, 0, 0, mw / 2, mh / 2);
  FullScreen = XF86VidModeSwitchToMode(XD, scr, XVM_Modes[mode]);
  if (!FullScreen) {
    XDestroyWindow(XD, XVM_FullWin);
    XVM_FullWin = 0;
    Alert(Translation("Can't change to fullscreen. There was an error switching to the required "
                      "screen mode") + size,
          Translation("Error"), MB_ICONSTOP);
    XFree(XVM_Modes);
    XVM_Modes = nullptr;
    return;
  }
  XF86VidModeSetViewPort(XD, scr, (GetScreenWidth() - mw) / 2, (GetScreenHeight() - mh) / 2);
  if (draw_grille_black < 50) draw_grille_black = 50;
  XGrabPointer(XD, XVM_FullWin, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
               GrabModeAsync, XVM_FullWin, EmptyCursor, CurrentTime);
  window_mouse_centre_x = mw / 2;
  window_mouse_centre_y = mh / 2;
  XWarpPointer(XD, None, XVM_FullWin, 0, 0, 0, 0, window_mouse_centre_x, window_mouse_centre_y);
  // Movement gathered up to now, the jump to the centre included, must not reach the program as
  // mouse input.
  mouse_move_since_last_interrupt_x = mouse_move_since_last_interrupt_y = 0;
  mouse_change_since_last_interrupt = false;
  fs_width = mw;
  fs_height = mh;
  using_res_640_400 = mh < 480;
}

void PlixaDisplay::ChangeToWindowedMode(bool)
{
  if (!FullScreen || !XD) return;
  const int scr = DefaultScreen(XD);
  if (XVM_Modes) {
    // The extension lists the mode in use first, so entry 0 is the one that was active when the
    // list was fetched.
    XF86VidModeSwitchToMode(XD, scr, XVM_Modes[0]);
    XF86VidModeSetViewPort(XD, scr, XVM_ViewX, XVM_ViewY);
    XFree(XVM_Modes);
    XVM_Modes = nullptr;
  }
  // Destroying the window also ends the pointer grab, since the server drops a grab whose window
  // is no longer viewable.
  if (XVM_FullWin) XDestroyWindow(XD, XVM_FullWin);
  XVM_FullWin = 0;
  FullScreen = false;
  using_res_640_400 = false;
}

void PlixaDisplay::DrawFullScreenLetterbox()
{
  if (!FullScreen || !XD || using_res_640_400 || extended_monitor) return;
  const RECT& r = draw_blit_source_rect;
  const int pw = r.right - r.left, ph = r.bottom - r.top;
  XSetForeground(XD, DispGC, BlackCol);
  if (fs_width > pw) {
    const int bar = (fs_width - pw) / 2;
    XFillRectangle(XD, XVM_FullWin, DispGC, 0, 0, unsigned(bar), unsigned(fs_height));
    XFillRectangle(XD, XVM_FullWin, DispGC, bar + pw, 0, unsigned(bar + 1), 600);
  }
  if (fs_height > ph) {
    const int bar = (fs_height - ph) / 2;
    XFillRectangle(XD, XVM_FullWin, DispGC, 0, 0, unsigned(fs_width), unsigned(bar));
    // The extra line covers an odd remainder: 600 lines with a 461-line picture give bar = 69, the
    // picture ends at 530, and 70 lines are left.
    XFillRectangle(XD, XVM_FullWin, DispGC, 0, bar + ph, unsigned(fs_width), unsigned(bar + 1));
  }
}

int PlixaDisplay::XVM_WinProc(void*, unsigned long win, XEvent* ev)
{
  // The completion type is computed at run time from the extension's event base, so it can't be a
  // case label. Clearing the flag lets the next WaitForAsyncBlitToFinish return at once.
  if (ev->type == Disp.SHMCompletion) {
    Disp.asynchronous_blit_in_progress = false;
    return 0;
  }
  switch (ev->type) {
  case KeyPress:
  case KeyRelease:
  case ButtonPress:
  case ButtonRelease:
    // Input is passed on under the main window's id, so keys and buttons take the same path as in
    // windowed mode.
    return PlixWinProc(nullptr, PlixWin, ev);
  case FocusOut:
    if (runstate == 0) runstate = 1;
    break;
  case Expose:
    if (draw_grille_black < 50) draw_grille_black = 50;
    break;
  }
  return 0;
}

