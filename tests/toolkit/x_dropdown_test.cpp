// The drop-down: its list's size and place, picking by press-drag-release and by keys, and an
// owner that destroys the field from its notification.
#include "x_fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string>

namespace {

using xt::Note;

// Opens gwk_dropdown fields at different places on the screen, picks items with the pointer and
// the keyboard, and checks the selection, the list's geometry and the notes sent. The notify
// procedure appends to the shared vector notes, which tests clear before a step whose notices
// matter. Most fields are locals that are filled, created and destroyed within the test; the last
// is allocated with new and destroyed by its own notify procedure during the pick.
std::vector<Note> notes;
int record(gwk_dropdown*, int code, int value) {
  notes.push_back({code, value});
  return 0;
}

class DropDown : public xt::XToolkit {
protected:
  void fill(gwk_dropdown& dd, int n) {
    // Emptied first, so the field holds exactly n entries, numbered from 0.
    dd.make_empty();
    for (int i = 0; i < n; i++) dd.additem(("Choice " + std::to_string(i)).c_str());
  }
  void geometry(Window w, int* x, int* y, unsigned* wd, unsigned* ht) {
    Window r;
    unsigned b, d;
    XGetGeometry(dpy, w, &r, x, y, wd, ht, &b, &d);
  }
};

TEST_F(DropDown, TheListFitsItsItemsAndOpensAboveNearTheBottom) {
  int sh = DisplayHeight(dpy, scr);
  const struct {
    const char* what;
    int host_y, items;
    bool above;
  } cases[] = {{"few items, room below", 50, 3, false},
               {"many items, capped", 50, 40, false},
               {"near the bottom", sh - 60, 5, true}};
  for (const auto& c : cases) {
    XMoveWindow(dpy, host, 0, c.host_y);
    // Lets the move of the host take effect before the list's place is worked out from it.
    pump(20);
    gwk_dropdown dd;
    fill(dd, c.items);
    dd.create(dpy, host, 10, 10, 150, 200, record, nullptr);
    pump(30);
    click(dd.handle, 20, 10);
    ASSERT_TRUE(dd.dropped) << c.what;
    int lx, ly;
    unsigned lw, lh;
    geometry(dd.inner_list.handle, &lx, &ly, &lw, &lh);
    int rh = dd.inner_list.row_height;
    // The list takes its rows plus 2, up to the 200 given to create. With rows 16 high, 3 items
    // need 50, while 40 would need 642 and are cut to 200.
    EXPECT_EQ(int(lh), std::min(200, c.items * rh + 2)) << c.what;
    EXPECT_EQ(lw, 150u) << c.what;
    int fx, fy;
    // The list's position is compared with the field's origin in root coordinates, so the field's
    // place within the host won't do.
    root_xy(dd.handle, 0, 0, &fx, &fy);
    if (c.above) EXPECT_EQ(ly + int(lh), fy) << c.what << ": not above the field";
    else EXPECT_EQ(ly, fy + dd.h) << c.what << ": not below the field";
    gwk::destroy(&dd);
    // Destroying the field gives up its reference to the shared resources and leaves the fixture's
    // one.
    EXPECT_EQ(gwk::res_users, 1) << c.what;
  }
}

TEST_F(DropDown, PressDragReleasePicksAndAPlainClickKeepsItOpen) {
  gwk_dropdown dd;
  fill(dd, 5);
  dd.create(dpy, host, 10, 10, 150, 200, record, nullptr);
  pump(30);
  notes.clear();
  // Press on the field and release there: the list stays open, nothing is picked.
  click(dd.handle, 20, 10);
  EXPECT_TRUE(dd.dropped);
  EXPECT_TRUE(notes.empty());
  // Closing it again with a click on the field.
  click(dd.handle, 20, 10);
  EXPECT_FALSE(dd.dropped);
  // Press, drag to item 3, release.
  move_to(dd.handle, 20, 10);
  press(1);
  int rh = dd.inner_list.row_height;
  // The drag enters the list at the top of row 2 and then goes to the middle of row 3. With rows
  // 16 high the second y is 57, and (57 - 1) / 16 gives row 3.
  move_to(dd.inner_list.handle, 30, 1 + 2 * rh);
  move_to(dd.inner_list.handle, 30, 1 + 3 * rh + rh / 2);
  release(1);
  EXPECT_FALSE(dd.dropped);
  EXPECT_EQ(dd.current_item, 3);
  // Rows passed during the drag send nothing; the one note comes with the final pick.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, 1);
  EXPECT_EQ(notes[0].value, 3);
  // A press outside the open list closes it without a pick.
  notes.clear();
  click(dd.handle, 20, 10);
  ASSERT_TRUE(dd.dropped);
  click(host, 390, 290);
  EXPECT_FALSE(dd.dropped);
  EXPECT_TRUE(notes.empty());
  gwk::destroy(&dd);
}

TEST_F(DropDown, KeysOnTheClosedFieldAndSilentProgramChanges) {
  gwk_dropdown dd;
  fill(dd, 4);
  dd.create(dpy, host, 10, 10, 150, 200, record, nullptr);
  pump(30);
  XSetInputFocus(dpy, dd.handle, RevertToParent, CurrentTime);
  pump(20);
  notes.clear();
  type_key(XK_Down);
  EXPECT_EQ(dd.current_item, 1);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].value, 1);
  EXPECT_FALSE(dd.dropped);
  notes.clear();
  const struct {
    // Four items have indexes 0 to 3, so -1 and 4 are just out of range on either side, and both
    // select item 0.
    int to, expect;
  } cases[] = {{2, 2}, {-1, 0}, {4, 0}};
  for (const auto& c : cases) {
    // Starting from 1 tells a fall back to item 0 apart from a call that was ignored.
    dd.changesel(1);
    dd.changesel(c.to);
    EXPECT_EQ(dd.current_item, c.expect) << c.to;
  }
  EXPECT_TRUE(notes.empty()) << "a program change notified";
  gwk::destroy(&dd);
}

// The owner deletes the self-deleting drop-down while it is told of the pick.
gwk_dropdown* doomed = nullptr;
int delete_on_pick(gwk_dropdown* dd, int code, int) {
  if (code == 1) {
    // The field is gone after this call, so dd must not be used again. Clearing the global pointer
    // is how the test learns that the pick arrived.
    gwk::destroy(dd);
    doomed = nullptr;
  }
  return 0;
}

TEST_F(DropDown, AnOwnerMayDestroyItFromItsNotification) {
  doomed = new gwk_dropdown(dpy, host, 10, 10, 150, 200, delete_on_pick, nullptr);
  for (int i = 0; i < 3; i++) doomed->additem("entry");
  pump(30);
  Window field = doomed->handle;
  click(field, 20, 10);
  ASSERT_NE(doomed, nullptr);
  ASSERT_TRUE(doomed->dropped);
  // Window and row height are read while the object still exists, as the click on the list deletes
  // it.
  Window list = doomed->inner_list.handle;
  int rh = doomed->inner_list.row_height;
  click(list, 30, 1 + rh + rh / 2);
  EXPECT_EQ(doomed, nullptr) << "the pick was not notified";
  // Gives events still queued for the destroyed windows a chance to arrive, with no widget left to
  // receive them.
  pump(30);
}

}  // namespace
