// What shortcuts do. DoShortcutDown runs at every scan while a shortcut is down; most actions
// act only at the first of them (OldDown 0), the speed, slow-motion, border and
// multiple-screenshot actions at every one. DoShortcutUp undoes what a held action holds.
#include "core/core.h"
#include "dialogs/dialogs.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"
#include "storage/diskman.h"
#include "storage/storage.h"
#include "support/easystringlist.h"
#include "support/host.h"
#include "video/video.h"

// Ties the action number stored in a shortcut to a name and to the code that carries it out. The
// numbers in this table, which ends at the null name, are the case labels of DoShortcutDown and,
// for held actions, of DoShortcutUp, so a number has to change in all of them together. The
// shortcut scan calls both functions; they act through the shell_x hooks, through run-state
// variables or by direct calls into the emulation. Flags such as fast_forward_stuck_down and
// cut_slow_motion_speed outlive a scan and tell a later press or release what is in force.
const TShortcutName ShortcutNames[] = {
    {"Press ST Key ->", 0},
    {"Type ST Character ->", 39},
    {"Take Screenshot", 29},
    {"Take Multiple Screenshots (Hold)", 43},
    {"Fast Forward", 6},
    {"Fast Forward (Toggle)", 51},
    {"Searchlight Fast Forward", 28},
    {"Searchlight Fast Forward (Toggle)", 52},
    {"Slow Motion", 33},
    {"Slow Motion 10%", 35},
    {"Slow Motion 25%", 36},
    {"Slow Motion 50%", 37},
    {"Start Emulation", 1},
    {"Stop Emulation", 2},
    {"Toggle Emulation Start/Stop", 3},
    {"Save Over Last Memory Snapshot", 53},
    {"Load Last Memory Snapshot", 54},
    {"Toggle Hard Drives On/Off", 231},
    {"Toggle Port 1 Joystick Active", 50},
    {"Toggle Port 0 Joystick Active", 49},
    {"Swap Disks In Drives", 13},
    {"Play Macro ->", 44},
    {"Stop Playing Macro", 48},
    {"Record New Macro Start/Stop", 45},
    {"Record New Macro (Hold)", 46},
    {"Stop Macro Recording", 47},
    {"Cold Reset", 4},
    {"Cold Reset and Run", 5},
    {"Warm Reset", 27},
    {"Capture Mouse", 7},
    {"Release Mouse", 8},
    {"Toggle Mouse Capture", 9},
    {"Toggle Mute", 12},
    {"Show Borders (Auto Border Mode Only)", 34},
    {"Load Memory Snapshot", 10},
    {"Save Memory Snapshot", 11},
    {"Hide Scrolling Message", 14},
    {"Switch to Fullscreen", 15},
    {"Switch to Windowed", 16},
    {"Toggle Fullscreen/Windowed", 17},
    {"Press ST Left Mouse Button", 18},
    {"Press ST Right Mouse Button", 19},
    {"Increase ST CPU Speed", 20},
    {"Decrease ST CPU Speed", 21},
    {"Normal ST CPU Speed", 22},
    {"Exit Plixa", 23},
    {"Show OSD", 24},
    {"Hide OSD", 25},
    {"Toggle OSD Hide/Show", 26},
    {"Start Paste", 40},
    {"Stop Paste", 41},
    {"Toggle Paste Start/Stop", 42},
    {"Start Sound Recording", 30},
    {"Stop Sound Recording", 31},
    {"Toggle Sound Record On/Off", 32},
    {"Pause Until Next SysEx (MIDI)", 38},
    {nullptr, 0},
};

// Called with the port number, 0 or 1, after actions 49 and 50 flip a joystick; while null, the
// flip happens without a notice.
void (*JoyActiveChanged)(int column) = nullptr;

namespace {

bool running() { return runstate == 0; }

void focus_main()
{
  if (shell_x.FocusMainWindow) shell_x.FocusMainWindow();
}

// Without the hook the answer is false, so action 0 then presses nothing on the ST.
bool main_focused() { return shell_x.MainWindowFocused && shell_x.MainWindowFocused(); }

void set_mouse_mode(int mode)
{
  if (shell_x.SetMouseMode) shell_x.SetMouseMode(mode);
}

void button_check(int button, bool checked)
{
  if (shell_x.ButtonCheck) shell_x.ButtonCheck(button, checked);
}

void snapshot(int id)
{
  button_check(SHELL_BUT_SNAPSHOT, true);
  SnapShotProcess(id);
  button_check(SHELL_BUT_SNAPSHOT, false);
}

// Asking for the mode already in force does nothing, and full screen also needs the display's
// consent. The choice is stored in GoToFullscreenOnRun; a running emulation is moved out of run
// state 0 with RunWhenStop set, while a stopped one only has the choice and the button updated.
void go_fullscreen(bool on)
{
  if (on) {
    if (FullScreen || !shell_x.CanGoFullScreen || !shell_x.CanGoFullScreen()) return;
  } else if (!FullScreen) {
    return;
  }
  Disp.GoToFullscreenOnRun = on;
  button_check(SHELL_BUT_FULLSCREEN, on);
  if (running()) {
    runstate = 1;
    RunWhenStop = true;
  }
}

void cpu_speed_changed()
{
  if (running()) osd_init_run(false);
  prepare_cpu_boosted_event_plans();
}

// SPEED is in thousandths: "Slow Motion 25%" passes 250. It is stored even when slow motion is
// already on, so another held shortcut can change the speed, and DoShortcutUp compares it to find
// out whose release counts.
void slow_motion_at(int speed)
{
  cut_slow_motion_speed = speed;
  if (slow_motion == 0) slow_motion_change(true);
}

// Either toggle ends a fast forward that is stuck down, whichever one began it: after action 51,
// action 52 switches it off instead of changing to the searchlight.
void fast_forward_toggle(bool searchlight)
{
  if (fast_forward_stuck_down) {
    fast_forward_stuck_down = false;
    fast_forward_change(false, false);
  } else {
    fast_forward_stuck_down = true;
    fast_forward_change(true, searchlight);
  }
}

// Mode 1 of macro_end and macro_advance is recording, 2 is playing. An empty path from
// CreateMacroFile leaves recording off.
void record_macro_toggle()
{
  if (macro_record) {
    macro_end(1);
    return;
  }
  EasyStr path = OptionBox.CreateMacroFile(false);
  if (path.NotEmpty()) {
    macro_record_file = path;
    macro_advance(1);
  }
}

// The ST key of action 0 pressed or let go: Shift both sides, other keys without shift
// switching, so that the ST gets exactly that key.
void press_st_key(const TYPE_SHORTCUTINFO& cut, bool up)
{
  if (cut.PressKey > 255) return;
  if (cut.PressKey == VK_SHIFT) {
    HandleKeyPress(VK_LSHIFT, up, 1);
    HandleKeyPress(VK_RSHIFT, up, 1);
  } else {
    HandleKeyPress(cut.PressKey, up, 8);
  }
}

// Whether the ST key that action 0 pressed is still held.
bool st_key_held(const TYPE_SHORTCUTINFO& cut)
{
  if (cut.PressKey > 255) return false;
  if (cut.PressKey == VK_SHIFT) return ST_Key_Down[ST_KEY_LSHIFT] || ST_Key_Down[ST_KEY_RSHIFT];
  // A key_table entry of 0 means the key has no ST scan code; the mask keeps the index below 128.
  const uint8_t sc = key_table[cut.PressKey];
  return sc && ST_Key_Down[sc & 0x7F];
}

// Actions that DoShortcutDown carries out at every scan. The fixed slow-motion speeds are here so
// that a shortcut still held sets its speed again after another one's release has ended slow
// motion.
bool repeating(int action)
{
  return action == 20 || action == 21 || action == 34 || action == 35 || action == 36 ||
         action == 37 || action == 43;
}

}  // namespace

void DoShortcutDown(TYPE_SHORTCUTINFO& cut)
{
  if (bAppActive != 1 || cut.Id[0] == VK_F12) return;
  // Comes before the first-scan test because ShortcutsCheck clears CutModDown at the start of each
  // scan, so a held modifier has to be noted again every time. Bits 0 and 1 are the left and right
  // Shift, bits 2-3 Control and bits 4-5 VK_MENU.
  if (cut.Action == CUT_PRESSKEY) {
    if (cut.PressKey == VK_SHIFT || cut.PressKey == VK_LSHIFT) CutModDown |= 1;
    if (cut.PressKey == VK_SHIFT || cut.PressKey == VK_RSHIFT) CutModDown |= 2;
    if (cut.PressKey == VK_CONTROL) CutModDown |= 0xC;
    if (cut.PressKey == VK_MENU) CutModDown |= 0x30;
  }
  // A shortcut released from its blockers arrives with OldDown set to 0 and so passes as a first
  // press.
  if (!repeating(cut.Action) && cut.OldDown != 0) return;
  switch (cut.Action) {
  case 0:
    if ((cut.PressKey >> 8) != 0xFF && running() && main_focused()) press_st_key(cut, false);
    break;
  case 1:
    if (fast_forward == 0) {
      focus_main();
      // The same message starts and stops emulation, so actions 1 and 2 test the state first;
      // action 3 posts it either way.
      if (!running()) PostRunMessage();
    }
    break;
  case 2:
    if (running()) PostRunMessage();
    break;
  case 3:
    if (!running()) focus_main();
    PostRunMessage();
    break;
  case 4:
    reset_st(0);
    break;
  case 5:
    focus_main();
    reset_st(RESET_NOSTOP);
    if (!running()) PostRunMessage();
    break;
  case 6:
    fast_forward_change(true, false);
    break;
  case 7:
    // In full screen the mouse actions work through the run state: capturing starts emulation and
    // releasing stops it.
    if (!FullScreen) {
      if (plix_mousemode == 0 && running()) {
        focus_main();
        set_mouse_mode(1);
      }
    } else if (!running()) {
      focus_main();
      PostRunMessage();
    }
    break;
  case 8:
    if (plix_mousemode == 1 && running()) {
      if (!FullScreen) set_mouse_mode(0);
      else PostRunMessage();
    }
    break;
  case 9:
    if (!FullScreen) {
      if (running()) {
        if (plix_mousemode == 1) {
          set_mouse_mode(0);
        } else {
          focus_main();
          set_mouse_mode(1);
        }
      }
    } else {
      if (!running()) focus_main();
      PostRunMessage();
    }
    break;
  case 10:
    snapshot(200);
    break;
  case 11:
    snapshot(201);
    break;
  case 12: {
    // Muting remembers the mode for the next press: with sound_mode 2, the first press stores 2
    // and selects 0, and the second selects 2 again.
    int mode = sound_last_mode;
    if (sound_mode != 0) {
      sound_last_mode = sound_mode;
      mode = 0;
    }
    OptionBox.SoundModeChange(mode, false, true);
    break;
  }
  case 13:
    DiskMan.SwapDisks(-1);
    break;
  case 14:
    if (timeGetTime() < osd_scroller_finish_time) osd_scroller_finish_time = 0;
    break;
  case 15:
    go_fullscreen(true);
    break;
  case 16:
    go_fullscreen(false);
    break;
  case 17:
    go_fullscreen(!FullScreen);
    break;
  case 18:
  case 19:
    CutButtonDown[cut.Action - 18] = true;
    break;
  case 20:
    // Held down, this adds 1 MHz per scan, for example 8000000 to 9000000, as long as the speed is
    // below 128 MHz.
    if (n_cpu_cycles_per_second < 128000000) n_cpu_cycles_per_second += 1000000;
    cpu_speed_changed();
    break;
  case 21:
    if (n_cpu_cycles_per_second > CpuNormalHz) n_cpu_cycles_per_second -= 1000000;
    cpu_speed_changed();
    break;
  case 22:
    n_cpu_cycles_per_second = CpuNormalHz;
    prepare_cpu_boosted_event_plans();
    break;
  case 23:
    if (shell_x.Quit) shell_x.Quit();
    else Quitting = true;
    break;
  case 24:
    if (running()) osd_init_run(false);
    break;
  case 25:
    if (running()) osd_hide();
    break;
  case 26:
    if (running()) {
      if (osd_is_on(true)) osd_hide();
      else osd_init_run(false);
    }
    break;
  case 27:
    reset_st(RESET_WARM | RESET_NOSTOP);
    break;
  case 28:
    fast_forward_change(true, true);
    break;
  case 29:
    // While running, bit 0 only leaves a request; a stopped emulation has its screenshot saved
    // directly.
    if (running()) DoSaveScreenShot |= 1;
    else Disp.SaveScreenShot();
    break;
  case 30:
    OptionBox.SetRecord(true);
    break;
  case 31:
    OptionBox.SetRecord(false);
    break;
  case 32:
    OptionBox.SetRecord(!sound_record);
    break;
  case 33:
    if (slow_motion == 0) slow_motion_change(true);
    break;
  case 34:
    if (running()) overscan = 50;
    break;
  case 35:
    slow_motion_at(100);
    break;
  case 36:
    slow_motion_at(250);
    break;
  case 37:
    slow_motion_at(500);
    break;
  case 38:
    CutPauseUntilSysEx_Time = timeGetTime() + 5000;
    break;
  case 39:
    if (cut.PressChar != 0 && running()) {
      // PressChar packs the scan code in its low 7 bits and two modifier flags in bits 8 and 9:
      // 0x11E gives scan code 0x1E with the first flag set and the second clear. Press and release
      // are both written between the modifier change and its restoring, so DoShortcutUp has
      // nothing to do.
      int save[3] = {0, 0, 0};
      ShiftSwitchChangeModifiers((cut.PressChar & 0x100) != 0, (cut.PressChar & 0x200) != 0, save);
      const uint8_t sc = uint8_t(cut.PressChar & 0x7F);
      keyboard_buffer_write_n_record(sc);
      keyboard_buffer_write_n_record(uint8_t(sc | ST_KEY_BREAK));
      ShiftSwitchRestoreModifiers(save);
    }
    break;
  case 40:
  case 41:
  case 42:
    PasteIntoSTAction(cut.Action == 40 ? 1 : cut.Action == 41 ? 2 : 0);
    break;
  case 43:
    // ShortcutsCheck clears bit 1 at each scan, so holding the shortcut has to set it again; bit 0
    // is left as it was.
    DoSaveScreenShot |= 2;
    break;
  case 44:
    // A cleared shortcut has index -1, and the list may be null or shorter than the index; in
    // these cases a macro already playing goes on.
    if (cut.MacroFileIdx >= 0 && cut.MacroFileList &&
        cut.MacroFileIdx < cut.MacroFileList->NumStrings) {
      if (macro_play) macro_end(2);
      macro_play_file = (*cut.MacroFileList)[cut.MacroFileIdx].String;
      macro_advance(2);
    }
    break;
  case 45:
  case 46:
    record_macro_toggle();
    break;
  case 47:
    if (macro_record) macro_end(1);
    break;
  case 48:
    if (macro_play) macro_end(2);
    break;
  case 49:
  case 50: {
    // Action 49 gives port 0 and action 50 port 1.
    const int n = cut.Action - 49;
    Joy[n].ToggleKey = Joy[n].ToggleKey == 0 ? 1 : 0;
    if (JoyActiveChanged) JoyActiveChanged(n);
    break;
  }
  case 51:
    fast_forward_toggle(false);
    break;
  case 52:
    fast_forward_toggle(true);
    break;
  case 53:
    snapshot(205);
    break;
  case 54:
    if (StateHist[0].NotEmpty()) snapshot(210);
    break;
  case 231:
    HardDiskMan.DisableHardDrives = !HardDiskMan.DisableHardDrives;
    HardDiskMan.update_mount();
    break;
  }
}

// Also called when a longer combination blocks a shortcut that was down. Unlike DoShortcutDown it
// does not test bAppActive, so held actions still end after the program loses activity.
void DoShortcutUp(TYPE_SHORTCUTINFO& cut)
{
  switch (cut.Action) {
  case 0:
    // A key the shortcut holds on the ST is let go even when the focus has moved on, so that
    // it never stays down there.
    if ((cut.PressKey >> 8) != 0xFF && ((running() && main_focused()) || st_key_held(cut)))
      press_st_key(cut, true);
    break;
  case 6:
    // flashlight_flag tells the two held fast forwards apart, so releasing the plain one leaves a
    // searchlight run going, and the other way round.
    if (!flashlight_flag) fast_forward_change(false, false);
    break;
  case 28:
    if (flashlight_flag) fast_forward_change(false, false);
    break;
  case 18:
  case 19:
    CutButtonDown[cut.Action - 18] = false;
    break;
  case 33:
    // A nonzero speed means that a fixed-speed shortcut has taken slow motion over, and its own
    // release will end it.
    if (cut_slow_motion_speed == 0) slow_motion_change(false);
    break;
  case 35:
  case 36:
  case 37: {
    static const int speed[3] = {100, 250, 500};
    // With 10% held and 25% then in force, the stored speed is 250, so releasing the 10% shortcut
    // (100) changes nothing.
    if (cut_slow_motion_speed == speed[cut.Action - 35]) {
      slow_motion_change(false);
      cut_slow_motion_speed = 0;
    }
    break;
  }
  case 46:
    // Recording may already have ended, by action 47 or because this press itself stopped a
    // running recording.
    if (macro_record) macro_end(1);
    break;
  }
}
