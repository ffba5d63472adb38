// The "Disk Manager" window: the two drives with their names and eject buttons, the button of
// the hard-drive manager, the folder history and path, and a folder view of disk images.
#include <X11/Xlib.h>

#include <algorithm>

#include "dialogs/dialogs.h"
#include "dialogs/diskman_window.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"

// Builds the disk manager's window and carries out its moves between folders. InstallDiskManX puts
// the functions of the unnamed namespace that are called from outside into the diskman_window
// table. show() creates the controls of dmw from the state in DiskMan, winproc fits them to the
// window's size, and hide() takes the window down. Going back or forward, refreshing and jumping
// to a disk pass through diskman_set_path, the one place here that changes CurrentFolder. DiskMan
// keeps the folder, size and histories while no window exists, so diskman_set_path works then too
// and merely leaves the controls alone.
DiskManWindow dmw;

namespace {

constexpr unsigned LABEL_SUNKEN = 0x200005;

int winproc(void*, Window win, XEvent* ev)
{
  // The stored size is the one show() opens the window with next time. The widths subtract the
  // same margins as in show(), so a layout change has to be made in both. The eject and hard-drive
  // buttons are missing here because their NorthEastGravity moves them with the right edge.
  if (ev->type == ConfigureNotify) {
    XWindowAttributes wa;
    XGetWindowAttributes(XD, win, &wa);
    DiskMan.Width = wa.width;
    DiskMan.Height = wa.height;
    // X rejects a width of zero, and a negative one would turn into a huge unsigned number, hence
    // the lower limits.
    for (auto& f : dmw.DiskNameField) XResizeWindow(XD, f.handle, unsigned(std::max(10, wa.width - 147)), 25);
    XResizeWindow(XD, dmw.PathDisplay.handle, unsigned(std::max(30, wa.width - 145)), 25);
    XResizeWindow(XD, dmw.dir_lv.inner_list.handle, unsigned(std::max(10, wa.width - 20)),
                  unsigned(std::max(10, wa.height - 120)));
    XSync(XD, False);
  } else if (gwk::is_close_request(ev)) {
    DiskMan.Hide();
  }
  return 0;
}

void button(gwk_button& b, int x, int y, int w, int h, int type, const char* text, int id,
            unsigned long back = BkCol)
{
  b.create(XD, DiskMan.Handle, x, y, w, h, diskman_button_notify, &DiskMan, type, text, id, back,
           nullptr);
}

void hint(gwk_button& b, const char* text) { hints.add(b.handle, Translation(text), DiskMan.Handle); }

void set_file_types()
{
  EasyStringList& t = dmw.dir_lv.file_types;
  t.DeleteAll();
  t.Add(Translation("Parent Directory"), 1, 1, 1);
  t.Add("", 0, 51, 52);
  for (const char* ext : {"st", "stt", "dim", "msa"}) t.Add(ext, 26, 53, 54, 58);
  // The first archive type's index: two entries and four image extensions come before it, so it is
  // 6. The archives have to stay last for it to divide the list.
  dmw.ArchiveTypeIdx = t.NumStrings;
  for (const char* ext : {"zip", "stz"}) t.Add(ext, FloppyArchiveIsReadWrite ? 57 : 28, 53, 54);
}

void show()
{
  TDiskManager& dm = DiskMan;
  if (dm.Handle) return;
  if (dm.StandardShow(dm.Width, dm.Height, Translation("Disk Manager"), 26,
                      StructureNotifyMask | ExposureMask, winproc, true))
    return;
  SetWindowNormalSize(XD, dm.Handle, DISKMAN_MIN_WIDTH, DISKMAN_MIN_HEIGHT, 0, 0, 1, 1,
                      NorthWestGravity);
  const int w = dm.Width;
  for (int d = 0; d < 2; d++) {
    button(dmw.DriveIcon[d], 10, 8 + 34 * d, 32, 32, 2 + 4, d ? "B" : "A", 100 + d);
    dmw.DriveIcon[d].set_icon(&Ico32, d ? 3 : 2);
    button(dmw.DiskNameField[d], 43, 10 + 34 * d, std::max(10, w - 147), 25, LABEL_SUNKEN, "",
           200 + d, WhiteCol);
    button(dmw.EjectBut[d], w - 103, 11 + 34 * d, 25, 25, 2, Translation("Eject"), 302 + d);
    dmw.EjectBut[d].set_icon(&Ico16, 21);
    SetWindowGravity(XD, dmw.EjectBut[d].handle, NorthEastGravity);
  }
  button(dmw.HardDiskBut, w - 70, 10, 60, 60, 2, "", 10);
  dmw.HardDiskBut.set_icon(&Ico64, Translation("File").CompareNoCase("Fichier") == 0 ? 2 : 1);
  SetWindowGravity(XD, dmw.HardDiskBut.handle, NorthEastGravity);
  hint(dmw.HardDiskBut, "Hard Drive Manager");
  const struct {
    gwk_button* b;
    int icon, id;
    const char* tip;
  } nav[] = {{&dmw.BackBut, 23, 2, "Back"},
             {&dmw.ForwardBut, 7, 3, "Forward"},
             {&dmw.HomeBut, 9, 4, "To home folder"},
             {&dmw.SetHomeBut, 18, 5, "Make this folder your home folder"},
             {&dmw.MenuBut, 50, 6, "Disk Manager options"}};
  // Five buttons of 21 pixels, 25 apart, start at x = 10, 35, 60, 85 and 110; the last ends at
  // 131, just short of the path display at 135.
  for (int i = 0; i < 5; i++) {
    button(*nav[i].b, 10 + 25 * i, 82, 21, 21, 2, "", nav[i].id);
    nav[i].b->set_icon(&Ico16, nav[i].icon);
    hint(*nav[i].b, nav[i].tip);
  }
  dmw.PathDisplay.create(XD, dm.Handle, 135, 80, std::max(30, w - 145), 25, nullptr, &dm,
                         0x230005, dm.CurrentFolder, 0, WhiteCol, nullptr);
  if (PlixWin) DiskBut.set_check(true);

  set_file_types();
  gwk_dir_lv& v = dmw.dir_lv;
  *v.type_icons = &Ico16;
  v.top_folder = "";
  v.shown_folder = dm.CurrentFolder;
  v.list_broken_links = false;
  v.icon_click_cycles_type = false;
  v.create(XD, dm.Handle, 10, 110, std::max(10, w - 20), std::max(10, dm.Height - 120),
           diskman_dir_lv_notify, &dm);

  dm.SetNumFloppies(num_connected_floppies);
  dm.UpdateDiskNames(0);
  dm.UpdateDiskNames(1);
  XMapWindow(XD, dm.Handle);
}

void hide()
{
  TDiskManager& dm = DiskMan;
  // The hard-drive manager has to be closed first: its own show() and hide() set the check of a
  // button in this window.
  if (!XD || !dm.Handle || HardDiskMan.IsVisible()) return;
  // The hints are registered under this handle, so they go while it is still valid.
  hints.remove_all_children(dm.Handle);
  dm.StandardHide();
  if (PlixWin) DiskBut.set_check(false);
}

void update_disk_names(int drive)
{
  if (!XD || !DiskMan.Handle) return;
  TFloppyImage& f = FloppyDrive[drive];
  EasyStr text;
  if (f.DiskInDrive()) text = f.DiskName + (f.ReadOnly ? " <RO>" : "");
  dmw.DiskNameField[drive].set_text(text);
}

void refresh_disk_view(const EasyStr& path)
{
  // Reading the same folder again is not a move, so it leaves the histories alone. The item is
  // selected afterwards, in the list as just read.
  diskman_set_path(DiskMan.CurrentFolder, false, true);
  if (path.NotEmpty()) dmw.dir_lv.select_item_by_name(GetFileNameFromPath(path));
}

EasyStr folder_view_item_path(int index)
{
  return dmw.dir_lv.get_item_path(index, false);
}

// Drive B's icon follows whether it is connected.
void drive_b_icon()
{
  if (DiskMan.Handle) dmw.DriveIcon[1].set_icon(&Ico32, num_connected_floppies == 2 ? 3 : 6);
}

// Closes the window through its own procedure, once the event loop gets there.
void request_close()
{
  gwk::send_event(XD, DiskMan.Handle, gwk::XA_WM_PROTOCOLS, long(gwk::XA_WM_DELETE_WINDOW), 0, 0, 0, 0);
}

// The folder histories hold 10 entries, the newest first; the oldest falls off a full one.
void history_push(EasyStr* history, int& length, const EasyStr& folder)
{
  for (int i = 9; i > 0; i--) history[i] = history[i - 1];
  history[0] = folder;
  if (length < 10) length++;
}

// One step back or forward: the current folder goes onto TO, and the newest entry of FROM,
// taken off it, is shown.
void history_step(EasyStr* from, int& from_length, EasyStr* to, int& to_length)
{
  if (from_length < 1) return;
  // The current folder is saved before diskman_set_path replaces it. That call must not add to the
  // history, as it would empty the forward entries in the middle of the step. At C with back
  // entries B and A, one step back shows B and leaves A behind it and C ahead.
  history_push(to, to_length, DiskMan.CurrentFolder);
  diskman_set_path(EasyStr(from[0]), false, true);
  for (int i = 0; i < 9; i++) from[i] = from[i + 1];
  from[9] = "";
  from_length--;
}

}  // namespace

void diskman_set_path(EasyStr folder, bool add_to_history, bool reread)
{
  TDiskManager& dm = DiskMan;
  // A new move starts a new branch: nothing is left to go forward to, and the folder being left
  // becomes the newest back entry. This has to run before CurrentFolder is replaced below.
  if (add_to_history) {
    dm.HistForward[0] = "";
    dm.HistForwardLength = 0;
    history_push(dm.HistBack, dm.HistBackLength, dm.CurrentFolder);
  }
  // Folders are kept without their last slash, so "/disks/" becomes "/disks".
  if (folder.NotEmpty() && folder.RightChar() == '/') folder = folder.Lefts(folder.Length() - 1);
  if (reread && dm.Handle) {
    dmw.dir_lv.shown_folder = folder;
    dmw.dir_lv.refresh_fol();
  }
  dm.CurrentFolder = folder;
  if (dm.Handle) dmw.PathDisplay.set_text(folder);
}

void diskman_go_back()
{
  TDiskManager& dm = DiskMan;
  history_step(dm.HistBack, dm.HistBackLength, dm.HistForward, dm.HistForwardLength);
}

void diskman_go_forward()
{
  TDiskManager& dm = DiskMan;
  history_step(dm.HistForward, dm.HistForwardLength, dm.HistBack, dm.HistBackLength);
}

void diskman_set_home(const EasyStr& folder)
{
  const int answer =
      Alert(folder + "/" + "\n\n" +
                Translation("Are you sure you want to make this folder your new home folder?"),
            Translation("Change Home Folder?"), MB_ICONQUESTION | MB_YESNO);
  if (answer == IDYES) DiskMan.HomeFolder = folder;
}

void diskman_run_comline(int which, const EasyStr& path)
{
  shell_execute(Comlines[which], EasyStr("[PATH]\n") + path, nullptr);
}

void diskman_go_to_disk(const EasyStr& path)
{
  EasyStr folder = path;
  RemoveFileNameFromPath(folder, true);
  diskman_set_path(folder, true, true);
  dmw.dir_lv.select_item_by_name(GetFileNameFromPath(path));
}

// The disk manager's X side, and drive B's icon whenever the drive count changes.
void InstallDiskManX()
{
  diskman_window.Show = show;
  diskman_window.Hide = hide;
  diskman_window.UpdateDiskNames = update_disk_names;
  diskman_window.RefreshDiskView = refresh_disk_view;
  diskman_window.FolderViewItemPath = folder_view_item_path;
  diskman_window.DriveCountChanged = drive_b_icon;
  diskman_window.RequestClose = request_close;
}
