// Profiles: whole copies of the settings in files of their own, loaded group by group. A
// profile's [ProfileSections] holds 4096 under a group's name to leave that group out. The
// running machine cannot take another TOS, RAM or monitor, so those of a profile become the
// pending changes of the next cold reset.
#include <strings.h>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/config_store.h"
#include "video/video.h"

const TProfileSection ProfileSection[] = {
    {"Machine and TOS", PSEC_MACHINETOS},
    {"Ports and MIDI", PSEC_PORTS},
    {"General", PSEC_GENERAL},
    {"Display, Fullscreen, Brightness and Contrast", PSEC_DISPFULL},
    {"On Screen Display", PSEC_OSD},
    {"Plixa Window Position and Size", PSEC_POSSIZE},
    {"Disk Emulation", PSEC_DISKEMU},
    {"Disk Manager", PSEC_DISKMAN},
    {"Hard Drives", PSEC_HARDDRIVES},
    {"Joysticks", PSEC_JOY},
    {"PC Joysticks", PSEC_PCJOY},
    {"Sound", PSEC_SOUND},
    {"Shortcuts", PSEC_CUT},
    {"Macros", PSEC_MACRO},
    {"Patches", PSEC_PATCH},
    {"Startup", PSEC_STARTUP},
    {"Auto Update and File Associations", PSEC_AUTOUPDATE},
    {"Memory Snapshots", PSEC_SNAP},
    {"Paste Delay", PSEC_PASTE},
    {nullptr, -1},
};

void (*TOptionBox::ProfilePageUpdate)(EasyStr path, int type) = nullptr;
void (*TOptionBox::RaiseWindow)() = nullptr;

namespace {

// The machine [Machine] of the profile describes, made pending where it differs from the
// running one and nothing is pending yet.
void profile_machine_pending(TOptionBox& box, ConfigStoreFile& s)
{
  uint8_t banks[2];
  GetCurrentMemConf(banks);
  const int running_monitor = TOptionBox::GetCurrentMonitorSel();
  const EasyStr tos = s.GetStr("Machine", "ROM_File", ROMFile);
  const int b0 = s.GetInt("Machine", "Mem_Bank_1", banks[0]) & 0xFF;
  const int b1 = s.GetInt("Machine", "Mem_Bank_2", banks[1]) & 0xFF;
  const bool colour_now = (mfp_gpip_no_interrupt & 0x80) != 0;
  int monitor = s.GetInt("Machine", "Colour_Monitor", colour_now) ? 0 : 1;
  if (s.GetInt("Machine", "ExMon", extended_monitor)) {
    const int w = s.GetInt("Machine", "ExMonWidth", em_width), h = s.GetInt("Machine", "ExMonHeight", em_height);
    const int planes = s.GetInt("Machine", "ExMonPlanes", em_planes);
    monitor = 2;
    for (int i = 0; i < 7; i++)
      if (extmon_res[i][0] == w && extmon_res[i][1] == h && extmon_res[i][2] == planes) monitor = 2 + i;
  }
  if (box.NewROMFile.IsEmpty() && strcasecmp(tos, ROMFile) != 0) box.ChooseTOS(tos);
  if (box.NewMemConf0 == -1 && (b0 != banks[0] || b1 != banks[1])) box.ChooseMemory(b0, b1);
  if (box.NewMonitorSel == -1 && monitor != running_monitor) box.ChooseMonitor(monitor);
}

}  // namespace

bool TOptionBox::LoadProfile(const char* path)
{
  ConfigStoreFile store(path);
  if (store.ReadFailed || store.Keys.NumItems == 0) {
    Alert(EasyStr(path) + " " + Translation("cannot be read as a profile. Nothing has been changed."),
          Translation("Profile Not Loaded"), MB_ICONEXCLAMATION);
    store.Path = "";  // never written back
    return false;
  }
  bool skip[PSEC_SKIP_ROOM] = {};
  for (const TProfileSection* p = ProfileSection; p->name; p++)
    skip[p->id] = store.GetInt("ProfileSections", p->name, PROFILE_LOAD) == PROFILE_SKIP;
  // Profiles are exchanged between users; the external commands stay the user's own.
  EasyStr commands[5];
  for (int i = 0; i < 5; i++) commands[i] = Comlines[i];
  LoadAllDialogData(false, path, skip, &store);
  for (int i = 0; i < 5; i++) Comlines[i] = commands[i];
  if (!skip[PSEC_MACHINETOS]) profile_machine_pending(*this, store);
  store.Close();
  if (IsVisible() && RaiseWindow) RaiseWindow();
  CheckResetIcon();
  CheckResetDisplay(false);
  return true;
}

void TOptionBox::UpdateProfileDisplay(EasyStr path, int type)
{
  if (ProfilePageUpdate) ProfilePageUpdate(path, type);
}
