// The toolkit's shared X resources (graphics context, font, cursor, atoms, colours) with their
// reference count, window properties, drawing routines, client messages and window helpers.
#include <X11/Xresource.h>
#include <X11/cursorfont.h>

#include <cstring>

#include "toolkit/toolkit.h"

// Keeps one set of X resources for the widgets, counted by res_users: the first load_res makes
// them and the free_res that drops the last reference releases them. A widget is created by
// begin_create, which records the display and takes a reference, and then make_window, which
// creates the window and ties its procedure and object to it as properties. Those properties are
// Xlib contexts held in this process, not on the server. The drawing and window helpers work on
// whatever display, drawable or window they are handed.
int gwk::res_users = 0;
GC gwk::gc = nullptr;
XFontStruct* gwk::font = nullptr;
EasyStringList gwk::font_sl(eslNoSort, eslNoSort);
Cursor gwk::arrow_cursor = 0;
Atom gwk::XA_WM_PROTOCOLS = 0, gwk::XA_WM_DELETE_WINDOW = 0;
int gwk::cModal = 0;
unsigned long gwk::col_black = 0, gwk::col_white = 0, gwk::col_grey = 0,
              gwk::col_border_dark = 0, gwk::col_border_light = 0, gwk::col_sel_back = 0,
              gwk::col_sel_fore = 0, gwk::col_bk = 0;
Colormap gwk::colormap = 0;
// load_res and free_res call through these pointers. A replacement has to be in place before the
// first load_res, and the two must match, since one gives back what the other allocated.
void (*gwk::alloc_colours_vector)(Display*) = gwk::alloc_colours;
void (*gwk::free_colours_vector)(Display*) = gwk::free_colours;
Window gwk::popup_active = 0;
Window gwk::drop_list_active = 0;

// Channels run from 0 to 65535, so 0xC000 is about three quarters of full strength. The fallback
// is returned when the colormap cannot supply the colour, and 0 when there is no display.
unsigned long GetColourValue(Display* disp, unsigned short r, unsigned short g, unsigned short b,
                             unsigned long fallback) {
  if (disp == nullptr) return 0;
  XColor c{};
  c.red = r;
  c.green = g;
  c.blue = b;
  c.flags = DoRed | DoGreen | DoBlue;
  int scr = DefaultScreen(disp);
  if (XAllocColor(disp, DefaultColormap(disp, scr), &c) == 0) return fallback;
  return c.pixel;
}

unsigned long gwk::GetColourValue(Display* disp, unsigned short r, unsigned short g,
                                  unsigned short b, unsigned long fallback) {
  return ::GetColourValue(disp, r, g, b, fallback);
}

void gwk::alloc_colours(Display* disp) {
  int scr = DefaultScreen(disp);
  // Black and white come first because the requests below fall back on them; likewise col_grey
  // must be set before col_bk uses it.
  col_black = BlackPixel(disp, scr);
  col_white = WhitePixel(disp, scr);
  col_grey = GetColourValue(disp, 0xC000, 0xC000, 0xC000, col_white);
  col_border_dark = GetColourValue(disp, 0x8000, 0x8000, 0x8000, col_black);
  col_border_light = GetColourValue(disp, 0xE000, 0xE000, 0xE000, col_white);
  col_sel_back = GetColourValue(disp, 0, 0, 0xC000, col_black);
  col_sel_fore = GetColourValue(disp, 0xFF00, 0xFF00, 0xFF00, col_white);
  col_bk = GetColourValue(disp, 0xC000, 0xC000, 0xC000, col_grey);
}

void gwk::free_colours(Display* disp) {
  // Black and white belong to the screen and are not freed. col_grey and col_bk ask for the same
  // colour, but the server counts each allocation, so both are listed.
  unsigned long cols[6] = {col_grey, col_border_dark, col_border_light,
                           col_sel_back, col_sel_fore, col_bk};
  XFreeColors(disp, DefaultColormap(disp, DefaultScreen(disp)), cols, 6, 0);
}

// When none of the list loads, "fixed" and then any font the server lists; with none at all
// the widgets work and draw no text.
static XFontStruct* load_toolkit_font(Display* disp) {
  // The names are tried in list order and the first that loads wins, so the order is the
  // preference.
  for (int i = 0; i < gwk::font_sl.NumStrings; i++) {
    if (XFontStruct* f = XLoadQueryFont(disp, gwk::font_sl[i].String)) return f;
  }
  if (gwk::font_sl.NumStrings > 0) {
    if (XFontStruct* f = XLoadQueryFont(disp, gwk::font_sl[0].String)) return f;
  }
  if (XFontStruct* f = XLoadQueryFont(disp, "fixed")) return f;
  int n = 0;
  char** names = XListFonts(disp, "*", 50, &n);
  XFontStruct* f = nullptr;
  for (int i = 0; names && i < n && f == nullptr; i++) f = XLoadQueryFont(disp, names[i]);
  if (names) XFreeFontNames(names);
  return f;
}

void gwk::load_res(Display* disp) {
  // The list is filled just when it is empty, so names added before the first call replace these
  // defaults.
  if (font_sl.NumStrings == 0) {
    font_sl.Sort = eslNoSort;
    font_sl.Add("-adobe-helvetica-bold-r-normal-*-14-100-*-*-*-*-iso8859-1");
    font_sl.Add("-b&h-lucida-medium-r-normal-*-*-120-*-*-p-*-iso8859-1");
    font_sl.Add("-urw-palatino-medium-r-normal-*-*-140-*-*-p-*-iso8859-1");
    font_sl.Add("-mdk-helvetica-medium-r-normal-*-*-130-*-*-p-*-tcvn-5712");
    font_sl.Add("*sans l-medium-r-normal-*-iso8859-1");
    font_sl.Add("8x13");
  }
  if (res_users == 0 && disp) {
    alloc_colours_vector(disp);
    gc = XCreateGC(disp, DefaultRootWindow(disp), 0, nullptr);
    font = load_toolkit_font(disp);
    if (font) XSetFont(disp, gc, font->fid);
    // A fresh quark serves as the context number, so it cannot collide with another context made
    // the same way.
    cModal = XrmUniqueQuark();
    arrow_cursor = XCreateFontCursor(disp, XC_arrow);
    XA_WM_PROTOCOLS = XInternAtom(disp, "WM_PROTOCOLS", False);
    XA_WM_DELETE_WINDOW = XInternAtom(disp, "WM_DELETE_WINDOW", False);
  }
  res_users++;
}

// The resources go with the last reference, and the handles are cleared so that the next load_res
// starts afresh. Calls at a count of zero do nothing. The XSync makes the server process the frees
// before this returns.
void gwk::free_res(Display* disp) {
  if (res_users == 1) {
    if (disp) {
      if (font) XFreeFont(disp, font);
      font = nullptr;
      if (gc) XFreeGC(disp, gc);
      gc = nullptr;
      if (arrow_cursor) XFreeCursor(disp, arrow_cursor);
      arrow_cursor = 0;
      free_colours_vector(disp);
      XSync(disp, False);
    }
    res_users = 0;
  } else if (res_users > 1) {
    res_users--;
  }
}

// Takes a reference of its own, so it works with no widget alive. In that case each call loads and
// frees the font and colours again; a caller measuring many strings should hold a reference around
// them.
int gwk::get_text_width(Display* disp, const char* text) {
  load_res(disp);
  int w = font && text ? XTextWidth(font, text, int(strlen(text))) : 0;
  free_res(disp);
  return w;
}

// Window properties ---------------------------------------------------------------------------

bool SetProp(Display* disp, Window win, int context, unsigned long value) {
  return XSaveContext(disp, win, XContext(context), XPointer(value)) == 0;
}

// A property that was never set reads as 0, the same as one stored as 0.
unsigned long GetProp(Display* disp, Window win, int context) {
  XPointer p = nullptr;
  if (XFindContext(disp, win, XContext(context), &p) != 0) return 0;
  return (unsigned long)p;
}

void RemoveProp(Display* disp, Window win, int context) {
  XDeleteContext(disp, win, XContext(context));
}

void gwk::begin_create(Display* disp, Window par) {
  // Creating a live widget again first destroys what it had. This must run before display and
  // parent are overwritten, while they still describe the old window.
  if (display) destroy_proc(this);
  display = disp;
  parent = par;
  load_res(disp);
}

void gwk::make_window(Display* disp, Window par, int px, int py, int& pw, int& ph,
                      unsigned long mask, XSetWindowAttributes* swa, unsigned long proc) {
  // X rejects a window of zero width or height. The sizes are references, so a caller passing 0
  // sees 1 afterwards, matching the w and h stored here.
  if (pw < 1) pw = 1;
  if (ph < 1) ph = 1;
  handle = XCreateWindow(disp, par, px, py, unsigned(pw), unsigned(ph), 0, CopyFromParent,
                         InputOutput, CopyFromParent, mask, swa);
  x = px;
  y = py;
  w = pw;
  h = ph;
  SetProp(disp, handle, cWinProc, proc);
  SetProp(disp, handle, cWinThis, (unsigned long)this);
}

void gwk::make_window(Display* disp, Window par, int px, int py, int& pw, int& ph,
                      unsigned long background, unsigned long proc) {
  XSetWindowAttributes swa{};
  swa.background_pixel = background;
  swa.backing_store = NotUseful;
  make_window(disp, par, px, py, pw, ph, CWBackPixel | CWBackingStore, &swa, proc);
}

// PX and PY come in relative to the owner, or to the screen when there is none, and go out as
// screen coordinates.
void gwk::place_on_screen(Display* disp, Window owner, int& px, int& py, int w, int h) {
  Window root = DefaultRootWindow(disp);
  int scr = DefaultScreen(disp);
  int sw = DisplayWidth(disp, scr), sh = DisplayHeight(disp, scr);
  int owner_h = 0;
  if (owner) {
    XWindowAttributes wa;
    if (XGetWindowAttributes(disp, owner, &wa)) owner_h = wa.height;
    Window child;
    XTranslateCoordinates(disp, owner, root, px, py, &px, &py, &child);
  }
  // An owner as tall as the screen leaves no room above it, so its height is not counted.
  if (owner_h >= sh) owner_h = 0;
  if (px + w > sw) px = sw - w;
  if (py + h > sh) {
    // Flips a popup that would run off the bottom to above its owner. On a screen 1000 high, a
    // popup 200 high at 980 under an owner 25 high moves to 980 - 200 - 25 = 755 and ends at 955,
    // the owner's top. If it does not fit there either, it rests on the bottom edge of the screen.
    py = py - h - owner_h;
    if (py < 0) py = sh - h;
  }
}

bool gwk::SetProp(Display* disp, Window win, int context, unsigned long value) {
  return disp ? ::SetProp(disp, win, context, value) : false;
}
unsigned long gwk::GetProp(Display* disp, Window win, int context) {
  return disp ? ::GetProp(disp, win, context) : 0;
}
void gwk::RemoveProp(Display* disp, Window win, int context) {
  if (disp) ::RemoveProp(disp, win, context);
}

void gwk::common_winproc(XEvent* ev) {
  if (display == nullptr || handle == 0 || ev == nullptr || ev->type != ConfigureNotify) return;
  // Asking the server instead of reading the event keeps x and y relative to the parent, since
  // window managers may send events with screen coordinates. It also gives the current size when
  // older events are still queued.
  XWindowAttributes wa;
  if (XGetWindowAttributes(display, handle, &wa) == 0) return;
  x = wa.x;
  y = wa.y;
  w = wa.width;
  h = wa.height;
}

// Drawing -------------------------------------------------------------------------------------

void gwk::draw_border(Display* disp, Drawable d, GC gc, int x, int y, int w, int h,
                      int thickness, unsigned long col_tl, unsigned long col_br) {
  if (disp == nullptr) return;
  int rings = thickness < 1 ? 1 : thickness;
  // Each ring lies one pixel inside the last: for a box 10 wide at 0, the first spans 0 to 9 and
  // the second 1 to 8. The second colour is drawn later, so it takes the corners both colours
  // share, and it remains the foreground of the graphics context.
  for (int j = 0; j < rings; j++) {
    XSetForeground(disp, gc, col_tl);
    XDrawLine(disp, d, gc, x + j, y + j, x + w - j - 1, y + j);
    XDrawLine(disp, d, gc, x + j, y + j, x + j, y + h - j - 1);
    XSetForeground(disp, gc, col_br);
    XDrawLine(disp, d, gc, x + j, y + h - j - 1, x + w - j - 1, y + h - j - 1);
    XDrawLine(disp, d, gc, x + w - j - 1, y + h - j - 1, x + w - j - 1, y + j);
  }
}

// Draws SIZE lines that grow by a pixel at each end, starting from the tip: direction 0 points up,
// 1 down, 2 left and 3 right. With size 5 and y 10, direction 0 fills rows 8 to 12, the last from
// x - 4 to x + 4. The colour is the foreground already set.
void gwk::draw_triangle(Display* disp, Drawable d, GC gc, int x, int y, int size,
                        int direction) {
  for (int j = 0; j < size; j++) {
    switch (direction) {
      case 0:
        XDrawLine(disp, d, gc, x - j, y - size / 2 + j, x + j, y - size / 2 + j);
        break;
      case 1:
        XDrawLine(disp, d, gc, x - j, y + size / 2 - j, x + j, y + size / 2 - j);
        break;
      case 2:
        XDrawLine(disp, d, gc, x - size / 2 + j, y - j, x - size / 2 + j, y + j);
        break;
      case 3:
        XDrawLine(disp, d, gc, x + size / 2 - j, y - j, x + size / 2 - j, y + j);
        break;
    }
  }
}

void gwk::clip_to_expose_rect(Display* disp, XExposeEvent* ev, GC gc) {
  XRectangle r{short(ev->x), short(ev->y), (unsigned short)ev->width,
               (unsigned short)ev->height};
  // The parameter hides the shared context of the same name, which is used when null is passed.
  // The clip stays in force for later drawing until it is reset.
  XSetClipRectangles(disp, gc ? gc : gwk::gc, 0, 0, &r, 1, Unsorted);
}

// With an empty event mask the message goes to the client that created the window. Format 32
// carries 32 bits of each value, so a 64-bit pointer would not survive the trip.
void gwk::send_event(Display* disp, Window w, Atom type, long l0, long l1, long l2, long l3,
                     long l4) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = type;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = l0;
  ev.xclient.data.l[1] = l1;
  ev.xclient.data.l[2] = l2;
  ev.xclient.data.l[3] = l3;
  ev.xclient.data.l[4] = l4;
  XSendEvent(disp, w, False, 0, &ev);
}

// Window helpers ------------------------------------------------------------------------------

void unix_non_resizable_window(Display* disp, Window win) {
  XWindowAttributes wa;
  if (XGetWindowAttributes(disp, win, &wa) == 0) return;
  XSizeHints* sh = XAllocSizeHints();
  if (sh == nullptr) return;
  sh->flags = PMinSize | PMaxSize;
  // Equal minimum and maximum sizes ask the window manager to forbid resizing. They come from the
  // present size, so the window must have its final size before this call.
  sh->min_width = sh->max_width = wa.width;
  sh->min_height = sh->max_height = wa.height;
  XSetWMNormalHints(disp, win, sh);
  XFree(sh);
}

bool IsFocussed(Display* disp, Window win) {
  Window f = 0;
  int revert = 0;
  XGetInputFocus(disp, &f, &revert);
  return f == win;
}

void SetWindowHints(Display* disp, Window win, bool input, int initial_state, Pixmap icon_pixmap,
                    Pixmap icon_mask, XID window_group, bool urgent) {
  XWMHints* wh = XAllocWMHints();
  if (wh == nullptr) return;
  wh->flags = InputHint | StateHint | IconMaskHint;
  // A field counts just when its flag is set, so passing 0 for the pixmap or the group leaves that
  // hint unspecified.
  if (icon_pixmap) wh->flags |= IconPixmapHint;
  if (window_group) wh->flags |= WindowGroupHint;
  if (urgent) wh->flags |= XUrgencyHint;
  wh->input = input;
  wh->initial_state = initial_state;
  wh->icon_pixmap = icon_pixmap;
  wh->icon_mask = icon_mask;
  wh->window_group = window_group;
  XSetWMHints(disp, win, wh);
  XFree(wh);
}

void SetWindowNormalSize(Display* disp, Window win, int min_w, int min_h, int max_w, int max_h,
                         int w_inc, int h_inc, int gravity) {
  XSizeHints* sh = XAllocSizeHints();
  if (sh == nullptr) return;
  sh->flags = PMinSize | PMaxSize | PResizeInc | PWinGravity;
  sh->min_width = min_w;
  sh->min_height = min_h;
  // A maximum of 0 stands for 2000 pixels. The call replaces the window's normal hints as a whole,
  // including any from unix_non_resizable_window.
  sh->max_width = max_w ? max_w : 2000;
  sh->max_height = max_h ? max_h : 2000;
  sh->width_inc = w_inc;
  sh->height_inc = h_inc;
  sh->win_gravity = gravity;
  XSetWMNormalHints(disp, win, sh);
  XFree(sh);
}

void SetWindowGravity(Display* disp, Window win, int gravity) {
  XSetWindowAttributes swa{};
  // Static bit gravity lets the server keep the window's contents on a resize instead of
  // discarding them. The caller's gravity decides how the window moves when its parent is resized.
  swa.bit_gravity = StaticGravity;
  swa.win_gravity = gravity;
  XChangeWindowAttributes(disp, win, CWBitGravity | CWWinGravity, &swa);
}

void ShowHideWindow(Display* disp, Window win, bool show) {
  if (show) XMapWindow(disp, win);
  else XUnmapWindow(disp, win);
}

extern Display* XD;
// These overloads use the global display XD, so it must be open before they are called.
bool SetProp(Window win, int context, unsigned long value) {
  return SetProp(XD, win, context, value);
}
unsigned long GetProp(Window win, int context) { return GetProp(XD, win, context); }
