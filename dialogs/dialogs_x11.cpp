// The dialogs' X side: each window's hooks into its headless object.
#include "dialogs/dialogs.h"

void InstallDialogsX() {}
