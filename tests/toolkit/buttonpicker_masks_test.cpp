// The button picker's joystick masks from the host joystick records, and the direction IDs of
// the lowest input in a mask.
#include <gtest/gtest.h>

#include "input/input.h"
#include "toolkit/toolkit.h"

namespace {

class PickerMasks : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset()
  {
    for (int j = 0; j < MAX_PC_JOYS; j++) {
      JoyExists[j] = false;
      JoyInfo[j].Range = 65535;
      JoyInitCalibration(j);
      JoyPosReset(j);
    }
  }
  // Host joystick J open with axes X and Y, NUM_BUTTONS buttons, everything at rest.
  static void open_joystick(int j, int num_buttons)
  {
    JoyExists[j] = true;
    for (int a = 0; a < 6; a++) JoyInfo[j].AxisPresent[a] = a < 2;
    JoyInfo[j].NumButtons = num_buttons;
    JoyPosReset(j);
  }
};

TEST_F(PickerMasks, AxesCountOnlyPastATenthOfHalfTheirTravel)
{
  // 0..65535 axes: centre 32767, half travel 32767, a tenth of it 3276.
  struct Case {
    const char* what;
    int axis;
    uint32_t pos;
    unsigned long want;
  } cases[] = {
      {"at rest", 0, 32767, 0},
      {"X just at the threshold", 0, 32767 + 3276, 0},
      {"X one past it", 0, 32767 + 3277, 0x1},
      {"X below, at the threshold", 0, 32767 - 3276, 0},
      {"Y one below it", 1, 32767 - 3277, 1ul << 17},
      {"Z moved but absent", 2, 65535, 0},
  };
  for (const Case& c : cases) {
    open_joystick(3, 2);
    uint32_t* slots[] = {&JoyPos[3].dwXpos, &JoyPos[3].dwYpos, &JoyPos[3].dwZpos};
    *slots[c.axis] = c.pos;
    unsigned long axes[8], buttons[8];
    gwk_buttonpicker::get_joystick_down(axes, buttons);
    EXPECT_EQ(axes[3], c.want) << c.what;
    for (int j = 0; j < 8; j++)
      if (j != 3) {
        EXPECT_EQ(axes[j], 0u) << c.what << ", joystick " << j;
      }
  }
  // The last axis, V, at full travel below its centre.
  open_joystick(0, 2);
  JoyInfo[0].AxisPresent[5] = true;
  JoyPos[0].dwVpos = 0;
  unsigned long axes[8], buttons[8];
  gwk_buttonpicker::get_joystick_down(axes, buttons);
  EXPECT_EQ(axes[0], 1ul << 21);
}

TEST_F(PickerMasks, ButtonsAreLimitedToTheJoysticksCountAndClosedOnesGiveNothing)
{
  struct Case {
    int num_buttons;
    uint32_t held;
    bool open;
    unsigned long want;
  } cases[] = {
      {2, 0x7, true, 0x3},
      {31, 0xFFFFFFFF, true, 0x7FFFFFFF},
      {32, 0x80000001, true, 0x80000001},
      {40, 0x80000000, true, 0x80000000},
      {0, 0x1, true, 0},
      {4, 0xF, false, 0},
  };
  for (const Case& c : cases) {
    reset();
    open_joystick(1, c.num_buttons);
    JoyExists[1] = c.open;
    JoyPos[1].dwButtons = c.held;
    JoyPos[1].dwXpos = 0;  // moved, but a closed joystick shows nothing at all
    unsigned long axes[8], buttons[8];
    gwk_buttonpicker::get_joystick_down(axes, buttons);
    EXPECT_EQ(buttons[1], c.want) << c.num_buttons << " buttons, held " << c.held;
    EXPECT_EQ(axes[1], c.open ? 1ul << 16 : 0ul) << c.num_buttons << " buttons";
  }
}

TEST_F(PickerMasks, TheLowestInputOfAMaskGivesTheID)
{
  struct Case {
    bool buttons;
    int joystick;
    unsigned long mask;
    int want;
  } cases[] = {
      {false, 0, 0x1, 0x0A01},                          // J1 X +
      {false, 0, 1ul << 16, 0x0B01},                    // J1 X -
      {false, 0, (1ul << 16) | 0x2, 0x0B01},            // axis X before Y
      {false, 0, (1ul << 16) | 0x1, 0x0A01},            // the positive side first
      {false, 7, 1ul << 21, 0x5106},                    // J8 V -
      {false, 2, 0, -1},
      {true, 0, 0x1, 0x0A64},                           // J1 button 1
      {true, 1, 0x28, 0x1467},                          // J2, the lower of buttons 4 and 6
      {true, 7, 0x80000000, 0x5083},                    // J8 button 32
      {true, 4, 0, -1},
  };
  for (const Case& c : cases) {
    const int got = c.buttons ? gwk_buttonpicker::button_mask_to_dir_id(c.joystick, c.mask)
                              : gwk_buttonpicker::axis_mask_to_dir_id(c.joystick, c.mask);
    EXPECT_EQ(got, c.want) << (c.buttons ? "buttons" : "axes") << " of joystick " << c.joystick
                           << ", mask " << std::hex << c.mask;
  }
  EXPECT_EQ(DirID_to_text(0x0B01, false), "J1 X -");
}

}  // namespace
