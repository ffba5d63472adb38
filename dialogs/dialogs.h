// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

#include "dialogs/dialog_base.h"
#include "support/easystr.h"
#include "support/easystringlist.h"
#include "support/dynamic_array.h"
#include "shell/shell.h"

// Display options, -128 to 127: set by the options window's Brightness/Contrast page.
extern int brightness, contrast;

// The options window.
class TOptionBox : public TPlixDialog {
public:
  // Machine changes waiting for the next cold reset: bank-size codes (-1 none), the monitor
  // (-1 none, 0 colour, 1 monochrome, 2-8 extended-monitor modes) and a TOS image path.
  int NewMemConf0 = -1, NewMemConf1 = -1, NewMonitorSel = -1;
  EasyStr NewROMFile;
  bool NeedReset() const
  {
    return NewMemConf0 >= 0 || NewMonitorSel >= 0 || NewROMFile.NotEmpty();
  }

  // Index of the flag icon (IcoTOSFlags) for a TOS country code; -1 for a country without one.
  static int TOSLangToFlagIdx(int country);

  // The macro folder and the item selected in it (a macro file, a folder, or empty).
  EasyStr MacroDir, MacroSel;
  // An empty macro file, named by the user when ASK is set (else "New Macro"), in the folder of
  // MacroSel or else MacroDir; its path, or "" when cancelled or when it cannot be made.
  EasyStr CreateMacroFile(bool ask);
  // The Macros page's record and play buttons for PATH (empty: the selection) of folder-view
  // type TYPE; nothing unless the page is shown.
  void UpdateMacroRecordAndPlay(EasyStr path, int type);
  void SetRecord(bool on);  // WAV recording on or off
  // The sound output type MODE, remembered as the last non-mute one when REMEMBER is set.
  void SoundModeChange(int mode, bool remember, bool);
  // The window's side of the two macro calls (null while it is closed): the name prompt,
  // which gives "" for Cancel, and the page update.
  static EasyStr (*AskMacroName)(const char* initial);
  static void (*MacroPageUpdate)(EasyStr path, int type);
  // Its sections [Options], [Machine], [Display], [Sound], [MIDI] and [Paths]: kept as read
  // until the window exists.
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip) { return true; }
  bool SaveData(bool final_save, ConfigStoreFile* store) { return true; }
  void Show() {}
  void Hide() {}
};
extern TOptionBox OptionBox;

// The information window: its page and position in [GeneralInfo] (general_info.cpp).
class TGeneralInfo : public TPlixDialog {
public:
  int Page = 3;
  TGeneralInfo() { Section = "GeneralInfo"; }
  // The window is not built yet: it never opens.
  void Show() {}
  void Hide() {}
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip);
  bool SaveData(bool final_save, ConfigStoreFile* store);
};
extern TGeneralInfo InfoBox;

// The patches window: the chosen patch and the patch folder in [Patches] (patches_box.cpp).
class TPatchesBox : public TPlixDialog {
public:
  EasyStr SelPatch, PatchDir;
  TPatchesBox() { Section = "Patches"; }
  // The window is not built yet: it never opens.
  void Show() {}
  void Hide() {}
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip);
  bool SaveData(bool final_save, ConfigStoreFile* store);
};
extern TPatchesBox PatchesBox;

// dialog_objects.cpp: the dialogs' X side (every window's procedures and hooks), installed once
// the display is open.
void InstallDialogsX();
void InstallShortcutBoxX();     // shortcut_box_x11.cpp
void InstallJoystickConfigX();  // joystick_config_x11.cpp
// Closes every tool window, the hard-drive manager discarding its edits.
void CloseAllDialogs();


// The shortcuts window's state and its shortcut files. The window itself hooks in through
// WindowShow and WindowHide; without it the files and the active set work alike.
// The joystick window's state and its settings ([Joysticks], [PCJoystick n], [Joystick n]).
// The window hooks in through WindowShow and WindowHide.
class TJoystickConfig : public TPlixDialog {
public:
  TJoystickConfig();
  bool ConfigST = true;  // the ST page is shown, else the PC page
  int PCJoyEdit = 0;     // host joystick shown on the PC page, 0-7
  static int BasePort;   // first Joy index of the pair on the ST page: 0, 2, 4 or 6
  void Show();
  void Hide();
  static void (*WindowShow)();
  static void (*WindowHide)();
  // joystick_settings.cpp. Values the window could not set are brought into its ranges.
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* disabled_sections);
  bool SaveData(bool final_save, ConfigStoreFile* store);
};
extern TJoystickConfig JoyConfig;
extern int nJoySetup;  // the set-up (0-2) that Joy holds a working copy of

class TShortcutBox : public TPlixDialog {
public:
  TShortcutBox() { Section = "Shortcuts"; }
  EasyStr CutDir;         // the shortcut folder, no trailing "/"
  EasyStr CurrentCutSel;  // the item selected in the window: the edited file, or a folder
  // -1 the parent entry, 0 a folder or nothing, 1 an inactive shortcut file, 2 an active one
  int CurrentCutSelType = 0;
  void Show();
  void Hide();
  static void (*WindowShow)();
  static void (*WindowHide)();

  // shortcut_files.cpp
  // Appends the entries of SECTION of the shortcut file at PATH to ARRAY, their macro paths to
  // LIST. An entry that does not fit its fields is skipped with a message naming the file and
  // the entry; a missing or unreadable file gives none.
  static void LoadShortcutInfo(DynamicArray<TYPE_SHORTCUTINFO>& array, EasyStringList& list,
                               const char* path, const char* section);
  // The same from a store already read; NAME is the file named in messages.
  static void LoadShortcutInfo(DynamicArray<TYPE_SHORTCUTINFO>& array, EasyStringList& list,
                               ConfigStoreFile& store, const char* section, const char* name);
  // ARRAY as the [Shortcuts] entries of the file at PATH, other keys kept; false (the file as it
  // was) when it could not be written.
  static bool SaveShortcutInfo(DynamicArray<TYPE_SHORTCUTINFO>& array, const char* path);
  void LoadAllCuts(bool with_edited);  // the active set from CutFiles (and the edited file)
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* disabled_sections);
  bool SaveData(bool final_save, ConfigStoreFile* store);
  // The first load's one-time work, exposed for the tests: the conversion of an older
  // "shortcuts.dat" and the default set.
  void ConvertOldShortcuts(const char* dat_path);
  void CreateDefaultCuts();

  // Keeping CutFiles in step with the folder view. Paths compare exactly, and a folder holds
  // what lies below it whole component by component (".../sub" never holds ".../sub2/...").
  void CutFileRenamed(const char* new_path);  // the edited file got a new name
  void CutFileSetActive(const char* path, bool active);
  void CutFolderRenamed(const char* old_path, const char* new_path);
  void CutPathDeleted(const char* path);  // a file, or a folder with all below it
};
extern TShortcutBox ShortcutBox;
