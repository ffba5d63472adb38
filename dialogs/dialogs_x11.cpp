// The dialogs' X side: each window's hooks into its headless object.
#include "dialogs/dialogs.h"
#include "dialogs/diskman_window.h"

void InstallDialogsX()
{
  InstallDiskManX();
  InstallHardDiskX();
}
