// The dialogs' X side: each window's hooks into its headless object.
#include "dialogs/dialogs.h"
#include "dialogs/options_x11.h"

void InstallDialogsX() { InstallOptionBoxX(); }
