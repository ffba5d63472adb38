// gwk_dropdown: the closed field draws the selected item of its embedded list; opening puts
// that list on the root in drop-down mode, below the field or above it near the screen's
// bottom. The owner may destroy the drop-down while it is being notified, so nothing of the
// object is touched after the notification unless it is still live.
#include <algorithm>
#include <cstring>

#include "toolkit/toolkit.h"

namespace {
// The toolkit hands over a gwk pointer as void*, so the cast goes through gwk before reaching the
// derived type; a direct cast would be wrong if the base did not lie at the start of the object.
void destroy_thunk(void* g) {
  gwk_dropdown::destroy(static_cast<gwk_dropdown*>(static_cast<gwk*>(g)));
}
void delete_thunk(void* g) { gwk_dropdown::delete_gwk_dropdown(static_cast<gwk*>(g)); }

// Whether DD is still a constructed, live widget: its owner may have deleted it.
bool still_live(gwk_dropdown* dd, Window win) {
  // Pointers are compared before dd is dereferenced, so a deleted object is never read. The window
  // must match as well, which rules out a widget destroyed and created again during the
  // notification.
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g == dd) return dd->display != nullptr && dd->handle == win;
  return false;
}
}  // namespace

// The list's owner and callback are set here and not first in drop, because a closed field already
// passes keys to the list, whose window may not exist yet.
gwk_dropdown::gwk_dropdown() {
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
  item_list = &inner_list.item_list;
  inner_list.owner = this;
  inner_list.notifyproc = listview_notify_proc;
}

gwk_dropdown::gwk_dropdown(Display* disp, Window par, int px, int py, int pw, int ph,
                           GWK_DROPDOWN_NOTIFYPROC notify, void* own)
    : gwk_dropdown() {
  auto_delete = true;
  create(disp, par, px, py, pw, ph, notify, own);
}

void gwk_dropdown::delete_gwk_dropdown(gwk* g) {
  if (g) delete static_cast<gwk_dropdown*>(g);
}

int gwk_dropdown::create(Display* disp, Window par, int px, int py, int pw, int ph,
                         GWK_DROPDOWN_NOTIFYPROC notify, void* own) {
  owner = own;
  return create(disp, par, px, py, pw, ph, notify);
}

int gwk_dropdown::create(Display* disp, Window par, int px, int py, int pw, int ph,
                         GWK_DROPDOWN_NOTIFYPROC notify) {
  begin_create(disp, par);
  notifyproc = notify;
  // PH is the height of the dropped list; the field is one row high.
  int fh = row_height + 2 * border;
  make_window(disp, par, px, py, pw, fh, gwk::col_white, (unsigned long)WinProc);
  XSelectInput(disp, handle,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   ExposureMask | StructureNotifyMask | FocusChangeMask);
  // An item may have been chosen before the window existed, so the list takes over that choice.
  inner_list.current_item = current_item;
  // Kept as the upper limit for the list's height in drop.
  list_height = ph;
  XMapWindow(disp, handle);
  draw(true);
  return 0;
}

// Takes down the list first, then the properties, timers and window of the field. A second call
// returns at once, because display is null after the first.
void gwk_dropdown::destroy(gwk_dropdown* dd) {
  if (dd->display == nullptr) return;
  if (dd->dropped || dd->inner_list.display) {
    gwk_listview::destroy(&dd->inner_list);
    dd->dropped = false;
  }
  Display* d = dd->display;
  // The properties go while the window still exists; after XDestroyWindow its id is no longer
  // valid.
  gwk::RemoveProp(d, dd->handle, cWinProc);
  gwk::RemoveProp(d, dd->handle, cWinThis);
  gwk::kill_timer(dd->handle, ALL_IDS);
  XDestroyWindow(d, dd->handle);
  gwk::free_res(d);
  // A null display marks the widget as not created; draw, WinProc, listview_notify_proc and
  // still_live test for it.
  dd->display = nullptr;
  dd->handle = 0;
}

int gwk_dropdown::additem(const char* text) { return inner_list.additem(text); }
int gwk_dropdown::additem(const char* text, int data) { return inner_list.additem(text, data); }

void gwk_dropdown::make_empty() {
  item_list->DeleteAll();
  // Row 0 of an empty list does not exist; draw checks the range and paints an empty field.
  current_item = 0;
}

// An index out of range selects the first item, so -1 becomes 0. The embedded list is updated even
// when the index is unchanged, to keep both selections equal.
void gwk_dropdown::changesel(int i) {
  if (i != current_item) {
    if (i < 0 || i >= item_list->NumStrings) i = 0;
    current_item = i;
  }
  inner_list.changesel(current_item);
}

int gwk_dropdown::select_item_by_data(int value, int column) {
  int i = inner_list.select_item_by_data(value, column);
  // The field changes only when the list found a row; a negative result leaves the selection
  // alone.
  if (i >= 0) changesel(i);
  return i;
}

int gwk_dropdown::get_min_width() {
  int best = 0;
  for (int i = 0; i < item_list->NumStrings; i++)
    best = std::max(best, gwk::get_text_width(display, (*item_list)[i].String));
  // 16 covers the 12 pixel arrow box, the 2 pixel text inset and 2 pixels to spare: a widest text
  // of 100 with border 1 gives 118.
  return best + 2 * border + 16;
}

// With contents false just the border is painted, which is enough when the focus changes.
void gwk_dropdown::draw(bool contents) {
  if (display == nullptr) return;
  XWindowAttributes wa;
  // Takes the window's present size from the server; if that fails, the last known size is used.
  if (XGetWindowAttributes(display, handle, &wa)) {
    w = wa.width;
    h = wa.height;
  }
  GC gc = gwk::gc;
  int ascent = gwk::font ? gwk::font->ascent : 10, descent = gwk::font ? gwk::font->descent : 3;
  if (contents) {
    XSetForeground(display, gc, gwk::col_white);
    XFillRectangle(display, handle, gc, border, border, unsigned(std::max(1, w - 2 * border)),
                   unsigned(std::max(1, h - 2 * border)));
    if (current_item >= 0 && current_item < item_list->NumStrings) {
      ESLEntry& e = (*item_list)[current_item];
      const char* text = e.String ? e.String : "";
      int tx = border + 2;
      // Stored icon values are 101 above the index in the icon list. An item without text has its
      // icon centred left of the arrow: with w 60, border 1 and icon width 16 it starts at (60 - 1
      // - 16 - 12) / 2 = 15.
      if (icons && e.NumData > 0) {
        int ix = text[0] ? border + 2 : (w - border - icons->IconWidth - 12) / 2;
        if (icons->DrawIcon(e.Data[0] - 101, handle, gc, ix, (h - icons->IconHeight) / 2))
          tx = ix + icons->IconWidth + 2;
      }
      XSetForeground(display, gc, gwk::col_black);
      // Puts the baseline where ascent and descent together are centred: height 20, ascent 10 and
      // descent 3 give 27 / 2 = 13.
      XDrawString(display, handle, gc, tx, (h + ascent - descent) / 2, text, int(strlen(text)));
    }
    // Painted after the text, so a long text ends under the arrow box.
    int bx = w - border - 12;
    XSetForeground(display, gc, gwk::col_grey);
    XFillRectangle(display, handle, gc, bx, border, 12, unsigned(std::max(1, h - 2 * border)));
    XSetForeground(display, gc, gwk::col_black);
    gwk::draw_triangle(display, handle, gc, bx + 6, h / 2, 4, 1);
  }
  bool focus = IsFocussed(display, handle);
  gwk::draw_border(display, handle, gc, 0, 0, w, h, border,
                   focus ? gwk::col_black : gwk::col_border_dark,
                   focus ? gwk::col_black : gwk::col_border_light);
}

void gwk_dropdown::drop() {
  int ascent = gwk::font ? gwk::font->ascent : 10, descent = gwk::font ? gwk::font->descent : 3;
  // Set before the height below is worked out, which multiplies by it.
  inner_list.row_height = ascent + descent + 2;
  inner_list.drop_down = true;
  inner_list.current_item = current_item;
  // The list is as tall as its rows, up to list_height: with rows of 15 and border 1, 4 rows need
  // 62, while 30 rows need 452 and are cut to a limit of 200.
  int lh = std::min(list_height, item_list->NumStrings * inner_list.row_height +
                                     2 * inner_list.border);
  // A list_width of 0 means as wide as the field.
  int lw = list_width ? list_width : w;
  inner_list.create(display, handle, 0, h, lw, lh, listview_notify_proc, this);
  // Keys go to the open list from here on; retract gives the focus back.
  XSetInputFocus(display, inner_list.handle, RevertToParent, CurrentTime);
  // Until this is set, listview_notify_proc treats the list's codes as coming from a closed field.
  dropped = true;
  inner_list.draw(true, true, true);
  // Widened before multiplying, so a long list cannot overflow int.
  inner_list.scrollto(int64_t(current_item) * inner_list.row_height);
}

void gwk_dropdown::retract() {
  if (!dropped) return;
  Window f;
  int rev;
  // Asked before the list is destroyed, since the server moves the focus when the window vanishes.
  // The field takes it back only if the list had it, so a focus the user has moved elsewhere stays
  // there.
  XGetInputFocus(display, &f, &rev);
  bool had_focus = f == inner_list.handle;
  gwk_listview::destroy(&inner_list);
  if (had_focus) XSetInputFocus(display, handle, RevertToParent, CurrentTime);
  dropped = false;
}

int gwk_dropdown::WinProc(gwk_dropdown* dd, Window, XEvent* ev) {
  if (dd == nullptr || dd->display == nullptr) return 0;
  // A call without an event is a request to repaint.
  if (ev == nullptr) {
    dd->draw(true);
    return 0;
  }
  dd->common_winproc(ev);
  switch (ev->type) {
    case KeyPress:
      // On a closed field the list still works out what a key does. It starts from the field's
      // item, and its code 1 brings the result back through listview_notify_proc.
      dd->inner_list.current_item = dd->current_item;
      dd->inner_list.handle_keypress(dd->display, &ev->xkey);
      break;
    case ButtonPress:
      if (ev->xbutton.button != 1) break;
      // A click on the field while the list is open closes it without a choice.
      if (dd->dropped) {
        dd->retract();
        XSetInputFocus(dd->display, dd->handle, RevertToParent, CurrentTime);
      } else {
        dd->drop();
      }
      break;
    case FocusIn:
    case FocusOut:
      dd->draw(false);
      break;
    case Expose:
      // X counts down the exposures of one series, so painting waits for the last.
      if (ev->xexpose.count == 0) {
        dd->draw(true);
        XSync(dd->display, False);
      }
      break;
  }
  return 0;
}

int gwk_dropdown::listview_notify_proc(gwk_listview* lv, int code, intptr_t value) {
  gwk_dropdown* dd = static_cast<gwk_dropdown*>(lv->owner);
  if (dd == nullptr || dd->display == nullptr) return 0;
  // Copied now because dd may be gone after notifyproc, while the display and window are still
  // needed.
  Display* d = dd->display;
  Window win = dd->handle;
  // While the list is open, moving through it (code 1) leaves the field alone. Code 5 with -1
  // closes it without a choice; code 2, or 5 with another value, accepts the current row.
  if (dd->dropped) {
    if (code == 5 && value == -1) {
      dd->retract();
    } else if (code == 2 || code == 5) {
      // Read before retract destroys the list. The field is also closed and repainted before the
      // owner is told, so the owner finds it in its final state.
      dd->changesel(lv->current_item);
      dd->retract();
      dd->draw(true);
      if (dd->notifyproc) dd->notifyproc(dd, 1, dd->current_item);
      if (still_live(dd, win)) XSetInputFocus(d, dd->handle, RevertToParent, CurrentTime);
    }
    // Uses the saved display, not the object's.
    XFlush(d);
  } else if (code == 1) {
    // With the list closed, code 1 means a key changed the selection, so the field follows at once
    // and the owner gets code 1.
    dd->changesel(lv->current_item);
    dd->draw(true);
    // Comes last, since the owner may destroy the field here.
    if (dd->notifyproc) dd->notifyproc(dd, 1, dd->current_item);
  }
  return 0;
}
