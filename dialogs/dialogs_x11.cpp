// The dialogs' X side: each window's hooks into its headless object.
#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "dialogs/diskman_window.h"

void InstallDialogsX()
{
  InstallDiskManX();
  InstallHardDiskX();
  InstallInfoWindowX();
  InstallPatchesWindowX();
}
