// Saved-state files (".sts"): saving, loading, backups, history and the snapshot menu.
#pragma once

#include <sys/stat.h>

#include "support/easystr.h"

class EasyStringList;

// Writes a state (VERSION -1: the current one) through a new file that replaces PATH only
// once complete; a failure keeps the old file, shows an alert and adds nothing to the history.
bool SaveSnapShot(const char* path, int version, bool add_to_history);
// Loads a state; false when it could not be opened, was refused or given up (the machine is
// then as it was). FIND_AGAIN also makes the load backup and lets the TOS, disks and
// cartridge be found again.
bool LoadSnapShot(const char* path, bool add_to_history, bool show_corrupt, bool find_again,
                  bool no_reset);
void AddSnapShotToHistory(const char* path);
EasyStr SnapShotGetLastBackupPath();
int snapshot_parse_filename(const char* path, struct stat* info);
// Why a state cannot be saved now, or null.
const char* snapshot_save_refusal();
void SnapShotGetOptions(EasyStringList* menu);
// Carries out a menu choice; the file selectors of 200 and 201 need the X side.
void SnapShotProcess(int id);
// The X side: the menu's file selectors as the find-again selector (snapshot_menu_x11.cpp).
void snapshot_menu_install();
// Asks for the load of menu item ID once emulation has stopped.
void SnapShotRequestLoad(int id);
// The main window's handling of a requested load.
void LoadSnapShotById(int id);
// The ".stsbackup" of "Save Over" lives until the program ends.
void SnapShotDeleteSaveOverBackup();
// At a clean exit: the automatic state when it is kept, and the "Save Over" backup dropped.
void SnapShotSaveAuto();
EasyStr SnapShotAutoPath();
// At start-up: goes on from the automatic state when there is one; true when it loaded.
bool SnapShotLoadAuto();
