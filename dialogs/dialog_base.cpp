// The dialog list and the settings half of the dialog base.
#include <algorithm>

#include "dialogs/dialog_base.h"
#include "support/config_store.h"

// Zero-initialised before any constructor runs, so the global dialogs can register from theirs.
TPlixDialog* DialogList[MAX_PLIX_DIALOGS];
int nPlixDialogs;

TPlixDialog::TPlixDialog() { Register(); }

TPlixDialog::TPlixDialog(const TPlixDialog& other)
    : Left(other.Left), Top(other.Top), FSLeft(other.FSLeft), FSTop(other.FSTop),
      Section(other.Section)
{
  Register();
}

// The window stays with the object that made it.
TPlixDialog& TPlixDialog::operator=(const TPlixDialog& other)
{
  if (this != &other) {
    Left = other.Left;
    Top = other.Top;
    FSLeft = other.FSLeft;
    FSTop = other.FSTop;
    Section = other.Section;
  }
  return *this;
}

// A dialog that goes away leaves the list, so that no pass reaches a dead object.
TPlixDialog::~TPlixDialog()
{
  for (int i = 0; i < nPlixDialogs; i++) {
    if (DialogList[i] != this) continue;
    for (int j = i + 1; j < nPlixDialogs; j++) DialogList[j - 1] = DialogList[j];
    DialogList[--nPlixDialogs] = nullptr;
    break;
  }
}

void TPlixDialog::Register()
{
  if (nPlixDialogs < MAX_PLIX_DIALOGS) DialogList[nPlixDialogs++] = this;
}

void TPlixDialog::LoadPosition(ConfigStoreFile* store)
{
  const int sw = GetScreenWidth(), sh = GetScreenHeight();
  Left = std::max(-100, std::min(store->GetInt(Section, "Left", Left), sw - 100));
  Top = std::max(-70, std::min(store->GetInt(Section, "Top", Top), sh - 70));
  FSLeft = std::clamp(store->GetInt(Section, "FSLeft", FSLeft), -100, 540);
  FSTop = std::clamp(store->GetInt(Section, "FSTop", FSTop), -70, 410);
}

void TPlixDialog::SavePosition(bool final, ConfigStoreFile* store)
{
  store->SetInt(Section, "Left", Left);
  store->SetInt(Section, "Top", Top);
  store->SetInt(Section, "FSLeft", FSLeft);
  store->SetInt(Section, "FSTop", FSTop);
  if (!final) SaveVisible(store);
}

void TPlixDialog::SaveVisible(ConfigStoreFile* store)
{
  if (Section.NotEmpty()) store->SetInt(Section, "Visible", Handle != 0);
}
