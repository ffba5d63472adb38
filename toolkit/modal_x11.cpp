// The event wait and modal dialogs. The wait sleeps on the X connection until an event comes,
// the wake-up descriptor can be read, the next timer is due or the timeout ends, whichever is
// first; a modal loop keeps dispatching events to every window but holds back input to
// windows that do not belong to the dialog (their cModal tag is neither the dialog nor -1). A
// box may open inside another's loop (a chooser's question): the inner loop hands the outer
// one back its answer and focus, and a close request held back for another window is
// delivered once it ends.
#include <vector>

#include "shell/shell.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

int gwk::modal_result = 0;
Window gwk::modal_focus_win = 0;
void (*gwk::modal_notifyproc)(bool) = nullptr;

int gwk::wake_fd = -1;
void (*gwk::wake_proc)() = nullptr;
int (*gwk::sleep_proc)(int, int, bool, uint32_t) = WaitEitherReadableUntil;

bool gwk::wait_for_event(Display* disp, XEvent* out, unsigned long timeout_ms,
                         unsigned long timer_slack_ms) {
  uint32_t deadline = clock_proc() + uint32_t(timeout_ms);
  for (;;) {
    // In the slack's stretch before the timeout the timers wait for the caller's next check:
    // the timeout is the caller's deadline, and a timer's cost would make it late.
    const bool timers_now = !(timeout_ms && timer_slack_ms &&
                              int32_t(deadline - clock_proc()) <= int32_t(timer_slack_ms));
    if (timers_now) check_timers();
    // XPending also sends what is buffered, so nothing waits on a request not yet sent.
    if (XPending(disp)) {
      XNextEvent(disp, out);
      return true;
    }
    // Signed difference: a deadline just past the clock's wrap is still ahead.
    const uint32_t now = clock_proc();
    if (timeout_ms && int32_t(now - deadline) >= 0) return false;
    // One wait for the connection, the wake-up descriptor, the next timer and the timeout,
    // whichever comes first.
    uint32_t wake = deadline;
    bool until_wake = timeout_ms != 0;
    uint32_t due;
    if (timers_now && next_timer_due(&due) &&
        (!until_wake || int32_t(wake - due) > int32_t(timer_slack_ms))) {
      wake = due;
      until_wake = true;
    }
    // The timers' clock may not be the host's: the wait is measured from now on both.
    const int woke = sleep_proc(ConnectionNumber(disp), wake_proc ? wake_fd : -1, !until_wake,
                                timeGetTime() + (wake - now));
    if (woke < 0) return false;
    if (woke & 2) {
      wake_proc();
      continue;
    }
    // The connection stayed quiet until the timeout: there is nothing to read, and unless a
    // timer may run and is due there is nothing to send either.
    if (woke == 0 && timeout_ms && int32_t(clock_proc() - deadline) >= 0 &&
        (timer_slack_ms || !next_timer_due(&due) || int32_t(due - clock_proc()) > 0))
      return false;
  }
}

static void dispatch(Display* disp, XEvent* ev) {
  Window w = ev->xany.window;
  WINDOWPROC proc = WINDOWPROC(GetProp(disp, w, cWinProc));
  if (proc) proc((void*)GetProp(disp, w, cWinThis), w, ev);
}

int gwk::modal_but_np(gwk_button* but, int code, int*) {
  if (code == 1) modal_result = but->id;
  return 0;
}

Window gwk::create_modal_dialog(Display* disp, int w, int h, const char* title,
                                bool with_buttons) {
  load_res(disp);
  if (with_buttons) h += 35;
  int scr = DefaultScreen(disp);
  XSetWindowAttributes swa{};
  swa.background_pixel = col_bk;
  swa.backing_store = NotUseful;
  Window win = XCreateWindow(disp, DefaultRootWindow(disp), (DisplayWidth(disp, scr) - w) / 2,
                             (DisplayHeight(disp, scr) - h) / 2, unsigned(w), unsigned(h), 0,
                             CopyFromParent, InputOutput, CopyFromParent,
                             CWBackPixel | CWBackingStore, &swa);
  if (win == 0) return 0;
  if (colormap) XSetWindowColormap(disp, win, colormap);
  SetProp(disp, win, cWinProc, (unsigned long)modal_dialog_winproc);
  SetProp(disp, win, cWinThis, (unsigned long)disp);
  Atom proto = XA_WM_DELETE_WINDOW;
  XSetWMProtocols(disp, win, &proto, 1);
  XSelectInput(disp, win, StructureNotifyMask | ExposureMask);
  XStoreName(disp, win, title);
  unix_non_resizable_window(disp, win);
  XWMHints* wh = XAllocWMHints();
  if (wh) {
    wh->flags = InputHint | StateHint | XUrgencyHint;
    wh->input = True;
    wh->initial_state = NormalState;
    XSetWMHints(disp, win, wh);
    XFree(wh);
  }
  if (with_buttons) {
    int half = (w - 20) / 2;
    new gwk_button(disp, win, 10, h - 35, half - 5, 25, modal_but_np, nullptr, 1,
                   Translation("OK"), 1, col_bk, font);
    new gwk_button(disp, win, half + 15, h - 35, half - 5, 25, modal_but_np, nullptr, 1,
                   Translation("Cancel"), 2, col_bk, font);
  }
  return win;
}

int gwk::modal_dialog_winproc(void* disp_p, Window win, XEvent* ev) {
  Display* disp = static_cast<Display*>(disp_p);
  if (ev == nullptr) return 0;
  switch (ev->type) {
    case ClientMessage:
      if (is_close_request(ev) && modal_result == 0) modal_result = 2;
      break;
    case MapNotify:
      if (modal_focus_win) XSetInputFocus(disp, modal_focus_win, RevertToParent, CurrentTime);
      break;
    case Expose:
      if (ev->xexpose.count == 0) {
        XWindowAttributes wa;
        XGetWindowAttributes(disp, win, &wa);
        draw_border(disp, win, gc, 0, 0, wa.width, wa.height, 2, col_border_light,
                    col_border_dark);
      }
      break;
  }
  return 0;
}

void gwk::modal_children(Display* disp, Window win, Window value) {
  for (gwk* g = first_gwk; g; g = g->next) {
    if (g->display == nullptr || g->parent != win || g->handle == 0) continue;
    if (g->is_container) modal_children(disp, g->handle, value);
    if (value) SetProp(disp, g->handle, cModal, value);
    else RemoveProp(disp, g->handle, cModal);
  }
}

bool gwk::suppress_mess_for_modal(Display*, XEvent* ev) {
  switch (ev->type) {
    case KeyPress:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case FocusIn:
      return true;
    case ClientMessage:
      return is_close_request(ev);
  }
  return false;
}

namespace {
int modal_depth = 0;  // modal loops running, each inside the one before
}  // namespace

int gwk::show_modal_dialog(Display* disp, Window dialog, bool map, Window focus) {
  if (modal_notifyproc) modal_notifyproc(true);
  const int outer_result = modal_result;
  const Window outer_focus = modal_focus_win;
  modal_depth++;
  XEvent ev;
  while (XPending(disp)) {
    if (wait_for_event(disp, &ev, 50)) dispatch(disp, &ev);
  }
  if (map) {
    modal_children(disp, dialog, dialog);
    SetProp(disp, dialog, cModal, dialog);
    XMapWindow(disp, dialog);
    modal_focus_win = focus;
  }
  modal_result = 0;
  // A window closed meanwhile (the main window, another dialog) must not be forgotten: its
  // request waits for the end of this loop.
  std::vector<XEvent> held_closes;
  do {
    if (!wait_for_event(disp, &ev, 0)) continue;
    Window w = ev.xany.window;
    if (GetProp(disp, w, cWinProc) == 0) continue;
    Window owner = GetProp(disp, w, cModal);
    if (owner == dialog || owner == Window(-1)) {
      dispatch(disp, &ev);
    } else if (suppress_mess_for_modal(disp, &ev)) {
      if (ev.type == FocusIn) XRaiseWindow(disp, dialog);
      if (ev.type == ClientMessage) held_closes.push_back(ev);
    } else {
      dispatch(disp, &ev);
    }
  } while (modal_result == 0 || XPending(disp));
  const int result = modal_result;
  for (size_t i = held_closes.size(); i-- > 0;) XPutBackEvent(disp, &held_closes[i]);
  modal_depth--;
  if (modal_depth > 0) {
    // The outer loop goes on as it was: its answer so far, and its focus window once this box
    // has gone.
    modal_result = outer_result;
    modal_focus_win = outer_focus;
    XWindowAttributes wa;
    if (outer_focus && XGetWindowAttributes(disp, outer_focus, &wa) && wa.map_state == IsViewable)
      XSetInputFocus(disp, outer_focus, RevertToParent, CurrentTime);
  }
  return result;
}

void gwk::destroy_modal_dialog(Display* disp, Window dialog) {
  modal_children(disp, dialog, 0);
  destroy_children_of(dialog);
  RemoveProp(disp, dialog, cWinProc);
  RemoveProp(disp, dialog, cWinThis);
  RemoveProp(disp, dialog, cModal);
  kill_timer(dialog, ALL_IDS);
  XDestroyWindow(disp, dialog);
  free_res(disp);
  if (modal_notifyproc) modal_notifyproc(false);
}
