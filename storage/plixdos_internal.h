// Host-folder GEMDOS drives: the state and helpers the plixdos_*.cpp files share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "storage/storage.h"

// Drives as path translation sees them. The arrays hold 26 entries, A first.
struct PlixdosDrives {
  int current_drive = 0;
  const bool* mounted = nullptr;
  const EasyStr* host_folder = nullptr;  // no trailing '/'
  const EasyStr* gemdos_path = nullptr;  // "" root, else "\DIR\SUB", upper case
};

// plixdos_path.cpp: GEMDOS paths to host paths. Nothing here touches the machine.
constexpr int PLIXDOS_MAX_NAME = 100;  // GEMDOS names are cut to this before translation
// Upper-cases the letters a-z of S in place (every other byte stays).
void StrUpperNoSpecial(std::string& s);
// NAME (cut to 100 characters) in the canonical form X:\PATH\NAME.EXT of a mounted drive;
// false when the call is not for a host folder (device name, drive outside A-Z or not
// mounted, no current drive).
bool plixdos_canonical_path(const char* name, const PlixdosDrives& drives, std::string* out);
// The host path of a canonical path, each component spelled as on disk where a match ignoring
// case exists; "" when a component is empty of meaning (".", ".."), holds a '/', or the drive
// is not mounted.
std::string plixdos_host_path(const std::string& canonical, const PlixdosDrives& drives);
// HOST lies in FOLDER once links are resolved: an existing path (or link) must resolve inside
// the folder; a missing one needs its parent to. False for a dangling link.
bool plixdos_host_path_inside(const std::string& host, const std::string& folder);
// Both steps and the check: the host path for NAME, or "" (refused or not a host folder).
std::string plixdos_translate(const char* name, const PlixdosDrives& drives);

// plixdos.cpp: the machine's drives and the call in hand.
PlixdosDrives plixdos_drives();
extern std::string plixdos_filename;  // canonical GEMDOS path of the current call
extern std::string PC_filename;       // its host path; "" when refused
extern uint32_t plixdos_args;         // argument block of the current call (function word)
extern uint16_t plixdos_save_sr;
extern int plixdos_rte_action;
// Reads the name at AD and translates it into plixdos_filename and PC_filename; false when it
// is not a host-folder path (the call goes to TOS).
bool plixdos_get_file_path(uint32_t ad);
// PC_filename is a path inside the folder of plixdos_filename's drive (run before each host
// open, create, rename, delete and listing).
bool plixdos_host_ok(const std::string& host);
// Resolves wildcards of PC_filename's last component (8.3 names inside the drive only): the
// first match's host attributes, -1 when none.
int plixdos_search_wildcard_PC_path();
void plixdos_answer(int32_t d0);  // D0 and the trap's own return
void plixdos_finished();   // the call is over: SR back, N and Z from D0
void plixdos_final_rte();  // leaves the trap with D0 as the answer
// Nested TOS GEMDOS call: pushes the words/longs already done by the caller, then enters TOS.
void plixdos_call_tos(int action);
void plixdos_push_w(uint16_t w);
void plixdos_push_l(uint32_t l);
void plixdos_hd_light();

// One open host file behind a GEMDOS handle 6-45.
struct plixdos_file_struct {
  bool open = false;
  FILE* f = nullptr;
  int owner = 0;        // Pexec depth when opened
  std::string path;
  uint16_t date = 0, time = 0;  // set by Fdatime; 0 never set
  int saved_attr = 0;   // read-only bit restored at close
};
constexpr int PLIXDOS_FIRST_HANDLE = 6, PLIXDOS_LAST_HANDLE = 45;
extern plixdos_file_struct plixdos_file[46];
extern plixdos_file_struct plixdos_new_file;
extern int plixdos_std_handle_forced_to[6];
inline bool plixdos_handle_open(int h) {
  return h >= PLIXDOS_FIRST_HANDLE && h <= PLIXDOS_LAST_HANDLE && plixdos_file[h].open;
}

// plixdos_console.cpp: the character calls of a forced standard handle; false: for TOS.
bool plixdos_console_call(int fn, uint32_t args);

// plixdos_files.cpp
enum class PlixdosOpen { READ, UPDATE, CREATE };  // CREATE empties a file that is there
// Opens the host file PATH as a stream without waiting: null when it cannot be opened, or,
// with *NOT_REGULAR set, when what is there is not a regular file (a FIFO, a device).
FILE* plixdos_open_host_file(const std::string& path, PlixdosOpen how, bool* not_regular);
void plixdos_open_file(int mode_or_attr);
// False when bytes still buffered for the file could not be written on closing.
bool plixdos_close_file(plixdos_file_struct* slot);
void plixdos_read(int handle, uint32_t args);
void plixdos_write(int handle, uint32_t args);
void plixdos_seek(int handle, uint32_t args);
void plixdos_Fdatime(int handle, uint32_t args);
void plixdos_Fattrib();
void plixdos_Fdelete();
void plixdos_mkdir();
void plixdos_rmdir();
void plixdos_rename();
void plixdos_Dfree(int drive, uint32_t buffer);
extern bool plixdos_comline_read_is_rb;
// Dfree's four longs from a file-system query (free blocks for users, total, block size);
// ok false gives the fixed fallback.
struct PlixdosDfree { uint32_t free, total, bytes_per_sector, sectors_per_cluster; };
PlixdosDfree plixdos_dfree_values(bool ok, uint64_t avail, uint64_t total, uint64_t block);

// plixdos_search.cpp
void plixdos_fsfirst(uint32_t args);
void plixdos_fsnext();
bool plixdos_dta_has_marker();
void plixdos_free_search(int slot);

// plixdos_pexec.cpp
void plixdos_pexec_call();     // Pexec from the dispatcher
void plixdos_Pexec();          // completion 176
void plixdos_add_to_Pexec_list(uint32_t basepage);
bool plixdos_mfree_from_Pexec_list();
extern bool plixdos_ignore_next_pexec4;
extern FILE* plixdos_Pexec_file;
extern int32_t plixdos_Pexec_error;  // the answer once a refused load's basepage is freed
void write_string_to_memory(uint32_t ad, const char* text);
