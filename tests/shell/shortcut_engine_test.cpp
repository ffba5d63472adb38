// The shortcut scan without a display: host keys through the key-state record, the focus
// through bAppActive, actions observed through the globals they set.
#include <gtest/gtest.h>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "input/host_keyboards.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/dynamic_array.h"
#include "tests/shell/shortcut_records.h"
#include "video/video.h"

namespace {

// Host key codes, looked up in the UK layout that SetUp installs. They are not ST codes: host key
// 38 arrives at the ST as 0x1E in the tests below, so mixing up the two shows.
constexpr int KEY_F1 = 67, KEY_CTRL = 37, KEY_SHIFT = 50, KEY_A = 38, KEY_B = 56, KEY_C = 54;
constexpr uint8_t UNTOUCHED = 7;  // neither pressed (1) nor released (0) by a shortcut

// Read by the MainWindowFocused callback at each call, so a test can change the focus halfway
// through without installing the callback again.
bool focused = true;

// The scan keeps its state in globals shared by every test of the process, so the fixture clears
// them both before and after each test.
class ShortcutEngine : public ::testing::Test {
protected:
  void SetUp() override
  {
    hostkeys::use(hostkeys::uk(), 0);
    reset_globals();
    // Has to follow reset_globals, which replaces shell_x with a fresh TShellX and so drops this
    // callback. A test that resets halfway must install it again, as StateTable does for each row.
    shell_x.MainWindowFocused = [] { return focused; };
  }
  void TearDown() override
  {
    reset_globals();
    hostkeys::release();
  }
  // Puts the globals in a known state: no shortcuts, no key down, program active and focused. The
  // CPU speed and the CutDisable tables are not among them, so a test that changes the speed
  // restores it itself, and one that reads the tables runs a scan first.
  static void reset_globals()
  {
    Cuts.DeleteAll(true);
    CurrentCuts.DeleteAll(true);
    CutsStrings.DeleteAll();
    CurrentCutsStrings.DeleteAll();
    ShortcutBox.CurrentCutSelType = 0;
    for (int16_t& k : KeyState) k = 0;
    for (int& k : ST_Key_Down) k = 0;
    CutButtonDown[0] = CutButtonDown[1] = 0;
    cut_slow_motion_speed = 0;
    slow_motion = fast_forward = 0;
    DoSaveScreenShot = 0;
    bAppActive = true;
    focused = true;
    runstate = 2;
    shell_x = TShellX{};
    keyboard_buffer_length = 0;
    acia[0] = acia[1] = ACIA_STRUCT{};
    // Comes after the two structs are zeroed; the other way round, the zeroing would wipe out what
    // the reset sets up.
    ACIA_Reset(NUM_ACIA_IKBD, true);
  }
  // Takes the complete set of keys that are down, not a change to it: a key left out counts as
  // released, and an empty list releases all. Nothing reacts until the next ShortcutsCheck.
  static void keys(std::initializer_list<int> down)
  {
    for (int16_t& k : KeyState) k = 0;
    for (int k : down) SetKeyState(k, true);
  }
};

TEST_F(ShortcutEngine, TakesTheInputsTheStMustNotSee)
{
  add_shortcut(Cuts, KEY_F1, 0, 0, 18);           // one input: always taken
  add_shortcut(Cuts, KEY_CTRL, KEY_A, 0, 19);     // two inputs
  add_shortcut(Cuts, 0, 0, 0, 18);                // no input: never down
  // Called after the last shortcut is added, because the blocker lists it builds refer to other
  // entries of the arrays.
  UpdateDisableIfDownLists();

  keys({});
  ShortcutsCheck();
  EXPECT_EQ(CutDisableKey[KEY_F1], 1) << "a single input is taken whether pressed or not";
  EXPECT_EQ(CutDisableKey[KEY_CTRL], 0);
  EXPECT_EQ(CutDisableKey[KEY_A], 0);
  EXPECT_EQ(Cuts[2].Down, 0);

  keys({KEY_CTRL});
  ShortcutsCheck();
  EXPECT_EQ(CutDisableKey[KEY_A], 1) << "the key completing the combination is taken in advance";
  EXPECT_EQ(CutDisableKey[KEY_CTRL], 0) << "the held key still reaches the ST";

  keys({KEY_CTRL, KEY_A});
  ShortcutsCheck();
  EXPECT_EQ(CutDisableKey[KEY_CTRL], 1);
  EXPECT_EQ(CutDisableKey[KEY_A], 1);
  EXPECT_EQ(CutButtonDown[1], 1);
}

// One shortcut S (key A, action 18) and one blocker T (A + B), per row of the scan's table.
TEST_F(ShortcutEngine, StateTable)
{
  // Down is 0 for up, 1 for acting and 2 for blocked. OldDown takes the value Down had before the
  // scan, except on leaving 2, where it becomes 0. So 2 to 1 gives the pair 1 and 0, the same as a
  // first press, and 2 to 0 gives 0 and 0, which is no release. A release shows as OldDown 1 with
  // Down no longer 1.
  const struct {
    const char* name;
    uint8_t down_before;
    bool inputs_down, blocker_down;
    uint8_t down_after, old_down_after;
    uint8_t button;  // CutButtonDown[0]: 1 pressed, 0 released, UNTOUCHED neither
  } rows[] = {
      {"up, stays up", 0, false, false, 0, 0, UNTOUCHED},
      {"down, let go: release", 1, false, false, 0, 1, 0},
      {"first scan down: press", 0, true, false, 1, 0, 1},
      {"held: no second press of a one-shot action", 1, true, false, 1, 1, UNTOUCHED},
      {"pressed with its blocker", 0, true, true, 2, 0, UNTOUCHED},
      {"held, blocker joins: release", 1, true, true, 2, 1, 0},
      {"blocked, let go: silently up", 2, false, false, 0, 0, UNTOUCHED},
      {"blocked, blocker still down: stays", 2, true, true, 2, 2, UNTOUCHED},
      {"blocked, blocker let go: press", 2, true, false, 1, 0, 1},
  };
  for (const auto& r : rows) {
    reset_globals();
    shell_x.MainWindowFocused = [] { return focused; };
    TYPE_SHORTCUTINFO& s = add_shortcut(Cuts, KEY_A, 0, 0, 18);
    add_shortcut(Cuts, KEY_A, KEY_B, 0, 19);
    UpdateDisableIfDownLists();
    // A + B stands at index 1 and is recorded as 2, which leaves 0 free to mean an empty slot; the
    // blocker count in the last test relies on that.
    ASSERT_EQ(Cuts[0].DisableIfDown[0], 2) << "A + B blocks A";
    // The earlier state is written straight into the record, not reached by scans, so that each
    // row checks exactly one transition.
    s.Down = r.down_before;
    CutButtonDown[0] = UNTOUCHED;
    // The blocker contains A, so its keys also hold down the input of S; that is why this case is
    // tested before inputs_down.
    if (r.blocker_down) keys({KEY_A, KEY_B});
    else if (r.inputs_down) keys({KEY_A});
    else keys({});
    ShortcutsCheck();
    EXPECT_EQ(Cuts[0].Down, r.down_after) << r.name;
    EXPECT_EQ(Cuts[0].OldDown, r.old_down_after) << r.name;
    EXPECT_EQ(CutButtonDown[0], r.button) << r.name;
  }
}

TEST_F(ShortcutEngine, LongerCombinationWinsAndTheShorterFollowsItsRelease)
{
  add_shortcut(Cuts, KEY_CTRL, KEY_SHIFT, KEY_F1, 18);  // A
  add_shortcut(Cuts, KEY_CTRL, KEY_F1, 0, 19);          // B
  UpdateDisableIfDownLists();
  // A scan with nothing down brings every shortcut to the up state, whatever its Down was before,
  // so that the next scan sees a first press.
  keys({});
  ShortcutsCheck();
  keys({KEY_CTRL, KEY_SHIFT, KEY_F1});
  ShortcutsCheck();
  EXPECT_EQ(CutButtonDown[0], 1) << "A fires";
  EXPECT_EQ(CutButtonDown[1], 0) << "B is blocked";
  // Only Shift is let go. In this one scan A goes from 1 to 0 and B from 2 to 1, so B acts without
  // its own keys being pressed anew.
  keys({KEY_CTRL, KEY_F1});
  ShortcutsCheck();
  EXPECT_EQ(CutButtonDown[0], 0) << "A released";
  EXPECT_EQ(CutButtonDown[1], 1) << "then B fires";
}

TEST_F(ShortcutEngine, FocusLossReleasesAndF12NeverActs)
{
  add_shortcut(Cuts, KEY_A, 0, 0, 18);
  add_shortcut(Cuts, VK_F12, 0, 0, 19);
  keys({});
  ShortcutsCheck();
  keys({KEY_A, VK_F12});
  ShortcutsCheck();
  EXPECT_EQ(CutButtonDown[0], 1);
  EXPECT_EQ(CutButtonDown[1], 0) << "a shortcut starting with F12 never acts";
  EXPECT_EQ(CutDisableKey[VK_F12], 1) << "but takes F12";
  // Both keys stay down in the key record, so the release can only come from the lost focus.
  bAppActive = false;
  ShortcutsCheck();
  EXPECT_EQ(CutButtonDown[0], 0) << "released at the first scan without the focus";
}

TEST_F(ShortcutEngine, RepeatingActionsActAtEveryScan)
{
  // CpuNormalHz may still be zero here, and 8 MHz then stands in, so that the end of the test has
  // a valid speed to restore.
  const uint32_t normal = CpuNormalHz ? CpuNormalHz : 8000000;
  CpuNormalHz = normal;
  // Two steps below the limit, so the four scans give 127, 128, 128 and 128 MHz and cover both the
  // step and the cap.
  n_cpu_cycles_per_second = 126000000;
  add_shortcut(Cuts, KEY_A, 0, 0, 20);  // Increase ST CPU Speed
  add_shortcut(Cuts, KEY_B, 0, 0, 43);  // Take Multiple Screenshots (Hold)
  keys({});
  ShortcutsCheck();
  keys({KEY_A, KEY_B});
  for (int i = 0; i < 4; i++) {
    ShortcutsCheck();
    EXPECT_EQ(DoSaveScreenShot & 2, 2) << "requested while held";
  }
  EXPECT_EQ(n_cpu_cycles_per_second, 128000000u) << "one MHz a scan, up to 128";
  keys({});
  ShortcutsCheck();
  EXPECT_EQ(DoSaveScreenShot & 2, 0) << "the request ends at the first scan after release";
  // reset_globals leaves the CPU speed alone, so later tests would otherwise run at 128 MHz. The
  // event plans are prepared after the speed is back, not before.
  n_cpu_cycles_per_second = normal;
  prepare_cpu_boosted_event_plans();
}

TEST_F(ShortcutEngine, SlowMotionSpeedsHeldTogether)
{
  runstate = 0;  // so that a press does not post a start
  add_shortcut(Cuts, KEY_A, 0, 0, 36);  // 25%
  add_shortcut(Cuts, KEY_B, 0, 0, 35);  // 10%, later in the array
  keys({});
  ShortcutsCheck();
  keys({KEY_A, KEY_B});
  ShortcutsCheck();
  // Both shortcuts are pressed in the same scan, so their order in the array decides, not the
  // order of pressing. The speed counts in thousandths: 10% is 100.
  EXPECT_EQ(cut_slow_motion_speed, 100) << "the later shortcut sets the speed";
  EXPECT_NE(slow_motion, 0);
  keys({KEY_B});
  ShortcutsCheck();
  EXPECT_NE(slow_motion, 0) << "releasing 25% while the speed is 10% keeps slow motion";
  keys({});
  ShortcutsCheck();
  EXPECT_EQ(slow_motion, 0);
  EXPECT_EQ(cut_slow_motion_speed, 0);
}

TEST_F(ShortcutEngine, PressStKeySendsTheBoundKeyNotTheInput)
{
  runstate = 0;
  add_shortcut(Cuts, KEY_F1, 0, 0, 0, KEY_A);
  keys({});
  ShortcutsCheck();
  keys({KEY_F1});
  ShortcutsCheck();
  ASSERT_EQ(keyboard_buffer_length, 1);
  // 0x1E is the ST's code for the bound key A; the release sends the same code with the top bit
  // set, 0x1E + 0x80 = 0x9E. The newest code is at index 0, which is why the release is read from
  // there too.
  EXPECT_EQ(keyboard_buffer[0], 0x1E);
  keys({});
  ShortcutsCheck();
  ASSERT_EQ(keyboard_buffer_length, 2);
  EXPECT_EQ(keyboard_buffer[0], 0x9E);
}

TEST_F(ShortcutEngine, HeldStKeyIsLetGoWhenTheFocusMovesOn)
{
  runstate = 0;
  add_shortcut(Cuts, KEY_F1, 0, 0, 0, KEY_A);
  keys({});
  ShortcutsCheck();
  keys({KEY_F1});
  ShortcutsCheck();
  ASSERT_EQ(ST_Key_Down[0x1E], 1);
  // F1 is still down in the key record. The release code must come from the focus loss, or the ST
  // would go on seeing A held.
  focused = false;
  bAppActive = false;
  ShortcutsCheck();
  EXPECT_EQ(ST_Key_Down[0x1E], 0);
  EXPECT_EQ(keyboard_buffer[0], 0x9E);
}

TEST_F(ShortcutEngine, TakingIdsOutsideTheTablesChangesNothing)
{
  // Ids as a damaged file could hold them: joystick numbers past 7, axis values past 9, hat
  // directions past 8, buttons past 31, and high bytes the engine leaves alone.
  const uint16_t ids[] = {0xFE05, 0xF001, 0x5A63, 0x0B63, 0x0AFF, 0x0AC8 + 9, 0x0A84, 0x0300, 0x0901};
  // Run with no shortcuts, because the fixture does not clear the tables of taken inputs and the
  // checks below expect them blank.
  ShortcutsCheck();
  for (uint16_t id : ids) CutDisableID(id);
  for (const auto& j : CutDisableAxis)
    for (uint8_t a : j) EXPECT_EQ(a, 0);
  for (const auto& j : CutDisablePOV)
    for (uint8_t p : j) EXPECT_EQ(p, 0);
  // One bit per button, where 1 means not taken; a mask with all bits set shows that no button was
  // touched.
  for (uint32_t m : CutButtonMask) EXPECT_EQ(m, 0xFFFFFFFFu);
  // And the ones inside them land where the joystick code looks.
  CutDisableID(0x1B02);  // high byte 27: joystick 1, the negative side of axis 2
  // High byte 10 is joystick 0, and the low byte 0xC9 is 201, that is 200 plus direction 1.
  CutDisableID(0x0AC9);  // joystick 0, hat 1
  // High byte 20 is joystick 1, and the low byte 0x65 is 101, that is 100 plus button 1. Taking it
  // clears bit 1 of that joystick's mask.
  CutDisableID(0x1465);  // joystick 1, button 1
  // Axis entries are offset by 10 so that the negative side fits in the array: axis 2 negative is
  // at index 8, and positive would be at 12.
  EXPECT_EQ(CutDisableAxis[1][-2 + 10], 1);
  EXPECT_EQ(CutDisablePOV[0][1], 1);
  EXPECT_EQ(CutButtonMask[1], ~2u);
}

TEST_F(ShortcutEngine, BlockerListsSurviveEditsBetweenScans)
{
  ShortcutBox.CurrentCutSelType = 2;
  add_shortcut(Cuts, KEY_A, 0, 0, 18);
  for (int round = 0; round < 40; round++) {
    // The edited file grows and shrinks; the lists are rebuilt only now and then, as an editor
    // might between its changes, and the scans in between must not follow stale entries.
    add_shortcut(CurrentCuts, KEY_A, KEY_B, round % 3 ? KEY_C : 0, 19);
    // Rebuilds fall on rounds 0, 4, 8 and so on, deletions on 4, 9, 14. In round 4 the lists are
    // built for five edited entries, then two are deleted, so the second scan runs with references
    // to places that no longer exist.
    if (round % 4 == 0) UpdateDisableIfDownLists();
    keys({KEY_A, KEY_B});
    ShortcutsCheck();
    if (round % 5 == 4) {
      CurrentCuts.Delete(0);
      CurrentCuts.Delete(0);
      // Shrinks the storage to the entries left, so that a stale reference would reach past the
      // array and not just into an unused slot.
      CurrentCuts.Resize(CurrentCuts.NumItems);
    }
    ShortcutsCheck();
  }
  UpdateDisableIfDownLists();
  int blockers = 0;
  for (int16_t ref : Cuts[0].DisableIfDown) blockers += ref != 0;
  // Each five rounds add five entries and delete two, so 24 remain after 40 rounds. All of them
  // contain A and B and could block A, which is far more than the five slots hold.
  EXPECT_EQ(blockers, 5) << "at most five blockers are recorded";
  ShortcutsCheck();
}

}  // namespace
