// The disk manager's drive operations, blank disks, archive extraction, the zip reader and the
// disk-contents list. Included by storage/storage.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <minizip/unzip.h>

#include "dialogs/dialog_base.h"
#include "support/easystr.h"
#include "support/easystringlist.h"

// zip_reader.cpp: reader of zip archives. Bool results: false success, true failure or end.
class zipclass {
public:
  unzFile Handle = nullptr;
  unz_global_info GlobalInfo{};
  char CurrentName[256] = {};
  unz_file_info CurrentInfo{};
  int CurrentIndex = 0;
  uint16_t CurrentAttributes = 0;  // never set
  uint32_t CurrentCRC = 0;
  char Type[11] = {};  // upper-cased extension of the last name given to first
  bool IsOpen = false;
  int Count = 0;       // members stepped through since first
  int LastResult = 0;  // last minizip result
  EasyStr ErrorText;

  zipclass() = default;
  zipclass(const zipclass&) = delete;
  zipclass& operator=(const zipclass&) = delete;
  ~zipclass();

  bool first(const char* path);
  // An archive held in memory (DATA stays owned by the caller and must outlive the reading).
  bool first_in_memory(const uint8_t* data, size_t size);
  bool next();
  char* filename_in_zip();
  bool close();
  bool list_contents(const char* path, EasyStringList* list, bool DisksOnly);
  // Member INDEX into DEST (a trailing '/' takes the member's file name). The output is opened
  // without following a link; more bytes than declared or a CRC mismatch fail. A null PATH
  // reads the archive last given to first_in_memory.
  bool extract_file(const char* path, int index, const char* dest, bool = false,
                    unsigned long = 0);

private:
  const uint8_t* MemData = nullptr;
  size_t MemSize = 0;
  bool open_archive(const char* path);
  bool read_current();
};
extern zipclass zippy;

// A member declared larger than this is no disk image the drives can use: 86 tracks on 2 sides
// of at most 255 sectors of 1024 bytes (a side file's largest geometry), and a header's worth.
constexpr uint32_t ZIP_MAX_DISK_IMAGE = 2u * 86 * 255 * 1024 + 65536;

// The disk manager: its drive operations (diskman.cpp), blank disks and archive extraction
// (blank_disk.cpp, diskman_extract.cpp) and the contents list (contents_db.cpp); its settings
// (dialogs/diskman_settings.cpp). Its window is the X side's (dialogs/diskman_x11.cpp), reached
// through diskman_window: the members that drive the window do nothing while it is closed.
class TDiskManager : public TPlixDialog {
public:
  struct _DM_INSERT_STRUCT {
    EasyStr Name, Path, DiskInZip;
  };
  // The folder history of the window, most recent first.
  EasyStr HistBack[10], HistForward[10];
  int HistBackLength = 0, HistForwardLength = 0;
  // A running file operation of the folder view touches the image in drive A or B.
  bool FileOpDriveHeld[2] = {false, false};
  EasyStr FileOpDiskName, FileOpDiskInZip[2];
  bool HideBroken = false;  // kept in the settings only
  bool CloseAfterIRR = false;  // close the window after insert, reset and run
  EasyStr ContentsLinksFol;  // where the contents dialog proposes new links
  int ContentsConflictAction = 2;  // 0 skip, 1 overwrite a link, 2 rename the new one
  int Width = 500, Height = 400, FSWidth = 0, FSHeight = 0;
  bool Maximized = false, FSMaximized = false;
  EasyStr HomeFolder = "///", CurrentFolder = "///";  // "///" until the settings are read
  EasyStr ContentListsFol;
  EasyStr QuickFol[10];
  _DM_INSERT_STRUCT InsertHistory[2][10];
  bool AutoInsertSecondDisk = false;  // "Automatically Insert Second Disk", not kept
  bool EjectDisksWhenQuit = false;
  uint16_t BytesPerSectorIdx = 2, SecsPerTrackIdx = 1, TracksIdx = 5, SidesIdx = 1;
  EasyStringList ContentsSL{eslNoSort, eslNoSort};
  EasyStr ContentsFile;  // "disk image list.txt" in RunDir, set by InitGetContents
  int DoubleClickAction = 2;  // 0 nothing, 1 insert into A, else insert, reset and run

  TDiskManager();
  ~TDiskManager();

  bool InsertDisk(int drive, EasyStr Name, EasyStr Path, bool RefreshOnly = false, bool = true,
                  EasyStr DiskInZip = EasyStr(), bool SuppressErrors = false,
                  bool AllowSecondDisk = false);
  void EjectDisk(int drive);
  void SwapDisks(int = 0);
  void InsertHistoryAdd(int drive, const char* Name, const char* Path, const char* DiskInZip);
  void InsertHistoryDelete(int drive, const char* Name, const char* Path, const char* DiskInZip);
  void PerformInsertAction(int action, EasyStr Name, EasyStr Path, EasyStr DiskInZip);
  void ToggleReadOnly(int which);
  void SetNumFloppies(int n);
  EasyStr CreateDiskName(const char* Name, const char* DiskInZip);
  // The window's members: nothing while there is no window.
  void Show();
  void Hide();
  bool ToggleVisible();
  void UpdateDiskNames(int drive);
  void RefreshDiskView(EasyStr path);
  EasyStr FolderViewItemPath(int index);  // empty while there is no window

  // dialogs/diskman_settings.cpp: the [Disks] section, then the hard-drive manager's.
  bool LoadData(bool first_load, ConfigStoreFile* store, bool* skip);
  bool SaveData(bool final_save, ConfigStoreFile* store);

  // blank_disk.cpp: false when the file cannot be created or written whole (it is then
  // removed), or when the geometry cannot hold a FAT12 file system.
  bool CreateDiskImage(const char* path, int Sectors, int SecsPerTrack, int Sides);
  // diskman_extract.cpp
  void ExtractDisks(EasyStr archive);
  void ExtractArchiveToSTHardDrive(EasyStr archive);

  // contents_db.cpp
  void InitGetContents();
  bool GetContentsCheckExist();  // the database file exists; else says so
  void GetContentsSL(EasyStr image);
  EasyStr GetContentsGetAppendName(EasyStr name);
};
extern TDiskManager DiskMan;

// The X side of the disk manager's window, installed with the dialogs' X side; null members:
// no window can open.
struct TDiskManWindowX {
  void (*Show)();
  void (*Hide)();
  void (*UpdateDiskNames)(int drive);
  void (*RefreshDiskView)(const EasyStr& path);
  EasyStr (*FolderViewItemPath)(int index);
  void (*DriveCountChanged)();  // drive B connected or not
  void (*RequestClose)();  // the window is sent the window manager's close request
};
extern TDiskManWindowX diskman_window;

// Raise the main window (true on success) and set the pointer mode (1 captured, 0 free);
// installed by the program, null headless.
extern bool (*diskman_raise_main_window)();
extern void (*diskman_set_mouse_mode)(int mode);

// The home folder of blank disks and the disk manager's folder until settings are read.
void diskman_init_folders();

bool ExtensionIsPastiDisk(const char*);

// contents_db.cpp: the CRC-32 the database knows an image by (plain sectors for MSA and DIM;
// for an archive the CRCs of its disk images), false when the image cannot be read.
bool contents_image_crcs(const EasyStr& path, uint32_t* crcs, int room, int* count);
// Searches the database for TEXT (case ignored); see the README for the buffer's layout.
void GetContents_SearchDatabase(const char* text, char* buf, int size);
