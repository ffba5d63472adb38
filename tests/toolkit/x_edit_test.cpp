// The edit field under XTest keys and clicks, and the PRIMARY selection between fields and
// with another client.
#include "x_fixture.h"
#include "harness/x_selection.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Codes the fields report, in order of arrival. Cleared again at the end of make(), so a test
// compares only what its own keys and clicks caused.
std::vector<int> codes;
// Ignores which field called, so two fields created with it add to the same list.
int record(gwk_edit*, int code, int) {
  codes.push_back(code);
  return 0;
}

class Edit : public xt::XToolkit {
protected:
  gwk_edit ed;
  void SetUp() override {
    XToolkit::SetUp();
    codes.clear();
  }
  // The field has to go first: the base TearDown closes the display and expects the count of
  // toolkit resource users to be back at 0.
  void TearDown() override {
    gwk::destroy(&ed);
    XToolkit::TearDown();
  }
  // Creates the field, fills it and waits until it has the focus, since the X server sends key
  // events to the focus window. Whatever creation and focusing report is cleared last.
  void make(const char* text, int w = 200) {
    ed.create(dpy, host, 10, 10, w, 25, record, this);
    ed.set_text(text, false);
    XSetInputFocus(dpy, ed.handle, RevertToParent, CurrentTime);
    pump(20);
    ASSERT_TRUE(IsFocussed(dpy, ed.handle));
    codes.clear();
  }
  // Window x of the boundary before character I.
  int x_of(int i) {
    // Starts at the field's left edge and takes off the current scroll, so the result holds only
    // until the field scrolls again. With scroll_x 0, boundary 0 lies at border + margin.
    return ed.border + ed.margin - ed.scroll_x + XTextWidth(gwk::font, ed.text.c_str(), i);
  }
};

struct Key {
  KeySym ks, mod;
};

// Each case sets the positions directly in a new field, types its keys and compares the state. In
// "ab cd ef" the words start at 0, 3 and 6, so Control+Right from 2 and Control+Left from 6 both
// end at 3. In the expected codes, 1 comes from Return and 2 from a change of the text.
TEST_F(Edit, Keys) {
  struct Case {
    const char* what;
    const char* text;
    int cursor;
    bool selecting;
    int anchor;
    std::vector<Key> keys;
    const char* want_text;
    int want_cursor;
    bool want_selecting;
    int want_anchor;
    std::vector<int> want_codes;
  };
  const Case cases[] = {
      {"Control+Right to the next word", "ab cd ef", 2, false, 0,
       {{XK_Right, XK_Control_L}}, "ab cd ef", 3, false, 0, {}},
      {"Control+Left to this word's start", "ab cd ef", 6, false, 0,
       {{XK_Left, XK_Control_L}}, "ab cd ef", 3, false, 0, {}},
      {"Control+Left after a leading space", " ab", 3, false, 0, {{XK_Left, XK_Control_L}},
       " ab", 1, false, 0, {}},
      {"Shift+Left twice selects", "hello", 5, false, 0,
       {{XK_Left, XK_Shift_L}, {XK_Left, XK_Shift_L}}, "hello", 3, true, 5, {}},
      {"Left drops the selection", "hello", 3, true, 5, {{XK_Left, 0}}, "hello", 2, false, 5,
       {}},
      {"Return only notifies", "hello", 3, true, 5, {{XK_Return, 0}}, "hello", 3, true, 5, {1}},
      {"typing replaces the selection", "hello", 3, true, 5, {{XK_x, 0}}, "helx", 4, false, 5,
       {2}},
      {"Up and Down drop the selection", "hello", 3, true, 5, {{XK_Up, 0}, {XK_Down, 0}},
       "hello", 3, false, 5, {}},
      {"Tab and Escape are typed", "ab", 1, false, 0, {{XK_Tab, 0}, {XK_Escape, 0}},
       "a\t\x1b" "b", 3, false, 0, {2, 2}},
      {"BackSpace at the start does nothing", "ab", 0, false, 0, {{XK_BackSpace, 0}}, "ab", 0,
       false, 0, {}},
      {"Delete removes the next character", "abc", 1, false, 0, {{XK_Delete, 0}}, "ac", 1,
       false, 0, {2}},
      {"Shift+End selects to the end", "abc", 1, false, 0, {{XK_End, XK_Shift_L}}, "abc", 3,
       true, 1, {}},
      {"a modifier alone changes nothing", "abc", 1, true, 3, {{XK_Shift_L, 0}}, "abc", 1, true,
       3, {}},
  };
  for (const Case& c : cases) {
    make(c.text);
    // The selection lies between sel_anchor and sel_end, in either order. Cursor 3 with anchor 5
    // in "hello" selects "lo", and typing x over it gives "helx" with the cursor at 4.
    ed.cursor = ed.sel_end = c.cursor;
    ed.selecting = c.selecting;
    ed.sel_anchor = c.anchor;
    for (const Key& k : c.keys) type_key(k.ks, k.mod);
    EXPECT_STREQ(ed.text.c_str(), c.want_text) << c.what;
    EXPECT_EQ(ed.cursor, c.want_cursor) << c.what;
    EXPECT_EQ(ed.selecting, c.want_selecting) << c.what;
    // Without a selection the anchor is not compared, so the want_anchor of such a case has no
    // effect.
    if (c.want_selecting) {
      EXPECT_EQ(ed.sel_anchor, c.want_anchor) << c.what;
    }
    EXPECT_EQ(codes, c.want_codes) << c.what;
    gwk::destroy(&ed);
  }
}

TEST_F(Edit, SelectAllThenCopyOffersTheText) {
  make("hello world");
  type_key(XK_a, XK_Control_L);
  EXPECT_TRUE(ed.selecting);
  EXPECT_EQ(ed.sel_anchor, 0);
  EXPECT_EQ(ed.sel_end, 11);
  type_key(XK_c, XK_Control_L);
  EXPECT_TRUE(ed.selecting) << "copy dropped the selection";
  EXPECT_STREQ(ed.clip_text.c_str(), "hello world");
  // The owner is the field's own window, which is where another client's request for the selection
  // will be sent.
  EXPECT_EQ(XGetSelectionOwner(dpy, XA_PRIMARY), ed.handle);
}

// A double click takes the whole run of like characters around it. In "ab   cd" the separators
// fill 2 to 4, so a click on 3 selects from boundary 2 to boundary 5. Right of the text it takes
// trailing separators, but not a trailing word.
TEST_F(Edit, DoubleClicksSelectWordsOrSeparators) {
  const struct {
    const char* text;
    int at;  // the character clicked; its length for a click right of the text
    bool selecting;
    // Boundaries, not characters: hi lies just after the last selected character.
    int lo, hi;
  } cases[] = {
      {" ab", 1, true, 1, 3},
      {"ab   cd", 3, true, 2, 5},
      {"ab  ", 4, true, 2, 4},
      {"ab", 2, false, 0, 0},
  };
  for (const auto& c : cases) {
    make(c.text);
    int len = ed.text.Length();
    // Aims at the middle of the character, away from both its boundaries, or 20 pixels beyond the
    // end of the text.
    int x = c.at < len ? (x_of(c.at) + x_of(c.at + 1)) / 2 : x_of(len) + 20;
    double_click(ed.handle, x, 12);
    EXPECT_EQ(ed.selecting, c.selecting) << c.text;
    if (c.selecting) {
      EXPECT_EQ(ed.sel_anchor, c.lo) << c.text;
      EXPECT_EQ(ed.sel_end, c.hi) << c.text;
    }
    gwk::destroy(&ed);
  }
}

// The x passed here counts from the start of the text, without border or margin. With widths 10
// and 20 the midpoint 15 is equally far from both boundaries and gives 1, while 16 gives 2.
TEST_F(Edit, AClickBetweenTwoBoundariesTakesTheLeftOne) {
  make("");
  for (const char* t : {"mm", "ww", "aa", "MM", "ii"}) {
    ed.text = t;
    int w1 = XTextWidth(gwk::font, t, 1), w2 = XTextWidth(gwk::font, t, 2);
    // An odd width has no pixel exactly half-way, so the tie cannot be tested with this pair.
    if ((w2 - w1) % 2) continue;
    EXPECT_EQ(ed.character_index_from_x_coordinate(w1 + (w2 - w1) / 2), 1) << t;
    EXPECT_EQ(ed.character_index_from_x_coordinate(w1 + (w2 - w1) / 2 + 1), 2) << t;
    EXPECT_EQ(ed.character_index_from_x_coordinate(-3), 0);
    EXPECT_EQ(ed.character_index_from_x_coordinate(10000), 2);
    return;
  }
  GTEST_SKIP() << "the font has no pair of even width";
}

TEST_F(Edit, TheFirstClickOnAnUnfocusedSelectionOnlyFocuses) {
  make("hello");
  ed.select_all();
  // Takes the focus away but leaves the selection, the state in which the first click must not
  // move the cursor.
  XSetInputFocus(dpy, host, RevertToParent, CurrentTime);
  pump(20);
  click(ed.handle, x_of(1), 12);
  EXPECT_TRUE(IsFocussed(dpy, ed.handle));
  EXPECT_TRUE(ed.selecting);
  pump(250);  // no double click
  // The same click with the focus already there acts on the text: it drops the selection and sets
  // the cursor to boundary 1.
  click(ed.handle, x_of(1), 12);
  EXPECT_FALSE(ed.selecting);
  EXPECT_EQ(ed.cursor, 1);
}

TEST_F(Edit, ScrollingFollowsTheCursor) {
  make("short", 200);
  type_key(XK_End);
  EXPECT_EQ(ed.scroll_x, 0) << "a text narrower than the field scrolled";
  std::string longer(80, 'x');
  ed.set_text(longer.c_str(), false);
  // The longer text starts from a known place: cursor and scroll at 0, drawn once before the keys
  // arrive.
  ed.cursor = 0;
  ed.scroll_x = 0;
  ed.draw(true);
  int iw = 200 - 2 * ed.border;
  // Stepping right past the edge jumps by at least half the inner width.
  while (ed.scroll_x == 0 && ed.cursor < 80) type_key(XK_Right);
  EXPECT_GE(ed.scroll_x, iw / 2);
  // Dragging past the edge scrolls only as far as the pointer.
  ed.cursor = 0;
  ed.scroll_x = 0;
  ed.selecting = false;
  ed.draw(true);
  // The drag starts inside the field. Column 199 is the last one of a field 200 wide and 203 is
  // outside; the held button keeps the pointer grabbed, so the field still gets that motion.
  move_to(ed.handle, 20, 12);
  press(1);
  move_to(ed.handle, 199, 12);
  move_to(ed.handle, 203, 12);
  release(1);
  EXPECT_GT(ed.scroll_x, 0);
  EXPECT_LT(ed.scroll_x, iw / 2);
}

// Owners write `text` directly: the positions are brought back inside it.
TEST_F(Edit, PositionsBeyondAShortenedTextAreClamped) {
  make("a long text here");
  ed.select_all();
  ed.cursor = 16;
  ed.text = "ab";
  ed.draw(true);
  // The selection ran from 0 to 16, the old length. Brought back to the two characters of "ab" it
  // covers them both, so the typed z replaces everything.
  type_key(XK_z);
  EXPECT_STREQ(ed.text.c_str(), "z");
  ed.text = "";
  ed.cursor = 7;
  ed.sel_anchor = 3;
  ed.sel_end = 9;
  ed.selecting = true;
  // No draw() call comes between setting these positions and the key, and there is nothing to
  // delete in an empty text.
  type_key(XK_BackSpace);
  EXPECT_STREQ(ed.text.c_str(), "");
  EXPECT_EQ(ed.cursor, 0);
}

TEST_F(Edit, PrimaryBetweenTwoFields) {
  make("hello");
  gwk_edit other;
  other.create(dpy, host, 10, 50, 200, 25, record, this);
  other.set_text("say ", false);
  ed.select_all();
  ed.copy();
  codes.clear();
  // Button 2 pastes PRIMARY. The x is measured on the first field's text, with 30 pixels more to
  // land beyond "say ", so the paste is expected at the end.
  click(other.handle, x_of(4) + 30, 12, 2);
  EXPECT_TRUE(pump_until([&] { return other.text.SameAsString("say hello"); }))
      << other.text.c_str();
  // Both fields report to the same list, so this also shows that the field copied from reported no
  // change.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 2), 1);
  // TearDown destroys only ed; this object ends with the test and its window must not outlive it.
  gwk::destroy(&other);
}

// A second connection plays the other client.
class EditForeign : public Edit {
protected:
  Display* peer = nullptr;
  Window peer_win = 0;
  void SetUp() override {
    Edit::SetUp();
    peer = XOpenDisplay(DisplayString(dpy));
    ASSERT_NE(peer, nullptr);
    // Never mapped: it only owns the selection, asks for it and holds the property.
    // SelectionRequest and SelectionNotify arrive without being selected for.
    peer_win = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 10, 10, 0, 0, 0);
    XSync(peer, False);
  }
  void TearDown() override {
    if (peer) XCloseDisplay(peer);
    Edit::TearDown();
  }
  // Pumps both sides until the peer has an event of TYPE.
  bool peer_event(int type, XEvent* out) {
    // The field can answer only while its own connection is pumped, so waiting on the peer alone
    // would never end. A found event is taken off the peer's queue.
    return pump_until([&] {
      XSync(peer, False);
      return XCheckTypedWindowEvent(peer, peer_win, type, out) != 0;
    });
  }
};

TEST_F(EditForeign, PastesFromAndServesAnotherClient) {
  make("");
  // The peer owns PRIMARY; a middle click asks it and inserts its answer.
  XSetSelectionOwner(peer, XA_PRIMARY, peer_win, CurrentTime);
  // The server keeps no order between two connections, so the peer's ownership must be in force
  // before the click is sent on the other one.
  XSync(peer, False);
  click(ed.handle, 10, 12, 2);
  XEvent rq;
  ASSERT_TRUE(peer_event(SelectionRequest, &rq));
  EXPECT_EQ(rq.xselectionrequest.requestor, ed.handle);
  EXPECT_EQ(rq.xselectionrequest.target, XA_STRING);
  answer_selection_request(peer, rq.xselectionrequest, "from afar");
  EXPECT_TRUE(pump_until([&] { return ed.text.SameAsString("from afar"); }))
      << ed.text.c_str();

  // An answer nobody asked for is not inserted.
  answer_selection_request(peer, rq.xselectionrequest, "junk");
  // There is no event to wait for when nothing should happen, so this gives a wrong insertion time
  // to show.
  pump(50);
  EXPECT_STREQ(ed.text.c_str(), "from afar");

  // The field owns PRIMARY: the peer's request for STRING gets the text, others nothing.
  ed.select_all();
  ed.copy();
  // The same ordering in the other direction: the field must own PRIMARY before the peer asks for
  // it.
  XSync(dpy, False);
  Atom prop = XInternAtom(peer, "PLIXA_TEST_PROP", False);
  XConvertSelection(peer, XA_PRIMARY, XA_STRING, prop, peer_win, CurrentTime);
  XSync(peer, False);
  XEvent got;
  ASSERT_TRUE(peer_event(SelectionNotify, &got));
  ASSERT_EQ(got.xselection.property, prop);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  // The length 100 counts 32-bit units, so up to 400 bytes are read. True deletes the property
  // once it is read, which leaves it free for the next request.
  ASSERT_EQ(XGetWindowProperty(peer, peer_win, prop, 0, 100, True, XA_STRING, &type, &format, &n,
                               &after, &data),
            Success);
  EXPECT_EQ(std::string((char*)data, n), "from afar");
  XFree(data);
  XConvertSelection(peer, XA_PRIMARY, XA_INTEGER, prop, peer_win, CurrentTime);
  XSync(peer, False);
  ASSERT_TRUE(peer_event(SelectionNotify, &got));
  // A property of None is how a selection owner refuses a conversion.
  EXPECT_EQ(got.xselection.property, None);
  EXPECT_EQ(got.xselection.target, None);
}

}  // namespace
