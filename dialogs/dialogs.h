// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

#include <vector>

#include "dialogs/dialog_base.h"
#include "support/easystr.h"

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
  // Its sections [Options], [Machine], [Display], [Sound], [MIDI] and [Paths]: kept as read
  // until the window exists.
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip) { return true; }
  bool SaveData(bool final_save, ConfigStoreFile* store) { return true; }
  void Show() {}
  void Hide() {}
};
extern TOptionBox OptionBox;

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
// Closes every tool window, the hard-drive manager discarding its edits.
void CloseAllDialogs();

class gwk_button;
// hyperlink.cpp: the notify procedure of link buttons ("name|address"): a click hands the
// address to the web, FTP or e-mail command of Comlines; other links start nothing.
int hyperlink_np(gwk_button* button, int code, int* info);
