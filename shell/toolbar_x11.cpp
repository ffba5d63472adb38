// The main window's tool bar: 20 x 20 icon buttons with hints, six of them kept at the right
// edge. Buttons report through one procedure that dispatches on the button's id; starting the
// machine is always a run message, so the main loop makes the start.
#include <X11/Xlib.h>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "toolkit/toolkit.h"
#include "video/video.h"

gwk_button FullScreenBut, RunBut, FastBut, ResetBut, SnapShotBut, ScreenShotBut, PasteBut, InfBut,
    PatBut, CutBut, OptBut, JoyBut, DiskBut;

namespace {

// Some of these numbers are written out again elsewhere: ToggleToolWindow tests 103 and 112, and
// snapshot_menu_x11.cpp has its own 108 and 114. Renumbering has to take those in.
enum {
  ID_DISK = TOOLBAR_ID_DISK,
  ID_RUN = 101,
  ID_RESET = 102,
  ID_JOY = 103,
  ID_INFO = 105,
  ID_OPTIONS = TOOLBAR_ID_OPTIONS,
  ID_SNAPSHOT = 108,
  ID_FAST = 109,
  ID_SHORTCUTS = 112,
  ID_PATCHES = 113,
  ID_PASTE = 114,
  ID_FULLSCREEN = 115,
  ID_SCREENSHOT = 116,
};

// Shows icon 44 while changed options wait for a reset and 16 otherwise. Does nothing before the
// button exists, and sets the icon only when it differs.
void x_check_reset_icon()
{
  if (!ResetBut.handle) return;
  const int icon = OptionBox.NeedReset() ? 44 : 16;
  if (ResetBut.icon_index != icon) ResetBut.set_icon(&Ico16, icon);
}

// The full-screen button is tested for a handle because MakeToolbar leaves it out when full screen
// is not available.
void x_buttons_changed()
{
  FastBut.set_check(fast_forward != 0);
  if (FullScreenBut.handle) FullScreenBut.set_check(Disp.GoToFullscreenOnRun);
}

// A BUTTON other than SHELL_BUT_SNAPSHOT is taken as the full-screen button.
void x_button_check(int button, bool checked)
{
  gwk_button& b = button == SHELL_BUT_SNAPSHOT ? SnapShotBut : FullScreenBut;
  if (b.handle) b.set_check(checked);
}

void x_paste_check(bool checked) { PasteBut.set_check(checked); }

// info[0] is the mouse button, 3 being the right one. Code 1 is the click that most cases act on;
// the run, fast-forward and full-screen cases look at other codes too.
int PlixWinButtonNotifyProc(gwk_button* but, int code, int* info)
{
  switch (but->id) {
  case ID_RUN:
    // With the right button, code 2 turns slow motion on and any other code turns it off, so it
    // lasts while the button is held.
    if (info[0] == 3) slow_motion_change(code == 2);
    else if (code == 1) PostRunMessage();
    break;
  case ID_FAST:
    // Passed on unfiltered, as the right and double clicks named in the button's hint are not told
    // apart here.
    FastForwardButton(code, info[0], uint32_t(info[1]));
    break;
  case ID_RESET:
    // A right click resets with no flags, the hint's "Switch off"; other buttons make a warm
    // reset.
    if (code == 1) reset_st(info[0] == 3 ? 0 : RESET_WARM | RESET_NOSTOP);
    break;
  case ID_SCREENSHOT:
    if (code != 1) break;
    // While the machine runs (runstate 0) the shot is only flagged, for the emulation to take;
    // otherwise it is saved straight away.
    if (runstate == 0) DoSaveScreenShot |= 1;
    else Disp.SaveScreenShot();
    break;
  case ID_PASTE:
    if (code == 1) {
      if (info[0] == 3) ToolbarMenu(but->id);
      else PasteIntoSTAction(0);
    }
    break;
  case ID_FULLSCREEN:
    Disp.GoToFullscreenOnRun = but->checked;
    // A running machine is stopped and, through RunWhenStop, started again, since the new choice
    // is applied at a run. When it is already stopped, storing the choice is enough.
    if (runstate == 0) {
      runstate = 1;
      RunWhenStop = true;
    }
    break;
  case ID_SNAPSHOT:
    if (code == 1) ToolbarMenu(but->id);
    break;
  case ID_INFO:
    if (code == 1) InfoBox.ToggleVisible();
    break;
  case ID_PATCHES:
    if (code == 1) PatchesBox.ToggleVisible();
    break;
  default:
    if (code == 1) ToggleToolWindow(but->id);
    break;
  }
  return 0;
}

void make_button(gwk_button& b, int id, int x, int type, int icon, const char* hint)
{
  b.create(XD, PlixWin, x, 0, 20, 20, PlixWinButtonNotifyProc, nullptr, type, "", id, BkCol,
           nullptr);
  b.set_icon(&Ico16, icon);
  hints.add(b.handle, Translation(hint), PlixWin);
}

}  // namespace

void PlaceToolbarButtons(int width)
{
  // MakeToolbar creates DiskBut last, so its handle shows that all six buttons exist.
  if (!DiskBut.handle) return;
  gwk_button* right[6] = {&InfBut, &PatBut, &CutBut, &OptBut, &JoyBut, &DiskBut};
  // Distances from the right edge to each button's left side. At width 324 the disk button goes to
  // 304 and the information button to 189, clear of the full-screen button, which ends at 158.
  const int from_right[6] = {135, 112, 89, 66, 43, 20};
  for (int i = 0; i < 6; i++) XMoveWindow(XD, right[i]->handle, width - from_right[i], 0);
}


void MakeToolbar()
{
  make_button(RunBut, ID_RUN, 0, 2 + 8, 17, "Run (Right Click = Slow Motion)");
  make_button(FastBut, ID_FAST, 23, 2 + 8, 6,
              "Fast Forward (Right Click = Searchlight, Double Click = Sticky)");
  make_button(ResetBut, ID_RESET, 46, 2, 16, "Reset (Left Click) - Switch off (Right Click)");
  make_button(SnapShotBut, ID_SNAPSHOT, 69, 2, 20, "Memory Snapshot Menu");
  make_button(ScreenShotBut, ID_SCREENSHOT, 92, 2, 63, "Take Screenshot");
  make_button(PasteBut, ID_PASTE, 115, 2, 37, "Paste Text Into ST (Right Click = Options)");
  if (PlixaDisplay::CanGoToFullScreen())
    make_button(FullScreenBut, ID_FULLSCREEN, 138, 2 + 0x10, 62, "Fullscreen");
  // These six are created at x 0 and get their real places from PlaceToolbarButtons below.
  make_button(InfBut, ID_INFO, 0, 2, 10, "General Info");
  make_button(PatBut, ID_PATCHES, 0, 2, 29, "Patches");
  make_button(CutBut, ID_SHORTCUTS, 0, 2, 19, "Shortcuts");
  make_button(OptBut, ID_OPTIONS, 0, 2, 22, "Options");
  make_button(JoyBut, ID_JOY, 0, 2, 11, "Joystick Configuration");
  make_button(DiskBut, ID_DISK, 0, 2, 26, "Disk Manager");
  PlaceToolbarButtons(324);

}

void InstallToolbarX()
{
  shell_x.ButtonsChanged = x_buttons_changed;
  shell_x.ButtonCheck = x_button_check;
  shell_x.CanGoFullScreen = PlixaDisplay::CanGoToFullScreen;
  shell_x.PasteCheck = x_paste_check;
  shell_x.CheckResetIcon = x_check_reset_icon;
}
