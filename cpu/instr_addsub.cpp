// Lines 9 and D: SUB, SUBA, SUBX, ADD, ADDA, ADDX. These charge their final prefetch unrounded
// and round once at the end, so their internal cycles share the last bus slot.
#include "cpu/alu_internal.h"

namespace {

template <bool Sub>
inline uint32_t arith(uint32_t d, uint32_t s) {
  return Sub ? d - s : d + s;
}

template <int N, bool Sub, bool Extended = false>
inline void arith_flags(uint32_t s, uint32_t d, uint32_t res) {
  if constexpr (Sub) m68k_flags_sub<N, Extended>(s, d, res);
  else m68k_flags_add<N, Extended>(s, d, res);
}

// Long sources: registers and immediate data take 4 more cycles, memory sources 2.
template <int SM>
inline int long_source_extra() {
  return m68k_register_or_immediate_source<SM>() ? 4 : 2;
}

// <ea>,Dn. Bytes cannot come from an address register; words and longs can.
template <int N, bool Sub, int SM = -1>
inline void arith_to_dn() {
  if constexpr (N == 1) m68k_get_source_not_a_m<N, SM>();
  else m68k_get_source_m<N, SM>();
  if constexpr (N == 4) M68000.InstructionTime(long_source_extra<SM>());
  M68000.PrefetchIrcNoRound();
  const int n = m68k_reg_n();
  const uint32_t s = m68k_uint<N>(m68k_src<N>());
  const uint32_t d = m68k_uint<N>(m68k_reg_value<N>(n));
  const uint32_t res = arith<Sub>(d, s);
  m68k_write_reg<N>(n, m68k_sint<N>(res));
  arith_flags<N, Sub>(s, d, res);
  M68000.InstructionTimeRound(0);
}

// <ea>,An: the source is sign-extended and the whole register changes; no flags.
template <int N, bool Sub, int SM = -1>
inline void arith_to_an() {
  m68k_get_source_m<N, SM>();
  M68000.InstructionTime(N == 2 ? 4 : long_source_extra<SM>());
  M68000.PrefetchIrcNoRound();
  int32_t& a = r[8 + m68k_reg_n()];
  a = int32_t(arith<Sub>(uint32_t(a), uint32_t(int32_t(m68k_src<N>()))));
  M68000.InstructionTimeRound(0);
}

// Dn,<ea> to memory: the destination is read first (a fault on it is reported as a read), and
// before the instruction's own cycles, so the fault comes that early.
template <int N, bool Sub, int DM = -1>
inline void arith_to_mem() {
  M68000.ReadBeforeWrite = true;
  m68k_get_dest_not_a_m<N, DM>();
  M68000.InstructionTime(N == 4 ? 8 : 4);
  const uint32_t s = m68k_uint<N>(m68k_reg_value<N>(m68k_reg_n()));
  const uint32_t d = m68k_uint<N>(m68k_dest_value<N>());
  M68000.PrefetchIrcNoRound();
  const uint32_t res = arith<Sub>(d, s);
  m68k_write_dest<N>(m68k_sint<N>(res));
  arith_flags<N, Sub>(s, d, res);
  M68000.InstructionTimeRound(0);
}

// A long at -(An) is read low word first: an odd An faults at An - 2, before An is lowered.
template <int N>
inline void predecrement_check(int areg) {
  if constexpr (N == 4) {
    const uint32_t low_word = uint32_t(r[8 + areg]) - 2;
    if (low_word & 1) address_error<2>(EA_READ, low_word);
  }
}

// ADDX/SUBX Dy,Dx or -(Ay),-(Ax): the source plus X; Z only cleared. In memory, the source
// register is lowered and read before the destination register is lowered, so with Ax = Ay the
// two operands are adjacent.
template <int N, bool Sub>
inline void extended() {
  const int x = m68k_reg_n(), y = m68k_reg_m();
  uint32_t s, d;
  if (m68k_mode() == 0) {
    if constexpr (N == 4) M68000.InstructionTime(4);
    M68000.PrefetchIrcNoRound();
    s = m68k_uint<N>(m68k_reg_value<N>(y));
    m68k_dest = &r[x];
    d = m68k_uint<N>(m68k_dest_value<N>());
  } else {
    // Bus order: 2 internal cycles, the source, the destination, the prefetch, the write.
    // A fault on either read comes after the cycles up to it; its frame holds opcode + 4.
    M68000.TruePc = pc + 2;
    M68000.InstructionTime(2);
    M68000.InstructionTimeRound(4);
    predecrement_check<N>(y);
    m68k_areg_sub(y, m68k_step<N>(y));
    s = m68k_uint<N>(m68k_peek_sized<N>(uint32_t(r[8 + y])));
    M68000.InstructionTimeRound(N == 4 ? 8 : 4);
    M68000.ReadBeforeWrite = true;
    predecrement_check<N>(x);
    m68k_areg_sub(x, m68k_step<N>(x));
    m68k_set_dest_sized<N>(uint32_t(r[8 + x]));
    d = m68k_uint<N>(m68k_dest_value<N>());
    M68000.PrefetchIrcNoRound();
    M68000.InstructionTime(N == 4 ? 12 : 4);
  }
  const uint32_t xbit = (sr & SR_X) ? 1 : 0;
  const uint32_t res = Sub ? d - s - xbit : d + s + xbit;
  m68k_write_dest<N>(m68k_sint<N>(res));
  arith_flags<N, Sub, true>(s, d, res);
  M68000.InstructionTimeRound(0);
}

template <int N, bool Sub>
struct ToDn {
  template <int SM> static void run() { arith_to_dn<N, Sub, SM>(); }
};
template <int N, bool Sub>
struct ToAn {
  template <int SM> static void run() { arith_to_an<N, Sub, SM>(); }
};

template <int N, bool Sub>
struct ToMem {
  template <int DM> static void run() { arith_to_mem<N, Sub, DM>(); }
};

// By the column of the opcode (bits 8-6) for columns 0-3 and 7; columns 4-6 by the
// destination mode.
template <bool Sub>
struct Columns {
  static constexpr std::array<m68k_handler, 9> mb = m68k_by_dest_mode<ToMem<1, Sub>>();
  static constexpr std::array<m68k_handler, 9> mw = m68k_by_dest_mode<ToMem<2, Sub>>();
  static constexpr std::array<m68k_handler, 9> ml = m68k_by_dest_mode<ToMem<4, Sub>>();
  static m68k_handler to_memory(int column, int dm) {
    if (dm < 2 || dm > 8) return nullptr;
    return column == 4 ? mb[dm] : column == 5 ? mw[dm] : ml[dm];
  }
  static constexpr std::array<m68k_handler, 12> b = m68k_by_source_mode<ToDn<1, Sub>>();
  static constexpr std::array<m68k_handler, 12> w = m68k_by_source_mode<ToDn<2, Sub>>();
  static constexpr std::array<m68k_handler, 12> l = m68k_by_source_mode<ToDn<4, Sub>>();
  static constexpr std::array<m68k_handler, 12> aw = m68k_by_source_mode<ToAn<2, Sub>>();
  static constexpr std::array<m68k_handler, 12> al = m68k_by_source_mode<ToAn<4, Sub>>();
  static m68k_handler at(int column, int sm) {
    switch (column) {
    case 0: return sm == 1 ? nullptr : b[sm];
    case 1: return w[sm];
    case 2: return l[sm];
    case 3: return aw[sm];
    case 7: return al[sm];
    }
    return nullptr;
  }
};

}  // namespace

m68k_handler m68k_addsub_handler(uint16_t op) {
  const int column = (op >> 6) & 7;
  if (column >= 4 && column <= 6) {
    const int dm = m68k_ea::DestModeOf(op);
    return (op >> 12) == 0x9 ? Columns<true>::to_memory(column, dm)
                             : Columns<false>::to_memory(column, dm);
  }
  const int sm = m68k_ea::ModeOf(op);
  if (sm > 11) return nullptr;
  return (op >> 12) == 0x9 ? Columns<true>::at(column, sm) : Columns<false>::at(column, sm);
}

// SUB <ea>,Dn / SUB Dn,<ea>; SUBX is the register-source form with mode 000 or 001.
void m68k_sub_b_to_dN() { arith_to_dn<1, true>(); }
void m68k_sub_w_to_dN() { arith_to_dn<2, true>(); }
void m68k_sub_l_to_dN() { arith_to_dn<4, true>(); }
void m68k_sub_b_from_dN() {
  if (m68k_mode() < 2) m68k_subx_b();
  else arith_to_mem<1, true>();
}
void m68k_sub_w_from_dN() {
  if (m68k_mode() < 2) m68k_subx_w();
  else arith_to_mem<2, true>();
}
void m68k_sub_l_from_dN() {
  if (m68k_mode() < 2) m68k_subx_l();
  else arith_to_mem<4, true>();
}
// SUBA <ea>,An
void m68k_suba_w() { arith_to_an<2, true>(); }
void m68k_suba_l() { arith_to_an<4, true>(); }

// ADD <ea>,Dn / ADD Dn,<ea>; ADDX likewise.
void m68k_add_b_to_dN() { arith_to_dn<1, false>(); }
void m68k_add_w_to_dN() { arith_to_dn<2, false>(); }
void m68k_add_l_to_dN() { arith_to_dn<4, false>(); }
void m68k_add_b_from_dN() {
  if (m68k_mode() < 2) m68k_addx_b();
  else arith_to_mem<1, false>();
}
void m68k_add_w_from_dN() {
  if (m68k_mode() < 2) m68k_addx_w();
  else arith_to_mem<2, false>();
}
void m68k_add_l_from_dN() {
  if (m68k_mode() < 2) m68k_addx_l();
  else arith_to_mem<4, false>();
}
// ADDA <ea>,An
void m68k_adda_w() { arith_to_an<2, false>(); }
void m68k_adda_l() { arith_to_an<4, false>(); }

void m68k_addx_b() { extended<1, false>(); }
void m68k_addx_w() { extended<2, false>(); }
void m68k_addx_l() { extended<4, false>(); }
void m68k_subx_b() { extended<1, true>(); }
void m68k_subx_w() { extended<2, true>(); }
void m68k_subx_l() { extended<4, true>(); }
