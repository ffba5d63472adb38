// Source operand handlers, one per addressing mode and size: each charges the mode's
// effective-address time (rounded, before any extension word), takes its extension words
// and reads the operand into m68k_src_b/w/l.
#include "cpu/cpu_internal.h"
#include "cpu/ea_common.h"

namespace {

template <int N>
inline void SetSource(int32_t v) {
  if constexpr (N == 1) m68k_src_b = int8_t(v);
  else if constexpr (N == 2) m68k_src_w = int16_t(v);
  else m68k_src_l = v;
}

template <int N>
inline void ReadAt(uint32_t a) {
  if constexpr (N == 1) M68000.ReadB(a);
  else if constexpr (N == 2) M68000.ReadW(a);
  else M68000.ReadL(a);
}

template <int N>
inline void ReadAtAbus() {
  if constexpr (N == 1) M68000.m68kReadBFromAddr();
  else if constexpr (N == 2) M68000.m68kReadWFromAddr();
  else M68000.m68kReadLFromAddr();
}

// PC-relative operands are read in program space.
template <int N>
inline void ReadProgram(uint32_t a) {
  if (N > 1 && (a & 1)) address_error<N>(EA_FETCH, a);
  ReadAt<N>(a);
}

template <int N> void Source000() { SetSource<N>(r[m68k_reg_m()]); }
template <int N> void Source001() { SetSource<N>(r[8 + m68k_reg_m()]); }

template <int N> void Source010() {
  M68000.InstructionTimeRound(ea_time<N>(4));
  ReadAt<N>(uint32_t(r[8 + m68k_reg_m()]));
}

// A word read that faults leaves An stepped; a long one leaves it unchanged.
template <int N> void Source011() {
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
}

template <int N> void Source100() {
  M68000.InstructionTimeRound(ea_time<N>(6));
  int32_t& an = r[8 + m68k_reg_m()];
  an = m68k_sub32(an, ea_step<N>(m68k_reg_m()));
  if (N < 4) M68000.TruePc += 2;
  ReadAt<N>(uint32_t(an));
}

template <int N> void Source101() {
  M68000.InstructionTimeRound(ea_time<N>(8));
  const int16_t d = int16_t(m68k_fetchW());
  pc += 2;
  ReadAt<N>(uint32_t(r[8 + m68k_reg_m()]) + uint32_t(int32_t(d)));
}

template <int N> void Source110() {
  M68000.InstructionTimeRound(ea_time<N>(10));
  m68k_iriwo = m68k_fetchW();
  pc += 2;
  abus = m68k_indexed_address(uint32_t(r[8 + m68k_reg_m()]), m68k_iriwo);
  ReadAtAbus<N>();
}

template <int N> void Source111() {
  switch (m68k_reg_m()) {
  case 0: {  // abs.W
    M68000.InstructionTimeRound(ea_time<N>(8));
    const int16_t a = int16_t(m68k_fetchW());
    pc += 2;
    M68000.TruePc += 2;
    ReadAt<N>(uint32_t(int32_t(a)));
    break;
  }
  case 1: {  // abs.L
    M68000.InstructionTimeRound(ea_time<N>(12));
    const uint32_t a = m68k_fetchL();
    pc += 4;
    M68000.TruePc += 4;
    ReadAt<N>(a);
    break;
  }
  case 2: {  // d16(PC): based on the extension word's address
    M68000.InstructionTimeRound(ea_time<N>(8));
    const uint32_t base = pc;
    const int16_t d = int16_t(m68k_fetchW());
    pc += 2;
    ReadProgram<N>(base + uint32_t(int32_t(d)));
    break;
  }
  case 3: {  // d8(PC,Xn)
    M68000.InstructionTimeRound(ea_time<N>(10));
    const uint32_t base = pc;
    m68k_iriwo = m68k_fetchW();
    pc += 2;
    abus = m68k_indexed_address(base, m68k_iriwo);
    if (N > 1 && (abus & 1)) address_error<N>(EA_FETCH, abus);
    ReadAtAbus<N>();
    break;
  }
  case 4:  // #imm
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
    break;
  default:
    m68k_unrecognised();
  }
}

template <int N>
void FillSource(m68k_handler* all, m68k_handler* not_a) {
  m68k_handler h[8] = {Source000<N>, Source001<N>, Source010<N>, Source011<N>,
                       Source100<N>, Source101<N>, Source110<N>, Source111<N>};
  for (int i = 0; i < 8; i++) all[i] = not_a[i] = h[i];
  not_a[1] = m68k_unrecognised;
}

}  // namespace

m68k_handler m68k_jump_get_source_b[8];
m68k_handler m68k_jump_get_source_w[8];
m68k_handler m68k_jump_get_source_l[8];
m68k_handler m68k_jump_get_source_b_not_a[8];
m68k_handler m68k_jump_get_source_w_not_a[8];
m68k_handler m68k_jump_get_source_l_not_a[8];

void m68k_fill_source_tables() {
  FillSource<1>(m68k_jump_get_source_b, m68k_jump_get_source_b_not_a);
  FillSource<2>(m68k_jump_get_source_w, m68k_jump_get_source_w_not_a);
  FillSource<4>(m68k_jump_get_source_l, m68k_jump_get_source_l_not_a);
}
