// gwk_button: the one clickable control, also label, link, check box, toggle, icon and arrow
// button and group frame, chosen by the type bits. Borders of ordinary buttons follow the state
// (sunken while checked or held, raised while hovered, else flat); labels and links keep the
// border style of their type.
#include <cstring>
#include <ctime>

#include "toolkit/toolkit.h"

IconGroup* gwk_button::pcheck_ig = nullptr;
int gwk_button::check_on_icon = -1, gwk_button::check_off_icon = -1;

namespace {
constexpr unsigned BT_TEXT = 0x1, BT_ICON = 0x2, BT_LABEL = 0x4, BT_PRESS_NOTIFY = 0x8,
                   BT_TOGGLE = 0x10, BT_LINK = 0x20, BT_REPEAT = 0x40, BT_NO_BACK = 0x80,
                   BT_CHECKBOX = 0x100;
constexpr unsigned BT_HALIGN = 0x30000, BT_VALIGN = 0xC0000, BT_BORDER = 0xF00000;
constexpr unsigned BT_RAISED = 0x100000, BT_SUNKEN = 0x200000;

void destroy_thunk(void* g) { gwk_button::destroy(static_cast<gwk_button*>(static_cast<gwk*>(g))); }
void delete_thunk(void* g) { gwk_button::delete_gwk_button(static_cast<gwk*>(g)); }

bool label_or_link(unsigned type) { return type & (BT_LABEL | BT_LINK); }

// The text shown: a link shows only its name, up to the first '|'.
EasyStr shown_text(const gwk_button* b) {
  EasyStr t = b->text;
  if (b->type & BT_LINK) {
    char* bar = std::strchr(t.c_str(), '|');
    if (bar) *bar = 0;
  }
  return t;
}
}  // namespace

gwk_button::gwk_button() { init(); }

gwk_button::gwk_button(Display* disp, Window parent, int x, int y, int w, int h,
                       GWK_BUTTON_NOTIFYPROC notify, void* owner, int type, const char* text,
                       int id, unsigned long background, XFontStruct* font) {
  init();
  auto_delete = true;
  this->owner = owner;
  create(disp, parent, x, y, w, h, notify, owner, type, text, id, background, font);
}

void gwk_button::init() {
  is_container = true;
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
  mouse_in = false;
  down_button = 0;
  checked = false;
  type = 0;
  picon = nullptr;
  icon_index = 0;
  want_motion = false;
  icon_mask = 0;
}

int gwk_button::create(Display* disp, Window par, int px, int py, int pw, int ph,
                       GWK_BUTTON_NOTIFYPROC notify, void* own, int t, const char* txt,
                       int new_id, unsigned long background, XFontStruct* fnt) {
  begin_create(disp, par);
  notifyproc = notify;
  id = new_id;
  type = unsigned(t);
  text = txt ? txt : "";
  owner = own;
  col_text = (type & BT_LINK) ? gwk::col_sel_back : gwk::col_black;
  col_back = background;
  fontinfo = fnt ? fnt : gwk::font;

  bool bare = label_or_link(type) && (type & BT_BORDER) == 0;
  if (pw == 0) {
    if (type & BT_TEXT) {
      EasyStr s = shown_text(this);
      pw = fontinfo ? XTextWidth(fontinfo, s.c_str(), s.Length()) : 0;
      if (!bare) pw += 10;
      if ((type & BT_CHECKBOX) && pcheck_ig) pw += pcheck_ig->IconWidth + 4;
    } else if (type & BT_ICON) {
      pw = bare ? 16 : 18;
    } else {
      pw = 32;
    }
  }
  if (ph == 0) {
    if (type & BT_TEXT) {
      int th = fontinfo ? fontinfo->ascent + fontinfo->descent : 0;
      ph = bare ? th : th + 4;
    } else if (type & BT_ICON) {
      ph = bare ? 16 : 18;
    } else {
      ph = 25;
    }
  }

  XSetWindowAttributes swa{};
  swa.backing_store = NotUseful;
  unsigned long mask = CWBackingStore;
  if (!(type & BT_NO_BACK)) {
    swa.background_pixel = col_back;
    mask |= CWBackPixel;
  }
  make_window(disp, par, px, py, pw, ph, mask, &swa, (unsigned long)WinProc);
  timer_atom = XInternAtom(disp, "GWK_Button_Timer", False);
  next_repeat = long(clock());
  if (picon) icon_mask = picon->CreateMaskBitmap(icon_index);
  XSelectInput(disp, handle,
               ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask |
                   Button1MotionMask | ExposureMask | StructureNotifyMask | FocusChangeMask);
  XMapWindow(disp, handle);
  return 1;
}

void gwk_button::set_check(bool c) {
  if (c == checked) return;
  checked = c;
  if (display) draw();
}

void gwk_button::set_text(const char* t) {
  if (t == nullptr) t = "";
  if (text.SameAsString(t)) return;
  text = t;
  if (display) draw();
}

void gwk_button::set_icon(IconGroup* ig, int index) {
  picon = ig;
  icon_index = index;
  if (display && ig) {
    if (icon_mask) XFreePixmap(display, icon_mask);
    icon_mask = ig->CreateMaskBitmap(index);
  }
  if (display) draw();
}

void gwk_button::draw() { WinProc(this, handle, nullptr); }

unsigned int gwk_button::get_border_state() {
  if (label_or_link(type)) return 0;
  if (checked || down_button) return BT_SUNKEN;
  if (mouse_in) return BT_RAISED;
  return 0;
}

static void notify(gwk_button* b, int code, int* info) {
  if (b->notifyproc) b->notifyproc(b, code, info);
}

static bool pointer_over(gwk_button* b) {
  Window root, child;
  int rx, ry, wx, wy;
  unsigned int mask;
  XQueryPointer(b->display, b->parent, &root, &child, &rx, &ry, &wx, &wy, &mask);
  return child == b->handle;
}

static void redraw(gwk_button* b) {
  Display* d = b->display;
  Window win = b->handle;
  GC gc = gwk::gc;
  XWindowAttributes wa;
  if (XGetWindowAttributes(d, win, &wa) == 0) return;
  int W = wa.width, H = wa.height;
  EasyStr s = shown_text(b);
  if (!(b->type & BT_NO_BACK)) XClearWindow(d, win);
  unsigned type = b->type;
  bool ll = label_or_link(type);
  if (!ll) type = (type & ~BT_BORDER) | b->get_border_state();
  unsigned border = type & BT_BORDER;
  unsigned long c1 = gwk::col_white, c2 = gwk::col_border_dark;
  if (border == BT_SUNKEN) {
    c1 = gwk::col_border_dark;
    c2 = gwk::col_white;
  }
  int cw = 0, ch = 0;
  XFontStruct* f = b->fontinfo;
  bool is_text = type & BT_TEXT;
  if (is_text) {
    if (f && s.NotEmpty()) {
      cw = XTextWidth(f, s.c_str(), s.Length());
      ch = f->ascent + f->descent;
    }
  } else if (b->picon) {
    cw = b->picon->IconWidth;
    ch = b->picon->IconHeight;
  }
  int px = 2, py = 2;
  if (ll && border == 0) px = py = 0;
  int content_w = cw;
  switch (type & BT_HALIGN) {
    case 0: px = (W - content_w) / 2; break;
    case 0x20000: px = W - content_w - 2; break;
    case 0x30000: px = px < W - content_w - 2 ? px : W - content_w - 2; break;
  }
  switch (type & BT_VALIGN) {
    case 0: py = (H - ch) / 2; break;
    case 0x80000: py = H - ch - 2; break;
  }
  if (border == BT_SUNKEN && !ll) {
    px++;
    py++;
  }
  if ((type & BT_CHECKBOX) && gwk_button::pcheck_ig) {
    IconGroup* ig = gwk_button::pcheck_ig;
    ig->DrawIcon(b->checked ? gwk_button::check_on_icon : gwk_button::check_off_icon, win, gc,
                 px, (H - ig->IconHeight) / 2 + 1);
    px += ig->IconWidth + 4;
  }
  if (is_text) {
    if (f && s.NotEmpty()) {
      XSetForeground(d, gc, b->col_text);
      XSetFont(d, gc, f->fid);
      XDrawString(d, win, gc, px, py + f->ascent, s.c_str(), s.Length());
      if (gwk::font) XSetFont(d, gc, gwk::font->fid);
      if (type & BT_LINK) {
        XDrawLine(d, win, gc, px, py + f->ascent + 1, px + cw - 1, py + f->ascent + 1);
      }
    }
  } else if (type & BT_ICON) {
    if (b->picon) {
      bool pressed = border == BT_SUNKEN;
      if (!(type & (BT_LABEL | BT_LINK | BT_NO_BACK)) && !pressed && b->icon_mask) {
        XSetForeground(d, gc, gwk::col_border_dark);
        XSetBackground(d, gc, b->col_back);
        XCopyPlane(d, b->icon_mask, win, gc, 0, 0, unsigned(b->picon->IconWidth),
                   unsigned(b->picon->IconHeight), px + 1, py + 1, 1);
      }
      b->picon->DrawIcon(b->icon_index, win, gc, px, py);
    } else if (b->icon_index >= 0 && b->icon_index <= 3) {
      XSetForeground(d, gc, b->col_text);
      gwk::draw_triangle(d, win, gc, W / 2, H / 2, 4, b->icon_index);
    }
  }
  if (border) gwk::draw_border(d, win, gc, 0, 0, W, H, 1, c1, c2);
  XSync(d, False);
}

int gwk_button::WinProc(gwk_button* b, Window, XEvent* ev) {
  if (b->display == nullptr) return 0;
  b->common_winproc(ev);
  if (ev == nullptr) {
    redraw(b);
    return 0;
  }
  unsigned old_state = b->get_border_state();
  int info[2] = {0, 0};
  gwk::LiveGuard guard(b);
  // After a notify call the owner may have destroyed or deleted the button.
  auto dead = [&] { return guard.gone() || b->display == nullptr; };
  switch (ev->type) {
    case ButtonPress: {
      int bn = int(ev->xbutton.button);
      if (bn == 4 || bn == 5) break;
      b->down_button = bn;
      info[0] = bn;
      info[1] = int(ev->xbutton.time);
      if (b->type & BT_PRESS_NOTIFY) {
        notify(b, 2, info);
        if (dead()) return 0;
      }
      if (b->type & BT_REPEAT) {
        notify(b, 1, info);
        if (dead()) return 0;
        gwk::send_event(b->display, b->handle, b->timer_atom, 0, 0, 0, 0, 0);
        b->next_repeat = long(clock()) + 125000;
      }
      break;
    }
    case ButtonRelease: {
      int bn = int(ev->xbutton.button);
      if (bn == 4 || bn == 5) break;
      info[0] = bn;
      info[1] = int(ev->xbutton.time);
      if (bn == b->down_button && !(b->type & BT_REPEAT) && pointer_over(b)) {
        // A toggle flips first, so the owner reads the new state.
        if (b->type & BT_TOGGLE) {
          b->checked = !b->checked;
          if (b->type & BT_CHECKBOX) redraw(b);
        }
        notify(b, 1, info);
        if (dead()) return 0;
      }
      b->down_button = 0;
      if (b->type & BT_PRESS_NOTIFY) {
        notify(b, 3, info);
        if (dead()) return 0;
      }
      break;
    }
    case MotionNotify:
      if (b->want_motion && b->down_button && b->notifyproc) {
        b->notifyproc(b, 4, reinterpret_cast<int*>(ev));
        if (dead()) return 0;
      }
      break;
    case EnterNotify:
      b->mouse_in = true;
      break;
    case LeaveNotify:
      if (ev->xcrossing.mode == NotifyGrab && b->down_button) {
        info[0] = b->down_button;
        b->down_button = 0;
        if (b->type & BT_PRESS_NOTIFY) {
          notify(b, 3, info);
          if (dead()) return 0;
        }
      }
      b->mouse_in = false;
      break;
    case Expose:
      if (ev->xexpose.count == 0) redraw(b);
      return 0;
    case ClientMessage:
      if (ev->xclient.message_type == b->timer_atom && (b->type & BT_REPEAT) && b->down_button) {
        if (long(clock()) > b->next_repeat) {
          info[0] = b->down_button;
          notify(b, 1, info);
          if (dead()) return 0;
          b->next_repeat = long(clock()) + 10000;
        }
        gwk::send_event(b->display, b->handle, b->timer_atom, 0, 0, 0, 0, 0);
      }
      break;
  }
  if (b->display && b->get_border_state() != old_state) redraw(b);
  return 0;
}

void gwk_button::destroy(gwk_button* b) {
  if (b->display == nullptr) return;
  gwk::RemoveProp(b->display, b->handle, cWinProc);
  gwk::RemoveProp(b->display, b->handle, cWinThis);
  gwk::kill_timer(b->handle, ALL_IDS);
  XDestroyWindow(b->display, b->handle);
  if (b->icon_mask) XFreePixmap(b->display, b->icon_mask);
  b->icon_mask = 0;
  b->mouse_in = false;
  b->down_button = 0;
  gwk::free_res(b->display);
  b->handle = 0;
  b->display = nullptr;
}

void gwk_button::delete_gwk_button(gwk* g) {
  if (g == nullptr) return;
  delete static_cast<gwk_button*>(g);
}
