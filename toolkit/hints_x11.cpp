// gwk_popuphints: hint texts registered per window. A 100 ms timer follows the pointer; once it
// has rested 500 ms on a registered window, that window's hint opens below the pointer and stays
// for 10000 ms or until the pointer moves on. No hint shows while a popup menu or a drop-down
// list is open, nor on a window clicked until the pointer has left it: a quick click falls
// between two polls, so the click itself is reported (dismiss). A hint is drawn whole before
// its window is mapped, wrapped to fit the screen.
#include <algorithm>
#include <cstring>

#include "support/host.h"
#include "toolkit/toolkit.h"

gwk_popuphints hints;

namespace {
constexpr int HINT_TIMER_ID = 1;
constexpr uint32_t REST_MS = 500, SHOW_MS = 10000;
constexpr int WRAP_W = 400;   // the widest line of a hint's text
constexpr int PAD_X = 4, PAD_Y = 2, BORDER = 1;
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
  gwk::RemoveProp(display, hint_win, gwk::cModal);
  XDestroyWindow(display, hint_win);
  XFlush(display);
  hint_win = 0;
}

std::vector<std::string> gwk_popuphints::wrap(const char* text, int max_w) {
  auto width = [](const std::string& t) {
    return gwk::font ? XTextWidth(gwk::font, t.c_str(), int(t.size())) : int(t.size()) * 8;
  };
  std::vector<std::string> lines;
  std::string line;
  for (const char* p = text ? text : ""; *p;) {
    while (*p == ' ') p++;
    const char* end = p;
    while (*end && *end != ' ') end++;
    if (end == p) break;
    std::string word(p, end);
    p = end;
    std::string joined = line.empty() ? word : line + " " + word;
    if (width(joined) <= max_w) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word too wide alone goes over several lines.
    while (width(word) > max_w && word.size() > 1) {
      size_t n = 1;
      while (n < word.size() && width(word.substr(0, n + 1)) <= max_w) n++;
      lines.push_back(word.substr(0, n));
      word.erase(0, n);
    }
    line = word;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

void gwk_popuphints::show(const Entry& e, int root_x, int root_y) {
  hide();
  XFontStruct* f = gwk::font;
  int scr = DefaultScreen(display);
  const int sw = DisplayWidth(display, scr), sh = DisplayHeight(display, scr);
  const int outside = 2 * (PAD_X + BORDER);
  std::vector<std::string> lines = wrap(e.text.c_str(), std::max(1, std::min(WRAP_W, sw - outside)));
  int tw = 0;
  for (const std::string& l : lines)
    tw = std::max(tw, f ? XTextWidth(f, l.c_str(), int(l.size())) : int(l.size()) * 8);
  const int lh = f ? f->ascent + f->descent : 10;
  int ww = tw + 2 * PAD_X, wh = int(lines.size()) * lh + 2 * PAD_Y;
  int hx = root_x, hy = root_y + 20;
  if (hx + ww + 2 * BORDER > sw) hx = sw - ww - 2 * BORDER;
  if (hy + wh + 2 * BORDER > sh) hy = root_y - wh - 2 * BORDER - 4;
  if (hx < 0) hx = 0;
  if (hy < 0) hy = 0;
  Window root = DefaultRootWindow(display);
  // The picture goes in as the window's background, so the server shows it from the map on.
  Pixmap pic = XCreatePixmap(display, root, unsigned(ww), unsigned(wh),
                             unsigned(DefaultDepth(display, scr)));
  XSetForeground(display, gwk::gc, GetColourValue(display, 0xFFFF, 0xFFFF, 0xE000, gwk::col_white));
  XFillRectangle(display, pic, gwk::gc, 0, 0, unsigned(ww), unsigned(wh));
  XSetForeground(display, gwk::gc, gwk::col_black);
  for (size_t i = 0; f && i < lines.size(); i++)
    XDrawString(display, pic, gwk::gc, PAD_X, PAD_Y + int(i) * lh + f->ascent, lines[i].c_str(),
                int(lines[i].size()));
  XSetWindowAttributes swa{};
  swa.override_redirect = True;
  swa.background_pixmap = pic;
  swa.border_pixel = gwk::col_black;
  hint_win = XCreateWindow(display, root, hx, hy, unsigned(ww), unsigned(wh), BORDER,
                           CopyFromParent, InputOutput, CopyFromParent,
                           CWOverrideRedirect | CWBackPixmap | CWBorderPixel, &swa);
  XFreePixmap(display, pic);
  gwk::SetProp(display, hint_win, gwk::cModal, (unsigned long)-1);
  XMapRaised(display, hint_win);
  XFlush(display);
  shown_since = gwk::clock_proc();
}

void gwk_popuphints::dismiss(Window clicked) {
  hide();
  shown_for_rest = true;
  clicked_win = clicked ? clicked : rest_win;
}

// The deepest window under the pointer, walking down from the root.
void gwk_popuphints::poll() {
  if (display == nullptr) return;
  if (gwk::popup_active || gwk::drop_list_active) {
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
  const bool held = mask & (Button1Mask | Button2Mask | Button3Mask);
  if (under != clicked_win) clicked_win = 0;
  if (held) clicked_win = under;
  if (hit_win != rest_win || rx != rest_x || ry != rest_y || held) {
    if (hint_win && (hit_win != rest_win || held)) hide();
    // A window the pointer came to after a click on it has had its hint.
    if (hit_win != rest_win) shown_for_rest = hit_win != 0 && hit_win == clicked_win;
    if (held) shown_for_rest = true;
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
