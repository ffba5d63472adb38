// The shortcuts window: the shortcut folder in a folder view (a file's icon says whether it is
// active; a click on it switches), and the file being edited as one line of controls per
// shortcut in a scroll area. The lines edit CurrentCuts in place, so changes act at once when
// the file is active; the file is written when another one is chosen and when the window
// closes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

#include "dialogs/dialogs.h"
#include "input/input.h"
#include "rc/resource.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

namespace {

enum {
  ID_NEW_FILE = 20000,
  ID_CHANGE_FOLDER = 20001,
  ID_ADD_NEW = 9998,
  ID_ADD_COPY = 9999,
  LINE_PICKER = 0,  // 0-2 the input pickers
  LINE_ACTION = 3,
  LINE_STKEY = 4,
  LINE_DEL = 5,
  LINE_CHAR = 8,
  LINE_MACRO = 9,
  LINE_PLUS = 90,  // 90-92 the "+", "+", "=" labels
};
constexpr int WIN_W = 600, WIN_H = 400;

struct Controls {
  gwk_dir_lv dir_lv;
  gwk_button new_but, folder_but, frame;
  gwk_textdisplay note;
  gwk_scrollarea sa;
  gwk_button* add_new = nullptr;
  gwk_button* add_copy = nullptr;
  IconGroup glyphs;
  EasyStringList action_names{eslNoSort, eslNoSort};
  DynamicArray<uint32_t> press_chars;
};
Controls* ui = nullptr;

EasyStr note_text() { return Translation("Note: Shortcuts only work when Plixa's main window is activated."); }

void add_picker_line(int n);
void show_hide_extra(int n);
void load_cuts_and_create_controls();

// The line's control K, or null.
gwk* line_control(int n, int k)
{
  return ShortcutBox.Handle ? gwk::find(ui->sa.surface, n * 100 + k) : nullptr;
}

TYPE_SHORTCUTINFO* line_cut(int n) { return n >= 0 && n < CurrentCuts.NumItems ? &CurrentCuts[n] : nullptr; }

void translate_cut_names()
{
  if (ui->action_names.NumStrings) return;
  for (const TShortcutName* s = ShortcutNames; s->name; s++)
    ui->action_names.Add(s->id < 200 ? Translation(s->name) : EasyStr(s->name), s->id);
}

void set_macro_text(gwk_button* but, int n)
{
  TYPE_SHORTCUTINFO* c = line_cut(n);
  EasyStr text = Translation("Choose");
  if (c && c->MacroFileIdx >= 0 && c->MacroFileIdx < CurrentCutsStrings.NumStrings) {
    text = GetFileNameFromPath(CurrentCutsStrings[c->MacroFileIdx].String);
    if (char* dot = strrchr(text.c_str(), '.')) *dot = 0;
  }
  but->set_text(text);
}

void update_add_buttons()
{
  if (!ui->add_new) return;
  const int y = 30 * CurrentCuts.NumItems + 5;
  XMoveWindow(XD, ui->add_new->handle, 5, y);
  XMoveWindow(XD, ui->add_copy->handle, (ui->sa.view_w() - 22) / 2 + 10, y);
}

void fit_scroll_area(int y)
{
  ui->sa.adjust();
  ui->sa.scrollto(0, y);
}

// The line's controls showing the shortcut's current fields.
void refresh_line(int n)
{
  TYPE_SHORTCUTINFO* c = line_cut(n);
  if (!c) return;
  for (int k = 0; k < 3; k++)
    if (auto* bp = static_cast<gwk_buttonpicker*>(line_control(n, LINE_PICKER + k))) {
      bp->DirID = c->Id[k];
      bp->draw(true);
    }
  if (auto* dd = static_cast<gwk_dropdown*>(line_control(n, LINE_ACTION))) {
    if (dd->select_item_by_data(c->Action, 0) < 0) {
      dd->additem(Translation("Other"), c->Action);
      dd->changesel(dd->item_list->NumStrings - 1);
    }
    dd->draw(true);
  }
  if (auto* bp = static_cast<gwk_buttonpicker*>(line_control(n, LINE_STKEY))) {
    bp->DirID = c->PressKey;
    bp->draw(true);
  }
  if (auto* dd = static_cast<gwk_dropdown*>(line_control(n, LINE_CHAR))) {
    dd->select_item_by_data(int(c->PressChar), 1);
    dd->draw(true);
  }
  if (auto* b = static_cast<gwk_button*>(line_control(n, LINE_MACRO))) set_macro_text(b, n);
  show_hide_extra(n);
}

void show_hide_extra(int n)
{
  TYPE_SHORTCUTINFO* c = line_cut(n);
  gwk* stkey = line_control(n, LINE_STKEY);
  gwk* chars = line_control(n, LINE_CHAR);
  gwk* macro = line_control(n, LINE_MACRO);
  auto* action = static_cast<gwk_dropdown*>(line_control(n, LINE_ACTION));
  if (!c || !stkey || !chars || !macro || !action) return;
  for (gwk* g : {stkey, chars, macro}) XUnmapWindow(XD, g->handle);
  gwk* shown = c->Action == CUT_PRESSKEY ? stkey : c->Action == CUT_PRESSCHAR ? chars
               : c->Action == CUT_PLAY_MACRO ? macro : nullptr;
  const int w = shown ? 160 : 235;
  if (action->w != w) {
    action->w = w;
    XResizeWindow(XD, action->handle, unsigned(w), unsigned(action->h));
  }
  action->draw(true);
  if (shown) XMapWindow(XD, shown->handle);
}

int picker_notify(gwk_buttonpicker* bp, int code, int value);
int dd_notify(gwk_dropdown* dd, int code, int value);
int button_notify(gwk_button* but, int code, int* info);

void add_picker_line(int n)
{
  const Window s = ui->sa.surface;
  if (!ui->add_new) {
    const int w = ui->sa.view_w() / 2 - 16;
    ui->add_new = new gwk_button(XD, s, 5, 5, w, 25, button_notify, nullptr, 1,
                                 Translation("Add New"), ID_ADD_NEW, BkCol, nullptr);
    ui->add_copy = new gwk_button(XD, s, w + 10, 5, w, 25, button_notify, nullptr, 1,
                                  Translation("Add Copy"), ID_ADD_COPY, BkCol, nullptr);
  }
  TYPE_SHORTCUTINFO* c = line_cut(n);
  if (!c) return;
  const int y = 30 * n + 5, base = n * 100;
  int x = 5;
  static const char* const plus[3] = {"+", "+", "="};
  for (int k = 0; k < 3; k++) {
    auto* bp = new gwk_buttonpicker(XD, s, x, y, 80, 25, picker_notify, nullptr, base + k);
    bp->allow_joy = true;
    bp->DirID = c->Id[k];
    bp->draw(true);
    x += 80;
    new gwk_button(XD, s, x, y, 15, 25, nullptr, nullptr, 1 | 4, plus[k], base + LINE_PLUS + k, BkCol, nullptr);
    x += 15;
  }
  translate_cut_names();
  auto* action = new gwk_dropdown(XD, s, x, y, 165, 300, dd_notify, nullptr);
  action->id = base + LINE_ACTION;
  action->list_width = 300;
  for (int i = 0; i < ui->action_names.NumStrings; i++) {
    const int id = ui->action_names[i].Data[0];
    if (id >= 15 && id <= 17) continue;  // the full-screen switches are not offered
    action->additem(ui->action_names[i].String, id);
  }
  x += 165;
  auto* stkey = new gwk_buttonpicker(XD, s, x, y, 70, 25, picker_notify, nullptr, base + LINE_STKEY);
  stkey->st_keys = true;
  auto* chars = new gwk_dropdown(XD, s, x, y, 70, 300, dd_notify, nullptr);
  chars->id = base + LINE_CHAR;
  chars->icons = &ui->glyphs;
  for (int i = 0; i < ui->press_chars.NumItems; i++) {
    const uint32_t v = ui->press_chars[i];
    const int ch = int(v >> 16) & 0xFF;
    chars->item_list->Add("", ch >= 32 ? ch - 32 + 101 : 101, int32_t(v));
  }
  new gwk_button(XD, s, x, y, 70, 25, button_notify, nullptr, 1, "", base + LINE_MACRO, BkCol, nullptr);
  x += 75;
  new gwk_button(XD, s, x, y, 40, 25, button_notify, nullptr, 1, Translation("Del"), base + LINE_DEL, BkCol, nullptr);
  refresh_line(n);
}

// The line of the control with id ID, and the shortcut it edits.
TYPE_SHORTCUTINFO* cut_of(int id, int* line) {
  *line = id / 100;
  return line_cut(*line);
}

int picker_notify(gwk_buttonpicker* bp, int code, int value)
{
  if (code == 1) {
    int n;
    TYPE_SHORTCUTINFO* c = cut_of(bp->id, &n);
    if (!c) return 0;
    const int k = bp->id % 100;
    if (k > 2) c->PressKey = uint16_t(value);
    else c->Id[k] = uint16_t(value);
    c->Down = 2;  // acts only once its inputs are let go and pressed again
    UpdateDisableIfDownLists();
  } else if (code == 2) {
    EasyStr text;
    if (value == FocusIn) {
      if (bp->id % 100 == LINE_STKEY) text = Translation("Press a key that was on the ST keyboard or F11, F12, Page Up or Page Down.");
      else if (NumJoysticks) text = Translation("Press any key, the middle mouse button or a joystick button/direction.");
      else text = Translation("Press any key or the middle mouse button.");
      text += EasyStr("\n\n") + Translation("Press the pause/break key to clear your selection.");
    }
    ui->note.set_text(text);
    ui->note.draw(true);
  }
  return 0;
}

int dd_notify(gwk_dropdown* dd, int code, int value)
{
  int n;
  TYPE_SHORTCUTINFO* c = cut_of(dd->id, &n);
  if (code != 1 || !c) return 0;
  if (dd->id % 100 == LINE_ACTION) {
    c->Action = uint8_t((*dd->item_list)[dd->current_item].Data[0]);
    show_hide_extra(n);
  } else {
    c->PressChar = uint32_t((*dd->item_list)[dd->current_item].Data[1]);
  }
  return 0;
}

// Every control of the scroll area goes, then the lines of CurrentCuts are built anew.
void clear_lines()
{
  gwk::destroy_children_of(ui->sa.surface);
  ui->add_new = ui->add_copy = nullptr;
}

void change_cut_file(const EasyStr& path, int type, bool save_old)
{
  if (ShortcutBox.CurrentCutSel.NotEmpty() && ShortcutBox.CurrentCutSelType > 0 && save_old)
    TShortcutBox::SaveShortcutInfo(CurrentCuts, ShortcutBox.CurrentCutSel);
  clear_lines();
  ShortcutBox.CurrentCutSel = path;
  ShortcutBox.CurrentCutSelType = type;
  load_cuts_and_create_controls();
}

void delete_cut(int n)
{
  if (!line_cut(n)) return;
  const int keep_y = ui->sa.scroll_y;
  for (int i = n; i < CurrentCuts.NumItems - 1; i++) {
    TYPE_SHORTCUTINFO& to = CurrentCuts[i];
    const TYPE_SHORTCUTINFO& from = CurrentCuts[i + 1];
    for (int k = 0; k < 3; k++) to.Id[k] = from.Id[k];
    to.Action = from.Action;
    to.PressKey = from.PressKey;
    to.PressChar = from.PressChar;
    to.MacroFileIdx = from.MacroFileIdx;
    to.Down = from.Down;
    refresh_line(i);
  }
  const int last = CurrentCuts.NumItems - 1;
  CurrentCuts.Delete(last);
  for (int k : {0, 1, 2, 90, 91, 92, 3, 4, 8, 9, 5}) gwk::destroy(line_control(last, k));
  update_add_buttons();
  fit_scroll_area(keep_y);
  UpdateDisableIfDownLists();
}

EasyStr choose_macro(const EasyStr& current);

int button_notify(gwk_button* but, int code, int*)
{
  if (code != 1) return 0;
  const int id = but->id;
  if (id == ID_ADD_NEW || id == ID_ADD_COPY) {
    if (ShortcutBox.CurrentCutSelType <= 0) return 0;
    TYPE_SHORTCUTINFO c;
    ClearSHORTCUTINFO(&c);
    if (id == ID_ADD_COPY && CurrentCuts.NumItems) {
      c = CurrentCuts[CurrentCuts.NumItems - 1];
      if (c.MacroFileIdx >= 0 && c.MacroFileIdx < CurrentCutsStrings.NumStrings)
        c.MacroFileIdx = CurrentCutsStrings.Add(EasyStr(CurrentCutsStrings[c.MacroFileIdx].String));
      for (int16_t& r : c.DisableIfDown) r = 0;
    }
    c.MacroFileList = &CurrentCutsStrings;
    CurrentCuts.Add(c);
    add_picker_line(CurrentCuts.NumItems - 1);
    update_add_buttons();
    ui->sa.adjust();
    ui->sa.scrollto(0, ui->sa.content_h - ui->sa.view_h());
    UpdateDisableIfDownLists();
  } else if (id == ID_NEW_FILE) {
    EasyStr name = gwk_prompt().ask(XD, Translation("Enter Name"), Translation("New Shortcuts"));
    if (name.IsEmpty()) return 0;
    RemoveIllegalFromName(name.c_str(), false, '-');  // one file name, in the shown folder
    EasyStr path = GetUniquePath(ui->dir_lv.shown_folder, name + ".stcut");
    FILE* f = fopen(path, "wb");
    if (!f) return 0;
    fclose(f);
    ui->dir_lv.refresh_fol();
    ui->dir_lv.select_item_by_name(GetFileNameFromPath(path));
    change_cut_file(path, 1, true);
  } else if (id == ID_CHANGE_FOLDER) {
    fileselect.set_corner_icon(&Ico16, 0);
    EasyStr folder = fileselect.choose(XD, ShortcutBox.CutDir, "", Translation("Pick a Folder"), 520,
                                       folder_parse_routine, "");
    if (folder.IsEmpty()) return 0;
    if (folder.RightChar() == '/') folder.Delete(folder.Length() - 1, 1);
    ShortcutBox.CutDir = folder;
    CutFiles.DeleteAll();
    ShortcutBox.LoadAllCuts(true);
    ui->dir_lv.shown_folder = ui->dir_lv.top_folder = folder;
    ui->dir_lv.refresh_fol();
  } else if (id % 100 == LINE_DEL) {
    delete_cut(id / 100);
  } else if (id % 100 == LINE_MACRO) {
    int n;
    TYPE_SHORTCUTINFO* c = cut_of(id, &n);
    if (!c) return 0;
    but->set_check(true);
    EasyStr cur = c->MacroFileIdx >= 0 && c->MacroFileIdx < CurrentCutsStrings.NumStrings
                      ? EasyStr(CurrentCutsStrings[c->MacroFileIdx].String) : EasyStr();
    EasyStr chosen = choose_macro(cur);
    SetForegroundWindow(ShortcutBox.Handle, CurrentTime);
    if (chosen.NotEmpty()) {
      if (c->MacroFileIdx >= 0 && c->MacroFileIdx < CurrentCutsStrings.NumStrings)
        CurrentCutsStrings.SetString(c->MacroFileIdx, chosen);
      else
        c->MacroFileIdx = CurrentCutsStrings.Add(chosen);
      set_macro_text(but, n);
    }
    but->set_check(false);
  }
  return 0;
}

int macro_lv_notify(gwk_dir_lv*, int, intptr_t) { return 0; }

EasyStr choose_macro(const EasyStr& current)
{
  Window dlg = gwk::create_modal_dialog(XD, 300, 220, StripAndT("Choose a Macro"), true);
  if (!dlg) return "";
  gwk_dir_lv view;
  view.file_types.Add(Translation("Parent Directory"), 1);
  view.file_types.Add("", 0, 51, 52);
  view.file_types.Add("stmac", 17, 17, 17, 17);
  view.type_icons[0] = &Ico16;
  EasyStr top = OptionBox.MacroDir.NotEmpty() ? OptionBox.MacroDir : WriteDir;
  view.top_folder = top;
  view.shown_folder = top;
  if (current.NotEmpty()) {
    EasyStr f = current;
    RemoveFileNameFromPath(f.c_str(), true);
    if (f.NotEmpty()) view.shown_folder = f;
  }
  view.create(XD, dlg, 10, 10, 280, 200, macro_lv_notify, nullptr);
  view.select_item_by_name(current.NotEmpty() ? GetFileNameFromPath(current) : "");
  EasyStr chosen;
  for (;;) {
    if (gwk::show_modal_dialog(XD, dlg, true, view.inner_list.handle) != 1) break;
    if (view.inner_list.current_item >= 0) {
      chosen = view.get_item_path(view.inner_list.current_item, false);
      break;
    }
  }
  gwk::destroy_modal_dialog(XD, dlg);
  return chosen;
}

int dir_lv_notify(gwk_dir_lv* dlv, int code, intptr_t value)
{
  switch (code) {
  case 0: {
    // Type 3 lists an active file, 2 an inactive one; paths compare exactly.
    const char* path = reinterpret_cast<const char*>(value);
    for (int i = 0; i < CutFiles.NumStrings; i++)
      if (strcmp(CutFiles[i].String, path) == 0) return 3;
    return 2;
  }
  case 3: {
    const int i = int(value);
    EasyStr path;
    int type = 0;
    if (i >= 0) {
      const int kind = dlv->item_data(i, 1);
      path = kind == 0 ? dlv->shown_folder + "/.." : dlv->get_item_path(i, false);
      type = dlv->item_data(i, 2) - 1;
    }
    if (!(path == ShortcutBox.CurrentCutSel)) change_cut_file(path, type, true);
    return 0;
  }
  case 5:
    if (value >= 0) ShortcutBox.CutFileRenamed(dlv->get_item_path(int(value), false));
    return 0;
  case 10: {
    const int i = int(value);
    ShortcutBox.CutFileSetActive(dlv->get_item_path(i, true), dlv->item_data(i, 2) == 3);
    return 0;
  }
  case 11: {
    const char* old_path = reinterpret_cast<const char*>(value);
    ShortcutBox.CutFolderRenamed(old_path, old_path + strlen(old_path) + 1);
    return 0;
  }
  case 12:
    ShortcutBox.CutPathDeleted(reinterpret_cast<const char*>(value));
    return 0;
  }
  return 0;
}

void load_cuts_and_create_controls()
{
  add_picker_line(-1);
  ShortcutBox.LoadAllCuts(true);
  for (int i = 0; i < CurrentCuts.NumItems; i++) add_picker_line(i);
  update_add_buttons();
  fit_scroll_area(0);
}

int win_proc(void*, Window, XEvent* ev)
{
  if (gwk::is_close_request(ev))
    ShortcutBox.Hide();
  return 0;
}

void x_show()
{
  TShortcutBox& b = ShortcutBox;
  if (!XD || b.Handle) return;
  if (b.StandardShow(WIN_W, WIN_H, Translation("Shortcuts"), 19, ExposureMask, win_proc)) return;
  ui = new Controls;
  ui->glyphs.LoadIconsFromMemory(XD, Get_st_charset_bmp(), 16, 0);
  GetAvailablePressChars(&ui->press_chars);

  gwk_dir_lv& v = ui->dir_lv;
  v.file_types.Add(Translation("Parent Directory"), 1);
  v.file_types.Add("", 0, 51, 52);
  v.file_types.Add("stcut", 61, 61, 61, 61);  // inactive: the "off" mark
  v.file_types.Add("stcut", 48, 48, 48, 48);  // active: the "on" mark
  v.type_icons[0] = &Ico16;
  v.icon_click_cycles_type = true;
  v.top_folder = b.CutDir;
  v.shown_folder = b.CutDir;
  EasyStr sel_name;
  if (b.CurrentCutSel.NotEmpty()) {
    EasyStr f = b.CurrentCutSel;
    RemoveFileNameFromPath(f.c_str(), true);
    if (f.NotEmpty() && dlv_is_within(f, b.CutDir)) v.shown_folder = f;
    sel_name = GetFileNameFromPath(b.CurrentCutSel);
  }
  v.create(XD, b.Handle, 10, 10, 325, 120, dir_lv_notify, nullptr);
  if (sel_name.NotEmpty()) v.select_item_by_name(sel_name);

  ui->new_but.create(XD, b.Handle, 10, 135, 160, 25, button_notify, nullptr, 1, Translation("New Shortcuts"),
                     ID_NEW_FILE, BkCol, nullptr);
  ui->folder_but.create(XD, b.Handle, 175, 135, 160, 25, button_notify, nullptr, 1,
                        Translation("Change Store Folder"), ID_CHANGE_FOLDER, BkCol, nullptr);
  ui->note.create(XD, b.Handle, 345, 10, 245, 150, BkCol, false);
  ui->note.set_text(note_text());
  ui->frame.create(XD, b.Handle, 10, 170, WIN_W - 20, WIN_H - 180, nullptr, nullptr, 4 + 0x200000, "", 0,
                   BkCol, nullptr);
  ui->sa.create(XD, ui->frame.handle, 2, 2, WIN_W - 24, WIN_H - 184, nullptr, nullptr);
  load_cuts_and_create_controls();
  XMapWindow(XD, b.Handle);
  if (CutBut.handle) CutBut.set_check(true);
}

void x_hide()
{
  TShortcutBox& b = ShortcutBox;
  if (!XD || !b.Handle) return;
  clear_lines();
  b.StandardHide();
  if (ui) {
    ui->glyphs.FreeIcons();
    delete ui;
    ui = nullptr;
  }
  if (b.CurrentCutSelType > 0 && b.CurrentCutSel.NotEmpty() &&
      !TShortcutBox::SaveShortcutInfo(CurrentCuts, b.CurrentCutSel))
    Alert(Translation("Could not write the shortcut file") + " " + b.CurrentCutSel + ". " +
              Translation("It has been left as it was."),
          Translation("Shortcuts Not Saved"), MB_ICONEXCLAMATION);
  b.LoadAllCuts(true);
  if (CutBut.handle) CutBut.set_check(false);
}

}  // namespace

void InstallShortcutBoxX()
{
  TShortcutBox::WindowShow = x_show;
  TShortcutBox::WindowHide = x_hide;
}
