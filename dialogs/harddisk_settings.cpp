// The hard-drive manager's section [HardDrives]: the table, the boot drive and the switch
// that disables every hard drive.
#include <cstring>

#include "dialogs/dialogs.h"
#include "storage/storage.h"
#include "support/config_store.h"

namespace {

constexpr const char* SECT = "HardDrives";
constexpr const char* NOT_ASSIGNED = "NOT ASSIGNED";

EasyStr drive_key(int n, const char* what) { return EasyStr("Drive_") + char('0' + n) + what; }

}  // namespace

bool THardDiskManager::LoadData(bool first_load, ConfigStoreFile* store, bool* skip)
{
  if (skip[PSEC_HARDDRIVES]) return true;
  Hide();  // closed as by "Cancel", so that what is read here stays
  // Drives made before the first load (the first-run wizard's) stay as they are.
  if (!(first_load && DriveCount > 0)) {
    DriveCount = 0;
    for (int n = 0; n < MAX_DRIVES; n++) {
      EasyStr path = store->GetStr(SECT, drive_key(n, "_Path"), NOT_ASSIGNED);
      if (path.NotEmpty() && path.RightChar() == '/') path = path.Lefts(path.Length() - 1);
      // Tested after the "/" goes, so that the next save cannot end the list earlier.
      if (path == NOT_ASSIGNED) break;
      // A CR can only come from a damaged file, and could not be saved again: the entry goes.
      if (strchr(path, '\r')) continue;
      Hard_Disk_Info& d = Drive[DriveCount++];
      d.Path = path;
      const char def[2] = {char('C' + n), 0};
      d.Letter = store->GetStr(SECT, drive_key(n, "_Letter"), def)[0];
      if (d.Letter == '\r') d.Letter = 0;  // no letter: never mounted, and saved as such
    }
  }
  const int boot = store->GetInt(SECT, "BootDrive", plixdos_boot_drive);
  if (boot >= 0 && boot <= 25) plixdos_boot_drive = boot;
  DisableHardDrives = store->GetInt(SECT, "DisableHardDrives", DisableHardDrives) != 0;
  update_mount();
  LoadPosition(store);
  if (store->GetInt(SECT, "Visible", 0)) Show();
  return true;
}

bool THardDiskManager::SaveData(bool final_save, ConfigStoreFile* store)
{
  SavePosition(final_save, store);
  for (int n = 0; n < MAX_DRIVES; n++) {
    if (n < DriveCount) {
      const char letter[2] = {Drive[n].Letter, 0};
      store->SetStr(SECT, drive_key(n, "_Letter"), letter);
      store->SetStr(SECT, drive_key(n, "_Path"), Drive[n].Path);
    } else {
      store->SetStr(SECT, drive_key(n, "_Letter"), NOT_ASSIGNED);
      store->SetStr(SECT, drive_key(n, "_Path"), NOT_ASSIGNED);
    }
  }
  store->SetInt(SECT, "BootDrive", plixdos_boot_drive);
  store->SetInt(SECT, "DisableHardDrives", DisableHardDrives);
  return true;
}
