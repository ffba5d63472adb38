// Saved-state files: saving and loading with their backups, the history and the snapshot
// menu, and finding again the TOS image, disks and cartridge a loaded state names.
#include "shell/snapshot_files.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/snapshot.h"
#include "dialogs/dialogs.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "storage/diskman.h"
#include "storage/storage.h"
#include "support/easystr.h"
#include "support/easystringlist.h"
#include "support/host.h"
#include "support/safe_file.h"

namespace {

// At most one kind of undo is meant to be on offer: LoadSnapShot deletes this file when it backs
// up the machine, and GUISaveResetBackup deletes the other one.
const char* const RESET_BACKUP = "auto_reset_backup.sts";
// The file the "Save Over" backup was made from: it goes back onto that file only.
EasyStr save_over_source;
const char* const LOAD_BACKUP = "auto_loadsnapshot_backup.sts";

bool exists(const char* path)
{
  struct stat st;
  // Null and empty paths count as absent, and so does a folder, since only a regular file will do.
  return path && *path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

EasyStr in_write_dir(const char* name) { return WriteDir + "/" + name; }

// The file name of PATH without its folder and extension; EXT (may be null) tells whether
// it had one.
EasyStr bare_name(const char* path, bool* had_ext = nullptr)
{
  std::string name = GetFileNameFromPath(path);
  // The last dot counts: "game.disk1.sts" gives "game.disk1". A name without a dot comes back
  // whole, with had_ext false.
  const size_t dot = name.rfind('.');
  if (had_ext) *had_ext = dot != std::string::npos;
  if (dot != std::string::npos) name.resize(dot);
  return EasyStr(name.c_str());
}

bool ends_sts(const char* path)
{
  const size_t n = std::strlen(path);
  return n >= 4 && strcasecmp(path + n - 4, ".sts") == 0;
}

// The backup of "Save Over" exists and was made from LastSnapShot.
bool save_over_undoable()
{
  // The backup's name comes from the bare file name alone, so "/a/game.sts" and "/b/game.sts"
  // share one backup path. Comparing with save_over_source keeps the backup of one from being
  // offered for the other.
  return !LastSnapShot.Empty() && LastSnapShot.SameAsString(save_over_source) &&
         exists(SnapShotGetLastBackupPath().c_str());
}

}  // namespace

// Builds the whole state in memory, then writes it through SafeFileWriter and commits. A negative
// version means the current format. Each step runs only if the one before it succeeded, and a
// failure at any of them ends in the same abort and message.
bool SaveSnapShot(const char* path, int version, bool add_to_history)
{
  std::vector<uint8_t> data;
  bool ok = snapshot_write(data, version < 0 ? SNAPSHOT_VERSION : version);
  SafeFileWriter w;
  ok = ok && w.Open(path) &&
       std::fwrite(data.data(), 1, data.size(), w.Stream()) == data.size();
  ok = ok && w.Commit();
  if (!ok) {
    w.Abort();
    Alert((Translation("Cannot save the snapshot file:") + "\n\n" + path).c_str(),
          StripAndT("Save Memory Snapshot Failed").c_str(), MB_ICONEXCLAMATION);
    return false;
  }
  // Reached only after the commit, so a failed save does not enter the history.
  if (add_to_history) AddSnapShotToHistory(path);
  return true;
}

// Reads the file, backs up the running machine if wanted, then hands the bytes to snapshot_read.
// With find_again false no backup is made, as in the automatic load. Returns true only when the
// state was loaded.
bool LoadSnapShot(const char* path, bool add_to_history, bool show_corrupt, bool find_again,
                  bool no_reset)
{
  const EasyStr reset_backup = in_write_dir(RESET_BACKUP), load_backup = in_write_dir(LOAD_BACKUP);
  auto cannot_open = [&] {
    Alert((Translation("Cannot open the snapshot file:") + "\n\n" + path).c_str(),
          StripAndT("Load Memory Snapshot Failed").c_str(), MB_ICONEXCLAMATION);
    return false;
  };
  std::vector<uint8_t> data;
  // The bytes are held in memory before any backup file is deleted or written below.
  if (!exists(path) || !snapshot_file_bytes(path, data)) return cannot_open();
  // Loading a backup is itself an undo, so it must neither delete the reset backup nor replace the
  // load backup with the state being undone.
  const bool is_backup = strcasecmp(path, reset_backup.c_str()) == 0 ||
                         strcasecmp(path, load_backup.c_str()) == 0;
  if (find_again && !is_backup) {
    DeleteFile(reset_backup.c_str());
    SaveSnapShot(load_backup.c_str(), -1, false);
  }
  // The file is checked, and the find-again dialogs answered, before anything changes: a
  // refused or abandoned load leaves the machine as it was, so no reset is needed then.
  int version = 0;
  const int r = snapshot_read(data.data(), data.size(), find_again, &version);
  if (r != 0) {
    // A result of 1 ends the load quietly; larger values bring up the corrupt-file message, if the
    // caller wants it.
    if (r > 1 && show_corrupt)
      Alert(Translation(SNAPSHOT_CORRUPT_MESSAGE).c_str(),
            StripAndT("Load Memory Snapshot Failed").c_str(), MB_ICONEXCLAMATION);
    return false;
  }
  (void)no_reset;  // the loaded state replaces the whole machine; no reset comes first
  if (add_to_history) AddSnapShotToHistory(path);
  // The loaded machine is the one the options window now describes: nothing stays pending.
  OptionBox.NewMemConf0 = OptionBox.NewMemConf1 = OptionBox.NewMonitorSel = -1;
  OptionBox.NewROMFile = "";
  OptionBox.MachineUpdateIfVisible();
  CheckResetIcon();
  CheckResetDisplay(false);
  return true;
}

void AddSnapShotToHistory(const char* path)
{
  // Copied first because PATH may belong to a history slot that is overwritten below.
  const EasyStr p = path;
  EasyStr kept[10];
  int n = 0;
  for (const EasyStr& e : StateHist)
    if (!e.Empty() && strcasecmp(e.c_str(), p.c_str()) != 0) kept[n++] = e;
  StateHist[0] = p;
  // Slots 1 to 9 take the first nine kept paths; if ten were kept, the oldest falls off. Slots
  // left over are blanked.
  for (int i = 1; i < 10; i++) StateHist[i] = i - 1 < n ? kept[i - 1] : EasyStr();
}

EasyStr SnapShotGetLastBackupPath()
{
  // Without an ".sts" name there is no backup path, and callers take the empty result as no
  // backup. "/a/game.sts" gives "game.stsbackup" in the write folder, not beside the original.
  if (!ends_sts(LastSnapShot.c_str())) return EasyStr();
  return WriteDir + "/" + bare_name(LastSnapShot.c_str()) + ".stsbackup";
}

int snapshot_parse_filename(const char* path, struct stat* info)
{
  // INFO may be null; the path is then judged by its ending alone.
  if (info && S_ISDIR(info->st_mode)) return 50;
  return ends_sts(path) ? 121 : 0;
}

// Returns null when a save may go ahead, otherwise the reason. The text is not yet translated: the
// menu passes it through StripAndT.
const char* snapshot_save_refusal()
{
  if (on_rte && on_rte != 5) return "The ST is in the middle of a disk operation";
  if (plixdos_any_files_open()) return "The ST has file(s) open";
  return nullptr;
}

// Adds the items that apply right now. Their ids are the ones SnapShotProcess acts on, so the two
// must change together; the greyed lines and separators use id 0, which it ignores.
void SnapShotGetOptions(EasyStringList* menu)
{
  menu->Add(StripAndT("&Load Memory Snapshot").c_str(), 200);
  const char* refusal = snapshot_save_refusal();
  if (!refusal) {
    menu->Add(StripAndT("&Save Memory Snapshot").c_str(), 201);
    bool had_ext = false;
    const EasyStr name = bare_name(LastSnapShot.c_str(), &had_ext);
    // Offered only when a state has been chosen and its file name has an extension.
    if (!LastSnapShot.Empty() && had_ext) {
      menu->Add("-", 0);
      menu->Add((StripAndT("Save Over") + " " + name).c_str(), 205);
      if (save_over_undoable())
        menu->Add((StripAndT("Undo Save Over") + " " + name).c_str(), 206);
    }
  } else {
    menu->Add(StripAndT("Can't save snapshot because").c_str(), 0, 1);
    menu->Add(StripAndT(refusal).c_str(), 0, 1);
  }
  if (exists(in_write_dir(RESET_BACKUP).c_str())) {
    menu->Add("-", 0);
    menu->Add(StripAndT("Undo Last Reset").c_str(), 207);
  }
  if (exists(in_write_dir(LOAD_BACKUP).c_str())) {
    menu->Add("-", 0);
    menu->Add(StripAndT("Undo Last Memory Snapshot Load").c_str(), 208);
  }
  bool first = true;
  for (int i = 0; i < 10; i++) {
    if (StateHist[i].Empty() || !exists(StateHist[i].c_str())) continue;
    // The separator waits for the first entry that is really shown, so a history without existing
    // files adds nothing.
    if (first) menu->Add("-", 0);
    first = false;
    // The id carries the slot number, not the position in the menu: if the file in slot 0 is gone,
    // the first entry shown may be 211, and SnapShotProcess still picks slot 1.
    menu->Add(bare_name(StateHist[i].c_str()).c_str(), 210 + i);
  }
}

void SnapShotProcess(int id)
{
  switch (id) {
    case 200:
    case 201:
      if (shell_x.SnapShotChoose) shell_x.SnapShotChoose(id);
      return;
    case 205: {
      const EasyStr backup = SnapShotGetLastBackupPath();
      // The old file is copied before it is overwritten, and if the copy fails the save is called
      // off, since it could not be undone. When there is no old file yet, nothing is copied.
      if (!backup.Empty() && exists(LastSnapShot.c_str()) &&
          !copy_file_byte_by_byte(LastSnapShot.c_str(), backup.c_str())) {
        Alert((Translation("Cannot save the snapshot file:") + "\n\n" + backup).c_str(),
              StripAndT("Save Memory Snapshot Failed").c_str(), MB_ICONEXCLAMATION);
        return;
      }
      if (!backup.Empty() && exists(backup.c_str())) save_over_source = LastSnapShot;
      SaveSnapShot(LastSnapShot.c_str(), -1, true);
      return;
    }
    case 206: {
      // The backup goes back only onto the file it was made from.
      if (!save_over_undoable()) return;
      const EasyStr backup = SnapShotGetLastBackupPath();
      // The backup and its source are dropped only after a successful copy, so a failed undo can
      // be tried again.
      if (copy_file_byte_by_byte(backup.c_str(), LastSnapShot.c_str())) {
        DeleteFile(backup.c_str());
        save_over_source = "";
      }
      return;
    }
    case 207:
    case 208:
      SnapShotRequestLoad(id);
      return;
    default:
      if (id >= 210 && id < 220 && !StateHist[id - 210].Empty()) {
        // Must be set before the request, because LoadSnapShotById takes the path from
        // LastSnapShot for these ids.
        LastSnapShot = StateHist[id - 210];
        SnapShotRequestLoad(id);
      }
      return;
  }
}

// With a hook installed the id is handed over to it; without one the load happens at once. An id
// is passed rather than a path, and LoadSnapShotById turns it back into one.
void SnapShotRequestLoad(int id)
{
  if (shell_x.RequestSnapShotLoad)
    shell_x.RequestSnapShotLoad(id);
  else
    LoadSnapShotById(id);
}

void LoadSnapShotById(int id)
{
  EasyStr path = LastSnapShot;
  bool history = true;
  if (id == 207 || id == 208) {
    path = in_write_dir(id == 207 ? RESET_BACKUP : LOAD_BACKUP);
    // The backups are internal files, so they stay out of the history.
    history = false;
  }
  if (path.Empty()) return;  // no state chosen yet
  LoadSnapShot(path.c_str(), history, true, true, false);
  // A backup serves one undo: removing it also takes its item off the menu, which lists it only
  // while the file exists.
  if (id == 207 || id == 208) DeleteFile(path.c_str());
}

void GUISaveResetBackup()
{
  if (WriteDir.Empty() || !Mem) return;  // no write folder yet, or no machine
  // A reset makes the undo of an earlier load out of date, so that backup goes and the reset
  // backup takes its place.
  DeleteFile(in_write_dir(LOAD_BACKUP).c_str());
  SaveSnapShot(in_write_dir(RESET_BACKUP).c_str(), -1, false);
}

void SnapShotDeleteSaveOverBackup()
{
  const EasyStr backup = SnapShotGetLastBackupPath();
  // Once the file is gone, save_over_undoable is false, so the menu stops offering the undo even
  // though save_over_source is still set.
  if (!backup.Empty()) DeleteFile(backup.c_str());
}

void SnapShotSaveAuto()
{
  // The automatic state is written only if the option is on and a machine exists; the "Save Over"
  // backup is removed in either case.
  if (AutoLoadSnapShot && Mem) SaveSnapShot(SnapShotAutoPath().c_str(), -1, false);
  SnapShotDeleteSaveOverBackup();
}

EasyStr SnapShotAutoPath() { return WriteDir + "/" + AutoSnapShotName + ".sts"; }

bool SnapShotLoadAuto()
{
  const EasyStr path = SnapShotAutoPath();
  if (!AutoLoadSnapShot || !exists(path.c_str())) return false;
  // Loads without a history entry and without the find-again step, so no backup of the present
  // machine is made; a corrupt file is still reported.
  return LoadSnapShot(path.c_str(), false, true, false, true);
}

// ---------------------------------------------------------------------------------------------
// Finding again what a state names.

namespace {

EasyStr locate(const char* folder, const char* name, const char* title, int icon,
               int (*filter)(const char*, struct stat*), const char* ext)
{
  // Without a hook the result is empty, the same as when nothing was chosen, so callers need no
  // separate case.
  return shell_x.LocateFile ? shell_x.LocateFile(folder, name, title, icon, filter, ext) : EasyStr();
}

EasyStr folder_of(const char* path)
{
  std::string p = path;
  const size_t slash = p.rfind('/');
  // "/disks/a.st" gives "/disks", and a bare "a.st" gives ".", the current folder.
  return slash == std::string::npos ? EasyStr(".") : EasyStr(p.substr(0, slash).c_str());
}

bool folder_exists(const char* path)
{
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Returns 0 when a TOS image is in place and 1 when the user gives up. The image named by the
// state is tried first; after that the user may choose others until one is accepted.
int LoadSnapShotChangeTOS(EasyStr path, int version)
{
  // The same image is not loaded again, but the name alone is not enough: Rom must also be there.
  if (path.SameAsString(ROMFile) && Rom) return 0;
  if (load_TOS(path.c_str()) == 0) {
    ROMFile = path;
    return 0;
  }
  EasyStr version_text;
  // Versions above 0x700 are neither shown nor compared. Others are printed as four hex digits, so
  // 0x0104 appears as "0104", which fits the buffer with its end mark.
  if (version <= 0x700) {
    char v[8];
    std::snprintf(v, sizeof v, "%04X", unsigned(version) & 0xFFFF);
    version_text = EasyStr(" (") + Translation("version number") + " " + v + ")";
  }
  const EasyStr title = StripAndT("Cannot Use TOS Image");
  if (Alert((Translation("When this snapshot was taken the TOS image being used was ") + path +
             version_text + ". " +
             Translation("This file cannot now be used, it is either missing or corrupt. Do you "
                         "want to find an equivalent TOS image, without doing so you cannot load "
                         "this snapshot."))
                .c_str(),
            title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return 1;
  const EasyStr name = GetFileNameFromPath(path.c_str());
  for (;;) {
    const EasyStr chosen = locate(RunDir.c_str(), name.c_str(),
                                  (StripAndT("Locate") + " " + name + version_text).c_str(), 24,
                                  romfile_parse_routine, ".img");
    if (chosen.Empty()) return 1;
    if (load_TOS(chosen.c_str()) != 0) {
      if (Alert(Translation("This TOS image is corrupt! Do you want to try again?").c_str(),
                title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return 1;
      continue;
    }
    if (version <= 0x700 && tos_version != version) {
      const int answer =
          Alert(Translation("This TOS image's version number doesn't match. Do you want to "
                            "choose a different one?")
                    .c_str(),
                StripAndT("TOS Image Version Different").c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
      // Yes goes back to choosing, No accepts the image despite its version, and cancel gives up
      // the load.
      if (answer == IDYES) continue;
      if (answer != IDNO) return 1;
    }
    ROMFile = chosen;
    return 0;
  }
}

// Brings both drives to what the state names: index 0 is drive A, 1 is drive B, and an empty path
// means an empty drive. Returns 1 when the user abandons the load, otherwise 0, even if a disk was
// left unfound.
int LoadSnapShotChangeDisks(EasyStr paths[2], EasyStr members[2], EasyStr names[2])
{
  // Kept from before any disk is moved and put back after each insertion.
  const uint8_t mediach[2] = {floppy_mediach[0], floppy_mediach[1]};
  // An image goes in one drive at a time: one the state has in the other drive leaves first.
  for (int d = 0; d < 2; d++)
    if (FloppyDrive[d].NotEmpty() && !FloppyDrive[d].ImagePath.SameAsString(paths[d]) &&
        FloppyDrive[d].ImagePath.SameAsString(paths[d ^ 1]))
      DiskMan.EjectDisk(d);
  for (int d = 0; d < 2; d++) {
    if (paths[d].Empty()) {
      if (!FloppyDrive[d].Empty()) DiskMan.EjectDisk(d);
      continue;
    }
    // The member inside the archive has to match too: the same archive with another disk chosen is
    // inserted again.
    if (paths[d].SameAsString(FloppyDrive[d].ImagePath) &&
        members[d].SameAsString(FloppyDrive[d].DiskInZip))
      continue;
    const EasyStr file = GetFileNameFromPath(paths[d].c_str());
    EasyStr found;
    // The recorded path comes first, then the same file name in the disk home folder and in the
    // program's folder, so a state still finds its disks after they have moved there.
    for (const EasyStr& p : {paths[d], DiskMan.HomeFolder + "/" + file, RunDir + "/" + file})
      if (FloppyDrive[d].SetDisk(p, members[d]) == 0) {
        found = p;
        break;
      }
    if (found.Empty()) {
      const char letter[2] = {char('A' + d), 0};
      const int answer = Alert(
          (Translation("When this snapshot was taken there was a disk called") + " " + file + " " +
           Translation("in ST drive") + " " + letter + ". " +
           Translation("Plixa cannot find this disk. Having different disks in the drives after "
                       "loading the snapshot could cause errors.") +
           "\n\n" + Translation("Do you want to find this disk or its equivalent?"))
              .c_str(),
          StripAndT("Cannot Find Disk").c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDNO) continue;  // the drive keeps what it holds
      if (answer != IDYES) return 1;
      EasyStr folder = DiskMan.HomeFolder;
      for (;;) {
        const EasyStr chosen = locate(folder.c_str(), file.c_str(),
                                      (StripAndT("Locate") + " " + file).c_str(), 26,
                                      diskfile_parse_routine, ".st");
        if (chosen.Empty()) {
          if (Alert(Translation("Do you want to continue trying to load this snapshot?").c_str(),
                    StripAndT("Carry On Regardless?").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 1;
          // Leaves found empty, so this drive is passed over and the load goes on with the next
          // one.
          break;
        }
        // The next dialog opens where the user last looked, even if that image turns out to be
        // invalid.
        folder = folder_of(chosen.c_str());
        if (FloppyDrive[d].SetDisk(chosen, members[d]) == 0) {
          found = chosen;
          break;
        }
        const int again = Alert(
            Translation("The disk image you selected is not valid. Do you want to try again? Click "
                        "on cancel to give up trying to load this snapshot.")
                .c_str(),
            StripAndT("Invalid Disk Image").c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (again == IDNO) break;
        if (again != IDYES) return 1;
      }
      if (found.Empty()) continue;
    }
    // Records the path actually used, which may differ from the one in the state, under the disk
    // name the state gives.
    DiskMan.InsertHistoryAdd(d, names[d].c_str(), found.c_str(), members[d].c_str());
    FloppyDrive[d].DiskName = names[d];
    floppy_mediach[d] = mediach[d];  // the ST sees no disk change
  }
  return 0;
}

// Returns 0 to carry on with the load and 1 to abandon it; 0 does not promise that the cartridge
// was found. An empty path means the state had none, so an inserted one is removed.
int LoadSnapShotChangeCart(EasyStr path)
{
  if (path.Empty()) {
    if (cart) free_cart();
    CartFile = "";
    return 0;
  }
  if (path.SameAsString(CartFile) && cart) return 0;
  if (load_cart(path.c_str()) == 0) {
    CartFile = path;
    return 0;
  }
  const EasyStr name = bare_name(path.c_str());
  const int answer = Alert(
      (Translation("When this snapshot was taken there was a cartridge inserted called") + " " +
       name + ". " +
       Translation("Plixa cannot find this cartridge, the snapshot may not work properly without "
                   "it.") +
       "\n\n" + Translation("Do you want to find this cartridge?"))
          .c_str(),
      StripAndT("Cannot Find Cartridge").c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDNO) return 0;
  if (answer != IDYES) return 1;
  EasyStr folder = folder_of(path.c_str());
  // The recorded folder may not exist here, in which case the search starts in the program's
  // folder.
  if (!folder_exists(folder.c_str())) folder = RunDir;
  for (;;) {
    const EasyStr chosen = locate(folder.c_str(), name.c_str(),
                                  (StripAndT("Locate") + " " + name).c_str(), 24,
                                  cartfile_parse_routine, ".stc");
    // Choosing nothing does not end the load by itself; the user is asked whether to go on without
    // the cartridge.
    if (chosen.Empty())
      return Alert(Translation("Do you want to continue trying to load this snapshot?").c_str(),
                   StripAndT("Carry On Regardless?").c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES
                 ? 0
                 : 1;
    if (load_cart(chosen.c_str()) == 0) {
      CartFile = chosen;
      return 0;
    }
    folder = folder_of(chosen.c_str());
    const int again = Alert(
        Translation("The cartridge you selected is not valid. Do you want to try again? Click on "
                    "cancel to give up trying to load this snapshot.")
            .c_str(),
        StripAndT("Invalid Cartridge Image").c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    // No goes on without a valid choice, cancel gives up the load, and yes opens the dialog again
    // in the folder just used.
    if (again == IDNO) return 0;
    if (again != IDYES) return 1;
  }
}
