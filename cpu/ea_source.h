// Source operand handlers as inline templates over size and mode, so that handlers specialised
// per addressing mode read their operand without a call through the operand tables. Modes 0-6
// are bits 5-3 of the opcode; 7-11 stand for mode 7 with register 0-4 (abs.W, abs.L, d16(PC),
// d8(PC,Xn), #imm). Each charges the mode's effective-address time (rounded, before any
// extension word), takes its extension words and reads the operand into m68k_src_b/w/l.
#pragma once

#include "cpu/ea_common.h"

namespace m68k_ea {

template <int N>
inline void SetSource(int32_t v) {
  if constexpr (N == 1) m68k_src_b = int8_t(v);
  else if constexpr (N == 2) m68k_src_w = int16_t(v);
  else m68k_src_l = v;
}

// A read the current mode may make from RAM: above the protected low memory (or in supervisor
// mode) and below himem. a is the 24-bit address.
M68K_ALWAYS_INLINE bool RamReadable(uint32_t a) {
  return a < himem && (a >= 0x800 || (sr & SR_SUPER));
}

template <int N>
M68K_ALWAYS_INLINE int32_t RamRead(uint32_t a) {
  if constexpr (N == 1) return int8_t(Mem_End_minus_1[-int64_t(a)]);
  else if constexpr (N == 2) return int16_t(m68k_image_w(Mem_End_minus_2 - a));
  else return int32_t(m68k_image_l(Mem_End_minus_4 - a));
}

// RAM at once; everything else (and every fault) through the full read map.
template <int N>
M68K_ALWAYS_INLINE void ReadAt(uint32_t address) {
  const uint32_t a = address & 0xFFFFFF;
  if ((N == 1 || !(a & 1)) && RamReadable(a)) [[likely]] {
    SetSource<N>(RamRead<N>(a));
    return;
  }
  if constexpr (N == 1) M68000.ReadB(address);
  else if constexpr (N == 2) M68000.ReadW(address);
  else M68000.ReadL(address);
}

template <int N>
M68K_ALWAYS_INLINE void ReadAtAbus() {
  const uint32_t a = abus & 0xFFFFFF;
  if ((N == 1 || !(a & 1)) && RamReadable(a)) [[likely]] {
    abus = a;
    SetSource<N>(RamRead<N>(a));
    return;
  }
  if constexpr (N == 1) M68000.m68kReadBFromAddr();
  else if constexpr (N == 2) M68000.m68kReadWFromAddr();
  else M68000.m68kReadLFromAddr();
}

// PC-relative operands are read in program space.
template <int N>
M68K_ALWAYS_INLINE void ReadProgram(uint32_t a) {
  if (N > 1 && (a & 1)) address_error<N>(EA_FETCH, a);
  ReadAt<N>(a);
}

template <int N, int MODE>
M68K_ALWAYS_INLINE void Source() {
  static_assert(MODE >= 0 && MODE <= 11);
  if constexpr (MODE == 0) {
    SetSource<N>(r[m68k_reg_m()]);
  } else if constexpr (MODE == 1) {
    SetSource<N>(r[8 + m68k_reg_m()]);
  } else if constexpr (MODE == 2) {
    M68000.InstructionTimeRound(ea_time<N>(4));
    ReadAt<N>(uint32_t(r[8 + m68k_reg_m()]));
  } else if constexpr (MODE == 3) {
    // A word read that faults leaves An stepped; a long one leaves it unchanged.
    M68000.InstructionTimeRound(ea_time<N>(4));
    int32_t& an = r[8 + m68k_reg_m()];
    const uint32_t a = uint32_t(an);
    if constexpr (N == 2) {
      an = m68k_add32(an, 2);
      ReadAt<N>(a);
    } else {
      ReadAt<N>(a);
      an = m68k_add32(an, ea_step<N>(m68k_reg_m()));
    }
  } else if constexpr (MODE == 4) {
    M68000.InstructionTimeRound(ea_time<N>(6));
    int32_t& an = r[8 + m68k_reg_m()];
    an = m68k_sub32(an, ea_step<N>(m68k_reg_m()));
    if (N < 4) M68000.TruePc += 2;
    ReadAt<N>(uint32_t(an));
  } else if constexpr (MODE == 5) {
    M68000.InstructionTimeRound(ea_time<N>(8));
    const int16_t d = int16_t(m68k_fetchW());
    pc += 2;
    ReadAt<N>(uint32_t(r[8 + m68k_reg_m()]) + uint32_t(int32_t(d)));
  } else if constexpr (MODE == 6) {
    M68000.InstructionTimeRound(ea_time<N>(10));
    m68k_iriwo = m68k_fetchW();
    pc += 2;
    abus = m68k_indexed_address(uint32_t(r[8 + m68k_reg_m()]), m68k_iriwo);
    ReadAtAbus<N>();
  } else if constexpr (MODE == 7) {  // abs.W
    M68000.InstructionTimeRound(ea_time<N>(8));
    const int16_t a = int16_t(m68k_fetchW());
    pc += 2;
    M68000.TruePc += 2;
    ReadAt<N>(uint32_t(int32_t(a)));
  } else if constexpr (MODE == 8) {  // abs.L
    M68000.InstructionTimeRound(ea_time<N>(12));
    const uint32_t a = m68k_fetchL();
    pc += 4;
    M68000.TruePc += 4;
    ReadAt<N>(a);
  } else if constexpr (MODE == 9) {  // d16(PC): based on the extension word's address
    M68000.InstructionTimeRound(ea_time<N>(8));
    const uint32_t base = pc;
    const int16_t d = int16_t(m68k_fetchW());
    pc += 2;
    ReadProgram<N>(base + uint32_t(int32_t(d)));
  } else if constexpr (MODE == 10) {  // d8(PC,Xn)
    M68000.InstructionTimeRound(ea_time<N>(10));
    const uint32_t base = pc;
    m68k_iriwo = m68k_fetchW();
    pc += 2;
    abus = m68k_indexed_address(base, m68k_iriwo);
    if (N > 1 && (abus & 1)) address_error<N>(EA_FETCH, abus);
    ReadAtAbus<N>();
  } else {  // #imm
    if constexpr (N == 4) {
      M68000.InstructionTimeRound(8);
      m68k_src_l = int32_t(m68k_fetchL());
      pc += 4;
      M68000.TruePc += 4;
    } else {
      M68000.InstructionTimeRound(4);
      pc += 2;
      SetSource<N>(int16_t(m68k_fetchW()));
      M68000.TruePc += 2;
    }
  }
}

// The mode class of an opcode's bits 5-0 in the numbering above; 12 for 7/5-7/7.
constexpr int ModeOf(uint16_t op) {
  const int mode = (op >> 3) & 7;
  return mode < 7 ? mode : 7 + ((op & 7) < 5 ? (op & 7) : 5);
}

}  // namespace m68k_ea
