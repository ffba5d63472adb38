// Not yet built: the main window's tool bar. The full-screen button only holds its state; it
// lives on the host side with the widgets.
#include "shell/shell.h"
#include "toolkit/toolkit.h"

gwk_button FullScreenBut;
