// The list view: keys and type-ahead, mouse selection and double clicks, its own scroll bar,
// huge lists, and dragging items between two lists.
#include "x_fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string>

#include "support/host.h"

namespace {

using xt::Note;

std::vector<Note> notes;
int record(gwk_listview*, int code, intptr_t value) {
  if (code != 10) notes.push_back({code, int(value)});
  return 0;
}

class ListView : public xt::XToolkit {
protected:
  gwk_listview lv;
  void make(int n, int height, const char* const* names = nullptr) {
    lv.item_list.DeleteAll();
    for (int i = 0; i < n; i++)
      lv.additem(names ? names[i] : ("Item " + std::to_string(i)).c_str());
    lv.create(dpy, host, 10, 10, 200, height, record);
    pump(40);
    XSetInputFocus(dpy, lv.handle, RevertToParent, CurrentTime);
    pump(20);
    notes.clear();
  }
  int row_y(int i) { return lv.border + i * lv.row_height + lv.row_height / 2 - int(lv.scroll_y); }
  void TearDown() override {
    gwk::destroy(&lv);
    XToolkit::TearDown();
  }
};

TEST_F(ListView, NavigationKeysMoveTheSelectionAndNotify) {
  make(40, 10 * 17 + 2);
  int per = lv.getitemsperscreen();
  const struct {
    KeySym key;
    int from, to;
  } cases[] = {
      {XK_Home, 20, 0},          {XK_End, 3, 39},
      {XK_Down, 5, 6},           {XK_Up, 5, 4},
      {XK_Up, 0, 0},             {XK_Down, 39, 39},
      {XK_Page_Down, 5, 5 + per}, {XK_Page_Up, 5, 0},
      {XK_Page_Down, 35, 39},
  };
  for (const auto& c : cases) {
    lv.changesel(c.from);
    notes.clear();
    type_key(c.key);
    EXPECT_EQ(lv.current_item, c.to) << XKeysymToString(c.key) << " from " << c.from;
    ASSERT_EQ(notes.size(), 1u) << XKeysymToString(c.key);
    EXPECT_EQ(notes[0].code, 1);
    EXPECT_EQ(notes[0].value, c.to);
    // The selected item is on screen.
    EXPECT_GE(row_y(c.to), 0);
    EXPECT_LE(row_y(c.to), lv.h);
  }
  notes.clear();
  type_key(XK_Return);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, 2);
}

TEST_F(ListView, TypeAheadCyclesGrowsAndRestartsAfterAPause) {
  const char* names[] = {"apple", "avocado", "banana", "berry", "pear", "apricot"};
  make(6, 200, names);
  // The same letter steps through the items starting with it.
  int seen[3];
  for (int& s : seen) {
    type_key(XK_a);
    s = lv.current_item;
  }
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 5);
  EXPECT_EQ(seen[2], 0);
  // Keys meant within 500 ms of each other go in one request. "a" steps on to 1, then "ab"
  // matches nothing and the selection stays.
  type_keys({XK_a, XK_b});
  EXPECT_EQ(lv.current_item, 1);
  EXPECT_STREQ(lv.find_text.c_str(), "");
  // A growing prefix keeps matching from the selected item; keys without text leave the
  // selection and the search alone.
  Sleep(600);
  type_keys({XK_b, XK_e, XK_Shift_L, XK_F5});
  EXPECT_EQ(lv.current_item, 3);
  EXPECT_STREQ(lv.find_text.c_str(), "be");
  // "bea" matches nothing and the selection stays.
  Sleep(600);
  type_keys({XK_b, XK_e, XK_a});
  EXPECT_EQ(lv.current_item, 3);
  // After a pause a new search starts: "p".
  type_key(XK_b);
  Sleep(600);
  type_key(XK_p);
  EXPECT_EQ(lv.current_item, 4);
}

TEST_F(ListView, ClicksSelectAndDoubleClicksNeedTimeAndPlace) {
  make(10, 200);
  const struct {
    const char* what;
    int dx, delay_ms;
    bool dbl;
  } cases[] = {
      {"same spot at once", 0, 0, true},
      {"3 pixels away", 3, 0, true},
      {"5 pixels away", 5, 0, false},
      {"after 300 ms", 0, 300, false},
  };
  for (const auto& c : cases) {
    lv.changesel(-1);
    lv.last_press_x = -999;
    // Clicks meant as one double click go in one request, so that a busy host cannot part them.
    int rx, ry;
    root_xy(lv.handle, 40, row_y(2), &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    if (c.delay_ms) {
      XSync(dpy, False);
      Sleep(unsigned(c.delay_ms));
    }
    XTestFakeMotionEvent(dpy, scr, rx + c.dx, ry, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    notes.clear();
    pump(15);
    bool got_double = false;
    for (const Note& n : notes) got_double |= n.code == 4 && n.value == 2;
    EXPECT_EQ(got_double, c.dbl) << c.what;
    EXPECT_EQ(lv.current_item, 2) << c.what;
    Sleep(250);  // no double click with the next case
  }
  // A click below the last item selects the last; the click's notice is 3.
  notes.clear();
  lv.changesel(0);
  click(lv.handle, 40, 195);
  EXPECT_EQ(lv.current_item, 9);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0].code, 3);
}

// TEXT shortened as a list cuts it into SPACE pixels: with DOTS the end becomes ".." and
// characters go until it is narrower; without, characters go until it is narrower.
std::string cut_to(std::string text, int space, bool dots) {
  auto fits = [&] { return XTextWidth(gwk::font, text.c_str(), int(text.size())) < space; };
  if (fits()) return text;
  while (!text.empty()) {
    if (dots && text.size() >= 2) text.replace(text.size() - 2, 2, "..");
    if (fits()) break;
    text.pop_back();
  }
  return text;
}

TEST_F(ListView, ATextTooWideForItsColumnOrTheListEndsCut) {
  ASSERT_NE(gwk::font, nullptr);
  const std::string long_text(60, 'w');
  const struct {
    const char* what;
    int stop;  // the one column stop, 0 none
    int trunc_mode;
    std::string text;
    bool cut0, cut1;  // segment 0 and segment 1 are cut
  } cases[] = {
      {"a short text", 0, 1, "short", false, false},
      {"a text past the list's edge", 0, 1, long_text, true, false},
      {"a first column cut with dots, the last past the edge", 60, 1, long_text + "\x01" + long_text, true, true},
      {"a first column cut without dots", 60, 2, long_text + "\x01" + "tail", true, false},
      {"a first column that fits", 60, 1, std::string("ab\x01") + "tail", false, false},
  };
  for (const auto& c : cases) {
    lv.item_list.DeleteAll();
    lv.column_stops.DeleteAll(false);
    if (c.stop) lv.column_stops.Add(c.stop);
    lv.trunc_mode = c.trunc_mode;
    lv.additem(c.text.c_str());
    lv.create(dpy, host, 10, 10, 200, 60, record);
    pump(40);
    const int cw = lv.item_column_width(), b = lv.border;
    const int base = b + (lv.row_height + gwk::font->ascent - gwk::font->descent) / 2;
    const size_t sep = c.text.find('\x01');
    const std::string seg0 = c.text.substr(0, sep), seg1 = sep == std::string::npos ? "" : c.text.substr(sep + 1);
    const int end0 = c.stop ? c.stop : cw;
    const int space0 = c.stop ? c.stop - 5 - (c.trunc_mode == 2 ? 1 : 8) : cw - 5 - 1;
    const std::string want0 = cut_to(seg0, space0, c.trunc_mode == 1);
    EXPECT_EQ(want0 != seg0, c.cut0) << c.what;
    EXPECT_TRUE(shows_text(lv.handle, b + 5, base, want0.c_str(), end0 - 5, gwk::col_white)) << c.what << ": " << differs;
    if (c.stop) {
      const std::string want1 = cut_to(seg1, cw - c.stop - 1, c.trunc_mode == 1);
      EXPECT_EQ(want1 != seg1, c.cut1) << c.what;
      EXPECT_TRUE(shows_text(lv.handle, b + c.stop, base, want1.c_str(), cw - c.stop, gwk::col_white))
          << c.what << ": " << differs;
    }
    gwk::destroy(&lv);
  }
}

TEST_F(ListView, TheBarAppearsOnePixelPastAnExactFill) {
  lv.additem("x");
  lv.create(dpy, host, 0, 0, 10, 10, record);
  int rh = lv.row_height;
  gwk::destroy(&lv);
  const struct {
    int extra;  // pixels of items beyond the inner height
    bool bar;
  } cases[] = {{-1, false}, {0, false}, {1, true}};
  for (const auto& c : cases) {
    make(8, 8 * rh + 2 - c.extra);
    EXPECT_EQ(lv.sb_shown, c.bar) << c.extra;
    EXPECT_EQ(lv.item_column_width(), 200 - 2 - (c.bar ? 12 : 0)) << c.extra;
    // The bar's column is painted grey, not white.
    unsigned long p = pixel(lv.handle, 200 - 1 - 6, lv.h / 2);
    EXPECT_EQ(p == gwk::col_white, !c.bar) << c.extra;
    gwk::destroy(&lv);
  }
}

TEST_F(ListView, WheelArrowsPagesAndThumbScroll) {
  make(100, 202);
  int ih = lv.inner_height(), rh = lv.row_height;
  int64_t top = lv.total_height() - ih;
  click(lv.handle, 40, 50, 5);
  EXPECT_EQ(lv.scroll_y, ih - rh) << "wheel down";
  click(lv.handle, 40, 50, 4);
  EXPECT_EQ(lv.scroll_y, 0) << "wheel up";
  int bx = 200 - 1 - 6;
  click(lv.handle, bx, 201 - 6);
  EXPECT_GE(lv.scroll_y, 4) << "down arrow";
  click(lv.handle, bx, 1 + 6);
  EXPECT_EQ(lv.scroll_y, 0) << "up arrow";
  click(lv.handle, bx, 150);
  EXPECT_EQ(lv.scroll_y, ih) << "page click";
  // Holding the down arrow repeats.
  lv.scrollto(0);
  move_to(lv.handle, bx, 201 - 6);
  // The repeat steps by the process's processor time, which a loaded host hands out slowly.
  press(1);
  EXPECT_TRUE(pump_until([&] { return lv.scroll_y > 8; })) << "the arrow did not repeat";
  release(1);
  // Dragging the thumb to the bottom reaches the end.
  lv.scrollto(0);
  int pos, size;
  lv.sb_calc_bar_pos(ih, &pos, &size);
  move_to(lv.handle, bx, 1 + pos + 2);
  press(1);
  move_to(lv.handle, bx, 100);
  move_to(lv.handle, bx, 400);
  release(1);
  EXPECT_EQ(lv.scroll_y, top) << "thumb drag";
  // A middle press on the track centres the thumb there.
  lv.scrollto(0);
  click(lv.handle, bx, 100, 2);
  EXPECT_GT(lv.scroll_y, 0);
  EXPECT_LT(lv.scroll_y, top);
}

TEST_F(ListView, HugeListsScrollWithoutOverflow) {
  lv.item_list.Sort = eslNoSort;
  lv.item_list.Sort2 = eslNoSort;
  lv.item_list.ResizeBuf(300000);
  const int32_t zero = 0;
  for (int i = 0; i < 300000; i++) lv.item_list.Insert(i, 1, "row", &zero);
  lv.create(dpy, host, 10, 10, 200, 202, record);
  pump(40);
  XSetInputFocus(dpy, lv.handle, RevertToParent, CurrentTime);
  pump(20);
  type_key(XK_End);
  EXPECT_EQ(lv.current_item, 299999);
  EXPECT_EQ(lv.scroll_y, int64_t(300000) * lv.row_height + 2 - 202);
  int ih = lv.inner_height();
  int pos, size;
  lv.sb_calc_bar_pos(ih, &pos, &size);
  EXPECT_EQ(pos + size, ih - 12) << "the thumb is not at the end of the track";
  // The highlighted last row is drawn at the bottom of the window.
  EXPECT_EQ(pixel(lv.handle, 60, 202 - 1 - lv.row_height / 2), gwk::col_sel_back);
  click(lv.handle, 100, 50, 4);
  EXPECT_EQ(lv.scroll_y, int64_t(300000) * lv.row_height + 2 - 202 - (ih - lv.row_height));
}

// Two lists side by side: the left one drags, the right one is the other widget.
class DragDrop : public xt::XToolkit {
protected:
  gwk_listview a, b;
  static int veto_drag, refuse_item;
  static std::vector<gwk_listview_drop_struct> drops;
  static int notify(gwk_listview*, int code, intptr_t value) {
    if (code == 11) return veto_drag;
    if (code == 6) return int(value) == refuse_item;
    if (code == 7) drops.push_back(*reinterpret_cast<gwk_listview_drop_struct*>(value));
    return 0;
  }
  void SetUp() override {
    XToolkit::SetUp();
    for (gwk_listview* l : {&a, &b}) {
      l->allow_drag = true;
      for (int i = 0; i < 5; i++) l->additem(("Thing " + std::to_string(i)).c_str());
    }
    a.create(dpy, host, 10, 10, 150, 200, notify);
    b.create(dpy, host, 200, 10, 150, 200, notify);
    pump(40);
    veto_drag = 0;
    refuse_item = -1;
    drops.clear();
  }
  void TearDown() override {
    gwk::destroy(&a);
    gwk::destroy(&b);
    XToolkit::TearDown();
  }
  int row(int i) { return 1 + i * a.row_height + a.row_height / 2; }
  void drag(unsigned button, int from, Window to_win, int to_x, int to_y) {
    move_to(a.handle, 40, row(from));
    press(button);
    move_to(a.handle, 50, row(from) + 6);
    move_to(to_win, to_x, to_y);
    release(button);
  }
  bool others_can_grab() {
    Display* o = XOpenDisplay(nullptr);
    int r = XGrabPointer(o, DefaultRootWindow(o), False, ButtonPressMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime);
    XCloseDisplay(o);
    return r == GrabSuccess;
  }
};
int DragDrop::veto_drag, DragDrop::refuse_item;
std::vector<gwk_listview_drop_struct> DragDrop::drops;

TEST_F(DragDrop, DropRecordsForTargetsInsideAndOutside) {
  const struct {
    const char* what;
    unsigned button;
    int to_item;  // -1 above the items, 9 below them
    int refuse, target;
  } cases[] = {
      {"onto an item", 1, 3, -1, 3},
      {"middle button", 2, 3, -1, 3},
      {"right button", 3, 4, -1, 4},
      {"refused item", 1, 3, 3, -1},
      {"below the items", 1, 9, -1, -1},
  };
  for (const auto& c : cases) {
    drops.clear();
    refuse_item = c.refuse;
    Sleep(250);  // no double click with the press before
    drag(c.button, 0, a.handle, 60, c.to_item == 9 ? 190 : row(c.to_item));
    ASSERT_EQ(drops.size(), 1u) << c.what;
    EXPECT_EQ(drops[0].target, c.target) << c.what;
    EXPECT_EQ(drops[0].dragged, 0) << c.what;
    EXPECT_EQ(drops[0].button, int(c.button)) << c.what;
    EXPECT_TRUE(drops[0].inside) << c.what;
    EXPECT_FALSE(a.is_dropped_in(&drops[0], &b)) << c.what;
    EXPECT_EQ(a.dragged_item, -1);
  }
  // Onto the other list: outside, and dropped in it.
  drops.clear();
  drag(1, 1, b.handle, 30, 30);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_FALSE(drops[0].inside);
  EXPECT_TRUE(a.is_dropped_in(&drops[0], &b));
  EXPECT_TRUE(others_can_grab()) << "the drag kept the pointer";
}

TEST_F(DragDrop, AVetoedDragLeavesTheListAlone) {
  veto_drag = 1;
  a.changesel(2);
  move_to(a.handle, 40, row(0));
  press(1);
  move_to(a.handle, 50, row(0) + 8);
  EXPECT_EQ(a.dragged_item, -1);
  release(1);
  EXPECT_TRUE(others_can_grab()) << "a vetoed drag kept the pointer";
  EXPECT_TRUE(drops.empty());
}

TEST_F(DragDrop, TheCursorPicturesTheItemOrFallsBackToTheArrow) {
  unsigned bw = 0, bh = 0;
  XQueryBestCursor(dpy, a.handle, 4096, 4096, &bw, &bh);
  a.item_list.SetString(0, std::string(400, 'W').c_str());
  a.item_list.SetString(1, "ok");
  const struct {
    int item;
    bool own;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    int tw = gwk::get_text_width(dpy, a.item_list[c.item].String);
    bool fits = (tw + 12 + 31) / 32 * 32 <= int(bw) && a.row_height + 8 <= int(bh);
    move_to(a.handle, 40, row(c.item));
    press(1);
    move_to(a.handle, 50, row(c.item) + 6);
    EXPECT_EQ(a.dragged_item, c.item);
    EXPECT_EQ(a.drag_cursor != 0, fits) << "item " << c.item;
    if (c.own) EXPECT_TRUE(fits) << "a short item's cursor should fit the server's limit";
    release(1);
    EXPECT_EQ(a.drag_cursor, 0u);
  }
}

}  // namespace
