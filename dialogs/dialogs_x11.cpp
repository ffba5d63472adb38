// The dialogs' X side: each window's hooks into its headless object.
#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"

void InstallDialogsX()
{
  InstallInfoWindowX();
  InstallPatchesWindowX();
}
