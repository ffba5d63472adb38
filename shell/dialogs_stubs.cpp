// The dialog state the emulation reads, kept in the headless library until the windows exist.
#include "dialogs/dialogs.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"

int brightness = 0, contrast = 0;

int TOptionBox::TOSLangToFlagIdx(int country) {
  // The TOS header's country byte (country code x 2, plus 1 on PAL machines) of each country
  // with a flag in the strip, and the flag it shows.
  static const struct {
    int country, flag;
  } flags[] = {{0, 1}, {3, 4}, {5, 2}, {7, 0}, {9, 3}, {11, 5}, {13, 6}, {17, 7}, {27, 8}, {39, 9}};
  for (const auto& f : flags) {
    if (f.country == country) return f.flag;
  }
  return -1;
}

// Not yet built: the other tool windows (joysticks, information, options, shortcuts, patches);
// their buttons do nothing.
void ToggleToolWindow(int button_id)
{
  if (button_id == TOOLBAR_ID_DISK) DiskMan.ToggleVisible();
}
