// Run control: fast forward and slow motion, the work around each run, and the machine changes
// a cold reset applies. Every start goes through the run message (PostRunMessage) and every
// stop is a write of 1 to runstate; fast forward and slow motion remember with 3 that they
// started the run themselves, so that their release stops it again (-1 while that stop is
// pending).
#include <sys/resource.h>

#include <cerrno>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "video/draw.h"

bool RunMessagePosted = false;
bool HighPriority = false, PauseWhenInactive = false;
bool StartEmuOnClick = false;
bool ShowTips = true;
uint32_t CutPauseUntilSysEx_Time = 0;
bool fast_forward_stuck_down = false;
uint32_t ff_doubleclick_time = 0;

namespace {

// The nice value the program started with; a run's end returns to it.
int start_nice = 0;
bool start_nice_known = false;

// A press of fast forward or slow motion (STATE): starts a stopped emulation, cancels a stop
// that its own release asked for.
void held_control_pressed(int& state)
{
  if (state > 0) return;
  if (runstate == 2) {
    PostRunMessage();
    state = 3;
  } else if (runstate == 1) {
    if (state == -1) runstate = 0;
    state = 3;
  } else {
    state = 1;
  }
  Sound_Stop(false);
}

void held_control_released(int& state)
{
  if (state == 0) return;
  if (state == 3) {
    state = 0;
    if (runstate == 0) {
      runstate = 1;
      state = -1;
    }
    RunMessagePosted = false;
  } else {
    state = 0;
  }
  Sound_Start();
}

}  // namespace

void fast_forward_change(bool pressed, bool searchlight)
{
  if (pressed) {
    held_control_pressed(fast_forward);
    flashlight(searchlight);
  } else if (fast_forward != 0) {
    const int before = fast_forward;
    held_control_released(fast_forward);
    if (before != 0) {
      fast_forward_stuck_down = false;
      flashlight(false);
    }
  }
  floppy_access_started_ff = false;
  if (shell_x.ButtonsChanged) shell_x.ButtonsChanged();
}

void FastForwardButton(int code, int x_button, uint32_t time)
{
  if (code != 2 && code != 3) return;
  if (code == 2) {
    if (fast_forward_stuck_down) {
      // The press after a double click ends the sticky mode as a release would.
      fast_forward_stuck_down = false;
      code = 3;
    } else if (ff_doubleclick_time && time < ff_doubleclick_time) {
      fast_forward_stuck_down = true;
      ff_doubleclick_time = 0;
    } else {
      ff_doubleclick_time = time + 200;
    }
  } else if (fast_forward_stuck_down) {
    return;
  }
  fast_forward_change(code == 2, x_button == 3);
}

void slow_motion_change(bool pressed)
{
  if (pressed) held_control_pressed(slow_motion);
  else held_control_released(slow_motion);
}

void flashlight(bool on)
{
  if (on) {
    if (flashlight_flag) return;
    const auto st = [](int r, int g, int b) {
      return palette_table[(r >> 4) << 8 | (g >> 4) << 4 | (b >> 4)];
    };
    for (int j = 0; j <= 8; j++) PCpal[j] = st(240 - 15 * j, 255 - 15 * j, 60);
    for (int j = 0; j <= 6; j++) PCpal[9 + j] = st(0, 30 + 8 * j, 50 + 30 * j);
    flashlight_flag = true;
  } else {
    flashlight_flag = false;
    palette_convert_all();
  }
}

void RaisePriorityForRun()
{
  if (!start_nice_known) {
    errno = 0;
    const int n = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) {
      start_nice = n;
      start_nice_known = true;
    }
  }
  // A lower nice value runs first; an unprivileged process may be refused, which is ignored.
  if (start_nice_known) setpriority(PRIO_PROCESS, 0, start_nice - 5);
}

void RestorePriorityAfterRun()
{
  if (start_nice_known) setpriority(PRIO_PROCESS, 0, start_nice);
}

void GUIRunStart()
{
  if (shell_x.IdleTimer) shell_x.IdleTimer(false);
  if (HighPriority) RaisePriorityForRun();
  CheckResetDisplay(false);
}

void GUIRunEnd()
{
  slow_motion = 0;
  if (fast_forward) {
    fast_forward = 0;
    flashlight(false);
    if (shell_x.ButtonsChanged) shell_x.ButtonsChanged();
  }
  RestorePriorityAfterRun();
  if (shell_x.SetMouseMode) shell_x.SetMouseMode(0);
  if (shell_x.IdleTimer) shell_x.IdleTimer(true);
}

void GUIColdResetChangeSettings()
{
  TOptionBox& o = OptionBox;
  // Out-of-table values count as no change.
  if (o.NewMemConf0 > 4 || o.NewMemConf1 > 4 || o.NewMemConf1 < -1) o.NewMemConf0 = o.NewMemConf1 = -1;
  if (o.NewMonitorSel > 8) o.NewMonitorSel = -1;
  if (o.NewMemConf0 < 0) {
    if (mem_len == 0xA0000) o.NewMemConf0 = 1, o.NewMemConf1 = 3;
    else if (mem_len == 0x280000) o.NewMemConf0 = 2, o.NewMemConf1 = 3;
  }
  if (o.NewMemConf0 >= 0) {
    const int bank1 = o.NewMemConf1 < 0 ? 1 : o.NewMemConf1;
    // make_Mem keeps the old block when the new one cannot be had.
    if (make_Mem(uint8_t(o.NewMemConf0), uint8_t(bank1)) == 0)
      MessageBox(0, Translation("Could not allocate enough memory!"), Translation("Out Of Memory"),
                 MB_ICONEXCLAMATION);
    o.NewMemConf0 = o.NewMemConf1 = -1;
  }
  if (o.NewMonitorSel >= 0) {
    const bool was_ext = extended_monitor != 0;
    extended_monitor = 0;
    if (o.NewMonitorSel == 0) {
      mfp_gpip_no_interrupt |= 0x80;
    } else if (o.NewMonitorSel == 1) {
      mfp_gpip_no_interrupt &= 0x7F;
    } else {
      const int* m = extmon_res[o.NewMonitorSel - 2];
      if (m[2] == 1) {
        mfp_gpip_no_interrupt &= 0x7F;
        screen_res = 2;
      } else {
        mfp_gpip_no_interrupt |= 0x80;
        screen_res = 0;
      }
      extended_monitor = 1;
      em_width = m[0];
      em_height = m[1];
      em_planes = m[2];
    }
    if ((was_ext || extended_monitor) && shell_x.ScreenChange) shell_x.ScreenChange();
    o.NewMonitorSel = -1;
  }
  if (o.NewROMFile.NotEmpty()) {
    if (load_TOS(o.NewROMFile) != 0) {
      Alert(Translation("The selected TOS file") + " " + o.NewROMFile + " " +
                Translation("is not in the correct format or may be corrupt."),
            Translation("Cannot Load TOS"), MB_ICONEXCLAMATION);
    } else {
      ROMFile = o.NewROMFile;
      const std::string cut = tos_cut_short_warning(ROMFile);
      if (!cut.empty()) std::printf("%s\n", cut.c_str()), std::fflush(stdout);
    }
    o.NewROMFile = "";
  }
}
