// The program's life: main, the start-up sequence, the X event loop that hands control to the
// emulation's run loop, and the ordered shutdown. Everything runs on one thread; while the
// machine runs, the loop sits inside run and events arrive through PeekEvent once a frame.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/core.h"
#include "core/options.h"
#include "cpu/cpu.h"
#include "shell/first_run.h"
#include "shell/shell.h"
#include "shell/snapshot_files.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/config_store.h"
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "support/host.h"
#include "toolkit/toolkit.h"
#include "video/draw.h"

bool NoINI = false;
int MainRetVal = -50;

namespace {

bool fail(int code)
{
  MainRetVal = code;
  return false;
}

bool file_exists(const char* path) { return GetFileAttributes(path) != HOST_ATTR_INVALID; }

// A start-up failure: on standard output too, since the box may be all a script never sees.
void startup_message(const EasyStr& text, const EasyStr& title, unsigned flags)
{
  std::fputs((title + ": " + text + "\n").c_str(), stdout);
  std::fflush(stdout);
  MessageBox(0, text, title, flags);
}

// The TOS image: the configured one, else asked for until one loads; the first-run wizard when
// the settings name none. False when the user gave up (no answer, Cancel or Abort).
bool load_tos_asking(ConfigStoreFile& store)
{
  if (NoINI && !BootTOSImage) {
    // The wizard loads the TOS itself.
    if (PlixaIntro()) return false;
    store.SetStr("Machine", "ROM_File", ROMFile);
    return true;
  }
  ROMFile = store.GetStr("Machine", "ROM_File", RunDir + "/tos.img");
  while (ROMFile.Empty() || load_TOS(ROMFile) != 0) {
    if (ROMFile.NotEmpty()) {
      if (!file_exists(ROMFile))
        startup_message(Translation("Can't find file") + " " + ROMFile,
                        Translation("Error Loading OS"), 0x52030);
      else
        startup_message(ROMFile + " " + Translation("is not a valid TOS"),
                        Translation("Error Loading OS"), 0x52030);
    }
    fileselect.set_corner_icon(&Ico16, 24);
    ROMFile = fileselect.choose(XD, RunDir, "", Translation("Select TOS Image"),
                                gwk_fileselect::FS_LOAD | gwk_fileselect::FS_MUST_EXIST,
                                romfile_parse_routine, ".img");
    if (ROMFile.Empty()) return false;
  }
  store.SetStr("Machine", "ROM_File", ROMFile);
  return true;
}

bool initialise_with(ConfigStoreFile& store)
{
  WriteDir = RunDir;
  runstate = 2;
  TranslateFileName = RunDir + "/Translate.txt";
  INIFile = WriteDir + "/plixa.ini";
  const bool quit_quickly = ParseCommandLineFirstPass(_argc - 1, _argv + 1);
  store.Open(INIFile);
  // A damaged file is never written over; the store keeps working in memory.
  SettingsNotSaved = SettingsFileUnusable(store);
  if (SettingsNotSaved) store.ReadFailed = true;
  if (BootTOSImage) store.SetStr("Machine", "ROM_File", ROMFile);
  NoINI = store.GetStr("Machine", "ROM_File", "").Empty();
  store.SetInt("Main", "DebugBuild", 0);
  store.SetStr("Update", "CurrentVersion", plix_version_text);
  if (quit_quickly) return fail(0);

  srand(timeGetTime());
  InitTranslations();
  if (SettingsNotSaved)
    startup_message(INIFile + " " +
                        Translation("cannot be read as a settings file. It is left as it is and "
                                    "settings will not be saved."),
                    Translation("Settings Not Saved"), MB_ICONEXCLAMATION);
  DiskMan.InitGetContents();
  CleanupTempFiles();
  DeleteFile(WriteDir + "/plixacrash.ini");
  static const char* const stages[] = {"ST Memory", "ST Operating System", "Jump Tables",
                                       "6301 emu", "GUI", "Get Ready..."};
  for (const char* stage : stages) Translation(stage);  // collected by a translation file

  uint8_t banks[2];
  BankIndexesFromSettings(store.GetInt("Machine", "Mem_Bank_1", 1),
                          store.GetInt("Machine", "Mem_Bank_2", 1), banks);
  if (make_Mem(banks[0], banks[1]) == 0 || !make_Rom()) {
    startup_message(Translation("Could not allocate enough memory!"), Translation("Out Of Memory"),
                    0x52030);
    return fail(1);
  }
  plixdos_init();
  if (!draw_routines_init()) return fail(1);

  if (!load_tos_asking(store)) return fail(1);
  CartFile = store.GetStr("Machine", "Cart_File", CartFile);
  if (CartFile.NotEmpty() && load_cart(CartFile) != 0) {
    CartLoadFailed(CartFile);
    CartFile = "";
  }
  cpu_routines_init();
  HD6301.Init();
  if (!MakeGUI()) return fail(1);
  ReplaceUpdater();
  ParseCommandLine(_argc - 1, _argv + 1);

  if (store.GetInt("Options", "NoSHM", 0)) TrySHM = false;
  if (TrySHM) Disp.SetMethods(DISPMETHOD_XSHM, DISPMETHOD_X, 0);
  else Disp.SetMethods(DISPMETHOD_X, 0);
  Disp.Init();

  // Without the options window there is no other way to choose the audio library: a settings
  // file that names none gets it.
  x_sound_lib = store.GetInt("Sound", "Library", 2);
  if (store.GetInt("Sound", "NoPortAudio", 0) && !store.GetInt("Sound", "IgnoreNoPortAudio", 0)) {
    x_sound_lib = 0;
    store.SetInt("Sound", "IgnoreNoPortAudio", 1);
  }
  if (x_sound_lib && TrySound) InitSound();
  diskman_init_folders();
  init_DirID_to_text();  // key names from the display's keyboard, which MakeGUI installed

  if (!SettingsNotSaved) store.SaveTo(INIFile);
  LoadState(&store);
  power_on();
  draw(true);
  if (ShowTips) hints.start();
  StartIdleTimer();

  if (BootDisk[0].NotEmpty() || BootDisk[1].NotEmpty()) {
    if (InsertBootDisks()) BootInMode |= BOOT_MODE_RUN;
  }
  if (OptionBox.NeedReset()) reset_st(RESET_NOBACKUP);
  if (BootStateFile.NotEmpty()) {
    if (LoadSnapShot(BootStateFile.c_str(), true, true, true, false)) BootInMode |= BOOT_MODE_RUN;
    LastSnapShot = BootStateFile;
  } else if (BootDisk[0].Empty() && BootDisk[1].Empty() && !BootTOSImage) {
    SnapShotLoadAuto();
  }
  CheckSTTypeAndTos();
  CheckResetDisplay(false);
  res_change();
  XMapWindow(XD, PlixWin);
  XFlush(XD);
  return true;
}

// The run request of RUN and a boot disk, once the window shows: unless another client's
// window holds the focus (with no window manager nobody may have it).
void post_start_run()
{
  if (!(BootInMode & BOOT_MODE_RUN)) return;
  XEvent ev;
  // Wait until the window is mapped, so that focus questions have an answer.
  for (int i = 0; i < 100; i++) {
    XWindowAttributes wa;
    XGetWindowAttributes(XD, PlixWin, &wa);
    if (wa.map_state == IsViewable) break;
    if (XCheckTypedWindowEvent(XD, PlixWin, MapNotify, &ev)) {
      ProcessEvent(&ev);
      break;
    }
    Sleep(10);
  }
  if (!FocusHeldElsewhere()) PostRunMessage();
}

// A connection of its own for the second quit signal's handler, which writes a prepared
// request on it that switches the key repeat back on (the main window turns it off while it
// has the focus). Nothing else writes to it, so the request cannot land inside another; it
// is never closed, since a handler may run until the process ends.
Display* repeat_display = nullptr;

// ChangeKeyboardControl with the auto-repeat mode alone, in the host's byte order, which is
// the connection's.
struct RepeatOnRequest {
  uint8_t opcode = X_ChangeKeyboardControl;
  uint8_t unused = 0;
  uint16_t length = 3;  // in 4-byte units
  uint32_t value_mask = KBAutoRepeatMode;
  uint32_t mode = AutoRepeatModeOn;
};
static_assert(sizeof(RepeatOnRequest) == 12);

}  // namespace

void ForwardQuitSignal()
{
  if (!TakeQuitSignal()) return;
  if (XD && PlixWin)
    gwk::send_event(XD, PlixWin, gwk::XA_WM_PROTOCOLS, long(gwk::XA_WM_DELETE_WINDOW),
                    CurrentTime, 0, 0, 0);
}

void WatchQuitSignals()
{
  if (!repeat_display) {
    repeat_display = XOpenDisplay(nullptr);
    if (repeat_display) XSync(repeat_display, False);  // nothing left in its buffer
  }
  static const RepeatOnRequest repeat_on;
  InstallQuitSignals(repeat_display ? ConnectionNumber(repeat_display) : -1, &repeat_on,
                     repeat_display ? sizeof repeat_on : 0);
  gwk::wake_fd = QuitSignalWakeFd();
  gwk::wake_proc = ForwardQuitSignal;
}

namespace {

int tell_on_stderr(const char* text, const char* title, const char*, int, int fallback, int)
{
  std::fputs((EasyStr(title) + ": " + text + "\n").c_str(), stderr);
  std::fflush(stderr);
  return fallback;
}

void main_loop()
{
  XEvent ev;
  for (;;) {
    if (gwk::wait_for_event(XD, &ev, 0)) {
      if (ProcessEvent(&ev) == 3) {
        if (GetForegroundWindow() == PlixWin && fast_forward != 3 && slow_motion != 3 &&
            VQXOption.CaptureMouse)
          SetPlixMouseMode(1);
        RunBut.set_check(true);
        run();
        RunBut.set_check(false);
      }
    }
    if (Quitting && XPending(XD) == 0) break;
  }
}

}  // namespace


bool Initialise()
{
  // The store stays open through the start-up and is written back on every way out.
  ConfigStoreFile store;
  const bool ok = initialise_with(store);
  store.Close();
  return ok;
}

void QuitPlixa()
{
  Quitting = true;
  if (runstate == 0) runstate = 1;
  else if (FullScreen) Disp.ChangeToWindowedMode(false);
  if (XD) XAutoRepeatOn(XD);
}

void PerformCleanShutdown()
{
  ConfigStoreFile store(INIFile);
  // The hard-drive manager settles (discards) its edits before anything is recorded.
  HardDiskMan.Hide();
  for (int i = 0; i < nPlixDialogs; i++) DialogList[i]->SaveVisible(&store);
  CloseAllDialogs();
  SaveState(&store);
  const bool locked = SettingsNotSaved;
  if (locked || SettingsFileUnusable(store)) store.ReadFailed = true;
  if (!store.Close() && !locked)
    Alert(Translation("Plixa could not save its settings to") + " " + INIFile,
          Translation("Settings Not Saved"), MB_ICONEXCLAMATION);
  CleanUpPlixa();
}

void CleanUpPlixa()
{
  if (XD && PlixWin) gwk::kill_timer(PlixWin, ALL_IDS);
  macro_end(3);  // a recording still running is written
  for (int d = 0; d < 2; d++)
    if (FloppyDrive[d].NotEmpty()) FloppyDrive[d].RemoveDisk(false);
  for (TSTPort& port : STPort) port.Close();  // joins the ports' host threads
  plixdos_close_all_files();
  Disp.Release();
  SoundRelease();
  FreeJoysticks();
  CleanupGUI();
  DestroyKeyTable();
  if (XD) XCloseDisplay(XD);
  XD = nullptr;
  shell_x = TShellX{};
  shell_alert_ask = nullptr;
  free_cart();
  free_Mem();
  free_Rom();
  FreeTranslations();
}

int plixa_main(int argc, char** argv)
{
  _argc = argc;
  _argv = argv;
  // Past a file-size limit a write then fails with EFBIG, and the writer reports it and keeps
  // the old file, instead of the program being killed half-way with its temporary files left.
  std::signal(SIGXFSZ, SIG_IGN);
  if (ComLineFirstHelp(argc, argv)) {
    PrintHelpToStdout();
    return 0;
  }
  RunDir = RunDirFromArgv0(argv[0]);
  std::fputs((EasyStr("\n-- Plixa Engine v") + plix_version_text + " --\n\n").c_str(), stdout);
  std::fputs((EasyStr("Plixa will save all its settings to ") + RunDir + "\n").c_str(), stdout);
  std::fflush(stdout);
  HD6301.Init();  // the keyboard ROM, before the display opens
  XD = XOpenDisplay(nullptr);
  if (!XD) {
    std::fputs("\nFailed to open X display\n", stdout);
    return 1;
  }
  XSetErrorHandler(HandleXError);
  gwk::modal_notifyproc = plixa_gwk_modal_notify;
  sound_use_rtaudio();
  InstallShellX();
  InitColoursAndIcons();
  if (!Initialise()) {
    CleanUpPlixa();
    return MainRetVal;
  }
  WatchQuitSignals();
  post_start_run();
  main_loop();
  if (PlixWin) XUnmapWindow(XD, PlixWin);
  XFlush(XD);
  // Nobody may be there to answer a box: what the shutdown after a quit signal has to say
  // (a state or settings it could not save) goes to standard error instead.
  if (QuitSignalled()) shell_alert_ask = tell_on_stderr;
  PerformCleanShutdown();
  return 0;
}
