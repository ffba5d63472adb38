// Lines 8 and C: SBCD and ABCD, packed decimal bytes Dy,Dx or -(Ay),-(Ax).
//
// The decimal adjust follows the processor's own adder: the binary sum or difference is taken
// first, then 6 is added to (or taken from) each digit that carried, so digits above 9 give the
// same bytes and flags as the real chip. N is bit 7 of the result; V is set when the adjust
// turns bit 7 from 0 to 1 (ABCD) or from 1 to 0 (SBCD). Z is only cleared, as for ADDX.
#include "cpu/alu_internal.h"

namespace {

inline void bcd_flags(uint32_t res, bool carry, bool overflow) {
  uint16_t f = 0;
  if (carry) f |= SR_X | SR_C;
  if (overflow) f |= SR_V;
  if (res & 0x80) f |= SR_N;
  const uint16_t z = (res & 0xFF) ? SR_Z : 0;
  sr = uint16_t((sr & ~(SR_X | SR_N | SR_V | SR_C | z)) | f);
}

inline uint8_t bcd_add(uint32_t s, uint32_t d) {
  const uint32_t sum = s + d + ((sr & SR_X) ? 1 : 0);
  const uint32_t binary_carries = ((s & d) | (~sum & (s | d))) & 0x88;
  const uint32_t decimal_carries = (((sum + 0x66) ^ sum) & 0x110) >> 1;
  const uint32_t carries = binary_carries | decimal_carries;
  const uint32_t res = sum + carries - (carries >> 2);  // 6 per carrying digit
  bcd_flags(res, ((binary_carries | (sum & ~res)) & 0x80) != 0, (~sum & res & 0x80) != 0);
  return uint8_t(res);
}

inline uint8_t bcd_sub(uint32_t s, uint32_t d) {
  const uint32_t diff = d - s - ((sr & SR_X) ? 1 : 0);
  const uint32_t borrows = ((~d & s) | (~(d ^ s) & diff)) & 0x88;
  const uint32_t res = diff - (borrows - (borrows >> 2));
  bcd_flags(res, ((borrows | (~diff & res)) & 0x80) != 0, (diff & ~res & 0x80) != 0);
  return uint8_t(res);
}

template <bool Sub>
inline void bcd() {
  const int x = m68k_reg_n(), y = m68k_reg_m();
  uint32_t s, d;
  M68000.PrefetchIrc();
  if (m68k_mode() == 0) {
    M68000.InstructionTime(2);
    s = uint8_t(r[y]);
    m68k_dest = &r[x];
  } else {
    M68000.InstructionTimeRound(14);
    // Source first: with Ax = Ay the destination is the byte below the source.
    m68k_areg_sub(y, m68k_step<1>(y));
    s = m68k_peek(uint32_t(r[8 + y]));
    M68000.ReadBeforeWrite = true;
    m68k_areg_sub(x, m68k_step<1>(x));
    m68k_set_dest_b(uint32_t(r[8 + x]));
  }
  d = uint8_t(m68k_dest_b());
  m68k_write_dest_b(int8_t(Sub ? bcd_sub(s, d) : bcd_add(s, d)));
}

}  // namespace

void m68k_abcd() { bcd<false>(); }
void m68k_sbcd() { bcd<true>(); }
