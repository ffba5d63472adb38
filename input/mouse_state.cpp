// Mouse state that the shell and the joystick window set, read by the keyboard processor's
// frame work and the shortcut scan: no pointer warp on the next capture, the mouse speed, and
// wheel motion (which the main window does not feed to the shortcuts yet).
#include "input/ikbd_internal.h"

bool no_set_cursor_pos = false;
int mouse_speed = 10;
int MouseWheelMove = 0;
