// gwk_fileselect: a modal chooser. The path field names the folder listed; clicking an entry
// puts its name in the name field, double clicking (or Return) a folder opens it and a file
// chooses it. The caller's filter decides which entries are listed and under which icon.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "shell/shell.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

// Runs a modal file or folder chooser and returns the chosen path, or an empty string when the
// dialog ends any other way. choose builds the widgets, fills the list and shows the dialog; the
// static callbacks then find the object through the widget's owner. They lead either to
// enter_folder, which changes the listing, or to try_finish, which checks the answer and sets
// gwk::modal_result. The member folder has two roles: it is the folder listed while the dialog
// runs, and the full chosen path once try_finish has accepted one.
gwk_fileselect fileselect;

namespace {
constexpr int FS_W = 420, FS_H = 330;
constexpr int ID_CHOOSE = 10, ID_CANCEL = 2;
// List icons, as the list stores them (index + 101): the folder and the parent folder of the
// 16-pixel strip; a value below 101 draws none.
constexpr int LV_FOLDER = 101 + 0, LV_PARENT = 101 + 1, NO_ICON = 1;

bool is_folder(const char* p) {
  struct stat st;
  return stat(p, &st) == 0 && S_ISDIR(st.st_mode);
}

// stat follows links, so a link whose target is gone counts as missing, and a link to a folder
// passes is_folder.
bool exists(const char* p) {
  struct stat st;
  return stat(p, &st) == 0;
}

// Makes FOLDER and any missing folders above it.
bool make_folders(const EasyStr& folder) {
  EasyStr part;
  const char* p = folder.c_str();
  for (const char* s = p; *s; s++) {
    // For "/a/b/c" the loop makes "/a" and "/a/b", and the last line makes "/a/b/c". The leading
    // slash is passed over because the part before it is empty. Folders made before a failure
    // stay.
    if (*s == '/' && s != p) {
      part = folder.Lefts(int(s - p));
      if (!is_folder(part) && mkdir(part, 0777) != 0) return false;
    }
  }
  return is_folder(folder) || mkdir(folder, 0777) == 0;
}

EasyStr without_trailing_slash(EasyStr f) {
  while (f.Length() > 1 && f.RightChar() == '/') f.SetLength(f.Length() - 1);
  return f;
}

// F itself when it is a folder, else the nearest folder above it that exists, else "/".
EasyStr nearest_folder(EasyStr f) {
  // Cuts one component per turn: with just "/a" present, "/a/b/c" becomes "/a/b", then "/a". A
  // relative name without a slash ends the loop and gives "/".
  while (f.Length() > 1 && !is_folder(f)) {
    char* s = strrchr(f.c_str(), '/');
    if (s == nullptr) break;
    // When the slash found is the first character it is kept, so "/x" shortens to "/" and not to
    // an empty string.
    if (s == f.c_str()) s[1] = 0;
    else *s = 0;
    f = EasyStr(f.c_str());
  }
  return is_folder(f) ? f : EasyStr("/");
}
}  // namespace

EasyStr gwk_fileselect::choose(Display* disp, const char* start, const char* name,
                               const char* title, int fl, GWK_FILESELECT_FILTER filt,
                               const char* extension) {
  display = disp;
  flags = fl;
  filter = filt;
  ext = extension ? extension : "";
  chose_option = 0;
  folder = nearest_folder(without_trailing_slash(start && start[0] ? start : "/"));
  // This reference keeps the shared font, colours and graphics context alive for the whole dialog,
  // since they are used below. Both ways out release it with free_res.
  gwk::load_res(disp);
  dialog = gwk::create_modal_dialog(disp, FS_W, FS_H, title, false);
  if (dialog == 0) {
    gwk::free_res(disp);
    return EasyStr();
  }
  Pixmap icon_pix = 0, icon_msk = 0;
  if (corner_ig) {
    icon_pix = corner_ig->CreateIconPixmap(corner_icon, gwk::gc);
    icon_msk = corner_ig->CreateMaskBitmap(corner_icon);
    SetWindowHints(disp, dialog, true, NormalState, icon_pix, icon_msk, 0, false);
  }
  path_ed.create(disp, dialog, 10, 10, FS_W - 20, 25, edit_notify, this);
  path_ed.id = 1;
  list.view_mode = 1;
  list.icons = lv_icons ? lv_icons : &Ico16;
  // Rows carry 0 for a folder and 1 for a file as their second data value, so folders come first,
  // each group ordered by name.
  list.item_list.Sort = eslSortByData1;
  list.item_list.Sort2 = eslSortByNameI;
  list.create(disp, dialog, 10, 45, FS_W - 20, 200, list_notify, this);
  name_ed.create(disp, dialog, 10, 255, FS_W - 20, 25, edit_notify, this);
  name_ed.id = 2;
  name_ed.set_text(name ? name : "", true);
  const char* label = (flags & FS_SAVE) ? "Save" : (flags & FS_LOAD) ? "Load" : "Okay";
  buttons[0].create(disp, dialog, FS_W - 220, FS_H - 38, 100, 25, button_notify, this, 1,
                    Translation(label), ID_CHOOSE, gwk::col_bk, gwk::font);
  buttons[1].create(disp, dialog, FS_W - 110, FS_H - 38, 100, 25, button_notify, this, 1,
                    Translation("Cancel"), ID_CANCEL, gwk::col_bk, gwk::font);
  enter_folder(folder);
  int r = gwk::show_modal_dialog(disp, dialog, true, name_ed.handle);
  EasyStr result;
  if (r == ID_CHOOSE) {
    // try_finish has by now replaced the listed folder with the accepted path. chose_option stays
    // 0 unless something was chosen, and FS_SAVE wins when FS_LOAD is set too.
    result = folder;
    chose_option = (flags & FS_SAVE) ? 4 : (flags & FS_LOAD) ? 2 : 1;
  }
  gwk::destroy_modal_dialog(disp, dialog);
  dialog = 0;
  if (icon_pix) XFreePixmap(disp, icon_pix);
  if (icon_msk) XFreePixmap(disp, icon_msk);
  gwk::free_res(disp);
  return result;
}

// F may be the member folder itself, as in the call from choose, so the result is built in nf
// before folder is assigned. A path that is no folder leaves the fields and the listing as they
// were.
void gwk_fileselect::enter_folder(const EasyStr& f) {
  // A chosen path must mean the same from any folder the program is started from.
  EasyStr nf = without_trailing_slash(absolute_path(f));
  if (!is_folder(nf)) return;
  folder = nf;
  path_ed.set_text(folder + (folder == "/" ? "" : "/"), false);
  read_directory_list();
}

void gwk_fileselect::read_directory_list() {
  list.item_list.DeleteAll();
  DIR* dir = opendir(folder.Length() ? folder.c_str() : "/");
  if (dir) {
    while (dirent* de = readdir(dir)) {
      if (strcmp(de->d_name, ".") == 0) continue;
      bool up = strcmp(de->d_name, "..") == 0;
      if (up && folder == "/") continue;
      EasyStr path = (folder == "/" ? EasyStr("") : folder) + "/" + de->d_name;
      struct stat st;
      if (stat(path, &st) != 0) continue;
      bool dir_entry = S_ISDIR(st.st_mode);
      // Icon 0 leaves an entry out. A filter is asked about folders as well as files and can hide
      // either; without one, FS_FOLDER hides the files. The parent entry bypasses both tests, so
      // the way up stays available.
      int icon = dir_entry ? LV_FOLDER : NO_ICON;
      if (!up && filter) icon = filter(path.c_str(), &st);
      else if (!up && (flags & FS_FOLDER) && !dir_entry) icon = 0;
      if (icon == 0) continue;
      // Filters answer an icon for files; every listed folder shows the folder.
      if (dir_entry) icon = up ? LV_PARENT : LV_FOLDER;
      list.item_list.Add(de->d_name, icon, dir_entry ? 0 : 1);
    }
    closedir(dir);
  }
  // The rows have been replaced, so an index kept from the old listing would point at an unrelated
  // entry.
  list.current_item = -1;
  list.contents_change();
}

// Returns true when the answer is accepted and the dialog may end. On false modal_result is
// untouched and the user can correct the fields.
bool gwk_fileselect::try_finish(int) {
  EasyStr name = name_ed.text;
  if (flags & FS_FOLDER) {
    EasyStr f = EasyStr(path_ed.text);
    // A typed absolute path is taken as it is, as for files.
    if (name.NotEmpty() && name != "..")
      f = name[0] == '/' ? name : without_trailing_slash(f) + "/" + name;
    f = without_trailing_slash(f);
    if (!is_folder(f)) {
      if (!(flags & FS_OFFER_CREATE)) return false;
      int a = alert.ask(display, Translation("The folder") + " " + f + " " +
                                     Translation("does not exist. Do you want to create it?"),
                        Translation("Pick a Folder"),
                        EasyStr(Translation("Yes")) + "|" + Translation("No"), 0, 1);
      if (a != 0 || !make_folders(f)) return false;
    }
    folder = f + "/";
    gwk::modal_result = ID_CHOOSE;
    return true;
  }
  if (name.IsEmpty()) return false;
  // A relative name is joined to the text of the path field, not to the listed folder, so a path
  // typed but not yet opened counts.
  EasyStr path = name[0] == '/' ? name : without_trailing_slash(path_ed.text) + "/" + name;
  if (is_folder(path)) {
    name_ed.set_text("", false);
    enter_folder(path);
    return false;
  }
  const char* base = strrchr(path.c_str(), '/');
  // The dot is sought after the last slash: with ".txt" as the extension, "/a.b/c" becomes
  // "/a.b/c.txt". This comes before the existence test so that the prompts and the result use the
  // final name.
  if (ext.NotEmpty() && strchr(base ? base : path.c_str(), '.') == nullptr) path += ext;
  bool there = exists(path);
  if (!there && (flags & FS_MUST_EXIST)) {
    if (!(flags & FS_OFFER_CREATE)) {
      alert.ask(display, Translation("Can't find file") + " " + path, Translation("Error"),
                Translation("OK"), 0, 0);
      return false;
    }
  }
  if (!there && (flags & FS_OFFER_CREATE)) {
    int a = alert.ask(display, Translation("The file") + " " + path + " " +
                                   Translation("does not exist. Do you want to create it?"),
                      Translation("Create File"),
                      EasyStr(Translation("Yes")) + "|" + Translation("No"), 0, 1);
    if (a != 0) return false;
    // O_EXCL makes this fail if the file has appeared since the test above, so nothing existing is
    // opened as new. The file is left empty for the caller.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return false;
    close(fd);
  }
  // Only a file about to be written may be replaced.
  if (there && (flags & FS_CONFIRM) && (flags & FS_SAVE)) {
    int a = alert.ask(display, path + " " + Translation("already exists. Do you want to replace it?"),
                      Translation("Confirm"),
                      EasyStr(Translation("Yes")) + "|" + Translation("No"), 1, 1);
    if (a != 0) return false;
  }
  folder = path;
  gwk::modal_result = ID_CHOOSE;
  return true;
}

int gwk_fileselect::list_notify(gwk_listview* lv, int code, intptr_t value) {
  gwk_fileselect* fs = static_cast<gwk_fileselect*>(lv->owner);
  int i = int(value);
  if (i < 0 || i >= lv->item_list.NumStrings) return 0;
  ESLEntry& e = lv->item_list[i];
  // Name and kind are read out now because enter_folder below empties the list that e refers to.
  EasyStr name = e.String ? e.String : "";
  bool dir_entry = e.NumData > 1 && e.Data[1] == 0;
  if (code == 1 || code == 3) {
    if (!dir_entry || (fs->flags & FS_FOLDER)) fs->name_ed.set_text(name == ".." ? "" : name.c_str(), false);
  } else if (code == 2 || code == 4) {
    if (dir_entry) {
      EasyStr f = fs->folder;
      // The last component is cut from the text: "/a/b" gives "/a", and "/a" gives "/". Going up
      // from a linked folder thus returns to where the link was listed.
      if (name == "..") {
        char* s = strrchr(f.c_str(), '/');
        if (s == f.c_str()) s[1] = 0;
        else if (s) *s = 0;
        f = EasyStr(f.c_str());
      } else {
        f = (f == "/" ? EasyStr("") : f) + "/" + name;
      }
      fs->name_ed.set_text("", false);
      fs->enter_folder(f);
    } else {
      fs->name_ed.set_text(name, false);
      fs->try_finish(ID_CHOOSE);
    }
  }
  return 0;
}

int gwk_fileselect::edit_notify(gwk_edit* ed, int code, int) {
  gwk_fileselect* fs = static_cast<gwk_fileselect*>(ed->owner);
  if (code != 1) return 0;
  if (ed->id == 1) {
    EasyStr f = without_trailing_slash(ed->text);
    if (is_folder(f)) fs->enter_folder(f);
    else if (fs->flags & FS_FOLDER) fs->try_finish(ID_CHOOSE);
  } else {
    fs->try_finish(ID_CHOOSE);
  }
  return 0;
}

int gwk_fileselect::button_notify(gwk_button* but, int code, int*) {
  gwk_fileselect* fs = static_cast<gwk_fileselect*>(but->owner);
  if (code != 1) return 0;
  if (but->id == ID_CANCEL) gwk::modal_result = ID_CANCEL;
  else fs->try_finish(ID_CHOOSE);
  return 0;
}
