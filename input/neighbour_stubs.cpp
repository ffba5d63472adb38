// Not yet built: weak stand-ins for what the keyboard code calls in the shell (macros,
// pointer capture, shortcuts, the Paste button), the joystick mapping and the host-folder
// drives. Each is replaced at link time by the owning code's definition.
#include "input/ikbd_internal.h"

#define PLIX_WEAK __attribute__((weak))

PLIX_WEAK int macro_record = 0;
PLIX_WEAK bool macro_play_has_keys = false, macro_play_has_joys = false,
               macro_play_has_mouse = false;
PLIX_WEAK int macro_play_max_mouse_speed = 15;
PLIX_WEAK int macro_start_after_ikbd_read_count = 0;
PLIX_WEAK void macro_record_key(uint8_t) {}
PLIX_WEAK void macro_record_joy() {}
PLIX_WEAK void macro_record_mouse(int, int) {}
PLIX_WEAK void macro_play_keys() {}
PLIX_WEAK void macro_play_joy() {}
PLIX_WEAK void macro_play_mouse(int& x, int& y)
{
  x = 0xFFFF;
  y = 0;
}
PLIX_WEAK void macro_advance(int) {}

PLIX_WEAK int plix_mousemode = 0;
PLIX_WEAK bool no_set_cursor_pos = false;
PLIX_WEAK int mouse_speed = 10;
PLIX_WEAK uint8_t CutDisableKey[256] = {};
PLIX_WEAK int CutModDown = 0;
PLIX_WEAK bool GUICanGetKeys() { return true; }
PLIX_WEAK void SetCursorPos(int, int) {}

// The host's modifier keys as the key events reported them.
PLIX_WEAK LRModifierStates GetLRModifierStates()
{
  return {host_key_down[VK_LSHIFT],   host_key_down[VK_RSHIFT], host_key_down[VK_LCONTROL],
          host_key_down[VK_RCONTROL], host_key_down[VK_LMENU],  host_key_down[VK_RMENU]};
}

PLIX_WEAK void paste_button_set_check(bool) {}
PLIX_WEAK void paste_request_selection() {}

// Sticks 0 and 1 fire with the host's left and right mouse buttons while the pointer is
// captured; no joystick bindings.
PLIX_WEAK void joy_read_buttons()
{
  for (int n = 0; n < 8; n++) {
    bool fire = n < 2 && plix_mousemode == 1 && host_mouse_button[n];
    stick[n] = uint8_t(fire ? (stick[n] | 0x80) : (stick[n] & 0x7F));
  }
}
PLIX_WEAK uint8_t joy_get_pos(int n) { return stick[n] & 0x80; }
PLIX_WEAK bool joy_is_key_used(uint8_t) { return false; }
PLIX_WEAK bool IsJoyActive(int) { return false; }

PLIX_WEAK void plixdos_control_c() {}
