/*
 * Gives each toolkit test its own X connection and host window, sends input through XTest and
 * hands the resulting events to the window procedures. Input helpers send an event, sync with the
 * server and mostly pump, so that the widgets have reacted before the test goes on. The pixel
 * helpers draw the expected picture into a pixmap and compare it with what is on the window. A
 * Script runs its queued steps from a toolkit timer, which is how a test acts while a modal loop
 * holds the call. open() must come before the other display helpers, and TearDown() undoes it.
 */
#include "x_fixture.h"

#include <X11/Xresource.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "support/host.h"

extern Display* XD;

namespace xt {

namespace {
int host_proc(void*, Window, XEvent*) { return 0; }
}  // namespace

// SCREEN is appended to DISPLAY, so ":1" with ".0" opens ":1.0" and an empty string keeps the
// default screen.
void XToolkit::open(const char* screen) {
  const char* base = std::getenv("DISPLAY");
  ASSERT_NE(base, nullptr);
  std::string name = base;
  name += screen;
  dpy = XOpenDisplay(name.c_str());
  ASSERT_NE(dpy, nullptr) << "no X server on " << name;
  scr = DefaultScreen(dpy);
  // Nothing held over from a test that stopped half-way.
  for (unsigned b = 1; b <= 3; b++) XTestFakeButtonEvent(dpy, b, False, 0);
  // X keycodes run from 8 to 255.
  for (unsigned k = 8; k < 256; k++) XTestFakeKeyEvent(dpy, k, False, 0);
  // Made once per process: every call of XrmUniqueQuark gives a new value, and a window's
  // procedure is found again only under the value it was stored with.
  if (cWinProc == 0) {
    cWinProc = XrmUniqueQuark();
    cWinThis = XrmUniqueQuark();
  }
  XD = dpy;
  ASSERT_EQ(gwk::res_users, 0) << "an earlier test left toolkit resources taken";
  gwk::load_res(dpy);
  XSetWindowAttributes swa{};
  swa.background_pixel = gwk::col_bk;
  // Keeps a window manager from moving or framing the host.
  swa.override_redirect = True;
  host = XCreateWindow(dpy, RootWindow(dpy, scr), 0, 0, 400, 300, 0, CopyFromParent, InputOutput,
                       CopyFromParent, CWBackPixel | CWOverrideRedirect, &swa);
  SetProp(dpy, host, cWinProc, (unsigned long)host_proc);
  SetProp(dpy, host, cWinThis, 0);
  XSelectInput(dpy, host, ExposureMask | StructureNotifyMask);
  XMapRaised(dpy, host);
  XSync(dpy, False);
  pump(20);
}

namespace {
uint32_t fake_ms = 0;
uint32_t fake_clock() { return fake_ms; }
}  // namespace

void XToolkit::TearDown() {
  // Done before the early return, so the real clock is back even when no display was opened.
  gwk::clock_proc = timeGetTime;
  if (dpy == nullptr) return;
  // Release any held button so the next test starts clean.
  for (unsigned b = 1; b <= 3; b++) XTestFakeButtonEvent(dpy, b, False, 0);
  gwk::destroy_children_of(host);
  gwk::kill_all_timers();
  XDestroyWindow(dpy, host);
  pump(10);
  gwk::free_res(dpy);
  EXPECT_EQ(gwk::res_users, 0) << "a widget kept its reference on the toolkit resources";
  // Reset after the check, so that a leak fails this test only and not the assertion in the next
  // open().
  gwk::res_users = 0;
  gwk::modal_notifyproc = nullptr;
  XCloseDisplay(dpy);
  XD = nullptr;
  dpy = nullptr;
}

static void dispatch(Display* dpy, XEvent* ev) {
  WINDOWPROC proc = WINDOWPROC(GetProp(dpy, ev->xany.window, cWinProc));
  if (proc) proc((void*)GetProp(dpy, ev->xany.window, cWinThis), ev->xany.window, ev);
}

// Dispatches events for at least MS milliseconds, then whatever is still queued.
void XToolkit::pump(int ms) {
  XSync(dpy, False);
  uint32_t end = timeGetTime() + uint32_t(ms);
  XEvent ev;
  for (;;) {
    // The signed difference stays right when the millisecond counter wraps: an end of 5 seen from
    // 0xFFFFFFFB leaves 10.
    int left = int(end - timeGetTime());
    if (left <= 0) break;
    if (gwk::wait_for_event(dpy, &ev, unsigned(left))) dispatch(dpy, &ev);
  }
  while (XPending(dpy)) {
    XNextEvent(dpy, &ev);
    dispatch(dpy, &ev);
  }
}

void XToolkit::use_fake_clock(uint32_t start_ms) {
  fake_ms = start_ms;
  gwk::clock_proc = fake_clock;
}

// Moves in steps of 100 ms and checks the timers after each, so a repeating timer can fire more
// than once. The time is rounded up: 250 advances the clock by 300.
void XToolkit::advance_clock(uint32_t ms) {
  for (uint32_t t = 0; t < ms; t += 100) {
    fake_ms += 100;
    XSync(dpy, False);
    gwk::check_timers();
  }
}

// Handles what has arrived and does not wait for more. THROUGH, when given, gets the events in
// place of the window procedures.
void XToolkit::drain(void (*through)(XEvent*)) {
  XSync(dpy, False);
  XEvent ev;
  while (XPending(dpy)) {
    XNextEvent(dpy, &ev);
    if (through) through(&ev);
    else dispatch(dpy, &ev);
  }
}

void XToolkit::point_at(Window win, int x, int y, void (*through)(XEvent*)) {
  int rx, ry;
  root_xy(win, x, y, &rx, &ry);
  XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  drain(through);
}

// PRED is tested before the time, so a condition that already holds returns at once and one met
// during the last pump still counts.
bool XToolkit::pump_until(const std::function<bool()>& pred, int ms) {
  uint32_t end = timeGetTime() + uint32_t(ms);
  while (!pred()) {
    if (int(end - timeGetTime()) <= 0) return false;
    pump(10);
  }
  return true;
}

void XToolkit::root_xy(Window win, int x, int y, int* rx, int* ry) {
  Window child;
  XTranslateCoordinates(dpy, win, RootWindow(dpy, scr), x, y, rx, ry, &child);
}

void XToolkit::move_to(Window win, int x, int y) {
  int rx, ry;
  root_xy(win, x, y, &rx, &ry);
  XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  XSync(dpy, False);
  pump(15);
}

void XToolkit::press(unsigned button) {
  XTestFakeButtonEvent(dpy, button, True, 0);
  XSync(dpy, False);
  pump(15);
}

void XToolkit::release(unsigned button) {
  XTestFakeButtonEvent(dpy, button, False, 0);
  XSync(dpy, False);
  pump(15);
}

void XToolkit::click(Window win, int x, int y, unsigned button) {
  move_to(win, x, y);
  press(button);
  release(button);
}

void XToolkit::double_click(Window win, int x, int y) {
  move_to(win, x, y);
  // Sent without pumping in between, so that slow handling of the first click cannot stretch the
  // gap before the second.
  for (Bool down : {True, False, True, False}) XTestFakeButtonEvent(dpy, 1, down, 0);
  XSync(dpy, False);
  pump(15);
}

void XToolkit::key(KeySym ks, bool down) {
  XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, ks), down, 0);
  XSync(dpy, False);
}

// The modifier goes down first and up last, so both events of the key carry its state.
void XToolkit::type_key(KeySym ks, KeySym modifier) {
  if (modifier) key(modifier, true);
  key(ks, true);
  key(ks, false);
  if (modifier) key(modifier, false);
  pump(15);
}

void XToolkit::type_keys(std::initializer_list<KeySym> keys) {
  for (KeySym ks : keys) {
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, ks), True, 0);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, ks), False, 0);
  }
  XSync(dpy, False);
  pump(15);
}

void XToolkit::close_box(Window win) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = win;
  ev.xclient.message_type = gwk::XA_WM_PROTOCOLS;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = long(gwk::XA_WM_DELETE_WINDOW);
  // With an empty event mask the message goes to the client that created the window. It stays in
  // Xlib's buffer until the next flush or sync.
  XSendEvent(dpy, win, False, 0, &ev);
}

unsigned long XToolkit::pixel(Drawable d, int x, int y) {
  XSync(dpy, False);
  XImage* img = XGetImage(dpy, d, x, y, 1, 1, AllPlanes, ZPixmap);
  if (img == nullptr) return ~0ul;
  unsigned long p = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  return p;
}

// Fills a pixmap with BG, lets DRAW paint on it and compares it pixel by pixel with the area of D.
// The first difference is put into `differs`, in D's coordinates; it stays empty when the area
// could not be read.
bool XToolkit::shows(Drawable d, int x, int y, int w, int h, unsigned long bg,
                     const std::function<void(Pixmap)>& draw) {
  differs = "";
  XSync(dpy, False);
  XImage* seen = XGetImage(dpy, d, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  if (seen == nullptr) return false;
  Pixmap p = XCreatePixmap(dpy, DefaultRootWindow(dpy), unsigned(w), unsigned(h),
                           unsigned(DefaultDepth(dpy, scr)));
  GC gc = XCreateGC(dpy, p, 0, nullptr);
  XSetForeground(dpy, gc, bg);
  XFillRectangle(dpy, p, gc, 0, 0, unsigned(w), unsigned(h));
  XFreeGC(dpy, gc);
  draw(p);
  XSync(dpy, False);
  XImage* want = XGetImage(dpy, p, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  bool same = want != nullptr;
  for (int py = 0; same && py < h; py++) {
    for (int px = 0; same && px < w; px++) {
      if (XGetPixel(seen, px, py) != XGetPixel(want, px, py)) {
        char note[120];
        snprintf(note, sizeof note, "pixel (%d, %d) is %lx, drawn alone it is %lx", x + px, y + py,
                 XGetPixel(seen, px, py), XGetPixel(want, px, py));
        differs = note;
        same = false;
      }
    }
  }
  if (want) XDestroyImage(want);
  XDestroyImage(seen);
  XFreePixmap(dpy, p);
  return same;
}

bool XToolkit::shows_icon(Drawable d, int x, int y, IconGroup& ig, int index, unsigned long bg) {
  GC gc = XCreateGC(dpy, d, 0, nullptr);
  const bool same = shows(d, x, y, ig.IconWidth, ig.IconHeight, bg,
                          [&](Pixmap p) { ig.DrawIcon(index, p, gc, 0, 0); });
  XFreeGC(dpy, gc);
  return same;
}

bool XToolkit::shows_text(Drawable d, int x, int baseline, const char* text, int w, unsigned long bg) {
  if (gwk::font == nullptr) return false;
  // The baseline is turned into the top of the text: baseline 20 with ascent 11 and descent 3
  // compares 14 rows from 9.
  const int top = baseline - gwk::font->ascent, h = gwk::font->ascent + gwk::font->descent;
  GC gc = XCreateGC(dpy, d, 0, nullptr);
  XSetFont(dpy, gc, gwk::font->fid);
  XSetForeground(dpy, gc, gwk::col_black);
  const bool same = shows(d, x, top, w, h, bg, [&](Pixmap p) {
    XDrawString(dpy, p, gc, 0, gwk::font->ascent, text, int(strlen(text)));
  });
  XFreeGC(dpy, gc);
  return same;
}

unsigned long XToolkit::rgb_pixel(unsigned r, unsigned g, unsigned b) {
  // Multiplying by 257 spreads 8 bits over 16, so 255 becomes 65535 and 0 stays 0.
  return GetColourValue(dpy, (unsigned short)(r * 257), (unsigned short)(g * 257),
                        (unsigned short)(b * 257), ~0ul);
}

// Each script's timer has its own id, so a finished script never kills a running one.
static int script_id(const void* s) { return int(reinterpret_cast<uintptr_t>(s) >> 4 & 0xFFFFFF); }

// The timer holds a pointer to this object, so the script must stay in place while it runs; the
// destructor stops the timer.
void Script::start() { gwk::set_timer(0, script_id(this), interval_, tick, this); }

Script::~Script() { gwk::kill_timer(0, script_id(this)); }

void Script::wake() {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = wake_;
  ev.xclient.format = 32;
  XSendEvent(dpy_, wake_, False, 0, &ev);
  XFlush(dpy_);
}

int Script::tick(void* data, Window, int) {
  auto* s = static_cast<Script*>(data);
  if (!s->done()) {
    // next_ moves on before the step is called. A step that starts a nested modal loop is thus not
    // run again by the ticks inside it.
    s->steps_[s->next_++]();
    XFlush(s->dpy_);
    return 0;
  }
  // The modal loop waits for an event before it looks at its result again.
  if (!s->woken_) {
    s->woken_ = true;
    // The loop gets 3 seconds to end by itself after the last step.
    s->give_up_at_ = timeGetTime() + 3000;
    s->wake();
    return 0;
  }
  if (int32_t(timeGetTime() - s->give_up_at_) < 0) return 0;
  // Ends a dialog that is still waiting, so a failed script cannot hang the test run; a result
  // already set is kept.
  if (gwk::modal_result == 0) gwk::modal_result = -99;
  s->wake();
  return 1;
}

}  // namespace xt
