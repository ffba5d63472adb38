// gwk_listview: items are painted into a back buffer the size of the item column, and only
// changed rows are copied to the window. The scroll offset is in pixels and 64-bit, so that
// lists of hundreds of thousands of items scroll without overflow. In drop-down mode the list
// is an override-redirect window on the root that grabs the pointer and acts like a menu.
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "toolkit/toolkit.h"

long gwk_listview::sb_but_down_time = 0;
Atom gwk_listview::sb_but_timer_atom = 0;

namespace {
void destroy_thunk(void* g) {
  gwk_listview::destroy(static_cast<gwk_listview*>(static_cast<gwk*>(g)));
}
void delete_thunk(void* g) { gwk_listview::delete_gwk_listview(static_cast<gwk*>(g)); }
int font_ascent() { return gwk::font ? gwk::font->ascent : 10; }
int font_descent() { return gwk::font ? gwk::font->descent : 3; }
}  // namespace

gwk_listview::gwk_listview() {
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
}

void gwk_listview::delete_gwk_listview(gwk* g) {
  if (g) delete static_cast<gwk_listview*>(g);
}

int gwk_listview::create(Display* disp, Window par, int px, int py, int pw, int ph,
                         GWK_LISTVIEW_NOTIFYPROC notify, void* own) {
  owner = own;
  return create(disp, par, px, py, pw, ph, notify);
}

int gwk_listview::create(Display* disp, Window par, int px, int py, int pw, int ph,
                         GWK_LISTVIEW_NOTIFYPROC notify) {
  begin_create(disp, par);
  notifyproc = notify;
  col_bg = gwk::col_white;
  if (pw == 0) pw = get_max_width(disp);
  // A drop-down list is placed on the screen by its final size.
  if (pw < 1) pw = 1;
  if (ph < 1) ph = 1;
  XSetWindowAttributes swa{};
  swa.backing_store = NotUseful;
  unsigned long mask = CWBackingStore;
  if (drop_down) {
    place_on_screen(disp, par, px, py, pw, ph);
    parent = par = DefaultRootWindow(disp);
    swa.override_redirect = True;
    swa.cursor = gwk::arrow_cursor;
    mask |= CWOverrideRedirect | CWCursor;
  }
  make_window(disp, par, px, py, pw, ph, mask, &swa, (unsigned long)WinProc);
  XSelectInput(disp, handle,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   LeaveWindowMask | PointerMotionMask | Button1MotionMask | Button2MotionMask |
                   Button3MotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask);
  sb_but_timer_atom = XInternAtom(disp, "GWK_Button_Timer", False);
  row_height = font_ascent() + font_descent() + 2;
  if (view_mode == 1 && row_height <= 17) row_height = 18;
  find_text = "";
  if (drop_down) XMapRaised(disp, handle);
  else XMapWindow(disp, handle);
  if (drop_down) {
    gwk::drop_list_active = handle;
    gwk::SetProp(disp, handle, gwk::cModal, (unsigned long)-1);
    XGrabPointer(disp, handle, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    mouse_state = 2;
  }
  return 0;
}

void gwk_listview::destroy(gwk_listview* lv) {
  if (lv->display == nullptr) return;
  Display* d = lv->display;
  if (lv->dragged_item >= 0) {
    XUngrabPointer(d, CurrentTime);
    lv->dragged_item = -1;
  }
  if (lv->drag_cursor) {
    XFreeCursor(d, lv->drag_cursor);
    lv->drag_cursor = 0;
  }
  if (lv->drop_down) {
    if (gwk::drop_list_active == lv->handle) gwk::drop_list_active = 0;
    XUngrabPointer(d, CurrentTime);
    gwk::RemoveProp(d, lv->handle, gwk::cModal);
  }
  gwk::RemoveProp(d, lv->handle, cWinProc);
  gwk::RemoveProp(d, lv->handle, cWinThis);
  gwk::kill_timer(lv->handle, ALL_IDS);
  XDestroyWindow(d, lv->handle);
  if (lv->back_buffer) XFreePixmap(d, lv->back_buffer);
  if (lv->back_gc) XFreeGC(d, lv->back_gc);
  lv->back_buffer = 0;
  lv->back_gc = 0;
  gwk::free_res(d);
  lv->display = nullptr;
  lv->handle = 0;
  lv->current_item = -1;
  lv->mouse_state = 0;
  lv->sb_action = 0;
  lv->sb_drag_anchor = -999;
}

int gwk_listview::get_max_width(Display* disp) {
  int best = 2 * border;
  for (int i = 0; i < item_list.NumStrings; i++) {
    int tw = gwk::get_text_width(disp, item_list[i].String) + 2 * border + 15;
    if (view_mode == 1 && icons) tw += icons->IconWidth + 5;
    best = std::max(best, tw);
  }
  return best;
}

int gwk_listview::additem(const char* text) { return item_list.Add(text, 0); }
int gwk_listview::additem(const char* text, int data) { return item_list.Add(text, data); }

int gwk_listview::select_item_by_data(int value, int column) {
  for (int i = 0; i < item_list.NumStrings; i++) {
    ESLEntry& e = item_list[i];
    if (column >= 0 && column < e.NumData && e.Data[column] == value) {
      changesel(i);
      return i;
    }
  }
  return -1;
}

void gwk_listview::contents_change() {
  if (handle == 0) return;
  scroll_y = 0;
  draw(true, true, true);
}

int gwk_listview::getitemsperscreen() {
  if (handle == 0 || row_height <= 0) return 20;
  return inner_height() / row_height;
}

void gwk_listview::scrollto(int64_t ny) {
  int64_t top = std::max<int64_t>(0, total_height() + 2 * border - h);
  ny = std::clamp<int64_t>(ny, 0, top);
  if (ny == scroll_y) return;
  scroll_y = ny;
  draw(true, true, true);
  if (display) XFlush(display);
}

void gwk_listview::make_item_visible(int i) {
  int64_t old = scroll_y;
  int64_t first = (scroll_y + row_height - 1) / row_height;
  if (i < first) {
    scroll_y = int64_t(i) * row_height;
  } else if (int64_t(i + 1) * row_height >= scroll_y + h) {
    scroll_y = std::max<int64_t>(0, int64_t(i + 1) * row_height + 2 * border - h);
  }
  if (scroll_y != old) draw(true, true, true);
}

void gwk_listview::draw_item(int i, int ry, unsigned long bg, unsigned long fg) {
  if (display == nullptr || handle == 0 || back_buffer == 0) return;
  int cw = item_column_width(), ih = inner_height();
  if (cw < 0 || ih < 0 || i < 0 || i >= item_list.NumStrings) return;
  ESLEntry& e = item_list[i];
  int top = ry - border;
  XSetForeground(display, back_gc, bg);
  XFillRectangle(display, back_buffer, back_gc, 0, top, unsigned(cw), unsigned(row_height));
  XSetForeground(display, back_gc, fg);
  int tx = 5;
  const char* text = e.String ? e.String : "";
  if (view_mode == 1 && icons) {
    if (text[0] == 0) tx = (w - border - icons->IconWidth - 12) / 2;
    int d0 = e.NumData > 0 ? e.Data[0] : 0;
    icons->DrawIcon(d0 - 101, back_buffer, back_gc, tx, top + (row_height - icons->IconHeight) / 2);
    XSetForeground(display, back_gc, fg);
    tx += icons->IconWidth + 5;
  }
  int base = top + (row_height + font_ascent() - font_descent()) / 2;
  int ncols = column_stops.NumItems;
  // Segments split at 0x01; segment s >= 1 at column s - 1. Without columns the whole text,
  // 0x01 bytes included, is the one segment.
  std::vector<std::string> seg(size_t(ncols) + 1);
  if (ncols == 0) {
    seg[0] = text;
  } else {
    size_t s = 0;
    for (const char* p = text; *p; p++) {
      if (*p == 1) {
        if (++s > size_t(ncols)) break;
      } else {
        seg[s] += *p;
      }
    }
  }
  int last_drawn = -1;
  for (int s = 0; s <= ncols; s++) {
    int pos = s == 0 ? tx : column_stops[s - 1];
    if (!seg[size_t(s)].empty() && pos >= 1) last_drawn = s;
  }
  auto width = [&](const std::string& str) {
    return gwk::font ? XTextWidth(gwk::font, str.c_str(), int(str.size())) : int(str.size()) * 8;
  };
  for (int s = 0; s <= ncols; s++) {
    int pos = s == 0 ? tx : column_stops[s - 1];
    std::string t = seg[size_t(s)];
    if (t.empty() || pos < 1) continue;
    // A segment ends before the next column; the last one ends inside the item column, so a
    // text cut by the list's edge shows it is cut.
    int space = std::max(1, cw - pos - 1);
    for (int c = s; s != last_drawn && c < ncols; c++) {
      if (column_stops[c] > pos) {
        space = std::max(1, column_stops[c] - pos - (trunc_mode == 2 ? 1 : 8));
        break;
      }
    }
    if (width(t) >= space) {
      if (trunc_mode == 1) {
        while (!t.empty()) {
          if (t.size() >= 2) t.replace(t.size() - 2, 2, "..");
          if (width(t) < space) break;
          t.pop_back();
        }
      } else {
        while (!t.empty() && width(t) >= space) t.pop_back();
      }
    }
    XDrawString(display, back_buffer, back_gc, pos, base, t.c_str(), int(t.size()));
  }
}

void gwk_listview::draw(bool, bool recalc, bool repaint) {
  if (display == nullptr || handle == 0) return;
  int ih = inner_height();
  if (recalc) {
    if (row_height <= 0) row_height = 20;
    if (total_height() > ih) {
      sb_shown = true;
      if (scroll_y + ih > total_height()) scroll_y = std::max<int64_t>(0, total_height() - ih);
    } else {
      sb_shown = false;
      sb_up_state = sb_down_state = 0;
      sb_drag_anchor = -999;
      scroll_y = 0;
    }
    int cw = item_column_width();
    draw_scrollbar(cw + (sb_shown ? 12 : 0), ih);
    bool made = false;
    unsigned bw = unsigned(std::max(1, cw)), bh = unsigned(std::max(1, ih));
    if (back_buffer) {
      Window r;
      int gx, gy;
      unsigned gw, gh, gb, gd;
      XGetGeometry(display, back_buffer, &r, &gx, &gy, &gw, &gh, &gb, &gd);
      if (gw != bw || gh != bh) {
        XFreePixmap(display, back_buffer);
        back_buffer = 0;
      }
    }
    if (back_buffer == 0) {
      back_buffer = XCreatePixmap(display, handle, bw, bh,
                                  unsigned(DefaultDepth(display, DefaultScreen(display))));
      made = true;
      if (back_gc == 0) {
        back_gc = XCreateGC(display, back_buffer, 0, nullptr);
        if (gwk::font) XSetFont(display, back_gc, gwk::font->fid);
      }
    }
    if (made || repaint) {
      int64_t first = scroll_y / row_height;
      int ry = border - int(scroll_y % row_height);
      int i = int(first);
      for (; i < item_list.NumStrings && ry < h; i++, ry += row_height)
        draw_item(i, ry, col_bg, gwk::col_black);
      int filled = ry - border;
      if (filled < ih) {
        XSetForeground(display, back_gc, col_bg);
        XFillRectangle(display, back_buffer, back_gc, 0, std::max(0, filled), bw,
                       unsigned(ih - std::max(0, filled)));
      }
    }
    if (cw > 0 && ih > 0)
      XCopyArea(display, back_buffer, handle, gwk::gc, 0, 0, unsigned(cw), unsigned(ih), border,
                border);
    if (current_item != -1) highlightitem(current_item, 1);
  }
  if (border) {
    bool focus = IsFocussed(display, handle);
    gwk::draw_border(display, handle, gwk::gc, 0, 0, w, h, border,
                     focus ? gwk::col_black : gwk::col_border_dark,
                     focus ? gwk::col_black : gwk::col_border_light);
  }
}

void gwk_listview::highlightitem(int i, int mode) {
  if (handle == 0 || back_buffer == 0 || i < 0 || i >= item_list.NumStrings) return;
  if (mode == 2) {
    int keep = current_item;
    current_item = -1;
    make_item_visible(i);
    current_item = keep;
  } else {
    int64_t first = (scroll_y + row_height - 1) / row_height;
    if (i < first - 1 || i > first + getitemsperscreen() + 2) return;
  }
  int64_t ry = border + int64_t(i) * row_height - scroll_y;
  if (ry + row_height < 0 || ry > h) return;
  if (mode == 0) draw_item(i, int(ry), col_bg, gwk::col_black);
  else draw_item(i, int(ry), gwk::col_sel_back, gwk::col_sel_fore);
  int cw = item_column_width(), ih = inner_height();
  int top = int(ry) - border, bottom = std::min(top + row_height, ih);
  top = std::max(0, top);
  if (cw > 0 && bottom > top)
    XCopyArea(display, back_buffer, handle, gwk::gc, 0, top, unsigned(cw), unsigned(bottom - top),
              border, border + top);
}

void gwk_listview::changesel(int i) {
  if (handle == 0) {
    current_item = i;
    return;
  }
  if (i == current_item) return;
  if (i < -1 || i >= item_list.NumStrings) i = -1;
  int old = current_item;
  current_item = i;
  if (old >= 0) highlightitem(old, 0);
  if (i >= 0) highlightitem(i, 2);
}

int gwk_listview::match_string(int start, const char* text, bool same) {
  int n = item_list.NumStrings;
  if (n == 0) return -1;
  if (start < 0) start = 0;
  if (start >= n) start = n - 1;
  size_t len = strlen(text);
  int i = same ? start : (start + 1) % n;
  for (;;) {
    const char* s = item_list[i].String;
    if (s && strlen(s) >= len && strncasecmp(s, text, len) == 0) return i;
    i = (i + 1) % n;
    if (i == start) {
      if (!same) {
        // Back at the start: it is tested last when the search began after it.
        const char* t = item_list[i].String;
        if (t && strlen(t) >= len && strncasecmp(t, text, len) == 0) return i;
      }
      return -1;
    }
  }
}

void gwk_listview::handle_keypress(Display* disp, XKeyEvent* ev) {
  if (disp == nullptr) return;
  KeySym ks = XLookupKeysym(ev, 0);
  if (notifyproc && notifyproc(this, 10, int(ks))) return;
  int n = item_list.NumStrings;
  if (n == 0) return;
  int target;
  switch (ks) {
    case XK_Return:
    case XK_KP_Enter:
      if (current_item != -1 && notifyproc) notifyproc(this, 2, current_item);
      return;
    case XK_Home: target = 0; break;
    case XK_Up: target = current_item - 1; break;
    case XK_Down: target = current_item + 1; break;
    case XK_Page_Up: target = current_item - getitemsperscreen(); break;
    case XK_Page_Down: target = current_item + getitemsperscreen(); break;
    case XK_End: target = n - 1; break;
    default: {
      char buf[32];
      KeySym dummy;
      int len = XLookupString(ev, buf, 31, &dummy, &compose_status);
      // Keys without text (Shift, F-keys) leave the selection and the search alone.
      if (len <= 0) return;
      buf[len] = 0;
      bool continuing = true;
      if (find_text.CompareNoCase(buf) == 0) {
        find_text = "";
        continuing = false;
      }
      if (ev->time > find_deadline) {
        find_text = buf;
        continuing = false;
      } else {
        find_text += buf;
      }
      find_deadline = ev->time + 500;
      target = match_string(current_item, find_text, continuing);
      if (target < 0) {
        find_text = "";
        return;
      }
      break;
    }
  }
  target = std::clamp(target, 0, n - 1);
  changesel(target);
  if (current_item != -1 && notifyproc) notifyproc(this, 1, current_item);
}
