// gwk_edit: a one-line text field scrolled sideways to keep the cursor in view, with a mouse
// and keyboard selection; cut, copy and paste are edit_selection_x11.cpp. Owners write `text`
// directly, so the cursor and selection ends are clamped to the text before every draw and
// edit.
#include <X11/keysym.h>

#include <cstring>

#include "toolkit/toolkit.h"

namespace {
// The argument is a gwk pointer passed as void*, so it is cast back to gwk before the derived
// type.
void destroy_thunk(void* g) { gwk_edit::destroy(static_cast<gwk_edit*>(static_cast<gwk*>(g))); }
void delete_thunk(void* g) { gwk_edit::delete_gwk_edit(static_cast<gwk*>(g)); }

// Width in pixels of the first n bytes; 0 without a font or for an empty stretch, so callers need
// no check of their own.
int width_of(const char* s, int n) {
  return gwk::font && n > 0 ? XTextWidth(gwk::font, s, n) : 0;
}

int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

// Decides what counts as part of a word for word selection and Ctrl+arrow. It knows ASCII alone,
// so a byte of an accented UTF-8 letter ends a word.
bool gwk_edit::is_alphanumeric_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

gwk_edit::gwk_edit() { init(); }

gwk_edit::gwk_edit(Display* disp, Window par, int px, int py, int pw, int ph,
                   GWK_EDIT_NOTIFYPROC notify, void* own) {
  init();
  auto_delete = true;
  owner = own;
  create(disp, par, px, py, pw, ph, notify);
}

void gwk_edit::init() {
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
  scroll_x = 0;
  border = 1;
  margin = 5;
  cursor = 0;
  selecting = false;
  dragging = false;
}

// A position is a gap between characters, so the length itself is valid and means behind the last
// one.
void gwk_edit::clamp_positions() {
  int len = text.Length();
  cursor = clampi(cursor, 0, len);
  sel_anchor = clampi(sel_anchor, 0, len);
  sel_end = clampi(sel_end, 0, len);
}

int gwk_edit::create(Display* disp, Window par, int px, int py, int pw, int ph,
                     GWK_EDIT_NOTIFYPROC notify, void* own) {
  // Set before the window is made, so a callback during creation would already find it.
  owner = own;
  return create(disp, par, px, py, pw, ph, notify);
}

int gwk_edit::create(Display* disp, Window par, int px, int py, int pw, int ph,
                     GWK_EDIT_NOTIFYPROC notify) {
  begin_create(disp, par);
  notifyproc = notify;
  make_window(disp, par, px, py, pw, ph, gwk::col_white, (unsigned long)WinProc);
  // SelectionRequest and SelectionNotify need no bit in this mask; X delivers them to the window
  // regardless.
  XSelectInput(disp, handle, 0x22810F);
  XSetForeground(disp, gwk::gc, gwk::col_black);
  draw(true);
  XMapWindow(disp, handle);
  return 0;
}

// Null counts as empty text. The owner is not notified of a text it sets itself; code 2 is for
// edits by key or paste.
void gwk_edit::set_text(const char* t, bool sel_all) {
  text = t ? t : "";
  if (sel_all) {
    select_all();
    return;
  }
  selecting = false;
  cursor = text.Length();
  draw(true);
}

void gwk_edit::select_all() {
  selecting = true;
  sel_anchor = 0;
  // The cursor goes to the end, so a later Shift+arrow changes the right end while the anchor
  // stays at 0. On empty text both ends are equal and draw ends the selection.
  sel_end = cursor = text.Length();
  draw(true);
}

void gwk_edit::scrollto(int sx) {
  int W = w;
  if (display) {
    XWindowAttributes wa;
    if (XGetWindowAttributes(display, handle, &wa)) W = wa.width;
  }
  // The furthest scroll that still fills the field: text 300, margin 5, window 102 and border 1
  // give 300 + 10 - 100 = 210. Text that fits gives a negative limit, so the clamp to 0 has to
  // come second.
  int limit = width_of(text.c_str(), text.Length()) + 2 * margin - (W - 2 * border);
  if (sx > limit) sx = limit;
  if (sx < 0) sx = 0;
  scroll_x = sx;
}

// Finds the gap nearest to px, which counts from the start of the text. For a character spanning
// 10 to 20, px 14 gives the gap before it and 16 the gap behind it; the middle goes to the left.
// Left of the text gives 0, right of it the length.
int gwk_edit::character_index_from_x_coordinate(int px) {
  if (gwk::font == nullptr || px < 0) return 0;
  int len = text.Length();
  int prev = 0;
  for (int j = 1; j <= len; j++) {
    // Measures the whole prefix each time, so the result agrees with where draw puts the text.
    int cw = width_of(text.c_str(), j);
    if (px < cw) return cw - px >= px - prev ? j - 1 : j;
    prev = cw;
  }
  return len;
}

// Scrolls if needed to show the cursor, then paints. With full false just the border is painted.
void gwk_edit::draw(bool full) {
  if (display == nullptr) return;
  clamp_positions();
  XWindowAttributes wa;
  if (XGetWindowAttributes(display, handle, &wa) == 0) return;
  int W = wa.width, H = wa.height, IW = W - 2 * border;
  GC gc = gwk::gc;
  bool focus = IsFocussed(display, handle);
  if (full) {
    const char* s = text.c_str();
    int cx = width_of(s, cursor);
    // The cursor's distance from the inner edge of the border; it should lie between margin and IW
    // - margin.
    int rel = margin + cx - scroll_x;
    if (rel < margin) {
      int target = cx - margin;
      // Outside a drag the view jumps at least half its width, so the text does not creep by one
      // character per key. With IW 100, scroll_x 80 and cx 70, target 65 is too near and becomes
      // 30, which puts rel at 45. During a drag it moves just as far as needed.
      if (!dragging && scroll_x - target < IW / 2) target = scroll_x - IW / 2;
      scrollto(target);
      rel = margin + cx - scroll_x;
    }
    if (rel > IW - margin) {
      int target = cx + 2 * margin - IW;
      // The same to the right: IW 100, scroll_x 50 and cx 150 give target 60, which becomes 100.
      if (!dragging && target - scroll_x < IW / 2) target = scroll_x + IW / 2;
      scrollto(target);
      // Worked out again because scrollto may have limited the target.
      rel = margin + cx - scroll_x;
    }
    XSetForeground(display, gc, gwk::col_white);
    // The sizes are cast to unsigned, so a field smaller than its borders would otherwise turn
    // into a huge rectangle.
    if (IW > 0 && H - 2 * border > 0) {
      XFillRectangle(display, handle, gc, border, border, unsigned(IW), unsigned(H - 2 * border));
    }
    XSetForeground(display, gc, gwk::col_black);
    // A selection of no length counts as none, so the cursor is shown instead.
    if (sel_anchor == sel_end) selecting = false;
    XFontStruct* f = gwk::font;
    if (f) {
      // Where the first character starts; negative once the text is scrolled far enough.
      int x0 = border + margin - scroll_x;
      int base = (H + f->ascent - f->descent) / 2;
      int top = base - f->ascent, bottom = base + f->descent;
      int len = text.Length();
      // Selection and cursor are shown only with the focus. The text is drawn in three pieces,
      // before, inside and behind the selection, with the coloured background laid down before the
      // selected piece.
      if (selecting && focus) {
        int lo = sel_anchor < sel_end ? sel_anchor : sel_end;
        int hi = sel_anchor < sel_end ? sel_end : sel_anchor;
        int xlo = x0 + width_of(s, lo);
        XSetForeground(display, gc, gwk::col_sel_back);
        int sw = width_of(s + lo, hi - lo);
        if (sw > 0) XFillRectangle(display, handle, gc, xlo, top, unsigned(sw), unsigned(bottom - top + 1));
        XSetForeground(display, gc, gwk::col_black);
        if (lo > 0) XDrawString(display, handle, gc, x0, base, s, lo);
        XSetForeground(display, gc, gwk::col_sel_fore);
        if (hi > lo) XDrawString(display, handle, gc, xlo, base, s + lo, hi - lo);
        XSetForeground(display, gc, gwk::col_black);
        if (len > hi) XDrawString(display, handle, gc, x0 + width_of(s, hi), base, s + hi, len - hi);
      } else {
        if (len > 0) XDrawString(display, handle, gc, x0, base, s, len);
        if (focus) XDrawLine(display, handle, gc, border + rel, top, border + rel, bottom);
      }
    }
  }
  // Painted last, so it covers any text running over the edges.
  if (border > 0) {
    if (focus) {
      gwk::draw_border(display, handle, gc, 0, 0, W, H, border, gwk::col_black, gwk::col_black);
    } else {
      gwk::draw_border(display, handle, gc, 0, 0, W, H, border, gwk::col_border_dark,
                       gwk::col_border_light);
    }
  }
}

// Deletes the selection, if any, and inserts s at its left end. In "abcdef" with ends 4 and 1,
// inserting "XY" gives "aXYef" with the cursor at 3. Null or empty s just deletes. It neither
// paints nor notifies; callers do that.
void gwk_edit::replace_selection(const char* s) {
  clamp_positions();
  if (selecting) {
    int lo = sel_anchor < sel_end ? sel_anchor : sel_end;
    int hi = sel_anchor < sel_end ? sel_end : sel_anchor;
    if (lo != hi) text.Delete(lo, hi - lo);
    selecting = false;
    cursor = lo;
  }
  if (s == nullptr || *s == 0) return;
  text.Insert(s, cursor);
  cursor += int(std::strlen(s));
}

// Selects the run of like characters around i, either all word characters or all others: in "foo
// bar", i = 3 selects the two spaces. At the end of the text the run reaches back over non-word
// characters only.
void gwk_edit::select_word(int i) {
  clamp_positions();
  const char* s = text.c_str();
  int len = text.Length();
  i = clampi(i, 0, len);
  bool word = i < len && is_alphanumeric_character(s[i]);
  int a = i;
  while (a > 0 && (is_alphanumeric_character(s[a - 1]) == word)) a--;
  int e = i;
  while (e < len && (is_alphanumeric_character(s[e]) == word)) e++;
  sel_anchor = a;
  cursor = sel_end = e;
  selecting = true;
}

void gwk_edit::handle_keypress(Display* disp, XKeyEvent* ev) {
  if (disp == nullptr || display == nullptr) return;
  clamp_positions();
  // Index 0 gives the key without Shift, so Shift is taken from the event's state instead.
  KeySym ks = XLookupKeysym(ev, 0);
  // These keys leave early: the default outcome DROP would clear the selection as soon as Shift or
  // Ctrl went down.
  if ((ks >= 0xFFE1 && ks <= 0xFFEE) || (ks >= 0xFE01 && ks <= 0xFE13) || ks == 0xFF7E ||
      ks == 0xFF7F) {
    return;
  }
  bool shift = ev->state & ShiftMask, ctrl = ev->state & ControlMask;
  // What becomes of the selection after the key: KEEP leaves it, EXTEND moves its end to the
  // cursor and DROP clears it.
  enum { KEEP, EXTEND, DROP } outcome = DROP;
  bool changed = false;
  int old = cursor, len = text.Length();
  // Points into text, so it may be used just by the movement keys, which do not edit.
  const char* s = text.c_str();
  bool movement = false;
  switch (ks) {
    case XK_BackSpace:
      if (selecting) {
        replace_selection("");
        changed = true;
      } else if (cursor > 0) {
        text.Delete(cursor - 1, 1);
        cursor--;
        changed = true;
      }
      break;
    case XK_Return:
    case XK_KP_Enter:
      // Returns straight after the call, leaving text, cursor and selection as they were.
      if (notifyproc) notifyproc(this, 1, 0);
      return;
    case XK_Home:
    case XK_Prior:
      cursor = 0;
      movement = true;
      break;
    case XK_Left:
      if (cursor > 0) {
        cursor--;
        if (ctrl) {
          int p = 0;
          // Ctrl+Left goes to the nearest word start before the cursor: in "foo bar" from 6 to 4,
          // and from 4 to 0.
          for (int k = old - 1; k >= 0; k--) {
            if (is_alphanumeric_character(s[k]) && (k == 0 || !is_alphanumeric_character(s[k - 1]))) {
              p = k;
              break;
            }
          }
          cursor = p;
        }
      }
      movement = true;
      break;
    case XK_Right:
      if (cursor < len) {
        cursor++;
        if (ctrl) {
          int p = len;
          // Ctrl+Right goes to the next word start, or to the end when there is none. Starting at
          // old + 1 passes over a word start under the cursor.
          for (int k = old + 1; k < len; k++) {
            if (is_alphanumeric_character(s[k]) && !is_alphanumeric_character(s[k - 1])) {
              p = k;
              break;
            }
          }
          cursor = p;
        }
      }
      movement = true;
      break;
    case XK_End:
    case XK_Next:
      cursor = len;
      movement = true;
      break;
    case XK_Up:
    // Up and Down move nothing, but clear the selection through DROP.
    case XK_Down:
      break;
    case XK_Delete:
      if (shift) {
        cut();
        changed = true;
      } else if (selecting) {
        replace_selection("");
        changed = true;
      } else if (cursor < len) {
        text.Delete(cursor, 1);
        changed = true;
      }
      break;
    case XK_Insert:
      if (shift) {
        paste();
        changed = true;
        // The pasted text may arrive later in receive_selection, which replaces the selection
        // then, so the selection must survive this key.
        outcome = KEEP;
        break;
      }
      [[fallthrough]];
    default:
      // Ctrl with a key not listed inserts nothing and drops the selection.
      if (ctrl) {
        switch (ks) {
          case XK_c: copy(); outcome = KEEP; break;
          case XK_x: cut(); changed = true; break;
          case XK_v: paste(); changed = true; outcome = KEEP; break;
          case XK_a: select_all(); outcome = KEEP; break;
        }
        break;
      }
      {
        char buf[33];
        // Asks for at most 32 bytes so that the closing zero fits into buf. compose_status carries
        // a half-finished compose sequence from one key to the next.
        int n = XLookupString(ev, buf, 32, nullptr, &compose_status);
        if (n > 0) {
          buf[n] = 0;
          EasyStr ins(buf);
          n = ins.Length();
          if (selecting) {
            replace_selection(ins.c_str());
          } else {
            cursor = clampi(cursor, 0, text.Length());
            text.Insert(ins, cursor);
            cursor += n;
          }
          changed = true;
        }
      }
      break;
  }
  if (movement) outcome = shift ? EXTEND : DROP;
  if (outcome == EXTEND) {
    // A new selection is anchored where the cursor stood before the key: Shift+Right twice from 3
    // gives anchor 3 and end 5. Moving back onto the anchor ends it.
    if (!selecting) sel_anchor = old;
    sel_end = cursor;
    selecting = sel_anchor != sel_end;
  } else if (outcome == DROP) {
    selecting = false;
  }
  draw(true);
  if (changed && notifyproc) notifyproc(this, 2, 0);
  // Uses the parameter and not the object's display, as the owner has just been called.
  XFlush(disp);
}

int gwk_edit::WinProc(gwk_edit* ed, Window, XEvent* ev) {
  if (ed->display == nullptr) return 0;
  // Cleared for each event and set again by motion alone, so the small scroll steps in draw apply
  // just while dragging.
  ed->dragging = false;
  ed->common_winproc(ev);
  if (ev == nullptr) {
    ed->draw(true);
    return 0;
  }
  Display* d = ed->display;
  switch (ev->type) {
    case KeyPress:
      ed->handle_keypress(d, &ev->xkey);
      break;
    case ButtonPress: {
      unsigned bn = ev->xbutton.button;
      if (bn == 4 || bn == 5) break;
      if (!IsFocussed(d, ed->handle)) {
        XSetInputFocus(d, ed->handle, RevertToParent, CurrentTime);
        // A click that brings the focus to a field with a selection keeps that selection and does
        // not move the cursor.
        if (ed->selecting) break;
      }
      ed->clamp_positions();
      // Turns the window position into one within the text: x 40, scroll_x 20, border 1 and margin
      // 5 give 54.
      int idx = ed->character_index_from_x_coordinate(ev->xbutton.x + ed->scroll_x - ed->border -
                                                       ed->margin);
      if (bn == 1) {
        int dx = ev->xbutton.x - ed->last_click_x, dy = ev->xbutton.y - ed->last_click_y;
        // A second press within 199 ms and 2 pixels selects the word. The difference is unsigned,
        // so a time before the last click becomes huge and counts as a single click. The stored
        // click is not renewed here, so a third quick press is still measured from the first.
        if ((unsigned long)(ev->xbutton.time - ed->last_click_time) <= 199 && dx >= -2 &&
            dx <= 2 && dy >= -2 && dy <= 2) {
          ed->select_word(idx);
        } else {
          ed->cursor = idx;
          ed->last_click_time = ev->xbutton.time;
          ed->last_click_x = ev->xbutton.x;
          ed->last_click_y = ev->xbutton.y;
          ed->selecting = false;
        }
        ed->draw(true);
      } else if (bn == 2) {
        ed->cursor = idx;
        // Cleared before pasting, so the text goes in at the clicked place and does not replace
        // the old selection.
        ed->selecting = false;
        ed->paste();
        ed->draw(true);
      }
      break;
    }
    case MotionNotify: {
      ed->clamp_positions();
      // The first motion anchors the selection where the press put the cursor. After a double
      // click selecting is already set, so the drag keeps the word's start as anchor.
      if (!ed->selecting) {
        ed->selecting = true;
        ed->sel_anchor = ed->cursor;
      }
      ed->cursor = ed->sel_end = ed->character_index_from_x_coordinate(
          ev->xmotion.x + ed->scroll_x - ed->border - ed->margin);
      ed->dragging = true;
      ed->draw(true);
      break;
    }
    case FocusIn:
      ed->draw(true);
      break;
    case FocusOut:
      ed->draw(true);
      if (ed->notifyproc) ed->notifyproc(ed, 3, 0);
      break;
    case Expose:
      if (ev->xexpose.count <= 0) {
        ed->draw(true);
        XSync(d, False);
      }
      break;
    case ConfigureNotify:
      // A wider window lowers the scroll limit; scrolling to the present position pulls it back
      // within range.
      ed->scrollto(ed->scroll_x);
      break;
    case SelectionRequest:
      ed->serve_selection_request(&ev->xselectionrequest);
      break;
    case SelectionNotify:
      ed->receive_selection(&ev->xselection);
      break;
  }
  return 0;
}

void gwk_edit::destroy(gwk_edit* ed) {
  if (ed->display == nullptr) return;
  // The properties and timers are removed while the window id is still valid.
  gwk::RemoveProp(ed->display, ed->handle, cWinProc);
  gwk::RemoveProp(ed->display, ed->handle, cWinThis);
  gwk::kill_timer(ed->handle, ALL_IDS);
  XDestroyWindow(ed->display, ed->handle);
  gwk::free_res(ed->display);
  ed->handle = 0;
  ed->display = nullptr;
  // An answer to an earlier paste must not be inserted if the object is created again.
  ed->request_pending = false;
}

void gwk_edit::delete_gwk_edit(gwk* g) {
  if (g == nullptr) return;
  delete static_cast<gwk_edit*>(g);
}
