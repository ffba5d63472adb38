// Lines 8, B and C: OR, AND and EOR; the EXG forms that share AND's slots.
#include "cpu/alu_internal.h"

namespace {

struct OpOr {
  static uint32_t apply(uint32_t d, uint32_t s) { return d | s; }
};
struct OpAnd {
  static uint32_t apply(uint32_t d, uint32_t s) { return d & s; }
};

template <int N>
inline void logic_flags(uint32_t res) {
  sr &= uint16_t(~(SR_N | SR_Z | SR_V | SR_C));
  m68k_set_nz_l(int32_t(m68k_sint<N>(res)));
}

// <ea>,Dn. An address-register source is illegal.
template <int N, class Op, int SM = -1>
inline void logic_to_dn() {
  m68k_get_source_not_a_m<N, SM>();
  M68000.PrefetchIrc();
  if constexpr (N == 4) {
    // Long: register and immediate sources take two cycles more than memory ones.
    M68000.InstructionTime(m68k_register_or_immediate_source<SM>() ? 4 : 2);
  }
  const int n = m68k_reg_n();
  const uint32_t res = Op::apply(uint32_t(r[n]), uint32_t(m68k_src<N>()));
  m68k_write_reg<N>(n, m68k_sint<N>(res));
  logic_flags<N>(res);
}

// Dn,<ea> to memory (modes 000 and 001 are decoded by the caller). The operand is read before
// the instruction's own cycles, so a fault on it comes that early.
template <int N, class Op, bool ReadFirst, int DM = -1>
inline void logic_to_mem() {
  if constexpr (ReadFirst) M68000.ReadBeforeWrite = true;
  m68k_get_dest_not_a_m<N, DM>();
  M68000.InstructionTime(N == 4 ? 8 : 4);
  M68000.PrefetchIrc();
  const uint32_t res = Op::apply(uint32_t(m68k_dest_value<N>()), uint32_t(r[m68k_reg_n()]));
  m68k_write_dest<N>(m68k_sint<N>(res));
  logic_flags<N>(res);
}

// EOR Dn,<ea>: a data-register destination takes 4 cycles less.
// REG: a handler specialised for a data-register destination (the table handler's 4 back).
template <int N, bool REG = false>
inline void eor() {
  M68000.ReadBeforeWrite = true;
  if constexpr (REG) {
    M68000.InstructionTime(-4);
    m68k_dest = &r[m68k_reg_m()];
  } else {
    m68k_get_dest_not_a_faster_for_d<N>();
  }
  M68000.InstructionTime(N == 4 ? 8 : 4);
  M68000.PrefetchIrc();
  const uint32_t res = uint32_t(m68k_dest_value<N>()) ^ uint32_t(r[m68k_reg_n()]);
  m68k_write_dest<N>(m68k_sint<N>(res));
  logic_flags<N>(res);
}

inline void exg(int x, int y) {
  M68000.PrefetchIrc();
  M68000.InstructionTime(2);
  const int32_t t = r[x];
  r[x] = r[y];
  r[y] = t;
}

template <int N, class Op>
struct ToDn {
  template <int SM> static void run() { logic_to_dn<N, Op, SM>(); }
};

template <int N, class Op, bool ReadFirst>
struct ToMem {
  template <int DM> static void run() { logic_to_mem<N, Op, ReadFirst, DM>(); }
};

// The byte AND does not read its destination first as far as a fault frame is concerned.
template <class Op>
struct Columns {
  static constexpr bool kAnd = std::is_same_v<Op, OpAnd>;
  static constexpr std::array<m68k_handler, 9> mb = m68k_by_dest_mode<ToMem<1, Op, !kAnd>>();
  static constexpr std::array<m68k_handler, 9> mw = m68k_by_dest_mode<ToMem<2, Op, true>>();
  static constexpr std::array<m68k_handler, 9> ml = m68k_by_dest_mode<ToMem<4, Op, true>>();
  static m68k_handler to_memory(int column, int dm) {
    if (dm < 2 || dm > 8) return nullptr;
    return column == 4 ? mb[dm] : column == 5 ? mw[dm] : ml[dm];
  }
  static constexpr std::array<m68k_handler, 12> b = m68k_by_source_mode<ToDn<1, Op>>();
  static constexpr std::array<m68k_handler, 12> w = m68k_by_source_mode<ToDn<2, Op>>();
  static constexpr std::array<m68k_handler, 12> l = m68k_by_source_mode<ToDn<4, Op>>();
  static m68k_handler at(int column, int sm) {
    if (sm == 1) return nullptr;
    switch (column) {
    case 0: return b[sm];
    case 1: return w[sm];
    case 2: return l[sm];
    }
    return nullptr;
  }
};

}  // namespace

m68k_handler m68k_logic_handler(uint16_t op) {
  const int sm = m68k_ea::ModeOf(op);
  if (sm > 11) return nullptr;
  const int column = (op >> 6) & 7;
  if ((op >> 12) == 0xB) {  // EOR Dn,Dn
    static constexpr m68k_handler kEor[3] = {[] { eor<1, true>(); }, [] { eor<2, true>(); },
                                             [] { eor<4, true>(); }};
    return column >= 4 && column <= 6 && sm == 0 ? kEor[column - 4] : nullptr;
  }
  if (column >= 4 && column <= 6) {
    const int dm = m68k_ea::DestModeOf(op);
    return (op >> 12) == 0x8 ? Columns<OpOr>::to_memory(column, dm)
                             : Columns<OpAnd>::to_memory(column, dm);
  }
  return (op >> 12) == 0x8 ? Columns<OpOr>::at(column, sm) : Columns<OpAnd>::at(column, sm);
}

// OR <ea>,Dn / OR Dn,<ea>; SBCD shares the byte slot.
void m68k_or_b_to_dN() { logic_to_dn<1, OpOr>(); }
void m68k_or_w_to_dN() { logic_to_dn<2, OpOr>(); }
void m68k_or_l_to_dN() { logic_to_dn<4, OpOr>(); }
void m68k_or_b_from_dN_or_sbcd() {
  if (m68k_mode() < 2) m68k_sbcd();
  else logic_to_mem<1, OpOr, true>();
}
void m68k_or_w_from_dN() {
  if (m68k_mode() < 2) m68k_unrecognised();
  else logic_to_mem<2, OpOr, true>();
}
void m68k_or_l_from_dN() {
  if (m68k_mode() < 2) m68k_unrecognised();
  else logic_to_mem<4, OpOr, true>();
}

// AND <ea>,Dn / AND Dn,<ea>; ABCD and EXG share the Dn-source slots. The byte form does not
// read its destination first as far as a fault frame is concerned.
void m68k_and_b_to_dN() { logic_to_dn<1, OpAnd>(); }
void m68k_and_w_to_dN() { logic_to_dn<2, OpAnd>(); }
void m68k_and_l_to_dN() { logic_to_dn<4, OpAnd>(); }
void m68k_and_b_from_dN_or_abcd() {
  if (m68k_mode() < 2) m68k_abcd();
  else logic_to_mem<1, OpAnd, false>();
}
void m68k_and_w_from_dN_or_exg_like() {
  if (m68k_mode() < 2) m68k_exg_like();
  else logic_to_mem<2, OpAnd, true>();
}
void m68k_and_l_from_dN_or_exg_unlike() {
  const int mode = m68k_mode();
  if (mode == 1) m68k_exg_unlike();
  else if (mode == 0) m68k_unrecognised();
  else logic_to_mem<4, OpAnd, true>();
}

// EOR Dn,<ea>; CMPM (Ay)+,(Ax)+ is its address-register mode.
void m68k_eor_b() {
  if (m68k_mode() == 1) m68k_cmpm_b();
  else eor<1>();
}
void m68k_eor_w() {
  if (m68k_mode() == 1) m68k_cmpm_w();
  else eor<2>();
}
void m68k_eor_l() {
  if (m68k_mode() == 1) m68k_cmpm_l();
  else eor<4>();
}

// EXG Dx,Dy (mode 000), EXG Ax,Ay (mode 001), EXG Dx,Ay.
void m68k_exg_like() {
  const int base = m68k_mode() == 1 ? 8 : 0;
  exg(base + m68k_reg_n(), base + m68k_reg_m());
}
void m68k_exg_unlike() { exg(m68k_reg_n(), 8 + m68k_reg_m()); }
