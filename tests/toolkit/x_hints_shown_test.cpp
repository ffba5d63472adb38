// How a hint shows on the toolkit's clock: drawn whole from the moment its window maps,
// wrapped within the screen, and never over an open drop-down list.
#include "x_fixture.h"

#include <X11/extensions/XTest.h>

#include <string>


namespace {

bool mapped(Display* dpy, Window w) {
  XWindowAttributes wa;
  return w && XGetWindowAttributes(dpy, w, &wa) && wa.map_state == IsViewable;
}

class HintsShown : public xt::XToolkit {
protected:
  gwk_popuphints h;
  void SetUp() override {
    XToolkit::SetUp();
    use_fake_clock(1000);
    h.display = dpy;
  }
  void TearDown() override {
    h.stop();
    XToolkit::TearDown();
  }
};

TEST_F(HintsShown, AHintIsDrawnBeforeItMapsAndWrapsWithinTheScreen) {
  const char* text =
      "Some border effects (demos) will look better in one of the sizes, it really depends on "
      "the program, generally smallest is fine for games.";
  const int sw = DisplayWidth(dpy, scr);
  ASSERT_GT(gwk::get_text_width(dpy, text), sw) << "the text fits the screen on one line";
  gwk_button b;
  b.create(dpy, host, 300, 20, 60, 25, nullptr, nullptr, 1, "Tip", 1, gwk::col_bk, gwk::font);
  h.add(b.handle, text, host);
  point_at(b.handle, 50, 10);
  h.start();
  advance_clock(700);
  ASSERT_TRUE(mapped(dpy, h.hint_win)) << "no hint after 700 ms of rest";

  // Its first picture, before any event of the window is read.
  XWindowAttributes wa;
  ASSERT_TRUE(XGetWindowAttributes(dpy, h.hint_win, &wa));
  Window child;
  int x, y;
  XTranslateCoordinates(dpy, h.hint_win, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
  EXPECT_GE(x - wa.border_width, 0);
  EXPECT_LE(x + wa.width + wa.border_width, sw) << "the hint runs past the screen's edge";
  // The lines its width makes, each drawn from the left on the hint's paper.
  const std::vector<std::string> lines = gwk_popuphints::wrap(text, wa.width - 8);
  ASSERT_GT(lines.size(), 1u);
  const int lh = gwk::font->ascent + gwk::font->descent;
  EXPECT_EQ(wa.height, int(lines.size()) * lh + 4) << "not every line has room";
  const unsigned long paper = rgb_pixel(255, 255, 224);
  std::string all;
  for (size_t i = 0; i < lines.size(); i++) {
    EXPECT_TRUE(shows_text(h.hint_win, 4, 2 + int(i) * lh + gwk::font->ascent, lines[i].c_str(),
                           wa.width - 4, paper))
        << "line " << i << " \"" << lines[i] << "\": " << differs;
    all += (all.empty() ? "" : " ") + lines[i];
  }
  EXPECT_EQ(all, text) << "words lost in the wrap";
  gwk::destroy(&b);
}

TEST_F(HintsShown, NoHintShowsWhileADropDownListIsOpen) {
  gwk_dropdown dd;
  dd.create(dpy, host, 20, 20, 150, 100, nullptr, nullptr);
  for (const char* t : {"384 x 270", "416 x 286"}) dd.additem(t);
  gwk_button other;
  other.create(dpy, host, 250, 20, 60, 25, nullptr, nullptr, 1, "Other", 2, gwk::col_bk,
               gwk::font);
  h.add(dd.handle, "Sizes", host);
  h.start();
  // Opened by a click, then the pointer goes away and comes back to rest on the field.
  point_at(dd.handle, 40, 8);
  XTestFakeButtonEvent(dpy, 1, True, 0);
  drain();
  XTestFakeButtonEvent(dpy, 1, False, 0);
  drain();
  ASSERT_TRUE(dd.dropped);
  point_at(other.handle, 10, 10);
  advance_clock(200);
  point_at(dd.handle, 40, 8);
  advance_clock(1500);
  EXPECT_FALSE(mapped(dpy, h.hint_win)) << "a hint over the open list";
  EXPECT_EQ(gwk::drop_list_active, dd.inner_list.handle);

  // Closed, the same rest brings the hint.
  dd.retract();
  EXPECT_EQ(gwk::drop_list_active, 0u);
  point_at(other.handle, 10, 10);
  advance_clock(200);
  point_at(dd.handle, 40, 8);
  advance_clock(700);
  EXPECT_TRUE(mapped(dpy, h.hint_win)) << "no hint once the list has closed";
  gwk::destroy(&dd);
  gwk::destroy(&other);
}

}  // namespace
