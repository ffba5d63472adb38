// The disk manager's modal dialogs: the geometry of a new custom image, what the contents
// database knows of one image (with links named after its programs), and the database search.
#include <X11/Xlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/diskman_window.h"
#include "dialogs/info_text.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"

namespace {

constexpr int LABEL = 0x10005;  // text, label, left-aligned
constexpr int LINK = 0x21;      // text, link
constexpr int ICON_CHOSEN = 149, ICON_NOT_CHOSEN = 162;

// A label of its text's width at (x, y); its right edge.
int label(Window win, int x, int y, const char* text)
{
  auto* b = new gwk_button(XD, win, x, y, 0, 25, nullptr, nullptr, LABEL, text, 0, BkCol, nullptr);
  return x + b->w;
}

gwk_dropdown* number_list(Window win, int y, int list_h, int first, int last, int sel)
{
  auto* dd = new gwk_dropdown(XD, win, 150, y, 140, 200, nullptr, nullptr);
  dd->list_height = list_h;
  for (int n = first; n <= last; n++) dd->additem(EasyStr(n), n);
  dd->changesel(sel);
  return dd;
}

int selected_number(gwk_dropdown* dd)
{
  const int i = dd->current_item;
  if (i < 0 || i >= dd->item_list->NumStrings) return 0;
  return int((*dd->item_list)[i].Data[0]);
}

EasyStr without_trailing_slash(EasyStr p)
{
  if (p.NotEmpty() && p.RightChar() == '/') p = p.Lefts(p.Length() - 1);
  return p;
}

bool exists(const EasyStr& path)
{
  struct stat st;
  return lstat(path, &st) == 0;
}

bool is_link(const EasyStr& path)
{
  struct stat st;
  return lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
}

int diag_lv_np(gwk_listview* lv, int code, intptr_t index)
{
  if (code != 8 || index < 0 || index >= lv->item_list.NumStrings) return 0;
  ESLEntry& e = lv->item_list[int(index)];
  e.Data[0] = e.Data[0] == ICON_CHOSEN ? ICON_NOT_CHOSEN : ICON_CHOSEN;
  lv->draw(true, false, true);
  return 1;
}

void search(Window win)
{
  auto* td = static_cast<gwk_textdisplay*>(gwk::find(win, 200));
  auto* ed = static_cast<gwk_edit*>(gwk::find(win, 101));
  if (!td || !ed || ed->text.Empty()) return;
  constexpr int size = 65536;
  std::vector<char> buf(size);
  GetContents_SearchDatabase(ed->text, buf.data(), size);
  EasyStr out;
  for (const char* p = buf.data(); p < buf.data() + size && *p;) {
    out += p;
    p += strlen(p) + 1;
    for (bool first = true; p < buf.data() + size && *p; first = false) {
      out += first ? " - " : ", ";
      out += p;
      p += strlen(p) + 1;
    }
    p++;
    out += "\n\n";
  }
  td->scrollto(0);
  td->set_text(out);
}

int diag_but_np(gwk_button* but, int code, int*)
{
  if (code != 1) return 0;
  if (but->id == 100) {
    search(but->parent);
  } else if (but->id == 200) {
    but->set_check(true);
    auto* ed = static_cast<gwk_edit*>(gwk::find(but->parent, 201));
    if (ed) {
      fileselect.set_corner_icon(&Ico16, 0);
      EasyStr chosen = fileselect.choose(XD, ed->text, "", Translation("Pick a Folder"),
                                         gwk_fileselect::FS_FOLDER | gwk_fileselect::FS_OFFER_CREATE,
                                         folder_parse_routine, "");
      if (chosen.NotEmpty()) ed->set_text(without_trailing_slash(chosen) + "/", false);
    }
    but->set_check(false);
  }
  return 0;
}

int diag_ed_np(gwk_edit* ed, int code, int)
{
  if (code == 1) search(ed->parent);
  return 0;
}

}  // namespace

EasyStr GetCustomDiskImage(int* sectors, int* secs_per_track, int* sides)
{
  TDiskManager& dm = DiskMan;
  Window win = gwk::create_modal_dialog(XD, 300, 150, Translation("Create Custom Disk Image"), true);
  if (!win) return EasyStr();
  const int x = label(win, 10, 10, Translation("Name"));
  auto* name = new gwk_edit(XD, win, x + 5, 10, 300 - 10 - (x + 5), 25, nullptr, nullptr);
  name->set_text(Translation("Blank Disk"), true);
  label(win, 10, 45, Translation("Sides"));
  gwk_dropdown* side_list = number_list(win, 45, 200, 1, 2, dm.SidesIdx);
  label(win, 10, 80, Translation("Tracks"));
  const EasyStr zero_to = Translation("0 to ");
  label(win, 150 - gwk::get_text_width(XD, zero_to), 80, zero_to);
  gwk_dropdown* track_list = number_list(win, 80, 300, 75, 85, dm.TracksIdx);
  label(win, 10, 115, Translation("Sectors"));
  const EasyStr one_to = Translation("1 to ");
  label(win, 150 - gwk::get_text_width(XD, one_to), 115, one_to);
  gwk_dropdown* sector_list = number_list(win, 115, 300, 8, 26, dm.SecsPerTrackIdx);
  EasyStr result;
  if (gwk::show_modal_dialog(XD, win, true, name->handle) == 1) {
    result = name->text;
    *sides = selected_number(side_list);
    const int tracks = selected_number(track_list) + 1;
    *secs_per_track = selected_number(sector_list);
    *sectors = *secs_per_track * tracks * *sides;
    dm.SidesIdx = uint16_t(side_list->current_item);
    dm.TracksIdx = uint16_t(track_list->current_item);
    dm.SecsPerTrackIdx = uint16_t(sector_list->current_item);
  }
  gwk::destroy_modal_dialog(XD, win);
  return result;
}

void ShowContentDiag()
{
  TDiskManager& dm = DiskMan;
  EasyStringList& sl = dm.ContentsSL;
  const int n = sl.NumStrings;
  if (n < 2) return;
  Window win = gwk::create_modal_dialog(XD, 500, n == 2 ? 50 : 375, Translation("Disk Image Contents"),
                                        false);
  if (!win) return;
  label(win, 10, 10, Translation("Short TOSEC name") + " - " + sl[1].String);
  gwk_listview* lv = nullptr;
  gwk_edit *folder = nullptr, *append_name = nullptr;
  gwk_button* append = nullptr;
  gwk_dropdown* conflict = nullptr;
  if (n >= 3) {
    label(win, 10, 40, Translation("Contents"));
    lv = new gwk_listview;
    lv->auto_delete = true;
    lv->view_mode = 1;
    lv->icons = &Ico16;
    lv->icon_click = true;
    lv->item_list.Sort = eslNoSort;
    for (int i = 2; i < n; i++) lv->item_list.Add(sl[i].String, ICON_CHOSEN);
    lv->create(XD, win, 10, 67, 480, 180, diag_lv_np, &dm);
    const int gy = 67 + 185;
    auto* group = new gwk_button(XD, win, 10, gy, 480, 120, nullptr, nullptr, 0x140005,
                                 Translation("Create Links To Selected Contents"), 0, BkCol, nullptr);
    Window g = group->handle;
    const int lx = label(g, 10, 25, Translation("In folder"));
    auto* browse = new gwk_button(XD, g, 0, 25, 0, 25, diag_but_np, &dm, 1, Translation("Browse"),
                                  200, BkCol, nullptr);
    XMoveWindow(XD, browse->handle, 480 - 10 - browse->w, 25);
    folder = new gwk_edit(XD, g, lx + 5, 25, 480 - 10 - browse->w - 5 - (lx + 5), 25, nullptr, &dm);
    folder->id = 201;
    folder->set_text(dm.ContentsLinksFol, false);
    append = new gwk_button(XD, g, 10, 55, 0, 25, nullptr, &dm, 0x10115,
                            Translation("Append disk name"), 101, BkCol, nullptr);
    append->set_check(true);
    append_name = new gwk_edit(XD, g, 10 + append->w + 5, 55, 480 - 20 - append->w - 5, 25, nullptr, &dm);
    append_name->set_text(dm.GetContentsGetAppendName(sl[1].String), false);
    const int cx = label(g, 10, 85, Translation("On name conflict"));
    auto* create = new gwk_button(XD, g, 0, 85, 0, 25, gwk::modal_but_np, nullptr, 1,
                                  Translation("Create"), 1, BkCol, nullptr);
    XMoveWindow(XD, create->handle, 480 - 10 - create->w, 85);
    conflict = new gwk_dropdown(XD, g, cx + 5, 85, 480 - 10 - create->w - 5 - (cx + 5), 200, nullptr, &dm);
    conflict->additem(Translation("Skip"));
    conflict->additem(Translation("Overwrite"));
    conflict->additem(Translation("Rename new"));
    conflict->changesel(dm.ContentsConflictAction);
  }
  EasyStr used_folder, last_link;
  bool map = true;
  for (;;) {
    const int result = gwk::show_modal_dialog(XD, win, map, folder ? folder->handle : win);
    map = false;
    if (n == 2) break;
    dm.ContentsConflictAction = conflict->current_item;
    if (result != 1) break;
    const EasyStr dest = without_trailing_slash(folder->text);
    const EasyStr suffix = append->checked ? EasyStr(" (") + append_name->text + ")" : EasyStr();
    CreateDirectory(dest, nullptr);
    const uint32_t attrs = GetFileAttributes(dest);
    if (attrs == HOST_ATTR_INVALID || !(attrs & HOST_ATTR_DIRECTORY)) {
      Alert(Translation("Invalid directory"), Translation("Error"), MB_ICONEXCLAMATION);
      continue;
    }
    const char* dot = strrchr(sl[0].String, '.');
    const char* slash = strrchr(sl[0].String, '/');
    const EasyStr ext = dot && (!slash || dot > slash) ? EasyStr(dot) : EasyStr();
    for (int i = 0; i < lv->item_list.NumStrings; i++) {
      if (lv->item_list[i].Data[0] != ICON_CHOSEN) continue;
      // The database's names become file names: no "/" and no other character a name can't hold.
      EasyStr base = lv->item_list[i].String;
      RemoveIllegalFromName(base.c_str(), false, '-');
      base += suffix;
      EasyStr link = dest + "/" + base + ext;
      if (exists(link)) {
        if (dm.ContentsConflictAction == 0) continue;
        if (dm.ContentsConflictAction == 2) {
          link = GetUniquePath(dest, base + ext);
        } else if (is_link(link)) {
          unlink(link);  // "Overwrite" replaces a link, never a file or folder
        } else {
          continue;
        }
      }
      symlink(sl[0].String, link);
      last_link = link;
    }
    used_folder = dest;
    break;
  }
  gwk::destroy_modal_dialog(XD, win);
  if (used_folder.NotEmpty() && used_folder.CompareNoCase(dm.CurrentFolder) == 0 && dm.Handle) {
    diskman_set_path(dm.CurrentFolder, true, true);
    if (last_link.NotEmpty()) dmw.dir_lv.select_item_by_name(GetFileNameFromPath(last_link));
  }
}

void ShowDatabaseDiag()
{
  if (!DiskMan.GetContentsCheckExist()) return;
  const int fh = gwk::font ? gwk::font->ascent + gwk::font->descent : 13;
  Window win = gwk::create_modal_dialog(XD, 600, 360 + fh, Translation("Search Disk Image Database"),
                                        false);
  if (!win) return;
  const int lx = label(win, 10, 10, Translation("Search for"));
  auto* go = new gwk_button(XD, win, 0, 10, 0, 25, diag_but_np, nullptr, 1, Translation("Go"), 100,
                            BkCol, nullptr);
  XMoveWindow(XD, go->handle, 600 - 10 - go->w, 10);
  auto* field = new gwk_edit(XD, win, lx + 5, 10, 600 - 10 - go->w - 5 - (lx + 5), 25, diag_ed_np, nullptr);
  field->id = 101;
  auto* td = new gwk_textdisplay;
  td->auto_delete = true;
  td->create(XD, win, 10, 40, 580, 300, WhiteCol, false);
  td->id = 200;
  const int tx = label(win, 10, 350, Translation("To download disks see Plixa's "));
  new gwk_button(XD, win, tx, 350, 0, 25, hyperlink_np, nullptr, LINK,
                 Translation("links page") + "|" + INFO_LINKS_PAGE, 201, BkCol, nullptr);
  gwk::show_modal_dialog(XD, win, true, field->handle);
  gwk::destroy_modal_dialog(XD, win);
}
