// Blank formatted disk images: zero sectors with a FAT12 boot sector, two FATs and an empty
// root directory of 112 entries, clusters of two sectors.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/shell.h"
#include "storage/storage.h"
#include "support/host.h"

namespace {

constexpr int ROOT_SECTORS = 112 * 32 / 512;

// Sectors per FAT: 3 below 2000 sectors and 5 from there, more where those cannot map every
// cluster; 0 when the disk cannot hold the boot sector, FATs, root and one cluster.
int fat_sectors(int sectors)
{
  for (int fat = sectors >= 2000 ? 5 : 3; fat < 64; fat++) {
    const int data = sectors - 1 - 2 * fat - ROOT_SECTORS;
    if (data < 2) return 0;
    const int clusters = data / 2;
    if ((clusters + 2) * 3 / 2 + 1 <= fat * 512) return fat;
  }
  return 0;
}

// The boot sector's big-endian words sum to 0x1234: TOS would run it.
bool boot_sector_executable(const uint8_t* b)
{
  uint16_t sum = 0;
  for (int i = 0; i < 512; i += 2) sum = uint16_t(sum + ((b[i] << 8) | b[i + 1]));
  return sum == 0x1234;
}

}  // namespace

bool TDiskManager::CreateDiskImage(const char* path, int Sectors, int SecsPerTrack, int Sides)
{
  const int fat = Sectors > 0 && Sectors <= 0xFFFF ? fat_sectors(Sectors) : 0;
  if (fat == 0 || SecsPerTrack < 1 || Sides < 1) return false;

  uint8_t boot[512] = {};
  boot[0] = 0xEB;
  boot[1] = 0x30;
  auto le16 = [&](int at, int v) {
    boot[at] = uint8_t(v);
    boot[at + 1] = uint8_t(v >> 8);
  };
  le16(11, 512);
  boot[13] = 2;
  le16(14, 1);
  boot[16] = 2;
  le16(17, 112);
  le16(19, Sectors);
  boot[21] = 0xF9;
  le16(22, fat);
  le16(24, SecsPerTrack);
  le16(26, Sides);
  boot[510] = 0x97;
  boot[511] = 0xC7;
  do {
    for (int i = 8; i < 11; i++) boot[i] = uint8_t(rand());
  } while (boot_sector_executable(boot));

  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  static const uint8_t zero[512] = {};
  static const uint8_t fat_start[3] = {0xF0, 0xFF, 0xFF};
  bool ok = std::fwrite(boot, 1, 512, f) == 512;
  for (int s = 1; s < Sectors && ok; s++) {
    const bool fat_head = s == 1 || s == 1 + fat;
    uint8_t sector[512];
    std::memcpy(sector, zero, 512);
    if (fat_head) std::memcpy(sector, fat_start, 3);
    ok = std::fwrite(sector, 1, 512, f) == 512;
  }
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    DeleteFile(path);
    return false;
  }
  // A stale geometry side file would override the new geometry.
  DeleteFile(floppy_bpb_file_path(path, EasyStr()).c_str());
  return true;
}

void GUIEmudetectCreateDisk(EasyStr name, int sides, int tracks, int sectors_per_track)
{
  // Only a plain file name: no folder part, nothing that climbs out of the home folder.
  if (name.Empty() || std::strchr(name.c_str(), '/') || name == "." || name == "..") return;
  const EasyStr path = GetUniquePath(DiskMan.HomeFolder, name + ".st");
  if (!DiskMan.CreateDiskImage(path.c_str(), sides * tracks * sectors_per_track,
                               sectors_per_track, sides))
    return;
  DiskMan.InsertDisk(0, name, path, false, true, "", false, false);
}
