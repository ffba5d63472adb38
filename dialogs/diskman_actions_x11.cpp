// What the user does in the disk manager window: the folder view's double clicks, drags onto
// the drives, context menu and file operations, the window's buttons and its four menus.
#include <X11/Xlib.h>

#include <cstring>

#include "dialogs/dialogs.h"
#include "dialogs/diskman_window.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"

namespace {

// Menu ids.
enum {
  // Some ids are bases for arithmetic, so their spacing matters. ID_INSERT_A to ID_INSERT_RUN and
  // ID_DOUBLE_NOTHING to ID_DOUBLE_RUN must stay consecutive, and ID_HISTORY, ID_QUICK and
  // ID_SET_QUICK each need ten free values, for example 4010 to 4019 for the quick folders.
  ID_NEW_STANDARD = 1001, ID_NEW_CUSTOM = 1002, ID_INSERT_A = 1010, ID_INSERT_B = 1011,
  ID_INSERT_RUN = 1012, ID_CONTENTS = 1015, ID_READ_ONLY = 1040, ID_FOLDER_FILE_MANAGER = 1060,
  ID_FOLDER_FIND = 1061, ID_EXTRACT = 1080, ID_GO_TO_DISK = 1090, ID_LINK_FILE_MANAGER = 1092,
  ID_SWAP = 1100, ID_EJECT = 1101, ID_CURRENT_FILE_MANAGER = 2003, ID_DOUBLE_NOTHING = 2007,
  ID_DOUBLE_INSERT = 2008, ID_DOUBLE_RUN = 2009, ID_CURRENT_FIND = 2010,
  ID_EJECT_WHEN_QUIT = 2011, ID_DISCONNECT_B = 2012, ID_ACCURATE = 2013, ID_ARCHIVES_RW = 2014,
  ID_CLOSE_AFTER_IRR = 2015, ID_AUTO_SECOND = 2016, ID_SEARCH_DATABASE = 2025,
  ID_HISTORY = 3000, ID_HOME = 4000, ID_QUICK = 4010, ID_SET_HOME = 4100, ID_SET_QUICK = 4110,
};
// The first pair marks entries that toggle on their own; the second marks the double-click
// entries, where one choice excludes the others.
constexpr int ICON_ON = 48, ICON_OFF = 61, ICON_CHOSEN = 49, ICON_OTHER = 64;

int on_off(bool on) { return on ? ICON_ON : ICON_OFF; }

gwk_listview& list() { return dmw.dir_lv.inner_list; }
int selected() { return list().current_item; }
EasyStr selected_path() { return dmw.dir_lv.get_item_path(selected(), false); }
EasyStr selected_name() { return dmw.dir_lv.get_item_name(selected()); }

// The invalid value is ruled out before the directory bit is tested, so a path whose attributes
// cannot be read counts as no folder.
bool is_folder(const EasyStr& path)
{
  const uint32_t a = GetFileAttributes(path);
  return a != HOST_ATTR_INVALID && (a & HOST_ATTR_DIRECTORY);
}

// The file's write bit for its owner is off (what ToggleReadOnly flips).
bool read_only_file(const EasyStr& path)
{
  return (GetFileAttributes(path) & HOST_ATTR_READONLY) != 0;
}

// Makes an image in the current folder, either with the standard layout below or with one the
// custom dialog writes over it.
void new_image(int id)
{
  // The standard layout: 1440 sectors at 9 per track on 2 sides gives 1440 / (9 * 2) = 80 tracks.
  int sectors = 1440, spt = 9, sides = 2;
  EasyStr name;
  if (id == ID_NEW_STANDARD) {
    gwk_prompt prompt;
    name = prompt.ask(XD, Translation("Blank Disk"), Translation("Enter Name"));
  } else {
    name = GetCustomDiskImage(&sectors, &spt, &sides);
  }
  if (name.Empty()) return;
  // A typed "/" would put the image into another folder.
  for (char* c = name.c_str(); *c; c++)
    if (*c == '/') *c = '-';
  // The extension is added after the slashes are replaced, so a typed "games/one" becomes
  // "games-one.st" in the current folder.
  const EasyStr path = GetUniquePath(DiskMan.CurrentFolder, name + ".st");
  if (DiskMan.CreateDiskImage(path, sectors, spt, sides)) {
    DiskMan.RefreshDiskView(path);
  } else {
    Alert(Translation("Could not create the disk image ") + path, Translation("Error"),
          MB_ICONEXCLAMATION);
  }
}

// Rebuilds the view's menu in place: entries for the item first, then the view's own entries, then
// the two that make new images. A negative ITEM gets no entries of its own.
void context_menu(int item)
{
  gwk_dir_lv& v = dmw.dir_lv;
  // The view's entries are copied before the menu is cleared, into an unsorted list so that they
  // come back in their order. An entry without data gets icon -1 and id 0.
  EasyStringList own{eslNoSort, eslNoSort};
  for (int i = 0; i < v.menu.items.NumStrings; i++) {
    ESLEntry& e = v.menu.items[i];
    own.Add(e.String, e.NumData > 0 ? e.Data[0] : -1, e.NumData > 1 ? e.Data[1] : 0);
  }
  EasyStringList& m = v.menu.items;
  m.DeleteAll();
  v.menu.icons = &Ico16;
  if (item >= 0) {
    // Kinds 0 and 1 are handled as folders, 2 and above as disk images. The low two bits of the
    // flags tell links apart: 1 is a link that can be followed, 2 a broken one.
    const int kind = v.item_data(item, 1), flags = v.item_data(item, 3);
    const EasyStr path = v.get_item_path(item, false);
    if ((flags & 3) == 2) {
      // a broken link: nothing of ours
    } else if (kind <= 1) {
      m.Add(Translation("Open in File Manager"), -1, ID_FOLDER_FILE_MANAGER);
      m.Add(StripAndT("&Find..."), -1, ID_FOLDER_FIND);
      m.Add("-", -1, 0);
    } else {
      m.Add(StripAndT("Insert Into Drive &A"), 15, ID_INSERT_A);
      m.Add(StripAndT("Insert Into Drive &B"), 15, ID_INSERT_B);
      m.Add(StripAndT("Insert, Reset and &Run"), 15, ID_INSERT_RUN);
      m.Add("-", -1, 0);
      m.Add(StripAndT("Get &Contents"), -1, ID_CONTENTS);
      m.Add("-", -1, 0);
      if ((flags & 3) == 1) {
        m.Add(StripAndT("&Go To Disk"), 7, ID_GO_TO_DISK);
        m.Add(Translation("Open Disk's Folder in File Manager"), -1, ID_LINK_FILE_MANAGER);
        m.Add("-", -1, 0);
      }
      // Item data 2 indexes the view's file types, where archives start at ArchiveTypeIdx. Below
      // it the image gets the read-only toggle; from it on, extraction.
      if (v.item_data(item, 2) < dmw.ArchiveTypeIdx) {
        m.Add(StripAndT("Read &Only"), on_off(read_only_file(path)), ID_READ_ONLY);
      } else {
        m.Add(StripAndT("E&xtract Disk Here"), 57, ID_EXTRACT);
      }
      m.Add("-", -1, 0);
    }
  }
  for (int i = 0; i < own.NumStrings; i++) {
    // The view's last entry is held back so that the current-folder commands come before it. With
    // three entries the order is 0, 1, the two commands, a separator, then 2. If the view brought
    // no entries, these commands are not added.
    if (i == own.NumStrings - 1) {
      m.Add(Translation("Open Current Folder In File Manager"), -1, ID_CURRENT_FILE_MANAGER);
      m.Add(Translation("Find In Current Folder"), -1, ID_CURRENT_FIND);
      m.Add("-", -1, 0);
      m.Add(own[i].String, 0, int(own[i].Data[1]));
    } else {
      m.Add(own[i].String, int(own[i].Data[0]), int(own[i].Data[1]));
    }
  }
  m.Add(StripAndT("New Standard &Disk Image"), 26, ID_NEW_STANDARD);
  m.Add(StripAndT("New Custom Disk &Image"), 26, ID_NEW_CUSTOM);
}

// INDEX is a position in the menu that context_menu built; the second datum of that entry is its
// id. Ids without a case here, such as those of separators and of the view's own entries, do
// nothing. The item acted on is the list's current one.
void context_action(int index)
{
  EasyStringList& m = dmw.dir_lv.menu.items;
  if (index < 0 || index >= m.NumStrings || m[index].NumData < 2) return;
  const int id = int(m[index].Data[1]);
  switch (id) {
    case ID_NEW_STANDARD:
    case ID_NEW_CUSTOM: new_image(id); break;
    case ID_INSERT_A:
    case ID_INSERT_B:
    case ID_INSERT_RUN:
      // The subtraction gives the action number: 1010 becomes 0 for drive A, 1011 becomes 1 for
      // drive B and 1012 becomes 2 for insert, reset and run.
      DiskMan.PerformInsertAction(id - ID_INSERT_A, selected_name(), selected_path(), "");
      break;
    case ID_CONTENTS:
      DiskMan.GetContentsSL(selected_path());
      // The contents window opens only when the image yielded at least one entry.
      if (DiskMan.ContentsSL.NumStrings) {
        DiskMan.ContentsLinksFol = DiskMan.CurrentFolder;
        ShowContentDiag();
      }
      break;
    case ID_READ_ONLY: DiskMan.ToggleReadOnly(selected()); break;
    case ID_FOLDER_FILE_MANAGER: diskman_run_comline(3, selected_path()); break;
    case ID_FOLDER_FIND: diskman_run_comline(4, selected_path()); break;
    case ID_EXTRACT: DiskMan.ExtractDisks(selected_path()); break;
    case ID_GO_TO_DISK: {
      const EasyStr target = dlv_read_link(selected_path());
      if (target.NotEmpty()) diskman_go_to_disk(target);
      break;
    }
    case ID_LINK_FILE_MANAGER: {
      EasyStr folder = selected_path();
      RemoveFileNameFromPath(folder, true);
      diskman_run_comline(3, folder);
      break;
    }
    case ID_CURRENT_FILE_MANAGER: diskman_run_comline(3, DiskMan.CurrentFolder); break;
    case ID_CURRENT_FIND: diskman_run_comline(4, DiskMan.CurrentFolder); break;
  }
}

// Where an image at PATH is after FROM became TO: FROM itself, or a folder holding it.
// Empty when the operation does not touch it.
EasyStr moved_path(const EasyStr& path, const EasyStr& from, const EasyStr& to)
{
  // Host names are case-sensitive: only this very file, or what is inside this very folder.
  if (path == from) return to;
  const int n = from.Length();
  // The "/" test keeps a folder from matching a longer name. With FROM "/d/sub" and TO "/d/new",
  // "/d/sub/x.st" becomes "/d/new/x.st", but "/d/sub2/x.st" has a "2" at index 6 and is left
  // alone. The length test comes first, so index n is inside the path.
  if (n > 0 && path.Length() > n && strncmp(path, from, size_t(n)) == 0 && path[n] == '/')
    return to + (path.c_str() + n);
  return EasyStr();
}

// A file operation of the folder view: an inserted image is taken out while its file (or the
// folder holding it) moves, changes name or goes, and put back at its new place, or at its old
// one when nothing happened.
void file_operation(dlv_ccn_struct* c)
{
  TDiskManager& dm = DiskMan;
  // Static because one operation makes two calls: stage 0 fills these before the files change, and
  // the later call reads them.
  static EasyStr held_path[2], held_name[2];  // a folder may hold both drives' images
  if (c->stage == 0) {
    for (int d = 0; d < 2; d++) {
      // Cleared for both drives before any test, so a hold from an earlier operation cannot make
      // the second call insert a disk.
      dm.FileOpDriveHeld[d] = false;
      if (FloppyDrive[d].Empty()) continue;
      const EasyStr path = FloppyDrive[d].GetDisk();
      // Passing FROM as the destination too turns moved_path into a plain test: the result is
      // empty unless the image is FROM or lies inside it.
      if (moved_path(path, c->from, c->from).Empty()) continue;
      dm.FileOpDriveHeld[d] = true;
      held_path[d] = path;
      // FileOpDiskName has room for one name, so with both drives held the second overwrites the
      // first; held_name keeps one per drive.
      dm.FileOpDiskName = held_name[d] = FloppyDrive[d].DiskName;
      dm.FileOpDiskInZip[d] = FloppyDrive[d].DiskInZip;
      FloppyDrive[d].RemoveDisk(false);
    }
    return;
  }
  for (int d = 0; d < 2; d++) {
    if (!dm.FileOpDriveHeld[d]) continue;
    // The hold ends before the deletion case leaves the loop, so a deleted disk is not still
    // marked as held.
    dm.FileOpDriveHeld[d] = false;
    EasyStr path = held_path[d], name = held_name[d];
    // When the operation had no effect this block is skipped, and the disk goes back with its old
    // path and name.
    if (c->took_effect) {
      if (c->operation == 0) continue;  // deleted: the disk stays out
      // Compared before PATH is replaced on the next line, after which it would no longer equal
      // FROM.
      const bool itself = path == c->from;
      path = moved_path(path, c->from, c->to);
      // A disk takes a new name only when its own file was renamed. One inside a renamed folder,
      // or one that was moved, keeps the name it had.
      if (c->operation == 2 && itself) {
        name = GetFileNameFromPath(path);
        // With this flag the name loses its last extension, so "Game.st" is inserted as "Game". A
        // name without a dot stays whole.
        if (c->flags & 0x100) {
          char* dot = strrchr(name.c_str(), '.');
          if (dot) *dot = 0;
          name = EasyStr(name.c_str());
        }
      }
    }
    // The saved DiskInZip goes back in as well, so the same disk of an archive is asked for again.
    dm.InsertDisk(d, name, path, false, false, dm.FileOpDiskInZip[d], false, false);
  }
  dm.UpdateDiskNames(0);
  dm.UpdateDiskNames(1);
}

// Expects pop.items to be filled already. The button stays checked while its menu is up;
// diskman_menu_notify clears the check. The menu is placed at the button's height, directly under
// it.
void open_menu(gwk_button& b)
{
  b.set_check(true);
  pop.icons = &Ico16;
  pop.create(XD, b.handle, 0, b.h, diskman_menu_notify, &DiskMan);
}

// One builder for two menus: going to a folder, or storing the current folder in that place. The
// second kind shows the present value in brackets and uses the ID_SET ids.
void home_menu(bool set_home)
{
  TDiskManager& dm = DiskMan;
  EasyStringList& m = pop.items;
  m.DeleteAll();
  // The home entry is left out when the current folder already is the home folder, since going
  // there or setting it would change nothing.
  const bool away = !(dm.CurrentFolder == dm.HomeFolder);
  if (away) {
    m.Add(set_home ? EasyStr("(") + dm.HomeFolder + ")" : dm.HomeFolder, 9,
          set_home ? ID_SET_HOME : ID_HOME);
    m.Add("-", -1, 0);
  }
  // The entries are numbered from 1 but the ids and QuickFol count from 0: entry 3 has id 4012, or
  // 4112 for setting, and means QuickFol[2]. Empty places are listed too, so that they can be set.
  for (int n = 1; n <= 10; n++) {
    const EasyStr q = dm.QuickFol[n - 1];
    m.Add(EasyStr(n) + (set_home ? EasyStr(": (") + q + ")" : EasyStr(": ") + q), 0,
          (set_home ? ID_SET_QUICK : ID_QUICK) + n - 1);
  }
  open_menu(set_home ? dmw.SetHomeBut : dmw.HomeBut);
}

void options_menu()
{
  TDiskManager& dm = DiskMan;
  EasyStringList& m = pop.items;
  m.DeleteAll();
  m.Add(Translation("Disconnect Drive B"), on_off(num_connected_floppies == 1), ID_DISCONNECT_B);
  // The tick is the inverse of the variable: accurate timing is on when instant sector access is
  // off.
  m.Add(Translation("Accurate Disk Access Times (Slow)"), on_off(!floppy_instant_sector_access),
        ID_ACCURATE);
  m.Add(Translation("Read/Write Archives (Changes Lost On Eject)"),
        on_off(FloppyArchiveIsReadWrite), ID_ARCHIVES_RW);
  m.Add("-", -1, 0);
  m.Add(Translation("Search Disk Image Database"), -1, ID_SEARCH_DATABASE);
  m.Add(Translation("Open Current Folder In File Manager"), -1, ID_CURRENT_FILE_MANAGER);
  m.Add(Translation("Find In Current Folder"), -1, ID_CURRENT_FIND);
  m.Add("-", -1, 0);
  m.Add(StripAndT("Automatically Insert &Second Disk"), on_off(dm.AutoInsertSecondDisk), ID_AUTO_SECOND);
  m.Add(StripAndT("E&ject Disks When Quit"), on_off(dm.EjectDisksWhenQuit), ID_EJECT_WHEN_QUIT);
  m.Add("-", -1, 0);
  // The values 0, 1 and 2 match the order of the three ID_DOUBLE ids, from which
  // diskman_menu_notify works the setting out again. A value above 2 shows as the last choice.
  const int dca = dm.DoubleClickAction;
  m.Add(StripAndT("Double Click On Disk Does &Nothing"), dca == 0 ? ICON_CHOSEN : ICON_OTHER,
        ID_DOUBLE_NOTHING);
  m.Add(StripAndT("Double Click On Disk Inserts In &Drive A"), dca == 1 ? ICON_CHOSEN : ICON_OTHER,
        ID_DOUBLE_INSERT);
  m.Add(StripAndT("Double Click On Disk Inserts, &Resets and Runs"),
        dca >= 2 ? ICON_CHOSEN : ICON_OTHER, ID_DOUBLE_RUN);
  m.Add("-", -1, 0);
  m.Add(StripAndT("&Close Disk Manager After Insert, Reset and Run"), on_off(dm.CloseAfterIRR),
        ID_CLOSE_AFTER_IRR);
  open_menu(dmw.MenuBut);
}

// Builds the menu of one drive from its disk and its insert history. The third datum of each entry
// carries the drive to diskman_menu_notify.
void drive_menu(int d)
{
  TDiskManager& dm = DiskMan;
  EasyStringList& m = pop.items;
  m.DeleteAll();
  TFloppyImage& f = FloppyDrive[d];
  // ToggleReadOnly also takes list indexes from the context menu, so a drive is passed as a
  // negative number: -1 for drive A and -2 for drive B.
  if (f.NotEmpty() && !f.IsZip()) m.Add(StripAndT("Read &Only"), on_off(f.ReadOnly), ID_READ_ONLY, -1 - d);
  if (FloppyDrive[0].NotEmpty() || FloppyDrive[1].NotEmpty()) m.Add(StripAndT("&Swap"), -1, ID_SWAP, d);
  if (f.NotEmpty()) {
    m.Add(StripAndT("&Remove Disk From Drive"), 21, ID_EJECT, d);
    m.Add(StripAndT("&Go To Disk"), -1, ID_GO_TO_DISK, d);
  }
  const EasyStr now = f.NotEmpty() ? dm.CreateDiskName(f.DiskName, f.DiskInZip) : EasyStr();
  bool first = true;
  for (int k = 0; k < 10; k++) {
    const TDiskManager::_DM_INSERT_STRUCT& h = dm.InsertHistory[d][k];
    if (h.Path.Empty()) continue;
    const EasyStr shown = dm.CreateDiskName(h.Name, h.DiskInZip);
    // The disk already in the drive is not offered again; names are compared as shown, ignoring
    // case.
    if (f.NotEmpty() && shown.CompareNoCase(now) == 0) continue;
    // The separator waits for the first history entry that is really shown, and is left out when
    // nothing stands above it.
    if (first && m.NumStrings) m.Add("-", -1, 0);
    first = false;
    // The id keeps the slot number, not the position in the menu. If slots 0 and 1 are skipped,
    // slot 2 still gets id 3002 and finds its own record.
    m.Add(shown, 15, ID_HISTORY + k, d);
  }
  if (m.NumStrings == 0) return;
  pop.icons = &Ico16;
  pop.create(XD, 0, -9999, 0, diskman_menu_notify, &DiskMan);
}

}  // namespace

// Takes the folder view's notifications; what VALUE holds depends on the code: an item index, a
// menu index, a path or a pointer to a structure.
int diskman_dir_lv_notify(gwk_dir_lv* v, int code, intptr_t value)
{
  TDiskManager& dm = DiskMan;
  switch (code) {
    case 1: {
      auto* drop = reinterpret_cast<gwk_listview_drop_struct*>(value);
      // Folders, and drags that carry no item, are ignored.
      if (drop->dragged < 0 || v->item_data(drop->dragged, 1) < 2) return 0;
      const EasyStr path = v->get_item_path(drop->dragged, false);
      const EasyStr name = v->get_item_name(drop->dragged);
      for (int d = 0; d < 2; d++) {
        // Either the name field or the icon of a drive accepts the drop, and the drive's index is
        // also the insert action.
        if (list().is_dropped_in(drop, &dmw.DiskNameField[d]) ||
            list().is_dropped_in(drop, &dmw.DriveIcon[d])) {
          dm.PerformInsertAction(d, name, path, "");
          break;
        }
      }
      return 0;
    }
    case 2:
    case 4: {
      const int i = int(value);
      if (dm.DoubleClickAction == 0 || i < 0) return 0;
      const EasyStr path = v->get_item_path(i, false);
      // Folders return 0 without an insertion; 1 is returned only after the insert action has run.
      if (v->item_data(i, 1) < 2 || is_folder(path)) return 0;
      // Setting 1 inserts into drive A, which is action 0. Any other setting that gets here is
      // action 2, insert, reset and run; action 1, drive B, is never chosen by a double click.
      dm.PerformInsertAction(dm.DoubleClickAction == 1 ? 0 : 2, v->get_item_name(i), path, "");
      return 1;
    }
    case 6: context_menu(int(value)); return 0;
    case 7: context_action(int(value)); return 0;
    case 8: diskman_set_path(reinterpret_cast<const char*>(value), true, false); return 0;
    case 13: file_operation(reinterpret_cast<dlv_ccn_struct*>(value)); return 0;
  }
  return 0;
}

// Many buttons do one thing for a left click and open a menu for another mouse button; the first
// element of INFO tells which was used.
int diskman_button_notify(gwk_button* but, int code, int* info)
{
  if (code != 1) return 0;
  TDiskManager& dm = DiskMan;
  const bool left = info[0] == 1;
  const bool away = !(dm.CurrentFolder == dm.HomeFolder);
  switch (but->id) {
    case 2: diskman_go_back(); break;
    case 3: diskman_go_forward(); break;
    case 4:
      // At the home folder there is nowhere to go, so a left click opens the menu as well. The
      // next button follows the same rule for setting the home folder.
      if (left && away) diskman_set_path(dm.HomeFolder, true, true);
      else home_menu(false);
      break;
    case 5:
      if (left && away) diskman_set_home(dm.CurrentFolder);
      else home_menu(true);
      break;
    case 6: options_menu(); break;
    case 10: HardDiskMan.Show(); break;
    // With one or two drives connected, 3 minus the count gives the other number: 2 becomes 1 and
    // 1 becomes 2.
    case 101: dm.SetNumFloppies(3 - num_connected_floppies); break;
    case 200:
    case 201:
      if (!left) drive_menu(but->id - 200);
      break;
    case 302:
    case 303: dm.EjectDisk(but->id - 302); break;
  }
  return 0;
}

// Carries out the choice from the home, options and drive menus, which share one popup.
int diskman_menu_notify(gwk_popup* menu, int code, int index)
{
  TDiskManager& dm = DiskMan;
  // The buttons are released before the early returns, so a call that brings no choice clears them
  // too. They are touched only while the window exists.
  if (dm.Handle) {
    dmw.HomeBut.set_check(false);
    dmw.SetHomeBut.set_check(false);
    dmw.MenuBut.set_check(false);
  }
  if (code != 0 || index < 0 || index >= menu->items.NumStrings) return 0;
  ESLEntry& e = menu->items[index];
  if (e.NumData < 2) return 0;
  // Entries added without a third datum get 0. Separators have id 0, which matches nothing below.
  const int id = int(e.Data[1]), data = e.NumData > 2 ? int(e.Data[2]) : 0;
  switch (id) {
    case ID_DISCONNECT_B: dm.SetNumFloppies(3 - num_connected_floppies); break;
    case ID_ACCURATE:
      floppy_instant_sector_access = !floppy_instant_sector_access;
      CheckResetDisplay(false);
      break;
    case ID_ARCHIVES_RW: {
      FloppyArchiveIsReadWrite = !FloppyArchiveIsReadWrite;
      // Archives already in a drive are reinserted after the switch, so that they are opened again
      // under the new setting. Plain images are left as they are.
      for (int d = 0; d < 2; d++)
        if (FloppyDrive[d].NotEmpty() && FloppyDrive[d].IsZip()) FloppyDrive[d].ReinsertDisk();
      EasyStringList& t = dmw.dir_lv.file_types;
      // The archive types from ArchiveTypeIdx on change their icon with the setting; the refresh
      // below rebuilds the view with it.
      for (int i = dmw.ArchiveTypeIdx; i < t.NumStrings; i++)
        if (t[i].NumData > 0) t[i].Data[0] = FloppyArchiveIsReadWrite ? 57 : 28;
      dm.UpdateDiskNames(0);
      dm.UpdateDiskNames(1);
      dm.RefreshDiskView("");
      break;
    }
    case ID_SEARCH_DATABASE: ShowDatabaseDiag(); break;
    case ID_CURRENT_FILE_MANAGER: diskman_run_comline(3, dm.CurrentFolder); break;
    case ID_CURRENT_FIND: diskman_run_comline(4, dm.CurrentFolder); break;
    case ID_AUTO_SECOND: dm.AutoInsertSecondDisk = !dm.AutoInsertSecondDisk; break;
    case ID_EJECT_WHEN_QUIT: dm.EjectDisksWhenQuit = !dm.EjectDisksWhenQuit; break;
    case ID_DOUBLE_NOTHING:
    case ID_DOUBLE_INSERT:
    case ID_DOUBLE_RUN: dm.DoubleClickAction = id - ID_DOUBLE_NOTHING; break;
    case ID_CLOSE_AFTER_IRR: dm.CloseAfterIRR = !dm.CloseAfterIRR; break;
    case ID_READ_ONLY: dm.ToggleReadOnly(data); break;
    case ID_GO_TO_DISK: {
      const EasyStr path = FloppyDrive[data & 1].GetDisk();
      if (path.NotEmpty()) diskman_go_to_disk(path);
      break;
    }
    case ID_SWAP: dm.SwapDisks(); break;
    case ID_EJECT: dm.EjectDisk(data & 1); break;
    case ID_HOME: diskman_set_path(dm.HomeFolder, true, true); break;
    case ID_SET_HOME: diskman_set_home(dm.CurrentFolder); break;
    default:
      if (id >= ID_HISTORY && id < ID_HISTORY + 10) {
        // The record is copied, so the arguments stay intact even if the insertion changes the
        // history it came from.
        const TDiskManager::_DM_INSERT_STRUCT h = dm.InsertHistory[data & 1][id - ID_HISTORY];
        dm.InsertDisk(data & 1, h.Name, h.Path, false, true, h.DiskInZip, false, true);
      } else if (id >= ID_QUICK && id < ID_QUICK + 10) {
        if (dm.QuickFol[id - ID_QUICK].NotEmpty())
          diskman_set_path(dm.QuickFol[id - ID_QUICK], true, true);
      } else if (id >= ID_SET_QUICK && id < ID_SET_QUICK + 10) {
        dm.QuickFol[id - ID_SET_QUICK] = dm.CurrentFolder;
      }
  }
  return 0;
}
