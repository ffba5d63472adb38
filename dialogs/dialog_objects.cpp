// The dialog objects. They are defined here together so that they are built, and register in
// DialogList, in one known order (and destroyed in the reverse one).
#include "dialogs/dialogs.h"
#include "storage/storage.h"

THardDiskManager HardDiskMan;
TDiskManager DiskMan;
TJoystickConfig JoyConfig;
TGeneralInfo InfoBox;
TOptionBox OptionBox;
TShortcutBox ShortcutBox;
TPatchesBox PatchesBox;

void CloseAllDialogs()
{
  ShortcutBox.Hide();
  HardDiskMan.Hide();
  DiskMan.Hide();
  JoyConfig.Hide();
  InfoBox.Hide();
  OptionBox.Hide();
  PatchesBox.Hide();
}
