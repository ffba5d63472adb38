// gwk_scrollarea: a frame window clipping a surface window that holds the owner's controls.
// Scrolling moves the surface inside the frame; the scroll bars appear only where the
// surface is larger than the view.
#include <algorithm>

#include "toolkit/toolkit.h"

namespace {
void destroy_thunk(void* g) {
  // The pointer is taken back to gwk* before the downcast, so the conversion does not depend on
  // gwk lying at the start of the derived object.
  gwk_scrollarea::destroy(static_cast<gwk_scrollarea*>(static_cast<gwk*>(g)));
}
void delete_thunk(void* g) { gwk_scrollarea::delete_gwk_scrollarea(static_cast<gwk*>(g)); }

int surface_proc(void* sa, Window, XEvent* ev) {
  gwk_scrollarea* a = static_cast<gwk_scrollarea*>(sa);
  if (ev && ev->type == ButtonPress && a->notifyproc) a->notifyproc(a, 1, int(ev->xbutton.button));
  return 0;
}
}  // namespace

gwk_scrollarea::gwk_scrollarea() {
  is_container = true;
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
  hsb.horizontal = true;
}

void gwk_scrollarea::delete_gwk_scrollarea(gwk* g) {
  // gwk has no virtual destructor, so the object has to be deleted through its real type.
  if (g) delete static_cast<gwk_scrollarea*>(g);
}

int gwk_scrollarea::create(Display* disp, Window par, int px, int py, int pw, int ph,
                           GWK_SCROLLAREA_NOTIFYPROC notify, void* own) {
  owner = own;
  return create(disp, par, px, py, pw, ph, notify);
}

int gwk_scrollarea::create(Display* disp, Window par, int px, int py, int pw, int ph,
                           GWK_SCROLLAREA_NOTIFYPROC notify) {
  begin_create(disp, par);
  notifyproc = notify;
  col_back = gwk::col_bk;
  // make_window takes pw and ph by reference and raises them to at least 1, so the surface below
  // can be created with them as they stand.
  make_window(disp, par, px, py, pw, ph, col_back, (unsigned long)WinProc);
  XSelectInput(disp, handle, ButtonPressMask | ExposureMask | StructureNotifyMask);
  XSetWindowAttributes swa{};
  swa.background_pixel = col_back;
  swa.backing_store = NotUseful;
  surface = XCreateWindow(disp, handle, 0, 0, unsigned(pw), unsigned(ph), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixel | CWBackingStore, &swa);
  // The surface has its own procedure but the frame's object, so a press on either window reaches
  // the same notifyproc.
  gwk::SetProp(disp, surface, cWinProc, (unsigned long)surface_proc);
  gwk::SetProp(disp, surface, cWinThis, (unsigned long)this);
  XSelectInput(disp, surface, ButtonPressMask);
  XMapWindow(disp, surface);
  content_w = pw;
  content_h = ph;
  scroll_x = scroll_y = 0;
  XMapWindow(disp, handle);
  return 0;
}

void gwk_scrollarea::destroy(gwk_scrollarea* sa) {
  if (sa->display == nullptr) return;
  Display* d = sa->display;
  // The controls and bars go while their X windows still exist, because destroying the frame below
  // takes the surface and its subwindows along.
  gwk::destroy_children_of(sa->surface);
  if (sa->hsb.display) gwk::destroy(&sa->hsb);
  if (sa->vsb.display) gwk::destroy(&sa->vsb);
  gwk::RemoveProp(d, sa->surface, cWinProc);
  gwk::RemoveProp(d, sa->surface, cWinThis);
  gwk::RemoveProp(d, sa->handle, cWinProc);
  gwk::RemoveProp(d, sa->handle, cWinThis);
  gwk::kill_timer(sa->handle, ALL_IDS);
  XDestroyWindow(d, sa->handle);
  gwk::free_res(d);
  sa->display = nullptr;
  sa->handle = 0;
  sa->surface = 0;
}

int gwk_scrollarea::view_w() const { return w - (content_h > h ? sb_size : 0); }
int gwk_scrollarea::view_h() const { return h - (content_w > w ? sb_size : 0); }

// The content size is the furthest right and bottom edge among live widgets whose parent is the
// surface, so controls must be created and placed before this call. Without any, the content is 0
// by 0 and both bars go.
void gwk_scrollarea::adjust() {
  if (display == nullptr) return;
  int cw = 0, ch = 0;
  for (gwk* g = gwk::first_gwk; g; g = g->next) {
    if (g->display == nullptr || g->parent != surface) continue;
    cw = std::max(cw, g->x + g->w);
    ch = std::max(ch, g->y + g->h);
  }
  content_w = cw;
  content_h = ch;
  // With w 200, h 100 and sb_size 12, content of 195 x 150 first needs only the vertical bar; 195
  // is more than the 188 pixels that leaves, so the horizontal bar comes too.
  bool need_v = content_h > h, need_h = content_w > w;
  // Each bar takes room from the other direction.
  if (need_v && !need_h && content_w > w - sb_size) need_h = true;
  if (need_h && !need_v && content_h > h - sb_size) need_v = true;
  int vw = w - (need_v ? sb_size : 0), vh = h - (need_h ? sb_size : 0);
  // X refuses a window of size 0, hence the 1. Below the view size the surface would leave part of
  // the frame bare.
  XResizeWindow(display, surface, unsigned(std::max({1, cw, vw})), unsigned(std::max({1, ch, vh})));
  if (need_v) {
    // The bar is a child of the frame, not of the surface, so it stays put while the surface
    // moves.
    if (!vsb.display) vsb.create(display, handle, w - sb_size, 0, sb_size, vh, sb_notify_proc, this);
    vsb.init(content_h, vh, scroll_y);
    vsb.draw();
  } else if (vsb.display) {
    gwk::destroy(&vsb);
  }
  if (need_h) {
    if (!hsb.display) hsb.create(display, handle, 0, h - sb_size, vw, sb_size, sb_notify_proc, this);
    hsb.init(content_w, vw, scroll_x);
    hsb.draw();
  } else if (hsb.display) {
    gwk::destroy(&hsb);
  }
  // This must follow the creation and destruction of the bars, since scrollto judges the view by
  // which bars are live. It also pulls the offsets back when the content has shrunk.
  scrollto(scroll_x, scroll_y);
}

void gwk_scrollarea::scrollto(int nx, int ny) {
  if (display == nullptr) return;
  int vw = vsb.display ? w - sb_size : w, vh = hsb.display ? h - sb_size : h;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // Content 300 wide in a view of 188 scrolls from 0 to 112.
  scroll_x = std::clamp(nx, 0, std::max(0, content_w - vw));
  scroll_y = std::clamp(ny, 0, std::max(0, content_h - vh));
  XMoveWindow(display, surface, -scroll_x, -scroll_y);
  if (vsb.display) {
    vsb.init(content_h, vh, scroll_y);
    vsb.draw();
  }
  if (hsb.display) {
    hsb.init(content_w, vw, scroll_x);
    hsb.draw();
  }
}

int gwk_scrollarea::WinProc(gwk_scrollarea* sa, Window, XEvent* ev) {
  if (sa == nullptr || sa->display == nullptr || ev == nullptr) return 0;
  sa->common_winproc(ev);
  if (ev->type == ButtonPress && sa->notifyproc) sa->notifyproc(sa, 1, int(ev->xbutton.button));
  return 0;
}

int gwk_scrollarea::sb_notify_proc(gwk_scrollbar* sb, int code, int value) {
  gwk_scrollarea* sa = static_cast<gwk_scrollarea*>(sb->owner);
  int step = 20;
  bool horiz = sb == &sa->hsb;
  int cur = horiz ? sa->scroll_x : sa->scroll_y;
  // Code 0 brings an absolute position, the other code a direction of -1 or 1: from 35, a value of
  // 1 leads to 55. scrollto limits the result.
  int next = code == 0 ? value : cur + value * step;
  if (horiz) sa->scrollto(next, sa->scroll_y);
  else sa->scrollto(sa->scroll_x, next);
  return 0;
}
