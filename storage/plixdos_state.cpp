// Life of the host-folder drive state: start-up, power-on, reset, the boot drive, TOS's drive
// bits, and the checks after a mount change or a state load.
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/memory.h"
#include "storage/plixdos_internal.h"
#include "support/debug.h"
#include "support/host.h"

void plixdos_init() {
  TRACE_LOG(LOGSECTION_INIT, "plixdos_init!\n");
  for (int i = 0; i < 26; i++) {
    mount_flag[i] = false;
    mount_path[i] = "";
    mount_gemdos_path[i] = "";
  }
  for (plixdos_file_struct& f : plixdos_file) f = plixdos_file_struct();
  plixdos_new_file = plixdos_file_struct();
  plixdos_Pexec_file = nullptr;
}

int plixdos_get_boot_drive() {
  if (plixdos_boot_drive < 2 || plixdos_boot_drive > 25) return 0;
  if (!mount_flag[plixdos_boot_drive]) return 0;
  const LRModifierStates m = GetLRModifierStates();
  const bool ctrl_up = !(m.LCtrl || m.RCtrl) || CutDisableKey[VK_CONTROL] == 1;
  if (FloppyDrive[0].DiskInDrive() && ctrl_up) return 0;
  return plixdos_boot_drive;
}

void plixdos_reset() {
  plixdos_current_drive = plixdos_get_boot_drive();
  plixdos_close_all_files();
  for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS; i++) plixdos_free_search(i);
  plixdos_Pexec_list_ptr = 0;
  for (uint32_t& e : plixdos_Pexec_list) e = 0;
  plixdos_ignore_next_pexec4 = false;
  for (EasyStr& p : mount_gemdos_path) p = "";
  for (int& h : plixdos_std_handle_forced_to) h = 0;
  plixdos_intercept_datetime = true;
  on_rte = 0;
  if (Mem_End_minus_4 && mem_len > 0x4C6) m68k_image_set_l(Mem_End_minus_4 - 0x4C2, 3);
  plixdos_update_drvbits();
}

void plixdos_set_drive_reset() { plixdos_current_drive = plixdos_get_boot_drive(); }

void plixdos_update_drvbits() {
  if (!Mem_End_minus_4 || mem_len <= 0x4C6) return;
  uint32_t bits = m68k_image_l(Mem_End_minus_4 - 0x4C2);
  for (int d = 2; d < 26; d++)
    if (mount_flag[d]) bits |= 1u << d;
  m68k_image_set_l(Mem_End_minus_4 - 0x4C2, bits);
}

bool plixdos_check_mount(int drive) { return drive >= 0 && drive < 26 && mount_flag[drive]; }

void plixdos_check_paths() {
  if (plixdos_current_drive < 0 || plixdos_current_drive > 25 ||
      (plixdos_current_drive >= 2 && !mount_flag[plixdos_current_drive]))
    plixdos_current_drive = 0;
  if (plixdos_Pexec_list_ptr < 0) plixdos_Pexec_list_ptr = 0;
  if (plixdos_Pexec_list_ptr > 76) plixdos_Pexec_list_ptr = 76;
  const PlixdosDrives d = plixdos_drives();
  for (int x = 2; x < 26; x++) {
    if (!mount_flag[x] || mount_gemdos_path[x].Empty()) continue;
    std::string canonical;
    const std::string name = std::string(1, char('A' + x)) + ":" + mount_gemdos_path[x].c_str();
    std::string host;
    if (plixdos_canonical_path(name.c_str(), d, &canonical)) host = plixdos_host_path(canonical, d);
    const uint32_t at = host.empty() ? HOST_ATTR_INVALID : GetFileAttributes(host.c_str());
    if (!plixdos_host_path_inside(host, mount_path[x].c_str()) || at == HOST_ATTR_INVALID ||
        !(at & HOST_ATTR_DIRECTORY))
      mount_gemdos_path[x] = "";
  }
  for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS; i++) {
    plixdos_fsnext_struct_type& s = plixdos_fsnext_struct[i];
    if (s.dta == 0) continue;
    bool inside = false;
    for (int x = 2; x < 26 && !inside; x++)
      inside = mount_flag[x] && plixdos_host_path_inside(s.host_pattern.c_str(), mount_path[x].c_str());
    if (!inside) plixdos_free_search(i);
  }
}

bool plixdos_any_files_open() {
  for (int h = PLIXDOS_FIRST_HANDLE; h <= PLIXDOS_LAST_HANDLE; h++)
    if (plixdos_file[h].open) return true;
  return false;
}

void plixdos_close_all_files() {
  plixdos_close_file(&plixdos_new_file);
  if (plixdos_Pexec_file) {
    std::fclose(plixdos_Pexec_file);
    plixdos_Pexec_file = nullptr;
  }
  for (int h = PLIXDOS_FIRST_HANDLE; h <= PLIXDOS_LAST_HANDLE; h++) plixdos_close_file(&plixdos_file[h]);
}


void plixdos_clear_drvbits(uint32_t mask) {
  if (!Mem_End_minus_4 || mem_len <= 0x4C6) return;
  const uint32_t bits = m68k_image_l(Mem_End_minus_4 - 0x4C2);
  m68k_image_set_l(Mem_End_minus_4 - 0x4C2, bits & ~mask);
}
