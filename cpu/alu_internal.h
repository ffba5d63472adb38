// Arithmetic and logic instructions of lines 5, 8, 9, B, C and D: size traits shared by their
// templates, the X N Z V C rules of add and subtract, and the handlers the line tables install.
#pragma once

#include <array>
#include <type_traits>
#include <utility>

#include "cpu/cpu_internal.h"
#include "cpu/ea_dest.h"
#include "cpu/ea_source.h"

// Operand size in bytes: 1, 2 or 4. Each trait is resolved at compile time, so a template
// instantiated per size never tests the size while it runs.
template <int N>
using m68k_sint = std::conditional_t<N == 1, int8_t, std::conditional_t<N == 2, int16_t, int32_t>>;
template <int N>
using m68k_uint = std::make_unsigned_t<m68k_sint<N>>;
template <int N>
constexpr uint32_t m68k_msb = 1u << (N * 8 - 1);

template <int N>
inline m68k_sint<N> m68k_src() {
  if constexpr (N == 1) return m68k_src_b;
  else if constexpr (N == 2) return m68k_src_w;
  else return m68k_src_l;
}
template <int N>
inline m68k_sint<N> m68k_dest_value() {
  if constexpr (N == 1) return m68k_dest_b();
  else if constexpr (N == 2) return m68k_dest_w();
  else return m68k_dest_l();
}
template <int N>
inline void m68k_write_dest(m68k_sint<N> v) {
  if constexpr (N == 1) m68k_write_dest_b(v);
  else if constexpr (N == 2) m68k_write_dest_w(v);
  else m68k_write_dest_l(v);
}
// The low byte, word or all of a data register, leaving the rest alone.
template <int N>
inline void m68k_write_reg(int n, m68k_sint<N> v) {
  m68k_dest = &r[n];
  m68k_write_dest<N>(v);
}
template <int N>
inline m68k_sint<N> m68k_reg_value(int n) {
  return m68k_sint<N>(r[n]);
}

template <int N>
inline void m68k_get_source() {
  if constexpr (N == 1) M68000.GetSourceByte();
  else if constexpr (N == 2) M68000.GetSourceWord();
  else M68000.GetSourceLong();
}
template <int N>
inline void m68k_get_source_not_a() {
  if constexpr (N == 1) M68000.GetSourceByteNotA();
  else if constexpr (N == 2) M68000.GetSourceWordNotA();
  else M68000.GetSourceLongNotA();
}
// Handlers specialised per source mode: SM is a mode class of ea_source.h (0-11), or -1 to
// decode the mode from ir through the operand tables.
template <int N, int SM = -1>
M68K_ALWAYS_INLINE void m68k_get_source_m() {
  if constexpr (SM >= 0) m68k_ea::Source<N, SM>();
  else m68k_get_source<N>();
}
template <int N, int SM = -1>
M68K_ALWAYS_INLINE void m68k_get_source_not_a_m() {
  if constexpr (SM == 1) m68k_unrecognised();  // as the NotA tables hold
  else if constexpr (SM >= 0) m68k_ea::Source<N, SM>();
  else m68k_get_source_not_a<N>();
}
// A register or immediate source (the long forms take longer with them).
template <int SM = -1>
inline bool m68k_register_or_immediate_source() {
  if constexpr (SM >= 0) return SM < 2 || SM == 11;
  else return m68k_mode() < 2 || (ir & 0x3F) == 0x3C;
}
// The table of F::run<SM> for the twelve mode classes.
template <class F, size_t... I>
constexpr std::array<m68k_handler, 12> m68k_by_source_mode(std::index_sequence<I...>) {
  return {{&F::template run<int(I)>...}};
}
template <class F>
constexpr std::array<m68k_handler, 12> m68k_by_source_mode() {
  return m68k_by_source_mode<F>(std::make_index_sequence<12>());
}

template <int N>
inline void m68k_get_dest_not_a() {
  if constexpr (N == 1) M68000.GetDestByteNotA();
  else if constexpr (N == 2) M68000.GetDestWordNotA();
  else M68000.GetDestLongNotA();
}
template <int N>
inline void m68k_get_dest_not_a_faster_for_d() {
  if constexpr (N == 1) M68000.GetDestByteNotAFasterForD();
  else if constexpr (N == 2) M68000.GetDestWordNotAFasterForD();
  else M68000.GetDestLongNotAFasterForD();
}
// Handlers specialised per destination mode: DM is a mode class of ea_dest.h (2-8), or -1 to
// decode the mode from ir through the operand tables.
template <int N, int DM = -1>
M68K_ALWAYS_INLINE void m68k_get_dest_not_a_m() {
  if constexpr (DM >= 2) m68k_ea::GetDest<N, DM>();
  else m68k_get_dest_not_a<N>();
}
// The table of F::run<DM> for the memory destination classes 2-8 (entries 0, 1 unused).
template <class F, size_t... I>
constexpr std::array<m68k_handler, 9> m68k_by_dest_mode(std::index_sequence<I...>) {
  return {{nullptr, nullptr, &F::template run<int(I) + 2>...}};
}
template <class F>
constexpr std::array<m68k_handler, 9> m68k_by_dest_mode() {
  return m68k_by_dest_mode<F>(std::make_index_sequence<7>());
}

template <int N>
inline uint32_t m68k_peek_sized(uint32_t address) {
  if constexpr (N == 1) return m68k_peek(address);
  else if constexpr (N == 2) return m68k_dpeek(address);
  else return m68k_lpeek(address);
}
template <int N>
inline void m68k_set_dest_sized(uint32_t address) {
  if constexpr (N == 1) m68k_set_dest_b(address);
  else if constexpr (N == 2) m68k_set_dest_w(address);
  else m68k_set_dest_l(address);
}

// (An)+ and -(An) step by the size, except that a byte through A7 keeps the stack even.
template <int N>
constexpr uint32_t m68k_step(int areg) {
  return (N == 1 && areg == 7) ? 2 : N;
}
// Address register arithmetic wraps at 32 bits.
inline uint32_t m68k_areg_add(int areg, uint32_t delta) {
  r[8 + areg] = int32_t(uint32_t(r[8 + areg]) + delta);
  return uint32_t(r[8 + areg]);
}
inline uint32_t m68k_areg_sub(int areg, uint32_t delta) {
  r[8 + areg] = int32_t(uint32_t(r[8 + areg]) - delta);
  return uint32_t(r[8 + areg]);
}

// Flags of dest + src (+ X) and dest - src (- X). Extended forms only clear Z, so a chain of
// ADDX/SUBX over a multi-precision value leaves Z set only when every part is zero.
template <int N, bool Extended = false>
inline void m68k_flags_add(uint32_t s, uint32_t d, uint32_t res) {
  constexpr uint32_t msb = m68k_msb<N>;
  constexpr uint32_t mask = msb | (msb - 1);
  uint16_t f = 0;
  if (res & msb) f |= SR_N;
  if (((s ^ res) & (d ^ res)) & msb) f |= SR_V;
  if (((s & d) | (~res & (s | d))) & msb) f |= SR_X | SR_C;
  if constexpr (Extended) {
    sr = uint16_t((sr & ~(SR_X | SR_N | SR_V | SR_C | ((res & mask) ? SR_Z : 0))) | f);
  } else {
    if (!(res & mask)) f |= SR_Z;
    sr = uint16_t((sr & ~(SR_X | SR_N | SR_Z | SR_V | SR_C)) | f);
  }
}
template <int N, bool Extended = false>
inline void m68k_flags_sub(uint32_t s, uint32_t d, uint32_t res) {
  constexpr uint32_t msb = m68k_msb<N>;
  constexpr uint32_t mask = msb | (msb - 1);
  uint16_t f = 0;
  if (res & msb) f |= SR_N;
  if (((s ^ d) & (res ^ d)) & msb) f |= SR_V;
  if (((s & ~d) | (res & (s | ~d))) & msb) f |= SR_X | SR_C;
  if constexpr (Extended) {
    sr = uint16_t((sr & ~(SR_X | SR_N | SR_V | SR_C | ((res & mask) ? SR_Z : 0))) | f);
  } else {
    if (!(res & mask)) f |= SR_Z;
    sr = uint16_t((sr & ~(SR_X | SR_N | SR_Z | SR_V | SR_C)) | f);
  }
}
// Compare: N Z V C of dest - src, X kept.
template <int N>
inline void m68k_flags_cmp(uint32_t s, uint32_t d, uint32_t res) {
  uint16_t x = sr & SR_X;
  m68k_flags_sub<N>(s, d, res);
  sr = uint16_t((sr & ~SR_X) | x);
}

// instr_quick.cpp
void m68k_addq_b();
void m68k_addq_w();
void m68k_addq_l();
void m68k_subq_b();
void m68k_subq_w();
void m68k_subq_l();
void m68k_dbCC_or_sCC();
void m68k_dbcc();  // DBcc alone
m68k_handler m68k_dbcc_handler(int condition);  // DBcc for one condition
m68k_handler m68k_quick_handler(uint16_t op);   // ADDQ, SUBQ by destination; or nullptr

// instr_logic.cpp: OR, AND, EOR, EXG
void m68k_or_b_to_dN();
void m68k_or_w_to_dN();
void m68k_or_l_to_dN();
void m68k_or_b_from_dN_or_sbcd();
void m68k_or_w_from_dN();
void m68k_or_l_from_dN();
void m68k_and_b_to_dN();
void m68k_and_w_to_dN();
void m68k_and_l_to_dN();
void m68k_and_b_from_dN_or_abcd();
void m68k_and_w_from_dN_or_exg_like();
void m68k_and_l_from_dN_or_exg_unlike();
void m68k_eor_b();
void m68k_eor_w();
void m68k_eor_l();
void m68k_exg_like();    // EXG Dx,Dy / Ax,Ay
void m68k_exg_unlike();  // EXG Dx,Ay

// instr_addsub.cpp: ADD, ADDA, SUB, SUBA (ADDX and SUBX share the Dn-source slots)
void m68k_add_b_to_dN();
void m68k_add_w_to_dN();
void m68k_add_l_to_dN();
void m68k_add_b_from_dN();
void m68k_add_w_from_dN();
void m68k_add_l_from_dN();
void m68k_adda_w();
void m68k_adda_l();
void m68k_sub_b_to_dN();
void m68k_sub_w_to_dN();
void m68k_sub_l_to_dN();
void m68k_sub_b_from_dN();
void m68k_sub_w_from_dN();
void m68k_sub_l_from_dN();
void m68k_suba_w();
void m68k_suba_l();

// instr_addsub.cpp: ADDX and SUBX, Dy,Dx (register mode 000) or -(Ay),-(Ax) (mode 001)
void m68k_addx_b();
void m68k_addx_w();
void m68k_addx_l();
void m68k_subx_b();
void m68k_subx_w();
void m68k_subx_l();

// instr_compare.cpp: CMP, CMPA, CMPM
void m68k_cmp_b();
void m68k_cmp_w();
void m68k_cmp_l();
void m68k_cmpa_w();
void m68k_cmpa_l();
void m68k_cmpm_b();
void m68k_cmpm_w();
void m68k_cmpm_l();

// The handlers of lines 8, 9, B, C and D specialised for an opcode's source mode (<ea>,Dn and
// <ea>,An forms), or nullptr where the decode table's own handler serves.
m68k_handler m68k_addsub_handler(uint16_t op);  // instr_addsub.cpp
m68k_handler m68k_logic_handler(uint16_t op);   // instr_logic.cpp (with EOR Dn,Dn)
m68k_handler m68k_compare_handler(uint16_t op); // instr_compare.cpp

// instr_bcd.cpp: ABCD and SBCD, Dy,Dx or -(Ay),-(Ax)
void m68k_abcd();
void m68k_sbcd();
