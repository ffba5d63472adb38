// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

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
