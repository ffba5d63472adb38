// Line 4: JSR, JMP, RTS, RTR, RTE, TRAP and TRAPV, and the dispatch of 0x4E40-0x4E7F. Every
// change of flow here ends in the operating-system intercept, which looks at the new pc.
#include "core/core.h"
#include "cpu/line4_internal.h"
#include "storage/storage.h"
#include "video/video.h"

uint8_t Tos = 0;

void m68k_line_4_stuff() { m68k_jump_line_4_stuff[ir & 0x3F](); }

namespace {

// Internal time before the address calculation of JSR and JMP.
inline void jump_lead_time() {
  const int mode = m68k_mode();
  if (mode == 2) M68000.InstructionTime(4);
  else if (!(mode == 7 && m68k_reg_m() == 1)) M68000.InstructionTime(2);
}

inline uint32_t return_address() { return (pc & 0xFFFFFF) | pc_high_byte; }

}  // namespace

// The target's first word is read before anything is pushed, so an odd or unmapped target
// faults with nothing on the stack; its frame holds pc past the extension words (JMP's holds
// the address after the opcode). The word is kept for the new prefetch (a push over it does
// not change the opcode executed there) but held back while the push runs, so a push that
// faults hands the exception handler no stale opcode.
void m68k_jsr() {
  jump_lead_time();
  m68k_get_effective_address();
  const uint32_t target = effective_address;
  M68000.TruePc = pc;
  M68000.InstructionTimeRound(4);
  m68k_check_jump_target(target);
  M68000.InstructionTimeRound(8);
  M68000.FetchForCall(target);
  M68000.HasPrefetchedOpcode = false;
  m68k_push_l(int32_t(return_address()));
  M68000.HasPrefetchedOpcode = true;
  m68k_set_pc(target);
  intercept_os();
}

void m68k_jmp() {
  jump_lead_time();
  const uint32_t true_pc = M68000.TruePc;
  m68k_get_effective_address();
  M68000.TruePc = true_pc;
  const uint32_t target = effective_address;
  M68000.InstructionTimeRound(4);
  m68k_check_jump_target(target);
  m68k_set_pc(target);
  intercept_os();
}

// The stack words are popped before the target is checked.
void m68k_rts() {
  M68000.InstructionTime(12);
  M68000.InstructionTimeRound(4);
  effective_address = m68k_lpeek(uint32_t(r[15]));
  r[15] = m68k_add32(r[15], 4);
  m68k_check_jump_target(effective_address);
  m68k_set_pc(effective_address);
  intercept_os();
}

void m68k_rtr() {
  M68000.InstructionTime(16);
  M68000.InstructionTimeRound(4);
  const uint16_t ccr = m68k_dpeek(uint32_t(r[15]));
  r[15] = m68k_add32(r[15], 2);
  sr = uint16_t(((sr & 0xFF00) | (ccr & 0xFF)) & SR_VALID_BITMASK);
  effective_address = m68k_lpeek(uint32_t(r[15]));
  r[15] = m68k_add32(r[15], 4);
  m68k_check_jump_target(effective_address);
  m68k_set_pc(effective_address);
  intercept_os();
}

// RTE also finishes the work of the operating-system intercepts that asked to be called back
// when the exception they are nested in returns (on_rte, at the depth they recorded).
void m68k_rte() {
  if (!m68k_supervisor()) {
    exception(8, EA_INST, 0);
    return;
  }
  M68000.InstructionTime(16);
  M68000.InstructionTimeRound(4);
  M68000.PerformRte();
  bool intercept = true;
  if (on_rte && on_rte_interrupt_depth == interrupt_depth) {
    switch (on_rte) {
      case 1:  // a host-folder GEMDOS call answered through a nested TOS call
        plixdos_rte();
        intercept = false;
        break;
      case 2:
        on_rte = 0;
        M68000.SetPC(on_rte_return_address);
        extended_monitor_hack();
        break;
      case 3:
        on_rte = 0;
        extended_monitor_hack();
        break;
      case 4:  // the extended monitor's screen allocation returned
        extended_monitor_screen_allocated();
        break;
      case 5:  // line-F exception: its frame did not count
        interrupt_depth++;
        break;
    }
  }
  interrupt_depth--;
  ioaccess |= IOACCESS_FLAG_FOR_CHECK_INTRS;
  // Pterm: one intercept per process that ends.
  if (plixdos_command == 0x4C) {
    if (Tos == plixdos_Pexec_list_ptr) intercept = false;
    else Tos = uint8_t(plixdos_Pexec_list_ptr);
  }
  if (intercept) intercept_os();
}

// TRAP #n through vector 32 + n. The first TOS handlers seen for GEMDOS, BIOS and XBIOS (at or
// above the ROM start) are recorded for the intercepts.
void m68k_trap() {
  M68000.InstructionTimeRound(8);
  const int n = ir & 15;
  const uint32_t v = m68k_vector(4 * (32 + uint32_t(n)));
  uint32_t* recorded = nullptr;
  if (n == 1) recorded = &os_gemdos_vector;
  else if (n == 13) recorded = &os_bios_vector;
  else if (n == 14) recorded = &os_xbios_vector;
  if (recorded && *recorded == 0 && v >= rom_addr) *recorded = v;
  M68000.Interrupt(v);
  M68000.InstructionTime(22);
  M68000.InstructionTimeRound(4);
  intercept_os();
}

void m68k_trapv() {
  if (sr & SR_V) {
    M68000.Interrupt(m68k_vector(0x1C));
    M68000.InstructionTimeRound(0);
    M68000.InstructionTime(30);
    M68000.InstructionTimeRound(4);
  } else {
    M68000.PrefetchIrc();
  }
}
