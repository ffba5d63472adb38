// Line 4: PEA and SWAP, LEA, CHK, LINK and UNLK, MOVE to and from USP.
#include "cpu/line4_internal.h"

namespace {

inline bool index_mode() {
  const int mode = m68k_mode();
  return mode == 6 || (mode == 7 && m68k_reg_m() == 3);
}

// The index modes spend two internal cycles before the address calculation. On the bus grid
// they share a slot with the calculation's own rounding, so they are charged before it and
// given back after it: the processor's count for LEA d8(An,Xn) is 12, an aligned start still
// ends on the grid at 16.
inline void control_address() {
  if (index_mode()) {
    M68000.InstructionTime(2);
    m68k_get_effective_address();
    M68000.InstructionTime(-2);
  } else {
    m68k_get_effective_address();
  }
}

void swap() {
  const int n = m68k_reg_m();
  const uint32_t v = uint32_t(r[n]);
  r[n] = int32_t((v << 16) | (v >> 16));
  M68000.PrefetchIrc();
  m68k_logic_flags_l(r[n]);
}

// The push has the destination check of a long: odd stack, user-mode I/O and ROM fault.
void pea() {
  control_address();
  M68000.InstructionTimeRound(8);
  const bool absolute_short = m68k_mode() == 7 && m68k_reg_m() == 0;
  if (!absolute_short) M68000.PrefetchIrc();
  m68k_push_l(int32_t(effective_address));
  if (absolute_short) M68000.PrefetchIrc();
}

// CHK traps through vector 6.
void chk_trap(int extra) {
  M68000.InstructionTime(extra);
  M68000.Interrupt(m68k_vector(0x18));
  M68000.InstructionTime(30);
  M68000.InstructionTimeRound(4);
}

}  // namespace

void m68k_pea_or_swap() {
  if (m68k_mode() == 0) swap();
  else pea();
}

void m68k_lea() {
  control_address();
  M68000.PrefetchIrc();
  r[8 + m68k_reg_n()] = int32_t(effective_address);
}

// CHK <ea>,Dn: Dn.w below 0 traps with N set, above the bound with N clear. Z, V and C are
// cleared, Z set again for Dn.w = 0. The processor compares Dn - bound first and takes two
// cycles more on the way to the negative trap unless that difference, as a 16-bit value,
// came out above zero.
void m68k_chk() {
  M68000.GetSourceWordNotA();
  M68000.InstructionTime(4);
  const int16_t d = int16_t(r[m68k_reg_n()]);
  const int16_t bound = m68k_src_w;
  sr &= uint16_t(~(SR_N | SR_Z | SR_V | SR_C));
  if (d == 0) sr |= SR_Z;
  if (d < 0) {
    sr |= SR_N;
    chk_trap(int16_t(uint16_t(d) - uint16_t(bound)) > 0 ? 0 : 2);
  } else if (d > bound) {
    chk_trap(0);
  } else {
    M68000.PrefetchIrc();
    M68000.InstructionTime(2);
  }
}

// LINK An,#d: push An, An = A7, A7 += d. LINK A7 pushes A7 as it was before the push.
void m68k_link() {
  M68000.InstructionTime(12);
  const int16_t d = int16_t(m68k_fetchW());
  pc += 2;
  const int an = 8 + m68k_reg_m();
  const int32_t v = r[an];
  r[15] = m68k_sub32(r[15], 4);
  m68k_set_dest_l(uint32_t(r[15]));
  m68k_write_dest_l(v);
  r[an] = r[15];
  r[15] = m68k_add32(r[15], d);
  M68000.PrefetchIrc();
}

// UNLK An: A7 = An + 4, An = the long at An (for A7 the popped long wins). The long is read
// before A7 changes, so a fault leaves A7 as it was.
void m68k_unlk() {
  M68000.InstructionTime(8);
  const int an = 8 + m68k_reg_m();
  M68000.TruePc = pc + 2;
  abus = uint32_t(r[an]);
  M68000.m68kReadLFromAddr();
  M68000.PrefetchIrc();
  r[15] = m68k_add32(r[an], 4);
  r[an] = m68k_src_l;
}

void m68k_move_to_usp() {
  if (!m68k_supervisor()) {
    exception(8, EA_INST, 0);
    return;
  }
  other_sp = r[8 + m68k_reg_m()];
  M68000.PrefetchIrc();
}

void m68k_move_from_usp() {
  if (!m68k_supervisor()) {
    exception(8, EA_INST, 0);
    return;
  }
  r[8 + m68k_reg_m()] = other_sp;
  M68000.PrefetchIrc();
}
