// The patches window's section [Patches] (the chosen patch and the folder of patch files), and
// applying the chosen patch.
#include "dialogs/dialogs.h"
#include "dialogs/patch_engine.h"
#include "dialogs/patch_files.h"
#include "shell/shell.h"
#include "support/config_store.h"
#include "support/host.h"

bool TPatchesBox::LoadData(bool, ConfigStoreFile* store, bool* skip)
{
  if (skip[PSEC_PATCH]) return true;
  SelPatch = store->GetStr(Section, "SelPatch", SelPatch);
  const EasyStr standard = RunDir + "/patches";
  PatchDir = store->GetStr(Section, "PatchDir", standard);
  if (PatchDir.NotEmpty() && PatchDir.RightChar() == '/') PatchDir = PatchDir.Lefts(PatchDir.Length() - 1);
  if (GetFileAttributes(PatchDir) == HOST_ATTR_INVALID &&
      GetFileAttributes(standard) != HOST_ATTR_INVALID)
    PatchDir = standard;
  Hide();
  LoadPosition(store);
  if (store->GetInt(Section, "Visible", 0)) Show();
  return true;
}

bool TPatchesBox::SaveData(bool final_save, ConfigStoreFile* store)
{
  SavePosition(final_save, store);
  store->SetStr(Section, "SelPatch", SelPatch);
  store->SetStr(Section, "PatchDir", PatchDir);
  return true;
}

TDialogWindowX patches_window = {nullptr, nullptr};

void TPatchesBox::Show()
{
  if (patches_window.Show) patches_window.Show();
}

void TPatchesBox::Hide()
{
  if (patches_window.Hide) patches_window.Hide();
}

bool TPatchesBox::ToggleVisible()
{
  if (IsVisible()) Hide();
  else Show();
  return IsVisible();
}

EasyStr PatchTranslatedSection()
{
  const char* key = "Patch Text Section=";
  const EasyStr t = Translation(key);
  return t == key ? EasyStr() : t;
}

void TPatchesBox::ApplyPatch()
{
  if (SelPatch.Empty()) return;
  const PatchOutcome outcome = patch_apply_file(patch_file_path(PatchDir, SelPatch), patch_st_memory());
  const PatchAlert alert =
      patch_alert(outcome, [](const char* s) { return std::string(Translation(s).c_str()); });
  Alert(alert.text.c_str(), alert.title.c_str(), unsigned(alert.icon));
}
