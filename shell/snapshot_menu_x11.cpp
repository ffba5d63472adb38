// The tool bar's menus: the snapshot menu under the snapshot button with its file selectors,
// and the paste button's Delay menu.
#include <X11/Xlib.h>

#include <string>

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "input/input.h"
#include "shell/snapshot_files.h"
#include "support/easystringlist.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

namespace {

// Must equal ID_SNAPSHOT and ID_PASTE in toolbar_x11.cpp, whose button procedure passes the
// pressed button's id to ToolbarMenu.
constexpr int SNAPSHOT_BUTTON_ID = 108, PASTE_BUTTON_ID = 114;

// The folder and file name of the last state, where the selector opens.
void last_folder_and_name(EasyStr& folder, EasyStr& name)
{
  // A path without a slash is taken as a bare name in WriteDir. "/st/saves/game.sts" gives the
  // folder "/st/saves" and the name "game.sts".
  std::string p = LastSnapShot.c_str();
  const size_t slash = p.rfind('/');
  if (p.empty() || slash == std::string::npos) {
    folder = WriteDir;
    name = p.c_str();
    return;
  }
  folder = p.substr(0, slash).c_str();
  name = p.substr(slash + 1).c_str();
}

// Id 200 loads and any other id saves. LastSnapShot changes only after the selector has returned a
// path together with the matching choice, so a cancelled selector leaves it as it was.
void choose_and_act(int id)
{
  EasyStr folder, name;
  last_folder_and_name(folder, name);
  const bool load = id == 200;
  fileselect.set_corner_icon(&Ico16, 20);
  const int flags = gwk_fileselect::FS_CONFIRM | gwk_fileselect::FS_MUST_EXIST |
                    (load ? gwk_fileselect::FS_LOAD : gwk_fileselect::FS_SAVE);
  // A save drops FS_MUST_EXIST, so that a name not yet on disk can be given.
  EasyStr path = fileselect.choose(XD, folder.c_str(), name.c_str(),
                                   StripAndT("Memory Snapshots").c_str(),
                                   load ? flags : (flags & ~gwk_fileselect::FS_MUST_EXIST),
                                   snapshot_parse_filename, ".sts");
  if (path.Empty()) return;
  if (load && fileselect.chose_option == gwk_fileselect::FS_LOAD) {
    LastSnapShot = path;
    // The load is only requested, since it has to wait until emulation has stopped; the save below
    // is carried out at once.
    SnapShotRequestLoad(200);
  } else if (!load && fileselect.chose_option == gwk_fileselect::FS_SAVE) {
    LastSnapShot = path;
    SaveSnapShot(path.c_str(), -1, true);
  }
}

// Both menus: ids 100-199 are paste delays, 200-299 snapshot actions. Chosen or not, the
// buttons show what stands afterwards.
int menu_notify(gwk_popup* menu, int code, int value)
{
  if (code == 0 && value >= 0 && value < menu->items.NumStrings) {
    // The id is an item's second data value, after its icon. An item without one gets 0, which
    // falls in neither range.
    const int id = menu->items[value].NumData > 1 ? int(menu->items[value].Data[1]) : 0;
    // "Delay - 0" has id 100 and sets speed 1, "Delay - 10" has id 110 and sets 11, so the menu
    // cannot set 0.
    if (id >= 100 && id < 200) PasteSpeed = id - 99;
    else if (id >= 200 && id < 300) SnapShotProcess(id);
  }
  SnapShotBut.set_check(false);
  PasteBut.set_check(PasteText.NotEmpty());
  return 0;
}

// Item i stands for PasteSpeed i + 1, and icon 49 marks the one in force: at speed 3 that is
// "Delay - 2", id 102.
void show_paste_menu()
{
  PasteBut.set_check(true);
  pop.items.DeleteAll();
  for (int i = 0; i <= 10; i++)
    pop.items.Add(Translation("Delay") + " - " + i, i + 1 == PasteSpeed ? 49 : 64, 100 + i);
  pop.icons = &Ico16;
  pop.create(XD, PasteBut.handle, 0, PasteBut.h, menu_notify, nullptr);
}

void show_snapshot_menu()
{
  EasyStringList options(eslNoSort, eslNoSort);
  SnapShotGetOptions(&options);
  pop.items.DeleteAll();
  // SnapShotGetOptions puts the id first in an item's data. Here it moves to second place, behind
  // the icon value -1, because menu_notify reads it there.
  for (int i = 0; i < options.NumStrings; i++)
    pop.items.Add(options[i].String, -1, options[i].Data[0]);
  pop.create(XD, SnapShotBut.handle, 0, SnapShotBut.h, menu_notify, nullptr);
}

EasyStr locate_file(const char* folder, const char* name, const char* title, int icon,
                    int (*filter)(const char*, struct stat*), const char* ext)
{
  fileselect.set_corner_icon(&Ico16, icon);
  EasyStr path = fileselect.choose(XD, folder, name, title,
                                   gwk_fileselect::FS_LOAD | gwk_fileselect::FS_MUST_EXIST, filter,
                                   ext);
  // The path counts only when the load choice closed the selector; otherwise the caller gets an
  // empty string.
  return fileselect.chose_option == gwk_fileselect::FS_LOAD ? path : EasyStr();
}

}  // namespace

void snapshot_menu_install()
{
  shell_x.LocateFile = locate_file;
  shell_x.SnapShotChoose = choose_and_act;
}

void ToolbarMenu(int button_id)
{
  if (button_id == SNAPSHOT_BUTTON_ID) show_snapshot_menu();
  else if (button_id == PASTE_BUTTON_ID) show_paste_menu();
}
