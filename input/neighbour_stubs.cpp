// Not yet built: stand-ins for what the keyboard code calls in the shell (pointer capture, the
// wheel, the options window's port display). Their owners take them over when they are built.
#include "input/ikbd_internal.h"

bool no_set_cursor_pos = false;
int mouse_speed = 10;
int MouseWheelMove = 0;
void XGUIUpdatePortDisplay() {}
