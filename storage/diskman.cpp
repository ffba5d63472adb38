// The disk manager's drive operations: insertion under a display name, ejection, swapping, the
// per-drive history, a game's second disk and the read-only toggle. They open and close
// images through FloppyDrive and refresh the window, which does nothing while it is closed.
#include <cstring>

#include "core/core.h"
#include "core/options.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "support/debug.h"
#include "support/host.h"
#include "video/video.h"

// Moves disk images in and out of the two floppy drives and keeps names, history and window in
// step. InsertDisk is the centre: swapping, the second disk, the read-only toggle and
// PerformInsertAction put images in through it, and it opens the image with SetDisk, records the
// name and history, then refreshes the window. The drives' own state lives in FloppyDrive. The
// window is reached through the pointers in diskman_window, each tested before its call, so the
// operations also work with no window installed.
TDiskManWindowX diskman_window;
bool (*diskman_raise_main_window)() = nullptr;
void (*diskman_set_mouse_mode)(int) = nullptr;

// "///" (and any "//" start) stands for a folder not yet set: the program folder.
void diskman_init_folders()
{
  // The home folder is settled first, because the current folder may take its value from it on the
  // next line.
  if (DiskMan.HomeFolder.Lefts(2) == "//") DiskMan.HomeFolder = RunDir;
  if (DiskMan.CurrentFolder.Lefts(2) == "//") DiskMan.CurrentFolder = DiskMan.HomeFolder;
}

TDiskManager::TDiskManager() { Section = "Disks"; }

TDiskManager::~TDiskManager() { Hide(); }

namespace {

// The error of a SetDisk result for DRIVE as the user sees it; code 4 offers extraction
// instead.
void report_set_disk_error(int code, const EasyStr& path, int drive)
{
  EasyStr text, title = Translation("Disk Image Error");
  switch (code) {
    case FIMAGE_INOTHERDRIVE:
      // Names the other drive: for drive 0, 0 ^ 1 is 1 and 'A' + 1 gives B.
      text = path + " " + Translation("is already in drive") + " " + char('A' + (drive ^ 1)) + ". " +
             Translation("One disk image cannot be in both drives.");
      break;
    case FIMAGE_NOPRIVATECOPY:
      text = path + ": " + Translation("the disk image cannot be copied out of the archive to") +
             " " + floppy_copy_failure;
      break;
    case FIMAGE_WRONGFORMAT: text = path + ": " + Translation("image not recognised!"); break;
    case FIMAGE_CANTOPEN: text = path + " " + Translation("cannot be opened."); break;
    case FIMAGE_FILEDOESNTEXIST: text = path + " " + Translation("doesn't exist!"); break;
    case FIMAGE_NODISKSINZIP: DiskMan.ExtractArchiveToSTHardDrive(path); return;
    case FIMAGE_CORRUPTZIP:
      title = Translation("Archive Error");
      text = path + " " + Translation("does not contain any files, it may be corrupt!");
      break;
    case FIMAGE_DIMNOMAGIC:
      text = path + " " + Translation("is not in the correct format, it may be corrupt!") +
             "\r\n\r\n" +
             Translation("This image has the extension DIM, unfortunately many different disk "
                         "imaging programs use that extension for different disk image formats.") +
             " " +
             Translation("Sometimes DIM images are actually ST images with the incorrect "
                         "extension.") +
             " " +
             Translation("You may find you can use this image by changing the extension to .st.") +
             "\r\n" +
             Translation("WARNING: Backup the disk image before you change the extension, "
                         "inserting an image with the wrong extension could corrupt it.");
      break;
    case FIMAGE_DIMTYPENOTSUPPORTED:
      text = path + " " +
             Translation("is in a version of the DIM format that Plixa currently doesn't "
                         "support.") +
             " " +
             Translation("If you have details for how to read this disk image please let us know "
                         "and we'll support it in the next version.");
      break;
    // Codes without a text bring up no message; InsertDisk has already traced the number and still
    // returns false.
    default: return;
  }
  Alert(text.c_str(), title.c_str(), MB_ICONEXCLAMATION);
}

// Game1 -> Game2, Diska -> Diskb, DiskA -> DiskB: the character before the last '.'. False
// when nothing is derived.
bool derive_second(EasyStr& s)
{
  // Points into the caller's string, so the assignment through c below edits it in place.
  char* p = s;
  char* dot = std::strrchr(p, '.');
  // Without a dot, or with the dot in first place, there is no character in front of it to change.
  if (!dot || dot == p) return false;
  char& c = dot[-1];
  if (c == '1') c = '2';
  else if (c == 'a') c = 'b';
  else if (c == 'A') c = 'B';
  else return false;
  return true;
}

}  // namespace

bool TDiskManager::InsertDisk(int drive, EasyStr Name, EasyStr Path, bool RefreshOnly, bool,
                              EasyStr DiskInZip, bool SuppressErrors, bool AllowSecondDisk)
{
  // Keeps the index within the two drives.
  drive &= 1;
  // With RefreshOnly the drive and history stay untouched, and just the displayed name is renewed.
  if (!RefreshOnly) {
    TRACE_LOG(LOGSECTION_IMAGE_INFO, "%c: Inserting disk %s [%s]\n", 'A' + drive, Name.c_str(),
              Path.c_str());
    if (Path.Empty()) return false;
    // Tested before SetDisk, so a refused path leaves the disk already in the drive alone.
    const EasyStr unstorable = UnstorablePathMessage(Path);
    if (unstorable.NotEmpty()) {
      if (!SuppressErrors) Alert(unstorable, Translation("Disk Image Error"), MB_ICONEXCLAMATION);
      return false;
    }
    const int err = FloppyDrive[drive].SetDisk(Path, DiskInZip);
    if (err) {
      TRACE_LOG(LOGSECTION_IMAGE_INFO, "Set Disk Error %d\n", err);
      // A failed SetDisk can leave the drive empty; ejecting then brings the window's name up to
      // date. A drive that still holds a disk keeps it.
      if (FloppyDrive[drive].Empty()) EjectDisk(drive);
      if (!SuppressErrors) report_set_disk_error(err, Path, drive);
      return false;
    }
    // Set after SetDisk succeeded, so a failed insertion does not rename the disk still in the
    // drive.
    FloppyDrive[drive].DiskName = Name;
    // The image-name scroller stays off: the option record blocks it from the start.
    InsertHistoryAdd(drive, Name, Path, DiskInZip);

    // Applies to drive A alone. The nested calls pass AllowSecondDisk false, so the search stops
    // at one further disk, and SuppressErrors true, so a second disk that does not exist goes
    // unreported. Their failure does not change this call's result.
    if (AllowSecondDisk && drive == 0 && AutoInsertSecondDisk) {
      const EasyStr second_name = Name + " (2)";
      EasyStr path = Path, entry = DiskInZip;
      if (entry.NotEmpty()) {
        EasyStr derived = entry;
        // Looks inside the same archive first: entry Game1.st is tried as Game2.st. If no name can
        // be derived or that insertion fails, entry is emptied, which lets the step below try the
        // path itself.
        if (!derive_second(derived) ||
            InsertDisk(1, second_name, path, false, true, derived, true, false))
          entry = "";
      }
      // Reached for a plain image, or after the archive held no second disk: Game1.zip is then
      // tried as Game2.zip, with no entry named.
      if (entry.Empty() && derive_second(path))
        InsertDisk(1, second_name, path, false, true, "", true, false);
    }
  }
  UpdateDiskNames(drive);
  return true;
}

void TDiskManager::EjectDisk(int drive)
{
  FloppyDrive[drive & 1].RemoveDisk(false);
  UpdateDiskNames(drive & 1);
}

void TDiskManager::SwapDisks(int)
{
  EasyStr path[2], name[2], entry[2];
  bool full[2];
  for (int d = 0; d < 2; d++) {
    // Everything is copied out of both drives before either is emptied, as the insertions below
    // need it.
    path[d] = FloppyDrive[d].GetDisk();
    name[d] = FloppyDrive[d].DiskName;
    entry[d] = FloppyDrive[d].DiskInZip;
    full[d] = FloppyDrive[d].NotEmpty();
  }
  // Both drives are emptied before the first insertion, because an image still in the other drive
  // is refused with FIMAGE_INOTHERDRIVE.
  FloppyDrive[0].RemoveDisk(false);
  FloppyDrive[1].RemoveDisk(false);
  if (full[1]) InsertDisk(0, name[1], path[1], false, true, entry[1], false, false);
  if (full[0]) InsertDisk(1, name[0], path[0], false, true, entry[0], false, false);
  // A drive that received no disk had no refresh from InsertDisk, so both are refreshed here.
  UpdateDiskNames(0);
  UpdateDiskNames(1);
}

void TDiskManager::InsertHistoryAdd(int drive, const char* Name, const char* Path,
                                    const char* DiskInZip)
{
  EasyStr name = Name, path = Path, entry = DiskInZip;  // the arguments may be history entries
  // An earlier entry for the same disk goes first, so that inserting it again moves it to the top
  // instead of listing it twice.
  InsertHistoryDelete(drive, name, path, entry);
  _DM_INSERT_STRUCT* h = InsertHistory[drive & 1];
  // Runs from the bottom up, so each entry is copied down before it is overwritten; the tenth
  // drops off.
  for (int i = 9; i > 0; i--) h[i] = h[i - 1];
  h[0].Name = name;
  h[0].Path = path;
  h[0].DiskInZip = entry;
}

void TDiskManager::InsertHistoryDelete(int drive, const char* Name, const char* Path,
                                       const char* DiskInZip)
{
  _DM_INSERT_STRUCT* h = InsertHistory[drive & 1];
  for (int i = 0; i < 10; i++) {
    // All three fields must match, ignoring case, so two disks from one archive keep separate
    // entries. An empty Path marks a slot as free.
    if (h[i].Name.CompareNoCase(Name) == 0 && h[i].Path.CompareNoCase(Path) == 0 &&
        h[i].DiskInZip.CompareNoCase(DiskInZip) == 0)
      h[i].Path = "";
  }
  // Close up: free slots go to the bottom, the others keep their order.
  int to = 0;
  // With slots X, free, Z, the third entry is copied to slot 1 and the loop ends with to at 2; the
  // slots from there on are then cleared, including the old copy of Z.
  for (int i = 0; i < 10; i++) {
    if (h[i].Path.Empty()) continue;
    if (i != to) h[to] = h[i];
    to++;
  }
  // Clears Path alone; the other fields may keep old text, so test Path to see whether a slot is
  // in use.
  for (; to < 10; to++) h[to].Path = "";
}

void TDiskManager::PerformInsertAction(int action, EasyStr Name, EasyStr Path, EasyStr DiskInZip)
{
  // Action 1 means drive B; any other value, including 2 for insert, reset and run, means drive A.
  const int drive = action == 1 ? 1 : 0;
  bool ok = true;
  // An empty path ejects instead, and ok stays true, so action 2 then resets with drive A empty.
  if (Path.NotEmpty()) ok = InsertDisk(drive, Name, Path, false, true, DiskInZip, false, true);
  else EjectDisk(drive);
  if (!ok || action != 2) return;
  // Without the hook, or when the window cannot be raised, the disk stays inserted but no reset
  // follows.
  if (!diskman_raise_main_window || !diskman_raise_main_window()) return;
  if (CloseAfterIRR && Handle && diskman_window.RequestClose) diskman_window.RequestClose();
  reset_st(RESET_NOSTOP);
  if (runstate) {
    PostRunMessage();
  } else {
    if (diskman_set_mouse_mode) diskman_set_mouse_mode(VQXOption.CaptureMouse ? 1 : 0);
    osd_init_run(true);
  }
}

void TDiskManager::ToggleReadOnly(int which)
{
  EasyStr path;
  // -1 gives drive 0 and -2 gives drive 1; other values index the folder view, which yields an
  // empty path while there is no window.
  if (which == -1 || which == -2) path = FloppyDrive[-which - 1].GetDisk();
  else path = FolderViewItemPath(which);
  if (path.Empty()) return;
  bool had[2] = {false, false};
  EasyStr name[2], entry[2];
  for (int d = 0; d < 2; d++) {
    // Host names are case-sensitive: another image of a similar name stays in its drive.
    if (!(FloppyDrive[d].GetDisk() == path)) continue;
    had[d] = true;
    name[d] = FloppyDrive[d].DiskName;
    entry[d] = FloppyDrive[d].DiskInZip;
    // Taken out before the attribute changes and inserted again afterwards, so the image is
    // reopened under its new access.
    FloppyDrive[d].RemoveDisk(false);
  }
  const uint32_t attrs = GetFileAttributes(path.c_str());
  // The exclusive-or flips the read-only bit and leaves the other attributes as they were; a file
  // whose attributes cannot be read is skipped.
  if (attrs != HOST_ATTR_INVALID) SetFileAttributes(path.c_str(), attrs ^ HOST_ATTR_READONLY);
  for (int d = 0; d < 2; d++)
    if (had[d]) InsertDisk(d, name[d], path, false, true, entry[d], false, false);
  EasyStr folder = path;
  RemoveFileNameFromPath(folder, true);
  // The view is reread if it shows the folder that holds the image.
  if (folder == CurrentFolder) RefreshDiskView("");
}

void TDiskManager::SetNumFloppies(int n)
{
  ASSERT(num_connected_floppies == 1 || num_connected_floppies == 2);
  ASSERT(n == 1 || n == 2);
  // Stored before the window is told, so its handler can already read the new count.
  num_connected_floppies = char(n);
  if (Handle && diskman_window.DriveCountChanged) diskman_window.DriveCountChanged();
  CheckResetDisplay(false);
}

EasyStr TDiskManager::CreateDiskName(const char* Name, const char* DiskInZip)
{
  // Without an entry the name stands alone; Game with entry a.st becomes "Game (a.st)".
  if (!DiskInZip || !DiskInZip[0]) return Name;
  return EasyStr(Name) + " (" + DiskInZip + ")";
}

void TDiskManager::Show()
{
  if (!Handle && diskman_window.Show) diskman_window.Show();
}

void TDiskManager::Hide()
{
  if (Handle && diskman_window.Hide) diskman_window.Hide();
}

// While the hard-drive manager is open the disk manager stays as it is.
bool TDiskManager::ToggleVisible()
{
  if (HardDiskMan.IsVisible()) HardDiskMan.Show();
  else if (IsVisible()) Hide();
  else Show();
  // Asked after the change, so the caller gets the resulting state.
  return IsVisible();
}

void TDiskManager::UpdateDiskNames(int drive)
{
  if (Handle && diskman_window.UpdateDiskNames) diskman_window.UpdateDiskNames(drive & 1);
}

void TDiskManager::RefreshDiskView(EasyStr path)
{
  if (Handle && diskman_window.RefreshDiskView) diskman_window.RefreshDiskView(path);
}

EasyStr TDiskManager::FolderViewItemPath(int index)
{
  if (Handle && diskman_window.FolderViewItemPath) return diskman_window.FolderViewItemPath(index);
  return EasyStr();
}

bool ExtensionIsPastiDisk(const char*) { return false; }

void GUIDiskErrorEject(int drive) { DiskMan.EjectDisk(drive); }

// A saved state's drive count; anything but 1 or 2 leaves the drives as they are.
void LoadSaveChangeNumFloppies(int count)
{
  // The test also keeps a bad count from reaching the assertion in SetNumFloppies.
  if (count == 1 || count == 2) DiskMan.SetNumFloppies(count);
}
