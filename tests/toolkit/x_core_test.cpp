// Shared resources, window properties, drawing routines, client messages and window hints.
#include "x_fixture.h"

namespace {

// Checks the toolkit's shared base on a live display: reference-counted resources, the link from a
// window to its widget, drawing helpers, client messages and size hints. The drawing tests paint
// on a pixmap from blank and read pixels back, so an untouched pixel is 0. They share the
// toolkit's one graphics context, whose foreground blank leaves at 0, so a test that draws with
// the foreground sets it afterwards. The tests free the pixmaps and windows they make.
class Core : public xt::XToolkit {
protected:
  // A pixmap cleared to 0 for drawing tests.
  Pixmap blank(int w, int h) {
    Pixmap p = XCreatePixmap(dpy, host, unsigned(w), unsigned(h), unsigned(DefaultDepth(dpy, scr)));
    XSetForeground(dpy, gwk::gc, 0);
    // A new pixmap's contents are undefined, so it is filled before anything is compared with 0.
    XFillRectangle(dpy, p, gwk::gc, 0, 0, unsigned(w), unsigned(h));
    return p;
  }
};

TEST_F(Core, ResourcesLiveWhileReferenced) {
  ASSERT_EQ(gwk::res_users, 1);  // the fixture's
  GC gc = gwk::gc;
  XFontStruct* font = gwk::font;
  ASSERT_NE(gc, nullptr);
  gwk::load_res(dpy);
  EXPECT_EQ(gwk::gc, gc) << "a second reference made new resources";
  // The count goes from 2 to 1 here, which must keep the resources; the next call takes it to 0
  // and frees them.
  gwk::free_res(dpy);
  EXPECT_EQ(gwk::gc, gc);
  EXPECT_EQ(gwk::font, font);
  gwk::free_res(dpy);
  EXPECT_EQ(gwk::res_users, 0);
  EXPECT_EQ(gwk::gc, nullptr);
  EXPECT_EQ(gwk::font, nullptr);
  // One release too many has to leave the count at 0. A negative count would upset the load that
  // follows.
  gwk::free_res(dpy);
  EXPECT_EQ(gwk::res_users, 0);
  gwk::load_res(dpy);  // the fixture's again
  EXPECT_NE(gwk::gc, nullptr);
  EXPECT_NE(gwk::font, nullptr);
}

TEST_F(Core, PropertiesFindTheWidgetUntilItIsDestroyed) {
  gwk_button b;
  b.create(dpy, host, 0, 0, 40, 20, nullptr, nullptr, 1, "x", 3, gwk::col_bk, gwk::font);
  XPointer p = nullptr;
  // XFindContext returns 0 when it finds an entry and an error code otherwise, so the test after
  // the destroy expects a value other than 0.
  ASSERT_EQ(XFindContext(dpy, b.handle, XContext(cWinThis), &p), 0);
  EXPECT_EQ(reinterpret_cast<gwk_button*>(p), &b);
  EXPECT_EQ(gwk::find(host, 3), &b);
  // Saved before the destroy, since the later lookups still need the window's id.
  Window win = b.handle;
  gwk::destroy(&b);
  EXPECT_NE(XFindContext(dpy, win, XContext(cWinThis), &p), 0);
  EXPECT_EQ(GetProp(dpy, win, cWinProc), 0u);
  EXPECT_EQ(gwk::find(host, 3), nullptr);
  EXPECT_FALSE(gwk::SetProp(nullptr, win, cWinThis, 1));
  EXPECT_EQ(gwk::GetProp(nullptr, win, cWinThis), 0u);
}

TEST_F(Core, BordersAreNestedRings) {
  const unsigned long tl = gwk::col_white, br = gwk::col_border_dark;
  const struct {
    // A thickness of 0 still draws one ring.
    int thickness, rings;
  } cases[] = {{0, 1}, {1, 1}, {3, 3}};
  for (const auto& c : cases) {
    Pixmap p = blank(12, 12);
    gwk::draw_border(dpy, p, gwk::gc, 0, 0, 12, 12, c.thickness, tl, br);
    for (int j = 0; j < c.rings; j++) {
      // The samples lie one pixel off the corners, where the two colours meet. For ring 2 of the
      // 12 by 12 border they are (3,2), (2,3), (8,9) and (9,8).
      EXPECT_EQ(pixel(p, j + 1, j), tl) << "top of ring " << j << ", thickness " << c.thickness;
      EXPECT_EQ(pixel(p, j, j + 1), tl) << "left of ring " << j;
      EXPECT_EQ(pixel(p, 11 - j - 1, 11 - j), br) << "bottom of ring " << j;
      EXPECT_EQ(pixel(p, 11 - j, 11 - j - 1), br) << "right of ring " << j;
    }
    // The pixel just inside the innermost ring must be untouched; for thickness 3 that is (3,4).
    EXPECT_EQ(pixel(p, c.rings, c.rings + 1), 0u) << "thickness " << c.thickness;
    XFreePixmap(dpy, p);
  }
}

TEST_F(Core, TrianglesPointTheirWay) {
  // Direction 1 of size 4 at (8, 8): rows 7 to 10 hold 7, 5, 3 and 1 pixels, the widest on top.
  const struct {
    int direction;
    bool rows;      // lines are rows (up, down) or columns (left, right)
    int first;      // the line of one pixel
    int step;       // towards the wider lines
  } cases[] = {{0, true, 6, 1}, {1, true, 10, -1}, {2, false, 6, 1}, {3, false, 10, -1}};
  for (const auto& c : cases) {
    Pixmap p = blank(17, 17);
    XSetForeground(dpy, gwk::gc, gwk::col_white);
    gwk::draw_triangle(dpy, p, gwk::gc, 8, 8, 4, c.direction);
    XImage* img = XGetImage(dpy, p, 0, 0, 17, 17, AllPlanes, ZPixmap);
    // Starts one line before the tip and ends one past the base, and both of those must be empty.
    // Direction 0 has 1, 3, 5 and 7 pixels in rows 6 to 9 and none in rows 5 and 10.
    for (int j = -1; j <= 4; j++) {
      int line = c.first + j * c.step, n = 0;
      for (int k = 0; k < 17; k++) {
        n += (c.rows ? XGetPixel(img, k, line) : XGetPixel(img, line, k)) == gwk::col_white;
      }
      int expected = j < 0 || j > 3 ? 0 : 2 * j + 1;
      EXPECT_EQ(n, expected) << "direction " << c.direction << " line " << line;
    }
    XDestroyImage(img);
    XFreePixmap(dpy, p);
  }
}

TEST_F(Core, SendEventArrivesWithItsFiveValues) {
  Atom type = XInternAtom(dpy, "PLIXA_TEST_MESSAGE", False);
  // A format 32 message carries 32 bits a value, so the numbers include a negative one and the
  // largest that fits with a sign.
  gwk::send_event(dpy, host, type, 1, -2, 3, 0x7FFFFFFF, 5);
  // The check below doesn't wait, so the event must have come back from the server first.
  XSync(dpy, False);
  XEvent ev;
  ASSERT_TRUE(XCheckTypedWindowEvent(dpy, host, ClientMessage, &ev));
  EXPECT_EQ(ev.xclient.message_type, type);
  EXPECT_EQ(ev.xclient.format, 32);
  const long expected[5] = {1, -2, 3, 0x7FFFFFFF, 5};
  for (int i = 0; i < 5; i++) EXPECT_EQ(ev.xclient.data.l[i], expected[i]) << i;
  EXPECT_TRUE(ev.xclient.send_event);
}

TEST_F(Core, SizeHints) {
  Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 123, 45, 0, 0, 0);
  XSizeHints sh{};
  long supplied = 0;
  unix_non_resizable_window(dpy, w);
  ASSERT_TRUE(XGetWMNormalHints(dpy, w, &sh, &supplied));
  // A fixed size is expressed as a minimum and a maximum that both equal the window's present
  // size.
  EXPECT_EQ(sh.flags, PMinSize | PMaxSize);
  EXPECT_EQ(sh.min_width, 123);
  EXPECT_EQ(sh.max_width, 123);
  EXPECT_EQ(sh.min_height, 45);
  EXPECT_EQ(sh.max_height, 45);
  SetWindowNormalSize(dpy, w, 200, 100, 0, 300, 1, 2, NorthWestGravity);
  ASSERT_TRUE(XGetWMNormalHints(dpy, w, &sh, &supplied));
  // The flags are compared as a whole, so an extra hint fails the test just as a lacking one does.
  EXPECT_EQ(sh.flags, PMinSize | PMaxSize | PResizeInc | PWinGravity);
  EXPECT_EQ(sh.max_width, 2000) << "a maximum of 0 stands for 2000";
  EXPECT_EQ(sh.max_height, 300);
  EXPECT_EQ(sh.height_inc, 2);
  XDestroyWindow(dpy, w);
}

}  // namespace
