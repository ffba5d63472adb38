// The options window's frame: the page list on the left, the page shown beside it, and the
// notify procedures that every page's controls report to.
#include "dialogs/options_x11.h"

#include "dialogs/options_pages_x11.h"

#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"

// Shows the options window and exchanges the page beside its list. ShowWindow builds the list, the
// page area and the page named by Page; a new selection then reaches listview_notify_proc, which
// empties the area and calls CreatePage again. Controls report to the notify procedures, which
// offer each event to the page handlers in turn until one takes it. OptW holds the widgets shared
// by all pages, and the store page helpers give pages with a file store a common layout.
// InstallOptionBoxX connects the window to the rest of the program.
TOptionWidgets OptW;

namespace {

// Pages have list views of their own that share the notify procedure; this id marks the one that
// switches pages.
constexpr int PAGE_LIST_ID = 60000;
constexpr int WINDOW_HEIGHT = 400, PAGE_AREA_WIDTH = 400;

// The list's pages, in its order: id, text, icon of Ico16.
const struct {
  int id;
  // A null text makes page_text join two translated words, so the Brightness entry has no string
  // here.
  const char* text;
  int icon;
} pages[] = {
    {OPTPAGE_MACHINE, "Machine", 46}, {OPTPAGE_TOS, "TOS", 24},
    {OPTPAGE_MACROS, "Macros", 47},   {OPTPAGE_PORTS, "Ports", 12},
    {OPTPAGE_GENERAL, "General", 22}, {OPTPAGE_SOUND, "Sound", 25},
    {OPTPAGE_DISPLAY, "Display", 32}, {OPTPAGE_OSD, "On Screen Display", 13},
    {OPTPAGE_BRIGHTNESS, nullptr, 31}, {OPTPAGE_PROFILES, "Profiles", 45},
    {OPTPAGE_STARTUP, "Startup", 38}, {OPTPAGE_PATHS, "Paths", 38},
    {OPTPAGE_VQX, "VQX", 65},
};

EasyStr page_text(const char* text)
{
  if (text == nullptr) return Translation("Brightness") + "/" + Translation("Contrast");
  if (strcmp(text, "TOS") == 0) return text;
  return Translation(text);
}

// Everything built on the page area goes, with the hints registered under it.
void clear_page_area()
{
  // Hints are removed under the area's handle, which itself survives: only its children are
  // destroyed, and the next page is built on it.
  hints.remove_all_children(OptW.page_area.handle);
  gwk::destroy_children_of(OptW.page_area.handle);
  // Both are called whichever page was open, so each must cope with its page not having been
  // shown.
  macros_page_closed();
  profiles_page_closed();
}

void x_show() { OptionBox.ShowWindow(); }
void x_hide() { OptionBox.HideWindow(); }
void x_machine_update() { machine_update_controls(&OptionBox); }
void x_tos_refresh(const char* select) { tos_refresh_list(&OptionBox, select); }

}  // namespace

// The button is returned so that the caller can place the next control by its width, as
// options_labelled_dd does.
gwk_button* options_label(int x, int y, const char* text)
{
  gwk_button* b = new gwk_button(XD, OptW.page_area.handle, x, y, 0, 25, nullptr, nullptr,
                                 optx::LABEL, text, 0, gwk::col_bk, nullptr);
  return b;
}

void options_frame(int x, int y, int w, int h, const char* title)
{
  // The frame starts 8 below y and is 8 shorter, so the title at y overlaps its top edge while the
  // bottom stays at y + h: y 100 and h 50 give a frame from 108 to 150.
  new gwk_button(XD, OptW.page_area.handle, x, y + 8, w, h - 8, nullptr, nullptr, optx::FRAME, "",
                 0, gwk::col_bk, nullptr);
  new gwk_button(XD, OptW.page_area.handle, x + 8, y, 0, 0, nullptr, nullptr, optx::LABEL, title,
                 0, gwk::col_bk, nullptr);
}

void TOptionBox::ShowWindow()
{
  // A second call while the window exists does nothing, and so does a call without a display
  // connection.
  if (Handle || !XD) return;
  gwk_listview& list = OptW.page_list;
  list.item_list.DeleteAll();
  // Without this the rows might leave the order of the pages table.
  list.item_list.Sort = eslNoSort;
  // The page id is stored last so that listview_notify_proc can read it back as Data[1];
  // select_item_by_data below searches the same column.
  for (const auto& p : pages) list.item_list.Add(page_text(p.text), p.icon + 101, p.id);
  list.view_mode = 1;
  list.icons = &Ico16;
  // The width is measured before any window exists, because the window's own width and the page
  // area's position depend on it.
  const int list_w = list.get_max_width(XD);
  if (StandardShow(list_w + PAGE_AREA_WIDTH, WINDOW_HEIGHT, Translation("Options"), 22,
                   ButtonPressMask, reinterpret_cast<PLIX_DIALOG_PROC>(WinProc)))
    return;
  OptW.page_area.create(XD, Handle, list_w, 0, PAGE_AREA_WIDTH, WINDOW_HEIGHT, nullptr, this,
                        optx::LABEL, "", 0, gwk::col_bk, nullptr);
  list.current_item = -1;
  list.select_item_by_data(Page, 1);
  list.id = PAGE_LIST_ID;
  list.create(XD, Handle, 0, 0, list_w, WINDOW_HEIGHT, listview_notify_proc, this);
  CreatePage(Page);
  if (PlixWin) OptBut.set_check(true);
  // The window is mapped only after the page is built, so it does not appear half filled.
  XMapWindow(XD, Handle);
  XFlush(XD);
}

void TOptionBox::HideWindow()
{
  if (!XD || !Handle) return;
  // The hints go while the page area's handle is still at hand, before StandardHide. Page is left
  // alone, so the next ShowWindow opens the same page.
  hints.remove_all_children(OptW.page_area.handle);
  StandardHide();
  macros_page_closed();
  profiles_page_closed();
  if (PlixWin) OptBut.set_check(false);
}

void create_store_page(StorePage& p, const EasyStr& top, const EasyStr& sel, int view_h,
                       GWK_DIR_LV_NOTIFYPROC notify, void* owner, int first_id,
                       const EasyStr& new_label, int controls_h)
{
  const Window area = OptW.page_area.handle;
  const int w = OptW.page_width, x = OptW.page_left;
  gwk_dir_lv& v = p.view;
  v.type_icons[0] = &Ico16;
  v.top_folder = top;
  // RemoveFileNameFromPath works on the buffer it is given, hence the copy; sel is needed again to
  // select the file.
  EasyStr folder = sel;
  RemoveFileNameFromPath(folder.c_str(), true);
  v.shown_folder = folder.NotEmpty() ? folder : top;
  v.create(XD, area, x, 10, w, view_h, notify, owner);
  v.inner_list.id = first_id;
  if (sel.NotEmpty()) v.select_item_by_name(GetFileNameFromPath(sel));
  // The two buttons share the width less a gap of 5: a width of 380 gives 187 each.
  const int y = view_h + 15, half = (w - 5) / 2;
  // Control ids are offsets from first_id, so each page using this layout must pass a base whose
  // range meets no other page's ids.
  p.new_but.create(XD, area, x, y, half, 25, TOptionBox::button_notify_proc, owner, optx::BUTTON, new_label,
                   first_id + STORE_NEW, gwk::col_bk, nullptr);
  p.folder_but.create(XD, area, x + half + 5, y, half, 25, TOptionBox::button_notify_proc, owner, optx::BUTTON,
                      Translation("Change Store Folder"), first_id + STORE_CHANGE_FOLDER, gwk::col_bk, nullptr);
  p.controls.create(XD, area, x, y + 30, w, controls_h, nullptr, owner, 0x1 | 0x4 | 0x40000 | 0x200000,
                    Translation("Controls"), first_id + STORE_CONTROLS, gwk::col_bk, nullptr);
}

// A row whose data column 1 is 0 leads to the parent folder and gets "/.." added to the shown
// folder. A negative row gives an empty path.
EasyStr store_item_path(gwk_dir_lv& v, int i)
{
  if (i < 0) return EasyStr();
  return v.item_data(i, 1) == 0 ? v.shown_folder + "/.." : v.get_item_path(i, false);
}

// A path already given is kept and type is then not touched. Otherwise type is -1 when no row is
// selected.
void store_current_file(gwk_dir_lv& v, EasyStr& path, int& type)
{
  if (path.NotEmpty()) return;
  type = -1;
  const int i = v.inner_list.current_item;
  if (i >= 0) {
    path = v.get_item_path(i, false);
    type = v.item_data(i, 2);
  }
}

bool change_store_folder(StorePage& p, EasyStr& dir, EasyStr& sel)
{
  fileselect.set_corner_icon(&Ico16, 0);
  EasyStr folder = fileselect.choose(XD, dir, "", Translation("Pick a Folder"), 520, folder_parse_routine, "");
  // A cancelled choice leaves the folder, the selection and the view unchanged.
  if (folder.IsEmpty()) return false;
  // Paths are joined with "/", so a closing slash is dropped; the root "/" therefore becomes an
  // empty string.
  if (folder.RightChar() == '/') folder.Delete(folder.Length() - 1, 1);
  dir = folder;
  // The old selection lay in the previous folder, so it is cleared along with the current row
  // before the view is read again.
  sel = "";
  p.view.top_folder = p.view.shown_folder = folder;
  p.view.inner_list.current_item = -1;
  p.view.refresh_fol();
  return true;
}

void TOptionBox::CreatePage(int page)
{
  switch (page) {
  case OPTPAGE_MACHINE: CreateMachinePage(); break;
  case OPTPAGE_TOS: CreateTOSPage(); break;
  case OPTPAGE_GENERAL: CreateGeneralPage(); break;
  case OPTPAGE_STARTUP: CreateStartupPage(); break;
  case OPTPAGE_MACROS: CreateMacrosPage(); break;
  case OPTPAGE_PROFILES: CreateProfilesPage(); break;
  case OPTPAGE_SOUND: CreateSoundPage(); break;
  case OPTPAGE_PORTS: CreatePortsPage(); break;
  case OPTPAGE_DISPLAY: CreateDisplayPage(); break;
  case OPTPAGE_BRIGHTNESS: CreateBrightnessPage(); break;
  case OPTPAGE_PATHS: CreatePathsPage(); break;
  case OPTPAGE_VQX: CreateVQXPage(); break;
  case OPTPAGE_OSD: CreateOSDPage(); break;
  default: break;  // pages not built yet, and ids that name none
  }
}

int TOptionBox::WinProc(TOptionBox* box, Window, XEvent* ev)
{
  if (gwk::is_close_request(ev))
    box->Hide();
  return 0;
}

int TOptionBox::listview_notify_proc(gwk_listview* lv, int code, intptr_t value)
{
  TOptionBox* box = static_cast<TOptionBox*>(lv->owner);
  if (paths_listview(box, lv, code, value)) return 0;
  if (code != 1 && code != 3) return 0;
  if (lv->id == PAGE_LIST_ID) {
    if (lv->current_item < 0) return 0;
    const int page = lv->item_list[lv->current_item].Data[1];
    // Reporting the page already shown must not rebuild it, since that would destroy its controls
    // and whatever was typed in them.
    if (page == box->Page) return 0;
    // The area is hidden while its controls are exchanged. The old ones have to be gone before
    // CreatePage runs, because pages reuse the same widget objects.
    XUnmapWindow(XD, OptW.page_area.handle);
    clear_page_area();
    box->Page = page;
    box->CreatePage(page);
    XMapWindow(XD, OptW.page_area.handle);
    return 0;
  }
  // A list view that neither the paths page nor the page list claims is taken to be the TOS list.
  tos_list_moved(box, lv);
  return 0;
}

int TOptionBox::button_notify_proc(gwk_button* but, int code, int*)
{
  TOptionBox* box = static_cast<TOptionBox*>(but->owner);
  if (code != 1) return 0;
  // The chain stops at the first handler that returns true, so an id used on two pages would reach
  // only the earlier one. vqx_button gets whatever is left.
  if (machine_button(box, but) || macros_button(box, but) || profiles_button(box, but) ||
      general_button(box, but) || sound_button(box, but) || ports_button(box, but) ||
      display_button(box, but) || osd_button(box, but) || paths_button(box, but))
    return 0;
  vqx_button(box, but);
  return 0;
}

int TOptionBox::dd_notify_proc(gwk_dropdown* dd, int code, int)
{
  TOptionBox* box = static_cast<TOptionBox*>(dd->owner);
  if (code != 1) return 0;
  if (macros_dropdown(box, dd) || display_dropdown(box, dd) || sound_dropdown(box, dd) ||
      ports_dropdown(box, dd) || osd_dropdown(box, dd) || vqx_dropdown(box, dd))
    return 0;
  // The machine page comes last and without a test, so it also receives drop-downs that no other
  // page knows.
  machine_dropdown(box, dd);
  return 0;
}

int TOptionBox::edit_notify_proc(gwk_edit* ed, int code, int)
{
  TOptionBox* box = static_cast<TOptionBox*>(ed->owner);
  // Unlike the button and drop-down procedures, this one does not filter the code but passes it
  // on, so each handler must decide which events count.
  if (ports_edit(box, ed, code) || paths_edit(box, ed, code)) return 0;
  startup_edit(box, ed, code);
  return 0;
}

// The function pointers set here are how the rest of the program reaches the window; the macros,
// profiles and remaining pages add their own hooks in the same run.
void InstallOptionBoxX()
{
  options_window.Show = x_show;
  options_window.Hide = x_hide;
  options_window.MachineUpdate = x_machine_update;
  options_window.TOSRefresh = x_tos_refresh;
  InstallMacrosPageX();
  InstallProfilesPageX();
  InstallOptionPagesX();
}
