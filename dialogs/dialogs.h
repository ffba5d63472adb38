// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/dialog_base.h"
#include "shell/shell.h"
#include "support/easystr.h"

class ConfigStoreFile;
class gwk_button;
class gwk_dropdown;
class gwk_edit;
class gwk_listview;
class gwk_scrollbar;

// Display options, -128 to 128: set by the options window's Brightness/Contrast page.
extern int brightness, contrast;

// The Startup page's automatic saved state.
extern bool AutoLoadSnapShot;
extern EasyStr AutoSnapShotName;

// One image of the options window's TOS list.
struct TOSListEntry {
  EasyStr name;   // file name in the program folder (the link's own name for a link)
  EasyStr path;   // the image read: the link's target for a link
  int version = 0, country = 0, date = 0;  // header words at 2, 0x1D (byte), 0x1E
};

// The TOS list as a refresh finds it: the items, the one to select (-1 none), or that the
// running image lies outside the folder and a link to it is to be made first.
struct TOSListPlan {
  std::vector<TOSListEntry> entries;
  int select = -1;
  bool link_running = false;
};

// The extended-monitor modes of monitor choices 2-8: width, height, planes.
extern const int extmon_res[7][3];

// The options window, and the keeper of the machine changes that wait for the next cold reset.
class TOptionBox : public TPlixDialog {
public:
  TOptionBox();

  int Page = 9;  // page shown when the window opens
  bool RecordWarnOverwrite = true;
  EasyStr WAVOutputDir, ROM_Add_Dir, LastCartFile;
  // Machine changes waiting for the next cold reset: bank-size codes (-1 none), the monitor
  // (-1 none, 0 colour, 1 monochrome, 2-8 extended-monitor modes) and a TOS image path.
  int NewMemConf0 = -1, NewMemConf1 = -1, NewMonitorSel = -1;
  EasyStr NewROMFile;
  int TOSSort = 0;  // 0 version, 1 country, 2 date, -3 name
  bool TOSSortDescend = false;
  EasyStr MacroDir, MacroSel, ProfileDir, ProfileSel;
  EasyStr LastIconPath, LastIconSchemePath;

  bool NeedReset() const
  {
    return NewMemConf0 >= 0 || NewMonitorSel >= 0 || NewROMFile.NotEmpty();
  }

  // options.cpp: the pending changes. Each stores a choice, dropping it when it equals the
  // running machine, and updates the reset icon.
  void ChooseMemory(int bank0, int bank1);
  void ChooseMonitor(int sel);
  void ChooseTOS(const char* path);  // relative paths are in RunDir
  // The monitor choice of the running machine.
  static int GetCurrentMonitorSel();
  // The Machine page's memory item (0 "512Kb" .. 4 "14 MB") for the machine or the pending
  // change.
  int MemorySelection() const;
  // The automatic saved state's name as a plain file name of the write folder: "/" becomes
  // "-", nothing gives "auto".
  static EasyStr PlainSnapShotName(EasyStr name);
  // The CPU speed picked: held to 8-128 MHz and applied at once.
  static void SetCpuSpeed(int hz);

  // options_tos.cpp
  // Index of the flag icon (IcoTOSFlags) for a TOS country code; -1 for a country without one.
  static int TOSLangToFlagIdx(int country);
  // The TOS images of FOLDER, in the list's order. SAME_VERSION gets the path of the first
  // image whose version is VERSION ("" none).
  static std::vector<TOSListEntry> TOSScanFolder(const char* folder, int sort, bool descend,
                                                 int version, EasyStr* same_version);
  // The version, country and date of an image the list shows: an IMG or ROM file of at least
  // 32 bytes that is a TOS image and not of version 0x81AA.
  static bool TOSReadImage(const char* path, TOSListEntry* e);
  // A refresh of FOLDER selecting SELECT (empty: the pending image, else the running one),
  // else the image of the running version, else the running image, else the first.
  TOSListPlan TOSPlanList(const char* folder, EasyStr select) const;
  // The list item's text: version, name, date and path, separated by 0x01.
  static EasyStr TOSItemText(const TOSListEntry& e);
  // A free name in FOLDER for a link to TARGET: its file name, then with "(2)", "(3)"...
  // before the extension. Empty when none is free.
  static EasyStr TOSLinkName(const char* folder, const char* target);
  // A link in FOLDER to TARGET; false when it could not be made.
  static bool TOSMakeLink(const char* folder, const char* target);

  // options_settings.cpp: the settings of every page. SKIP (may be null) holds a flag per
  // group; a group whose flag is set is not read.
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip);
  bool SaveData(bool final_save, ConfigStoreFile* store);
  // Sound output restarted at the requested rate.
  static void UpdateSoundFreq();

  // The window, when there is one (options_window); these do nothing without it.
  void Show();
  void Hide();
  bool ToggleVisible();
  // options_x11.cpp and the page files: the window. Pages are built into the page area by
  // CreatePage; every control reports to the procedure of its kind, which acts on its id.
  void ShowWindow();
  void HideWindow();
  void CreatePage(int page);
  void CreateMachinePage();
  void CreateTOSPage();
  void CreateGeneralPage();
  void CreateStartupPage();
  static void EnableBorderOptions(bool) {}
  static int WinProc(TOptionBox* box, Window win, XEvent* ev);
  static int listview_notify_proc(gwk_listview* lv, int code, intptr_t value);
  static int button_notify_proc(gwk_button* but, int code, int* info);
  static int dd_notify_proc(gwk_dropdown* dd, int code, int value);
  static int edit_notify_proc(gwk_edit* ed, int code, int value);
  static int scrollbar_notify_proc(gwk_scrollbar* sb, int code, int value);

  // The Machine and TOS pages brought up to date with the machine and the pending changes.
  void MachineUpdateIfVisible();
  // The TOS list refilled, selecting SELECT (else the pending or running image).
  void TOSRefreshBox(EasyStr select);
};
extern TOptionBox OptionBox;

// The options window's X side, installed when the display opens; null members do nothing.
struct TOptionBoxWindow {
  void (*Show)();
  void (*Hide)();
  void (*MachineUpdate)();
  void (*TOSRefresh)(const char* select);
};
extern TOptionBoxWindow options_window;

// Clamped readings of the options' numbers, shared by the settings and the pages.
int OptionsClamp(int value, int lo, int hi);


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
// Closes every tool window, the hard-drive manager discarding its edits.
void CloseAllDialogs();
