// Shortcut files: settings-format files whose [Shortcuts] section numbers its entries from 0
// ("Shortcut" n "_ID1", "_ID2", "_ID3", "_Action", "_Key", "_Char", "_MacroFile"); the first
// "_Action" that is missing or whose low byte is 255 ends the list. Every active file's
// entries form Cuts; the file open in the shortcuts window is held apart in CurrentCuts.
// Files come from users and other programs, so an entry whose values do not fit their fields
// is skipped, with a message, and never reaches the engine's tables.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "support/config_store.h"
#include "support/host.h"

// Both hooks start null, and Show and Hide do nothing until they are set.
void (*TShortcutBox::WindowShow)() = nullptr;
void (*TShortcutBox::WindowHide)() = nullptr;

namespace {

// Default handed to GetStr to tell an absent key from one that is present but blank: an absent
// field takes its default, while a blank one fails parse_number and gets its entry skipped.
constexpr const char* MISSING = "\x01";

// Decimal text with an optional sign and blanks round it; false for anything else.
bool parse_number(const char* s, long long& out)
{
  while (*s == ' ' || *s == '\t') s++;
  bool neg = false;
  // The sign is consumed here and applied at the end, so "-5" gives -5 and "+12" gives 12; a lone
  // sign fails the digit test that follows.
  if (*s == '-' || *s == '+') neg = *s++ == '-';
  if (*s < '0' || *s > '9') return false;
  long long v = 0;
  for (; *s >= '0' && *s <= '9'; s++) {
    v = v * 10 + (*s - '0');
    // Checked after each digit, so v cannot grow far enough to overflow: 4294967295 passes, while
    // 9999999999 is refused at its tenth digit.
    if (v > 0xFFFFFFFFLL) return false;
  }
  while (*s == ' ' || *s == '\t') s++;
  // Anything left after the trailing blanks fails the whole text, so "12a" or "1 2" is not read as
  // a number.
  if (*s) return false;
  out = neg ? -v : v;
  return true;
}

// Builds the key for one field, for example n = 3 and "_Key" give "Shortcut3_Key".
EasyStr entry_key(int n, const char* field) { return EasyStr("Shortcut") + n + field; }

// One field of entry N: DEF when missing; false, with WHY set, when it is not a number in
// LO..HI.
bool read_field(ConfigStoreFile& store, const char* section, int n, const char* field, long long def,
                long long lo, long long hi, long long& out, EasyStr& why)
{
  EasyStr text = store.GetStr(section, entry_key(n, field), MISSING);
  if (text == MISSING) {
    out = def;
    return true;
  }
  if (!parse_number(text, out)) {
    // field + 1 drops the leading underscore, so the message says "Key" rather than "_Key".
    why = EasyStr(field + 1) + " \"" + text + "\" is not a number";
    return false;
  }
  if (out < lo || out > hi) {
    why = EasyStr(field + 1) + " " + text + " is out of range";
    return false;
  }
  return true;
}

bool path_exists(const char* path) { return access(path, F_OK) == 0; }

// The name is taken by value, so the replacement works on this copy and the caller's text stays as
// it was.
EasyStr clean_name(EasyStr name)
{
  RemoveIllegalFromName(name.c_str(), true, '-');
  return name;
}

// FOLDER + "/" + BASE + ".stcut", or BASE + " (k).stcut" with the first free k from 2.
EasyStr free_cut_path(const EasyStr& folder, const EasyStr& base)
{
  return GetUniquePath(folder, base + ".stcut");
}

// PATH is FOLDER itself or lies below it.
bool path_within(const char* path, const char* folder)
{
  const size_t n = strlen(folder);
  // The character after the prefix must end the path or start a new component: with the folder
  // "/a/cuts", "/a/cuts/x.stcut" matches but "/a/cuts2/x.stcut" does not.
  return strncmp(path, folder, n) == 0 && (path[n] == 0 || path[n] == '/');
}

// Drops the active files for which match(entry, path) holds. PATH must not point into CutFiles
// itself, because entries are deleted while it is still being compared; callers whose argument may
// do so copy it first.
void remove_cut_files(bool (*match)(const char*, const char*), const char* path)
{
  // Walks from the end so that a deletion does not shift entries still to be visited.
  for (int i = CutFiles.NumStrings - 1; i >= 0; i--)
    if (match(CutFiles[i].String, path)) CutFiles.Delete(i);
}

bool same_path(const char* a, const char* b) { return strcmp(a, b) == 0; }

}  // namespace

// Follows a rename of the file open in the window. CurrentCutSelType 2 means that file is also in
// CutFiles, so the old path is replaced there too; this must happen before CurrentCutSel is
// overwritten, since it still holds the old path.
void TShortcutBox::CutFileRenamed(const char* new_path)
{
  if (CurrentCutSelType == 2) {
    remove_cut_files(same_path, CurrentCutSel);
    CutFiles.Add(new_path);
  }
  CurrentCutSel = new_path;
}

void TShortcutBox::CutFileSetActive(const char* path, bool active)
{
  const EasyStr p = path;  // PATH may be an entry that is removed now
  // Removing before adding keeps the path from being listed twice when an already active file is
  // activated again.
  remove_cut_files(same_path, p);
  if (active) CutFiles.Add(p);
  // Keeps the window's selection in step with CutFiles: 2 when the open file is active, 1 when it
  // is open but inactive.
  if (CurrentCutSel == p) CurrentCutSelType = active ? 2 : 1;
  // False leaves CurrentCuts as it is, so the entries being edited are not read again from disk.
  LoadAllCuts(false);
}

void TShortcutBox::CutFolderRenamed(const char* old_path, const char* new_path)
{
  const EasyStr from = old_path, to = new_path;
  // New paths are gathered here and added after the scan, so the loop over CutFiles does not meet
  // them and move them twice, which could happen if the new folder lay below the old one.
  EasyStringList moved(eslNoSort, eslNoSort);
  for (int i = CutFiles.NumStrings - 1; i >= 0; i--) {
    if (!path_within(CutFiles[i].String, from)) continue;
    // Keeps the part after the old folder: with "/a/old" renamed to "/a/new", "/a/old/x.stcut"
    // becomes "/a/new" + "/x.stcut".
    moved.Add(to + (CutFiles[i].String + from.Length()));
    CutFiles.Delete(i);
  }
  for (int i = 0; i < moved.NumStrings; i++) CutFiles.Add(moved[i].String);
}

// Works for a single file and for a folder, because path_within accepts the path itself as well as
// what lies below it.
void TShortcutBox::CutPathDeleted(const char* path)
{
  const EasyStr p = path;
  remove_cut_files(path_within, p);
}

void TShortcutBox::Show()
{
  if (WindowShow) WindowShow();
}

void TShortcutBox::Hide()
{
  if (WindowHide) WindowHide();
}

// Appends to ARRAY without clearing it, so several files can be gathered in one array. Macro names
// go into LIST, and each entry keeps a pointer to it plus an index; LIST must therefore outlive
// the entries and be emptied together with them.
void TShortcutBox::LoadShortcutInfo(DynamicArray<TYPE_SHORTCUTINFO>& array, EasyStringList& list,
                                    ConfigStoreFile& store, const char* section, const char* name)
{
  for (int n = 0;; n++) {
    EasyStr action_text = store.GetStr(section, entry_key(n, "_Action"), MISSING);
    if (action_text == MISSING) break;
    long long action = 0;
    EasyStr why;
    bool ok = parse_number(action_text, action);
    if (!ok) why = EasyStr("Action \"") + action_text + "\" is not a number";
    // Tested on the low byte, so 255, 511 and -1 all end the list. This comes before any other
    // field is read, as an end mark has none.
    if (ok && (action & 0xFF) == 255) break;

    TYPE_SHORTCUTINFO cut;
    ClearSHORTCUTINFO(&cut);
    cut.Action = uint8_t(action & 0xFF);
    static const char* const id_keys[3] = {"_ID1", "_ID2", "_ID3"};
    // Once a field fails, the remaining reads are passed over, so WHY keeps the first reason.
    for (int i = 0; i < 3 && ok; i++) {
      long long id;
      ok = read_field(store, section, n, id_keys[i], 0xFFFF, 0, 0xFFFF, id, why);
      if (ok && !DirIDValid(int(id))) {
        why = EasyStr(id_keys[i] + 1) + " " + int(id) + " is no input";
        ok = false;
      }
      // An id whose high byte is 0xFF is stored as 0xFFFF, the same value a missing field gets, so
      // an unused slot has one form in memory.
      if (ok) cut.Id[i] = ((id >> 8) == 0xFF) ? 0xFFFF : uint16_t(id);
    }
    long long v = 0;
    if (ok && (ok = read_field(store, section, n, "_Key", 0xFFFF, 0, 0xFFFF, v, why))) {
      // read_field lets through 0 to 0xFFFF, but a key is either 0 to 255 or the default 0xFFFF;
      // 300, for example, is refused here.
      if (v > 255 && v != 0xFFFF) {
        why = EasyStr("Key ") + int(v) + " is no key code";
        ok = false;
      }
      cut.PressKey = uint16_t(v);
    }
    if (ok && (ok = read_field(store, section, n, "_Char", 0xFFFF, 0, 0xFFFFFFFFLL, v, why)))
      cut.PressChar = uint32_t(v);
    if (!ok) {
      printf("%s: shortcut %d skipped: %s\n", name, n, why.c_str());
      // The entry number still advances, so later entries are read. Array positions may then
      // differ from file numbers: if entry 1 of 0, 1, 2 is skipped, entry 2 lands at index 1.
      continue;
    }
    EasyStr macro = store.GetStr(section, entry_key(n, "_MacroFile"), "");
    cut.MacroFileIdx = macro.NotEmpty() ? list.Add(macro) : -1;
    cut.MacroFileList = &list;
    array.Add(cut);
  }
  UpdateDisableIfDownLists();
}

void TShortcutBox::LoadShortcutInfo(DynamicArray<TYPE_SHORTCUTINFO>& array, EasyStringList& list,
                                    const char* path, const char* section)
{
  ConfigStoreFile store(path);
  LoadShortcutInfo(array, list, store, section, path);
}

bool TShortcutBox::SaveShortcutInfo(DynamicArray<TYPE_SHORTCUTINFO>& array, const char* path)
{
  ConfigStoreFile store(path);
  // Gives up before setting anything if the existing file could not be read.
  if (store.ReadFailed) return false;
  const char* s = "Shortcuts";
  for (int i = 0; i < array.NumItems; i++) {
    const TYPE_SHORTCUTINFO& c = array[i];
    store.SetInt(s, entry_key(i, "_ID1"), c.Id[0]);
    store.SetInt(s, entry_key(i, "_ID2"), c.Id[1]);
    store.SetInt(s, entry_key(i, "_ID3"), c.Id[2]);
    store.SetInt(s, entry_key(i, "_Action"), c.Action);
    store.SetInt(s, entry_key(i, "_Key"), c.PressKey);
    // Written as unsigned text because a character value may use all 32 bits; 0xFFFFFFFF becomes
    // "4294967295", the largest number parse_number accepts.
    store.SetStr(s, entry_key(i, "_Char"), EasyStr(unsigned(c.PressChar)));
    EasyStr macro;
    // Index and list are both checked, so an entry with no macro, or with an index outside its
    // list, writes a blank name.
    if (c.MacroFileIdx >= 0 && c.MacroFileList && c.MacroFileIdx < c.MacroFileList->NumStrings)
      macro = (*c.MacroFileList)[c.MacroFileIdx].String;
    store.SetStr(s, entry_key(i, "_MacroFile"), macro);
  }
  // The end mark goes right after the last entry. When a list shrinks from 5 entries to 3,
  // "Shortcut3_Action" becomes 255 and the loader stops there, whatever the old keys after it
  // hold.
  store.SetStr(s, entry_key(array.NumItems, "_Action"), "255");
  // A new file is written even when it holds no entry but the end mark.
  if (!path_exists(path)) store.Changed = true;
  return store.Close();
}

void TShortcutBox::LoadAllCuts(bool with_edited)
{
  // Whatever the old set holds on the ST (keys, buttons, slow motion, fast forward) is let go.
  if (CurrentCutSelType == 2)
    for (int i = 0; i < CurrentCuts.NumItems; i++)
      if (CurrentCuts[i].Down == 1) DoShortcutUp(CurrentCuts[i]);
  // Must run before the arrays are emptied: which shortcuts are held down is recorded in the
  // entries' Down fields, and would be lost with them.
  for (int i = 0; i < Cuts.NumItems; i++)
    if (Cuts[i].Down == 1) DoShortcutUp(Cuts[i]);
  Cuts.DeleteAll(true);
  // Cleared along with Cuts, whose MacroFileIdx values point into this list.
  CutsStrings.DeleteAll();
  for (int i = 0; i < CutFiles.NumStrings; i++) {
    // Host paths are case-sensitive: only the very file being edited is left to CurrentCuts.
    if (IsVisible() && strcmp(CurrentCutSel, CutFiles[i].String) == 0) continue;
    LoadShortcutInfo(Cuts, CutsStrings, CutFiles[i].String, "Shortcuts");
  }
  if (with_edited) {
    CurrentCuts.DeleteAll(true);
    CurrentCutsStrings.DeleteAll();
    if (IsVisible() && CurrentCutSelType > 0)
      LoadShortcutInfo(CurrentCuts, CurrentCutsStrings, CurrentCutSel, "Shortcuts");
  }
  UpdateDisableIfDownLists();
}

// Turns the single old file into one file per section: "__Permanent__" becomes the main file, made
// active and opened in the window, and the other sections become files in a subfolder of CutDir.
void TShortcutBox::ConvertOldShortcuts(const char* dat_path)
{
  ConfigStoreFile dat(dat_path);
  DynamicArray<TYPE_SHORTCUTINFO> cuts;
  EasyStringList macros(eslNoSort, eslNoSort);
  LoadShortcutInfo(cuts, macros, dat, "__Permanent__", dat_path);
  EasyStr main = free_cut_path(CutDir, Translation("Main Shortcuts"));
  SaveShortcutInfo(cuts, main);
  CutFiles.Add(main);
  CurrentCutSel = main;
  CurrentCutSelType = 2;

  EasyStringList sections(eslNoSort, eslNoSort);
  dat.GetSectionNameList(&sections);
  EasyStr sets = CutDir + "/" + Translation("Shortcut Sets");
  bool made = false;
  for (int i = 0; i < sections.NumStrings; i++) {
    const char* sect = sections[i].String;
    if (strcasecmp(sect, "__Permanent__") == 0 || strcasecmp(sect, "Shortcuts") == 0) continue;
    // The subfolder is made at the first section that needs it, so a file with permanent shortcuts
    // alone creates none.
    if (!made) {
      CreateDirectory(sets, nullptr);
      made = true;
    }
    cuts.DeleteAll(true);
    macros.DeleteAll();
    LoadShortcutInfo(cuts, macros, dat, sect, dat_path);
    SaveShortcutInfo(cuts, free_cut_path(sets, clean_name(sect)));
  }
  // The set that was in use becomes active as well, next to the main one.
  EasyStr game = clean_name(dat.GetStr("Shortcuts", "CurrentGame", ""));
  if (game.NotEmpty()) CutFiles.Add(sets + "/" + game + ".stcut");
  // Marks the old file itself as converted; LoadData reads this flag and does not convert it a
  // second time.
  dat.SetInt("Shortcuts", "Done25Update", 1);
  dat.Close();
}

void TShortcutBox::CreateDefaultCuts()
{
  DynamicArray<TYPE_SHORTCUTINFO> cuts;
  EasyStringList macros(eslNoSort, eslNoSort);
  auto add = [&](int key, int action) {
    TYPE_SHORTCUTINFO c;
    ClearSHORTCUTINFO(&c);
    c.MacroFileList = &macros;
    c.Id[0] = uint16_t(key);
    c.Action = uint8_t(action);
    // For a key press action the host key and the pressed key are the same code, so the shortcut
    // passes the key straight through.
    if (action == CUT_PRESSKEY) c.PressKey = uint16_t(key);
    cuts.Add(c);
  };
  // Gives 0 when the host supplies no mapping; the caller takes 0 as no such key and adds the page
  // keys as a pair or not at all.
  const auto code = [](uint32_t keysym) {
    return HostKeyboardMapping.KeysymToKeycode ? HostKeyboardMapping.KeysymToKeycode(keysym) & 0xFF : 0;
  };
  const int page_up = code(0xFF55), page_down = code(0xFF56);  // Prior, Next
  if (page_up && page_down) {
    add(page_up, CUT_PRESSKEY);
    add(page_down, CUT_PRESSKEY);
  }
  add(VK_F11, CUT_PRESSKEY);
  add(VK_F12, CUT_PRESSKEY);
  add(VK_END, CUT_TAKE_SCREENSHOT);
  EasyStr path = CutDir + "/" + Translation("Default") + ".stcut";
  // The entries point at the local macro list, so they are written out here, while it still
  // exists.
  SaveShortcutInfo(cuts, path);
  CutFiles.Add(path);
  CurrentCutSel = path;
  CurrentCutSelType = 2;
}

bool TShortcutBox::LoadData(bool first_load, ConfigStoreFile* store, bool* disabled_sections)
{
  if (disabled_sections && disabled_sections[2]) return true;
  CurrentCutSel = store->GetStr(Section, "CurrentCutSel", CurrentCutSel);
  CurrentCutSelType = store->GetInt(Section, "CurrentCutSelType", CurrentCutSelType);
  EasyStr def = CutDir.NotEmpty() ? CutDir : WriteDir + "/shortcuts";
  CutDir = store->GetStr(Section, "CutDir", def);
  // A trailing slash is removed because paths are built as CutDir + "/" + name.
  if (CutDir.RightChar() == '/') CutDir.Delete(CutDir.Length() - 1, 1);
  bool folder_new = false;
  if (GetFileAttributes(CutDir) == HOST_ATTR_INVALID) {
    CutDir = WriteDir + "/" + Translation("shortcuts");
    CreateDirectory(CutDir, nullptr);
    folder_new = true;
  }
  CutFiles.DeleteAll();
  for (int n = 0;; n++) {
    EasyStr path = store->GetStr(Section, EasyStr("SelectedCutFile") + n, "");
    // The first blank entry ends the list. A path whose file has gone is left out, but reading
    // goes on with the next number.
    if (path.IsEmpty()) break;
    if (path_exists(path)) CutFiles.Add(path);
  }
  bool converted = false;
  // Old shortcuts are looked at on the first load only, and the setting is stored once an old file
  // has been found, converted now or earlier.
  if (first_load && store->GetInt(Section, "Updated24Shortcuts", 0) == 0) {
    EasyStr dat = WriteDir + "/shortcuts.dat";
    if (path_exists(dat)) {
      if (GetCSFInt("Shortcuts", "Done25Update", 0, dat) == 0) {
        ConvertOldShortcuts(dat);
        converted = true;
      }
      store->SetInt(Section, "Updated24Shortcuts", 1);
    }
  }
  // Defaults are written only when the configured folder was not found and no old shortcuts were
  // converted.
  if (first_load && folder_new && !converted) CreateDefaultCuts();
  // Comes after CutFiles, CurrentCutSel and its type are settled, since it reads all three.
  LoadAllCuts(true);
  if (IsVisible()) Hide();
  LoadPosition(store);
  if (store->GetInt(Section, "Visible", 0)) Show();
  return true;
}

bool TShortcutBox::SaveData(bool final_save, ConfigStoreFile* store)
{
  SavePosition(final_save, store);
  store->SetStr(Section, "CurrentCutSel", CurrentCutSel);
  store->SetInt(Section, "CurrentCutSelType", CurrentCutSelType);
  store->SetStr(Section, "CutDir", CutDir);
  for (int i = 0; i < CutFiles.NumStrings; i++)
    store->SetStr(Section, EasyStr("SelectedCutFile") + i, CutFiles[i].String);
  // A blank entry closes the list: if three files were saved before and two now,
  // "SelectedCutFile2" is blanked and LoadData stops there instead of taking up the old third
  // path.
  store->SetStr(Section, EasyStr("SelectedCutFile") + CutFiles.NumStrings, "");
  return true;
}
