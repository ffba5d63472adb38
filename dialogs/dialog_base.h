// The base of every tool window: its X window and icon, its remembered position, its section in
// the settings file and its entry in DialogList. X-free, so that the headless objects (the disk
// and hard-drive managers) can derive from it; the window half is in dialog_base_x11.cpp.
#pragma once

#include "shell/shell.h"
#include "support/easystr.h"

class ConfigStoreFile;

// A dialog window's procedure, called as procedure(dialog, window, event).
typedef int (*PLIX_DIALOG_PROC)(void* object, Window win, XEvent* ev);

class TPlixDialog {
public:
  unsigned long IconPixmap = 0, IconMaskPixmap = 0;  // made with the window, freed with it
  Window Handle = 0;                                 // 0 while the dialog is closed
  int Left = 0, Top = 0;      // saved and loaded (clamped), never used to place the window
  int FSLeft = 0, FSTop = 0;  // the same for full-screen mode
  EasyStr Section;            // settings-file section; empty: no "Visible" key

  TPlixDialog();
  // A copy is a dialog of its own: registered, with no window.
  TPlixDialog(const TPlixDialog& other);
  TPlixDialog& operator=(const TPlixDialog& other);
  ~TPlixDialog();

  // dialog_base_x11.cpp
  // Creates the centred, unmapped window with its icon, hints, caption and procedure; true
  // when the server refused it.
  bool StandardShow(int w, int h, const char* caption, int icon, long event_mask,
                    PLIX_DIALOG_PROC proc, bool resizable = false);
  void StandardHide();  // the window and every widget in it; nothing while closed

  bool IsVisible() const { return Handle != 0; }
  void LoadPosition(ConfigStoreFile* store);
  // The four position keys, and "Visible" unless FINAL (the shutdown pass wrote it already).
  void SavePosition(bool final, ConfigStoreFile* store);
  void SaveVisible(ConfigStoreFile* store);

private:
  void Register();
};

// Every dialog object, in construction order; a dialog beyond the room is not registered.
constexpr int MAX_PLIX_DIALOGS = 20;
extern TPlixDialog* DialogList[MAX_PLIX_DIALOGS];
extern int nPlixDialogs;

// Groups of settings by profile-section id: a profile load skips the groups whose entry of its
// skip array is true.
enum {
  PSEC_SNAP = 0,        // "Memory Snapshots"
  PSEC_PASTE = 1,       // "Paste Delay"
  PSEC_CUT = 2,         // "Shortcuts"
  PSEC_PATCH = 3,       // "Patches"
  PSEC_MACHINETOS = 4,  // "Machine and TOS"
  PSEC_MACRO = 5,       // "Macros"
  PSEC_PORTS = 6,       // "Ports and MIDI"
  PSEC_GENERAL = 7,     // "General"
  PSEC_SOUND = 8,       // "Sound"
  PSEC_DISPFULL = 9,    // "Display, Fullscreen, Brightness and Contrast"
  PSEC_STARTUP = 10,    // "Startup"
  PSEC_AUTOUPDATE = 11, // "Auto Update and File Associations"
  PSEC_JOY = 12,        // "Joysticks"
  PSEC_HARDDRIVES = 13, // "Hard Drives"
  PSEC_DISKEMU = 14,    // "Disk Emulation"
  PSEC_POSSIZE = 15,    // window position and size
  PSEC_DISKMAN = 16,    // "Disk Manager"
  PSEC_PCJOY = 17,      // "PC Joysticks"
  PSEC_OSD = 18,        // "On Screen Display"
};
constexpr int PSEC_SKIP_ROOM = 200;  // entries of a skip array

// The disk manager window's smallest size.
constexpr int DISKMAN_MIN_WIDTH = 202, DISKMAN_MIN_HEIGHT = 170;
