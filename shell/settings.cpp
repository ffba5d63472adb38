// The settings file: every owner's LoadData and SaveData visited in one fixed order, the keys
// of [Main] and [Display] that belong to no window, and the start-up and shutdown entries. A
// profile is a settings file of the same format, loaded group by group through a skip array.
#include <cstring>
#include <initializer_list>

#include "core/core.h"
#include "core/options.h"
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/snapshot_files.h"
#include "storage/storage.h"
#include "support/config_store.h"
#include "support/host.h"
#include "video/draw.h"
#include "video/video.h"

EasyStr LastSnapShot, StateHist[10];
EasyStr AutoSnapShotName = "auto";
bool AutoLoadSnapShot = true;
bool bAOT = false;
bool SettingsNotSaved = false;

namespace {

EasyStr folder_of(const EasyStr& path)
{
  EasyStr folder = path;
  char* slash = strrchr(folder.c_str(), '/');
  if (slash) *slash = 0;
  return EasyStr(folder.c_str());
}

// The main window's geometry as it would be without the borders that automatic borders show
// at this moment.
void main_window_geometry(int* left, int* top, int* width, int* height)
{
  *left = *top = *width = *height = 0;
  if (!shell_x.MainWindowRect || !shell_x.MainWindowRect(left, top, width, height)) return;
  if (border != 3 || !ResChangeResize) return;
  const int r = screen_res < 0 || screen_res > 3 ? 0 : screen_res;
  const int size = WinSizeIndex(r, WinSizeForRes[r]);
  const int sx = WinSize[r][size][0] / WinSize[r][0][0];
  const int sy = WinSize[r][size][1] / WinSize[r][0][1];
  const int t = VQXOption.BorderSize == 3 ? 36 : 30;
  *left += sx * SideBorderSize;
  *width -= 2 * sx * SideBorderSize;
  *top += sy * t;
  *height -= sy * (BottomBorderSize + t);
}

}  // namespace

bool SettingsFileUnusable(ConfigStoreFile& store)
{
  if (store.ReadFailed) return true;
  if (store.Keys.NumItems > 0) return false;
  // Open keeps the file's length in Text; any byte but white space makes it no settings file.
  const char* t = store.Text.c_str();
  for (int i = 0; i < store.Text.Length(); i++) {
    const char c = t[i];
    if (c != 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n') return true;
  }
  return false;
}

EasyStr UnstorablePathMessage(const char* path)
{
  if (!std::strpbrk(path, "\r\n")) return "";
  return EasyStr(path) + " " +
         Translation("cannot be used: its name holds a line break, which the settings file cannot store.");
}

void LoadAllDialogData(bool first_load, EasyStr path, bool* skip, ConfigStoreFile* store)
{
  bool no_skip[PSEC_SKIP_ROOM] = {};
  if (!skip) skip = no_skip;
  ConfigStoreFile own;
  if (!store) {
    own.Open(path);
    store = &own;
  }
  if (!skip[PSEC_SNAP]) {
    const EasyStr snaps = WriteDir + "/" + Translation("memory snapshots");
    LastSnapShot = store->GetStr("Main", "LastSnapShot", snaps + "/");
    const uint32_t attrs = GetFileAttributes(folder_of(LastSnapShot));
    if (attrs == HOST_ATTR_INVALID || !(attrs & HOST_ATTR_DIRECTORY)) {
      LastSnapShot = snaps;
      CreateDirectory(snaps, nullptr);
      LastSnapShot += "/";
    }
    for (int i = 0; i < 10; i++)
      StateHist[i] = store->GetStr("Main", EasyStr("SnapShotHistory") + char('0' + i), "");
  }
  if (!skip[PSEC_PASTE]) PasteSpeed = store->GetInt("Main", "PasteSpeed", PasteSpeed);

  DiskMan.LoadData(first_load, store, skip);
  JoyConfig.LoadData(first_load, store, skip);
  OptionBox.LoadData(first_load, store, skip);
  InfoBox.LoadData(first_load, store, skip);
  ShortcutBox.LoadData(first_load, store, skip);
  PatchesBox.LoadData(first_load, store, skip);

  if (!skip[PSEC_POSSIZE]) {
    bAOT = store->GetInt("Main", "AOT", 0) != 0;
    Disp.GoToFullscreenOnRun =
        store->GetInt("Main", "GoToFullscreenOnRun", Disp.GoToFullscreenOnRun) != 0;
    if (shell_x.ButtonsChanged) shell_x.ButtonsChanged();
  }
  // A command-line keyword stays in force unless the file holds 0 or 1.
  const int full_name = store->GetInt("Display", "ScreenShotUseFullName", 99);
  if (full_name == 0 || full_name == 1) ScreenShotUseFullName = full_name;
  const int add_num = store->GetInt("Display", "ScreenShotAlwaysAddNum", 99);
  if (add_num == 0 || add_num == 1) ScreenShotAlwaysAddNum = add_num;

  if (store == &own) own.Close();
  PortsOpenAll();
}

bool SaveAllDialogData(bool final_save, EasyStr path, ConfigStoreFile* store)
{
  ConfigStoreFile own;
  if (!store) {
    own.Open(path);
    store = &own;
  }
  if (AutoSnapShotName.Empty()) AutoSnapShotName = "auto";
  int left, top, width, height;
  main_window_geometry(&left, &top, &width, &height);
  store->SetInt("Main", "Left", left);
  store->SetInt("Main", "Top", top);
  store->SetInt("Main", "Width", width);
  store->SetInt("Main", "Height", height);
  store->SetStr("Main", "Maximized", "0");
  store->SetStr("Main", "AOT", bAOT ? "1" : "0");
  store->SetInt("Main", "GoToFullscreenOnRun", Disp.GoToFullscreenOnRun);
  store->SetStr("Main", "LastSnapShot", LastSnapShot);
  for (int i = 0; i < 10; i++)
    store->SetStr("Main", EasyStr("SnapShotHistory") + char('0' + i), StateHist[i]);
  store->SetInt("Main", "PasteSpeed", PasteSpeed);
  // Only a missing key is written: 99 marks it as not set.
  for (const char* key : {"ScreenShotUseFullName", "ScreenShotAlwaysAddNum"})
    if (store->GetInt("Display", key, 999) == 999) store->SetInt("Display", key, 99);

  DiskMan.SaveData(final_save, store);
  JoyConfig.SaveData(final_save, store);
  OptionBox.SaveData(final_save, store);
  InfoBox.SaveData(final_save, store);
  ShortcutBox.SaveData(final_save, store);
  PatchesBox.SaveData(final_save, store);

  if (store == &own) return own.Close();
  return true;
}

void LoadState(ConfigStoreFile* store)
{
  LoadAllDialogData(true, INIFile, nullptr, store);  // opens the host joysticks and ports too
  LoadScrollerTexts(osd_scroller_array, RunDir + "/plixa.new");
}

// Every setting, then the automatic saved state.
void SaveState(ConfigStoreFile* store)
{
  SaveAllDialogData(true, INIFile, store);
  SnapShotSaveAuto();
}
