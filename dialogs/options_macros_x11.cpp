// The options window's Macros page: the macro folder, a new empty macro, and for the selected
// macro file record and play buttons and its two playback options. The buttons follow the
// macro engine, which calls UpdateMacroRecordAndPlay whenever recording or playback starts or
// stops.
#include "dialogs/options_x11.h"

#include <cstring>

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"

namespace {

// The folder view's id is 2000, the value TOptionBox::FolderViewSelected tests for the Macros
// page. The store buttons' ids are offsets from it, so 2010 to 2013 must stay clear of those
// offsets.
enum {
  ID_FOLDER_VIEW = 2000, ID_NEW = ID_FOLDER_VIEW + STORE_NEW, ID_CHANGE_FOLDER = ID_FOLDER_VIEW + STORE_CHANGE_FOLDER,
  ID_RECORD = 2010, ID_PLAY = 2011, ID_SPEED = 2012, ID_DELAY = 2013,
};

struct MacroPage : StorePage {
  gwk_button record, play;
  gwk_dropdown speed, delay;
};
// Null while the page is not showing. The update hook and both control handlers test it first,
// since the macro engine and other pages' controls can reach them at such times.
MacroPage* page = nullptr;

int view_notify(gwk_dir_lv* v, int code, intptr_t value)
{
  if (code == 3) {
    EasyStr path = store_item_path(*v, int(value));
    // Selecting the file already held must not refresh the page again.
    if (!(path == OptionBox.MacroSel)) {
      OptionBox.MacroSel = path;
      OptionBox.UpdateMacroRecordAndPlay("", 0);
    }
  }
  return 0;
}

// The page's part of UpdateMacroRecordAndPlay.
void page_update(EasyStr path, int type)
{
  // Recording or playback can start or stop with the window closed, when there are no widgets to
  // update.
  if (!page || !OptionBox.Handle) return;
  store_current_file(page->view, path, type);
  // Only type 2 counts as a file. For anything else the group window is unmapped, which takes the
  // buttons and drop-downs inside it off the screen.
  const bool file = type == 2;
  (file ? XMapWindow : XUnmapWindow)(XD, page->controls.handle);
  // A button shows as pressed only if the running macro is the selected file, compared without
  // regard to case. Selecting another file during a recording therefore releases the button while
  // the recording goes on.
  page->record.set_check(file && macro_record && strcasecmp(macro_record_file, path) == 0);
  page->play.set_check(file && macro_play && strcasecmp(macro_play_file, path) == 0);
  MACROFILEOPTIONS o;
  macro_file_options(0, path, &o, nullptr);
  page->speed.select_item_by_data(o.max_mouse_speed, 0);
  page->delay.select_item_by_data(o.playback_event_delay, 0);
  page->speed.draw(true);
  page->delay.draw(true);
}

EasyStr ask_name(const char* initial) { return gwk_prompt().ask(XD, initial, Translation("Enter Name")); }

}  // namespace

void TOptionBox::CreateMacrosPage()
{
  const int w = OptW.page_width;
  // Set before any widget is created, because the update at the end of this method reaches the
  // widgets through this pointer.
  page = new MacroPage;
  gwk_dir_lv& v = page->view;
  v.file_types.Add(Translation("Parent Directory"), 1);
  v.file_types.Add("", 0, 51, 52);
  v.file_types.Add("stmac", 47, 47, 47, 47);
  create_store_page(*page, MacroDir, MacroSel, 265, view_notify, this, ID_FOLDER_VIEW, Translation("New Macro"), 80);
  // Valid only after create_store_page has made the group window, the parent of the widgets below.
  const Window g = page->controls.handle;
  page->record.create(XD, g, 10, 20, 25, 25, button_notify_proc, this, 2, "", ID_RECORD, gwk::col_bk, nullptr);
  page->record.set_icon(&Ico32, 1);
  page->play.create(XD, g, 40, 20, 25, 25, button_notify_proc, this, 2, "", ID_PLAY, gwk::col_bk, nullptr);
  page->play.set_icon(&Ico32, 5);
  new gwk_button(XD, g, 75, 20, 0, 25, nullptr, nullptr, optx::LABEL, Translation("Mouse speed"), 0, gwk::col_bk, nullptr);
  // Starting at w - 110 with a width of 100 leaves 10 pixels at the right; the delay list gets the
  // same margin from w - 160 and 150.
  page->speed.create(XD, g, w - 110, 20, 100, 200, dd_notify_proc, this);
  page->speed.id = ID_SPEED;
  const struct {
    const char* name;
    int value;
  } speeds[] = {{"Safe", 15}, {"Slow", 32}, {"Medium", 64}, {"Fast", 96}, {"V.Fast", 127}};
  for (const auto& s : speeds) page->speed.additem(Translation(s.name), s.value);
  page->speed.select_item_by_data(127, 0);
  new gwk_button(XD, g, 10, 50, 0, 25, nullptr, nullptr, optx::LABEL, Translation("Playback event delay"), 0,
                 gwk::col_bk, nullptr);
  page->delay.create(XD, g, w - 160, 50, 150, 200, dd_notify_proc, this);
  page->delay.id = ID_DELAY;
  page->delay.additem(Translation("As Recorded"), 0);
  // The stored value counts steps of 20 ms: the entry for n = 2 reads "40 Milliseconds" and stores
  // 2, and the last one, n = 25, reads 500.
  for (int n = 1; n <= 25; n++) page->delay.additem(EasyStr(n * 20) + " " + Translation("Milliseconds"), n);
  page->delay.select_item_by_data(1, 0);
  // Comes last because page_update uses the buttons and both drop-downs. It replaces the two
  // preset choices with the options read for the current file.
  UpdateMacroRecordAndPlay("", 0);
}

// Cases of the Macros page; true when the control was one of its.
bool macros_button(TOptionBox* box, gwk_button* but)
{
  if (!page) return false;
  switch (but->id) {
  case ID_NEW: {
    PressedWhile pressed(*but);
    EasyStr path = box->CreateMacroFile(true);
    // The view is reread first so that the new file is in the list when it is selected by name.
    page->view.refresh_fol();
    if (path.NotEmpty()) page->view.select_item_by_name(GetFileNameFromPath(path));
    box->MacroSel = path;
    box->UpdateMacroRecordAndPlay("", 0);
    return true;
  }
  case ID_CHANGE_FOLDER: {
    PressedWhile pressed(*but);
    if (change_store_folder(*page, box->MacroDir, box->MacroSel)) box->UpdateMacroRecordAndPlay("", 0);
    return true;
  }
  case ID_RECORD:
    // The engine's state decides, not the button's: a press during a recording ends it, whichever
    // file is selected.
    if (macro_record) {
      macro_end(1);
    } else {
      // The name is set before the engine starts, since page_update compares it with the selected
      // file to light the button. Playback below keeps the same order.
      macro_record_file = box->MacroSel;
      macro_advance(1);
    }
    return true;
  case ID_PLAY:
    if (macro_play) {
      macro_end(2);
    } else {
      macro_play_file = box->MacroSel;
      macro_advance(2);
    }
    return true;
  }
  return false;
}

bool macros_dropdown(TOptionBox* box, gwk_dropdown* dd)
{
  if (!page || (dd->id != ID_SPEED && dd->id != ID_DELAY) || dd->current_item < 0) return false;
  MACROFILEOPTIONS o;
  // Both options are read first and written back together, so changing one keeps the other as the
  // file has it.
  macro_file_options(0, box->MacroSel, &o, nullptr);
  const int v = (*dd->item_list)[dd->current_item].Data[0];
  if (dd->id == ID_SPEED) o.max_mouse_speed = v;
  else o.playback_event_delay = v;
  macro_file_options(1, box->MacroSel, &o, nullptr);
  return true;
}

// The page's widgets go with the page area; its record goes with them.
void macros_page_closed()
{
  delete page;
  // Clearing the pointer turns later hook calls and control notifications into early returns.
  page = nullptr;
}

void InstallMacrosPageX()
{
  TOptionBox::AskMacroName = ask_name;
  TOptionBox::MacroPageUpdate = page_update;
}
