// Host input as the main window reports it: key events go straight to the key handler; the
// pointer and its buttons are held here for the frame work to read.
#include "input/ikbd_internal.h"
#include "shell/shell.h"

int host_pointer_x = 0, host_pointer_y = 0;
bool host_mouse_button[2] = {};
int mouse_move_since_last_interrupt_x = 0, mouse_move_since_last_interrupt_y = 0;
bool mouse_change_since_last_interrupt = false;

void HostKeyEvent(unsigned int keycode, bool up)
{
  SetKeyState(int(keycode), !up);
  HandleKeyPress(keycode, up, 0);
}

void HostPointerMoved(int x, int y)
{
  host_pointer_x = x;
  host_pointer_y = y;
}

void HostMouseButton(int button, bool down)
{
  if (button == 0 || button == 1) host_mouse_button[button] = down;
}
