// The "Hard Drives" window: up to ten lines of a drive letter and a host folder, the switch
// that disables them all and the boot drive. The lines are a working copy: "Ok" checks the
// folders and commits them, every other way of closing puts back the table as it was.
#include <X11/Xlib.h>

#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/diskman_window.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"

namespace {

// Edits the table of hard drives in a window and applies or undoes the result when it closes.
// show() makes one line of controls per drive and copies the table and the disable switch into
// hdw. While the window is open the line edits live in the controls; GetDriveInfo brings them into
// HardDiskMan.Drive before a drive is added or the table committed. "Ok", "Cancel" and the close
// request end in hide(), which calls commit() if ApplyChanges is set and otherwise restores the
// copy. A failed commit() leaves the window open with the copy intact.
constexpr int WIDTH = 590, LINE_H = 30;

struct Line {
  gwk_dropdown letter;
  gwk_edit path;
  gwk_button browse, remove, open;
};

struct HardDiskWindow {
  Line line[THardDiskManager::MAX_DRIVES];
  gwk_button disable, add, boot_label, ok, cancel;
  gwk_dropdown boot;
  std::vector<Hard_Disk_Info> OldDrive;  // the table when the window opened
  int nOldDrives = 0;
  bool OldDisableHardDrives = false;
} hdw;

// 75 pixels hold the two bottom rows and the margins: no lines give 75, ten give 375, the limits
// set in show().
int height(int lines) { return 75 + LINE_H * lines; }

// Item 0 is "Off", item 1 "C:" and item 24 "Z:", so a drive letter is 'B' plus its index.
// CreateDriveControls, GetDriveInfo and the boot drive's arithmetic rely on this order.
void fill_letters(gwk_dropdown& dd)
{
  dd.make_empty();
  dd.additem("Off");
  for (char l = 'C'; l <= 'Z'; l++) dd.additem(EasyStr(l) + ":");
}

int button_notify(gwk_button* but, int code, int* info);

void CreateDriveControls(int i)
{
  THardDiskManager& hd = HardDiskMan;
  Line& l = hdw.line[i];
  const int y = 10 + LINE_H * i;
  l.letter.create(XD, hd.Handle, 10, y, 50, 200, nullptr, &hd);
  fill_letters(l.letter);
  const char letter = hd.Drive[i].Letter;
  // 'E' selects item 3. 'B', or a letter outside the range such as 0, selects "Off".
  l.letter.changesel(letter >= 'B' && letter <= 'Z' ? letter - 'B' : 0);
  l.path.create(XD, hd.Handle, 70, y, 240, 25, nullptr, &hd);
  l.path.set_text(hd.Drive[i].Path + "/", false);
  l.browse.create(XD, hd.Handle, 320, y, 80, 25, button_notify, &hd, 1, Translation("Browse"),
                  10 * i, BkCol, nullptr);
  l.open.create(XD, hd.Handle, 410, y, 80, 25, button_notify, &hd, 1, Translation("Open"),
                10 * i + 2, BkCol, nullptr);
  l.remove.create(XD, hd.Handle, 500, y, 80, 25, button_notify, &hd, 1, Translation("Remove"),
                  10 * i + 1, BkCol, nullptr);
}

void destroy_line(int i)
{
  Line& l = hdw.line[i];
  gwk::destroy(&l.letter);
  gwk::destroy(&l.path);
  gwk::destroy(&l.browse);
  gwk::destroy(&l.open);
  gwk::destroy(&l.remove);
}

void SetWindowHeight()
{
  XResizeWindow(XD, HardDiskMan.Handle, WIDTH, unsigned(height(HardDiskMan.DriveCount)));
}

void GetDriveInfo()
{
  THardDiskManager& hd = HardDiskMan;
  for (int i = 0; i < hd.DriveCount; i++) {
    // An index below 0 counts as "Off", which is stored as 'B'.
    hd.Drive[i].Letter = char('B' + std::max(0, hdw.line[i].letter.current_item));
    EasyStr p = hdw.line[i].path.text;
    if (p.NotEmpty() && p.RightChar() == '/') p = p.Lefts(p.Length() - 1);
    hd.Drive[i].Path = p;
  }
}

void RemoveLine(int i)
{
  THardDiskManager& hd = HardDiskMan;
  for (int j = i; j < hd.DriveCount - 1; j++) {
    hdw.line[j].letter.changesel(hdw.line[j + 1].letter.current_item);
    hdw.line[j].letter.draw(true);
    hdw.line[j].path.set_text(hdw.line[j + 1].path.text, false);
  }
  hd.DriveCount--;
  destroy_line(hd.DriveCount);
  SetWindowHeight();
}

void browse(int i)
{
  gwk_edit& ed = hdw.line[i].path;
  fileselect.set_corner_icon(&Ico16, 0);
  EasyStr chosen = fileselect.choose(XD, ed.text, "", Translation("Pick a Folder"),
                                     gwk_fileselect::FS_FOLDER | gwk_fileselect::FS_OFFER_CREATE,
                                     folder_parse_routine, "");
  if (chosen.Empty()) return;
  if (chosen.RightChar() == '/') chosen = chosen.Lefts(chosen.Length() - 1);
  ed.set_text(chosen + "/", false);
}

// The write folder holds the settings, profiles and saved states: a new drive gets a folder of
// its own inside it, the one archives are unpacked into.
void new_drive()
{
  THardDiskManager& hd = HardDiskMan;
  if (hd.DriveCount >= THardDiskManager::MAX_DRIVES) return;
  // Edits still in the controls go into Drive[] first, so that NewDrive adds to the table as the
  // user sees it.
  GetDriveInfo();
  hd.NewDrive(WriteDir + "/st_c");
  CreateDriveControls(hd.DriveCount - 1);
  SetWindowHeight();
}

int button_notify(gwk_button* but, int code, int*)
{
  if (code != 1) return 0;
  THardDiskManager& hd = HardDiskMan;
  switch (but->id) {
    // Changes HardDiskMan at once, unlike the edits in the lines; hide() puts the old value back
    // unless "Ok" was chosen.
    case 400: hd.DisableHardDrives = but->checked; break;
    case 401: new_drive(); break;
    case 403:
      // The flag alone tells hide() to commit; the other ways of closing leave it false and so
      // undo the edits.
      hd.ApplyChanges = true;
      hd.Hide();
      break;
    case 404: hd.Hide(); break;
    default:
      if (but->id >= 0 && but->id < 100) {
        const int line = but->id / 10;
        switch (but->id % 10) {
          case 0: browse(line); break;
          case 1: RemoveLine(line); break;
          case 2: shell_execute(Comlines[3], EasyStr("[PATH]\n") + hdw.line[line].path.text, nullptr); break;
        }
      }
  }
  return 0;
}

int winproc(void*, Window, XEvent* ev)
{
  if (ev->type == ClientMessage && ev->xclient.message_type == gwk::XA_WM_PROTOCOLS &&
      Atom(ev->xclient.data.l[0]) == gwk::XA_WM_DELETE_WINDOW)
    HardDiskMan.Hide();
  return 0;
}

void bottom(gwk_button& b, int x, int y, int w, int type, const char* text, int id)
{
  b.create(XD, HardDiskMan.Handle, x, y, w, 25, button_notify, &HardDiskMan, type, text, id, BkCol,
           nullptr);
  // SetWindowHeight relies on this: the bottom rows follow the lower edge when a line comes or
  // goes.
  SetWindowGravity(XD, b.handle, SouthEastGravity);
}

void show()
{
  THardDiskManager& hd = HardDiskMan;
  if (hd.Handle) return;
  if (hd.StandardShow(WIDTH, height(hd.DriveCount), Translation("Hard Drives"), 8, 0, winproc, true))
    return;
  SetWindowNormalSize(XD, hd.Handle, WIDTH, height(0), WIDTH, height(THardDiskManager::MAX_DRIVES),
                      1, 1, NorthWestGravity);
  for (int i = 0; i < hd.DriveCount; i++) CreateDriveControls(i);
  const int y = 10 + LINE_H * hd.DriveCount;
  bottom(hdw.disable, 10, y, 0, 0x10115, StripAndT("&Disable All Hard Drives"), 400);
  hdw.disable.set_check(hd.DisableHardDrives);
  bottom(hdw.add, 345, y, 235, 1, StripAndT("&New Hard Drive"), 401);
  bottom(hdw.boot_label, 10, y + 30, 0, 0x10005, Translation("When drive A is empty boot from"), 402);
  hdw.boot.create(XD, hd.Handle, 10 + hdw.boot_label.w + 5, y + 30, 50, 200, nullptr, &hd);
  SetWindowGravity(XD, hdw.boot.handle, SouthEastGravity);
  fill_letters(hdw.boot);
  // Boot drives count from A = 0, so C is 2 and selects item 1; commit() adds the 1 back. Values 0
  // and 1 show as "Off".
  hdw.boot.changesel(std::max(0, plixdos_boot_drive - 1));
  bottom(hdw.ok, 410, y + 30, 80, 1, Translation("Ok"), 403);
  bottom(hdw.cancel, 500, y + 30, 80, 1, Translation("Cancel"), 404);
  XMapWindow(XD, hd.Handle);
  hdw.nOldDrives = hd.DriveCount;
  hdw.OldDrive.assign(hd.Drive, hd.Drive + hd.DriveCount);
  hdw.OldDisableHardDrives = hd.DisableHardDrives;
  if (PlixWin && DiskMan.Handle) dmw.HardDiskBut.set_check(true);
}

// "Ok": every missing folder is offered for creation first; a refusal keeps the window open.
bool commit()
{
  THardDiskManager& hd = HardDiskMan;
  GetDriveInfo();
  for (int i = 0; i < hd.DriveCount; i++) {
    const EasyStr& path = hd.Drive[i].Path;
    if (path.Empty() || GetFileAttributes(path) != HOST_ATTR_INVALID) continue;
    if (Alert(path + " " + Translation("does not exist. Do you want to create it?"),
              Translation("New Folder?"), MB_ICONQUESTION | MB_YESNO) != IDYES)
      return false;
    if (!CreateDirectory(path, nullptr)) {
      Alert(Translation("Could not create the folder") + " " + path, Translation("Invalid Path"),
            MB_ICONEXCLAMATION);
      return false;
    }
  }
  // Drive B's bit belongs to the floppies: only hard-drive letters are cleared.
  uint32_t old_bits = 0;
  // The letters come from the copy, as Drive[] already holds the new ones. Old drives C and E give
  // 4 + 16 = 20; a drive on "Off", stored as 'B', adds nothing.
  for (const Hard_Disk_Info& d : hdw.OldDrive)
    if (d.Letter >= 'C' && d.Letter <= 'Z') old_bits |= 1u << (d.Letter - 'A');
  plixdos_clear_drvbits(old_bits);
  hd.update_mount();
  plixdos_boot_drive = hdw.boot.current_item + 1;
  plixdos_update_drvbits();
  plixdos_check_paths();
  return true;
}

void hide()
{
  THardDiskManager& hd = HardDiskMan;
  if (!XD || !hd.Handle) return;
  if (hd.ApplyChanges) {
    if (!commit()) {
      // Cleared so that a later "Cancel" or close request undoes the edits instead of trying to
      // commit again.
      hd.ApplyChanges = false;
      return;
    }
  } else {
    hd.DriveCount = hdw.nOldDrives;
    for (int i = 0; i < hdw.nOldDrives; i++) hd.Drive[i] = hdw.OldDrive[size_t(i)];
    hd.DisableHardDrives = hdw.OldDisableHardDrives;
    hd.update_mount();
  }
  hd.ApplyChanges = false;
  hdw.OldDrive.clear();
  hd.StandardHide();
  if (PlixWin && DiskMan.Handle) dmw.HardDiskBut.set_check(false);
}

}  // namespace

void InstallHardDiskX()
{
  harddisk_window.Show = show;
  harddisk_window.Hide = hide;
}
