// The Patches window: the list of patch files on the left, the chosen file's texts on the
// right, Apply Now under them and the patch folder along the bottom.
#include <X11/Xlib.h>

#include <strings.h>

#include <cstring>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "dialogs/patch_files.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

namespace {

constexpr int W = 500, H = 420;
constexpr int LABEL = 0x5, SUNKEN_LABEL = 0x200005, BUTTON = 0x1;

gwk_button avail_label, panel_labels[PATCH_TEXTS], apply_but, dir_label, dir_field, choose_but;
gwk_listview list_lv;
gwk_textdisplay panels[PATCH_TEXTS];

void show_patch_file()
{
  EasyStr texts[PATCH_TEXTS];
  TPatchesBox& box = PatchesBox;
  if (box.SelPatch.NotEmpty())
    patch_read_texts(patch_file_path(box.PatchDir, box.SelPatch), PatchTranslatedSection(), texts);
  for (int i = 0; i < PATCH_TEXTS; i++) {
    panels[i].set_text(texts[i]);
    if (panels[i].handle) panels[i].draw(true);
  }
}

void refresh_patch_list()
{
  TPatchesBox& box = PatchesBox;
  if (!box.Handle) return;
  list_lv.item_list.DeleteAll();
  list_lv.item_list.Sort = eslSortByNameI;
  const std::vector<std::string> names = patch_list(box.PatchDir, plix_version_text);
  for (const std::string& n : names) list_lv.item_list.Add(n.c_str());
  const int pick = patch_pick(names, box.SelPatch);
  list_lv.current_item = -1;
  box.SelPatch = pick >= 0 ? EasyStr(names[size_t(pick)].c_str()) : EasyStr();
  for (int i = 0; pick >= 0 && i < list_lv.item_list.NumStrings; i++)
    if (strcmp(list_lv.item_list[i].String, box.SelPatch) == 0) list_lv.current_item = i;
  list_lv.contents_change();
  if (list_lv.current_item >= 0) list_lv.make_item_visible(list_lv.current_item);
  show_patch_file();
}

int list_notify(gwk_listview* lv, int, intptr_t)
{
  TPatchesBox& box = PatchesBox;
  if (lv->current_item < 0) return 0;
  const char* name = lv->item_list[lv->current_item].String;
  if (strcasecmp(name, box.SelPatch) == 0) return 0;
  box.SelPatch = name;
  show_patch_file();
  return 0;
}

void choose_folder()
{
  TPatchesBox& box = PatchesBox;
  fileselect.set_corner_icon(&Ico16, 0);
  EasyStr folder = fileselect.choose(XD, box.PatchDir, "", Translation("Pick a Folder"),
                                     gwk_fileselect::FS_FOLDER | gwk_fileselect::FS_OFFER_CREATE,
                                     folder_parse_routine, "");
  if (folder.Empty()) return;
  if (folder.Length() > 1 && folder.RightChar() == '/') folder.SetLength(folder.Length() - 1);
  box.PatchDir = folder;
  CreateDirectory(folder, nullptr);
  dir_field.set_text(folder);
  for (gwk_textdisplay& p : panels) {
    p.set_text("");
    p.draw(true);
  }
  refresh_patch_list();
}

int button_notify(gwk_button* but, int code, int*)
{
  if (code != 1) return 0;
  if (but->id == PATCHES_ID_APPLY) PatchesBox.ApplyPatch();
  else if (but->id == PATCHES_ID_CHOOSE) choose_folder();
  return 0;
}

void hide_window()
{
  TPatchesBox& box = PatchesBox;
  if (!XD || !box.Handle) return;
  box.StandardHide();
  if (PlixWin) PatBut.set_check(false);
}

int win_proc(void*, Window, XEvent* ev)
{
  if (ev->type == ClientMessage && Atom(ev->xclient.message_type) == gwk::XA_WM_PROTOCOLS &&
      Atom(ev->xclient.data.l[0]) == gwk::XA_WM_DELETE_WINDOW)
    hide_window();
  return 0;
}

void show_window()
{
  TPatchesBox& box = PatchesBox;
  if (!XD || box.Handle) return;
  if (box.StandardShow(W, H, Translation("Patches"), 29, 0, win_proc)) return;
  const Window win = box.Handle;
  avail_label.create(XD, win, 10, 10, 200, 25, nullptr, &box, LABEL, Translation("Available Patches"), 0,
                     BkCol, nullptr);
  list_lv.create(XD, win, 10, 35, 200, 340, list_notify, &box);
  list_lv.id = PATCHES_ID_LIST;
  static const char* const titles[PATCH_TEXTS] = {"Description", "Apply When", "Version", "Patch Author"};
  static const int heights[PATCH_TEXTS] = {80, 40, 40, 40};
  int y = 10;
  for (int i = 0; i < PATCH_TEXTS; i++) {
    panel_labels[i].create(XD, win, 220, y, 270, 25, nullptr, &box, LABEL, Translation(titles[i]), 0, BkCol,
                           nullptr);
    panels[i].create(XD, win, 220, y + 25, 270, heights[i], WhiteCol, false);
    panels[i].id = PATCHES_ID_PANELS + i;
    y += 25 + heights[i] + 5;
  }
  apply_but.create(XD, win, 220, 345, 270, 30, button_notify, &box, BUTTON, Translation("Apply Now"),
                   PATCHES_ID_APPLY, BkCol, nullptr);
  const EasyStr folder_text = Translation("Patch folder"), choose_text = Translation("Choose");
  const int label_w = gwk::get_text_width(XD, folder_text) + 10;
  const int choose_w = gwk::get_text_width(XD, choose_text) + 20;
  const int field_x = 10 + label_w, choose_x = 490 - choose_w;
  dir_label.create(XD, win, 10, 385, label_w, 25, nullptr, &box, LABEL, folder_text, 0, BkCol, nullptr);
  dir_field.create(XD, win, field_x, 385, choose_x - 5 - field_x, 25, nullptr, &box, SUNKEN_LABEL,
                   box.PatchDir, 0, BkCol, nullptr);
  choose_but.create(XD, win, choose_x, 385, choose_w, 25, button_notify, &box, BUTTON, choose_text,
                    PATCHES_ID_CHOOSE, BkCol, nullptr);
  refresh_patch_list();
  if (PlixWin) PatBut.set_check(true);
  XMapWindow(XD, win);
  XFlush(XD);
}

}  // namespace

void InstallPatchesWindowX() { patches_window = {show_window, hide_window}; }
