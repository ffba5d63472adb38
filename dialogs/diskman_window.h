// The disk manager window's controls and procedures, shared by its X files.
#pragma once

#include "storage/storage.h"
#include "toolkit/toolkit.h"

struct DiskManWindow {
  gwk_dir_lv dir_lv;
  gwk_button BackBut, ForwardBut, EjectBut[2], PathDisplay, DiskNameField[2], DriveIcon[2];
  gwk_button HomeBut, SetHomeBut, MenuBut, HardDiskBut;
  int ArchiveTypeIdx = 6;  // the first archive type in the folder view's type list
};
extern DiskManWindow dmw;

// diskman_x11.cpp
void diskman_set_path(EasyStr folder, bool add_to_history, bool reread);
void diskman_set_home(const EasyStr& folder);
void diskman_go_back();
void diskman_go_forward();
// The file-manager (3) or file-search (4) command on PATH, not waited for.
void diskman_run_comline(int which, const EasyStr& path);
// Makes PATH's folder current and selects PATH in it.
void diskman_go_to_disk(const EasyStr& path);

// diskman_actions_x11.cpp
int diskman_dir_lv_notify(gwk_dir_lv* dlv, int code, intptr_t value);
int diskman_button_notify(gwk_button* but, int code, int* info);
int diskman_menu_notify(gwk_popup* menu, int code, int index);

// diskman_dialogs_x11.cpp: the name of a new custom image (empty when cancelled) and its
// geometry.
EasyStr GetCustomDiskImage(int* sectors, int* secs_per_track, int* sides);
void ShowContentDiag();  // ContentsSL, and links to the image named after its contents
void ShowDatabaseDiag();

void InstallDiskManX();
void InstallHardDiskX();
