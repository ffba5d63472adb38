// gwk_scrollbar: an arrow button at each end, a trough and a grey bar whose length shows the
// visible part. It never scrolls anything: it tells its owner where the view should go, and the
// owner sets the new position back with init and draw.
#include "toolkit/toolkit.h"

namespace {
void destroy_thunk(void* g) {
  gwk_scrollbar::destroy(static_cast<gwk_scrollbar*>(static_cast<gwk*>(g)));
}
void delete_thunk(void* g) { gwk_scrollbar::delete_gwk_scrollbar(static_cast<gwk*>(g)); }

struct SbGeometry {
  int along, across, track, bar_len, free_px;
};

// Splits the window into arrows, track and bar along the scrolling direction; draw and do_drag
// share it so that drawing and dragging agree.
SbGeometry geometry(gwk_scrollbar* sb, int W, int H) {
  SbGeometry g;
  g.along = sb->horizontal ? W : H;
  g.across = sb->horizontal ? H : W;
  g.track = g.along - 2 * sb->arrow_size;
  if (g.track <= 9) g.track = 10;
  // Needs range to be at least 1, which rangecheck ensures. View 50 of range 200 on a track of 176
  // gives a bar of 44; the product is formed as long to keep it from overflowing an int.
  g.bar_len = int(long(sb->view) * g.track / sb->range);
  if (g.bar_len < g.across - 2) g.bar_len = g.across - 2;
  // Can be negative, since the minimum bar length may exceed a short track: track 10 and across 20
  // give a bar of 18 and -8 here. Callers apply their own lower limit.
  g.free_px = g.track - g.bar_len;
  return g;
}

// Asks the X server for the current size instead of using w and h. On failure W and H are left as
// they were.
bool window_size(gwk_scrollbar* sb, int* W, int* H) {
  XWindowAttributes wa;
  if (XGetWindowAttributes(sb->display, sb->handle, &wa) == 0) return false;
  *W = wa.width;
  *H = wa.height;
  return true;
}
}  // namespace

gwk_scrollbar::gwk_scrollbar() {
  is_container = true;
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
}

int gwk_scrollbar::create(Display* disp, Window par, int px, int py, int pw, int ph,
                          GWK_SCROLLBAR_NOTIFYPROC notify, void* own) {
  owner = own;
  return create(disp, par, px, py, pw, ph, notify);
}

int gwk_scrollbar::create(Display* disp, Window par, int px, int py, int pw, int ph,
                          GWK_SCROLLBAR_NOTIFYPROC notify) {
  begin_create(disp, par);
  notifyproc = notify;
  make_window(disp, par, px, py, pw, ph, gwk::col_border_light, (unsigned long)WinProc);
  XSelectInput(disp, handle,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   Button1MotionMask | Button2MotionMask | ExposureMask | StructureNotifyMask);
  if (horizontal) {
    // The ids -1 and 1 double as step directions: button_notify_proc passes them on as the value
    // of notify code 1. Without an icon group, icon_index selects the arrow's direction.
    up_but.create(disp, handle, 0, 0, arrow_size, ph, button_notify_proc, this, 0x42, "", -1,
                  gwk::col_grey, gwk::font);
    up_but.icon_index = 2;
    down_but.create(disp, handle, pw - arrow_size, 0, arrow_size, ph, button_notify_proc, this,
                    0x42, "", 1, gwk::col_grey, gwk::font);
    down_but.icon_index = 3;
  } else {
    up_but.create(disp, handle, 0, 0, pw, arrow_size, button_notify_proc, this, 0x42, "", -1,
                  gwk::col_grey, gwk::font);
    up_but.icon_index = 0;
    down_but.create(disp, handle, 0, ph - arrow_size, pw, arrow_size, button_notify_proc, this,
                    0x42, "", 1, gwk::col_grey, gwk::font);
    down_but.icon_index = 1;
  }
  XSetForeground(disp, gwk::gc, gwk::col_black);
  XMapWindow(disp, handle);
  return 0;
}

// The order matters: view is limited by the corrected range, and pos by both. Range 200 and view
// 50 bring a pos of 180 down to 150; when view equals range, pos becomes 0.
void gwk_scrollbar::rangecheck() {
  if (range < 1) range = 1;
  if (view < 1) view = 1;
  if (view > range) view = range;
  if (pos > range - view) pos = range - view;
  if (pos < 0) pos = 0;
}

// Neither draws nor notifies, so an owner can call it from its notify procedure without starting a
// loop.
void gwk_scrollbar::init(int r, int v, int p) {
  range = r;
  view = v;
  pos = p;
  rangecheck();
}

void gwk_scrollbar::draw() {
  if (display == nullptr) return;
  rangecheck();
  int W, H;
  if (!window_size(this, &W, &H)) return;
  SbGeometry g = geometry(this, W, H);
  // bar_len and bar_pos are kept because WinProc tests presses against the bar as last drawn.
  bar_len = g.bar_len;
  int free_px = g.free_px < 0 ? 0 : g.free_px;
  // At least 1, to avoid dividing by zero when the whole range is visible.
  int span = range - view > 1 ? range - view : 1;
  // With range 200, view 50, pos 75 and 132 free pixels, the bar starts 66 pixels into the track.
  bar_pos = int(long(pos) * free_px / span);
  if (bar_pos + bar_len >= g.track) bar_pos = g.track - bar_len;
  XClearWindow(display, handle);
  int bx = horizontal ? arrow_size + bar_pos : 0, by = horizontal ? 0 : arrow_size + bar_pos;
  int bw = horizontal ? bar_len : g.across, bh = horizontal ? g.across : bar_len;
  XSetForeground(display, gwk::gc, gwk::col_grey);
  // The fill leaves a one-pixel ring for the border. Without the size test the unsigned
  // subtraction could wrap to a huge rectangle.
  if (bw > 2 && bh > 2) XFillRectangle(display, handle, gwk::gc, bx + 1, by + 1, unsigned(bw - 2), unsigned(bh - 2));
  // Swapping the light and dark edges makes the bar look pressed in during a drag.
  if (dragging) {
    gwk::draw_border(display, handle, gwk::gc, bx, by, bw, bh, 1, gwk::col_border_dark,
                     gwk::col_border_light);
  } else {
    gwk::draw_border(display, handle, gwk::gc, bx, by, bw, bh, 1, gwk::col_border_light,
                     gwk::col_border_dark);
  }
}

// Leaves pos alone and stays silent when the limited position equals it, so paging at either end
// causes no call.
void gwk_scrollbar::notify_reposition(int p) {
  int top = range - view;
  if (top < 0) top = 0;
  if (p > top) p = top;
  if (p < 0) p = 0;
  if (p != pos && notifyproc) notifyproc(this, 0, p);
}

// The inverse of the calculation in draw: pixel counts from the start of the track, and 66 of 132
// free pixels over a span of 150 gives 75. With from_bar it is the wanted start of the bar;
// otherwise it is the pointer, and the bar is centred on it.
void gwk_scrollbar::do_drag(int pixel, bool from_bar) {
  int W, H;
  if (display == nullptr || !window_size(this, &W, &H)) return;
  SbGeometry g = geometry(this, W, H);
  int free_px = g.free_px;
  // draw allows 0 free pixels, but here the value is a divisor.
  if (free_px <= 9) free_px = 10;
  if (!from_bar) pixel -= g.bar_len / 2;
  int span = range - view > 1 ? range - view : 1;
  int p = int(long(pixel) * span / free_px);
  int top = range - view < 0 ? 0 : range - view;
  if (p > top) p = top;
  if (p < 0) p = 0;
  if (notifyproc) notifyproc(this, 0, p);
}

int gwk_scrollbar::button_notify_proc(gwk_button* but, int code, int*) {
  if (code != 1) return 0;
  // The arrow buttons are children of the bar's window, so the bar is found through the object
  // property of their parent.
  auto* sb = reinterpret_cast<gwk_scrollbar*>(GetProp(but->display, but->parent, cWinThis));
  if (sb && sb->notifyproc) sb->notifyproc(sb, 1, but->id);
  return 0;
}

int gwk_scrollbar::WinProc(gwk_scrollbar* sb, Window, XEvent* ev) {
  if (sb->display == nullptr) return 0;
  sb->common_winproc(ev);
  // A null event asks for a plain redraw.
  if (ev == nullptr) {
    sb->draw();
    return 0;
  }
  int W = sb->w, H = sb->h;
  switch (ev->type) {
    case ButtonPress: {
      int p = sb->horizontal ? ev->xbutton.x : ev->xbutton.y;
      int along = sb->horizontal ? W : H;
      // If the query fails, W and H still hold the widget's recorded size.
      window_size(sb, &W, &H);
      along = sb->horizontal ? W : H;
      int bar_start = sb->arrow_size + sb->bar_pos;
      switch (ev->xbutton.button) {
        case 1:
          if (p < sb->arrow_size) {
            if (sb->notifyproc) sb->notifyproc(sb, 1, -1);
          } else if (p > along - sb->arrow_size) {
            if (sb->notifyproc) sb->notifyproc(sb, 1, 1);
          } else if (p >= bar_start && p <= bar_start + sb->bar_len) {
            sb->dragging = true;
            // Remembers where on the bar it was grabbed, so that it does not jump under the
            // pointer when the drag begins.
            sb->drag_offset = p - bar_start;
            sb->draw();
          } else if (p > bar_start + sb->bar_len) {
            // A press in the trough pages by one view towards the pointer.
            sb->notify_reposition(sb->pos + sb->view);
          } else {
            sb->notify_reposition(sb->pos - sb->view);
          }
          break;
        case 2:
          sb->do_drag(p - sb->arrow_size, false);
          break;
        // X reports the wheel as buttons 4 and 5; here one notch moves a whole view.
        case 4:
          sb->notify_reposition(sb->pos - sb->view);
          break;
        case 5:
          sb->notify_reposition(sb->pos + sb->view);
          break;
      }
      break;
    }
    case ButtonRelease:
      // Wheel notches also produce release events, which must not end a drag in progress.
      if (ev->xbutton.button != 4 && ev->xbutton.button != 5 && sb->dragging) {
        sb->dragging = false;
        sb->draw();
      }
      break;
    case MotionNotify: {
      int p = sb->horizontal ? ev->xmotion.x : ev->xmotion.y;
      if ((ev->xmotion.state & Button1Mask) && sb->dragging) {
        // Gives the new start of the bar in the track. With 12-pixel arrows and the bar grabbed 12
        // pixels in, a pointer at 100 puts it at 76.
        sb->do_drag(p - sb->arrow_size - sb->drag_offset, true);
      } else if (ev->xmotion.state & Button2Mask) {
        sb->do_drag(p - sb->arrow_size, false);
      }
      break;
    }
    case Expose:
      // Expose events come in series; a count of 0 marks the last, so the bar is redrawn once for
      // them all.
      if (ev->xexpose.count == 0) {
        sb->draw();
        XSync(sb->display, False);
      }
      break;
    case ConfigureNotify:
      if (sb->horizontal) {
        // Only the far arrow has to follow a new length; the near one stays at 0.
        XMoveWindow(sb->display, sb->down_but.handle, ev->xconfigure.width - sb->down_but.w, 0);
        sb->down_but.x = ev->xconfigure.width - sb->down_but.w;
      } else {
        XMoveWindow(sb->display, sb->down_but.handle, 0, ev->xconfigure.height - sb->down_but.h);
        sb->down_but.y = ev->xconfigure.height - sb->down_but.h;
      }
      XSync(sb->display, False);
      break;
  }
  return 0;
}

void gwk_scrollbar::destroy(gwk_scrollbar* sb) {
  if (sb->display == nullptr) return;
  // The buttons are members, so their windows are destroyed here but their memory goes with the
  // bar. display is cleared last because the calls before it need it.
  gwk::destroy(&sb->up_but);
  gwk::destroy(&sb->down_but);
  gwk::RemoveProp(sb->display, sb->handle, cWinProc);
  gwk::RemoveProp(sb->display, sb->handle, cWinThis);
  gwk::kill_timer(sb->handle, ALL_IDS);
  XDestroyWindow(sb->display, sb->handle);
  gwk::free_res(sb->display);
  sb->handle = 0;
  sb->display = nullptr;
}

void gwk_scrollbar::delete_gwk_scrollbar(gwk* g) {
  if (g == nullptr) return;
  delete static_cast<gwk_scrollbar*>(g);
}
