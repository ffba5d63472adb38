// The GEMDOS layer behind host-folder drives. Every TRAP #1 that reaches TOS's GEMDOS handler
// passes through plixdos_intercept_trap_1 first: calls for mounted drives and plixdos handles
// are answered here from the host (D0 set, then the trap's own RTE), all others go on to TOS
// untouched. Where an answer needs TOS (a handle placeholder from Fdup, the DTA, a basepage),
// plixdos pushes a GEMDOS call onto the stack and enters TOS's handler as a nested trap; the
// RTE of that nested call runs plixdos_rte, which finishes the job (the completion action).
#include <ctime>

#include "core/core.h"
#include "cpu/cpu.h"
#include "shell/memory.h"
#include "storage/plixdos_internal.h"
#include "support/debug.h"
#include "support/host.h"

// Dispatches GEMDOS calls by the function word on the caller's stack. A case that returns without
// answering leaves the call to TOS, while plixdos_answer or plixdos_final_rte ends it here. A
// nested call is made by saving SR, pushing the arguments and passing an action number to
// plixdos_call_tos; plixdos_rte selects its case by that number and drops the pushed bytes. There
// is one saved SR, one action and one pending new file, so a second nested call may start only
// from the completion of the first.
bool mount_flag[26] = {};
EasyStr mount_path[26];
EasyStr mount_gemdos_path[26];
int plixdos_current_drive = 0;
int plixdos_boot_drive = 2;
// Stays true until a program sets a date or time that differs from the host's; from then on TOS
// keeps the clock.
bool plixdos_intercept_datetime = true;
bool plixdos_comline_read_is_rb = false;

int plixdos_command = 0;
uint16_t plixdos_save_sr = 0;
int plixdos_rte_action = 0;
uint32_t plixdos_args = 0;
std::string plixdos_filename;
std::string PC_filename;
uint32_t plixdos_dta = 0;
// Indexed by standard handle 0 to 5; 0 means not redirected to a plixdos file.
int plixdos_std_handle_forced_to[6] = {};
plixdos_file_struct plixdos_file[46];
// Holds a file already opened on the host until TOS supplies the handle number under which
// plixdos_file will keep it.
plixdos_file_struct plixdos_new_file;
int VQ_signal = 0;
uint32_t HDDisplayTimer = 0;

namespace {

bool in_completion = false;  // plixdos_rte is running: the RTE lowers the depth afterwards
bool plixdos_close_lost_data = false;  // the Fclose under way could not write its last bytes

// The host's local time as a DOS date-time (time low, date high).
uint32_t host_date_time() {
  const time_t now = host_time_of_day();
  struct tm t;
  localtime_r(&now, &t);
  return TMToDOSDateTime(&t);
}

// SR loaded with a possible change of stacks.
void set_sr(uint16_t v) {
  // The mode bit is compared with the old SR, so the stack swap has to come before sr is
  // overwritten.
  if ((v ^ sr) & SR_SUPER) {
    if (v & SR_SUPER) change_to_supervisor_mode();
    else change_to_user_mode();
  }
  sr = uint16_t(v & SR_VALID_BITMASK);
}

// Holds off interrupts during a nested call. A path that goes through here must reach
// plixdos_finished, or the caller's interrupt mask stays raised.
void save_sr_mask_7() {
  plixdos_save_sr = sr;
  sr |= SR_IPL;
}

void dsetpath(uint32_t a) {
  if (!plixdos_get_file_path(m68k_lpeek(a + 2))) return;
  const int x = plixdos_filename[0] - 'A';
  // Skips the drive letter and colon: "C:\GAMES\" gives "\GAMES\", stored below as "\GAMES".
  std::string rest = plixdos_filename.substr(2);
  if (rest.empty() || rest == "\\") {
    mount_gemdos_path[x] = "";
    plixdos_answer(0);
    return;
  }
  if (rest.back() == '\\') rest.pop_back();
  // A path equal to the current one, also after upper-casing the stored one, is accepted without
  // asking the host again.
  if (!(EasyStr(rest.c_str()) == mount_gemdos_path[x])) {
    std::string have = mount_gemdos_path[x].c_str(), want = rest;
    StrUpperNoSpecial(have);
    if (have != want) {
      const uint32_t at = PC_filename.empty() ? HOST_ATTR_INVALID : GetFileAttributes(PC_filename.c_str());
      if (!plixdos_host_ok(PC_filename) || at == HOST_ATTR_INVALID || !(at & HOST_ATTR_DIRECTORY)) {
        // -34 is GEMDOS's "path not found"; the current path stays as it was.
        plixdos_answer(-34);
        return;
      }
    }
  }
  mount_gemdos_path[x] = rest.c_str();
  plixdos_answer(0);
}

// On TOS up to 1.03, has the basepage of the ending program freed by a nested Mfree (0x49). The
// Pterm itself is not answered: action 208 only restores SR, and TOS then carries out the call.
void pterm() {
  if (tos_version > 0x0103) return;
  if (!plixdos_mfree_from_Pexec_list()) return;
  const uint32_t bp = plixdos_Pexec_list[plixdos_Pexec_list_ptr];
  save_sr_mask_7();
  plixdos_push_l(bp);
  plixdos_push_w(0x49);
  plixdos_call_tos(208);
}

}  // namespace

PlixdosDrives plixdos_drives() {
  PlixdosDrives d;
  d.current_drive = plixdos_current_drive;
  d.mounted = mount_flag;
  d.host_folder = mount_path;
  d.gemdos_path = mount_gemdos_path;
  return d;
}

void plixdos_hd_light() { HDDisplayTimer = timer + 100; }

// False makes the callers leave the call to TOS. True with an empty PC_filename means that the
// call is ours but has no permitted host path, so callers must check that too.
bool plixdos_get_file_path(uint32_t ad) {
  const EasyStr name = read_string_from_memory(ad, PLIXDOS_MAX_NAME);
  const PlixdosDrives d = plixdos_drives();
  if (!plixdos_canonical_path(name.c_str(), d, &plixdos_filename)) return false;
  plixdos_hd_light();
  PC_filename = plixdos_host_path(plixdos_filename, d);
  if (!plixdos_host_ok(PC_filename)) PC_filename.clear();
  return true;
}

// The drive comes from plixdos_filename, so that must already hold the GEMDOS name belonging to
// the host path under test.
bool plixdos_host_ok(const std::string& host) {
  if (host.empty() || plixdos_filename.size() < 2) return false;
  const int drive = plixdos_filename[0] - 'A';
  if (drive < 0 || drive >= 26 || !mount_flag[drive]) return false;
  return plixdos_host_path_inside(host, mount_path[drive].c_str());
}

// Arguments are pushed last first, with the function number on top, as a program does before TRAP
// #1.
void plixdos_push_w(uint16_t w) {
  r[15] -= 2;
  m68k_dpoke(uint32_t(r[15]), w);
}

void plixdos_push_l(uint32_t l) {
  r[15] -= 4;
  m68k_lpoke(uint32_t(r[15]), l);
}

void plixdos_call_tos(int action) {
  TRACE_LOG(LOGSECTION_GEMDOS, "Call TOS $%X for completion %d\n", unsigned(m68k_dpeek(uint32_t(r[15]))), action);
  on_rte = 1;
  plixdos_rte_action = action;
  M68000.Interrupt(os_gemdos_vector);
  // Read after Interrupt, to get the depth of the nested trap. Inside a completion the finishing
  // RTE has not yet lowered the count, so a depth of 3 here means the hook must wait for 2.
  on_rte_interrupt_depth = in_completion ? interrupt_depth - 1 : interrupt_depth;
}

// Restores the caller's SR and drops the hook but does not return from the trap. Called alone, it
// lets TOS continue with the original call; followed by plixdos_final_rte, it ends that call.
void plixdos_finished() {
  on_rte = 0;
  set_sr(plixdos_save_sr);
  sr_check_z_n_l_for_r0();
}

void plixdos_answer(int32_t d0) {
  r[0] = d0;
  plixdos_final_rte();
}

void plixdos_final_rte() {
  M68000.PerformRte();
  interrupt_depth--;
  // The RTE has reloaded SR, possibly with a lower mask, so an interrupt held back until now may
  // be due.
  check_for_interrupts_pending();
  intercept_os();
}

// Acts only during Cconrs (0x0A). No TOS call is made yet: the hook waits for the RTE at the
// current depth, and action 192 then starts the Mfree.
void plixdos_control_c() {
  if (plixdos_command != 0x0A) return;
  if (!plixdos_mfree_from_Pexec_list()) return;
  on_rte = 1;
  plixdos_rte_action = 192;
  on_rte_interrupt_depth = interrupt_depth;
}

void plixdos_intercept_trap_1() {
  // A completion cut short by a fault never clears this flag, which would make the next nested
  // call wait at the wrong depth.
  in_completion = false;
  bool invalid = false;
  const uint32_t a = get_sp_before_trap(&invalid);
  if (invalid) return;
  plixdos_args = a;
  const int fn = m68k_dpeek(a);
  plixdos_command = fn;
  if (plixdos_console_call(fn, a)) return;
  switch (fn) {
    case 0x00: case 0x4C:
      pterm();
      return;
    case 0x0E:
      // Only noted here; TOS also gets the call and sets its own current drive.
      plixdos_current_drive = m68k_dpeek(a + 2) & 0xFF;
      return;
    case 0x19:
      plixdos_answer(plixdos_current_drive);
      return;
    case 0x1A:
      plixdos_dta = m68k_lpeek(a + 2);
      return;
    case 0x2A: case 0x2C:
      if (!plixdos_intercept_datetime) return;
      plixdos_answer(int32_t(fn == 0x2A ? host_date_time() >> 16 : host_date_time() & 0xFFFF));
      return;
    case 0x2B: case 0x2D: {
      if (!plixdos_intercept_datetime) return;
      const uint32_t now = fn == 0x2B ? host_date_time() >> 16 : host_date_time() & 0xFFFF;
      // Setting the clock to the host's present value changes nothing; any other value ends
      // interception for both date and time.
      if (m68k_dpeek(a + 2) != now) plixdos_intercept_datetime = false;
      return;
    }
    case 0x31:
      // Takes the program off the list without the Mfree that pterm adds, since a resident program
      // keeps its memory.
      plixdos_mfree_from_Pexec_list();
      return;
    case 0x36: {
      int drive = m68k_dpeek(a + 6);
      // 0 means the current drive and 1 means A, so 3 becomes index 2, drive C.
      drive = drive == 0 ? plixdos_current_drive : drive - 1;
      if (!plixdos_check_mount(drive)) return;
      plixdos_Dfree(drive, m68k_lpeek(a + 2));
      plixdos_answer(0);
      return;
    }
    case 0x39: case 0x3A: case 0x41:
      if (!plixdos_get_file_path(m68k_lpeek(a + 2))) return;
      if (fn == 0x39) plixdos_mkdir();
      else if (fn == 0x3A) plixdos_rmdir();
      else plixdos_Fdelete();
      // plixdos_final_rte leaves D0 alone, so the helper called before it has to have set the
      // result.
      plixdos_final_rte();
      return;
    case 0x3B:
      dsetpath(a);
      return;
    case 0x3C: case 0x3D: {
      save_sr_mask_7();
      const uint32_t name = m68k_lpeek(a + 2);
      if (fn == 0x3D && (VQXOption.SpecificHacks) && tos_version == 0x0106 &&
          read_string_from_memory(name, PLIXDOS_MAX_NAME) == "DESKTOP.INF")
        VQ_signal = 1;
      if (!plixdos_get_file_path(name)) {
        plixdos_finished();
        return;
      }
      plixdos_open_file(m68k_dpeek(a + 6));
      return;
    }
    case 0x3E: {
      save_sr_mask_7();
      if (VQ_signal) {
        m68k_poke(0xF0EF, uint8_t(m68k_peek(0xF0EF) + 1));
        VQ_signal = 0;
      }
      // The sign is kept so that negative device handles such as -1 miss the range test and are
      // not used as an index.
      int h = int16_t(m68k_dpeek(a + 2));
      if (h >= 0 && h <= 5) {
        const int forced = plixdos_std_handle_forced_to[h];
        plixdos_std_handle_forced_to[h] = 0;
        h = forced;
      }
      if (!plixdos_handle_open(h)) {
        plixdos_finished();
        return;
      }
      // The host file is closed first and the outcome remembered, because TOS's answer to the
      // nested Fclose will overwrite D0.
      plixdos_close_lost_data = !plixdos_close_file(&plixdos_file[h]);
      plixdos_push_w(uint16_t(h));
      plixdos_push_w(0x3E);
      plixdos_call_tos(64);
      return;
    }
    case 0x3F: case 0x40: {
      const int h = int16_t(m68k_dpeek(a + 2));
      if (!plixdos_handle_open(h)) return;
      if (fn == 0x3F) plixdos_read(h, a);
      else plixdos_write(h, a);
      plixdos_final_rte();
      return;
    }
    case 0x42: case 0x57: {
      // The handle follows a long argument here, so it lies at offset 6, not 2 as for Fread and
      // Fwrite.
      const int h = int16_t(m68k_dpeek(a + 6));
      if (!plixdos_handle_open(h)) return;
      if (fn == 0x42) plixdos_seek(h, a);
      else plixdos_Fdatime(h, a);
      plixdos_final_rte();
      return;
    }
    case 0x43:
      if (!plixdos_get_file_path(m68k_lpeek(a + 2))) return;
      plixdos_Fattrib();
      plixdos_final_rte();
      return;
    case 0x46: {
      const int std = int16_t(m68k_dpeek(a + 2)), h = int16_t(m68k_dpeek(a + 4));
      if (std < 0 || std > 5 || h < PLIXDOS_FIRST_HANDLE || h > PLIXDOS_LAST_HANDLE) return;
      // A handle in our range that is not open here belongs to TOS: the old redirection is dropped
      // and TOS does the Fforce.
      if (!plixdos_file[h].open) {
        plixdos_std_handle_forced_to[std] = 0;
        return;
      }
      plixdos_std_handle_forced_to[std] = h;
      plixdos_answer(0);
      return;
    }
    case 0x47: {
      int drive = m68k_dpeek(a + 6);
      drive = drive == 0 ? plixdos_current_drive : drive - 1;
      if (!plixdos_check_mount(drive)) return;
      write_string_to_memory(m68k_lpeek(a + 2), mount_gemdos_path[drive].c_str());
      plixdos_answer(0);
      return;
    }
    case 0x4B:
      plixdos_pexec_call();
      return;
    case 0x4E: {
      const uint32_t name = m68k_lpeek(a + 2);
      if (extended_monitor == 1 && read_string_from_memory(name, PLIXDOS_MAX_NAME) == "\\AUTO\\*.PRG") {
        call_a000();
        // Moving on to 2 makes this happen once; later searches take the normal route below.
        extended_monitor = 2;
        return;
      }
      if (!plixdos_get_file_path(name)) return;
      save_sr_mask_7();
      // Asks TOS for the DTA (Fgetdta) before searching; action 48 takes the address from D0 and
      // only then runs plixdos_fsfirst.
      plixdos_push_w(0x2F);
      plixdos_call_tos(48);
      return;
    }
    case 0x4F:
      // Fsnext passes no path, so only the mark in the DTA tells whose search is being continued.
      if (!plixdos_dta_has_marker()) return;
      plixdos_fsnext();
      plixdos_final_rte();
      return;
    case 0x56:
      // A reserved word precedes the names, so the old name is at offset 4.
      if (!plixdos_get_file_path(m68k_lpeek(a + 4))) return;
      plixdos_rename();
      plixdos_final_rte();
      return;
  }
}

// A completion that faults (a bad DTA or buffer) leaves no hook armed behind it.
void plixdos_rte() {
  in_completion = true;
  on_rte = 0;
  switch (plixdos_rte_action) {
    case 48:
      // Drops the Fgetdta function word; the caller's trap frame must be on top again before
      // get_sp_before_trap looks for it.
      r[15] += 2;
      plixdos_dta = uint32_t(r[0]) & 0xFFFFFF;
      {
        bool invalid = false;
        get_sp_before_trap(&invalid);
        if (!invalid) plixdos_fsfirst(plixdos_args);
      }
      plixdos_finished();
      plixdos_final_rte();
      break;
    case 64:
      r[15] += 4;
      plixdos_finished();
      // TOS freed its placeholder; the caller still learns that its last bytes were lost.
      if (plixdos_close_lost_data) r[0] = -36;
      plixdos_close_lost_data = false;
      plixdos_final_rte();
      break;
    case 176:
      // The 16 bytes of a Pexec call: function and mode words, then three longs.
      r[15] += 16;
      plixdos_Pexec();
      break;
    case 192: {
      plixdos_save_sr = sr;  // the interrupted Cconrs resumes with its own SR
      sr |= SR_IPL;
      plixdos_push_l(plixdos_Pexec_list[plixdos_Pexec_list_ptr]);
      plixdos_push_w(0x49);
      plixdos_call_tos(208);
      break;
    }
    case 208:
      // Drops the Mfree's long and word. No final RTE follows, because the interrupted Pterm or
      // Cconrs still has to continue in TOS.
      r[15] += 6;
      plixdos_finished();
      break;
    case 224:  // a refused program's basepage is freed: the caller gets the error
      r[15] += 6;
      r[0] = plixdos_Pexec_error;
      plixdos_finished();
      plixdos_final_rte();
      break;
    default:
      // Actions with 3 in the low four bits finish an Fdup for a new file: 35 is 2 * 16 + 3.
      if ((plixdos_rte_action & 15) != 3) break;
      r[15] += 4;
      if (r[0] >= PLIXDOS_FIRST_HANDLE && r[0] <= PLIXDOS_LAST_HANDLE) {
        if (!plixdos_file[r[0]].open) {
          plixdos_file[r[0]] = plixdos_new_file;
          TRACE_LOG(LOGSECTION_GEMDOS, "file handle = %d, process %d\n", int(r[0]), plixdos_Pexec_list_ptr);
          // Blanked after the copy so that only the table entry refers to the open file.
          plixdos_new_file = plixdos_file_struct();
          plixdos_finished();
          plixdos_final_rte();
        } else {
          // TOS returned a number our table still has open. It stays taken in TOS, so another Fdup
          // of handle 3 yields a different one.
          plixdos_push_w(3);
          plixdos_push_w(0x45);
          plixdos_call_tos(35);
        }
      } else {
        plixdos_close_file(&plixdos_new_file);
        // A negative TOS error reaches the caller as it is; a handle outside our range becomes
        // -65, GEMDOS's internal error.
        if (r[0] >= 0) r[0] = -65;
        plixdos_finished();
        plixdos_final_rte();
      }
      break;
  }
  // Cleared last, since plixdos_call_tos reads it when a case above chains another call.
  in_completion = false;
}
