// The popup menu: where it opens, how it closes, what it reports and when, its grab.
#include "x_fixture.h"

#include <X11/extensions/XTest.h>

namespace {

using xt::Note;
using xt::Script;

// The tests share the fixture's one popup object, pop, so a menu has to be closed before the next
// create() on it.
class Popup : public xt::XToolkit {
protected:
  // Row 1 is always "-", and the ids start at 100 so that they can't be confused with row
  // positions: a choice of the third row is expected to report 2, not 102.
  void fill(gwk_popup& p, int n) {
    p.items.DeleteAll();
    for (int i = 0; i < n; i++) p.items.Add(i == 1 ? "-" : "Menu item", -1, 100 + i);
  }
  // Asks the X server rather than the toolkit, so it still finds a menu window that pop has
  // already forgotten by zeroing its handle. The child list belongs to the caller and has to be
  // freed.
  bool on_root(Window w) {
    Window r, par, *kids = nullptr;
    unsigned n = 0;
    XQueryTree(dpy, DefaultRootWindow(dpy), &r, &par, &kids, &n);
    bool found = false;
    for (unsigned i = 0; i < n; i++) found |= kids[i] == w;
    if (kids) XFree(kids);
    return found;
  }
};

std::vector<Note> notes;
bool window_gone_at_choice = false;
Window menu_window = 0;
Display* menu_display = nullptr;
// Looks at the state at the moment of the call, because checking after the click has returned
// could not tell whether the window went before or after the notification. Code 0 is a choice,
// with the row as value; code 1 is a menu closed without one, with -1. The display and window come
// from globals, which a test must set before a choice can be made.
int record(gwk_popup* p, int code, int value) {
  notes.push_back({code, value});
  if (code == 0) {
    Window r, par, *kids = nullptr;
    unsigned n = 0;
    XQueryTree(menu_display, DefaultRootWindow(menu_display), &r, &par, &kids, &n);
    window_gone_at_choice = p->handle == 0;
    for (unsigned i = 0; i < n; i++) window_gone_at_choice &= kids[i] != menu_window;
    if (kids) XFree(kids);
  }
  return 0;
}

TEST_F(Popup, OpensOnScreenFlippingAboveItsButton) {
  int sw = DisplayWidth(dpy, scr), sh = DisplayHeight(dpy, scr);
  int line = gwk::font->ascent + gwk::font->descent + 2;
  // In the "bottom edge" case the point is at sh - 30 + 20, which leaves 10 pixels below it, too
  // few for three rows. In "right edge" 60 pixels remain to the right, so the menu has to shift
  // left.
  const struct {
    const char* what;
    int host_x, host_y;  // where the button's parent window goes
    int bx, by;          // the point in the button window
    bool flips, moved_left;
  } cases[] = {
      {"room below", 100, 100, 0, 20, false, false},
      {"bottom edge", 100, sh - 30, 0, 20, true, false},
      {"right edge", sw - 60, 100, 0, 20, false, true},
  };
  for (const auto& c : cases) {
    XMoveWindow(dpy, host, c.host_x, c.host_y);
    Window but = XCreateSimpleWindow(dpy, host, 0, 0, 40, 20, 0, 0, 0);
    XMapWindow(dpy, but);
    pump(30);
    fill(pop, 3);
    pop.create(dpy, but, c.bx, c.by, nullptr, nullptr);
    pump(20);
    Window r;
    int gx, gy;
    unsigned gw, gh, gb, gd;
    XGetGeometry(dpy, pop.handle, &r, &gx, &gy, &gw, &gh, &gb, &gd);
    EXPECT_EQ(int(gh), 3 * line + 2) << c.what;
    int rx, ry;
    root_xy(but, c.bx, c.by, &rx, &ry);
    // The point is the button's lower edge, so a flipped menu goes up by its own height and the
    // button's 20 pixels. With ry 600 and a height of 50 it starts at 530 and ends at 580, where
    // the button begins.
    if (c.flips) EXPECT_EQ(gy, ry - int(gh) - 20) << c.what << ": not above the button";
    else EXPECT_EQ(gy, ry) << c.what;
    if (c.moved_left) EXPECT_EQ(gx + int(gw), sw) << c.what << ": not at the right edge";
    else EXPECT_EQ(gx, rx) << c.what;
    pop.close(true);
    XDestroyWindow(dpy, but);
  }
}

TEST_F(Popup, PressOutsideClosesOnceAndAChoiceComesAfterTheWindowIsGone) {
  menu_display = dpy;
  fill(pop, 4);
  notes.clear();
  pop.create(dpy, host, 10, 10, record, this);
  pump(30);
  move_to(host, 390, 290);
  press(1);
  release(1);
  // The press and its release together give a single notification.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, 1);
  EXPECT_EQ(notes[0].value, -1);
  EXPECT_EQ(pop.handle, 0u);
  EXPECT_EQ(gwk::popup_active, 0u);

  // Click-click: the release of the opening press keeps the menu; the next click chooses.
  notes.clear();
  fill(pop, 4);
  move_to(host, 20, 20);
  press(1);
  // The menu is created with button 1 still down, so the release that follows belongs to the press
  // that opened it.
  pop.create(dpy, 0, -9999, 0, record, this);
  // Kept separately because pop.handle is 0 once the menu has closed.
  menu_window = pop.handle;
  pump(20);
  release(1);
  EXPECT_NE(pop.handle, 0u) << "the opening release closed the menu";
  EXPECT_TRUE(notes.empty());
  int line = gwk::font->ascent + gwk::font->descent + 2;
  // Skips the one-pixel border and two rows, then goes half a row down: with rows of 15 pixels, y
  // is 1 + 30 + 7 = 38, the middle of row 2.
  click(menu_window, 10, 1 + 2 * line + line / 2);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, 0);
  EXPECT_EQ(notes[0].value, 2);
  EXPECT_TRUE(window_gone_at_choice) << "notified while the menu window still existed";
  EXPECT_FALSE(on_root(menu_window));
}

TEST_F(Popup, GrabsThePointerAndWorksInsideAModalLoop) {
  // A second connection is needed because the server answers AlreadyGrabbed only to a client other
  // than the one holding the grab.
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  menu_display = dpy;
  notes.clear();
  Window dialog = gwk::create_modal_dialog(dpy, 200, 100, "Modal", false);
  int grab_answer = -1;
  int line = gwk::font->ascent + gwk::font->descent + 2;
  // show_modal_dialog() doesn't return until the loop ends, so the menu is opened and used from
  // script steps that run inside it; the results are checked afterwards.
  Script s(dpy, host);
  s.then([&] {
    fill(pop, 3);
    pop.create(dpy, 0, 200, 200, record, this);
    menu_window = pop.handle;
  });
  s.then([&] {
    grab_answer = XGrabPointer(other, DefaultRootWindow(other), False, ButtonPressMask,
                               GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  });
  s.then([&, this] {
    int rx, ry;
    root_xy(menu_window, 10, 1 + line / 2, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  // Ends the loop whether or not the menu reacted, so a failure shows up in the checks below.
  s.then([&] { gwk::modal_result = 9; });
  s.start();
  gwk::show_modal_dialog(dpy, dialog, true, 0);
  gwk::destroy_modal_dialog(dpy, dialog);
  EXPECT_EQ(grab_answer, AlreadyGrabbed) << "another client could take the pointer";
  ASSERT_EQ(notes.size(), 1u) << "the menu did not work in the modal loop";
  EXPECT_EQ(notes[0].code, 0);
  EXPECT_EQ(notes[0].value, 0);
  XCloseDisplay(other);
}

}  // namespace
