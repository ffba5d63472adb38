// The patches window's section [Patches]: the chosen patch and the folder of patch files.
#include "dialogs/dialogs.h"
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
