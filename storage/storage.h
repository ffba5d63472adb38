// Disk storage: the floppy drives and their images, the DMA chip and WD1772, and the GEMDOS
// layer that serves ST hard drives from host folders.
#pragma once

#include <cstdint>

#include "support/easystr.h"

// Floppy drives and disk images -----------------------------------------------------------

// The disk image in one floppy drive.
class TFloppyImage {
public:
  EasyStr DiskName;  // display name; empty when no disk is inserted

  bool DiskInDrive();  // an image file is open in the drive
  bool Empty();        // no image inserted
  EasyStr GetDisk();   // the image path as the user gave it (the archive for a zipped image)
};
extern TFloppyImage FloppyDrive[2];  // A, B

extern char num_connected_floppies;  // 1 or 2

// Drive and side selected on the sound chip's port A (psg_reg[14], active low): drive B only
// when bit 1 is high and bit 2 low, else A; side 1 when bit 0 is low.
int floppy_current_drive();
char floppy_current_side();

extern uint8_t floppy_head_track[2];  // cylinder under each head, 0-85
extern bool fdc_last_step_inwards_flag;
extern uint8_t floppy_mediach[2];     // media-change countdown per drive, in frames

extern bool floppy_instant_sector_access;  // fast disk access
extern uint8_t floppy_access_ff_counter;   // frames of fast forward still due to disk access
extern bool floppy_access_started_ff;      // disk access switched fast forward on

extern uint8_t fdc_spinning_up;  // 0 up to speed, 1 spinning up, 2 spinning up, command waiting
extern uint8_t floppy_irq_flag;  // 9 or 10 while a command's interrupt is due
extern uint8_t floppy_type1_command_active;

// One drive mechanism; stored raw (12 bytes) in saved states.
class TSF314 {
public:
  uint8_t Id;                   // drive number 0 or 1
  bool MotorOn;                 // the motor was started
  uint32_t MotorStartHbl;       // hbl_count when the motor started, accurate timing only
  uint16_t BootSectorChecksum;  // debug build: sum of the words of boot sector reads

  static bool Adat();  // accurate disk access timing (the negation of instant access)
};
static_assert(sizeof(TSF314) == 12, "saved states store 12 bytes per drive");
extern TSF314 SF314[2];

// Milliseconds of `timer` until which a refused floppy write is shown.
extern uint32_t FDCCantWriteDisplayTimer;

// Floppy controller and DMA chip -------------------------------------------------------------

// The WD1772's register file.
class TWD1772 {
public:
  uint8_t CR;   // command
  uint8_t STR;  // status: bit 7 motor on, bit 4 record not found / seek error, bit 0 busy
  uint8_t TR;   // track
  uint8_t SR;   // sector
  uint8_t DR;   // data
  uint8_t InterruptCondition;  // 0 none, 4 each index pulse, 8 immediate
  uint8_t IndexCounter;        // index pulses counted for spin-up and motor-off

  void Reset(bool cold);  // STR 2, no interrupt condition, index count 0
  bool WritingToDisk();   // CR holds a write sector (0xA0-0xBF) or write track (0xF0-0xFF)
};
extern TWD1772 WD1772;

// The DMA chip between ST RAM and the disk controllers, with its 16-byte FIFO.
class TDma {
public:
  uint32_t BaseAddress;  // next ST RAM address, 24 bits used, always even
  uint16_t MCR;          // mode: bit 8 RAM to disk, bit 7 FDC, bit 4 sector count, bits 1-2 line
  uint8_t SR;            // status: bit 0 no DMA error, bit 1 sector count not zero
  uint16_t Counter;      // sector count
  uint16_t ByteCount;    // bytes moved in the current sector
  bool Request;          // a 16-byte transfer is in progress
  uint8_t Fifo_idx;      // bytes held in the FIFO
  uint8_t Fifo[16];
  uint16_t ChunkCount;   // 16-byte transfers, for the trace

  // Byte accesses of 0xFF8600-0xFF86FF from the I/O map.
  uint8_t IORead(uint32_t address);
  void IOWrite(uint32_t address, uint8_t byte);
  // Once a frame from the on-screen display; flags a record-not-found in the debug build.
  void UpdateRegs(bool trace);
};
extern TDma Dma;

// Agenda handlers of the floppy controller.
void agenda_fdc_spun_up(int command_waiting);
void agenda_fdc_motor_flag_off(int);
void agenda_fdc_finished(int);
void agenda_floppy_seek(int);
void agenda_floppy_readwrite_sector(int);
void agenda_floppy_read_address(int);
void agenda_floppy_read_track(int);
void agenda_floppy_write_track(int);
void agenda_fdc_verify(int);

// Host-folder drives (GEMDOS layer) ---------------------------------------------------------

// Run for every entry into TOS's GEMDOS handler: answers the calls for host-folder drives.
void plixdos_intercept_trap_1();
// The second half of a call answered through a nested TOS call; run by RTE.
void plixdos_rte();
extern int plixdos_command;         // GEMDOS function number of the trap being handled
extern int plixdos_Pexec_list_ptr;  // entries in plixdos_Pexec_list
extern uint32_t plixdos_Pexec_list[76];  // basepages of started programs

// Drive 0-25 is mounted on a host folder; false outside that range.
bool plixdos_check_mount(int drive);
extern bool mount_flag[26];       // drive A+i is mounted (only C to Z are ever set)
extern EasyStr mount_gemdos_path[26];

void plixdos_update_drvbits();    // ORs the mounted drives into TOS's _drvbits (0x4C2)
extern bool plixdos_intercept_datetime;  // answer the date and time calls from the host clock
void plixdos_set_drive_reset();   // current drive back to the boot drive
void plixdos_reset();             // cold-start state: files closed, searches cleared
void plixdos_check_paths();       // re-validates the current drive and paths after a load
extern int plixdos_current_drive; // 0 is A
extern uint32_t plixdos_dta;      // the DTA address in use

// One open directory search.
struct plixdos_fsnext_struct_type {
  uint32_t dta;          // DTA address; 0 marks a free slot
  EasyStr host_pattern;  // translated host path, wildcards kept in its last component
  EasyStr next_name;     // upper-case 8.3 name the next Fsnext returns
  int attr;              // Fsfirst attribute mask
  int start_hbl;         // hbl_count at the Fsfirst, for reusing the oldest slot
};
constexpr int PLIXDOS_FSNEXT_SLOTS = 100;
extern plixdos_fsnext_struct_type plixdos_fsnext_struct[PLIXDOS_FSNEXT_SLOTS];

// The hard-drive manager; the emulation only reads its master switch.
class THardDiskManager {
public:
  bool DisableHardDrives = false;  // no drive is mounted while set
};
extern THardDiskManager HardDiskMan;

// Milliseconds of `timer` until which the hard-disk light shows.
extern uint32_t HDDisplayTimer;

// The NUL-terminated string at an ST address, at most MAX_LENGTH characters, from RAM below
// himem or the TOS ROM; address 0 gives an empty string.
EasyStr read_string_from_memory(uint32_t address, int max_length);

// Hard-disk image hook (no effect on the machine).
void hdimg_init_vectors();
void hdimg_intercept(uint32_t address);
void hdimg_reset();
extern bool hdimg_active;
extern uint32_t os_hdimg_init_vector;
