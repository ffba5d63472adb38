// Helpers private to the shell.
#pragma once

#include <cstdint>

#include "support/easystr.h"
#include "support/easystringlist.h"

// scroller_texts.cpp
// Appends to LIST, in file order, the texts of the scroller-text file at PATH: every line of a
// "[SCROLLERS]", "[XSCROLLERS]" or "[UNIXSCROLLERS]" section up to its first empty line. The
// list stops sorting. A missing file changes nothing.
void LoadScrollerTexts(EasyStringList& list, const char* path);

// command_line.cpp ----------------------------------------------------------------------------

// Argument codes of GetComLineArgType.
enum {
  ARG_UNKNOWN = 0,
  ARG_NODD = 1,
  ARG_NOSOUND = 2,
  ARG_WINDOW = 3,
  ARG_NOLPT = 4,
  ARG_NOCOM = 5,
  ARG_NOSHM = 6,
  ARG_QUITQUICKLY = 7,
  ARG_SCLICK = 8,
  ARG_HELP = 9,
  ARG_FULLSCREEN = 10,
  ARG_DOUBLECHECKSHORTCUTS = 11,
  ARG_DONTLIMITSPEED = 12,
  ARG_ACCURATEFDC = 18,
  ARG_NOPCJOYSTICKS = 19,
  ARG_OLDPORTIO = 20,
  ARG_ALLOWREADOPEN = 21,
  ARG_NOINTS = 22,
  ARG_STFMBORDER = 23,
  ARG_SCREENSHOTUSEFULLNAME = 24,
  ARG_ALLOWLPTINPUT = 25,
  ARG_NONOTIFYINIT = 26,
  ARG_SCREENSHOTALWAYSADDNUM = 27,
  ARG_PSGCAPTURE = 28,
  ARG_CROSSMOUSE = 29,
  ARG_RUN = 30,
  ARG_GDIFSBORDER = 31,
  ARG_PASTI = 32,
  ARG_NOAUTOSNAPSHOT = 33,
  ARG_NOPASTI = 34,
  ARG_SOF = 100,
  ARG_INI = 101,
  ARG_TRANS = 102,
  ARG_FONT = 103,
  ARG_CUTS = 104,
  ARG_SCREENSHOT = 107,
  ARG_PABUFSIZE = 108,
  ARG_RTBUFSIZE = 109,
  ARG_RTBUFNUM = 110,
  ARG_DISKIMAGEFILE = 201,
  ARG_STATEFILE = 202,
  ARG_CARTFILE = 203,
  ARG_PRGFILE = 204,
  ARG_TTPFILE = 205,
  ARG_LINKFILE = 206,
  ARG_TOSIMAGEFILE = 207,
  ARG_PASTIDISKIMAGEFILE = 208,
  ARG_NONEW = 250,
  ARG_OPENNEW = 251,
  ARG_LOGSECTION = 252,
  ARG_TRACEFILE = 253,
};

// BootInMode: the low byte the window choice, bit 8 a start once start-up is done.
enum { BOOT_MODE_FULLSCREEN = 1, BOOT_MODE_WINDOW = 2, BOOT_MODE_RUN = 0x100 };

// Whether ARG names KEYWORD (with PREFIX: begins with it), after one "/" or "-" and one more "-".
bool ComLineArgCompare(const char* arg, const char* keyword, bool prefix);
// The code of ARG, with its value in VALUE (empty for plain keywords).
int GetComLineArgType(const char* arg, EasyStr& value);
// Index of the first help keyword after the program name, 0 when none.
int ComLineFirstHelp(int argc, char** argv);
// INI=, TRANS=, TOS images and the debug switches; true when QUITQUICKLY was given.
bool ParseCommandLineFirstPass(int count, char** args);
// Everything else; the third argument is not used.
void ParseCommandLine(int count, char** args, int = 0);
// "Cannot Load Cartridge" naming PATH.
void CartLoadFailed(const char* path);

// message_box.cpp: the parts of a message box from its flags, and the result of a button index.
int MessageBoxIcon(unsigned int flags);  // icon of Ico32/Ico16, -1 none
int MessageBoxDefaultButton(unsigned int flags);  // 0-3, -1 none
EasyStr MessageBoxButtons(unsigned int flags);  // translated labels joined by "|"
int MessageBoxFallback(unsigned int flags);  // index passed as the alert's fallback
int MessageBoxResult(unsigned int flags, int index);
// The toolkit's alert, installed by the X side: the 0-based button pressed, FALLBACK when no box
// could be made. Null: no box, the fallback.
extern int (*shell_alert_ask)(const char* text, const char* title, const char* buttons,
                              int default_button, int fallback, int icon);

// The X side of the hooks the emulation calls, installed once the display is open; null
// members give the neutral answer.
struct TShellX {
  int (*PeekEvent)();
  int (*WaitEventUntil)(uint32_t deadline);
  bool (*PauseWhenInactive)();
  void (*PostRunMessage)();
  void (*CheckResetDisplay)();
  bool (*CanGetKeys)();
  void (*SetCursorPos)(int x, int y);
  int (*ScreenWidth)();
  int (*ScreenHeight)();
  int (*PointerButtons)();  // X buttons 1-3 down, as bits 0-2
  void (*SetWinSize)(int w, int h);  // the main window for a picture of W x H
  void (*ScreenChange)();  // the output image rebuilt for the new size
  void (*IdleTimer)(bool on);  // the 50 ms idle timer of the main window
  void (*SetMouseMode)(int mode);  // 1 captures the pointer, 0 frees it
  void (*ButtonsChanged)();  // fast forward changed: the tool bar shows it
  void (*PasteRequest)();  // asks for the PRIMARY selection
  void (*PasteCheck)(bool checked);  // the Paste button's check
  void (*CheckResetIcon)();  // the reset button's icon for pending machine changes
  void (*RequestSnapShotLoad)(int id);  // the load waits for the stop; null: load at once
  // A file selector in Load mode (the file must exist): the chosen path, "" when none.
  EasyStr (*LocateFile)(const char* folder, const char* name, const char* title, int icon,
                        int (*filter)(const char*, struct stat*), const char* ext);
  // The snapshot file selector for a load (200) or a save (201), then that action.
  void (*SnapShotChoose)(int id);
  void (*FocusMainWindow)();  // raises the main window and gives it the input focus
  bool (*MainWindowFocused)();  // the main window holds the input focus
  void (*Quit)();  // asks the program to end, as the window's close box does
  void (*ButtonCheck)(int button, bool checked);  // SHELL_BUT_* of the tool bar
  bool (*CanGoFullScreen)();  // the display can switch to full screen
  // The main window's place and size on the screen; false without a window.
  bool (*MainWindowRect)(int* left, int* top, int* width, int* height);
};
enum { SHELL_BUT_SNAPSHOT = 0, SHELL_BUT_FULLSCREEN = 1 };
extern TShellX shell_x;

// window_sizes.cpp: picture sizes by resolution row (low, medium, high, extended monitor) and
// size index, ended by (-1, -1); the bordered table in force follows the display size.
extern const int WinSize[4][5][2];
extern int WinSizeBorder[4][5][2];
extern int WinSizeForRes[4];  // chosen size index per row
// A valid size index of ROW: an index outside the row takes its last size.
int WinSizeIndex(int row, int index);
// The picture size for the current resolution and borders on a host screen SCREEN_WIDTH wide.
void WindowPictureSize(int screen_width, int* w, int* h);
// The window (W x H) is large enough for doubled output.
bool WindowCanUse400(int w, int h);
// Preferred host refresh rates by full-screen depth (0 8-bit, 1 16-bit) and mode.
extern int prefer_pc_hz[2][3];
extern bool display_option_8_bit_fs;  // full screen in 8-bit colour

// run_control.cpp
extern bool RunMessagePosted;  // a "PlixaRun" of ours is on its way
extern bool HighPriority, PauseWhenInactive;
extern bool StartEmuOnClick;  // a click in the stopped window starts emulation
extern uint32_t CutPauseUntilSysEx_Time;
extern bool fast_forward_stuck_down;
extern uint32_t ff_doubleclick_time;  // X time before which a second press is a double click
// The Fast Forward button: CODE 2 pressed, 3 released (others ignored), X_BUTTON 3 the
// searchlight, TIME the X time. A double click keeps it on until the next press.
void FastForwardButton(int code, int x_button, uint32_t time);
void slow_motion_change(bool pressed);
void flashlight(bool on);  // the searchlight palette during fast forward
// A lower nice value than the program started with (refusal ignored), and back.
void RaisePriorityForRun();
void RestorePriorityAfterRun();

// tool_windows.cpp and snapshot_menu_x11.cpp: the tool windows and the tool bar's menus, by
// button id.
constexpr int TOOLBAR_ID_DISK = 100;  // the disk manager's tool-bar button
constexpr int TOOLBAR_ID_OPTIONS = 107;
void ToggleToolWindow(int button_id);
void ToolbarMenu(int button_id);
void LoadSnapShotById(int id);

// program_x11.cpp
extern bool NoINI;      // the settings name no TOS image
extern int MainRetVal;  // exit code of a failed start-up
extern bool ShowTips;   // the tool bar's hints
bool Initialise();      // false with MainRetVal set
void QuitPlixa();
void PerformCleanShutdown();
void CleanUpPlixa();    // safe on a half-started program

// quit_signals.cpp
// From now on SIGINT and SIGTERM only note a quit request, which QuitSignalled then gives (the
// signal's number, 0 for none), and make QuitSignalWakeFd readable; a second one writes the
// SIZE bytes of WORDS (at most 64) to FD, which must stay open, and ends the program by that
// signal.
void InstallQuitSignals(int fd, const void* words, size_t size);
int QuitSignalled();
int QuitSignalWakeFd();  // -1 before InstallQuitSignals, or when no pipe could be made
// True once, for the first quit signal; reads the wake-up descriptor empty.
bool TakeQuitSignal();

// startup.cpp
// The program folder: ARGV0's folder when it is absolute, else the current one; no trailing "/".
EasyStr RunDirFromArgv0(const char* argv0);
// The bank-size indexes to allocate for the settings' Mem_Bank_1 and Mem_Bank_2 values.
void BankIndexesFromSettings(int bank0, int bank1, uint8_t out[2]);
// NAME is one of our temporary files: MSA, ZIP, FMT or CRA, hexadecimal digits, ".TMP".
bool IsOwnTempFileName(const char* name);
void CleanupTempFiles();  // deletes our leftover temporary files in WriteDir
// A new updater left in RunDir replaces the old one.
void ReplaceUpdater();
extern EasyStr Comlines[5];
// The command line's disks into their drives, errors in a message box; true when A got one.
bool InsertBootDisks();
class ConfigStoreFile;
void SaveState(ConfigStoreFile* store);
extern EasyStringList osd_scroller_array;

// file_filters.cpp: the file choosers' filters, (path, its status) to the icon listing it,
// 0 hidden. Folders are always listed.
struct stat;
int romfile_parse_routine(const char* path, struct stat* st);   // .img, .rom
int diskfile_parse_routine(const char* path, struct stat* st);  // disk images and archives
int wavfile_parse_routine(const char* path, struct stat* st);   // .wav
int folder_parse_routine(const char* path, struct stat* st);    // folders only
int cartfile_parse_routine(const char* path, struct stat* st);  // headed .stc of 131076 bytes
