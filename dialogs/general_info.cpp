// The information window's section [GeneralInfo]: read only at start-up, so a profile never
// moves or opens the window.
#include "dialogs/dialogs.h"
#include "support/config_store.h"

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
