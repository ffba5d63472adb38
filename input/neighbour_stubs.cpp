// Input state the shell sets: pointer capture, the mouse speed of the joystick window's
// settings, and wheel motion (which the main window does not feed to the shortcuts yet).
#include "input/ikbd_internal.h"

bool no_set_cursor_pos = false;
int mouse_speed = 10;
int MouseWheelMove = 0;
