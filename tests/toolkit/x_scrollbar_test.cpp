// Scroll bars: clamping, geometry, and what each kind of press asks of the owner.
#include "x_fixture.h"

#include <vector>

namespace {

std::vector<xt::Note> notes;
// Code 0 carries an absolute position to scroll to, code 1 a relative step from an arrow.
int record(gwk_scrollbar*, int code, int value) {
  notes.push_back({code, value});
  return 0;
}

class Scrollbar : public xt::XToolkit {
protected:
  gwk_scrollbar sb;
  void SetUp() override {
    XToolkit::SetUp();
    notes.clear();
  }
  void TearDown() override {
    // InitClampsItsValues never creates the bar, and BarGeometry destroys it several times itself,
    // so destroy() also gets bars that have no window.
    gwk::destroy(&sb);
    XToolkit::TearDown();
  }
  void make(bool horizontal, int w, int h) {
    sb.horizontal = horizontal;
    sb.create(dpy, host, 10, 10, w, h, record, this);
    pump(20);
  }
};

// The range is at least 1, the view lies between 1 and the range, and the position between 0 and
// range - view: 995 becomes 1000 - 10 = 990. No window is needed for this.
TEST_F(Scrollbar, InitClampsItsValues) {
  const struct {
    int range, view, pos;
    int want_range, want_view, want_pos;
  } cases[] = {
      {0, 0, -5, 1, 1, 0},
      {100, 150, 20, 100, 100, 0},
      {1000, 10, 995, 1000, 10, 990},
      {1000, 10, 400, 1000, 10, 400},
  };
  for (const auto& c : cases) {
    sb.init(c.range, c.view, c.pos);
    EXPECT_EQ(sb.range, c.want_range);
    EXPECT_EQ(sb.view, c.want_view);
    EXPECT_EQ(sb.pos, c.want_pos) << c.range << " " << c.view << " " << c.pos;
  }
}

TEST_F(Scrollbar, BarGeometry) {
  // The track is the length less two arrows of 12 pixels. In the second case that is 200 - 24 =
  // 176; half of it visible gives a bar of 88, and position 25 of at most 50 puts it at 44 of the
  // 88 free pixels.
  const struct {
    bool horizontal;
    int w, h, range, view, pos;
    int bar_len, bar_pos;
  } cases[] = {
      {false, 14, 112, 1000, 10, 0, 12, 0},     // the bar's least length is the width - 2
      {true, 200, 14, 100, 50, 25, 88, 44},     // a half page, halfway
      {false, 14, 200, 100, 50, 50, 88, 88},    // at the end, flush with the track's end
      {false, 14, 112, 100, 100, 0, 88, 0},     // everything visible: the bar fills the track
  };
  for (const auto& c : cases) {
    make(c.horizontal, c.w, c.h);
    sb.init(c.range, c.view, c.pos);
    sb.draw();
    EXPECT_EQ(sb.bar_len, c.bar_len) << c.w << "x" << c.h;
    EXPECT_EQ(sb.bar_pos, c.bar_pos) << c.w << "x" << c.h;
    gwk::destroy(&sb);
  }
  // The arrow buttons sit at both ends.
  make(false, 14, 112);
  EXPECT_EQ(sb.up_but.y, 0);
  EXPECT_EQ(sb.down_but.y, 100);
  EXPECT_EQ(sb.down_but.h, 12);
}

TEST_F(Scrollbar, TroughClicksPageWithinTheRange) {
  make(false, 14, 300);
  // The bar is drawn at 985; the owner may have moved on to 990 before it is redrawn.
  const struct {
    int pos;
    std::vector<int> notified;
  } cases[] = {{985, {990}}, {990, {}}, {0, {10}}};
  for (const auto& c : cases) {
    notes.clear();
    // For 990 the bar is drawn at 985 and the position then changed without a redraw. Drawn at 990
    // it would touch the lower arrow and leave no trough to click. A page from 985 is cut to 990;
    // from 990 nothing is left to ask for, so no notification comes.
    sb.init(1000, 10, c.pos == 990 ? 985 : c.pos);
    sb.draw();
    sb.init(1000, 10, c.pos);
    // bar_pos counts from the end of the upper arrow. At 985 this gives 12 + 262 + 12 + 1 = 287,
    // one pixel short of the lower arrow at 288.
    int below = sb.arrow_size + sb.bar_pos + sb.bar_len + 1;
    ASSERT_LT(below, 300 - sb.arrow_size);
    click(sb.handle, 7, below);
    std::vector<int> got;
    for (const auto& n : notes) {
      EXPECT_EQ(n.code, 0);
      got.push_back(n.value);
    }
    EXPECT_EQ(got, c.notified) << "position " << c.pos;
  }
  // Above the bar: one page back.
  notes.clear();
  sb.init(1000, 10, 500);
  sb.draw();
  click(sb.handle, 7, sb.arrow_size + sb.bar_pos - 2);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].value, 490);
}

TEST_F(Scrollbar, AnArrowHeldDownStepsAndRepeats) {
  make(false, 14, 200);
  sb.init(1000, 10, 500);
  move_to(sb.down_but.handle, 6, 6);
  press(1);
  ASSERT_EQ(notes.size(), 1u) << "no step at once";
  EXPECT_EQ(notes[0].code, 1);
  EXPECT_EQ(notes[0].value, 1);
  // The pointer stays still with the button down, so the further steps come from the bar's own
  // repeating.
  EXPECT_TRUE(pump_until([] { return notes.size() >= 3; })) << "no repeats";
  release(1);
  for (const auto& n : notes) EXPECT_EQ(n.value, 1);
  notes.clear();
  click(sb.up_but.handle, 6, 6);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].value, -1);
}

TEST_F(Scrollbar, AMiddleClickCentresTheBarOnThePointer) {
  make(false, 14, 212);  // a track of 188 pixels
  sb.init(1000, 100, 0);
  sb.draw();
  const int p = 120;
  click(sb.handle, 7, p, 2);
  ASSERT_FALSE(notes.empty());
  int bar_len = 100 * 188 / 1000, free_px = 188 - bar_len;
  EXPECT_EQ(notes.back().code, 0);
  // The bar's middle goes under the pointer: 120 less the arrow's 12 and half the bar's 18 is 99,
  // and 99 * 900 / 170 gives 524. The 900 is range - view, the largest position.
  EXPECT_EQ(notes.back().value, (p - 12 - bar_len / 2) * 900 / free_px);
}

TEST_F(Scrollbar, AResizeMovesTheFarArrow) {
  make(true, 200, 14);
  // Resizes the window behind the toolkit's back, so the bar learns its new width only from the
  // events that pump() handles.
  XResizeWindow(dpy, sb.handle, 300, 14);
  pump(30);
  Window root;
  int x, y;
  unsigned w, h, bw, depth;
  XGetGeometry(dpy, sb.down_but.handle, &root, &x, &y, &w, &h, &bw, &depth);
  EXPECT_EQ(x, 300 - 12);
  EXPECT_EQ(sb.w, 300);
}

}  // namespace
