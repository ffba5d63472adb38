// Line 4: MOVE from SR, MOVE to CCR, MOVE to SR. MOVE from SR is not privileged on the 68000;
// MOVE from CCR belongs to later processors.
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
