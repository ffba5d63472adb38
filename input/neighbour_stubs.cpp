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

int plix_mousemode = 0;
bool no_set_cursor_pos = false;
int mouse_speed = 10;
uint8_t CutDisableKey[256] = {};
int CutModDown = 0;
bool GUICanGetKeys() { return true; }
void SetCursorPos(int, int) {}

// The host's modifier keys as the key events reported them.
LRModifierStates GetLRModifierStates()
{
  return {host_key_down[VK_LSHIFT],   host_key_down[VK_RSHIFT], host_key_down[VK_LCONTROL],
          host_key_down[VK_RCONTROL], host_key_down[VK_LMENU],  host_key_down[VK_RMENU]};
}

void paste_button_set_check(bool) {}
void paste_request_selection() {}

// Not yet built: the window's focus, the shortcut scan and macro pad words; key states from the
// host key events.
bool bAppActive = true;
uint32_t CutButtonMask[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                             0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
uint8_t CutDisableAxis[8][20] = {};
uint8_t CutDisablePOV[8][9] = {};
uint8_t CutButtonDown[2] = {};
int MouseWheelMove = 0;
uint32_t macro_jagpad[2] = {};
void XGUIUpdatePortDisplay() {}

int GetKeyState(int vk)
{
  auto state = [](int code) {
    return (host_key_down[code & 0xFF] ? 0x8000 : 0) | (host_key_toggled[code & 0xFF] ? 1 : 0);
  };
  switch (vk) {
    case VK_SHIFT: return state(VK_LSHIFT) | state(VK_RSHIFT);
    case VK_CONTROL: return state(VK_LCONTROL) | state(VK_RCONTROL);
    case VK_MENU: return state(VK_LMENU) | state(VK_RMENU);
    case VK_NUMLOCK:
      return HostKeyboardMapping.KeysymToKeycode ? state(HostKeyboardMapping.KeysymToKeycode(0xFF7F))
                                                 : 0;
    case VK_SCROLL:
      return HostKeyboardMapping.KeysymToKeycode ? state(HostKeyboardMapping.KeysymToKeycode(0xFF14))
                                                 : 0;
    case VK_LBUTTON: return host_mouse_button[0] ? 0x8000 : 0;
    case VK_RBUTTON: return host_mouse_button[1] ? 0x8000 : 0;
    case VK_MBUTTON: return 0;
    default: return state(vk);
  }
}

