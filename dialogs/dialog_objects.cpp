// The dialog objects. They are defined here together so that they are built, and register in
// DialogList, in one known order (and destroyed in the reverse one).
#include "dialogs/dialogs.h"
#include "storage/storage.h"

THardDiskManager HardDiskMan;
TDiskManager DiskMan;
TGeneralInfo InfoBox;
TOptionBox OptionBox;
TPatchesBox PatchesBox;

void CloseAllDialogs()
{
  HardDiskMan.Hide();
  DiskMan.Hide();
  InfoBox.Hide();
  OptionBox.Hide();
  PatchesBox.Hide();
}
