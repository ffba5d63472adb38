// gwk_textdisplay: read-only text word-wrapped to the window's width, with a vertical scroll bar
// that exists only while the wrapped text is taller than the window. The line starts are kept
// until the text or the width changes; a resize remembers the first visible character and
// scrolls back to it on the next full redraw.
#include <X11/keysym.h>

#include <cstring>

#include "toolkit/toolkit.h"

namespace {
void destroy_thunk(void* g) {
  gwk_textdisplay::destroy(static_cast<gwk_textdisplay*>(static_cast<gwk*>(g)));
}
void delete_thunk(void* g) { gwk_textdisplay::delete_gwk_textdisplay(static_cast<gwk*>(g)); }

// Gives 0 for an empty or negative length without calling Xlib.
int text_width(XFontStruct* f, const char* s, int n) { return n > 0 ? XTextWidth(f, s, n) : 0; }
}  // namespace

gwk_textdisplay::gwk_textdisplay() {
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
}

int gwk_textdisplay::create(Display* disp, Window par, int px, int py, int pw, int ph,
                            unsigned long background, bool force) {
  begin_create(disp, par);
  col_bk = background;
  force_sb = force;
  hilighted_lines.NumItems = 0;
  make_window(disp, par, px, py, pw, ph, background, (unsigned long)WinProc);
  XSelectInput(disp, handle,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   ExposureMask | StructureNotifyMask | FocusChangeMask);
  XSetForeground(disp, gwk::gc, gwk::col_black);
  // Without a font line_h keeps its earlier value, so the divisions by it still work.
  if (gwk::font) line_h = gwk::font->ascent + gwk::font->descent + 2;
  // Drawing before the window is mapped already wraps the text and creates the scroll bar if one
  // is needed.
  draw(true);
  XMapWindow(disp, handle);
  return 0;
}

// Only marks the text as unwrapped; the next full draw wraps it. The line table is emptied so that
// no old index is used on the new text, and scroll_back is dropped because first_char belonged to
// the old one.
void gwk_textdisplay::set_text(const char* t) {
  text = t ? t : "";
  wrapped = false;
  scroll_back = false;
  hilighted_lines.NumItems = 0;
  linestarts.NumItems = 0;
  n_lines = 0;
}

// Unlike set_text it keeps hilighted_lines, whose entries are wrapped line numbers.
void gwk_textdisplay::append_text(const char* t) {
  text += t ? t : "";
  wrapped = false;
  scroll_back = false;
  linestarts.NumItems = 0;
  n_lines = 0;
}

// The limit comes from the last wrap, so after a text change a full draw has to come before
// scrolling. With 30 lines of 20 pixels, a border of 1 and h 202, the furthest offset is 400.
void gwk_textdisplay::scrollto(int offset) {
  if (display == nullptr) return;
  int top = n_lines * line_h + 2 * border - h;
  if (top < 0) top = 0;
  if (offset > top) offset = top;
  if (offset < 0) offset = 0;
  if (offset == scroll_y) return;
  scroll_y = offset;
  sb.pos = offset;
  draw(true);
  XFlush(display);
}

// Fills linestarts greedily, breaking at spaces, after hyphens and at newlines. At 10 pixels a
// character, "aaa bbb" in a width of 60 first fits up to index 3; the whole is 70 wide, so the
// next line starts at 4. The result is starts 0 and 4, closing index 7 and n_lines 2.
int gwk_textdisplay::wordwrap(int width, XFontStruct* f, int max_lines) {
  if (f == nullptr) f = gwk::font;
  linestarts.NumItems = 0;
  n_lines = 0;
  if (f == nullptr) return 0;
  const char* s = text.c_str();
  int len = int(std::strlen(s));
  if (width < 20 || len == 0) return 0;
  int line_start = 0;
  linestarts.Add(0);
  int added = 0;
  int cand = -1;  // end of the last piece that fitted
  for (int i = 0; i <= len; i++) {
    char c = s[i];
    int piece_end;
    bool newline = c == '\n';
    // A carriage return before the newline is left out of the measured width.
    if (c == ' ' || c == 0) piece_end = i;
    else if (newline) piece_end = (i > line_start && s[i - 1] == '\r') ? i - 1 : i;
    else if (c == '-') piece_end = i + 1;
    else continue;
    if (piece_end < line_start) piece_end = line_start;
    int pw = text_width(f, s + line_start, piece_end - line_start);
    int next = -1;
    // A piece that fits only becomes the candidate break, since more may still fit on the line; a
    // newline ends the line at once.
    if (pw <= width) {
      if (!newline) {
        cand = piece_end;
        continue;
      }
      next = i + 1;
    } else if (cand > line_start) {
      next = cand;
      while (next < len && s[next] == ' ') next++;
      // The piece that did not fit is measured again on its new line.
      i = next - 1;
    } else {
      int end = piece_end;
      // A single word wider than the line is cut where it fits, but not below two characters, so
      // the scan moves on even if those are too wide.
      while (end - line_start > 2 && text_width(f, s + line_start, end - line_start) > width) {
        end--;
      }
      if (end <= line_start) {
        linestarts.NumItems = 0;
        n_lines = 0;
        return 0;
      }
      next = end;
      i = next - 1;
    }
    if (c == 0 && next > len) break;
    linestarts.Add(next);
    line_start = next;
    cand = -1;
    // Leaves early without the closing index, so such a table is not fit for drawing. n_lines is
    // then max_lines + 1, which is enough for draw to see that the text is too tall.
    if (++added >= max_lines) {
      n_lines = linestarts.NumItems;
      return n_lines;
    }
    if (next >= len && newline) break;
  }
  n_lines = linestarts.NumItems;
  // Added after n_lines is taken: it is no line of its own, but lets draw read the end of line l
  // from entry l + 1.
  linestarts.Add(len);
  return n_lines;
}

int gwk_textdisplay::get_line_from_character_index(int index) {
  if (!wrapped || n_lines == 0) return 0;
  for (int l = 1; l < n_lines; l++) {
    if (index < linestarts.Data[l]) return l - 1;
  }
  return n_lines - 1;
}

int gwk_textdisplay::linesperscreen() { return line_h > 0 ? (h - 2 * border) / line_h : 0; }

int gwk_textdisplay::get_longest_line_width(XFontStruct* f) {
  if (f == nullptr) f = gwk::font;
  if (f == nullptr) return 0;
  const char* s = text.c_str();
  int best = 0, start = 0;
  // The loop has no end condition because the terminating zero must first close and measure the
  // last line.
  for (int i = 0;; i++) {
    if (s[i] == '\n' || s[i] == 0) {
      int end = i;
      if (end > start && s[end - 1] == '\r') end--;
      int lw = text_width(f, s + start, end - start);
      if (lw > best) best = lw;
      if (s[i] == 0) break;
      start = i + 1;
    }
  }
  return best;
}

int gwk_textdisplay::get_longest_word_width(XFontStruct* f) {
  if (f == nullptr) f = gwk::font;
  if (f == nullptr) return 0;
  const char* s = text.c_str();
  int best = 0, start = 0;
  for (int i = 0;; i++) {
    char c = s[i];
    if (c == ' ' || c == '\n' || c == '\r' || c == '-' || c == 0) {
      // A hyphen counts with the word before it, as in wordwrap.
      int end = c == '-' ? i + 1 : i;
      int ww = text_width(f, s + start, end - start);
      if (ww > best) best = ww;
      if (c == 0) break;
      start = i + 1;
    }
  }
  return best;
}

// A full draw wraps if needed, settles the scroll position, then paints text and bar; otherwise
// only the border is painted. The order matters, as the scroll limits depend on the new n_lines.
void gwk_textdisplay::draw(bool full) {
  if (display == nullptr) return;
  GC gc = gwk::gc;
  XFontStruct* f = gwk::font;
  int W = w - 2 * border, H = h - 2 * border;
  if (full) {
    if (!wrapped) {
      bool need = force_sb;
      if (!need && line_h > 0) {
        // A trial at full width that stops as soon as the text is too tall. If H is 200 and line_h
        // 20, it returns at most 11 lines, and 220 is more than 200.
        int n = wordwrap(W - 2 * margin, f, H / line_h);
        need = n * line_h > H;
      }
      if (need) {
        // Wrapped again without a practical line limit and 12 pixels narrower, the width of the
        // bar.
        wordwrap(W - 2 * margin - 12, f, 2000000000);
        if (!sb_on) {
          sb.create(display, handle, W + border - 12, border, 12, H < 10 ? 10 : H,
                    sb_notify_proc, this);
          sb_on = true;
        }
        // The bar works in pixels, so the positions it reports go straight to scrollto.
        sb.init(n_lines * line_h, H, scroll_y);
      } else {
        if (sb_on) gwk::destroy(&sb);
        sb_on = false;
      }
      wrapped = true;
    }
    if (scroll_back) {
      scroll_back = false;
      // first_char dates from the last full draw and is looked up in the fresh line table. Several
      // resizes before one redraw therefore still return to the same character.
      int l = get_line_from_character_index(first_char);
      int target = l * line_h - (line_h - scroll_y % (line_h > 0 ? line_h : 1));
      if (target < 0) target = 0;
      if (target != scroll_y) {
        scroll_y = target;
        int top = n_lines * line_h - H;
        if (scroll_y > top) scroll_y = top;
        if (scroll_y < 0) scroll_y = 0;
        if (sb_on) sb.init(n_lines * line_h, H, scroll_y);
      }
    }
    // The text may have become shorter than the old scroll position allows.
    if (scroll_y > n_lines * line_h - H) {
      scroll_y = n_lines * line_h - H;
      if (scroll_y < 0) scroll_y = 0;
      if (sb_on) sb.init(n_lines * line_h, H, scroll_y);
    }
    XSetForeground(display, gc, col_bk);
    if (W > 0 && H > 0) XFillRectangle(display, handle, gc, border, border, unsigned(W), unsigned(H));
    XSetForeground(display, gc, gwk::col_black);
    if (text.NotEmpty() && f && line_h > 0 && n_lines > 0) {
      int fl = (scroll_y + line_h - 1) / line_h;
      if (fl > n_lines - 1) fl = n_lines - 1;
      first_char = linestarts.Data[fl];
      int from = scroll_y / line_h, to = (scroll_y + H + line_h - 1) / line_h;
      if (from < 0) from = 0;
      if (to > n_lines) to = n_lines;
      const char* s = text.c_str();
      for (int l = from; l < to; l++) {
        int a = linestarts.Data[l], b = linestarts.Data[l + 1];
        while (b > a && (unsigned char)s[b - 1] <= 32) b--;
        bool hi = false;
        for (int k = 0; k < hilighted_lines.NumItems; k++) hi = hi || hilighted_lines.Data[k] == l;
        int ly = border + l * line_h - scroll_y;
        if (hi) {
          XSetForeground(display, gc, gwk::col_sel_back);
          XFillRectangle(display, handle, gc, border, ly, unsigned(W > 0 ? W : 1),
                         unsigned(f->ascent + f->descent));
          XSetForeground(display, gc, gwk::col_sel_fore);
        }
        // XDrawString places text by its baseline, hence the ascent.
        if (b > a) XDrawString(display, handle, gc, border + margin, ly + f->ascent, s + a, b - a);
        if (hi) XSetForeground(display, gc, gwk::col_black);
      }
    }
    if (sb_on) sb.draw();
  }
  // Painted last because partly visible lines can run over the border. It is all black while the
  // window has the focus.
  if (border) {
    if (IsFocussed(display, handle)) {
      gwk::draw_border(display, handle, gc, 0, 0, w, h, border, gwk::col_black, gwk::col_black);
    } else {
      gwk::draw_border(display, handle, gc, 0, 0, w, h, border, gwk::col_border_dark,
                       gwk::col_border_light);
    }
  }
}

int gwk_textdisplay::sb_notify_proc(gwk_scrollbar* sbp, int code, int value) {
  if (sbp->display == nullptr) return -1;
  auto* td = static_cast<gwk_textdisplay*>(sbp->owner);
  // Code 0 is an absolute pixel offset, code 1 a number of lines.
  if (code == 0) td->scrollto(value);
  else if (code == 1) td->scrollto(td->scroll_y + value * td->line_h);
  return 0;
}

int gwk_textdisplay::WinProc(gwk_textdisplay* td, Window, XEvent* ev) {
  if (td->display == nullptr) return 0;
  td->common_winproc(ev);
  if (ev == nullptr) {
    td->draw(true);
    return 0;
  }
  // One line less than the visible height, so that a line stays in view as context when paging.
  int page = td->h - 2 * td->border - td->line_h;
  switch (ev->type) {
    case KeyPress: {
      KeySym ks = XLookupKeysym(&ev->xkey, 0);
      int to = td->scroll_y;
      switch (ks) {
        case XK_Home: to = 0; break;
        case XK_Up: to -= td->line_h; break;
        case XK_Down: to += td->line_h; break;
        case XK_Page_Up: to -= page; break;
        case XK_Page_Down: to += page; break;
        // Deliberately too far; scrollto cuts it to the last valid offset.
        case XK_End: to = td->n_lines * td->line_h; break;
      }
      td->scrollto(to);
      break;
    }
    case ButtonPress:
      // Without a border a click does not take the focus, which the border would show.
      if (ev->xbutton.button == 1 && td->border) {
        XSetInputFocus(td->display, td->handle, RevertToParent, CurrentTime);
      } else if (ev->xbutton.button == 4) {
        td->scrollto(td->scroll_y - page);
      } else if (ev->xbutton.button == 5) {
        td->scrollto(td->scroll_y + page);
      }
      break;
    case FocusIn:
      td->draw(false);
      break;
    case FocusOut:
      td->draw(true);
      break;
    case Expose: {
      // The GC is shared by the toolkit, so the clip set for this redraw must be removed
      // afterwards or it would cut off later drawing.
      gwk::clip_to_expose_rect(td->display, &ev->xexpose, gwk::gc);
      td->draw(true);
      XSetClipMask(td->display, gwk::gc, None);
      break;
    }
    case ConfigureNotify:
      if (td->sb_on) {
        int H = td->h - 2 * td->border;
        // Keeps the old range for now; the full draw that wraps the text again sets the new one.
        td->sb.init(td->sb.range, H, td->sb.pos);
        XMoveResizeWindow(td->display, td->sb.handle, td->w - td->border - 12, td->border, 12,
                          unsigned(H < 10 ? 10 : H));
      }
      td->scroll_back = true;
      td->wrapped = false;
      break;
  }
  return 0;
}

void gwk_textdisplay::destroy(gwk_textdisplay* td) {
  if (td->display == nullptr) return;
  // The bar exists only while sb_on is set, and it is a child of this window, so it goes first.
  if (td->sb_on) gwk::destroy(&td->sb);
  td->sb_on = false;
  gwk::RemoveProp(td->display, td->handle, cWinProc);
  gwk::RemoveProp(td->display, td->handle, cWinThis);
  gwk::kill_timer(td->handle, ALL_IDS);
  XDestroyWindow(td->display, td->handle);
  gwk::free_res(td->display);
  td->handle = 0;
  td->display = nullptr;
}

void gwk_textdisplay::delete_gwk_textdisplay(gwk* g) {
  if (g == nullptr) return;
  delete static_cast<gwk_textdisplay*>(g);
}
