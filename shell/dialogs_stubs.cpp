// Stand-ins for the tool windows that are not built yet.
#include "dialogs/dialogs.h"
#include "shell/shell_internal.h"

// Not yet built: the tool windows other than options (disk manager, joysticks, information,
// shortcuts, patches), the snapshot and paste-delay menus and saved-state loading; their
// buttons do nothing.
void ToggleToolWindow(int) {}
void ToolbarMenu(int) {}
void LoadSnapShotById(int) {}
