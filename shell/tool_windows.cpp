// The tool bar's buttons for the tool windows.
#include "dialogs/dialogs.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"

// The tool bar's window buttons (the information and patches buttons call their windows
// themselves).
void ToggleToolWindow(int button_id)
{
  if (button_id == TOOLBAR_ID_DISK) {
    DiskMan.ToggleVisible();
  } else if (button_id == TOOLBAR_ID_OPTIONS) {
    OptionBox.ToggleVisible();
  } else if (button_id == 112) {
    if (ShortcutBox.IsVisible()) ShortcutBox.Hide();
    else ShortcutBox.Show();
  } else if (button_id == 103) {
    if (JoyConfig.IsVisible()) JoyConfig.Hide();
    else JoyConfig.Show();
  }
}
