// The dialog state the emulation reads, kept in the headless library until the windows exist.
#include "dialogs/dialogs.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"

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

// Not yet built: the tool windows (disk manager, information, options, patches), the snapshot
// and paste-delay menus and saved-state loading; their buttons do nothing. The Shortcuts (112)
// and Joysticks (103) buttons open and close their windows.
void ToggleToolWindow(int id)
{
  if (id == 112) {
    if (ShortcutBox.IsVisible()) ShortcutBox.Hide();
    else ShortcutBox.Show();
  } else if (id == 103) {
    if (JoyConfig.IsVisible()) JoyConfig.Hide();
    else JoyConfig.Show();
  }
}
void ToolbarMenu(int) {}
void LoadSnapShotById(int) {}

// Not yet built: the options window's Sound page. A mute toggle changes the output type
// without it.
void TOptionBox::SetRecord(bool) {}
void TOptionBox::SoundModeChange(int mode, bool remember, bool)
{
  Sound_Stop(true);
  sound_mode = mode;
  if (remember && mode) sound_last_mode = mode;
  Sound_Start();
}
