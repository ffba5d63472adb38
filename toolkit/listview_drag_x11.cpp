// Dragging an item out of a list view: the list grabs the pointer with a cursor picturing the
// item, the highlight follows the pointer over items that accept the drop, and the release
// hands the owner a drop record that lives only during that call.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace {
// The cursor: an arrow and the item's text in a box. Its size is capped at what the server
// takes (XQueryBestCursor); when the picture would not fit the plain arrow is used.
Cursor make_drag_cursor(gwk_listview* lv, const char* text) {
  Display* d = lv->display;
  std::string t = text ? text : "";
  size_t cut = t.find('\x01');
  if (cut != std::string::npos) t.resize(cut);
  int tw = gwk::get_text_width(d, t.c_str());
  int cw = (tw + 12 + 31) / 32 * 32, ch = lv->row_height + 8;
  unsigned bw = 0, bh = 0;
  XQueryBestCursor(d, lv->handle, unsigned(cw), unsigned(ch), &bw, &bh);
  if (int(bw) < cw || int(bh) < ch) return gwk::arrow_cursor;
  int ascent = gwk::font ? gwk::font->ascent : 10, descent = gwk::font ? gwk::font->descent : 3;
  int base = (lv->row_height + ascent - descent) / 2 + 8;
  std::vector<char> zero(size_t(cw / 8) * size_t(ch), 0);
  Pixmap src = XCreateBitmapFromData(d, lv->handle, zero.data(), unsigned(cw), unsigned(ch));
  Pixmap msk = XCreateBitmapFromData(d, lv->handle, zero.data(), unsigned(cw), unsigned(ch));
  GC gc = XCreateGC(d, src, 0, nullptr);
  XSetForeground(d, gc, 1);
  if (gwk::font) XSetFont(d, gc, gwk::font->fid);
  for (int k = 5; k >= 1; k--) XDrawLine(d, src, gc, 1, 6 - k, k, 6 - k);
  XDrawLine(d, src, gc, 1, 1, 8, 8);
  XDrawString(d, src, gc, 10, base, t.c_str(), int(t.size()));
  XDrawRectangle(d, src, gc, 8, 8, unsigned(tw + 3), unsigned(std::max(1, lv->row_height - 1)));
  for (int k = 7; k >= 1; k--) XDrawLine(d, msk, gc, 0, 7 - k, k, 7 - k);
  XDrawLine(d, msk, gc, 1, 1, 8, 8);
  XDrawLine(d, msk, gc, 1, 2, 8, 9);
  XDrawLine(d, msk, gc, 2, 1, 9, 8);
  XFillRectangle(d, msk, gc, 8, 8, unsigned(tw + 4), unsigned(lv->row_height));
  XFreeGC(d, gc);
  Colormap cm = DefaultColormap(d, DefaultScreen(d));
  XColor fg{}, bg{};
  fg.pixel = BlackPixel(d, DefaultScreen(d));
  bg.pixel = lv->col_bg;
  XQueryColor(d, cm, &fg);
  XQueryColor(d, cm, &bg);
  Cursor c = XCreatePixmapCursor(d, src, msk, &fg, &bg, 0, 0);
  XFreePixmap(d, src);
  XFreePixmap(d, msk);
  return c;
}
}  // namespace

void gwk_listview::drag_start(int i) {
  if (i < 0 || i >= item_list.NumStrings) return;
  if (notifyproc && notifyproc(this, 11, i)) return;
  dragged_item = i;
  changesel(i);
  Cursor c = make_drag_cursor(this, item_list[i].String);
  drag_cursor = c == gwk::arrow_cursor ? 0 : c;
  XGrabPointer(display, handle, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
               GrabModeAsync, GrabModeAsync, None, c, CurrentTime);
}

void gwk_listview::drag_move(int mx, int my) {
  int ih = inner_height();
  if (my < -10 || my > ih + 10) return;
  bool outside = mx < 0 || mx > item_column_width() || my < 0 || my > ih;
  int n = item_list.NumStrings;
  if (n == 0) return;
  int idx = int(std::clamp<int64_t>((my + scroll_y) / row_height, 0, n - 1));
  if (my + scroll_y < 0) idx = 0;
  if (!outside && notifyproc && notifyproc(this, 6, idx)) outside = true;
  if (outside) {
    changesel(dragged_item);
    make_item_visible(idx);
  } else {
    changesel(idx);
  }
}

void gwk_listview::drag_end(int mx, int my) {
  int dragged = dragged_item;
  dragged_item = -1;
  XUngrabPointer(display, CurrentTime);
  if (drag_cursor) {
    XFreeCursor(display, drag_cursor);
    drag_cursor = 0;
  }
  if (notifyproc == nullptr) return;
  gwk_listview_drop_struct drop{};
  drop.x = mx;
  drop.y = my;
  drop.dragged = dragged;
  drop.button = drag_button;
  int64_t t = my + scroll_y < 0 ? -1 : (my + scroll_y) / row_height;
  drop.target = (t < 0 || t >= item_list.NumStrings) ? -1 : int(t);
  if (drop.target >= 0 && notifyproc(this, 6, drop.target)) drop.target = -1;
  drop.inside = mx >= 0 && mx <= item_column_width() && my >= 0 && my <= inner_height();
  notifyproc(this, 7, intptr_t(&drop));
}

bool gwk_listview::is_dropped_in(gwk_listview_drop_struct* drop, gwk* other) {
  if (drop == nullptr || other == nullptr) return false;
  int X = x + drop->x, Y = y + drop->y;
  return other->x <= X && X <= other->x + other->w && other->y <= Y && Y <= other->y + other->h;
}
