// gwk_popup: the menu window lives only while the menu is open. It grabs the pointer, so a
// press anywhere reaches it: outside the items it closes the menu, inside it arms the choice
// that the release then makes. The release of the press that opened the menu is not armed and
// leaves the menu open, so both click-click and press-drag-release choose an item.
#include <cstring>

#include "toolkit/toolkit.h"

gwk_popup pop;

int gwk_popup::create(Display* disp, Window win, int px, int py, GWK_POPUP_NOTIFYPROC notify,
                      void* own) {
  if (handle) close(true);
  display = disp;
  notifyproc = notify;
  owner = own;
  scroll_offset = 0;
  highlighted = -1;
  armed = false;
  gwk::load_res(disp);
  int ascent = gwk::font ? gwk::font->ascent : 10, descent = gwk::font ? gwk::font->descent : 3;
  if (item_height == 0) {
    item_height = ascent + descent + 2;
    if (icons && icons->IconHeight + 2 > item_height) item_height = icons->IconHeight + 2;
  }
  int icon_space = icons ? icons->IconWidth + 2 : 0;
  width = 2 * border;
  for (int i = 0; i < items.NumStrings; i++) {
    int tw = gwk::get_text_width(disp, items[i].String) + 2 * border + icon_space + 12;
    if (tw > width) width = tw;
  }
  height = items.NumStrings * item_height + 2 * border;
  if (height < 1 + 2 * border) height = 1 + 2 * border;

  Window root = DefaultRootWindow(disp);
  if (win == 0 && px == -9999) {
    Window r, c;
    int wx, wy;
    unsigned mask;
    XQueryPointer(disp, root, &r, &c, &px, &py, &wx, &wy, &mask);
  }
  gwk::place_on_screen(disp, win, px, py, width, height);
  x = px;
  y = py;

  XSetWindowAttributes swa{};
  swa.override_redirect = True;
  swa.cursor = gwk::arrow_cursor;
  swa.backing_store = NotUseful;
  handle = XCreateWindow(disp, root, x, y, unsigned(width), unsigned(height), 0, CopyFromParent,
                         InputOutput, CopyFromParent,
                         CWOverrideRedirect | CWCursor | CWBackingStore, &swa);
  gwk::SetProp(disp, handle, cWinProc, (unsigned long)WinProc);
  gwk::SetProp(disp, handle, cWinThis, (unsigned long)this);
  gwk::SetProp(disp, handle, gwk::cModal, (unsigned long)-1);
  XSelectInput(disp, handle,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   LeaveWindowMask | PointerMotionMask | ExposureMask | FocusChangeMask);
  XMapRaised(disp, handle);
  XGrabPointer(disp, handle, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
               GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  gwk::popup_active = handle;
  return 0;
}

void gwk_popup::close(bool silent) {
  if (handle) {
    XUngrabPointer(display, CurrentTime);
    gwk::RemoveProp(display, handle, gwk::cModal);
    gwk::RemoveProp(display, handle, cWinProc);
    gwk::RemoveProp(display, handle, cWinThis);
    if (gwk::popup_active == handle) gwk::popup_active = 0;
    XDestroyWindow(display, handle);
    XFlush(display);
    gwk::free_res(display);
    handle = 0;
    display = nullptr;
    item_height = 0;
    icons = nullptr;
  }
  if (!silent && notifyproc) notifyproc(this, 1, -1);
}

void gwk_popup::draw(int item) {
  if (handle == 0) return;
  GC gc = gwk::gc;
  int ascent = gwk::font ? gwk::font->ascent : 10, descent = gwk::font ? gwk::font->descent : 3;
  int first = item, last = item;
  if (item < 0) {
    first = 0;
    last = items.NumStrings - 1;
    XSetForeground(display, gc, gwk::col_bk);
    XFillRectangle(display, handle, gc, border, border, unsigned(width - 2 * border),
                   unsigned(height - 2 * border > 0 ? height - 2 * border : 1));
  } else if (item >= items.NumStrings) {
    return;
  }
  for (int i = first; i <= last; i++) {
    int top = border + i * item_height - scroll_offset;
    const char* t = items[i].String;
    bool sep = t && strcmp(t, "-") == 0;
    bool hi = i == highlighted && !sep;
    XSetForeground(display, gc, hi ? gwk::col_sel_back : gwk::col_bk);
    XFillRectangle(display, handle, gc, border, top, unsigned(width - 2 * border),
                   unsigned(item_height));
    XSetForeground(display, gc, hi ? gwk::col_sel_fore : gwk::col_black);
    if (sep) {
      int cy = top + item_height / 2;
      XDrawLine(display, handle, gc, border + 2, cy, width - border - 3, cy);
      continue;
    }
    int tx = border + 4;
    if (icons) {
      int ic = items[i].NumData > 0 ? items[i].Data[0] : -1;
      if (ic >= 0)
        icons->DrawIcon(ic, handle, gc, border + 4, top + (item_height - icons->IconHeight) / 2);
      tx = border + icons->IconWidth + 9;
      XSetForeground(display, gc, hi ? gwk::col_sel_fore : gwk::col_black);
    }
    if (t) XDrawString(display, handle, gc, tx, top + (item_height + ascent - descent) / 2, t,
                       int(strlen(t)));
  }
  if (item < 0) {
    gwk::draw_border(display, handle, gc, 0, 0, width, height, border, gwk::col_black,
                     gwk::col_black);
  }
}

int gwk_popup::WinProc(gwk_popup* p, Window, XEvent* ev) {
  if (p == nullptr || p->handle == 0 || ev == nullptr) return 0;
  int in_w = p->width - 2 * p->border, in_h = p->height - 2 * p->border;
  auto item_at = [&](int mx, int my) {
    if (mx < 0 || mx >= in_w || my < 0 || my >= in_h) return -1;
    int i = (my + p->scroll_offset) / p->item_height;
    return i < p->items.NumStrings ? i : -1;
  };
  auto outside_frame = [&](int mx, int my) {
    return mx < -p->border || mx > p->width - p->border || my < -p->border ||
           my > p->height - p->border;
  };
  switch (ev->type) {
    case ButtonPress:
    case MotionNotify: {
      int mx = (ev->type == ButtonPress ? ev->xbutton.x : ev->xmotion.x) - p->border;
      int my = (ev->type == ButtonPress ? ev->xbutton.y : ev->xmotion.y) - p->border;
      if (ev->type == ButtonPress && ev->xbutton.button <= 3) {
        if (item_at(mx, my) >= 0 || (mx >= 0 && mx < in_w && my >= 0 && my < in_h)) {
          p->armed = true;
        } else {
          p->close(false);
          return 0;
        }
      }
      int hi = item_at(mx, my);
      if (hi != p->highlighted) {
        int old = p->highlighted;
        p->highlighted = hi;
        if (old >= 0) p->draw(old);
        if (hi >= 0) p->draw(hi);
      }
      break;
    }
    case ButtonRelease: {
      if (ev->xbutton.button == 4 || ev->xbutton.button == 5) break;
      int mx = ev->xbutton.x - p->border, my = ev->xbutton.y - p->border;
      bool inside = mx >= 0 && mx < in_w && my >= 0 && my < in_h;
      if (inside && p->armed) {
        int item = (my + p->scroll_offset) / p->item_height;
        GWK_POPUP_NOTIFYPROC np = p->notifyproc;
        p->close(true);
        if (np) np(p, 0, item);
        return 0;
      }
      if (outside_frame(mx, my)) {
        p->close(false);
        return 0;
      }
      p->armed = false;
      break;
    }
    case LeaveNotify:
      if (p->highlighted >= 0) {
        int old = p->highlighted;
        p->highlighted = -1;
        p->draw(old);
      }
      break;
    case Expose:
      if (ev->xexpose.count == 0) p->draw(-1);
      break;
  }
  return 0;
}
