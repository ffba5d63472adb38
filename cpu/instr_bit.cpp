// Line 0: BTST, BCHG, BCLR and BSET. A data register is tested modulo 32, a memory byte
// modulo 8; Z is the inverse of the tested bit and no other flag changes.
#include "cpu/line0_internal.h"

namespace {

enum BitOp { BTST, BCHG, BCLR, BSET };

template <BitOp Op>
inline uint32_t bit_apply(uint32_t v, uint32_t mask) {
  if constexpr (Op == BCHG) return v ^ mask;
  else if constexpr (Op == BCLR) return v & ~mask;
  else if constexpr (Op == BSET) return v | mask;
  else return v;
}

inline void bit_z(uint32_t v, uint32_t mask) {
  if (v & mask) sr &= uint16_t(~SR_Z);
  else sr |= SR_Z;
}

// Register forms: the internal time after the test grows when the bit lies in the upper word
// (BTST excepted).
template <BitOp Op>
inline void bit_register(uint32_t bit) {
  const int n = m68k_reg_m();
  const uint32_t mask = 1u << (bit & 31);
  bit_z(uint32_t(r[n]), mask);
  r[n] = int32_t(bit_apply<Op>(uint32_t(r[n]), mask));
}

// Memory forms of the changing instructions: read, prefetch, write back.
template <BitOp Op>
inline void bit_memory(uint32_t bit) {
  M68000.GetDestByteNotA();
  const uint32_t mask = 1u << (bit & 7);
  const uint32_t v = uint8_t(m68k_dest_b());
  bit_z(v, mask);
  M68000.PrefetchIrc();
  m68k_write_dest_b(int8_t(bit_apply<Op>(v, mask)));
}

// #n,<ea>: the bit number is the low byte of the extension word.
template <BitOp Op>
inline void bit_static() {
  pc += 2;
  const uint32_t bit = m68k_fetchB() & 0xFFu;
  if (m68k_mode() == 0) {
    M68000.PrefetchIrc();
    const bool high = (bit & 31) >= 16;
    if constexpr (Op == BTST) M68000.InstructionTime(6);
    else if constexpr (Op == BCLR) M68000.InstructionTime(high ? 10 : 8);
    else M68000.InstructionTime(high ? 8 : 6);
    bit_register<Op>(bit);
    return;
  }
  if constexpr (Op == BTST) {
    if ((ir & 0x3F) == 0x3C) {
      m68k_unrecognised();
      return;
    }
    M68000.InstructionTime(4);
    M68000.GetSourceByteNotA();
    M68000.PrefetchIrc();
    bit_z(uint8_t(m68k_src_b), 1u << (bit & 7));
  } else {
    M68000.InstructionTime(8);
    bit_memory<Op>(bit);
  }
}

// Dn,<ea>: the bit number is in the data register named by bits 11-9.
template <BitOp Op>
inline void bit_dynamic() {
  const uint32_t bit = uint32_t(r[m68k_reg_n()]);
  if (m68k_mode() == 0) {
    const bool high = (bit & 31) >= 16;
    if constexpr (Op == BTST) {
      M68000.InstructionTime(2);
      M68000.PrefetchIrc();
    } else if constexpr (Op == BCHG) {
      M68000.PrefetchIrc();
      M68000.InstructionTime(high ? 4 : 2);
    } else if constexpr (Op == BCLR) {
      M68000.InstructionTime(high ? 6 : 4);
      M68000.PrefetchIrc();
    } else {
      M68000.InstructionTime(high ? 4 : 2);
      M68000.PrefetchIrc();
    }
    bit_register<Op>(bit);
    return;
  }
  if constexpr (Op == BTST) {
    M68000.GetSourceByteNotA();
    M68000.PrefetchIrc();
    // An immediate byte costs two internal cycles more than a memory operand.
    if ((ir & 0x3F) == 0x3C) M68000.InstructionTime(2);
    bit_z(uint8_t(m68k_src_b), 1u << (bit & 7));
  } else if constexpr (Op == BSET) {
    M68000.GetDestByteNotA();
    const uint32_t mask = 1u << (bit & 7);
    const uint32_t v = uint8_t(m68k_dest_b());
    bit_z(v, mask);
    M68000.PrefetchIrc();
    M68000.InstructionTime(4);
    m68k_write_dest_b(int8_t(v | mask));
  } else {
    M68000.InstructionTime(4);
    bit_memory<Op>(bit);
  }
}

}  // namespace

void m68k_btst() { bit_static<BTST>(); }
void m68k_bchg() { bit_static<BCHG>(); }
void m68k_bclr() { bit_static<BCLR>(); }
void m68k_bset() { bit_static<BSET>(); }

// Addressing mode 001 (An) has no bit instruction: it is MOVEP.
void m68k_movep_w_to_dN_or_btst() {
  if (m68k_mode() == 1) m68k_movep_w_to_dN();
  else bit_dynamic<BTST>();
}
void m68k_movep_l_to_dN_or_bchg() {
  if (m68k_mode() == 1) m68k_movep_l_to_dN();
  else bit_dynamic<BCHG>();
}
void m68k_movep_w_from_dN_or_bclr() {
  if (m68k_mode() == 1) m68k_movep_w_from_dN();
  else bit_dynamic<BCLR>();
}
void m68k_movep_l_from_dN_or_bset() {
  if (m68k_mode() == 1) m68k_movep_l_from_dN();
  else bit_dynamic<BSET>();
}
