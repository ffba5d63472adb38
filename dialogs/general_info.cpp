// The information window's section [GeneralInfo] (read only at start-up, so a profile never
// moves or opens the window), its list of pages and its acknowledgements.
#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "support/config_store.h"
#include "support/host.h"

// Restores and saves the information window's state and decides which pages it offers. LoadData
// reads the position and page before it shows the window, which opens on that page. Show and Hide
// go through info_window, whose two pointers are null until InstallInfoWindowX fills them, and do
// nothing before that. ListedPages leaves out documents that are not in RunDir.
bool TGeneralInfo::LoadData(bool first_load, ConfigStoreFile* store, bool*)
{
  if (!first_load) return true;
  LoadPosition(store);
  Page = store->GetInt(Section, "Page", Page);
  if (store->GetInt(Section, "Visible", 0)) Show();
  return true;
}

bool TGeneralInfo::SaveData(bool final_save, ConfigStoreFile* store)
{
  SavePosition(final_save, store);
  store->SetInt(Section, "Page", Page);
  return true;
}

TDialogWindowX info_window = {nullptr, nullptr};

void TGeneralInfo::Show()
{
  if (info_window.Show) info_window.Show();
}

void TGeneralInfo::Hide()
{
  if (info_window.Hide) info_window.Hide();
}

bool TGeneralInfo::ToggleVisible()
{
  if (IsVisible()) Hide();
  else Show();
  // The result is the state after the attempt, so a window that could not open gives false.
  return IsVisible();
}

// The null pointer ends the list for create_about_page, and an empty string makes a blank line.
const char* const Credits[] = {
    "The plixa developers, for the engine, the tools and the tests",
    "",
    "Everyone who documented the Atari ST's chips and their timing",
    "The people who keep ST software and manuals available",
    "",
    "Everyone who reported a fault or sent a patch file",
    nullptr,
};

std::vector<TGeneralInfo::PageEntry> TGeneralInfo::ListedPages()
{
  auto exists = [](const char* name) { return GetFileAttributes(RunDir + "/" + name) != HOST_ATTR_INVALID; };
  std::vector<PageEntry> pages;
  if (exists("README")) pages.push_back({EasyStr("X ") + Translation("Readme"), 135, PAGE_README});
  if (exists("win32.help"))
    pages.push_back({EasyStr("Win32 ") + Translation("Readme"), 135, PAGE_WIN32_README});
  if (exists("FAQ")) pages.push_back({"FAQ", 136, PAGE_FAQ});
  // About and Links need no file, so the list is never empty and show_window can fall back on
  // About.
  pages.push_back({Translation("About"), 111, PAGE_ABOUT});
  pages.push_back({Translation("Links"), 134, PAGE_LINKS});
  if (exists("disk image howto.txt")) pages.push_back({"Disk Image Howto", 127, PAGE_HOWTO});
  return pages;
}

bool InfoStoreSearchText(const char* text)
{
  ConfigStoreFile store(INIFile);
  if (SettingsNotSaved || SettingsFileUnusable(store)) return false;
  store.SetStr("Info", "SearchText", text);
  return store.Close();
}
