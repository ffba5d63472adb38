// The shell's Win32-style vocabulary on X: event dispatch through the procedure each window
// stores as a property, the screen, window, focus and pointer shims, the X error handler, and
// the GUI's shared colours, colormap and icons.
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "support/debug.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "dialogs/dialogs.h"
#include "shell/shell_x11.h"
#include "storage/storage.h"
#include "support/host.h"
#include "shell/standard_palette.h"
#include "sound/sound.h"
#include "toolkit/toolkit.h"
#include "video/draw.h"

// The last X error. SetForegroundWindow clears its display field and tests it afterwards to learn
// whether a request failed.
XErrorEvent XError;
Window LostMainWindow = 0;

namespace {

// The main window's last place and size, kept for the settings once another client has
// destroyed it.
WINPOSITIONDATA main_rect{};
// Stays true once set, so the last known place can still be handed out after the window has gone.
bool main_rect_known = false;

// Static because IconGroup::ColList keeps pointing here after InitColoursAndIcons has returned.
IconGroup::ColListEntry icon_colours[STANDARD_PALETTE_SIZE];

int x_pointer_buttons();

// The captured pointer is grabbed without events: the frame's position and buttons are
// read here for the keyboard processor's mouse.
void poll_captured_pointer()
{
  // Mouse mode 1 is the captured state; in other modes the pointer is left alone.
  if (plix_mousemode != 1) return;
  POINT pt;
  GetCursorPos(&pt);
  HostPointerMoved(pt.x, pt.y);
  const int buttons = x_pointer_buttons();
  // Bit 0 is the left button and bit 2 the right. The middle one, bit 1, is not passed on.
  HostMouseButton(0, buttons & 1);
  HostMouseButton(1, buttons & 4);
}

// Handles at most one event. Returns 2 when there was none, otherwise the result of the window's
// procedure, so a caller can repeat until it gets 2.
int x_peek_event()
{
  gwk::check_timers();
  if (!XD) return 2;
  // A frame that ran without waiting has not watched the quit signal's wake-up.
  ForwardQuitSignal();
  // The captured pointer is read only once the queue is empty, which spares a server round trip
  // for each waiting event.
  if (XPending(XD) == 0) {
    poll_captured_pointer();
    return 2;
  }
  XEvent ev;
  XNextEvent(XD, &ev);
  return ProcessEvent(&ev);
}

// As x_peek_event, having waited until DEADLINE at the latest for an event to come.
int x_wait_event_until(uint32_t deadline)
{
  // Without a display there is nothing to wait for, but the time still has to pass to keep the
  // caller's pace.
  if (!XD) {
    SleepUntil(deadline);
    return 2;
  }
  // The signed difference stays right when the 32-bit millisecond clock wraps: a deadline of 5 at
  // time 0xFFFFFFFB leaves 10.
  const int32_t left = int32_t(deadline - timeGetTime());
  // A late frame still handles a waiting event, so the windows go on answering when the machine
  // runs behind.
  if (left <= 0) return x_peek_event();
  XEvent ev;
  // The toolkit's timers wait for the frame's wake-up rather than add their own.
  if (!gwk::wait_for_event(XD, &ev, uint32_t(left), frame_period_ms())) return 2;
  return ProcessEvent(&ev);
}

// The parent of WIN, 0 at the root or on failure.
Window parent_of(Window win)
{
  Window root = 0, parent = 0, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(XD, win, &root, &parent, &kids, &n)) return 0;
  if (kids) XFree(kids);
  // The root counts as no parent, so the walks in FocusHeldElsewhere end at the top-level window.
  return parent == root ? 0 : parent;
}

// The window that pointer positions are relative to, for both reading and moving the pointer.
Window pointer_window() { return FullScreen ? Window(Disp.XVM_FullWin) : PlixWin; }

void x_set_cursor_pos(int x, int y)
{
  // With None as the source window the move is absolute: x and y are a place in the destination
  // window.
  if (XD && pointer_window()) XWarpPointer(XD, None, pointer_window(), 0, 0, 0, 0, x, y);
}

int x_screen_width() { return XD ? DisplayWidth(XD, DefaultScreen(XD)) : 0; }
int x_screen_height() { return XD ? DisplayHeight(XD, DefaultScreen(XD)) : 0; }

// Returns bit 0 for the left, bit 1 for the middle and bit 2 for the right button, or 0 before the
// main window exists.
int x_pointer_buttons()
{
  if (!XD || !PlixWin) return 0;
  Window root, child;
  int rx, ry, wx, wy;
  unsigned int mask = 0;
  XQueryPointer(XD, PlixWin, &root, &child, &rx, &ry, &wx, &wy, &mask);
  return ((mask & Button1Mask) ? 1 : 0) | ((mask & Button2Mask) ? 2 : 0) |
         ((mask & Button3Mask) ? 4 : 0);
}

void x_screen_change() { Disp.ScreenChange(); }

}  // namespace

bool FocusHeldElsewhere()
{
  const Window focus = GetForegroundWindow();
  // In these cases no particular client holds the focus. Without a display GetForegroundWindow
  // returns 0, which equals None, so DefaultRootWindow is not reached.
  if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(XD)) return false;
  // The focus may be on a child of the main window, found by walking up from the focus.
  for (Window w = focus; w; w = parent_of(w))
    if (w == PlixWin) return false;
  // It may also be on a window around ours, such as a window manager's frame, found by walking up
  // from the main window.
  for (Window w = PlixWin; w; w = parent_of(w))
    if (w == focus) return false;
  return true;
}

namespace {

// Keys reach the ST while no other client holds the focus.
bool x_can_get_keys() { return XD && PlixWin && !FocusHeldElsewhere(); }

}  // namespace

// Returns 2 without a display and 0 for a window that has no stored procedure; otherwise the
// procedure's own result.
int ProcessEvent(XEvent* ev)
{
  if (!XD) return 2;
  // Done before the window's own procedure runs, so a press takes the hint away even if that
  // procedure ignores it.
  if (ev->type == ButtonPress) hints.dismiss(ev->xbutton.window);
  const auto proc = reinterpret_cast<WINDOWPROC>(GetProp(XD, ev->xany.window, cWinProc));
  if (!proc) return 0;
  return proc(reinterpret_cast<void*>(GetProp(XD, ev->xany.window, cWinThis)), ev->xany.window, ev);
}

int HandleXError(Display*, XErrorEvent* err)
{
  // Recorded and counted before the early return below, so that SetForegroundWindow also learns of
  // errors that are not printed.
  XError = *err;
  XErrorCount++;
  // Requests already made for a main window that another client has destroyed fail; its
  // DestroyNotify ends the program.
  const bool main_window_gone = err->error_code == BadWindow || err->error_code == BadDrawable;
  // Id 0 is excluded because PlixWin and LostMainWindow are 0 when unset and would otherwise match
  // it.
  if (main_window_gone && err->resourceid != 0 &&
      (err->resourceid == PlixWin || err->resourceid == LostMainWindow))
    return 0;
  std::fputs("X Error, oh dear, things may be going wrong.\n", stdout);
  char text[300] = {};
  XGetErrorText(err->display, err->error_code, text, 299);
  if (text[0]) std::fputs(text, stdout);
  std::fputs("\n", stdout);
#if PLIX_DEBUG_BUILD
  if (text[0]) Debug.Trace("%s\n", text);
#endif
  // Xlib ignores the value. Returning at all keeps the program running, where Xlib's default
  // handler would end it.
  return 0;
}

// Returns 0 on success and 1 on failure, when WPD is left untouched.
int GetWindowPositionData(Window win, WINPOSITIONDATA* wpd)
{
  if (!XD || !win) return 1;
  XWindowAttributes wa;
  if (!XGetWindowAttributes(XD, win, &wa)) return 1;
  Window child;
  int x = wa.x, y = wa.y;
  // The attributes give a position relative to the parent, which may be a window manager's frame;
  // this turns it into root coordinates.
  XTranslateCoordinates(XD, win, wa.root, 0, 0, &x, &y, &child);
  *wpd = {x, y, wa.width, wa.height, false, false};
  return 0;
}

void NoteMainWindowRect()
{
  WINPOSITIONDATA wpd;
  // A failed query keeps the earlier rectangle, which is what serves once the window is gone.
  if (GetWindowPositionData(PlixWin, &wpd) != 0) return;
  main_rect = wpd;
  main_rect_known = true;
}

bool SetForegroundWindow(Window win, Time time)
{
  if (!XD || !win) return false;
  XRaiseWindow(XD, win);
  // Brings in errors from earlier requests, the raise included, before the flag is cleared, so
  // that only the focus request is judged.
  XSync(XD, False);
  XError.display = nullptr;
  XSetInputFocus(XD, win, RevertToNone, time);
  // Requests are buffered and errors arrive later; without this second sync the test below would
  // come too early.
  XSync(XD, False);
  return XError.display == nullptr;
}

Window GetForegroundWindow()
{
  if (!XD) return 0;
  Window focus = 0;
  int revert;
  XGetInputFocus(XD, &focus, &revert);
  return focus;
}

int16_t GetKeyStateSym(unsigned long keysym)
{
  if (!XD) return 0;
  // A keysym that is on no key gives keycode 0 and so reads entry 0.
  return KeyState[XKeysymToKeycode(XD, KeySym(keysym)) & 0xFF];
}

void GetCursorPos(POINT* pt)
{
  Window root, child;
  int rx, ry, wx, wy;
  unsigned int mask;
  // XQueryPointer also returns false when the pointer is on another screen; the window's centre
  // then stands in for the position.
  if (XD && pointer_window() &&
      XQueryPointer(XD, pointer_window(), &root, &child, &rx, &ry, &wx, &wy, &mask)) {
    pt->x = wx;
    pt->y = wy;
  } else {
    pt->x = window_mouse_centre_x;
    pt->y = window_mouse_centre_y;
  }
}

void plixa_gwk_alloc_colours(Display*)
{
  // Indexes into the private colormap. They must agree with standard_palette: 13 is 0xC0C0C0, 14
  // is 0xE0E0E0, 247 is 0x0000C0 and 254 is 0x808080.
  gwk::col_black = 0;
  gwk::col_white = 255;
  gwk::col_grey = 13;
  gwk::col_border_dark = 254;
  gwk::col_border_light = 14;
  gwk::col_sel_back = 247;
  gwk::col_sel_fore = 255;
  gwk::col_bk = 13;
  gwk::colormap = colormap;
}

void plixa_gwk_free_colours(Display*) {}

// Stops the sound for the length of a modal dialog, but only if the machine is running, as
// otherwise the dialog's end would start it.
void plixa_gwk_modal_notify(bool starting)
{
  if (runstate != 0) return;
  if (starting) Sound_Stop(false);
  else Sound_Start();
}

// Fills the hooks through which the rest of the program reaches X, then lets the dialogs and the
// main window install theirs.
void InstallShellX()
{
  shell_x.PeekEvent = x_peek_event;
  shell_x.WaitEventUntil = x_wait_event_until;
  diskman_raise_main_window = [] { return SetForegroundWindow(PlixWin, 0); };
  diskman_set_mouse_mode = SetPlixMouseMode;
  shell_x.CanGetKeys = x_can_get_keys;
  shell_x.SetCursorPos = x_set_cursor_pos;
  shell_x.ScreenWidth = x_screen_width;
  shell_x.ScreenHeight = x_screen_height;
  shell_x.PointerButtons = x_pointer_buttons;
  shell_x.ScreenChange = x_screen_change;
  shell_x.MainWindowRect = [](int* left, int* top, int* width, int* height) {
    // Refreshes the stored rectangle if the window still exists; if not, the last one is handed
    // out. False means that none was ever read.
    NoteMainWindowRect();
    if (!main_rect_known) return false;
    *left = main_rect.left;
    *top = main_rect.top;
    *width = main_rect.width;
    *height = main_rect.height;
    return true;
  };
  InstallDialogsX();
  shell_alert_ask = [](const char* text, const char* title, const char* buttons, int def,
                       int fallback, int icon) {
    // Without a display the question cannot be put, so the caller's fallback is the answer.
    if (!XD) return fallback;
    // The alert object is shared, so a question without an icon has to clear the icons of the one
    // before.
    if (icon >= 0) alert.set_icons(&Ico32, icon, &Ico16, icon);
    else alert.set_icons(nullptr, 0, nullptr, 0);
    return alert.ask(XD, text, title, buttons, def, fallback);
  };
  InstallMainWindowX();
}

// Run this before windows store their procedures, as it creates the property keys that
// ProcessEvent looks them up by.
void InitColoursAndIcons()
{
  const int scr = DefaultScreen(XD);
  if (DefaultDepth(XD, scr) == 8) {
    XVisualInfo want{};
    want.screen = scr;
    want.c_class = PseudoColor;
    int n = 0;
    XVisualInfo* vi = XGetVisualInfo(XD, VisualScreenMask | VisualClassMask, &want, &n);
    if (vi && n > 0) {
      // AllocAll makes the whole colormap writable, which the XStoreColor calls below depend on.
      colormap = XCreateColormap(XD, RootWindow(XD, scr), vi->visual, AllocAll);
      const Colormap def = DefaultColormap(XD, scr);
      // Starts from a copy of the default colormap, so that other windows change colour less while
      // ours is installed. Entry 256 lies outside the colormap and gets only its pixel number.
      for (int i = 0; i < 257; i++) {
        logpal[i] = 0;
        new_pal[i].pixel = (unsigned long)i;
        if (i < 256) {
          XColor c;
          c.pixel = (unsigned long)i;
          XQueryColor(XD, def, &c);
          c.flags = DoRed | DoGreen | DoBlue;
          XStoreColor(XD, colormap, &c);
          new_pal[i].red = c.red;
          new_pal[i].green = c.green;
          new_pal[i].blue = c.blue;
          new_pal[i].flags = char(c.flags);
        }
      }
      // -1 marks an entry as kept from the emulation's palette: the first eight here and the
      // standard colours below.
      for (int i = 0; i < 8; i++) logpal[i] = -1;
      for (int k = 0; k < STANDARD_PALETTE_SIZE; k++) {
        const StandardColour& e = standard_palette[k];
        logpal[e.index] = -1;
        XColor c;
        c.pixel = (unsigned long)e.index;
        // X colour components have 16 bits, so each 8-bit one moves to the high byte: 0xC0 becomes
        // 0xC000.
        c.red = (unsigned short)(((e.colour >> 16) & 0xFF) << 8);
        c.green = (unsigned short)(((e.colour >> 8) & 0xFF) << 8);
        c.blue = (unsigned short)((e.colour & 0xFF) << 8);
        c.flags = DoRed | DoGreen | DoBlue;
        XStoreColor(XD, colormap, &c);
        new_pal[e.index] = {c.pixel, c.red, c.green, c.blue, char(c.flags), 0};
        icon_colours[k] = {(unsigned long)e.index, e.colour};
      }
      IconGroup::ColList = icon_colours;
      IconGroup::ColListLen = STANDARD_PALETTE_SIZE;
      gwk::alloc_colours_vector = plixa_gwk_alloc_colours;
      gwk::free_colours_vector = plixa_gwk_free_colours;
    }
    if (vi) XFree(vi);
    WhiteCol = 255;
    BlackCol = 0;
    BkCol = 13;
    BorderLightCol = 14;
    BorderDarkCol = 254;
  } else {
    WhiteCol = WhitePixel(XD, scr);
    BlackCol = BlackPixel(XD, scr);
    BkCol = GetColourValue(XD, 0xC000, 0xC000, 0xC000, WhiteCol);
    BorderLightCol = GetColourValue(XD, 0xE000, 0xE000, 0xE000, WhiteCol);
    BorderDarkCol = GetColourValue(XD, 0x8000, 0x8000, 0x8000, BlackCol);
  }
  cWinProc = int(XrmUniqueQuark());
  cWinThis = int(XrmUniqueQuark());
  // The strips' key colour, RGB 0xFFC080, as a COLORREF (blue in the high byte).
  const unsigned long transparent = 0x80C0FF;
  // Loaded after the colours are set up, because on an 8-bit screen the icons are limited to the
  // colours in ColList.
  Ico16.LoadIconsFromMemory(XD, Get_icon16_bmp(), 16, transparent);
  Ico32.LoadIconsFromMemory(XD, Get_icon32_bmp(), 32, transparent);
  Ico64.LoadIconsFromMemory(XD, Get_icon64_bmp(), 64, transparent);
  IcoTOSFlags.LoadIconsFromMemory(XD, Get_tos_flags_bmp(), 16, transparent);
  gwk_button::pcheck_ig = &Ico16;
  gwk_button::check_on_icon = 48;
  gwk_button::check_off_icon = 61;
  hints.display = XD;
}

void CleanupGUI()
{
  if (!XD) return;
  if (PlixWin) {
    // Auto-repeat is a setting of the X server and would outlast the program, so it is turned back
    // on here.
    XAutoRepeatOn(XD);
    // The children and their hints go first, while the main window's id is still valid.
    gwk::destroy_children_of(PlixWin);
    hints.remove_all_children(PlixWin);
    XDestroyWindow(XD, PlixWin);
    PlixWin = 0;
    gwk::free_res(XD);
  }
  if (DispGC) XFreeGC(XD, DispGC);
  // Each id is cleared once freed, so a second call does not free it again.
  DispGC = nullptr;
  if (EmptyCursor) XFreeCursor(XD, EmptyCursor);
  EmptyCursor = 0;
  Ico16.FreeIcons();
  Ico32.FreeIcons();
  Ico64.FreeIcons();
  IcoTOSFlags.FreeIcons();
  if (PlixWinIconPixmap) XFreePixmap(XD, PlixWinIconPixmap);
  if (PlixWinIconMaskPixmap) XFreePixmap(XD, PlixWinIconMaskPixmap);
  PlixWinIconPixmap = PlixWinIconMaskPixmap = 0;
  if (colormap) XFreeColormap(XD, colormap);
  colormap = 0;
  hints.stop();
}
