// The disk manager's section [Disks]: the drives and their disks, the window and its folders,
// the histories and the options; the hard-drive manager's section follows it in both
// directions.
#include <algorithm>

#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "support/config_store.h"
#include "support/host.h"

namespace {

constexpr const char* SECT = "Disks";

bool is_folder(const EasyStr& path)
{
  const uint32_t attrs = GetFileAttributes(path);
  return attrs != HOST_ATTR_INVALID && (attrs & HOST_ATTR_DIRECTORY);
}

EasyStr without_trailing_slash(EasyStr path)
{
  if (path.NotEmpty() && path.RightChar() == '/') path = path.Lefts(path.Length() - 1);
  return path;
}

bool get_bool(ConfigStoreFile* store, const char* key, bool def)
{
  return store->GetInt(SECT, key, def) != 0;
}

uint16_t get_u16(ConfigStoreFile* store, const char* key, uint16_t def)
{
  return uint16_t(store->GetInt(SECT, key, def));
}

EasyStr history_key(const char* word, int drive, int entry)
{
  return EasyStr(word) + char('0' + drive) + char('0' + entry);
}

}  // namespace

bool TDiskManager::LoadData(bool first_load, ConfigStoreFile* store, bool* skip)
{
  if (!skip[PSEC_DISKEMU]) {
    const int n = store->GetInt(SECT, "NumFloppyDrives", num_connected_floppies);
    if (n == 1 || n == 2) SetNumFloppies(n);
    floppy_instant_sector_access = get_bool(store, "QuickDiskAccess", floppy_instant_sector_access);
    FloppyArchiveIsReadWrite = get_bool(store, "FloppyArchiveIsReadWrite", FloppyArchiveIsReadWrite);
    for (int d = 0; d < 2; d++) {
      const EasyStr prefix = EasyStr("Disk_") + char('A' + d) + "_";
      if (first_load && BootDisk[d].NotEmpty()) continue;  // the command line's disk wins
      const EasyStr name = store->GetStr(SECT, prefix + "Name", "");
      if (name.Empty()) continue;
      const EasyStr path = store->GetStr(SECT, prefix + "Path", "");
      const EasyStr entry = store->GetStr(SECT, prefix + "DiskInZip", "");
      if (path.NotEmpty()) InsertDisk(d, name, path, false, true, entry, true, false);
    }
  }
  if (!skip[PSEC_DISKMAN]) {
    // Sizes are kept between the window's minimum and the screen.
    Width = store->GetInt(SECT, "Width", Width);
    Height = store->GetInt(SECT, "Height", Height);
    if (GetScreenWidth() > 0) Width = std::min(Width, GetScreenWidth());
    if (GetScreenHeight() > 0) Height = std::min(Height, GetScreenHeight());
    Width = std::max(Width, DISKMAN_MIN_WIDTH);
    Height = std::max(Height, DISKMAN_MIN_HEIGHT);
    Maximized = get_bool(store, "Maximized", false);
    FSWidth = store->GetInt(SECT, "FSWidth", FSWidth);
    FSHeight = store->GetInt(SECT, "FSHeight", FSHeight);
    FSMaximized = get_bool(store, "FSMaximized", false);
    HomeFolder = without_trailing_slash(store->GetStr(SECT, "HomeFolder", HomeFolder));
    CurrentFolder = without_trailing_slash(store->GetStr(SECT, "CurrentFolder", CurrentFolder));
    if (HomeFolder.Lefts(2) == "//" || (HomeFolder.NotEmpty() && !is_folder(HomeFolder)))
      HomeFolder = RunDir;
    if (CurrentFolder.Lefts(2) == "//") CurrentFolder = RunDir;
    else if (CurrentFolder.NotEmpty() && !is_folder(CurrentFolder)) CurrentFolder = HomeFolder;
    for (int i = 0; i < 10; i++)
      QuickFol[i] = store->GetStr(SECT, EasyStr("QuickFol") + char('0' + i), QuickFol[i]);
    for (int d = 0; d < 2; d++) {
      for (int k = 0; k < 10; k++) {
        _DM_INSERT_STRUCT& h = InsertHistory[d][k];
        h.Name = store->GetStr(SECT, history_key("InsertHistoryName", d, k), h.Name);
        h.Path = store->GetStr(SECT, history_key("InsertHistoryPath", d, k), h.Path);
        h.DiskInZip = store->GetStr(SECT, history_key("InsertHistoryDiskInZip", d, k), h.DiskInZip);
      }
    }
    BytesPerSectorIdx = get_u16(store, "BytesPerSectorIdx", BytesPerSectorIdx);
    SecsPerTrackIdx = get_u16(store, "SecsPerTrackIdx", SecsPerTrackIdx);
    TracksIdx = get_u16(store, "TracksIdx", TracksIdx);
    SidesIdx = get_u16(store, "SidesIdx", SidesIdx);
    HideBroken = get_bool(store, "HideBroken", HideBroken);
    EjectDisksWhenQuit = get_bool(store, "EjectDisksWhenQuit", EjectDisksWhenQuit);
    DoubleClickAction = store->GetInt(SECT, "DoubleClickAction", DoubleClickAction);
    CloseAfterIRR = get_bool(store, "CloseAfterIRR", CloseAfterIRR);
    ContentListsFol = store->GetStr(SECT, "ContentListsFol", RunDir + "/contents");
    Hide();
    LoadPosition(store);
    if (store->GetInt(SECT, "Visible", 0)) Show();
  }
  HardDiskMan.LoadData(first_load, store, skip);
  return true;
}

bool TDiskManager::SaveData(bool final_save, ConfigStoreFile* store)
{
  SavePosition(final_save, store);
  store->SetInt(SECT, "Width", Width);
  store->SetInt(SECT, "Height", Height);
  store->SetInt(SECT, "Maximized", Maximized);
  store->SetInt(SECT, "FSWidth", FSWidth);
  store->SetInt(SECT, "FSHeight", FSHeight);
  store->SetInt(SECT, "FSMaximized", FSMaximized);
  store->SetStr(SECT, "CurrentFolder", CurrentFolder);
  store->SetStr(SECT, "HomeFolder", HomeFolder);
  for (int d = 0; d < 2; d++) {
    const EasyStr prefix = EasyStr("Disk_") + char('A' + d) + "_";
    const bool out = EjectDisksWhenQuit && final_save;
    store->SetStr(SECT, prefix + "Path", out ? EasyStr() : FloppyDrive[d].GetDisk());
    store->SetStr(SECT, prefix + "Name", FloppyDrive[d].DiskName);
    store->SetStr(SECT, prefix + "DiskInZip", FloppyDrive[d].DiskInZip);
  }
  if (final_save) {
    for (int d = 0; d < 2; d++) FloppyDrive[d].RemoveDisk(false);
  }
  for (int i = 0; i < 10; i++) store->SetStr(SECT, EasyStr("QuickFol") + char('0' + i), QuickFol[i]);
  for (int d = 0; d < 2; d++) {
    for (int k = 0; k < 10; k++) {
      const _DM_INSERT_STRUCT& h = InsertHistory[d][k];
      store->SetStr(SECT, history_key("InsertHistoryName", d, k), h.Name);
      store->SetStr(SECT, history_key("InsertHistoryPath", d, k), h.Path);
      store->SetStr(SECT, history_key("InsertHistoryDiskInZip", d, k), h.DiskInZip);
    }
  }
  store->SetInt(SECT, "BytesPerSectorIdx", BytesPerSectorIdx);
  store->SetInt(SECT, "SecsPerTrackIdx", SecsPerTrackIdx);
  store->SetInt(SECT, "TracksIdx", TracksIdx);
  store->SetInt(SECT, "SidesIdx", SidesIdx);
  store->SetInt(SECT, "HideBroken", HideBroken);
  store->SetInt(SECT, "EjectDisksWhenQuit", EjectDisksWhenQuit);
  store->SetInt(SECT, "DoubleClickAction", DoubleClickAction);
  store->SetInt(SECT, "CloseAfterIRR", CloseAfterIRR);
  store->SetInt(SECT, "NumFloppyDrives", num_connected_floppies);
  store->SetInt(SECT, "QuickDiskAccess", floppy_instant_sector_access);
  store->SetInt(SECT, "FloppyArchiveIsReadWrite", FloppyArchiveIsReadWrite);
  HardDiskMan.SaveData(final_save, store);
  return true;
}
