// Application shell: start-up, command line, settings, run control and the main window.
#pragma once

#include <cstdint>
#include <cstdio>

#include "shell/memory.h"
#include "support/config.h"
#include "support/easystr.h"

// X11 handles as Xlib declares them, so that this header does not pull in Xlib's macros.
struct _XDisplay;
typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;
typedef XID Drawable;
typedef XID Cursor;
typedef XID Colormap;
typedef struct _XGC* GC;
union _XEvent;
typedef union _XEvent XEvent;

class ConfigStoreFile;
class gwk_button;

// Program start and settings ------------------------------------------------------------------

extern int _argc;
extern char** _argv;

// The program folder (never with a trailing "/"; empty stands for the root) and the folder for
// the settings file, saved states and temporary files, always the same as RunDir.
extern EasyStr RunDir, WriteDir;

extern const char* plix_version_text;       // digits and dots, the major version first
extern const char* plix_version_date_text;  // build date and time

// program_x11.cpp: the whole program; its exit code.
int plixa_main(int argc, char** argv);

// usage.cpp
void PrintHelpToStdout();

// Command-line results: the settings-file and translation-file paths, the TOS and cartridge
// images in use, the boot media and the start mode.
extern EasyStr INIFile, TranslateFileName, ROMFile, CartFile;
extern bool BootTOSImage;  // a TOS image was named on the command line
// Disks for drives A and B; "." in both: none, and no automatic saved state.
extern EasyStr BootDisk[2], BootStateFile;
extern int BootInMode;  // low byte 1 full screen, 2 window; 0x100 start once started up
extern bool TrySound, TrySHM;

// Switches of other subsystems that only the command line sets.
extern bool AllowLPT, AllowCOM;  // host parallel and serial ports may be used
extern bool DisablePCJoysticks;  // no host joystick is opened
extern bool plixdos_comline_read_is_rb;  // host files opened for reading use "rb"
extern int sound_comline_freq;   // SOF=, 0 none

// settings.cpp
// Every window's and subsystem's settings from STORE, the host ports, the scroller texts.
void LoadState(ConfigStoreFile* store);
// Every owner's settings in their fixed order. FIRST_LOAD only at start-up; SKIP (room for
// PSEC_SKIP_ROOM, null: read all) holds the profile groups not to read; a null STORE opens
// PATH for the call.
void LoadAllDialogData(bool first_load, EasyStr path, bool* skip, ConfigStoreFile* store);
// Every setting, whatever a profile says; FINAL_SAVE only at a clean exit. False when the
// store this call opened on PATH could not be written.
bool SaveAllDialogData(bool final_save, EasyStr path, ConfigStoreFile* store);
// The opened settings file is not one: it could not be read whole, or it is not blank yet
// holds no key. Such a file is never written over.
bool SettingsFileUnusable(ConfigStoreFile& store);
// Why the file PATH cannot be taken: a line break in its name, which the line-based settings
// file cannot hold, so the program would forget it silently. Empty when it can be.
EasyStr UnstorablePathMessage(const char* path);
extern bool SettingsNotSaved;  // the settings file was unusable at start-up
extern EasyStr LastSnapShot, StateHist[10];  // last saved-state path, the state history
extern EasyStr AutoSnapShotName;  // the automatic saved state, without ".sts"
extern bool AutoLoadSnapShot;
extern bool bAOT;  // "always on top": kept in the settings only
// The extended-monitor screen chosen in the settings: width, height, planes (1 or 4).
extern int em_width, em_height, em_planes;

// Run control ---------------------------------------------------------------------------------

void GUIRunStart();  // idle timer off, priority up, picture refreshed
void GUIRunEnd();    // slow motion and fast forward off, pointer released, idle timer on
// Called every frame; pauses while the program is inactive (or a pause deadline is ahead) and
// returns whether it did.
bool GUIPauseWhenInactive();
// Runs due toolkit timers and handles one pending X event; its handler's result, 2 when
// nothing is pending or there is no display.
int PeekEvent();
// PeekEvent after waiting, until the timeGetTime reading DEADLINE at the latest, for an event;
// 2 when none came (or a signal handler ran). Without a display it only sleeps.
int WaitEventUntil(uint32_t deadline);
void ShortcutsCheck();
void fast_forward_change(bool pressed, bool searchlight);
void PostRunMessage();  // asks the main loop to start emulation
// Clears the picture area when the CPU stands at the ROM start, so that it is redrawn.
void CheckResetDisplay(bool);
void CheckResetIcon();  // the tool bar's reset icon for pending machine changes
void GUISaveResetBackup();
void GUIColdResetChangeSettings();

extern bool Quitting;
extern bool bAppMinimized;  // the main window is iconified: no blit
// 0 off, 1 on, 3 the run was started by it, -1 a stop on release is pending.
extern int fast_forward, slow_motion;
extern int slow_motion_speed;      // per mille
extern int cut_slow_motion_speed;  // per mille, 0 none
extern int shortcut_vbl_count;     // frames to the next shortcut scan
extern bool disable_speed_limiting;
extern bool flashlight_flag;  // searchlight during fast forward: palette writes unconverted
extern int aes_calls_since_reset;

// Saved states: each gives 0 to go on with the load, 1 to abort it.
int LoadSnapShotChangeTOS(EasyStr path, int version);
int LoadSnapShotChangeDisks(EasyStr paths[2], EasyStr member_names[2], EasyStr display_names[2]);
int LoadSnapShotChangeCart(EasyStr path);
void LoadSaveChangeNumFloppies(int count);

// Emulator detection: a blank SIDES x TRACKS x SECTORS_PER_TRACK image named NAME ".st" in the
// disk manager's home folder, inserted into drive A.
void GUIEmudetectCreateDisk(EasyStr name, int sides, int tracks, int sectors_per_track);

// key_state.cpp: the one record of host key states by key code (bit 15 down, bit 0 toggled);
// VK_SHIFT, VK_CONTROL and VK_MENU read as down while either side is, the mouse-button codes
// from the pointer.
extern int16_t KeyState[256];
void SetKeyState(int vk, bool down, bool toggled = false);
// A host key event: down or up, the toggle state flipping on each press.
void HostKeyState(int code, bool down);
int16_t GetKeyState(int vk);

// Main window and X display -------------------------------------------------------------------

extern Display* XD;  // null: no display, every display operation does nothing or fails
extern int XErrorCount;  // X errors reported so far
extern Window PlixWin;  // picture below the 20-pixel tool bar, inside a 2-pixel frame
extern GC DispGC;
extern unsigned long BkCol, BlackCol, WhiteCol, BorderDarkCol, BorderLightCol;
extern Colormap colormap;  // the program's own colormap on 8-bit displays
// Interface colours, and on 8-bit displays the colormap with black at 0 and white at 255.
void InitColoursAndIcons();
extern Cursor EmptyCursor;  // invisible, while full screen holds the pointer
extern int window_mouse_centre_x, window_mouse_centre_y;

int PlixWinProc(void* object, Window win, XEvent* ev);
void PlixWinResize(int w, int h);
extern bool ResChangeResize;  // resize the window after resolution changes
void change_window_size_for_border_change(int old_border, int new_border);
// 0 when the host display mode was set, else the display's error code.
int change_fullscreen_display_mode(bool resize_clipping_window);
// Side and bottom border sizes from the BorderSize option (0-3, others count as 0), then the
// window and the display; 1 when done.
int ChangeBorderSize(int size);

extern gwk_button FullScreenBut;  // made only when full screen is possible
extern bool CanUse_400;  // the window is large enough for doubled output

int GetScreenWidth();
int GetScreenHeight();

extern EasyStr ScreenShotFol;
extern int DoSaveScreenShot;  // bit 0: a screenshot is requested

// Messages and texts ------------------------------------------------------------------------

// Win32 message-box flags used with Alert and MessageBox.
constexpr unsigned int MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3,
                       MB_YESNO = 4, MB_RETRYCANCEL = 5;
constexpr unsigned int MB_ICONSTOP = 16, MB_ICONQUESTION = 32, MB_ICONEXCLAMATION = 48,
                       MB_ICONINFORMATION = 64;
constexpr unsigned int MB_DEFBUTTON2 = 0x100, MB_TASKMODAL = 0x2000;
// Results: the button pressed.
enum { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// translate.cpp: TEXT in the current language, or TEXT itself; a text the translation file
// lacks is appended to it. StripAndT also removes every "&".
EasyStr Translation(const char* text);
EasyStr StripAndT(const char* text);
void InitTranslations();  // finds and reads the translation file
void FreeTranslations();
extern char* TranslateBuf;
extern char* TranslateUpperBuf;
extern int TranslateBufLen;

// message_box.cpp: modal message boxes; the pressed button's result code. A box that cannot be
// shown answers as its set's last button for Okay/Cancel, Yes/No and Retry/Cancel, Cancel for
// Yes/No/Cancel, Okay or Abort otherwise.
int Alert(const char* text, const char* title, unsigned int flags);
int MessageBox(Window owner, const char* text, const char* title, unsigned int flags);

// Shortcuts ---------------------------------------------------------------------------------

template <typename T> class DynamicArray;
class EasyStringList;

// One shortcut: up to three host inputs bound to one action.
struct TYPE_SHORTCUTINFO {
  uint16_t Id[3];      // input ids (see input/dir_id.cpp); high byte 0xFF: none
  uint16_t PressKey;   // action 0: host key code whose ST key is pressed; 0xFFFF none
  uint32_t PressChar;  // action 39: scancode | modifiers << 8 (1 Shift, 2 Alt) | character << 16
  uint8_t OldDown;     // Down before the current scan
  uint8_t Down;        // 0 up, 1 down, 2 held but blocked (must be released before it acts)
  uint8_t Action;      // CUT_* action id
  // Up to five shortcuts that block this one while they are down, as references that stay
  // safe when the arrays grow or shrink: n > 0 Cuts[n - 1], n < 0 CurrentCuts[-n - 1], 0 none
  // (filled from the start). A reference past the end of its array is ignored.
  int16_t DisableIfDown[5];
  int MacroFileIdx;    // action 44: index in MacroFileList; -1 none
  EasyStringList* MacroFileList;  // CutsStrings or CurrentCutsStrings
};

// shortcut_engine.cpp
extern DynamicArray<TYPE_SHORTCUTINFO> Cuts;         // every active file's shortcuts
extern DynamicArray<TYPE_SHORTCUTINFO> CurrentCuts;  // the file open in the shortcuts window
extern EasyStringList CutsStrings, CurrentCutsStrings;  // their macro file paths
extern EasyStringList CutFiles;  // paths of the active shortcut files, by text ignoring case
void ClearSHORTCUTINFO(TYPE_SHORTCUTINFO* cut);  // the empty shortcut, Down 2
// ShortcutsCheck (declared above) is one scan: which shortcuts are down, which inputs the ST
// must not see, and their actions. It allocates nothing; a scan started from inside an action
// (the timers of a modal loop) does nothing.
void CutDisableID(uint16_t id);  // takes one input away from the ST for the current scan
void UpdateDisableIfDownLists();  // after every change of inputs or of the number of shortcuts
extern uint8_t CutDisableKey[256];     // host key codes taken in the current scan
extern uint8_t CutDisableAxis[8][20];  // per host joystick, by signed axis + 10
extern uint8_t CutDisablePOV[8][9];    // per host joystick, by hat direction
extern uint32_t CutButtonMask[8];      // per host joystick, a cleared bit: button taken
extern int CutModDown;  // ST modifiers held by shortcuts: 1 left Shift, 2 right, 0xC Ctrl, 0x30 Alt
extern uint8_t CutButtonDown[2];  // ST left and right mouse buttons held by shortcuts

// shortcut_actions.cpp
void DoShortcutDown(TYPE_SHORTCUTINFO& cut);
void DoShortcutUp(TYPE_SHORTCUTINFO& cut);
struct TShortcutName {
  const char* name;  // English, shown translated
  int id;
};
extern const TShortcutName ShortcutNames[];  // in the editor's order, ended by a null name
enum {
  CUT_PRESSKEY = 0, CUT_PLAY_MACRO = 44, CUT_RECORD_MACRO = 45, CUT_TAKE_SCREENSHOT = 29,
  CUT_PRESSCHAR = 39, CUT_TOGGLE_HARDDRIVES = 231,
};
// The joystick window follows a port's Active switch that a shortcut flipped (null: closed).
extern void (*JoyActiveChanged)(int column);

// Saved-state menu choices (200 load, 201 save, 205 save over, 210-219 history).
void SnapShotProcess(int id);

// Input macros ------------------------------------------------------------------------------

// One frame of a macro, stored in files byte for byte (little-endian).
struct MACROVBLINFO {
  int32_t xdiff, ydiff;  // the frame's mouse motion; xdiff 0xFFFF while not yet filled
  uint8_t stick[8];      // ST joystick bytes
  uint8_t keycode[32];   // keyboard-processor bytes sent to the ST, in order
  int32_t nkeys;         // how many of them
  int32_t jagpad[2];     // Jaguar pad words of STE ports A and B
};
static_assert(sizeof(MACROVBLINFO) == 60, "macro files store a frame as 60 bytes");

struct MACROFILEOPTIONS {
  int32_t reserved = 1;  // kept and written back
  int32_t playback_event_delay = 1;  // frames of an idle run kept before the rest is merged
  int32_t max_mouse_speed = 15;  // largest mouse step per packet while the macro moves it
};

// macros.cpp
extern int macro_record;  // 0 off, else the frames recorded (the last one current)
extern EasyStr macro_record_file, macro_play_file;
extern int macro_play;  // 0 off, else the index of the next frame to play
extern int macro_play_until;
extern bool macro_play_has_mouse, macro_play_has_keys, macro_play_has_joys;
extern int macro_play_max_mouse_speed;
extern uint32_t macro_jagpad[2];
extern int macro_start_after_ikbd_read_count;
void macro_advance(int flags);  // 0 the frame's step, 1 start recording, 2 start playing
void macro_end(int flags);      // 1 stop recording and write the file, 2 stop playing
// Reads (MODE 0) or writes (1) a macro file's options, at PATH or, when it is null, in FILE.
// Reading starts from the defaults; false when the file could not be opened or written.
bool macro_file_options(int mode, const char* path, MACROFILEOPTIONS* options, FILE* file);
bool macro_play_start();
bool macro_mvi_blank(const MACROVBLINFO* mvi);
// The frames of a macro file's bytes, merged for playback as its playback event delay says,
// into the play store; false (store empty, nothing else changed) when it holds none to play.
// A count beyond the data plays the frames present, with a message on standard output.
bool macro_play_load(const uint8_t* data, size_t len, const char* name);
