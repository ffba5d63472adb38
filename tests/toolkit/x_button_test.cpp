// Buttons under real pointer input.
#include "x_fixture.h"

#include <ctime>
#include <vector>

namespace {

// Drives a gwk_button with pointer events and checks the notifications it sends and the state it
// is left in. The notify procedure record copies what it is told, with the button's check state at
// that moment, into the shared vector seen, which SetUp empties. A test calls make before it uses
// the fixture's button, then sends input and reads seen. The deletion and sizing tests build
// buttons of their own instead.
struct Seen {
  int code, info0;
  bool checked;
  long clock_at;
};
std::vector<Seen> seen;

int record(gwk_button* b, int code, int* info) {
  // For code 4 the info pointer is not read and 0 is stored; for other codes it must point to at
  // least one int. The check state is copied here, so a later flip can't change the entry.
  seen.push_back({code, code == 4 ? 0 : info[0], b->checked, long(clock())});
  return 0;
}

class Button : public xt::XToolkit {
protected:
  gwk_button but;
  void SetUp() override {
    XToolkit::SetUp();
    seen.clear();
  }
  void make(int type, const char* text = "Press", int w = 80, int h = 25) {
    but.create(dpy, host, 20, 20, w, h, record, nullptr, type, text, 1, gwk::col_bk, gwk::font);
    pump(20);
  }
  void TearDown() override {
    // Goes before the base teardown, while the display and host window it was created on are still
    // there.
    gwk::destroy(&but);
    XToolkit::TearDown();
  }
  int clicks() {
    int n = 0;
    // Presses (code 2) and releases (code 3) are recorded too and must not count.
    for (const Seen& s : seen) n += s.code == 1;
    return n;
  }
};

TEST_F(Button, AClickNeedsThePointerBackOverTheButton) {
  const struct {
    const char* what;
    bool back_in;
    int clicks;
  } cases[] = {{"press, out, release", false, 0}, {"press, out, in, release", true, 1}};
  make(1);
  for (const auto& c : cases) {
    seen.clear();
    move_to(but.handle, 10, 10);
    press(1);
    // The button covers x 20 to 99 and y 20 to 44 of the host, so this point is well outside it.
    move_to(host, 300, 250);
    if (c.back_in) move_to(but.handle, 12, 12);
    release(1);
    EXPECT_EQ(clicks(), c.clicks) << c.what;
    // A release outside must clear the held button too, or the next case would start with one
    // still down.
    EXPECT_EQ(but.down_button, 0) << c.what;
  }
}

TEST_F(Button, TheWheelDoesNothing) {
  // Bit 0x8 also asks for press and release notices, so an empty record rules those out as well as
  // clicks.
  make(1 | 0x8);
  move_to(but.handle, 10, 10);
  for (unsigned b : {4u, 5u}) {
    press(b);
    release(b);
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(but.down_button, 0);
}

TEST_F(Button, PressAndReleaseNotifications) {
  make(1 | 0x8);
  click(but.handle, 10, 10, 3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].code, 2);
  EXPECT_EQ(seen[1].code, 1);
  EXPECT_EQ(seen[2].code, 3);
  // The first info value is the pointer button's number, here 3 for the right button, in the
  // press, click and release alike.
  for (const Seen& s : seen) EXPECT_EQ(s.info0, 3);
}

TEST_F(Button, AToggleFlipsBeforeItNotifies) {
  make(1 | 0x10);
  // The button starts unchecked, so two clicks must record true and then false. The old state in
  // either entry would mean that the notice came before the flip.
  click(but.handle, 10, 10);
  click(but.handle, 10, 10);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].checked);
  EXPECT_FALSE(seen[1].checked);
  // A sunken border while checked: the top-left pixel is the dark border colour.
  but.set_check(true);
  EXPECT_EQ(pixel(but.handle, 0, 0), gwk::col_border_dark);
  but.set_check(false);
  EXPECT_EQ(seen.size(), 2u) << "set_check notified";
}

// One click on the press, the first repeat 125000 clock ticks later, then one per 10000 ticks
// while held, none for the release.
TEST_F(Button, AutoRepeatTiming) {
  make(0x42, "", 20, 20);
  move_to(but.handle, 5, 5);
  long pressed_at = long(clock());
  press(1);
  // Four entries are the click on the press, the first repeat and two more, which is the least
  // that gives two of the short intervals to measure.
  ASSERT_TRUE(pump_until([] { return seen.size() >= 4; })) << seen.size() << " clicks";
  release(1);
  // Counted after the release, as further repeats may have arrived while the condition was being
  // met.
  size_t held = seen.size();
  pump(100);
  EXPECT_EQ(seen.size(), held) << "clicks after the release";
  for (const Seen& s : seen) EXPECT_EQ(s.code, 1);
  EXPECT_LT(seen[0].clock_at - pressed_at, 125000);
  // The gaps are checked from below only, so a slow machine that stretches them doesn't fail the
  // test.
  EXPECT_GE(seen[1].clock_at - seen[0].clock_at, 125000);
  for (size_t i = 2; i < seen.size(); i++) {
    EXPECT_GE(seen[i].clock_at - seen[i - 1].clock_at, 10000) << i;
  }
}

// A click that closes the button's window: the owner deletes the button from its notify
// procedure, and the button's procedure touches it no more (ASan would report it).
TEST_F(Button, AButtonDeletedByItsOwnClick) {
  Window frame = XCreateSimpleWindow(dpy, host, 100, 100, 120, 60, 0, 0, 0);
  XMapWindow(dpy, frame);
  // Static, because a lambda that serves as a plain function pointer can't capture a local.
  static Window closing = 0;
  closing = frame;
  new gwk_button(dpy, frame, 10, 10, 80, 25, [](gwk_button*, int code, int*) {
    if (code == 1) gwk::destroy_children_of(closing);
    return 0;
  }, nullptr, 1 | 0x8, "Close", 1, gwk::col_bk, gwk::font);
  pump(20);
  // Looked up by parent and id, since the pointer from new isn't kept. After the click b dangles,
  // so the check below searches again instead of reading it.
  gwk* b = gwk::find(frame, 1);
  ASSERT_NE(b, nullptr);
  click(b->handle, 10, 10);
  EXPECT_EQ(gwk::find(frame, 1), nullptr);
  XDestroyWindow(dpy, frame);
}

TEST_F(Button, SizesFromTheirText) {
  IconGroup checks;
  ASSERT_EQ(checks.LoadIconsFromMemory(dpy, Get_icon16_bmp(), 16, 0x80C0FF), 0);
  gwk_button::pcheck_ig = &checks;
  XFontStruct* f = gwk::font;
  // Sizes follow from the font and type: a check box adds 16 for its icon and 4 more to the text
  // button's width, and a link measures just "home", the part before the bar.
  const struct {
    const char* what;
    int type;
    const char* text;
    int w, h;
  } cases[] = {
      {"text", 1, "Okay", XTextWidth(f, "Okay", 4) + 10, f->ascent + f->descent + 4},
      {"check box", 1 | 0x10 | 0x100, "Okay", XTextWidth(f, "Okay", 4) + 10 + 16 + 4,
       f->ascent + f->descent + 4},
      {"link", 0x21, "home|http://example", XTextWidth(f, "home", 4), f->ascent + f->descent},
      {"framed label", 0x100005, "Frame", XTextWidth(f, "Frame", 5) + 10,
       f->ascent + f->descent + 4},
      {"icon", 2, "", 18, 18},
      {"icon label", 6, "", 16, 16},
      {"neither", 0, "", 32, 25},
  };
  for (const auto& c : cases) {
    gwk_button b;
    // Width and height 0 make the button choose its own size, which is then read back from the
    // server.
    b.create(dpy, host, 0, 0, 0, 0, nullptr, nullptr, c.type, c.text, 9, gwk::col_bk, f);
    Window root;
    int x, y;
    unsigned w, h, bw, depth;
    XGetGeometry(dpy, b.handle, &root, &x, &y, &w, &h, &bw, &depth);
    EXPECT_EQ(int(w), c.w) << c.what;
    EXPECT_EQ(int(h), c.h) << c.what;
    gwk::destroy(&b);
  }
  // The static pointer refers to a local icon group, so it is cleared before the group is freed
  // and goes out of scope.
  gwk_button::pcheck_ig = nullptr;
  checks.FreeIcons();
}

TEST_F(Button, AnArrowWithoutIconsPointsByItsIndex) {
  make(2, "", 21, 21);
  but.icon_index = 2;
  but.draw();
  XImage* img = XGetImage(dpy, but.handle, 0, 0, 21, 21, AllPlanes, ZPixmap);
  auto column = [&](int x) {
    int n = 0;
    for (int y = 0; y < 21; y++) n += XGetPixel(img, x, y) == gwk::col_black;
    return n;
  };
  // The arrow widens by two pixels a column from its tip: columns 8, 9, 10 and 11 hold 1, 3, 5 and
  // 7 black pixels.
  EXPECT_EQ(column(8), 1) << "the tip is on the left";
  EXPECT_EQ(column(11), 7);
  XDestroyImage(img);
}

}  // namespace
