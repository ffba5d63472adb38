// Disk storage: the floppy drives and their images, the DMA chip and WD1772, and the GEMDOS
// layer that serves ST hard drives from host folders.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dialogs/dialog_base.h"
#include "support/easystr.h"

// Floppy drives and disk images -----------------------------------------------------------

// Disk geometry handed out of an image.
struct BPBINFO {
  int32_t BytesPerSector;
  int32_t Sectors;  // total
  int32_t SecsPerTrack;
  int32_t Sides;
};

// One sector ID as the controller reads it off the track.
struct FDC_IDField {
  uint8_t Track, Side, SectorNum, SectorLen;  // length code 0-3: 128 << code bytes
  uint8_t CRC1, CRC2;                         // CRC-CCITT, high byte first
};

constexpr int FLOPPY_MAX_TRACK = 85;       // highest cylinder the drives and images know
constexpr int FLOPPY_TRACKS = 86;
constexpr int FLOPPY_MAX_ID_FIELDS = 30;   // room every caller of GetIDFields provides
constexpr int FLOPPY_STT_SECTORS = 255;    // SectorsPerTrack of an STT image
constexpr int FLOPPY_MAX_SECTORS = 26;     // sectors a track of a sector image may hold
constexpr int FLOPPY_MAX_SECTOR_BYTES = 1024;
// Bytes of the largest sector image taken: two sides of 86 tracks of 26 sectors of 1024 bytes.
constexpr int64_t FLOPPY_MAX_IMAGE_BYTES =
    int64_t(FLOPPY_MAX_SECTOR_BYTES) * FLOPPY_MAX_SECTORS * 2 * FLOPPY_TRACKS;

// SetDisk results.
enum {
  FIMAGE_OK = 0,
  FIMAGE_WRONGFORMAT = 1,    // not a disk image, unrecognised, damaged or not extractable
  FIMAGE_CANTOPEN = 2,
  FIMAGE_FILEDOESNTEXIST = 3,
  FIMAGE_NODISKSINZIP = 4,
  FIMAGE_CORRUPTZIP = 5,
  FIMAGE_DIMNOMAGIC = 6,
  FIMAGE_DIMTYPENOTSUPPORTED = 7,
};

// The disk image in one floppy drive.
class TFloppyImage {
public:
  EasyStr ImagePath;      // as the user gave it (the archive for a zipped image); empty: no disk
  EasyStr UnpackedPath;   // unpacked copy of an MSA image
  EasyStr ExtractedPath;  // temporary file taken out of an archive
  EasyStr FormatPath;     // the format file collecting Write Track data
  FILE* ImageStream = nullptr;
  FILE* FormatStream = nullptr;
  bool ReadOnly = false;
  int16_t BytesPerSector = 0, Sides = 0, SectorsPerTrack = 0, TracksPerSide = 0;
  EasyStr DiskName;       // display name; empty when no disk is inserted
  EasyStr DiskInZip;      // archive entry asked for
  uint32_t DataLength = 0;  // sector data bytes (file length less a DIM header)
  bool IsSTT = false;
  uint32_t STTRecordOffset[2][FLOPPY_TRACKS] = {};  // 0: no track record
  uint16_t STTRecordLength[2][FLOPPY_TRACKS] = {};
  bool IsDIM = false;
  bool GeometryValid = false;
  bool TrackRewritten[2][FLOPPY_TRACKS] = {};  // formatted by Write Track since insertion
  int FormatSectorCount = 0;  // highest sector number formatted
  int FormatSectorSize = 0;   // largest sector formatted
  bool Changed = false;       // a sector or track was written since insertion

  TFloppyImage() = default;
  ~TFloppyImage();
  TFloppyImage(const TFloppyImage&) = delete;
  TFloppyImage& operator=(const TFloppyImage&) = delete;

  // floppy_image.cpp: FIMAGE_ result; the BPB records may be null.
  int SetDisk(EasyStr File, EasyStr CompressedDiskName = EasyStr(), BPBINFO* pDetectBPB = nullptr,
              BPBINFO* pFileBPB = nullptr);
  bool ReinsertDisk();  // closes and re-opens the image file; false ejects the disk
  EasyStr GetDisk();
  bool DiskInDrive();  // an image file is open in the drive
  bool NotEmpty();
  bool Empty();
  bool IsZip();

  // floppy_sectors.cpp: positioning, sector IDs and the format file.
  int SeekSector(int Side, int Track, int Sector, bool Format);  // 0 positioned, 1 failed
  int GetLogicalSector(int Side, int Track, int Sector, bool Format);
  // IDList has room for FLOPPY_MAX_ID_FIELDS; a track record holding more reads as none.
  int GetIDFields(int Side, int Track, FDC_IDField* IDList);
  int GetRawTrackData(int Side, int Track);  // STT raw-track bytes, stream at them; 0 none
  bool OpenFormatFile();
  bool ReopenFormatFile();

  // floppy_remove.cpp: empties the drive, first writing back a reformatted or changed MSA
  // image unless LoseChanges. False when that write-back failed (the user's file then stays
  // as it was).
  bool RemoveDisk(bool LoseChanges = false);
};
extern TFloppyImage FloppyDrive[2];  // A, B

extern char num_connected_floppies;  // 1 or 2
extern bool enable_zip;                // archives may be opened
extern bool FloppyArchiveIsReadWrite;  // images from archives may be written (lost on eject)

// 1 disk image (ST, STT, DIM, MSA), 2 archive (STZ, ZIP), else 0; a leading '.' is skipped.
int ExtensionIsDisk(const char* ext, bool = false);

// The path of the geometry side file of an image (ENTRY: the archive member, or empty).
EasyStr floppy_bpb_file_path(const EasyStr& image, const EasyStr& entry);

// Drive and side selected on the sound chip's port A (psg_reg[14], active low): drive B only
// when bit 1 is high and bit 2 low, else A; side 1 when bit 0 is low.
int floppy_current_drive();
char floppy_current_side();

// The sound chip's port A as the drives see it (bit 0 side, bits 1-2 drive A, B; active low).
class TYM2149 {
public:
  static constexpr uint8_t NO_VALID_DRIVE = 255;
  uint8_t PortA();
  uint8_t Drive();  // 0, 1 or NO_VALID_DRIVE
  uint8_t Side();
};
extern TYM2149 YM2149;

extern uint8_t floppy_head_track[2];  // cylinder under each head, 0-85
extern bool fdc_last_step_inwards_flag;
extern uint8_t floppy_mediach[2];     // media-change countdown per drive, in frames
extern bool floppy_mediach_seen[2];   // a status read showed the current write-protect pulse
extern uint8_t floppy_mediach_waited[2];  // frames the countdown has waited at a pulse's end
// The longest wait at a pulse's end for a status read: a 16-frame poll and some frames more.
constexpr int FDC_MEDIACH_MAX_WAIT = 20;
// fdc_regs.cpp: once a frame, counts the media-change countdowns down.
void floppy_count_mediach();
// The disk is going in or out: the drive's write-protect line is up (counts 30-20 and 9-1).
bool floppy_disk_moving(int drive);
// A write to the drive fails with write protect: a read-only image, or a disk going in or out.
bool floppy_write_protected(int drive);

extern bool floppy_instant_sector_access;  // fast disk access
extern bool floppy_access_ff;              // fast forward while the disk is accessed
extern uint8_t floppy_access_ff_counter;   // frames of fast forward still due to disk access
extern bool floppy_access_started_ff;      // disk access switched fast forward on

extern uint8_t fdc_spinning_up;  // 0 up to speed, 1 spinning up, 2 spinning up, command waiting
extern uint8_t floppy_irq_flag;  // 9 or 10 while a command's interrupt is due, 11 given
extern uint8_t floppy_type1_command_active;  // 1 running, 2 ended, 0 other command
extern uint8_t fdc_step_time_to_hbls[4];     // step rates r1r0 in scanlines

// One drive mechanism; stored raw (12 bytes) in saved states.
class TSF314 {
public:
  uint8_t Id;                   // drive number 0 or 1
  bool MotorOn;                 // the motor was started
  uint32_t MotorStartHbl;       // hbl_count when the motor started, accurate timing only
  uint16_t BootSectorChecksum;  // debug build: sum of the words of boot sector reads

  // drive.cpp: rotation at 5 turns a second, 6270 bytes a track.
  static bool Adat();  // accurate disk access timing (the negation of instant access)
  static int HblsPerRotation();
  static int BytesToHbls(int bytes);
  static int HblsToBytes(int hbls);
  static int BytePosition();   // byte under the head now
  static int HblsNextIndex();  // 1 to HblsPerRotation
  static int HblsAtIndex();    // scanline of the last index pulse
  int Track();
  int nSectors();  // IDs on the head's track of the selected side
  int PostIndexGap();
  int PreDataGap();
  int PostDataGap();
  int PreIndexGap();
  int RecordLength();
  int SectorGap();
  int TrackGap();
  int BytePositionOfFirstId();
  void NextID(uint8_t& RecordIdx, uint16_t& nHbls);
};
static_assert(sizeof(TSF314) == 12, "saved states store 12 bytes per drive");
extern TSF314 SF314[2];

bool floppy_track_index_pulse_active();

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

  // fdc_regs.cpp
  uint8_t IORead(int line);  // 0 status, 1 track, 2 sector, 3 data
  void IOWrite(int line, uint8_t byte);
  void Reset(bool cold);  // STR 2, no interrupt condition, index count 0
  bool WritingToDisk();   // CR holds a write sector (0xA0-0xBF) or write track (0xF0-0xFF)
  static int CommandType(int cr = -1);  // 1-4; -1 the current CR
  void TraceStatus();
};
extern TWD1772 WD1772;

// Status bits.
enum : uint8_t {
  FDC_STR_BUSY = 0x01, FDC_STR_INDEX_DRQ = 0x02, FDC_STR_T0_LOST = 0x04, FDC_STR_CRC = 0x08,
  FDC_STR_RNF_SEEK = 0x10, FDC_STR_SPINUP_RT = 0x20, FDC_STR_WP = 0x40, FDC_STR_MOTOR = 0x80,
};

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

  // dma.cpp: byte accesses of 0xFF8604-0xFF860F from the I/O map (others are bus errors).
  uint8_t IORead(uint32_t address);
  void IOWrite(uint32_t address, uint8_t byte);
  // Once a frame from the on-screen display; flags a record-not-found in the debug build.
  void UpdateRegs(bool trace);
  void AddToFifo(uint8_t byte);  // disk to RAM
  uint8_t GetFifoByte();         // RAM to disk
  void RequestTransfer();
  void TransferBytes();
  void IncAddress();
};
extern TDma Dma;

// fdc_commands.cpp: the command engine.
void floppy_fdc_command(uint8_t cr);
int fdc_execute();
void fdc_type1_check_verify();
// fdc_sectors.cpp
bool floppy_handle_file_error(int drive, bool write, int sector, int offset, bool format);
int read_from_dma();                    // the RAM byte at the DMA address, -1 above himem
void write_to_dma(int byte, int count);  // count <= 0: store without moving the address
void fdc_add_to_crc(uint16_t& crc, uint8_t byte);  // CRC-CCITT, MSB first
// fdc_track.cpp
extern uint16_t floppy_write_track_bytes_done;  // bytes the running Write Track took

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

// The shell ejects a disk whose image file failed.
void GUIDiskErrorEject(int drive);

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
void plixdos_clear_drvbits(uint32_t mask);  // clears MASK's bits of _drvbits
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

// One ST hard drive of the table: a letter C-Z on a host folder.
struct Hard_Disk_Info {
  char Letter = 'C';
  EasyStr Path;  // without a trailing '/'
};

// The hard-drive table (harddisk_table.cpp) and its settings (dialogs/harddisk_settings.cpp).
// Its window (dialogs/harddisk_x11.cpp) edits a copy of the table and commits it on "Ok";
// every other way of closing it puts the table back.
class THardDiskManager : public TPlixDialog {
public:
  static constexpr int MAX_DRIVES = 10;
  Hard_Disk_Info Drive[MAX_DRIVES];
  int DriveCount = 0;              // valid entries, always the first ones
  bool DisableHardDrives = false;  // no drive is mounted while set
  bool ApplyChanges = false;       // the window closes through "Ok"

  THardDiskManager();
  ~THardDiskManager();
  bool IsMountedDrive(char letter);          // false for A, B and below
  EasyStr GetMountedDrivePath(char letter);  // the first entry's path, else RunDir
  void update_mount();                       // the table into mount_flag and mount_path
  bool NewDrive(const char* path);           // false when the table is full
  // The window's members: nothing while there is no window.
  void Show();
  void Hide();
  bool ToggleVisible();
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip);
  bool SaveData(bool final_save, ConfigStoreFile* store);
};
// The X side of the hard-drive manager's window; null members: no window can open.
struct THardDiskWindowX {
  void (*Show)();
  void (*Hide)();
};
extern THardDiskWindowX harddisk_window;
extern THardDiskManager HardDiskMan;
extern EasyStr mount_path[26];  // host folder of each mounted drive
extern int plixdos_boot_drive;  // below 2 means A
extern bool plixdos_comline_read_is_rb;  // Fopen for reading opens host files "rb"
void plixdos_init();             // once at start-up: mount table and file slots cleared
void plixdos_close_all_files();  // at reset and shutdown
bool plixdos_any_files_open();
int plixdos_get_boot_drive();
void plixdos_control_c();        // the ST user typed Control-C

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
extern uint32_t os_hdimg_init_vector, os_hdimg_bpb_vector, os_hdimg_rw_vector,
    os_hdimg_boot_vector, os_hdimg_mediach_vector;  // hdv_init ... hdv_mediach; 0 unknown
void hdimg_intercept_init();

#include "storage/diskman.h"
