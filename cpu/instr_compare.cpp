// Line B: CMP, CMPA and CMPM. The destination value goes to compare_buffer, so nothing is
// written back.
#include "cpu/alu_internal.h"

namespace {

// CMP <ea>,Dn: an address register is a legal source in every size, bytes included.
template <int N, int SM = -1>
inline void cmp() {
  m68k_get_source_m<N, SM>();
  M68000.PrefetchIrc();
  if constexpr (N == 4) M68000.InstructionTime(2);
  compare_buffer = r[m68k_reg_n()];
  const uint32_t s = m68k_uint<N>(m68k_src<N>());
  const uint32_t d = m68k_uint<N>(m68k_sint<N>(compare_buffer));
  m68k_flags_cmp<N>(s, d, d - s);
}

// CMPA <ea>,An: a word source is sign-extended and compared with all of An.
template <int N, int SM = -1>
inline void cmpa() {
  m68k_get_source_m<N, SM>();
  M68000.PrefetchIrc();
  M68000.InstructionTime(2);
  compare_buffer = r[8 + m68k_reg_n()];
  const uint32_t s = uint32_t(int32_t(m68k_src<N>()));
  const uint32_t d = uint32_t(compare_buffer);
  m68k_flags_cmp<4>(s, d, d - s);
}

// CMPM (Ay)+,(Ax)+: the source register steps before the destination is read, so with
// Ax = Ay the two operands are consecutive. Ay moves on by a word as its first read starts, so
// a fault on the source shows Ay + 2; a fault on the destination leaves Ax alone.
template <int N>
inline void cmpm() {
  const int x = m68k_reg_n(), y = m68k_reg_m();
  M68000.TruePc = pc + 2;  // a fault frame holds opcode + 4
  M68000.InstructionTimeRound(N == 4 ? 8 : 4);
  const uint32_t src_address = uint32_t(r[8 + y]);
  if constexpr (N != 1) r[8 + y] = int32_t(src_address + 2);
  const uint32_t s = m68k_uint<N>(m68k_peek_sized<N>(src_address));
  r[8 + y] = int32_t(src_address + m68k_step<N>(y));
  M68000.InstructionTimeRound(N == 4 ? 8 : 4);
  compare_buffer = int32_t(m68k_peek_sized<N>(uint32_t(r[8 + x])));
  m68k_areg_add(x, m68k_step<N>(x));
  M68000.PrefetchIrc();
  const uint32_t d = m68k_uint<N>(m68k_sint<N>(compare_buffer));
  m68k_flags_cmp<N>(s, d, d - s);
}

template <int N>
struct Cmp {
  template <int SM> static void run() { cmp<N, SM>(); }
};
template <int N>
struct Cmpa {
  template <int SM> static void run() { cmpa<N, SM>(); }
};

constexpr std::array<m68k_handler, 12> kCmpB = m68k_by_source_mode<Cmp<1>>();
constexpr std::array<m68k_handler, 12> kCmpW = m68k_by_source_mode<Cmp<2>>();
constexpr std::array<m68k_handler, 12> kCmpL = m68k_by_source_mode<Cmp<4>>();
constexpr std::array<m68k_handler, 12> kCmpaW = m68k_by_source_mode<Cmpa<2>>();
constexpr std::array<m68k_handler, 12> kCmpaL = m68k_by_source_mode<Cmpa<4>>();

}  // namespace

m68k_handler m68k_compare_handler(uint16_t op) {
  const int sm = m68k_ea::ModeOf(op);
  if (sm > 11) return nullptr;
  switch ((op >> 6) & 7) {
  case 0: return kCmpB[sm];
  case 1: return kCmpW[sm];
  case 2: return kCmpL[sm];
  case 3: return kCmpaW[sm];
  case 7: return kCmpaL[sm];
  }
  return nullptr;
}

void m68k_cmp_b() { cmp<1>(); }
void m68k_cmp_w() { cmp<2>(); }
void m68k_cmp_l() { cmp<4>(); }
void m68k_cmpa_w() { cmpa<2>(); }
void m68k_cmpa_l() { cmpa<4>(); }
void m68k_cmpm_b() { cmpm<1>(); }
void m68k_cmpm_w() { cmpm<2>(); }
void m68k_cmpm_l() { cmpm<4>(); }
