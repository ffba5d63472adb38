// The scroll area: its bars follow the size of what it holds, scrolling moves the surface
// within limits, and presses on the empty surface reach the owner.
#include "x_fixture.h"

namespace {

std::vector<xt::Note> notes;
int record(gwk_scrollarea*, int code, int value) {
  notes.push_back({code, value});
  return 0;
}

class ScrollArea : public xt::XToolkit {
protected:
  // Counts direct children only: the surface is one, and each visible bar adds another. Controls
  // sit inside the surface and don't count.
  int children(Window w) {
    Window r, p, *kids = nullptr;
    unsigned n = 0;
    XQueryTree(dpy, w, &r, &p, &kids, &n);
    if (kids) XFree(kids);
    return int(n);
  }
};

TEST_F(ScrollArea, BarsFollowTheContentsAndScrollingIsClamped) {
  const struct {
    const char* what;
    int right, bottom;  // the far corner of the content
    bool h_bar, v_bar;
  } cases[] = {
      {"fits", 150, 100, false, false},
      {"taller", 150, 400, false, true},
      {"wider", 500, 100, true, false},
      {"both", 500, 400, true, true},
      // taller only, but the vertical bar takes the room the width needed
      {"taller, nearly full width", 195, 400, true, true},
  };
  for (const auto& c : cases) {
    gwk_scrollarea sa;
    sa.create(dpy, host, 10, 10, 200, 150, record, nullptr);
    // Placed so that its far corner is exactly (right, bottom): for 500 by 400 it starts at 460,
    // 380 and is 40 by 20. Nothing here deletes it; destroying the area has to take it along,
    // which the find() at the end of the loop checks.
    gwk_button* b = new gwk_button(dpy, sa.surface, c.right - 40, c.bottom - 20, 40, 20, nullptr,
                                   nullptr, 1, "x", 5, gwk::col_bk, gwk::font);
    (void)b;
    sa.adjust();
    pump(20);
    // A bar that isn't needed has no display.
    EXPECT_EQ(sa.hsb.display != nullptr, c.h_bar) << c.what;
    EXPECT_EQ(sa.vsb.display != nullptr, c.v_bar) << c.what;
    EXPECT_EQ(children(sa.handle), 1 + c.h_bar + c.v_bar) << c.what;
    sa.scrollto(99999, 99999);
    // Each bar narrows the view across the other axis: the vertical one costs width, the
    // horizontal one height. The furthest scroll is the content's size less this view, or 0 if it
    // fits.
    int vw = c.v_bar ? 200 - sa.sb_size : 200, vh = c.h_bar ? 150 - sa.sb_size : 150;
    EXPECT_EQ(sa.scroll_x, std::max(0, c.right - vw)) << c.what;
    EXPECT_EQ(sa.scroll_y, std::max(0, c.bottom - vh)) << c.what;
    sa.scrollto(-5, -5);
    EXPECT_EQ(sa.scroll_x, 0);
    EXPECT_EQ(sa.scroll_y, 0);
    sa.scrollto(7, 9);
    Window r;
    int sx, sy;
    unsigned sw, sh, sb, sd;
    XGetGeometry(dpy, sa.surface, &r, &sx, &sy, &sw, &sh, &sb, &sd);
    // The surface moves opposite to the scroll position. Without a bar on an axis the limit there
    // is 0, so the 7 or 9 asked for is clamped away.
    EXPECT_EQ(sx, c.h_bar ? -7 : 0) << c.what;
    EXPECT_EQ(sy, c.v_bar ? -9 : 0) << c.what;
    Window surface = sa.surface;
    gwk::destroy(&sa);
    EXPECT_EQ(gwk::find(surface, 5), nullptr) << c.what << ": a control outlived the area";
  }
}

TEST_F(ScrollArea, PressesOnTheEmptySurfaceReachTheOwner) {
  gwk_scrollarea sa;
  sa.create(dpy, host, 10, 10, 200, 150, record, nullptr);
  gwk_button* b = new gwk_button(dpy, sa.surface, 10, 10, 60, 25, nullptr, nullptr, 1, "btn", 5,
                                 gwk::col_bk, gwk::font);
  sa.adjust();
  pump(30);
  notes.clear();
  click(b->handle, 5, 5);
  EXPECT_TRUE(notes.empty()) << "a press on a control reached the owner";
  // Well clear of the button, which covers x 10 to 70 and y 10 to 35. The value reported is the
  // mouse button's number.
  click(sa.surface, 150, 100, 3);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, 1);
  EXPECT_EQ(notes[0].value, 3);
  gwk::destroy(&sa);
}

}  // namespace
