// Host key codes to ST scancodes for a few keyboard languages, the key handler's key-down
// state and bytes, and shift switching.
#include "input/ikbd_fixture.h"

#include "input/host_keyboards.h"

namespace {

// The tests press keys by X key code on a layout that hostkeys::use() installs. They then compare
// the bytes queued for the ST with ST_Key_Down.
class KeyTables : public IkbdTest {
protected:
  void TearDown() override
  {
    // The host layout goes before the base fixture is torn down, so no later test inherits its
    // tables.
    hostkeys::release();
    IkbdTest::TearDown();
  }
  // Key presses and releases as the main window reports them; KEYS holds key codes,
  // negative for a release.
  Bytes type(std::initializer_list<int> keys)
  {
    // The sign carries the direction, so {-38, 200} releases key 38 and then presses key 200.
    for (int k : keys) HandleKeyPress(unsigned(k < 0 ? -k : k), k < 0, 0);
    // Taking the bytes also empties the queue, so each call returns only what its own keys sent.
    return ikbd_take();
  }
};

struct KeyRow {
  int keycode;
  int scancode;
};

// The layout is kept as a function and called in the loop, just before its rows are checked.
struct LayoutCase {
  const char* what;
  std::vector<hostkeys::Key> (*layout)();
  uint32_t lang_id;
  std::vector<KeyRow> rows;
};

TEST_F(KeyTables, EachLanguagePutsItsKeysWhereItsTosExpectsThem)
{
  const LayoutCase cases[] = {
      {"United Kingdom", hostkeys::uk, 0x00000,
       {{94, 0x60}, {51, 0x2B}, {48, 0x28}, {49, 0x29}, {10, 0x02}, {21, 0x0D}, {24, 0x10},
        {38, 0x1E}, {52, 0x2C}, {61, 0x35}, {9, 0x01}, {22, 0x0E}, {36, 0x1C}, {65, 0x39},
        {112, 0x62}, {117, 0x61}, {95, 0x63}, {96, 0x64}, {50, 0x2A}, {62, 0x36}, {37, 0x1D},
        {105, 0x1D}, {64, 0x38}, {108, 0x38}, {111, 0x48}, {113, 0x4B}, {79, 0x67},
        {104, 0x72}, {VK_CONTROL, 0x1D}, {VK_MENU, 0x38}}},
      {"United States", hostkeys::us, 0x10000, {{51, 0x2B}, {48, 0x28}, {11, 0x03}}},
      {"French", hostkeys::french, 0x10001,
       {{10, 0x02}, {11, 0x03}, {12, 0x04}, {13, 0x05}, {15, 0x07}, {17, 0x09}, {20, 0x0C},
        {21, 0x35}, {24, 0x10}, {25, 0x11}, {34, 0x1A}, {35, 0x1B}, {38, 0x1E}, {47, 0x27},
        {48, 0x28}, {51, 0x66}, {52, 0x2C}, {58, 0x32}, {59, 0x33}, {60, 0x34}, {61, 0x09},
        {94, 0x60}}},
      {"German", hostkeys::german, 0x20002,
       {{20, 0x0C}, {21, 0x0D}, {29, 0x15}, {52, 0x2C}, {34, 0x1A}, {35, 0x1B}, {47, 0x27},
        {48, 0x28}, {51, 0x29}, {49, 0x2B}, {61, 0x35}, {94, 0x60}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the previous case's tables. Key 51, for example, is 0x2B on the UK layout but 0x66
    // on the French one.
    hostkeys::use(c.layout(), c.lang_id);
    for (const KeyRow& r : c.rows)
      EXPECT_EQ(key_table[r.keycode], r.scancode) << "key code " << r.keycode;
  }
}

TEST_F(KeyTables, KeysSendMakeAndBreakCodesAndTrackTheKeyDownState)
{
  hostkeys::use(hostkeys::uk(), 0);
  EXPECT_EQ(type({38}), (Bytes{0x1E}));
  EXPECT_EQ(ST_Key_Down[0x1E], 1);
  // A break code is the make code with bit 7 set: 0x1E | 0x80 = 0x9E.
  EXPECT_EQ(type({-38, 200}), (Bytes{0x9E})) << "an unmapped key sends nothing";
  EXPECT_EQ(ST_Key_Down[0x1E], 0);
}

TEST_F(KeyTables, KeysAreHeldBackWhileInputIsDisabledOrJoysticksAreMonitored)
{
  hostkeys::use(hostkeys::uk(), 0);
  disable_input_vbl_count = 5;
  EXPECT_EQ(type({38}), Bytes{});
  // Cleared first, so that only joystick monitoring can hold back the next press.
  disable_input_vbl_count = 0;
  ikbd_send({0x17, 0x01});
  EXPECT_EQ(type({38}), Bytes{});
  EXPECT_EQ(ST_Key_Down[0x1E], 0);
}

TEST_F(KeyTables, HeldKeysAreReleasedWhenEmulationStartsAgain)
{
  hostkeys::use(hostkeys::uk(), 0);
  // The make codes are taken and dropped here, which leaves just the break codes for the check
  // below.
  type({38, 50});
  ikbd_run_start(false);
  EXPECT_EQ(ikbd_take(), (Bytes{0x9E, 0xAA})) << "in scancode order";
  EXPECT_EQ(ST_Key_Down[0x2A], 0);
  type({38});
  // Key 38 is still held, yet this kind of start queues no break code for it.
  ikbd_run_start(true);
  EXPECT_EQ(keyboard_buffer_length, 0) << "a run from the reset vector starts empty";
}

TEST_F(KeyTables, LowLevelModelOnlyMarksTheKey)
{
  hostkeys::use(hostkeys::uk(), 0);
  VQXOption.HD6301Emu = 1;
  HD6301.Crashed = false;
  type({38});
  EXPECT_EQ(ST_Key_Down[0x1E], 1);
  EXPECT_EQ(keyboard_buffer_length, 0);
}

TEST_F(KeyTables, ModifiersFollowTheHostEachFrame)
{
  hostkeys::use(hostkeys::uk(), 0);
  HostKeyEvent(50, false);
  HostKeyEvent(38, false);
  EXPECT_EQ(ikbd_take(), (Bytes{0x2A, 0x1E}));
  ST_Key_Down[0x2A] = 0;  // the ST lost the Shift press
  ST_Key_Down[0x38] = 1;  // and holds an Alt the host released
  // The frame handler compares host modifiers with ST_Key_Down and sends the difference: make 0x2A
  // for the missing Shift, break 0x38 | 0x80 = 0xB8 for the stale Alt.
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0x2A, 0xB8}));
  // Both host keys are let go and their bytes dropped, so nothing stays held for later tests.
  HostKeyEvent(50, true);
  HostKeyEvent(38, true);
  ikbd_take();
}

// Australia: a UK TOS under a host keyboard that has the at sign on Shift+2.
TEST_F(KeyTables, ShiftSwitchingTypesTheHostCharacterOnTheStCombination)
{
  EnableShiftSwitching = true;
  // The layout is still uk(); the language id alone brings in the switching entries, as id 0 has
  // none.
  hostkeys::use(hostkeys::uk(), 0x20000);
  ASSERT_TRUE(ShiftSwitchingAvailable);
  EXPECT_EQ(type({50}), (Bytes{0x2A}));
  EXPECT_EQ(type({11, -11}), (Bytes{0x28, 0xA8})) << "Shift+2 is Shift+apostrophe on the ST";
  // Shift is lifted (0xAA), the key goes down (0x2B) and Shift is pressed again (0x2A).
  EXPECT_EQ(type({12}), (Bytes{0xAA, 0x2B, 0x2A})) << "Shift+3 is the unshifted hash key";
  EXPECT_EQ(ST_Key_Down[0x2A], 1) << "the ST's Shift is as before";
  // Shift is already up when key 12 is released, so a fresh lookup could pick another row and
  // leave 0x2B held down.
  EXPECT_EQ(type({-50, -12}), (Bytes{0xAA, 0xAB})) << "the release uses the row of the press";
  EXPECT_EQ(type({24, -24}), (Bytes{0x10, 0x90})) << "keys without an entry are untouched";
}

TEST_F(KeyTables, LanguagesWithoutSwitchingEntriesDropTheTables)
{
  EnableShiftSwitching = true;
  hostkeys::use(hostkeys::uk(), 0x00000);
  EXPECT_FALSE(ShiftSwitchingAvailable);
  EXPECT_EQ(shift_key_table[0], nullptr);
  hostkeys::use(hostkeys::german(), 0x20002);
  EXPECT_TRUE(ShiftSwitchingAvailable);
  ASSERT_NE(shift_key_table[2], nullptr);
  // The high byte is the modifier, 2 for Alt, and the low byte is the scancode.
  EXPECT_EQ(shift_key_table[2][24], 0x21A) << "Alt+Q types Alt+0x1A";
}

}  // namespace
