// ST sticks from their bindings: fire and autofire, directions, toggle keys, any-button fire,
// Jaguar pads and the STE joystick registers; direction IDs pressed and named.
#include <gtest/gtest.h>

#include "host_keyboards.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"

namespace {

constexpr int KC_NUMLOCK = 77, KC_HYPER = 150;  // extra keys of the test keyboard

int key(uint32_t keysym) { return HostKeyboardMapping.KeysymToKeycode(keysym); }
void hold(int keycode, bool down) { HostKeyEvent(unsigned(keycode), !down); }

class JoyMapping : public ::testing::Test {
protected:
  void SetUp() override
  {
    hostkeys::use(hostkeys::layout({{38, "asdf", "ASDF"}},
                                   {{KC_NUMLOCK, XK_Num_Lock, 0}, {KC_HYPER, XK_Hyper_L, 0}}),
                  0);
    for (TJoystick& j : Joy) j = TJoystick();
    for (int n = 0; n < 8; n++) {
      stick[n] = 0;
      AutoFireCount[n] = 0;
    }
    for (int n = 0; n < MAX_PC_JOYS; n++) {
      JoyInfo[n].Range = 65535;
      JoyInitCalibration(n);
      JoyExists[n] = false;
      JoyPosReset(n);
    }
    bAppActive = true;
    paddles_ReadMask = 0;
    init_DirID_to_text();
  }
  void TearDown() override
  {
    for (int k = 0; k < 256; k++) SetKeyState(k, false, false);
    for (TJoystick& j : Joy) j = TJoystick();
    for (int n = 0; n < MAX_PC_JOYS; n++) {
      JoyExists[n] = false;
      JoyInitCalibration(n);
    }
    for (auto& m : CutButtonMask) m = 0xFFFFFFFF;
    hostkeys::release();
  }
  // Host joystick N present with BUTTONS buttons, X and Y axes and a hat.
  void pad(int n, int buttons)
  {
    JoyExists[n] = true;
    JoyInfo[n].NumButtons = buttons;
    for (int a = 0; a < 6; a++) JoyInfo[n].AxisPresent[a] = a < 2;
    JoyInfo[n].AxisPresent[6] = true;
    JoyPosReset(n);
  }
  uint8_t frame(int n)
  {
    joy_read_buttons();
    stick[n] = joy_get_pos(n);
    return stick[n];
  }
};

// Autofire at speed 3 while its button is held: on for the first frame, then three off, three
// on; releasing restarts the count.
TEST_F(JoyMapping, AutofireRepeatsThreeFramesOffThreeOn)
{
  Joy[1].ToggleKey = 1;
  Joy[1].DirID[5] = key(XK_a);
  Joy[1].AutoFireSpeed = 3;
  hold(key(XK_a), true);
  std::string seen;
  for (int i = 0; i < 13; i++) seen += (frame(1) & 0x80) ? '1' : '0';
  EXPECT_EQ(seen, "1000111000111");
  hold(key(XK_a), false);
  EXPECT_EQ(frame(1) & 0x80, 0);
  hold(key(XK_a), true);
  EXPECT_EQ(frame(1) & 0x80, 0x80) << "a new press fires at once";
}

TEST_F(JoyMapping, DirectionsFireAndOppositesCancel)
{
  Joy[0].ToggleKey = 1;
  const uint32_t keys[5] = {XK_a, XK_s, XK_d, XK_f, XK_Return};
  for (int i = 0; i < 5; i++) Joy[0].DirID[i] = key(keys[i]);
  const struct {
    const char* held;  // of a s d f and Return (r)
    uint8_t state;
  } cases[] = {{"", 0},   {"a", 1},     {"s", 2},    {"d", 4},  {"f", 8},
               {"as", 0}, {"df", 0},    {"ad", 5},   {"r", 0x80}, {"asdfr", 0x80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    for (int i = 0; i < 5; i++) hold(key(keys[i]), false);
    for (const char* p = c.held; *p; p++) hold(key(*p == 'r' ? XK_Return : uint32_t(*p)), true);
    EXPECT_EQ(frame(0), c.state);
    EXPECT_TRUE(joy_is_key_used(uint8_t(key(XK_a))));
  }
  bAppActive = false;
  EXPECT_EQ(frame(0), 0) << "nothing while the window is inactive";
}

// Toggle keys: 0 off, 1 on, a host key's toggle state (Num Lock inverted: on while it is off);
// a Jaguar pad on port A or B takes the second stick of the port.
TEST_F(JoyMapping, WhichSticksAreActive)
{
  const struct {
    const char* what;
    int toggle;
    int presses;  // of the toggle key
    bool active;
  } cases[] = {{"off", 0, 0, false},
               {"on", 1, 0, true},
               {"Num Lock off", VK_NUMLOCK, 0, true},
               {"Num Lock on", VK_NUMLOCK, 1, false},
               {"a key, untoggled", -1, 0, false},
               {"a key, toggled", -1, 1, true},
               {"a key, toggled twice", -1, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k = 0; k < 256; k++) SetKeyState(k, false, false);
    const int host = c.toggle == VK_NUMLOCK ? KC_NUMLOCK : key(XK_s);
    Joy[6].ToggleKey = c.toggle == -1 ? key(XK_s) : c.toggle;
    for (int i = 0; i < c.presses; i++) {
      hold(host, true);
      hold(host, false);
    }
    EXPECT_EQ(IsJoyActive(6), c.active);
  }
  Joy[3].ToggleKey = Joy[5].ToggleKey = 1;
  EXPECT_TRUE(IsJoyActive(3));
  Joy[2].Type = 1;
  EXPECT_FALSE(IsJoyActive(3));
  EXPECT_TRUE(IsJoyActive(5));
  Joy[4].Type = 1;
  EXPECT_FALSE(IsJoyActive(5));
}

// Unbound buttons of a host joystick fire; buttons bound to directions (or autofire) do not.
// More than 32 buttons count as 32.
TEST_F(JoyMapping, AnyButtonFire)
{
  pad(0, 40);
  Joy[0].ToggleKey = 1;
  Joy[0].DirID[0] = 0x0A64 + 2;  // button 2 of host joystick 0 moves up
  Joy[0].DirID[4] = 0x0A64;      // button 0 fires (stays in the mask)
  Joy[0].AnyFireOnJoy = 1;
  CreateJoyAnyButtonMasks();
  EXPECT_EQ(JoyAnyButtonMask[0], 0xFFFFFFFBu);
  pad(1, 3);
  CreateJoyAnyButtonMasks();
  EXPECT_EQ(JoyAnyButtonMask[1], 7u);
  const struct {
    uint32_t buttons;
    uint8_t state;
  } cases[] = {{0, 0}, {1u << 5, 0x80}, {1u << 31, 0x80}, {1u << 2, 0x01}, {1u << 0, 0x80}};
  for (const auto& c : cases) {
    JoyPos[0].dwButtons = c.buttons;
    EXPECT_EQ(frame(0), c.state) << std::hex << c.buttons;
  }
  CutButtonMask[0] = ~(1u << 5);  // a shortcut has claimed button 5
  JoyPos[0].dwButtons = 1u << 5;
  EXPECT_EQ(frame(0), 0);
}

// Direction IDs: held inputs of every class, and IDs out of range never held.
TEST_F(JoyMapping, DirIDsPressed)
{
  pad(0, 4);
  pad(2, 48);
  const uint32_t centre = 32767, t = 32767 * 10 / 100;
  JoyPos[0].dwYpos = centre - t - 1;
  JoyPos[0].dwXpos = centre + t;
  JoyPos[0].dwButtons = 0x8 | 0x10;
  JoyPos[0].dwPOV = 4500;  // up-right
  JoyPos[2].dwButtons = 1 | 1u << 8;
  hold(key(XK_d), true);
  const struct {
    int id;
    bool diagonals;
    bool held;
  } cases[] = {
      {0xFFFF, false, false}, {0xFF00 | key(XK_d), false, false},  // none
      {key(XK_d), false, true},  {key(XK_a), false, false},           // keys
      {0x0B02, false, true},     {0x0A02, false, false},              // Y below the threshold
      {0x0A01, false, false},                                         // X at it, not beyond
      {0x0A64 + 3, false, true}, {0x0A64 + 4, false, false},          // button 4 of 4
      {0x0A64 + 40, false, false},                                    // past 31
      {0x0AC8 + 1, false, true}, {0x0AC8, false, false}, {0x0AC8, true, true},  // hat
      {0x0AC8 + 2, true, true},  {0x0AC8 + 3, true, false},
      {0x0AC8 + 8, true, false},                                      // hat 208
      {0x0A07, false, false},    {0x0B07, false, false},              // axis 7
      {0x1E64, false, true},     {0x1F64, false, false},              // joystick 2, odd H
      {0x1E64 + 40, false, false},  // button 40 of 48: past the 32 a mask holds
      {0x5A64, false, false},                                         // joystick 8
      {0x0164, false, false},    {0x0964, false, false},              // unused H
      {0x0A00, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsDirIDPressed(c.id, 50, false, c.diagonals), c.held) << std::hex << c.id;
  JoyExists[0] = false;
  EXPECT_FALSE(IsDirIDPressed(0x0A64 + 3, 50, false, false)) << "joystick closed";
  JoyExists[0] = true;
  CutDisableAxis[0][-2 + 10] = 1;
  EXPECT_FALSE(IsDirIDPressed(0x0B02, 50, true, false)) << "claimed by a shortcut";
  EXPECT_TRUE(IsDirIDPressed(0x0B02, 50, false, false));
  CutDisableAxis[0][-2 + 10] = 0;
}

TEST_F(JoyMapping, DirIDNames)
{
  const struct {
    int id;
    bool st;
    const char* name;
  } cases[] = {
      {0xFFFF, false, ""},
      {0x0B02, false, "J1 Y -"},
      {0x0A01, false, "J1 X +"},
      {0x0AC8 + 2, false, "J1 Hat 90"},
      {0x15C8 + 7, false, ""},  // odd H: hats have no negative side
      {0x1E64 + 2, false, "J3 But 3"},
      {0x0A07, false, ""},
      {0x5A64, false, ""},
      {0x0AC8 + 9, false, ""},
      {0x0200, false, "MMB"},
      {0x0201, false, "Wheel Up"},
      {0x0202, false, "Wheel Down"},
      {key(XK_Return), false, "Return"},
      {key(XK_Num_Lock), false, "Num Lock"},
      {key(XK_a), false, "A"},
      {KC_HYPER, false, "#150"},
      {key(XK_Prior), false, "PgUp"},
      {key(XK_Prior), true, "Help"},
      {key(XK_F11), true, "Pad ("},
      {VK_CONTROL, false, "Ctrl"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(DirID_to_text(c.id, c.st).c_str(), c.name) << std::hex << c.id;
}

// Jaguar pads: the row selected by the output register, and the STE registers around them.
TEST_F(JoyMapping, JaguarPadRows)
{
  Joy[2].Type = 1;
  Joy[2].ToggleKey = 1;
  for (int b = 0; b < 17; b++) Joy[2].JagDirID[b] = 0x0A64 + b;  // pad bit b: button b
  Joy[2].DirID[0] = 0x0A64 + 17;                                 // up: button 17
  pad(0, 32);
  const struct {
    uint8_t select;
    int pad_bit;
    uint16_t direction_word;  // bits set (active) before the registers' complement
    uint8_t fire;             // 0xFF9201 bits, active
  } cases[] = {
      {0x7F, 15, 1 << 8, 0}, {0xF7, 3, 0, 2},   {0xBF, 5, 1 << 8, 0},  {0xFB, 10, 1 << 10, 0},
      {0xDF, 16, 1 << 8, 0}, {0xFD, 1, 0, 2},   {0xFE, 17, 1 << 8, 0}, {0xFE, 4, 0, 1},
      {0xFE, 0, 0, 2},       {0x7F, 4, 0, 0},  // a bit of another row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.select) << " bit " << std::dec
                                    << c.pad_bit);
    paddles_ReadMask = c.select;
    JoyPos[0].dwButtons = 1u << c.pad_bit;
    bool bus_error = false;
    const uint16_t word = uint16_t(JoyReadSTEAddress(0xFF9202, &bus_error) << 8 |
                                   JoyReadSTEAddress(0xFF9203, &bus_error));
    EXPECT_EQ(uint16_t(~word), c.direction_word);
    EXPECT_EQ(uint8_t(~JoyReadSTEAddress(0xFF9201, &bus_error)) & 0x0F, c.fire);
    EXPECT_FALSE(bus_error);
  }
}

TEST_F(JoyMapping, SteJoystickRegisters)
{
  stick[2] = 0x01 | 0x80;  // up, fire
  stick[3] = 0x08;         // right
  stick[4] = 0x02;         // down
  stick[5] = 0x04 | 0x80;  // left, fire
  const struct {
    uint32_t address;
    uint8_t value;
    bool bus_error;
  } cases[] = {{0xFF9200, 0xFF, false}, {0xFF9201, uint8_t(~0x09), false},
               {0xFF9202, uint8_t(~0x21), false},  // stick 5 left (bit 13), stick 3 right (8)
               {0xFF9203, uint8_t(~0x48), false},  // stick 4 down (bit 6), stick 2 up (3)
               {0xFF9204, 0xFF, true},  {0xFF9210, 0xFF, false}, {0xFF9211, 6, false},
               {0xFF9213, 1, false},    {0xFF9215, 9, false},    {0xFF9217, 15, false},
               {0xFF9220, 0xFB, false}, {0xFF9221, 0xFE, false}, {0xFF9223, 0xFE, false},
               {0xFF9230, 0xFF, true}};
  for (const auto& c : cases) {
    bool bus_error = false;
    EXPECT_EQ(JoyReadSTEAddress(c.address, &bus_error), c.value) << std::hex << c.address;
    EXPECT_EQ(bus_error, c.bus_error) << std::hex << c.address;
  }
}

TEST_F(JoyMapping, Presets)
{
  SetJoyToDefaults(8 + 1, 0);
  EXPECT_EQ(JoySetup[1][1].DirID[0], 0x0B02);
  EXPECT_EQ(JoySetup[1][1].DirID[5], 0x0A65);
  SetJoyToDefaults(0, 2);
  EXPECT_EQ(JoySetup[0][0].DirID[3], VK_RIGHT);
  EXPECT_EQ(JoySetup[0][0].DirID[4], key(XK_Control_R));
  SetJoyToDefaults(2, 3);
  EXPECT_EQ(JoySetup[0][2].DirID[2], key(XK_a));
  EXPECT_EQ(JoySetup[0][2].DirID[4], VK_LSHIFT);
  SetJoyToDefaults(3, 9);
  EXPECT_EQ(JoySetup[0][3].DirID[0], 0xFFFF);
}

}  // namespace
