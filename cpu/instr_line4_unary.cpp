// Line 4: NEGX, CLR, NEG, NOT, TST, TAS and NBCD. The read-modify-write forms read their
// destination first (a fault on it is reported as a read), prefetch, then write.
#include "cpu/line4_internal.h"

namespace {

inline bool register_mode() { return m68k_mode() == 0; }

// Memory forms pay the write after the operand (a fault on the operand comes first); the
// long register forms have two internal cycles.
template <int N>
inline uint32_t unary_dest() {
  M68000.ReadBeforeWrite = true;
  m68k_get_dest_not_a<N>();
  if (!register_mode()) M68000.InstructionTime(N == 4 ? 8 : 4);
  else if constexpr (N == 4) M68000.InstructionTime(2);
  return uint32_t(m68k_dest_value<N>());
}

template <int N>
inline void unary_write(uint32_t res) {
  M68000.PrefetchIrc();
  m68k_write_dest<N>(m68k_sint<N>(res));
}

template <int N>
inline void neg() {
  const uint32_t d = unary_dest<N>();
  const uint32_t res = 0u - d;
  unary_write<N>(res);
  m68k_flags_sub<N>(d, 0, res);
}

// X is subtracted too; Z is only ever cleared, so a chain of NEGX over a multi-precision
// value ends with Z set only when every part is zero.
template <int N>
inline void negx() {
  const uint32_t d = unary_dest<N>();
  const uint32_t res = 0u - d - ((sr & SR_X) ? 1u : 0u);
  unary_write<N>(res);
  m68k_flags_sub<N, true>(d, 0, res);
}

template <int N>
inline void not_() {
  const uint32_t res = ~unary_dest<N>();
  unary_write<N>(res);
  sr &= uint16_t(~(SR_N | SR_Z | SR_V | SR_C));
  m68k_set_nz_l(m68k_sint<N>(res));
}

// The 68000 reads the operand before clearing it.
template <int N>
inline void clr() {
  unary_dest<N>();
  unary_write<N>(0);
  sr = uint16_t((sr & ~(SR_N | SR_V | SR_C)) | SR_Z);
}

template <int N>
inline void tst() {
  int32_t v;
  if constexpr (N == 1) v = m68k_sint<1>(m68k_read_dest_b());
  else if constexpr (N == 2) v = m68k_sint<2>(m68k_read_dest_w());
  else v = m68k_read_dest_l();
  m68k_logic_flags_l(v);
  M68000.PrefetchIrc();
}

}  // namespace

void m68k_negx_b() { negx<1>(); }
void m68k_negx_w() { negx<2>(); }
void m68k_negx_l() { negx<4>(); }
void m68k_clr_b() { clr<1>(); }
void m68k_clr_w() { clr<2>(); }
void m68k_clr_l() { clr<4>(); }
void m68k_neg_b() { neg<1>(); }
void m68k_neg_w() { neg<2>(); }
void m68k_neg_l() { neg<4>(); }
void m68k_not_b() { not_<1>(); }
void m68k_not_w() { not_<2>(); }
void m68k_not_l() { not_<4>(); }
void m68k_tst_b() { tst<1>(); }
void m68k_tst_w() { tst<2>(); }
void m68k_tst_l() { tst<4>(); }

// TAS: N and Z from the byte as read, V and C cleared, then bit 7 set. The immediate slot
// (0x4AFC) is ILLEGAL.
void m68k_tas() {
  if ((ir & 0x3F) == 0x3C) {
    exception(4, EA_INST, 0);
    return;
  }
  M68000.ReadBeforeWrite = true;
  M68000.GetDestByteNotA();
  if (!register_mode()) M68000.InstructionTime(6);
  const int8_t v = m68k_dest_b();
  m68k_logic_flags_b(v);
  m68k_write_dest_b(int8_t(v | 0x80));
  M68000.PrefetchIrc();
}

// NBCD: 0 - v - X in decimal. The low digit borrows 6, a borrow out of the byte 0x60; C and X
// are that borrow. N follows the result's bit 7 and V is set when the decimal correction
// clears the bit 7 of the binary difference (the processor's undocumented flags); Z is only
// ever cleared, as for SBCD.
void m68k_nbcd() {
  M68000.InstructionTime(register_mode() ? 2 : 4);
  M68000.ReadBeforeWrite = true;
  M68000.GetDestByteNotA();
  const int v = uint8_t(m68k_dest_b());
  const int x = (sr & SR_X) ? 1 : 0;
  const int binary = -v - x;
  int t = binary;
  if (-(v & 0xF) - x < 0) t -= 6;
  const bool borrow = t < 0;
  if (borrow) t -= 0x60;
  const uint8_t res = uint8_t(t);
  M68000.PrefetchIrc();
  m68k_write_dest_b(int8_t(res));
  uint16_t f = sr & uint16_t(~(SR_X | SR_N | SR_V | SR_C));
  if (borrow) f |= SR_X | SR_C;
  if (res & 0x80) f |= SR_N;
  if ((binary & 0x80) && !(res & 0x80)) f |= SR_V;
  if (res) f &= uint16_t(~SR_Z);
  sr = f;
}
