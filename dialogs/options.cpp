// The options window's object: defaults, the pending machine changes and the CPU speed.
#include "core/core.h"
#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "video/video.h"

// Keeps the machine changes chosen in the options window until a reset and works out which list
// entry stands for the current state. Each Choose method stores a selection, or a no-change mark
// (-1, or an empty ROM path) when it matches the running machine, then has the reset icon checked.
// Show, Hide and the refresh methods go through function pointers in options_window and do nothing
// while those are unset.
int brightness = 0, contrast = 0;

TOptionBoxWindow options_window{};

TOptionBox::TOptionBox()
{
  Section = "Options";
  // The WAV writer ends recordings on its own (any restart of the output): the button follows.
  sound_record_ended = [] { OptionBox.UpdateRecordBut(); };
}

const int extmon_res[7][3] = {{800, 600, 1}, {1024, 768, 1}, {1280, 960, 1}, {640, 400, 4},
                              {800, 600, 4}, {1024, 768, 4}, {1280, 960, 4}};

int OptionsClamp(int value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : value; }

void TOptionBox::ChooseMemory(int bank0, int bank1)
{
  NewMemConf0 = bank0;
  NewMemConf1 = bank1;
  // The range tests must come first: both numbers index mmu_bank_length_from_config, and a -1
  // would read before the table.
  if (bank0 < 0 || bank0 > 4 || bank1 < 0 || bank1 > 4 ||
      (bank_length[0] == uint32_t(mmu_bank_length_from_config[bank0]) &&
       bank_length[1] == uint32_t(mmu_bank_length_from_config[bank1])))
    NewMemConf0 = NewMemConf1 = -1;
  CheckResetIcon();
}

void TOptionBox::ChooseMonitor(int sel)
{
  NewMonitorSel = sel;
  if (sel < 0 || sel > 8 || sel == GetCurrentMonitorSel()) NewMonitorSel = -1;
  CheckResetIcon();
}

void TOptionBox::ChooseTOS(const char* path)
{
  const EasyStr unstorable = UnstorablePathMessage(path);
  // A path that cannot be stored leaves the earlier pending ROM choice as it was.
  if (unstorable.NotEmpty()) {
    Alert(unstorable, Translation("Cannot Load TOS"), MB_ICONEXCLAMATION);
    return;
  }
  NewROMFile = path;
  if (NewROMFile.NotEmpty() && NewROMFile[0] != '/') NewROMFile = RunDir + "/" + NewROMFile;
  // Host names are case-sensitive: only the very same path is the running image.
  if (NewROMFile == ROMFile) NewROMFile = "";
  CheckResetIcon();
}

int TOptionBox::GetCurrentMonitorSel()
{
  if (extended_monitor == 0) return (mfp_gpip_no_interrupt & 0x80) ? 0 : 1;
  for (int i = 0; i < 7; i++) {
    if (extmon_res[i][0] == em_width && extmon_res[i][1] == em_height &&
        extmon_res[i][2] == em_planes)
      return 2 + i;
  }
  // An extended size that is not in the table is shown as the first extended entry.
  return 2;
}

int TOptionBox::MemorySelection() const
{
  if (NewMemConf0 < 0) {
    if (mem_len <= 0xFFFFF) return 0;
    if (mem_len <= 0x1FFFFF) return 1;
    if (mem_len <= 0x3FFFFF) return 2;
    if (mem_len <= 0xDFFFFF) return 3;
    return 4;
  }
  // Maps a pending bank pair to its list row: (1,3) gives 0, (1,1) gives 1, (2,3) gives 2, (2,2)
  // gives 3 and (4,4) gives 4.
  if (NewMemConf0 == 1) return NewMemConf1 == 1 ? 1 : 0;
  if (NewMemConf0 == 2) return NewMemConf1 == 2 ? 3 : 2;
  return 4;
}

EasyStr TOptionBox::PlainSnapShotName(EasyStr name)
{
  // Replaces slashes in place, so "a/b" becomes "a-b" and cannot name another folder.
  for (char* p = name.c_str(); *p; p++) {
    if (*p == '/') *p = '-';
  }
  return name.Empty() ? EasyStr("auto") : name;
}

void TOptionBox::SetCpuSpeed(int hz)
{
  n_cpu_cycles_per_second = uint32_t(OptionsClamp(hz, 8000000, 128000000));
  if (runstate == 0) osd_init_run(false);
  prepare_cpu_boosted_event_plans();
}

void TOptionBox::Show()
{
  if (options_window.Show) options_window.Show();
}

void TOptionBox::Hide()
{
  if (options_window.Hide) options_window.Hide();
}

bool TOptionBox::ToggleVisible()
{
  if (IsVisible()) Hide();
  else Show();
  return IsVisible();
}

void TOptionBox::MachineUpdateIfVisible()
{
  if (options_window.MachineUpdate) options_window.MachineUpdate();
}

void TOptionBox::TOSRefreshBox(EasyStr select)
{
  if (options_window.TOSRefresh) options_window.TOSRefresh(select);
}
