// The button picker under XTest keys and clicks, with the server's key map, and host joysticks
// faked through their position records.
#include "x_fixture.h"

#include <X11/keysym.h>

#include <vector>

#include "input/input.h"

namespace {

// Feeds a gwk_buttonpicker keys, mouse clicks and joystick positions, and checks the code it
// stores in DirID, the name it shows and the notes it sends. Code 1 carries a pick and code 2 a
// focus change; record appends both to the shared vector notes, which tests clear before the step
// they examine. Key codes come from the server's key map, so SetUp loads that map before the key
// tables are rebuilt, and TearDown rebuilds them without a display. Joystick input is written
// straight into the global position records, which the picker polls while it has the focus.
std::vector<xt::Note> notes;
int record(gwk_buttonpicker*, int code, int value)
{
  notes.push_back({code, value});
  return 0;
}

bool has_note(int code, int value)
{
  // Searches the whole list, as focus notes and picks can be mixed in it.
  for (const xt::Note& n : notes)
    if (n.code == code && n.value == value) return true;
  return false;
}

// The joystick records are global, so this runs both before and after a test to keep one test's
// fake devices out of the next.
void reset_joysticks()
{
  for (int j = 0; j < MAX_PC_JOYS; j++) {
    JoyExists[j] = false;
    JoyInfo[j].Range = 65535;
    JoyInitCalibration(j);
    JoyPosReset(j);
  }
}

class Picker : public xt::XToolkit {
protected:
  gwk_buttonpicker bp;
  void SetUp() override
  {
    XToolkit::SetUp();
    // The map must be in place before the three calls that follow, which rebuild the key codes,
    // table and names in the same order as TearDown does.
    HostKeyboardMappingFromDisplay(dpy);
    UNIX_get_fake_VKs();
    InitKeyTable();
    init_DirID_to_text();
    reset_joysticks();
    notes.clear();
  }
  void TearDown() override
  {
    gwk::destroy(&bp);
    reset_joysticks();
    XToolkit::TearDown();
    HostKeyboardMappingFromDisplay(nullptr);
    UNIX_get_fake_VKs();
    InitKeyTable();
    init_DirID_to_text();
  }
  // Key codes depend on the server, so expected values are looked up at run time; a keysym that no
  // key produces gives 0.
  int kc(KeySym ks) { return XKeysymToKeycode(dpy, ks); }
  void make(bool st_keys, bool allow_joy)
  {
    bp.st_keys = st_keys;
    bp.allow_joy = allow_joy;
    // A failed ASSERT leaves just this function, and the calling test goes on.
    ASSERT_EQ(bp.create(dpy, host, 10, 10, 120, 24, record, this, 7), 1);
    pump(20);
  }
  void focus(Window win)
  {
    XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
    pump(20);
  }
  // Black pixels inside the frame: their leftmost and rightmost x, or -1 and -1.
  void black_span(int* left, int* right)
  {
    // Waits until the server has carried out the drawing requests, so that the image holds the
    // finished picture.
    XSync(dpy, False);
    XImage* img = XGetImage(dpy, bp.handle, 0, 0, bp.w, bp.h, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    *left = *right = -1;
    // The outermost pixel on each side is skipped, because the frame itself is black while the
    // field has the focus.
    for (int y = 1; y < bp.h - 1; y++)
      for (int x = 1; x < bp.w - 1; x++)
        if (XGetPixel(img, x, y) == gwk::col_black) {
          if (*left < 0 || x < *left) *left = x;
          if (x > *right) *right = x;
        }
    XDestroyImage(img);
  }
};

struct Step {
  KeySym ks;
  bool down;
};

TEST_F(Picker, KeysPickThemselvesBothModifiersTheirPairAndPauseClears)
{
  make(false, false);
  focus(bp.handle);
  ASSERT_TRUE(IsFocussed(dpy, bp.handle));
  // WANT_KS: the picked key, or 0 for WANT (a pair code or none).
  struct Case {
    const char* what;
    bool st_keys;
    std::vector<Step> steps;
    KeySym want_ks;
    int want;
    const char* name;
  } cases[] = {
      {"a letter", false, {{XK_a, true}}, XK_a, 0, "A"},
      {"Pause clears", false, {{XK_Pause, true}}, 0, DIRID_NONE, ""},
      {"left then right Shift", false, {{XK_Shift_L, true}, {XK_Shift_R, true}}, 0, VK_SHIFT,
       "Shift"},
      {"a Shift let go first", false, {{XK_Shift_L, true}, {XK_Shift_L, false}, {XK_Shift_R, true}},
       XK_Shift_R, 0, "R-Shift"},
      {"one Control", false, {{XK_Control_R, true}}, XK_Control_R, 0, "R-Ctrl"},
      {"both Controls", false, {{XK_Control_R, true}, {XK_Control_L, true}}, 0, VK_CONTROL, "Ctrl"},
      {"both Alts", false, {{XK_Alt_L, true}, {XK_Alt_R, true}}, 0, VK_MENU, "Alt"},
      {"ST: one Control", true, {{XK_Control_R, true}}, 0, VK_CONTROL, "Ctrl"},
      {"ST: one Alt", true, {{XK_Alt_L, true}}, 0, VK_MENU, "Alt"},
      {"ST: Pause has no ST key", true, {{XK_Pause, true}}, XK_q, 0, "Q"},
      {"ST: a letter", true, {{XK_a, true}}, XK_a, 0, "A"},
      {"ST: Page Up named as Help", true, {{XK_Prior, true}}, XK_Prior, 0, "Help"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(kc(XK_Alt_R), 0) << "the server's key map lacks Alt_R";
    bp.st_keys = c.st_keys;
    // Q is a known earlier pick: a case in which the key is ignored must still show it, as the ST
    // Pause case does.
    bp.DirID = kc(XK_q);
    notes.clear();
    for (const Step& s : c.steps) key(s.ks, s.down);
    pump(30);
    // For the letter case this is the server's key code for A; for both Shifts want_ks is 0, so
    // the pair code VK_SHIFT is taken.
    const int want = c.want_ks ? kc(c.want_ks) : c.want;
    EXPECT_EQ(bp.DirID, want) << c.what;
    EXPECT_STREQ(bp.text.c_str(), c.name) << c.what;
    ASSERT_FALSE(notes.empty()) << c.what;
    // Every key press notifies, also one an ST picker ignores.
    EXPECT_EQ(notes.back().code, 1) << c.what;
    EXPECT_EQ(notes.back().value, want) << c.what;
    // Lets go of the keys pressed by the case. A modifier left down would pair with one in the
    // next case and change its pick.
    for (const Step& s : c.steps)
      if (s.down) key(s.ks, false);
    pump(20);
    EXPECT_EQ(bp.modifiers_held, 0) << c.what << ": releases clear the modifiers";
  }
}

TEST_F(Picker, MiddleButtonPicksAndTakesTheFocusTheWheelDoesNeither)
{
  make(false, false);
  // The focus starts elsewhere, so finding it on the picker later proves that the click moved it.
  focus(host);
  notes.clear();
  for (unsigned wheel : {4u, 5u}) click(bp.handle, 60, 12, wheel);
  pump(20);
  EXPECT_FALSE(IsFocussed(dpy, bp.handle));
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(bp.DirID, DIRID_NONE);

  click(bp.handle, 60, 12, 1);
  EXPECT_TRUE(IsFocussed(dpy, bp.handle));
  EXPECT_TRUE(has_note(2, FocusIn));
  // DirID is still DIRID_NONE here, so a notice sent by the left click would carry that value.
  EXPECT_FALSE(has_note(1, DIRID_NONE)) << "a left click picks nothing";

  focus(host);
  notes.clear();
  click(bp.handle, 60, 12, 2);
  EXPECT_TRUE(IsFocussed(dpy, bp.handle));
  EXPECT_EQ(bp.DirID, 0x0200);
  EXPECT_STREQ(bp.text.c_str(), "MMB");
  EXPECT_TRUE(has_note(1, 0x0200));
  EXPECT_TRUE(has_note(2, FocusIn));
}

TEST_F(Picker, FrameShowsTheFocusAndTheNameIsCentred)
{
  make(false, false);
  focus(host);
  EXPECT_EQ(pixel(bp.handle, 0, 0), gwk::col_border_dark);
  EXPECT_EQ(pixel(bp.handle, bp.w - 1, bp.h - 1), gwk::col_border_light);
  notes.clear();
  focus(bp.handle);
  EXPECT_TRUE(has_note(2, FocusIn));
  EXPECT_EQ(pixel(bp.handle, 0, 0), gwk::col_black);
  EXPECT_EQ(pixel(bp.handle, bp.w - 1, bp.h - 1), gwk::col_black);

  type_key(XK_Return);
  EXPECT_STREQ(bp.text.c_str(), "Return");
  // With a field 120 wide and a name 40 wide, the left edge is (120 - 40 - 1) / 2 = 39.
  const int tw = XTextWidth(gwk::font, "Return", 6), left = (bp.w - tw - 1) / 2;
  int l, r;
  black_span(&l, &r);
  // Glyphs needn't fill their advance width, so the ink has to lie within the text's span and come
  // close to both of its ends, not match them exactly.
  EXPECT_GE(l, left - 1);
  EXPECT_LE(r, left + tw);
  EXPECT_LE(l, left + 3) << "the name starts near the centred left edge";
  EXPECT_GE(r, left + tw - 4);

  type_key(XK_Pause);  // cleared: the inside is white again
  black_span(&l, &r);
  // No black pixel was found, so the old name was erased and not just drawn over.
  EXPECT_EQ(l, -1);

  notes.clear();
  focus(host);
  EXPECT_TRUE(has_note(2, FocusOut));
  EXPECT_EQ(pixel(bp.handle, 0, 0), gwk::col_border_dark);
}

TEST_F(Picker, JoysticksPickOnlyInputsThatNewlyMoveWhileFocused)
{
  for (int j = 0; j < 2; j++) {
    JoyExists[j] = true;
    // Both joysticks have axes 0 and 1 and four buttons; the position reset follows once the
    // devices are described.
    for (int a = 0; a < 6; a++) JoyInfo[j].AxisPresent[a] = a < 2;
    JoyInfo[j].NumButtons = 4;
    JoyPosReset(j);
  }
  auto picked = [&](int want) { return pump_until([&] { return has_note(1, want); }); };
  make(false, true);
  // Held left before the field takes the focus: nothing until it comes back and moves again.
  JoyPos[0].dwXpos = 0;
  focus(bp.handle);
  notes.clear();
  pump(200);
  EXPECT_TRUE(notes.empty());
  // The middle of the 0 to 65535 range brings the axis back to rest, so the next move to 0 counts
  // as new.
  JoyPos[0].dwXpos = 32767;
  pump(120);
  JoyPos[0].dwXpos = 0;
  ASSERT_TRUE(picked(0x0B01));
  EXPECT_EQ(bp.DirID, 0x0B01);
  EXPECT_STREQ(bp.text.c_str(), "J1 X -");

  // A button and an axis of one joystick at once: the button wins.
  notes.clear();
  JoyPos[1].dwYpos = 65535;
  JoyPos[1].dwButtons = 0x4;
  // Bit 2 is the third button, and the code is 0x1464 + 2. The first joystick's buttons start at
  // 0x0A64 in the same way.
  ASSERT_TRUE(picked(0x1466));
  EXPECT_STREQ(bp.text.c_str(), "J2 But 3");
  // Two joysticks at once: the later one wins. A button past the count moves nothing.
  notes.clear();
  JoyPos[0].dwYpos = 0;
  JoyPos[1].dwButtons = 0x4 | 0x1 | 0x10;
  // Bit 0 is newly pressed and gives 0x1464. Bit 2 was already held, and bit 4 would be a fifth
  // button on a device with four.
  ASSERT_TRUE(picked(0x1464));
  // Everything still held: nothing new.
  notes.clear();
  pump(150);
  EXPECT_TRUE(notes.empty());

  // Out of focus the polling stops.
  focus(host);
  for (int j = 0; j < 2; j++) JoyPosReset(j);
  pump(100);
  // Cleared after the focus change, whose own notice would otherwise make the list non-empty.
  notes.clear();
  JoyPos[0].dwButtons = 0x1;
  pump(150);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(bp.DirID, 0x1464);

  // A picker without joysticks never polls.
  JoyPosReset(0);
  bp.allow_joy = false;
  focus(bp.handle);
  JoyPos[0].dwButtons = 0x1;
  pump(150);
  // Taking the focus sends a note of its own, so the test looks for the pick and not for an empty
  // list.
  EXPECT_FALSE(has_note(1, 0x0A64));
}

}  // namespace
