// The dialogs' X side: each window's hooks into its headless object.
#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "dialogs/diskman_window.h"
#include "dialogs/options_x11.h"

void InstallDialogsX()
{
  InstallDiskManX();
  InstallHardDiskX();
  InstallOptionBoxX();
  InstallInfoWindowX();
  InstallPatchesWindowX();
  InstallShortcutBoxX();
  InstallJoystickConfigX();
}
