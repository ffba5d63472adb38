// The main window: a 20-pixel tool bar over the ST picture in a 2-pixel frame. Its procedure
// takes the keys, clicks, focus, exposure and size changes, the paste selection and the
// program's own client messages. A start is never made here: the procedure returns 3 and the
// main loop calls run; a stop is only a write of 1 to runstate, taken at the next check.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "core/core.h"
#include "core/options.h"
#include "cpu/cpu.h"
#include "sound/sound.h"
#include "support/host.h"
#include "input/ikbd_internal.h"
#include "shell/snapshot_files.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "toolkit/toolkit.h"
#include "video/draw.h"

// Turns X events on the main window into changes of the emulator's state, and gives the rest of
// the program its window functions through the shell_x hooks. MakeGUI creates the window and
// attaches PlixWinProc, which passes events to the handlers above it. Requests to start, stop or
// load a snapshot travel as client messages to the window itself, each guarded by a pending flag.
// Most functions test XD and PlixWin first, because the window can be missing or destroyed while
// the program still runs.
Pixmap PlixWinIconPixmap = 0, PlixWinIconMaskPixmap = 0;
Atom RunPlixaAtom = 0, LoadSnapShotAtom = 0;
// Set when a paste is requested and cleared by the first selection answer, so one request accepts
// one answer.
bool PasteRequestPending = false;
bool LoadSnapShotPending = false;

namespace {

constexpr int TOOLBAR_HEIGHT = 20;
constexpr int IDLE_TIMER_ID = 2000;

int timerproc(void*, Window, int id)
{
  if (id == IDLE_TIMER_ID) {
    JoyGetPoses();
    ShortcutsCheck();
  }
  return 0;
}

void x_idle_timer(bool on)
{
  if (!PlixWin) return;
  if (on) gwk::set_timer(PlixWin, IDLE_TIMER_ID, 50, timerproc, nullptr);
  else gwk::kill_timer(PlixWin, IDLE_TIMER_ID);
}

void x_post_run_message()
{
  // One message may be outstanding at a time; client_message clears the flag. Otherwise two quick
  // requests could start the machine and stop it again.
  if (!XD || !PlixWin || RunMessagePosted) return;
  gwk::send_event(XD, PlixWin, RunPlixaAtom, 0, 0, 0, 0, 0);
  RunMessagePosted = true;
}

void x_check_reset_display()
{
  if (pc != rom_addr || !XD || !PlixWin) return;
  XWindowAttributes wa;
  XGetWindowAttributes(XD, PlixWin, &wa);
  // The 4 and 24 are the frame on both sides, plus the tool bar in the height. The test matters
  // because X takes a width or height of 0 as "to the window's edge", and a negative one would
  // become huge as unsigned. The final True asks for an Expose event, which does the repainting.
  if (wa.width > 4 && wa.height > 24)
    XClearArea(XD, PlixWin, 2, TOOLBAR_HEIGHT, unsigned(wa.width - 4), unsigned(wa.height - 24), True);
}

void x_set_win_size(int w, int h) { SetPlixWinSize(w, h, 0, 0); }

void x_focus_main_window()
{
  if (XD && PlixWin) SetForegroundWindow(PlixWin, 0);
}

// Ours, or a window manager's frame round ours.
bool x_main_window_focused()
{
  if (!XD || !PlixWin) return false;
  const Window focus = GetForegroundWindow();
  if (focus == PlixWin) return true;
  // With the focus on nothing, on the pointer's window or on the root, no window manager frame can
  // be holding it for us.
  if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(XD)) return false;
  return !FocusHeldElsewhere();
}

// Holds the emulation here while the window is inactive or a timed pause lasts, and returns true
// if it did pause. Events are still handled inside the loop, so the user can stop or quit.
bool x_pause_when_inactive()
{
  if (!((PauseWhenInactive && !bAppActive) || timer < CutPauseUntilSysEx_Time)) return false;
  const bool was_captured = plix_mousemode == 1;
  if (!FullScreen) SetPlixMouseMode(0);
  Sound_Stop(false);
  for (;;) {
    XEvent ev;
    // The 200 ms limit lets the timed pause run out even when no event arrives.
    if (gwk::wait_for_event(XD, &ev, 200)) ProcessEvent(&ev);
    const uint32_t now = timeGetTime();
    if (!((now <= CutPauseUntilSysEx_Time || (PauseWhenInactive && !bAppActive)) && runstate == 0 &&
          !Quitting))
      break;
  }
  // The mouse is taken back only if it was captured before the pause and the focus is really on
  // this window.
  if (!FullScreen && was_captured && GetForegroundWindow() == PlixWin) SetPlixMouseMode(1);
  Sound_Start();
  return true;
}

void x_paste_request()
{
  if (!XD || !PlixWin) return;
  if (XGetSelectionOwner(XD, XA_PRIMARY) == None) return;
  // The answer comes later as a SelectionNotify event, handled in selection_event.
  PasteRequestPending = true;
  XConvertSelection(XD, XA_PRIMARY, XA_STRING, XA_CUT_BUFFER0, PlixWin, CurrentTime);
}

// Returns 3 to ask the main loop for a start, otherwise 0. The state is recorded before any key is
// filtered out, so GetKeyState stays right for modifiers and special keys too.
int key_event(XKeyEvent* ev)
{
  const bool up = ev->type == KeyRelease;
  const int code = int(ev->keycode);
  // Must come before HostKeyState, which sets the very bit tested here.
  if (!up && GetKeyState(code) < 0) return 0;  // auto-repeat of a held key
  HostKeyState(code, !up);
  const KeySym sym = XLookupKeysym(ev, 0);
  if (sym == XK_Shift_L || sym == XK_Shift_R || sym == XK_Control_L || sym == XK_Control_R ||
      sym == XK_Alt_L || sym == XK_Alt_R)
    return 0;
  // Acts on release. While running, Shift or full screen makes it stop the emulation; otherwise it
  // switches the mouse capture on or off.
  if (code == Key_Pause) {
    if (!up) return 0;
    if (runstate == 0) {
      if (GetKeyState(VK_SHIFT) < 0 || FullScreen) {
        runstate = 1;
        SetPlixMouseMode(0);
      } else {
        SetPlixMouseMode(!plix_mousemode);
      }
    } else if (runstate == 2) {
      return 3;
    }
    return 0;
  }
  if (code == VK_F12 && up) {
    if (runstate == 0) {
      runstate = 1;
      SetPlixMouseMode(0);
    } else if (runstate == 2) {
      PostRunMessage();
    }
    return 0;
  }
  // Keys that serve as joystick controls or are disabled do not reach the ST keyboard.
  if (!joy_is_key_used(uint8_t(code)) && !CutDisableKey[code & 0xFF]) HandleKeyPress(unsigned(code), up, 0);
  return 0;
}

void selection_event(XSelectionEvent* ev)
{
  // Only the answer to our own request: another client could send any text.
  if (!PasteRequestPending) return;
  PasteRequestPending = false;
  // No property means the selection's owner could not supply the text.
  if (ev->property == None || ev->target != XA_STRING) return;
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  // The length is in 4-byte units, so at most 20000 bytes are pasted. True deletes the property
  // once it has been read completely.
  if (XGetWindowProperty(XD, PlixWin, ev->property, 0, 5000, True, AnyPropertyType, &type, &format,
                         &n, &after, &data) == Success &&
      type == XA_STRING && data) {
    // Xlib puts a zero byte after the data, so it can be used as a C string.
    PasteText = reinterpret_cast<char*>(data);
    PasteVBLCount = PasteSpeed;
    PasteBut.set_check(true);
  }
  if (data) XFree(data);
}

// Runs on every move or resize. The picture is redrawn only when the new size changes whether the
// 400-line mode fits, and not in full screen.
void configure_event()
{
  display_forget_window_size();
  XWindowAttributes wa;
  if (!XGetWindowAttributes(XD, PlixWin, &wa)) return;
  NoteMainWindowRect();
  PlaceToolbarButtons(wa.width);
  if (draw_grille_black < 10) draw_grille_black = 10;
  const bool can = WindowCanUse400(wa.width, wa.height);
  if (can != CanUse_400) {
    CanUse_400 = can;
    if (!FullScreen) {
      draw_end();
      draw(false);
    }
  }
  if (x_draw_surround_count < 10) x_draw_surround_count = 10;
}

void expose_event(XExposeEvent* ev)
{
  gwk::clip_to_expose_rect(XD, ev, DispGC);
  XWindowAttributes wa;
  XGetWindowAttributes(XD, PlixWin, &wa);
  // An exposure within the top 20 pixels skips the picture: y = 0 with height 20 does not pass,
  // height 21 does.
  if (ev->y + ev->height > TOOLBAR_HEIGHT) {
    draw_end();
    // When there is no picture to copy, the area inside the frame is filled with black.
    if (!Disp.Blit()) {
      XSetForeground(XD, DispGC, BlackCol);
      XFillRectangle(XD, PlixWin, DispGC, 2, 22, unsigned(wa.width - 4), unsigned(wa.height - 24));
    }
    Disp.Surround();
  }
  XSetForeground(XD, DispGC, BkCol);
  XFillRectangle(XD, PlixWin, DispGC, 0, 0, unsigned(wa.width), TOOLBAR_HEIGHT);
  // The clip set at the top must be removed, or later drawing with DispGC would stay limited to
  // this exposed part.
  XSetClipMask(XD, DispGC, None);
  XSync(XD, False);
}

// The captured pointer's buttons come as events too, so that a click whose press and release
// arrive together is seen: the frame's poll of the pointer would miss it.
void captured_button(unsigned button, bool down)
{
  // Button 3 becomes host button 1; other buttons are ignored here.
  if (button == Button1) HostMouseButton(0, down);
  else if (button == Button3) HostMouseButton(1, down);
}

int client_message(XEvent* e)
{
  const XClientMessageEvent* ev = &e->xclient;
  if (gwk::is_close_request(e)) {
    QuitPlixa();
  } else if (ev->message_type == RunPlixaAtom) {
    // Only our own request: a foreign client must not start or stop the machine.
    if (!RunMessagePosted) return 0;
    RunMessagePosted = false;
    // Starts if stopped and asks for a stop if running. In any other state the request is used up
    // without effect.
    if (runstate == 2) return 3;
    if (runstate == 0) {
      runstate = 1;
      SetPlixMouseMode(0);
    }
  } else if (ev->message_type == LoadSnapShotAtom) {
    if (!LoadSnapShotPending) return 0;
    // A snapshot is loaded only while stopped. Until then the message asks for a stop and sends
    // itself again with the same id, and the pending flag stays set so that the repeat is
    // accepted.
    if (runstate == 2) {
      LoadSnapShotPending = false;
      LoadSnapShotById(int(ev->data.l[0]));
    } else {
      runstate = 1;
      gwk::send_event(XD, PlixWin, LoadSnapShotAtom, ev->data.l[0], 0, 0, 0, 0);
    }
  }
  return 0;
}

}  // namespace

namespace {

void x_request_snapshot_load(int id)
{
  if (runstate == 0) runstate = 1;
  LoadSnapShotPending = true;
  gwk::send_event(XD, PlixWin, LoadSnapShotAtom, id, 0, 0, 0, 0);
}

}  // namespace

// Fills in the hooks behind functions such as PostRunMessage and CheckResetDisplay, which give
// neutral answers until this has run.
void InstallMainWindowX()
{
  shell_x.PostRunMessage = x_post_run_message;
  shell_x.RequestSnapShotLoad = x_request_snapshot_load;
  snapshot_menu_install();
  shell_x.CheckResetDisplay = x_check_reset_display;
  shell_x.PauseWhenInactive = x_pause_when_inactive;
  shell_x.SetWinSize = x_set_win_size;
  shell_x.IdleTimer = x_idle_timer;
  shell_x.SetMouseMode = SetPlixMouseMode;
  shell_x.PasteRequest = x_paste_request;
  shell_x.FocusMainWindow = x_focus_main_window;
  shell_x.MainWindowFocused = x_main_window_focused;
  shell_x.Quit = QuitPlixa;
  InstallToolbarX();
}

// Returns 0 without a display or window, 1 when the window is ready. DispGC must exist before the
// icon pixmap is made with it.
int MakeGUI()
{
  if (!XD) return 0;
  HostKeyboardMappingFromDisplay(XD);
  UNIX_get_fake_VKs();
  InitKeyTable();
  RunPlixaAtom = XInternAtom(XD, "PlixaRun", False);
  LoadSnapShotAtom = XInternAtom(XD, "PlixaLoadSnapShot", False);
  const int scr = DefaultScreen(XD);
  XSetWindowAttributes swa;
  swa.backing_store = NotUseful;
  unsigned long mask = CWBackingStore;
  if (colormap) {
    swa.colormap = colormap;
    mask |= CWColormap;
  }
  PlixWin = XCreateWindow(XD, RootWindow(XD, scr), 200, 200, 324, 224, 0, CopyFromParent,
                          InputOutput, CopyFromParent, mask, &swa);
  if (!PlixWin) return 0;
  gwk::load_res(XD);
  XSetWMProtocols(XD, PlixWin, &gwk::XA_WM_DELETE_WINDOW, 1);
  DispGC = XCreateGC(XD, PlixWin, 0, nullptr);
  XSetStandardProperties(XD, PlixWin, "Plixa VQX 3.6.1", "Plixa", None, _argv, _argc, nullptr);
  PlixWinIconPixmap = Ico16.CreateIconPixmap(14, DispGC);
  PlixWinIconMaskPixmap = Ico16.CreateMaskBitmap(14);
  SetWindowHints(XD, PlixWin, true, NormalState, PlixWinIconPixmap, PlixWinIconMaskPixmap, 0, false);
  XSelectInput(XD, PlixWin, 0x23800F);
  SetProp(XD, PlixWin, cWinProc, reinterpret_cast<unsigned long>(PlixWinProc));

  MakeToolbar();

  // 16 x 16 bits take 32 bytes. The empty bitmap is both shape and mask, so the cursor is
  // invisible; X allows the pixmap to be freed once the cursor exists.
  char empty[32] = {};
  Pixmap blank = XCreateBitmapFromData(XD, PlixWin, empty, 16, 16);
  XColor black{};
  EmptyCursor = XCreatePixmapCursor(XD, blank, blank, &black, &black, 8, 8);
  XFreePixmap(XD, blank);
  return 1;
}

int PlixWinProc(void*, Window, XEvent* ev)
{
  // This event number is known only at run time, so it cannot be a case label below.
  if (ev->type == Disp.SHMCompletion) {
    Disp.asynchronous_blit_in_progress = false;
    return 0;
  }
  switch (ev->type) {
  case KeyPress:
  case KeyRelease:
    return key_event(&ev->xkey);
  case ButtonPress:
    // Buttons 4 and 5 are the wheel in X; they neither capture the mouse nor start the emulation.
    if (ev->xbutton.button == 4 || ev->xbutton.button == 5) break;
    if (runstate == 0 && plix_mousemode == 1) {
      captured_button(ev->xbutton.button, true);
    } else if (runstate == 0 && plix_mousemode == 0) {
      // A click on the picture captures the mouse. That click itself is not passed on to the ST.
      if (ev->xbutton.y > TOOLBAR_HEIGHT) {
        SetForegroundWindow(PlixWin, ev->xbutton.time);
        SetPlixMouseMode(1);
      }
    } else if (runstate == 2 && StartEmuOnClick) {
      PostRunMessage();
    }
    break;
  case ButtonRelease:
    if (plix_mousemode == 1) captured_button(ev->xbutton.button, false);
    break;
  case FocusIn:
    bAppActive = true;
    // Auto-repeat is a setting of the whole X server, so it is switched back on when the focus
    // leaves.
    XAutoRepeatOff(XD);
    break;
  case FocusOut:
    // The real focus is asked for, because X can also send FocusOut when the focus has not moved
    // to another window.
    if (GetForegroundWindow() != PlixWin) {
      XAutoRepeatOn(XD);
      SetPlixMouseMode(0);
      // Releases that happen in another window are not seen here, so keys held now would stay
      // down. UpdateSTKeys must follow the clearing to work from the new states.
      for (int16_t& k : KeyState) k = 0;
      UpdateSTKeys();
      bAppActive = false;
    }
    break;
  case Expose:
    expose_event(&ev->xexpose);
    break;
  case DestroyNotify:
    // Another client destroyed it, and the tool bar with it: nothing may be drawn there again.
    LostMainWindow = PlixWin;
    hints.remove_all_children(PlixWin);
    gwk::forget_children_of(PlixWin);
    // Cleared before QuitPlixa so that code testing PlixWin no longer uses the dead window. The
    // two calls above still need the old value.
    PlixWin = 0;
    QuitPlixa();
    return 1;
  case UnmapNotify:
    bAppMinimized = true;
    break;
  case MapNotify:
    bAppActive = true;
    bAppMinimized = false;
    break;
  case ConfigureNotify:
    configure_event();
    break;
  case SelectionNotify:
    selection_event(&ev->xselection);
    break;
  case ClientMessage:
    return client_message(ev);
  }
  return 0;
}

// Takes the picture size and adds the frame and tool bar: 320 x 200 gives 324 x 224, which is also
// the smallest size allowed. While minimised the window is not resized, but the minimum is still
// set.
void SetPlixWinSize(int w, int h, int, int)
{
  if (!XD || !PlixWin) return;
  if (!bAppMinimized) {
    XResizeWindow(XD, PlixWin, unsigned(w + 4), unsigned(h + 24));
    display_forget_window_size();
    // Zero width and height mean the whole window, and True brings an Expose event that repaints
    // it.
    XClearArea(XD, PlixWin, 0, 0, 0, 0, True);
  }
  XSizeHints* hints_rec = XAllocSizeHints();
  if (hints_rec) {
    hints_rec->flags = PMinSize;
    hints_rec->min_width = 324;
    hints_rec->min_height = 224;
    XSetWMNormalHints(XD, PlixWin, hints_rec);
    XFree(hints_rec);
  }
}

// Mode 1 confines the pointer to the window and hides it; other modes release it. The mode is
// stored even without a display.
void SetPlixMouseMode(int mode)
{
  plix_mousemode = mode;
  if (!XD) return;
  if (mode == 1) {
    hints.dismiss();  // the pointer leaves whatever it rested on
    window_mouse_centre_x = 164;
    window_mouse_centre_y = 124;
    if (PlixWin) {
      XGrabPointer(XD, PlixWin, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                   GrabModeAsync, PlixWin, EmptyCursor, CurrentTime);
      XWarpPointer(XD, None, PlixWin, 0, 0, 0, 0, window_mouse_centre_x, window_mouse_centre_y);
      // The warp is no motion of the user's: the frame work must not read the old place.
      HostPointerMoved(window_mouse_centre_x, window_mouse_centre_y);
    }
  } else {
    // Releasing the mouse in full screen also stops a running emulation.
    if (FullScreen && runstate == 0) runstate = 1;
    XUngrabPointer(XD, CurrentTime);
  }
  // Motion and clicks gathered under the old mode are thrown away so that the ST does not receive
  // them after the switch.
  mouse_move_since_last_interrupt_x = mouse_move_since_last_interrupt_y = 0;
  mouse_change_since_last_interrupt = false;
  HostMouseForgetPresses();
}

void StartIdleTimer() { x_idle_timer(true); }
