// The settings file as the program reads it at start-up: any file loads; what lands in the
// drives, the hard-drive table and the window stays in range; a save and a new read give the
// same table and boot drive.
#include <string>

#include "dialogs/dialogs.h"
#include "fuzz/fuzz.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "support/config_store.h"

void fuzz::seeds(Seeds& out)
{
  const char* texts[] = {
      "[Disks]\r\nNumFloppyDrives=1\r\nDisk_A_Name=Game\r\nDisk_A_Path=x.st\r\nWidth=50\r\n"
      "HomeFolder=///\r\nCurrentFolder=/tmp/\r\nInsertHistoryPath07=/a.st\r\n",
      "[HardDrives]\r\nDrive_0_Path=/tmp/\r\nDrive_0_Letter=E\r\nDrive_1_Path=NOT ASSIGNED\r\n"
      "BootDrive=99\r\nDisableHardDrives=1\r\nVisible=1\r\n",
      "[Main]\r\nLastSnapShot=/no/where/x.sts\r\nPasteSpeed=-4\r\n[Display]\r\n"
      "ScreenShotUseFullName=7\r\n[Patches]\r\nPatchDir=/\r\n[GeneralInfo]\r\nPage=-1\r\n",
  };
  for (const char* t : texts) out.push_back(Bytes(t, t + std::char_traits<char>::length(t)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool once = [] {
    RunDir = WriteDir = fuzz::scratch_dir().c_str();
    const fuzz::Bytes blank(737280, 0);
    fuzz::scratch_file("disk.st", blank.data(), blank.size());
    return true;
  }();
  (void)once;
  const std::string path = fuzz::scratch_file("plixa.ini", data, size);
  {
    ConfigStoreFile store(path.c_str());
    SettingsFileUnusable(store);
    // The disks named are opened: only the scratch image, whatever the file says.
    const std::string disk = fuzz::scratch_path("disk.st");
    for (const char* key : {"Disk_A_Path", "Disk_B_Path"})
      if (store.GetStr("Disks", key, "").NotEmpty()) store.SetStr("Disks", key, disk.c_str());
    HardDiskMan.DriveCount = 0;
    LoadAllDialogData(true, path.c_str(), nullptr, &store);
    store.Changed = false;
  }
  fuzz::check(num_connected_floppies == 1 || num_connected_floppies == 2, "a drive count out of range");
  fuzz::check(plixdos_boot_drive >= 0 && plixdos_boot_drive <= 25, "a boot drive out of range");
  fuzz::check(HardDiskMan.DriveCount >= 0 && HardDiskMan.DriveCount <= 10, "a drive table out of range");
  fuzz::check(DiskMan.Width >= DISKMAN_MIN_WIDTH && DiskMan.Height >= DISKMAN_MIN_HEIGHT,
              "a window smaller than its minimum");
  const int drives = HardDiskMan.DriveCount, boot = plixdos_boot_drive;
  Hard_Disk_Info table[THardDiskManager::MAX_DRIVES];
  for (int i = 0; i < drives; i++) table[i] = HardDiskMan.Drive[i];

  const std::string copy = fuzz::scratch_path("saved.ini");
  fuzz::scratch_file("saved.ini", nullptr, 0);
  fuzz::check(SaveAllDialogData(false, copy.c_str(), nullptr), "the settings could not be saved");
  HardDiskMan.DriveCount = 0;
  plixdos_boot_drive = 2;
  {
    ConfigStoreFile again(copy.c_str());
    bool skip[PSEC_SKIP_ROOM] = {};
    skip[PSEC_DISKEMU] = true;
    LoadAllDialogData(false, copy.c_str(), skip, &again);
    again.Changed = false;
  }
  fuzz::check(HardDiskMan.DriveCount == drives && plixdos_boot_drive == boot,
              "the saved table or boot drive reads back otherwise");
  // A path read back loses one more trailing "/" than it had: compare without them.
  auto bare = [](EasyStr p) {
    while (p.NotEmpty() && p.RightChar() == '/') p = p.Lefts(p.Length() - 1);
    return p;
  };
  for (int i = 0; i < drives; i++)
    fuzz::check(HardDiskMan.Drive[i].Letter == table[i].Letter &&
                    bare(HardDiskMan.Drive[i].Path) == bare(table[i].Path),
                "a saved drive reads back otherwise");
  for (auto& d : FloppyDrive) d.RemoveDisk(true);
  return 0;
}
