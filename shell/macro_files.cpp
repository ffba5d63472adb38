// The options window's macro calls that also serve the shortcuts while the window is closed:
// a new, empty macro file, and the Macros page following the macro engine.
#include <cstdio>

#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "support/host.h"

EasyStr (*TOptionBox::AskMacroName)(const char* initial) = nullptr;
void (*TOptionBox::MacroPageUpdate)(EasyStr path, int type) = nullptr;

EasyStr TOptionBox::CreateMacroFile(bool ask)
{
  EasyStr name = Translation("New Macro");
  if (ask) {
    if (!AskMacroName) return "";
    name = AskMacroName(name);
    if (name.IsEmpty()) return "";
    // A name is one file name: a "/" would reach into other folders.
    RemoveIllegalFromName(name.c_str(), false, '-');
  }
  EasyStr folder = MacroSel;
  RemoveFileNameFromPath(folder.c_str(), true);
  if (folder.IsEmpty()) {
    // Until the settings name one, the macro folder is the write folder's "macros".
    if (MacroDir.IsEmpty()) {
      MacroDir = WriteDir + "/macros";
      CreateDirectory(MacroDir, nullptr);
    }
    folder = MacroDir;
  }
  EasyStr path = GetUniquePath(folder, name + ".stmac");
  FILE* f = fopen(path, "wb");
  if (!f) return "";
  if (fclose(f) != 0) return "";
  return path;
}

void TOptionBox::UpdateMacroRecordAndPlay(EasyStr path, int type)
{
  if (MacroPageUpdate) MacroPageUpdate(path, type);
}
