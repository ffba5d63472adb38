// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dialogs/dialog_base.h"
#include "shell/shell.h"
#include "support/easystr.h"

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
  void SetRecord(bool on);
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
  void UpdateMacroRecordAndPlay(EasyStr, int);
  void UpdateProfileDisplay(EasyStr, int);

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
  void (*MacroSelChanged)();
  void (*ProfileSelChanged)();
};
extern TOptionPagesX options_pages_x;

// The suggestions for each command line of the Paths page, each row ended by a null entry.
extern const char* const Comlines_Default[5][8];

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
