// gwk_popuphints: hint texts registered per window. A 100 ms timer follows the pointer; once it
// has rested 500 ms on a registered window, that window's hint opens below the pointer and stays
// for 10000 ms or until the pointer moves on. No hint shows while a popup menu is open.
#include <cstring>

#include "support/host.h"
#include "toolkit/toolkit.h"

gwk_popuphints hints;

namespace {
constexpr int HINT_TIMER_ID = 1;
constexpr uint32_t REST_MS = 500, SHOW_MS = 10000;
// The timer's key: no X window has this id.
constexpr Window HINT_TIMER_WIN = 0x3615E94;
}  // namespace

void gwk_popuphints::add(Window win, const char* text, Window parent) {
  remove(win);
  entries.push_back(Entry{win, parent, EasyStr(text ? text : "")});
}

void gwk_popuphints::remove(Window win) {
  for (size_t i = 0; i < entries.size();) {
    if (entries[i].win == win) {
      if (rest_win == win) hide(), rest_win = 0;
      entries.erase(entries.begin() + long(i));
    } else {
      i++;
    }
  }
}

void gwk_popuphints::remove_all_children(Window par) {
  for (size_t i = 0; i < entries.size();) {
    if (entries[i].parent == par) {
      if (rest_win == entries[i].win) hide(), rest_win = 0;
      entries.erase(entries.begin() + long(i));
    } else {
      i++;
    }
  }
}

void gwk_popuphints::start() {
  if (display == nullptr || running) return;
  gwk::load_res(display);
  running = true;
  rest_win = 0;
  gwk::set_timer(HINT_TIMER_WIN, HINT_TIMER_ID, 100, timer_proc, this);
}

void gwk_popuphints::stop() {
  if (!running) return;
  gwk::kill_timer(HINT_TIMER_WIN, HINT_TIMER_ID);
  hide();
  running = false;
  rest_win = 0;
  gwk::free_res(display);
}

int gwk_popuphints::timer_proc(void* data, Window, int) {
  static_cast<gwk_popuphints*>(data)->poll();
  return 0;
}

void gwk_popuphints::hide() {
  if (hint_win == 0 || display == nullptr) return;
  gwk::RemoveProp(display, hint_win, cWinProc);
  gwk::RemoveProp(display, hint_win, cWinThis);
  gwk::RemoveProp(display, hint_win, gwk::cModal);
  XDestroyWindow(display, hint_win);
  XFlush(display);
  hint_win = 0;
}

void gwk_popuphints::show(const Entry& e, int root_x, int root_y) {
  hide();
  XFontStruct* f = gwk::font;
  int tw = f ? XTextWidth(f, e.text.c_str(), e.text.Length()) : 0;
  int th = f ? f->ascent + f->descent : 10;
  int scr = DefaultScreen(display);
  int ww = tw + 8, wh = th + 4;
  int hx = root_x, hy = root_y + 20;
  if (hx + ww > DisplayWidth(display, scr)) hx = DisplayWidth(display, scr) - ww;
  if (hy + wh > DisplayHeight(display, scr)) hy = root_y - wh - 4;
  if (hx < 0) hx = 0;
  if (hy < 0) hy = 0;
  XSetWindowAttributes swa{};
  swa.override_redirect = True;
  swa.background_pixel = GetColourValue(display, 0xFFFF, 0xFFFF, 0xE000, gwk::col_white);
  swa.border_pixel = gwk::col_black;
  hint_win = XCreateWindow(display, DefaultRootWindow(display), hx, hy, unsigned(ww),
                           unsigned(wh), 1, CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixel | CWBorderPixel, &swa);
  gwk::SetProp(display, hint_win, cWinProc, (unsigned long)WinProc);
  gwk::SetProp(display, hint_win, cWinThis, (unsigned long)this);
  gwk::SetProp(display, hint_win, gwk::cModal, (unsigned long)-1);
  XSelectInput(display, hint_win, ExposureMask);
  XMapRaised(display, hint_win);
  XFlush(display);
  shown_since = gwk::clock_proc();
}

int gwk_popuphints::WinProc(void* p, Window win, XEvent* ev) {
  auto* hp = static_cast<gwk_popuphints*>(p);
  if (ev && ev->type == Expose && ev->xexpose.count == 0 && win == hp->hint_win) {
    for (const Entry& e : hp->entries) {
      if (e.win != hp->rest_win || gwk::font == nullptr) continue;
      XSetForeground(hp->display, gwk::gc, gwk::col_black);
      XDrawString(hp->display, win, gwk::gc, 4, 2 + gwk::font->ascent, e.text.c_str(),
                  e.text.Length());
    }
  }
  return 0;
}

// A click, or the pointer taken for the ST mouse, ends the rest's hint: it goes at once (the
// 100 ms poll misses a quick click) and comes back only once the pointer rests elsewhere.
void gwk_popuphints::dismiss() {
  hide();
  shown_for_rest = true;
}

// The deepest window under the pointer, walking down from the root.
void gwk_popuphints::poll() {
  if (display == nullptr) return;
  if (gwk::popup_active) {
    hide();
    shown_for_rest = true;
    return;
  }
  Window root = DefaultRootWindow(display), w = root, child = 0, r;
  int rx = 0, ry = 0, wx, wy;
  unsigned int mask;
  Window under = 0;
  for (;;) {
    if (!XQueryPointer(display, w, &r, &child, &rx, &ry, &wx, &wy, &mask)) break;
    if (child == 0) break;
    w = child;
  }
  under = w;
  const Entry* hit = nullptr;
  for (const Entry& e : entries) {
    if (e.win == under) hit = &e;
  }
  uint32_t now = gwk::clock_proc();
  Window hit_win = hit ? hit->win : 0;
  if (hit_win != rest_win || rx != rest_x || ry != rest_y || mask & (Button1Mask | Button2Mask | Button3Mask)) {
    if (hint_win && (hit_win != rest_win || mask)) hide();
    if (hit_win != rest_win) shown_for_rest = false;
    if (mask) shown_for_rest = true;
    rest_win = hit_win;
    rest_x = rx;
    rest_y = ry;
    rest_since = now;
    return;
  }
  if (hit == nullptr) return;
  if (hint_win == 0 && !shown_for_rest && now - rest_since >= REST_MS && hit->text.NotEmpty()) {
    show(*hit, rx, ry);
    shown_for_rest = true;
  } else if (hint_win && now - shown_since >= SHOW_MS) {
    hide();
  }
}
