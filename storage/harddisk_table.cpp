// The hard-drive table: up to ten ST drive letters on host folders, copied into the GEMDOS
// layer's mount table by update_mount; and the hooks that record TOS's hard-disk vectors.
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/storage.h"

// Keeps drive entries in the first DriveCount slots of Drive, found by a linear search on the
// letter. NewDrive changes only this table; the GEMDOS layer sees a new drive once update_mount
// has rewritten its flags and paths for C to Z. The vector hooks are separate: five longs are read
// from ST memory, and zero means not recorded.
THardDiskWindowX harddisk_window;

bool hdimg_active = false;
uint32_t os_hdimg_init_vector = 0, os_hdimg_bpb_vector = 0, os_hdimg_rw_vector = 0,
         os_hdimg_boot_vector = 0, os_hdimg_mediach_vector = 0;

// The mount table starts empty; the constructor leaves it alone, since the global object may be
// built before the table's strings are.
THardDiskManager::THardDiskManager() {
  Section = "HardDrives";
  for (int i = 0; i < MAX_DRIVES; i++) Drive[i].Letter = char('C' + i);
}

THardDiskManager::~THardDiskManager() { Hide(); }

void THardDiskManager::Show() {
  if (!Handle && harddisk_window.Show) harddisk_window.Show();
}

void THardDiskManager::Hide() {
  if (Handle && harddisk_window.Hide) harddisk_window.Hide();
}

bool THardDiskManager::ToggleVisible() {
  if (IsVisible()) Hide();
  else Show();
  return IsVisible();
}

bool THardDiskManager::IsMountedDrive(char letter) {
  if (letter < 'C') return false;
  for (int i = 0; i < DriveCount && i < MAX_DRIVES; i++)
    if (Drive[i].Letter == letter) return true;
  return false;
}

// An unknown letter yields RunDir, not an error, so update_mount asks IsMountedDrive first.
EasyStr THardDiskManager::GetMountedDrivePath(char letter) {
  if (letter >= 'C')
    for (int i = 0; i < DriveCount && i < MAX_DRIVES; i++)
      if (Drive[i].Letter == letter) return Drive[i].Path;
  return RunDir;
}

void THardDiskManager::update_mount() {
  for (char l = 'C'; l <= 'Z'; l++) {
    // 'C' gives 2, so slots 0 and 1, the floppy drives, are never touched here.
    const int d = l - 'A';
    if (!DisableHardDrives && IsMountedDrive(l)) {
      mount_flag[d] = true;
      mount_path[d] = GetMountedDrivePath(l);
    } else {
      mount_flag[d] = false;
      mount_path[d] = "";
    }
  }
  CheckResetDisplay(false);
}

bool THardDiskManager::NewDrive(const char* path) {
  if (DriveCount >= MAX_DRIVES) return false;
  EasyStr p = path;
  // "/st/games/" becomes "/st/games", while the root "/" keeps its only slash.
  if (p.Length() > 1 && p.RightChar() == '/') p = p.Lefts(p.Length() - 1);
  // Takes the lowest free letter: with C and E in use, the new drive becomes D.
  char letter = 'C';
  for (char l = 'C'; l <= 'Z'; l++) {
    bool used = false;
    for (int i = 0; i < DriveCount; i++) used |= Drive[i].Letter == l;
    if (!used) {
      letter = l;
      break;
    }
  }
  Drive[DriveCount].Path = p;
  Drive[DriveCount].Letter = letter;
  DriveCount++;
  return true;
}

void hdimg_init_vectors() {
  // The last long read starts at 0x47E and ends just below 0x482, hence the limit.
  if (!Mem_End_minus_4 || mem_len < 0x482) return;
  auto l = [](uint32_t ad) { return m68k_image_l(Mem_End_minus_4 - ad); };
  os_hdimg_init_vector = l(0x46A);
  os_hdimg_bpb_vector = l(0x472);
  os_hdimg_rw_vector = l(0x476);
  os_hdimg_boot_vector = l(0x47A);
  os_hdimg_mediach_vector = l(0x47E);
}

void hdimg_reset() {
  os_hdimg_init_vector = os_hdimg_bpb_vector = os_hdimg_rw_vector = os_hdimg_boot_vector =
      os_hdimg_mediach_vector = 0;
}

void hdimg_intercept_init() {}

void hdimg_intercept(uint32_t address) {
  // Without the zero test, address 0 would match a vector that was never recorded.
  if (os_hdimg_init_vector && address == os_hdimg_init_vector) hdimg_intercept_init();
}
