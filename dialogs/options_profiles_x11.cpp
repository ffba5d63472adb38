// The options window's Profiles page: the profile folder, saving the settings as a new
// profile or over the selected one, loading it, and the list of its groups whose ticks say
// which of them load (a click on a tick writes the profile at once).
#include "dialogs/options_x11.h"

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/config_store.h"
#include "support/host.h"

namespace {

enum {
  // The two STORE_ ids count from the base handed to create_store_page, so they move with it. The
  // page's own controls start at 2110.
  ID_FOLDER_VIEW = 2100, ID_SAVE_NEW = ID_FOLDER_VIEW + STORE_NEW,
  ID_CHANGE_FOLDER = ID_FOLDER_VIEW + STORE_CHANGE_FOLDER, ID_LOAD = 2110, ID_SAVE_OVER = 2111, ID_SECTIONS = 2112,
};
// Kept in a row's Data[0] with 101 added: a ticked row holds 149, an unticked one 162.
constexpr int TICKED = 48, UNTICKED = 61;

struct ProfilePage : StorePage {
  gwk_button load, save_over;
  gwk_listview sections;
};
// Owned here: made by CreateProfilesPage, deleted by profiles_page_closed. Null means the page is
// not up, which page_update and profiles_button test first.
ProfilePage* page = nullptr;

int view_notify(gwk_dir_lv* v, int code, intptr_t value)
{
  // The selection is stored before the display is updated, as the update is given no path of its
  // own.
  if (code == 3) {
    OptionBox.ProfileSel = store_item_path(*v, int(value));
    OptionBox.UpdateProfileDisplay("", -1);
  }
  return 0;
}

int sections_notify(gwk_listview* lv, int code, intptr_t value)
{
  if (code != 8 || value < 0 || value >= lv->item_list.NumStrings) return 0;
  ESLEntry& e = lv->item_list[int(value)];
  // Flips the tick: a row holding 149 gives false, becomes 162 and is written as PROFILE_SKIP.
  const bool now_ticked = e.Data[0] != TICKED + 101;
  e.Data[0] = (now_ticked ? TICKED : UNTICKED) + 101;
  const int row = int(value);
  // The row number serves as index into ProfileSection, which holds only while the list keeps the
  // table's order.
  WriteCSFStr("ProfileSections", ProfileSection[row].name, EasyStr(now_ticked ? PROFILE_LOAD : PROFILE_SKIP),
              OptionBox.ProfileSel);
  lv->draw(false, true, true);
  return 1;
}

void page_update(EasyStr path, int type)
{
  if (!page || !OptionBox.Handle) return;
  store_current_file(page->view, path, type);
  // Only type 2 is a profile that can be loaded or saved over; for anything else the controls
  // below the list are hidden.
  if (type != 2) {
    XUnmapWindow(XD, page->controls.handle);
    return;
  }
  XMapWindow(XD, page->controls.handle);
  ConfigStoreFile store(path);
  for (int i = 0; ProfileSection[i].name && i < page->sections.item_list.NumStrings; i++) {
    // A group the profile does not mention counts as one to load.
    const bool skip = store.GetInt("ProfileSections", ProfileSection[i].name, PROFILE_LOAD) == PROFILE_SKIP;
    page->sections.item_list[i].Data[0] = (skip ? UNTICKED : TICKED) + 101;
  }
  store.Path = "";  // read only
  page->sections.draw(true, true, true);
}

// The order matters: the file must exist before the view is refreshed, and the view must list it
// before it can be selected by name.
void save_profile(const EasyStr& path)
{
  SaveAllDialogData(false, path, nullptr);
  page->view.refresh_fol();
  page->view.select_item_by_name(GetFileNameFromPath(path));
  OptionBox.ProfileSel = path;
  OptionBox.UpdateProfileDisplay("", -1);
}

void raise_window()
{
  if (OptionBox.Handle) SetForegroundWindow(OptionBox.Handle, CurrentTime);
}

}  // namespace

void TOptionBox::CreateProfilesPage()
{
  const int w = OptW.page_width;
  page = new ProfilePage;
  gwk_dir_lv& v = page->view;
  v.file_types.Add(Translation("Parent Directory"), 1);
  v.file_types.Add("", 0, 51, 51);
  v.file_types.Add("ini", 45, 59, 59, 45);
  create_store_page(*page, ProfileDir, ProfileSel, 165, view_notify, this, ID_FOLDER_VIEW,
                    Translation("Save New Profile"), 180);
  const Window g = page->controls.handle;
  // The 25 pixels are margins of 10 on both sides and a gap of 5: a width of 325 gives two buttons
  // of 150, at 10 and 165.
  const int ghalf = (w - 25) / 2;
  page->load.create(XD, g, 10, 20, ghalf, 25, button_notify_proc, this, optx::BUTTON, Translation("Load Profile"),
                    ID_LOAD, gwk::col_bk, nullptr);
  page->save_over.create(XD, g, 15 + ghalf, 20, ghalf, 25, button_notify_proc, this, optx::BUTTON,
                         Translation("Save Over Profile"), ID_SAVE_OVER, gwk::col_bk, nullptr);
  gwk_listview& l = page->sections;
  l.view_mode = 1;
  l.icons = &Ico16;
  l.icon_click = true;
  // Sorting is switched off before the rows are added, so that row i stays ProfileSection[i];
  // sections_notify and page_update rely on it.
  l.item_list.Sort = l.item_list.Sort2 = eslNoSort;
  for (const TProfileSection* p = ProfileSection; p->name; p++) l.item_list.Add(Translation(p->name), TICKED + 101, p->id);
  l.create(XD, g, 10, 50, w - 20, 125, sections_notify, this);
  l.id = ID_SECTIONS;
  UpdateProfileDisplay("", -1);
  XFlush(XD);
}

bool profiles_button(TOptionBox* box, gwk_button* but)
{
  if (!page) return false;
  switch (but->id) {
  case ID_SAVE_NEW: {
    PressedWhile pressed(*but);
    EasyStr name = gwk_prompt().ask(XD, Translation("New Profile"), Translation("Enter Name"));
    // No name means the user backed out; the click still counts as handled.
    if (name.IsEmpty()) return true;
    RemoveIllegalFromName(name.c_str(), false, '-');  // one file name in the shown folder
    // The profile goes into the folder the view is showing, which need not be ProfileDir itself.
    save_profile(GetUniquePath(page->view.shown_folder, name + ".ini"));
    return true;
  }
  case ID_SAVE_OVER: {
    PressedWhile pressed(*but);
    if (Alert(Translation("Are you sure?"), Translation("Overwrite File"), MB_YESNO | MB_ICONQUESTION) == IDYES)
      save_profile(box->ProfileSel);
    return true;
  }
  case ID_LOAD: {
    PressedWhile pressed(*but);
    box->LoadProfile(box->ProfileSel);
    return true;
  }
  case ID_CHANGE_FOLDER: {
    PressedWhile pressed(*but);
    // Without a change of folder there is nothing to refresh.
    if (!change_store_folder(*page, box->ProfileDir, box->ProfileSel)) return true;
    box->UpdateMacroRecordAndPlay("", 0);
    box->UpdateProfileDisplay("", -1);
    return true;
  }
  }
  return false;
}

void profiles_page_closed()
{
  // Clearing the pointer matters as much as the delete, since the hooks stay installed and may be
  // called after the page has gone. Closing a page that was never made is harmless.
  delete page;
  page = nullptr;
}

void InstallProfilesPageX()
{
  TOptionBox::ProfilePageUpdate = page_update;
  TOptionBox::RaiseWindow = raise_window;
}
