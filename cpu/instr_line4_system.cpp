// Line 4: the system-control instructions: MOVE from SR, MOVE to CCR and SR, RESET, NOP,
// STOP, and the later processors' MOVE from CCR, RTD and MOVEC (illegal here). MOVE from SR
// is not privileged on the 68000.
#include "core/core.h"
#include "cpu/line4_internal.h"

// The 68000 reads the destination before storing SR in it.
void m68k_move_from_sr() {
  M68000.ReadBeforeWrite = true;
  M68000.GetDestWordNotA();
  M68000.PrefetchIrc();
  M68000.InstructionTime(m68k_mode() == 0 ? 2 : 4);
  m68k_write_dest_w(int16_t(sr));
}

void m68k_move_from_ccr() { exception(4, EA_INST, 0); }

void m68k_move_to_ccr() {
  M68000.GetSourceWordNotA();
  M68000.PrefetchIrc();
  sr = uint16_t(((sr & 0xFF00) | (uint16_t(m68k_src_w) & 0xFF)) & SR_VALID_BITMASK);
  M68000.InstructionTime(8);
}

// Privileged. Clearing S switches to the user stack, setting T traces the next instruction,
// and the new mask is checked against pending interrupts after this instruction.
void m68k_move_to_sr() {
  if (!m68k_supervisor()) {
    exception(8, EA_INST, 0);
    return;
  }
  if (m68k_mode() == 1) {
    m68k_unrecognised();
    return;
  }
  M68000.GetSourceWord();
  M68000.InstructionTime(8);
  sr = uint16_t(m68k_src_w) & SR_VALID_BITMASK;
  M68000.PrefetchIrc();
  if (!(sr & SR_SUPER)) change_to_user_mode();
  if (sr & SR_TRACE) ioaccess = (ioaccess & ~IOACCESS_NUMBER_MASK) | TRACE_BIT_JUST_SET;
  ioaccess |= IOACCESS_FLAG_FOR_CHECK_INTRS;
}

// RESET drives the reset line of the chips; the processor itself keeps its registers.
void m68k_reset() {
  if (!m68k_supervisor()) {
    exception(8, EA_INST, 0);
    return;
  }
  reset_peripherals(false);
  M68000.InstructionTime(128);
  M68000.PrefetchIrc();
}

void m68k_nop() { M68000.PrefetchIrc(); }

// STOP #x loads SR and halts: pc is set back to the STOP opcode, which runs again each time an
// instruction is due until an interrupt or exception calls Unstop. While halted, a busy
// blitter lets time pass in bus slots; otherwise the time slice ends at once. The privilege
// check belongs to the first pass only: STOP may have left supervisor mode itself.
void m68k_stop() {
  if (cpu_stopped) {
    m68k_set_pc(((pc - 2) & 0xFFFFFF) | pc_high_byte);
    if (Blit.Busy) M68000.InstructionTimeRound(4);
    else if (cpu_cycles > 0) cpu_cycles = 0;
    return;
  }
  if (!m68k_supervisor()) {
    exception(8, EA_INST, 0);
    return;
  }
  const uint16_t x = m68k_fetchW();
  pc += 2;
  M68000.InstructionTimeRound(4);
  sr = x & SR_VALID_BITMASK;
  if (!(sr & SR_SUPER)) change_to_user_mode();
  cpu_stopped = true;
  m68k_set_pc(((pc - 4) & 0xFFFFFF) | pc_high_byte);
  if (sr & SR_TRACE) ioaccess = (ioaccess & ~IOACCESS_NUMBER_MASK) | TRACE_BIT_JUST_SET;
  ioaccess |= IOACCESS_FLAG_FOR_CHECK_INTRS;
}

void m68k_rtd() { m68k_unrecognised(); }
void m68k_movec() { m68k_unrecognised(); }
