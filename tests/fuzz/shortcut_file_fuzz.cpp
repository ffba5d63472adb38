// Fuzz target: shortcut files, through the settings store's byte entry. Whatever loads holds
// only ids the engine's tables can take, and survives a write and a read back unchanged; the
// scan runs over it.
#include <string>

#include "dialogs/dialogs.h"
#include "fuzz/fuzz.h"
#include "input/input.h"
#include "shell/shell.h"
#include "support/config_store.h"
#include "support/dynamic_array.h"

// Loads shortcuts from a byte buffer into the global Cuts and CutsStrings, checks their fields,
// and runs the scan on them. The list is then saved and read into separate local lists, which are
// compared with the globals item by item. Both globals outlive a run, so they are emptied before
// loading and again at the end.
void fuzz::seeds(Seeds& out)
{
  const char* texts[] = {
      "[Shortcuts]\r\nShortcut0_ID1=67\r\nShortcut0_ID2=37\r\nShortcut0_Action=0\r\nShortcut0_Key=38\r\n"
      "Shortcut0_Char=0\r\nShortcut0_MacroFile=\r\nShortcut1_ID1=6913\r\nShortcut1_Action=44\r\n"
      "Shortcut1_MacroFile=/m/a.stmac\r\nShortcut2_Action=255\r\n",
      "[Shortcuts]\r\nShortcut0_ID1=2761\r\nShortcut0_ID2=512\r\nShortcut0_ID3=2661\r\nShortcut0_Action=39\r\n"
      "Shortcut0_Char=1245470\r\nShortcut1_ID1=x\r\nShortcut1_Action=4\r\nShortcut2_Action=511\r\n",
  };
  for (const char* t : texts) out.push_back(Bytes(t, t + std::char_traits<char>::length(t)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  ConfigStoreFile store;
  if (!store.OpenBuffer(reinterpret_cast<const char*>(data), size)) return 0;
  Cuts.DeleteAll(true);
  CutsStrings.DeleteAll();
  TShortcutBox::LoadShortcutInfo(Cuts, CutsStrings, store, "Shortcuts", "fuzz");
  for (int i = 0; i < Cuts.NumItems; i++) {
    const TYPE_SHORTCUTINFO& c = Cuts[i];
    for (uint16_t id : c.Id) fuzz::check(DirIDValid(id), "an id outside the encoding was loaded");
    // 0xFFFF is the one value accepted beyond the 256 key codes.
    fuzz::check(c.PressKey <= 255 || c.PressKey == 0xFFFF, "a key code past the key table was loaded");
    // The index refers to CutsStrings, so the two lists must be filled by the same load and
    // cleared together.
    fuzz::check(c.MacroFileIdx < CutsStrings.NumStrings, "a macro index past its list");
  }
  // These calls come after the checks, so a bad id is reported by name before the scan can use it.
  UpdateDisableIfDownLists();
  ShortcutsCheck();

  const std::string path = fuzz::scratch_path("cuts.stcut");
  // The path is the same for every input, and a leftover file could mix old shortcuts into the new
  // save.
  std::remove(path.c_str());
  fuzz::check(TShortcutBox::SaveShortcutInfo(Cuts, path.c_str()), "the shortcuts could not be written");
  DynamicArray<TYPE_SHORTCUTINFO> again;
  EasyStringList strings(eslNoSort, eslNoSort);
  TShortcutBox::LoadShortcutInfo(again, strings, path.c_str(), "Shortcuts");
  // The counts must agree first, because the loop uses the length of again to index Cuts.
  fuzz::check(again.NumItems == Cuts.NumItems, "a written shortcut did not read back");
  for (int i = 0; i < again.NumItems; i++) {
    const TYPE_SHORTCUTINFO &a = Cuts[i], &b = again[i];
    fuzz::check(a.Id[0] == b.Id[0] && a.Id[1] == b.Id[1] && a.Id[2] == b.Id[2] && a.Action == b.Action &&
                    a.PressKey == b.PressKey && a.PressChar == b.PressChar,
                "a written shortcut read back otherwise");
  }
  Cuts.DeleteAll(true);
  CutsStrings.DeleteAll();
  return 0;
}
