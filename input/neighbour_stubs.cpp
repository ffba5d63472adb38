// Not yet built: stand-ins for what the keyboard code calls in the shell (macros, pointer
// capture, shortcuts, the Paste button), the joystick mapping and the host-folder drives.
// Their owners take them over when they are built.
#include "input/ikbd_internal.h"

int macro_record = 0;
bool macro_play_has_keys = false, macro_play_has_joys = false, macro_play_has_mouse = false;
int macro_play_max_mouse_speed = 15;
int macro_start_after_ikbd_read_count = 0;
void macro_record_key(uint8_t) {}
void macro_record_joy() {}
void macro_record_mouse(int, int) {}
void macro_play_keys() {}
void macro_play_joy() {}
void macro_play_mouse(int& x, int& y)
{
  x = 0xFFFF;
  y = 0;
}
void macro_advance(int) {}

bool no_set_cursor_pos = false;
int mouse_speed = 10;
uint8_t CutDisableKey[256] = {};
int CutModDown = 0;


// Sticks 0 and 1 fire with the host's left and right mouse buttons while the pointer is
// captured; no joystick bindings.
void joy_read_buttons()
{
  for (int n = 0; n < 8; n++) {
    bool fire = n < 2 && plix_mousemode == 1 && host_mouse_button[n];
    stick[n] = uint8_t(fire ? (stick[n] | 0x80) : (stick[n] & 0x7F));
  }
}
uint8_t joy_get_pos(int n) { return stick[n] & 0x80; }
bool joy_is_key_used(uint8_t) { return false; }
bool IsJoyActive(int) { return false; }

