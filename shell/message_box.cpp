// User messages: Alert logs the message and shows it; MessageBox turns Win32 message-box flags
// into the toolkit alert's icon, default button and button list, and the button pressed back
// into a Win32 result code.
#include <cstdio>

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "video/video.h"

int (*shell_alert_ask)(const char* text, const char* title, const char* buttons, int default_button,
                       int fallback, int icon) = nullptr;

namespace {

// Per button set (flag bits 0-3): the labels, the results of indexes 0, 1 and above, the index
// the fallback stands for.
struct TButtonSet {
  const char* labels[3];
  int result[3];
  int fallback;
};
const TButtonSet button_sets[6] = {
    {{"Okay", nullptr, nullptr}, {IDOK, IDOK, IDOK}, 0},
    {{"Okay", "Cancel", nullptr}, {IDOK, IDCANCEL, IDCANCEL}, 1},
    {{"Abort", "Retry", "Ignore"}, {IDABORT, IDRETRY, IDIGNORE}, 0},
    {{"Yes", "No", "Cancel"}, {IDYES, IDNO, IDCANCEL}, 2},
    {{"Yes", "No", nullptr}, {IDYES, IDNO, IDNO}, 1},
    {{"Retry", "Cancel", nullptr}, {IDRETRY, IDCANCEL, IDCANCEL}, 1},
};

}  // namespace

int MessageBoxIcon(unsigned int flags)
{
  switch (flags & 0xF0) {
  case MB_ICONSTOP: return 9;
  case MB_ICONQUESTION: return 8;
  case MB_ICONEXCLAMATION: return 7;
  case MB_ICONINFORMATION: return 10;
  default: return -1;
  }
}

int MessageBoxDefaultButton(unsigned int flags)
{
  const unsigned d = flags & 0xF00;
  return d <= 0x300 ? int(d >> 8) : -1;
}

EasyStr MessageBoxButtons(unsigned int flags)
{
  const unsigned set = flags & 0xF;
  const TButtonSet& b = button_sets[set <= 5 ? set : 0];
  EasyStr list;
  for (const char* label : b.labels) {
    if (!label) break;
    if (list.NotEmpty()) list += "|";
    list += Translation(label);
  }
  return list;
}

int MessageBoxFallback(unsigned int flags)
{
  const unsigned set = flags & 0xF;
  return button_sets[set <= 5 ? set : 0].fallback;
}

int MessageBoxResult(unsigned int flags, int index)
{
  const unsigned set = flags & 0xF;
  const TButtonSet& b = button_sets[set <= 5 ? set : 0];
  // Abort, Retry, Ignore: only index 2 is Ignore; any other unknown index counts as Retry.
  if (set == 2) return index == 0 ? IDABORT : index == 2 ? IDIGNORE : IDRETRY;
  return b.result[index <= 0 ? 0 : index == 1 ? 1 : 2];
}

int MessageBox(Window, const char* text, const char* title, unsigned int flags)
{
  const int fallback = MessageBoxFallback(flags);
  int index = fallback;
  if (shell_alert_ask)
    index = shell_alert_ask(text, title, MessageBoxButtons(flags), MessageBoxDefaultButton(flags),
                            fallback, MessageBoxIcon(flags));
  return MessageBoxResult(flags, index);
}

int Alert(const char* text, const char* title, unsigned int flags)
{
  std::fputs((EasyStr(title) + ": " + text + "\n").c_str(), stdout);
  std::fflush(stdout);
  return MessageBox(FullScreen ? PlixWin : 0, text, title, flags | MB_TASKMODAL);
}

void CartLoadFailed(const char* path)
{
  Alert(Translation("The cartridge") + " " + path + " " + Translation("could not be loaded."),
        Translation("Cannot Load Cartridge"), MB_ICONEXCLAMATION);
}
