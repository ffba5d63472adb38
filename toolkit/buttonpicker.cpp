// The button picker's view of the host joysticks: which axes stand out of their centre and
// which buttons are held, as bit masks, and the direction ID of the lowest input in a mask.
#include "input/input.h"
#include "toolkit/toolkit.h"

unsigned long gwk_buttonpicker::old_joy_axis_down[8] = {};
unsigned long gwk_buttonpicker::old_joy_button_down[8] = {};

// An axis counts as moved a tenth of its half travel out of the centre, as bindings do.
void gwk_buttonpicker::get_joystick_down(unsigned long* axes, unsigned long* buttons)
{
  for (int j = 0; j < MAX_PC_JOYS; j++) {
    axes[j] = buttons[j] = 0;
    if (!JoyExists[j]) continue;
    const JoystickInfo& ji = JoyInfo[j];
    for (int k = 0; k < 6; k++) {
      if (!ji.AxisPresent[k]) continue;
      const int64_t t = int64_t(ji.AxisSpan[k] >> 1) * 10 / 100;
      const int64_t pos = GetAxisPosition(k, &JoyPos[j]), centre = ji.AxisCentre[k];
      if (pos > centre + t) axes[j] |= 1ul << k;
      if (pos < centre - t) axes[j] |= 1ul << (16 + k);
    }
    unsigned long b = JoyPos[j].dwButtons;
    if (ji.NumButtons <= 0)
      b = 0;
    else if (ji.NumButtons <= 31)
      b &= (1ul << ji.NumButtons) - 1;
    buttons[j] = b;
  }
}

int gwk_buttonpicker::axis_mask_to_dir_id(int joystick, unsigned long mask)
{
  for (int k = 0; k < 6; k++) {
    if (mask & (1ul << k)) return ((10 + 10 * joystick) << 8) | (k + 1);
    if (mask & (1ul << (16 + k))) return ((11 + 10 * joystick) << 8) | (k + 1);
  }
  return -1;
}

int gwk_buttonpicker::button_mask_to_dir_id(int joystick, unsigned long mask)
{
  for (int b = 0; b < 32; b++)
    if (mask & (1ul << b)) return ((10 + 10 * joystick) << 8) | (100 + b);
  return -1;
}
