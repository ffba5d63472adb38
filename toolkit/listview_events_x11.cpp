// The list view's window procedure and its own scroll bar. The bar is no widget: it is drawn
// on the list's window, right of the item column, and its arrows repeat through client
// messages the list sends to itself, each answered by the next while the arrow is held.
#include <algorithm>
#include <ctime>

#include "toolkit/toolkit.h"

namespace {
// clock() counts the processor time used by the process, not time on the wall; on POSIX systems
// its unit is a microsecond. The repeat delays below are measured in it.
long clock_us() { return long(clock()); }

void send_repeat(gwk_listview* lv) {
  gwk::send_event(lv->display, lv->handle, gwk_listview::sb_but_timer_atom, 0, 0, 0, 0, 0);
}
}  // namespace

// Works out the thumb in pixels from the top of the inner area; 12 pixels at each end belong to
// the arrows. With ih 224 and a total height of 1000, the track is 200 and the thumb 224 * 200 /
// 1000 = 44; at scroll_y 388 it lies 156 * 388 / 776 = 78 down the track, so pos is 90.
void gwk_listview::sb_calc_bar_pos(int ih, int* pos, int* size) {
  int track = std::max(10, ih - 24);
  int64_t total = std::max<int64_t>(1, total_height());
  int sz = int(std::max<int64_t>(10, int64_t(ih) * track / total));
  int64_t range = std::max<int64_t>(1, total - ih);
  int p = int(std::max(0, track - sz) * std::clamp<int64_t>(scroll_y, 0, range) / range);
  // When the items are shorter than the view the computed size exceeds the track; the thumb is
  // then cut to fill it and starts at its top.
  if (p + sz >= track) {
    sz = std::min(sz, track);
    p = track - sz;
  }
  *pos = p + 12;
  *size = sz;
}

void gwk_listview::draw_scrollbar(int iw, int ih) {
  if (!sb_shown || display == nullptr) return;
  int bx = border + iw - 12, by = border;
  GC gc = gwk::gc;
  // An arrow's state is 0 for flat, 1 for raised under the pointer and 2 for pressed, where the
  // border is reversed and the triangle moves by one pixel.
  auto arrow = [&](int cy, int state, int dir) {
    XSetForeground(display, gc, gwk::col_bk);
    int in = state ? 1 : 0;
    XFillRectangle(display, handle, gc, bx + in, cy + in, unsigned(12 - 2 * in), unsigned(12 - 2 * in));
    XSetForeground(display, gc, gwk::col_black);
    int sh = state == 2 ? 1 : 0;
    gwk::draw_triangle(display, handle, gc, bx + 6 + sh, cy + 6 + sh, 4, dir);
    if (state == 1)
      gwk::draw_border(display, handle, gc, bx, cy, 12, 12, 1, gwk::col_white, gwk::col_border_dark);
    else if (state == 2)
      gwk::draw_border(display, handle, gc, bx, cy, 12, 12, 1, gwk::col_border_dark, gwk::col_white);
  };
  arrow(by, sb_up_state, 0);
  arrow(by + ih - 12, sb_down_state, 1);
  int track_h = std::max(0, ih - 24);
  XSetForeground(display, gc, gwk::col_border_light);
  if (track_h > 0) XFillRectangle(display, handle, gc, bx, by + 12, 12, unsigned(track_h));
  int pos, size;
  sb_calc_bar_pos(ih, &pos, &size);
  XSetForeground(display, gc, gwk::col_bk);
  XFillRectangle(display, handle, gc, bx + 1, by + pos + 1, 10, unsigned(std::max(1, size - 2)));
  // An anchor of -999 means no drag and 0xFACE a middle-button drag; the thumb looks sunk only
  // while the left button drags it.
  bool sunk = sb_drag_anchor != -999 && sb_drag_anchor != 0xFACE;
  gwk::draw_border(display, handle, gc, bx, by + pos, 12, size, 1,
                   sunk ? gwk::col_border_dark : gwk::col_white,
                   sunk ? gwk::col_white : gwk::col_border_dark);
}

// Returns true when the bar has used the event, and WinProc then does nothing more with it.
// Coordinates are taken relative to the inside of the border.
bool gwk_listview::scrollbar_process_event(XEvent* ev) {
  if (!sb_shown) return false;
  int iw = w - 2 * border, ih = inner_height();
  int ex, ey;
  unsigned held;
  bool press = false;
  switch (ev->type) {
    case ButtonPress:
      if (ev->xbutton.button > 3) return false;
      press = true;
      ex = ev->xbutton.x - border;
      ey = ev->xbutton.y - border;
      // An X event's state holds the buttons as they were before the event, so a press adds its
      // own button and a release removes it. 0x80 << 1 is 0x100, which is Button1Mask.
      held = ev->xbutton.state | (0x80u << ev->xbutton.button);
      break;
    case ButtonRelease:
      if (ev->xbutton.button == 4 || ev->xbutton.button == 5) return false;
      ex = ev->xbutton.x - border;
      ey = ev->xbutton.y - border;
      held = ev->xbutton.state & ~(0x80u << ev->xbutton.button);
      break;
    case MotionNotify:
      ex = ev->xmotion.x - border;
      ey = ev->xmotion.y - border;
      held = ev->xmotion.state;
      break;
    case LeaveNotify:
      // Leaving the window ends the arrow highlight, but not a drag or a held button, which go on
      // until the release.
      if (sb_drag_anchor == -999 && sb_action == 0 && (sb_up_state || sb_down_state)) {
        sb_up_state = sb_down_state = 0;
        draw_scrollbar(iw, ih);
      }
      return false;
    case ClientMessage:
      if (ev->xclient.message_type != sb_but_timer_atom) return false;
      {
        long now = clock_us();
        if (now > sb_but_down_time) {
          // Late messages are made up for by a longer step: 35000 past the due time scrolls 4 * 3
          // = 12 pixels, and the least is 4. The next step is due 10000 later.
          int64_t step = std::max<int64_t>(4, 4 * ((now - sb_but_down_time) / 10000));
          if (sb_up_state == 2) scrollto(scroll_y - step);
          else if (sb_down_state == 2) scrollto(scroll_y + step);
          sb_but_down_time = now + 10000;
        }
        // The chain ends by itself once sb_action is 0. While the pointer is off the held arrow
        // the messages continue without scrolling, so the repeat resumes when it returns.
        if (sb_action) send_repeat(this);
      }
      return true;
    default:
      return false;
  }
  int old_up = sb_up_state, old_down = sb_down_state;
  bool old_drag = sb_drag_anchor != -999;
  // The arrow states are worked out afresh for each pointer event; the old values are kept to tell
  // whether a redraw is needed.
  sb_up_state = sb_down_state = 0;
  int pos, size;
  sb_calc_bar_pos(ih, &pos, &size);
  // 0 none, 1 up arrow, 2 page up, 3 thumb, 4 page down, 5 down arrow
  int part = 0;
  if (ex >= iw - 12 && ex < iw && ey >= 0 && ey < ih) {
    if (ey <= 11) part = 1;
    else if (ey < pos) part = 2;
    else if (ey < pos + size) part = 3;
    else if (ey < ih - 12) part = 4;
    else part = 5;
  }
  bool result = press && part != 0;
  int64_t new_y = scroll_y;
  if (press && ev->xbutton.button == 2 && (part == 2 || part == 3 || part == 4) &&
      sb_drag_anchor == -999 && sb_action == 0) {
    // A middle press on the track or thumb starts a drag that centres the thumb on the pointer at
    // once.
    sb_drag_anchor = 0xFACE;
  }
  int track = std::max(10, ih - 24);
  if (sb_drag_anchor == -999) {
    if (sb_action && !(held & Button1Mask)) {
      sb_action = 0;
    } else if (press && ev->xbutton.button == 1 && part) {
      if (part == 1) sb_action = 1;
      else if (part == 5) sb_action = 2;
      else if (part == 2 || part == 4) {
        // A click beside the thumb moves one view height. Action 3 starts no repeat and lasts
        // until the left button is up.
        sb_action = 3;
        new_y = scroll_y + (part == 2 ? -ih : ih);
      } else {
        // The pointer's height and the thumb's offset in the track are both stored, so the thumb
        // keeps its distance from the pointer.
        sb_drag_anchor = ey;
        sb_drag_start = pos - 12;
      }
      // The first repeat waits 125000, so a short click gives a single step. A thumb press also
      // sends one message, but it gets no successor because the drag code below sets sb_action to
      // 0.
      if (sb_action != 3) {
        send_repeat(this);
        sb_but_down_time = clock_us() + 125000;
      }
    }
  }
  if (sb_drag_anchor != -999) {
    // For a left drag the top is the starting offset plus the pointer's movement: start 78, anchor
    // 100 and pointer at 110 give 88. With a total of 1000 and a track of 200 that scrolls to 440.
    int top = sb_drag_anchor == 0xFACE ? ey - size / 2 - 12 : ey + sb_drag_start - sb_drag_anchor;
    top = std::max(0, top);
    new_y = int64_t(top) * total_height() / track;
    result = true;
    sb_action = 0;
    unsigned need = sb_drag_anchor == 0xFACE ? Button2Mask : Button1Mask;
    // Tested after the new position is computed, so the release itself still moves the list before
    // the drag ends.
    if (!(held & need)) sb_drag_anchor = -999;
  }
  if (sb_action) {
    result = true;
    // A held arrow shows as pressed only with the pointer on it. Just the press scrolls here, by
    // 4; further steps come from the client messages.
    if (sb_action == 1 && part == 1) {
      sb_up_state = 2;
      if (press) new_y = scroll_y - 4;
    } else if (sb_action == 2 && part == 5) {
      sb_down_state = 2;
      if (press) new_y = scroll_y + 4;
    }
  } else if (sb_drag_anchor == -999) {
    if (part == 1) sb_up_state = 1;
    else if (part == 5) sb_down_state = 1;
  }
  if (new_y != scroll_y) {
    int64_t before = scroll_y;
    scrollto(new_y);
    // If scrollto changed the position, the bar is not redrawn here; otherwise it is redrawn only
    // when an arrow or the drag state changed.
    if (scroll_y != before) return result;
  }
  if (old_up != sb_up_state || old_down != sb_down_state || old_drag != (sb_drag_anchor != -999))
    draw_scrollbar(iw, ih);
  return result;
}

// A null event asks for a full redraw. Otherwise common_winproc comes first, then the scroll bar,
// then the list itself.
int gwk_listview::WinProc(gwk_listview* lv, Window, XEvent* ev) {
  if (lv == nullptr || lv->display == nullptr) return 0;
  if (ev == nullptr) {
    lv->draw(true, true, true);
    return 0;
  }
  lv->common_winproc(ev);
  // After a press on an item (mouse_state 1) or during an item drag the bar is passed over, so
  // crossing it with the button held does not set off its arrows or thumb.
  if (lv->mouse_state != 1 && lv->dragged_item < 0 && lv->scrollbar_process_event(ev)) return 0;
  Display* d = lv->display;
  switch (ev->type) {
    case KeyPress:
      lv->handle_keypress(d, &ev->xkey);
      break;
    case FocusIn:
      lv->draw(false, false, true);
      break;
    case FocusOut: {
      lv->draw(false, false, true);
      if (lv->drop_down && lv->notifyproc) {
        Window f;
        int rev;
        XGetInputFocus(d, &f, &rev);
        // The server is asked where the focus is now, so a drop-down list is not reported closed
        // (code 5, item -1) if it holds the focus after all.
        if (f != lv->handle) lv->notifyproc(lv, 5, -1);
      }
      break;
    }
    case Expose: {
      gwk::clip_to_expose_rect(d, &ev->xexpose, gwk::gc);
      XWindowAttributes wa;
      // The size is read from the server before drawing, since the layout depends on w and h.
      if (XGetWindowAttributes(d, lv->handle, &wa)) {
        lv->w = wa.width;
        lv->h = wa.height;
      }
      lv->draw(true, true, false);
      // gwk::gc is shared, so the clip must not stay on it for the next drawing.
      XSetClipMask(d, gwk::gc, None);
      break;
    }
    case ButtonPress:
    case MotionNotify: {
      bool is_press = ev->type == ButtonPress;
      int mx = (is_press ? ev->xbutton.x : ev->xmotion.x) - lv->border;
      int my = (is_press ? ev->xbutton.y : ev->xmotion.y) - lv->border;
      unsigned bits = 0;
      if (is_press) {
        unsigned b = ev->xbutton.button;
        if (b >= 1 && b <= 3) bits = 0x80u << b;
        if (b == 4 || b == 5) {
          // The wheel moves one row less than the view, keeping a row in sight: 224 with rows of
          // 16 gives 208.
          int64_t step = lv->inner_height() - lv->row_height;
          lv->scrollto(lv->scroll_y + (b == 4 ? -step : step));
          break;
        }
      } else {
        bits = ev->xmotion.state & 0x700;
      }
      int n = lv->item_list.NumStrings;
      int64_t raw64 = (lv->scroll_y + my) / lv->row_height;
      // Division rounds toward zero, so -5 / 16 would name item 0; a point above the first item
      // must give -1.
      if (lv->scroll_y + my < 0) raw64 = -1;
      // raw tells where the pointer is, with -1 above the items and n below them, while idx is the
      // nearest item. They agree when the pointer is level with an item; in an empty list both can
      // be -1, hence the extra idx >= 0 tests.
      int raw = int(std::clamp<int64_t>(raw64, -1, int64_t(n)));
      int idx = n == 0 ? -1 : std::clamp(raw, 0, n - 1);
      bool in_frame = mx >= -lv->border && mx <= lv->w - lv->border && my >= -lv->border &&
                      my <= lv->h - lv->border;
      bool in_items = mx >= 0 && mx < lv->item_column_width() && my >= 0 &&
                      my < lv->inner_height();
      if (is_press && bits && in_frame) XSetInputFocus(d, lv->handle, RevertToParent, CurrentTime);
      int before = lv->current_item;
      if (lv->drop_down) {
        // In a drop-down list the highlight follows the pointer without a button. State 2 becomes
        // 3 once the pointer has reached the items, which decides what the release means.
        if (in_items && lv->mouse_state == 2) lv->mouse_state = 3;
        if (in_items || (bits & Button1Mask)) lv->changesel(idx);
        if (is_press && bits) {
          if (in_items) lv->mouse_state = 1;
          else if (lv->notifyproc) lv->notifyproc(lv, 5, -1);
        }
        break;
      }
      if (is_press && bits && in_items) lv->mouse_state = 1;
      bool dbl = false;
      if (is_press && ev->xbutton.button == 1 && raw == idx && idx >= 0 && lv->last_press_x != -999) {
        Time dt = ev->xbutton.time - lv->last_press_time;
        // A second left press counts as a double click within 199 ms and 3 pixels of the last;
        // last_press_x of -999 means there is none to pair with.
        dbl = dt <= 199 && std::abs(ev->xbutton.x - lv->last_press_x) <= 3 &&
              std::abs(ev->xbutton.y - lv->last_press_y) <= 3;
      }
      bool icon_ok = true;
      if (is_press && (lv->allow_drag ? lv->mouse_state != 0 && raw == idx : ev->xbutton.button == 1)) {
        if (lv->icon_click && ev->xbutton.button == 1 && lv->notifyproc && idx >= 0) {
          int iw = lv->icons ? lv->icons->IconWidth : 0;
          // A nonzero answer to code 8 means the owner took the click on the icon: the item is not
          // selected and the press cannot begin a double click or a drag.
          if (mx < iw + 5 && lv->notifyproc(lv, 8, idx)) icon_ok = false;
        }
      }
      if (lv->allow_drag) {
        if (is_press) {
          if (lv->mouse_state && raw == idx && icon_ok && bits && in_items) lv->changesel(idx);
        } else if (lv->dragged_item < 0) {
          // A drag starts once the pointer is more than 3 pixels from the press, with current_item
          // as the dragged one. If the owner refuses in drag_start, dragged_item stays negative
          // and later movements ask again.
          if (bits && lv->mouse_state && lv->last_press_x != -999 && raw == idx && idx >= 0 &&
              (std::abs(ev->xmotion.x - lv->last_press_x) > 3 ||
               std::abs(ev->xmotion.y - lv->last_press_y) > 3)) {
            lv->drag_button = (bits & Button1Mask) ? 1 : (bits & Button2Mask) ? 2 : 3;
            lv->drag_start(lv->current_item);
          }
        } else {
          lv->drag_move(mx, my);
        }
      } else if (bits & Button1Mask) {
        if (lv->mouse_state && icon_ok && idx >= 0) lv->changesel(idx);
      }
      // Stored only after the double-click test, which needs the previous press.
      if (is_press) {
        lv->last_press_time = ev->xbutton.time;
        lv->last_press_x = ev->xbutton.x;
        lv->last_press_y = ev->xbutton.y;
        if (!in_items || (lv->allow_drag && raw != idx) || !icon_ok) lv->last_press_x = -999;
      }
      if (dbl) {
        // The pair is used up, so a third press starts a new one, and with mouse_state 0 the
        // release reports nothing.
        lv->last_press_x = -999;
        lv->mouse_state = 0;
        // A double click sends code 4 in place of code 3, which reports a changed selection and is
        // held back during a drag.
        if (lv->notifyproc) lv->notifyproc(lv, 4, lv->current_item);
      } else if (lv->current_item >= 0 && lv->current_item != before && lv->dragged_item < 0 &&
                 lv->notifyproc) {
        lv->notifyproc(lv, 3, lv->current_item);
      }
      break;
    }
    case ButtonRelease: {
      unsigned b = ev->xbutton.button;
      if (b == 4 || b == 5) break;
      if (lv->dragged_item >= 0) {
        lv->drag_end(ev->xbutton.x - lv->border, ev->xbutton.y - lv->border);
        lv->mouse_state = 0;
        break;
      }
      if (lv->mouse_state != 0 && lv->notifyproc) {
        int mx = ev->xbutton.x, my = ev->xbutton.y;
        int n = lv->item_list.NumStrings;
        int64_t i64 = (lv->scroll_y + my - lv->border) / lv->row_height;
        int idx = (lv->scroll_y + my - lv->border < 0 || i64 >= n) ? -1 : int(i64);
        bool inside = mx >= -lv->border && mx < lv->w - lv->border - (lv->sb_shown ? 12 : 0) &&
                      my >= -lv->border && my < lv->h - lv->border;
        int state = lv->mouse_state;
        // Cleared before the owner is called, so the callback already finds the press finished.
        lv->mouse_state = 0;
        if (lv->drop_down) {
          if (!inside) idx = -1;
          // A release in state 2, or in state 3 off the items, leaves the drop-down open;
          // otherwise code 5 hands over the item, or -1 for none.
          if (state != 2 && !(state == 3 && idx == -1)) lv->notifyproc(lv, 5, idx);
          break;
        }
        // Code 9 reports a middle or right click, with -1 when it fell below the last item.
        if (inside && (b == 2 || b == 3)) lv->notifyproc(lv, 9, idx);
        break;
      }
      lv->mouse_state = 0;
      break;
    }
  }
  return 0;
}
