// Disk storage state of the GEMDOS layer with its power-up values, and stand-ins for the zip
// reader, the GEMDOS layer and the hard-disk hook until they are written.
#include <string>

#include "shell/memory.h"
#include "sound/sound.h"
#include "storage/storage_internal.h"
#include "support/debug.h"

int plixdos_command = 0;
int plixdos_Pexec_list_ptr = 0;
uint32_t plixdos_Pexec_list[76] = {};
bool mount_flag[26] = {};
EasyStr mount_gemdos_path[26];
bool plixdos_intercept_datetime = true;
int plixdos_current_drive = 0;
uint32_t plixdos_dta = 0;
plixdos_fsnext_struct_type plixdos_fsnext_struct[PLIXDOS_FSNEXT_SLOTS];

THardDiskManager HardDiskMan;
uint32_t HDDisplayTimer = 0;

bool hdimg_active = false;
uint32_t os_hdimg_init_vector = 0;

// Not yet built: the zip reader; no archive can be read.
int floppy_extract_from_archive(const EasyStr&, const EasyStr&, EasyStr*, EasyStr*)
{
  return FIMAGE_CORRUPTZIP;
}

// Stand-in for the shell's handler until it is built: the disk leaves the drive.
void GUIDiskErrorEject(int drive) { FloppyDrive[drive & 1].RemoveDisk(false); }

// Not yet built: the GEMDOS dispatcher; every call goes on to TOS.
void plixdos_intercept_trap_1() {}
// Not yet built: nested GEMDOS calls.
void plixdos_rte() {}

bool plixdos_check_mount(int drive) {
  return drive >= 0 && drive < 26 && mount_flag[drive];
}

// Not yet built: host-folder drives (none is ever mounted).
void plixdos_update_drvbits() {}
void plixdos_set_drive_reset() {}
void plixdos_reset() {}
void plixdos_check_paths() {}

// One byte of RAM below himem or of the TOS image; false for an address in neither.
static bool st_string_byte(uint32_t ad, char* c) {
  if (ad < himem && Mem_End_minus_1) {
    *c = char(*(Mem_End_minus_1 - ad));
    return true;
  }
  if (Rom_End_minus_1 && ad >= rom_addr && ad - rom_addr < tos_len) {
    *c = char(*(Rom_End_minus_1 - (ad - rom_addr)));
    return true;
  }
  return false;
}

EasyStr read_string_from_memory(uint32_t ad, int max_length) {
  std::string s;
  if (ad == 0) return EasyStr();
  for (int n = 0; n < max_length; ++n, ++ad) {
    char c;
    if (!st_string_byte(ad, &c) || c == 0) break;
    s += c;
  }
  return EasyStr(s.c_str());
}

// Not yet built: the hard-disk image hook.
void hdimg_init_vectors() {}
void hdimg_intercept(uint32_t) {}
void hdimg_reset() {}
