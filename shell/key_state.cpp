// Win32-style key states on X: one record of the host keys, by key code, written by the main
// window's key events. Bit 15 is set while a key is down, bit 0 is its toggle state; the
// fake codes VK_SHIFT, VK_CONTROL and VK_MENU read as down while either side is.
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/host.h"

int16_t KeyState[256] = {};
TShellX shell_x = {};

int plix_mousemode = 0;
bool bAppActive = true;  // the main window has the input focus

void SetKeyState(int vk, bool down, bool toggled)
{
  KeyState[vk & 0xFF] = int16_t((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

void HostKeyState(int code, bool down)
{
  const int16_t was = KeyState[code & 0xFF];
  bool toggled = (was & 1) != 0;
  if (down && was >= 0) toggled = !toggled;  // a press, not a repeat
  SetKeyState(code, down, toggled);
}

int16_t GetKeyState(int vk)
{
  const auto either = [](uint8_t l, uint8_t r) -> int16_t {
    return (KeyState[l] < 0 || KeyState[r] < 0) ? -1 : 0;
  };
  switch (vk) {
  case VK_LBUTTON:
  case VK_MBUTTON:
  case VK_RBUTTON: {
    // X buttons 1, 2 and 3 as bits 0-2.
    const int buttons = shell_x.PointerButtons
                            ? shell_x.PointerButtons()
                            : (host_mouse_button[0] ? 1 : 0) | (host_mouse_button[1] ? 4 : 0);
    const int bit = vk == VK_LBUTTON ? 1 : vk == VK_MBUTTON ? 2 : 4;
    return (buttons & bit) ? -1 : 0;
  }
  case VK_SHIFT:
    if (either(VK_LSHIFT, VK_RSHIFT)) return -1;
    break;
  case VK_CONTROL:
    if (either(VK_LCONTROL, VK_RCONTROL)) return -1;
    break;
  case VK_MENU:
    if (either(VK_LMENU, VK_RMENU)) return -1;
    break;
  case VK_NUMLOCK:
  case VK_SCROLL: {
    // The lock keys by the host key code of their keysym.
    const int code = HostKeyboardMapping.KeysymToKeycode
                         ? HostKeyboardMapping.KeysymToKeycode(vk == VK_NUMLOCK ? 0xFF7F : 0xFF14)
                         : 0;
    return code ? KeyState[code & 0xFF] : 0;
  }
  }
  return KeyState[vk & 0xFF];
}

LRModifierStates GetLRModifierStates()
{
  return {GetKeyState(VK_LSHIFT) < 0,   GetKeyState(VK_RSHIFT) < 0, GetKeyState(VK_LCONTROL) < 0,
          GetKeyState(VK_RCONTROL) < 0, GetKeyState(VK_LMENU) < 0,  GetKeyState(VK_RMENU) < 0};
}

// The shell's hooks that the emulation calls; each gives its neutral answer without a display.
int PeekEvent() { return shell_x.PeekEvent ? shell_x.PeekEvent() : 2; }
int WaitEventUntil(uint32_t deadline)
{
  if (shell_x.WaitEventUntil) return shell_x.WaitEventUntil(deadline);
  SleepUntil(deadline);
  return 2;
}
bool GUIPauseWhenInactive() { return shell_x.PauseWhenInactive ? shell_x.PauseWhenInactive() : false; }
void PostRunMessage()
{
  if (shell_x.PostRunMessage) shell_x.PostRunMessage();
}
void CheckResetDisplay(bool)
{
  if (shell_x.CheckResetDisplay) shell_x.CheckResetDisplay();
}
bool GUICanGetKeys() { return shell_x.CanGetKeys ? shell_x.CanGetKeys() : true; }
void SetCursorPos(int x, int y)
{
  if (shell_x.SetCursorPos) shell_x.SetCursorPos(x, y);
}
void CheckResetIcon()
{
  if (shell_x.CheckResetIcon) shell_x.CheckResetIcon();
}
int GetScreenWidth()
{
  static int width = 0;
  if (shell_x.ScreenWidth) width = shell_x.ScreenWidth();
  return width;
}
int GetScreenHeight()
{
  static int height = 0;
  if (shell_x.ScreenHeight) height = shell_x.ScreenHeight();
  return height;
}

void paste_button_set_check(bool checked)
{
  if (shell_x.PasteCheck) shell_x.PasteCheck(checked);
}
void paste_request_selection()
{
  if (shell_x.PasteRequest) shell_x.PasteRequest();
}
