// The Paths and VQX pages' actions and the folder views of the Macros and Profiles pages.
#include "core/core.h"
#include "core/options.h"
#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"

const char* const Comlines_Default[5][8] = {
    {"netscape \"[URL]\"", "konqueror \"[URL]\"", "galeon \"[URL]\"", "opera \"[URL]\"",
     "firefox \"[URL]\"", "mozilla \"[URL]\"", nullptr},
    {"netscape \"[URL]\"", "konqueror \"[URL]\"", "galeon \"[URL]\"", "opera \"[URL]\"",
     "firefox \"[URL]\"", "mozilla \"[URL]\"", nullptr},
    {"netscape \"mailto:[ADDRESS]\"", "mozilla \"mailto:[ADDRESS]\"", "kmail \"[ADDRESS]\"",
     "galeon \"mailto:[ADDRESS]\"", nullptr},
    {"konqueror \"[PATH]\"", "nautilus \"[PATH]\"", "xfm \"[PATH]\"", nullptr},
    {"kfind \"[PATH]\"", "gnome-search-tool \"[PATH]\"", nullptr},
};

void TOptionBox::ComlineEdited(int id, const char* text)
{
  if (id < 15000 || id > 15999) return;
  const int i = (id - 15000) / 10;
  if (i < 5) Comlines[i] = text;
}

void TOptionBox::VQXDisplaySizePicked(int size)
{
  VQXOption.BorderSize = uint8_t(size);
  ChangeBorderSize(size);
}

void TOptionBox::VQXModelPicked(int model)
{
  VQXOption.STModel = uint8_t(model);
  SwitchSTType(model);
}

bool TOptionBox::VQX6301Toggled(bool on)
{
  VQXOption.HD6301Emu = on && VQXConfig.HD6301RomOk;
  return VQXOption.HD6301Emu;
}

// The key-click switch of TOS: bit 0 of the system variable conterm at 0x484.
bool TOptionBox::KeyClick() { return mem_len > 0x484 && (Mem_End_minus_1[-0x484] & 1); }

void TOptionBox::KeyClickToggled(bool on)
{
  if (mem_len <= 0x484) return;
  uint8_t& conterm = Mem_End_minus_1[-0x484];
  conterm = uint8_t(on ? conterm | 1 : conterm & ~1);
}

// View 2000 is the Macros page's; any other is the Profiles page's. A selection equal to the
// one held refreshes nothing.
void TOptionBox::FolderViewSelected(int view_id, const char* path)
{
  EasyStr& sel = view_id == 2000 ? MacroSel : ProfileSel;
  if (sel.SameAsString(path)) return;
  sel = path;
  if (view_id == 2000) UpdateMacroRecordAndPlay("", 0);
  else UpdateProfileDisplay("", -1);
}
