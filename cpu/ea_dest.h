// Destination operand handlers as inline templates over size and mode, for handlers
// specialised per destination mode. MODE 2-6 are bits 5-3 of the opcode, 7 and 8 mode 7 with
// register 0 and 1 (abs.W, abs.L). Each charges the mode's time, takes its extension words and
// leaves m68k_dest on the operand through the destination check. FASTER: the faster-for-D
// tables, which move TruePc for abs.W and abs.L only for word and long.
#pragma once

#include "cpu/ea_common.h"

namespace m68k_ea {

template <int N>
M68K_ALWAYS_INLINE void SetDest(uint32_t address) {
  const uint32_t a = address & 0xFFFFFF;
  if ((N == 1 || !(a & 1)) && a + (N == 4 ? 4 : 1) <= himem &&
      (a >= 0x800 || ((sr & SR_SUPER) && a >= 8))) [[likely]] {
    abus = a;
    m68k_dest = reinterpret_cast<int32_t*>((N == 1   ? Mem_End_minus_1
                                            : N == 2 ? Mem_End_minus_2
                                                     : Mem_End_minus_4) - a);
    return;
  }
  if constexpr (N == 1) m68k_set_dest_b(address);
  else if constexpr (N == 2) m68k_set_dest_w(address);
  else m68k_set_dest_l(address);
}

template <int N, int MODE, bool FASTER = false>
M68K_ALWAYS_INLINE void Dest() {
  static_assert(MODE >= 2 && MODE <= 8);
  if constexpr (MODE == 2) {
    M68000.InstructionTimeRound(ea_time<N>(4));
    SetDest<N>(uint32_t(r[8 + m68k_reg_m()]));
  } else if constexpr (MODE == 3) {
    // A faulting word destination leaves An stepped, a long one leaves it unchanged.
    M68000.InstructionTimeRound(ea_time<N>(4));
    int32_t& an = r[8 + m68k_reg_m()];
    const uint32_t a = uint32_t(an);
    if constexpr (N == 2) {
      an = m68k_add32(an, 2);
      SetDest<N>(a);
    } else {
      SetDest<N>(a);
      an = m68k_add32(an, ea_step<N>(m68k_reg_m()));
    }
  } else if constexpr (MODE == 4) {
    M68000.InstructionTimeRound(ea_time<N>(6));
    int32_t& an = r[8 + m68k_reg_m()];
    an = m68k_sub32(an, ea_step<N>(m68k_reg_m()));
    if (N < 4 && M68000.ReadBeforeWrite) M68000.TruePc += 2;
    SetDest<N>(uint32_t(an));
  } else if constexpr (MODE == 5) {
    M68000.InstructionTimeRound(ea_time<N>(8));
    const int16_t d = int16_t(m68k_fetchW());
    pc += 2;
    SetDest<N>(uint32_t(r[8 + m68k_reg_m()]) + uint32_t(int32_t(d)));
  } else if constexpr (MODE == 6) {
    M68000.InstructionTimeRound(ea_time<N>(10));
    m68k_iriwo = m68k_fetchW();
    pc += 2;
    SetDest<N>(m68k_indexed_address(uint32_t(r[8 + m68k_reg_m()]), m68k_iriwo));
  } else if constexpr (MODE == 7) {
    M68000.InstructionTimeRound(ea_time<N>(8));
    const int16_t a = int16_t(m68k_fetchW());
    pc += 2;
    if (M68000.ReadBeforeWrite && !(FASTER && N == 1)) M68000.TruePc += 2;
    SetDest<N>(uint32_t(int32_t(a)));
  } else {
    M68000.InstructionTimeRound(ea_time<N>(12));
    const uint32_t a = m68k_fetchL();
    pc += 4;
    if (M68000.ReadBeforeWrite && !(FASTER && N == 1)) M68000.TruePc += 4;
    SetDest<N>(a);
  }
}

// As the destination wrappers of cpu_internal.h: a fault pushes pc + 2 unless the destination
// was read first.
template <int N, int MODE, bool FASTER = false>
M68K_ALWAYS_INLINE void GetDest() {
  if (!M68000.ReadBeforeWrite) M68000.TruePc = pc + 2;
  Dest<N, MODE, FASTER>();
}

// The destination mode class of an opcode's bits 5-0 in the numbering above; 0 for the
// register modes and 9 for mode 7 beyond abs.L.
constexpr int DestModeOf(uint16_t op) {
  const int mode = (op >> 3) & 7;
  if (mode < 2) return 0;
  return mode < 7 ? mode : ((op & 7) < 2 ? 7 + (op & 7) : 9);
}

}  // namespace m68k_ea
