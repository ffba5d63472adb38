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


// Not yet built: the window's focus, the shortcut scan and macro pad words; key states from the
// host key events.
uint32_t CutButtonMask[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                             0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
uint8_t CutDisableAxis[8][20] = {};
uint8_t CutDisablePOV[8][9] = {};
uint8_t CutButtonDown[2] = {};
int MouseWheelMove = 0;
uint32_t macro_jagpad[2] = {};


