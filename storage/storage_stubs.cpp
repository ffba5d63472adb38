// Disk storage state with its power-up values, and stand-ins for the floppy controller, the
// disk images and the GEMDOS layer until they are written.
#include <string>

#include "shell/memory.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/debug.h"

TFloppyImage FloppyDrive[2];
char num_connected_floppies = 2;

uint8_t floppy_head_track[2] = {0, 0};
bool fdc_last_step_inwards_flag = false;
uint8_t floppy_mediach[2] = {0, 0};

bool floppy_instant_sector_access = true;
uint8_t floppy_access_ff_counter = 0;
bool floppy_access_started_ff = false;

uint8_t fdc_spinning_up = 0;
uint8_t floppy_irq_flag = 0;
uint8_t floppy_type1_command_active = 2;

TSF314 SF314[2] = {{0, false, 0, 0}, {1, false, 0, 0}};
uint32_t FDCCantWriteDisplayTimer = 0;

TWD1772 WD1772 = {0, 0, 0, 0, 0, 0, 0};
TDma Dma = {};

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

int floppy_current_drive() {
  return (psg_reg[14] & 6) == 2 ? 1 : 0;
}

char floppy_current_side() {
  return (psg_reg[14] & 1) ? 0 : 1;
}

bool TSF314::Adat() { return !floppy_instant_sector_access; }

void TWD1772::Reset(bool) {
  STR = 2;
  InterruptCondition = 0;
  IndexCounter = 0;
}

bool TWD1772::WritingToDisk() {
  return (CR & 0xE0) == 0xA0 || (CR & 0xF0) == 0xF0;
}

// Not yet built: disk images; no drive ever holds one.
bool TFloppyImage::DiskInDrive() { return false; }
bool TFloppyImage::Empty() { return true; }
EasyStr TFloppyImage::GetDisk() { return EasyStr(); }

// Not yet built: the DMA and controller registers (and the bus errors of the window).
uint8_t TDma::IORead(uint32_t) { return 0; }
void TDma::IOWrite(uint32_t, uint8_t) {}

void TDma::UpdateRegs(bool) {
  // Status bit 4 is record-not-found after a type II or III command (seek error for type I).
  if ((WD1772.STR & 0x10) && (WD1772.CR & 0x80)) TRACE_OSD("RNF");
  // Not yet built: the register dump to the trace.
}

// Not yet built: the controller's command steps.
void agenda_fdc_spun_up(int) {}
void agenda_fdc_motor_flag_off(int) {}
void agenda_fdc_finished(int) {}
void agenda_floppy_seek(int) {}
void agenda_floppy_readwrite_sector(int) {}
void agenda_floppy_read_address(int) {}
void agenda_floppy_read_track(int) {}
void agenda_floppy_write_track(int) {}
void agenda_fdc_verify(int) {}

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
