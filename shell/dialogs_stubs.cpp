// Stand-ins for the tool windows that are not built yet.
#include "dialogs/dialogs.h"
#include "shell/shell_internal.h"

// The tool bar's window buttons. Not yet built: the tool windows other than options (disk
// manager, joysticks, information, shortcuts, patches), the snapshot and paste-delay menus
// and saved-state loading; their buttons do nothing.
void ToggleToolWindow(int button_id)
{
  if (button_id == TOOLBAR_ID_OPTIONS) OptionBox.ToggleVisible();
}
void ToolbarMenu(int) {}
void LoadSnapShotById(int) {}
