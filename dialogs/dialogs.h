// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dialogs/dialog_base.h"
#include "shell/shell.h"
#include "support/easystr.h"
#include "support/easystringlist.h"
#include "support/dynamic_array.h"
#include "shell/shell.h"

class ConfigStoreFile;
struct SoundOutputDevice;
struct _XImage;
typedef struct _XImage XImage;
class gwk_button;
class gwk_dir_lv;
class gwk_dropdown;
class gwk_edit;
class gwk_listview;
class gwk_scrollbar;

// Display options, -128 to 128: set by the options window's Brightness/Contrast page.
extern int brightness, contrast;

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

// A drop-down's items as a page shows them: text and value, and the item selected (-1 none).
struct OptionItems {
  std::vector<std::pair<EasyStr, int>> items;
  int select = -1;
  int IndexOf(int value) const;  // -1 when no item has VALUE
};

// What the Ports page shows of one port: the sub-group (0 none, 1 device, 2 pipes, 3 file),
// the paths, the device permissions and whether a host device is open.
struct PortView {
  int group = 0;
  EasyStr path, pipe_input, file;
  bool allow_out = false, allow_in = false, open = false;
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

  // An empty macro file, named by the user when ASK is set (else "New Macro"), in the folder of
  // MacroSel or else MacroDir; its path, or "" when cancelled or when it cannot be made.
  EasyStr CreateMacroFile(bool ask);
  // The Macros page's record and play buttons for PATH (empty: the selection) of folder-view
  // type TYPE; nothing unless the page is shown.
  void UpdateMacroRecordAndPlay(EasyStr path, int type);
  // The window's side of the two macro calls (null while it is closed): the name prompt,
  // which gives "" for Cancel, and the page update.
  static EasyStr (*AskMacroName)(const char* initial);
  static void (*MacroPageUpdate)(EasyStr path, int type);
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

  // options_sound.cpp: the Sound page and recording, callable with the window open or not.
  OptionItems SoundDevices, SoundFormats;  // the device and format lists the page shows
  // The device to select among DEVICES for the stored NAME: the last whose name matches
  // ignoring case, else the last default output, else index 0.
  static int ChooseSoundDevice(const std::vector<SoundOutputDevice>& devices, const char* name);
  void FillSoundDevicesDD();
  // WAV recording on or off; on is refused with a message while there is no sound output.
  void SetRecord(bool on);
  // The sound output type MODE, remembered as the last non-mute one when REMEMBER is set.
  void SoundModeChange(int mode, bool remember, bool);
  void UpdateRecordBut();
  static void ChangeSoundFormat(int bits, int channels);
  void SoundLibraryPicked(int lib);
  void SoundDevicePicked(const char* name);
  static void SoundFormatPicked(int value);
  void InternalSpeakerToggled();
  // A WAV file chosen: it becomes WAVOutputFile and its folder WAVOutputDir; empty: nothing.
  void WAVFileChosen(const char* path);
  static OptionItems FrequencyItems();
  static OptionItems DelayItems();

  // options_ports.cpp: the Ports page's actions on port K.
  static OptionItems PortTypeItems(int k);
  static PortView PortViewOf(int k);
  void UpdatePortDisplay(int k);
  void PortTypePicked(int k, int type);
  void PortPermissionSet(int k, int dir, bool on);  // dir 0 output, 1 input
  bool PortOpenToggled(int k);  // whether the toggle shows open afterwards
  void PortPathEdited(int k, int j, const char* text);  // j 2 device, 10 output pipe, 12 input
  void PortPathChosen(int k, int j, const char* path);  // j 1 device, 11, 13 pipes
  void PortFileChosen(int k, const char* path);
  void PortEmptyFile(int k);

  // options_display.cpp: the Display and Brightness/Contrast pages.
  static int FrameskipItem();
  static void FrameskipPicked(int item);
  bool ChangeBorderModeRequest(int border);
  int BorderPicked(int item);  // the item the drop-down shows afterwards
  static void GrilleToggled(bool on);
  static void WindowSizeToggled(int row, bool on);
  void ScreenShotFolderChosen(const char* path);
  // Paints the colour test image into IMAGE (any size and depth).
  static void DrawBrightnessBitmap(XImage* image);
  // The brightness (bar 10) or contrast (bar 11) slider at POSITION (value + 128): the value
  // set and the host palette remade.
  static void BrightnessContrastMoved(int id, int position);

  // options_osd.cpp: the On Screen Display page. The time items, showing VALUE's item (or
  // "Off" for a value without one, which is kept).
  static OptionItems OSDTimeItems(int value);
  void ChangeOSDDisable(bool disable);

  // options_paths.cpp: the Paths and VQX pages and the folder views.
  static void ComlineEdited(int id, const char* text);  // edit ids 15000-15999
  static void VQXDisplaySizePicked(int size);
  static void VQXModelPicked(int model);
  static bool VQX6301Toggled(bool on);  // the box's state afterwards
  static bool KeyClick();
  static void KeyClickToggled(bool on);
  void FolderViewSelected(int view_id, const char* path);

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
  void CreateMacrosPage();
  void CreateProfilesPage();
  // profiles.cpp: the profile at PATH loaded but for its skipped groups, the machine it names
  // made pending. False, with a message and nothing changed, for a file that cannot be read
  // whole or holds no key.
  bool LoadProfile(const char* path);
  void UpdateProfileDisplay(EasyStr path, int type);
  static void (*ProfilePageUpdate)(EasyStr path, int type);  // the page's side, while shown
  static void (*RaiseWindow)();
  void CreateSoundPage();
  void CreatePortsPage();
  void CreateDisplayPage();
  void CreateBrightnessPage();
  void CreatePathsPage();
  void CreateVQXPage();
  void CreateOSDPage();
  // The test picture over the whole screen until a click; the rest of the program runs on.
  void FullscreenBrightnessBitmap();
  static int dir_lv_notify_proc(gwk_dir_lv* dlv, int code, intptr_t value);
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

// The groups of a profile, in the page's order: the name (also the key in [ProfileSections])
// and the id that indexes the skip flags; ended by a null name.
struct TProfileSection {
  const char* name;
  int id;
};
extern const TProfileSection ProfileSection[];
constexpr int PROFILE_LOAD = 8192, PROFILE_SKIP = 4096;  // values in [ProfileSections]

// The options window's X side, installed when the display opens; null members do nothing.
struct TOptionBoxWindow {
  void (*Show)();
  void (*Hide)();
  void (*MachineUpdate)();
  void (*TOSRefresh)(const char* select);
};
extern TOptionBoxWindow options_window;

// The pages' X side: what the window shows of the state the headless actions change. Null
// members (no window, or the page not shown) do nothing.
struct TOptionPagesX {
  void (*SoundListsChanged)();     // device and format drop-downs from OptionBox's lists
  void (*RecordButChanged)(bool on);
  void (*SoundModeShown)(int mode);
  void (*InternalSpeakerShown)(bool on);
  void (*PortShown)(int k, const PortView& view);
  void (*BrightnessChanged)();     // the test image repainted, the labels set
  void (*OSDDisableShown)(bool on);
};
extern TOptionPagesX options_pages_x;

// The suggestions for each command line of the Paths page, each row ended by a null entry.
extern const char* const Comlines_Default[5][8];

// Clamped readings of the options' numbers, shared by the settings and the pages.
int OptionsClamp(int value, int lo, int hi);

// The X side of a tool window, installed with the dialogs' X side; null members: the window
// never opens.
struct TDialogWindowX {
  void (*Show)();
  void (*Hide)();
};

// The information window: its page and position in [GeneralInfo], the pages it lists
// (general_info.cpp); its window is the X side's (info_x11.cpp), reached through info_window.
class TGeneralInfo : public TPlixDialog {
public:
  enum { PAGE_ABOUT = 0, PAGE_LINKS = 2, PAGE_WIN32_README = 3, PAGE_README = 4, PAGE_HOWTO = 5,
         PAGE_FAQ = 7 };
  int Page = 3;
  int SearchPosition = 0;  // where the next search of the document starts
  TGeneralInfo() { Section = "GeneralInfo"; }
  void Show();
  void Hide();
  bool ToggleVisible();  // whether the window shows afterwards
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip);
  bool SaveData(bool final_save, ConfigStoreFile* store);

  // A page of the list: its text, its Ico16 entry (101 + icon) and its id.
  struct PageEntry {
    EasyStr text;
    int icon, page;
  };
  // The pages listed now, from the documents beside the program.
  static std::vector<PageEntry> ListedPages();
};
extern TDialogWindowX info_window;
// Stores the document search text in the settings file at once, unless that file is one the
// program does not write over; whether it was written.
bool InfoStoreSearchText(const char* text);
// The About page's acknowledgements, null-terminated.
extern const char* const Credits[];
extern TGeneralInfo InfoBox;

// The patches window: the chosen patch and the patch folder in [Patches], and applying the
// patch (patches_box.cpp); its window is the X side's (patches_x11.cpp), reached through
// patches_window.
class TPatchesBox : public TPlixDialog {
public:
  EasyStr SelPatch;  // the chosen patch's name, without ".stp"; empty when none
  EasyStr PatchDir;  // without a trailing "/"
  TPatchesBox() { Section = "Patches"; }
  void Show();
  void Hide();
  bool ToggleVisible();  // whether the window shows afterwards
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip);
  bool SaveData(bool final_save, ConfigStoreFile* store);
  // Applies the chosen patch to the machine and reports the outcome in a box.
  void ApplyPatch();
};
extern TDialogWindowX patches_window;
// The translated text section of patch files, "" when the language has none.
EasyStr PatchTranslatedSection();
extern TPatchesBox PatchesBox;

// dialog_objects.cpp: the dialogs' X side (every window's procedures and hooks), installed once
// the display is open.
void InstallDialogsX();
void InstallShortcutBoxX();     // shortcut_box_x11.cpp
void InstallJoystickConfigX();  // joystick_config_x11.cpp
// Closes every tool window, the hard-drive manager discarding its edits.
void CloseAllDialogs();

class gwk_button;
// hyperlink.cpp: the notify procedure of link buttons ("name|address"): a click hands the
// address to the web, FTP or e-mail command of Comlines; other links start nothing.
int hyperlink_np(gwk_button* button, int code, int* info);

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
