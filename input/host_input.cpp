// Host input as the main window reports it: key events go straight to the key handler; the
// pointer and its buttons are held here for the frame work to read. The ST samples the buttons
// once a frame, so a press is kept until the ST has been shown it: a click whose press and
// release come together still reaches the ST, as a press in one frame and a release after.
#include "input/ikbd_internal.h"
#include "shell/shell.h"

int host_pointer_x = 0, host_pointer_y = 0;
bool host_mouse_button[2] = {};
bool host_mouse_press_held[2] = {};
int mouse_move_since_last_interrupt_x = 0, mouse_move_since_last_interrupt_y = 0;
bool mouse_change_since_last_interrupt = false;

void HostKeyEvent(unsigned int keycode, bool up)
{
  HostKeyState(int(keycode), !up);
  HandleKeyPress(keycode, up, 0);
}

void HostPointerMoved(int x, int y)
{
  host_pointer_x = x;
  host_pointer_y = y;
}

void HostMouseButton(int button, bool down)
{
  if (button != 0 && button != 1) return;
  if (down && !host_mouse_button[button]) host_mouse_press_held[button] = true;
  host_mouse_button[button] = down;
}

void HostMouseButtonsShown(int buttons)
{
  if (buttons & 2) host_mouse_press_held[0] = false;
  if (buttons & 1) host_mouse_press_held[1] = false;
}

void HostMouseForgetPresses() { host_mouse_press_held[0] = host_mouse_press_held[1] = false; }
