// MULU, MULS, DIVU, DIVS.
//
// The 68000 multiplies with a shift-and-add loop whose time follows the bit pattern of the
// source: MULU pays 2 cycles per set bit, MULS 2 per 01 or 10 pair (Booth recoding). Division
// is a 15-step restoring loop in microcode; the models below follow its branches step by step
// and agree with the processor cycle for cycle.
#include "cpu/muldiv.h"

#include "cpu/cpu_internal.h"

// Time in units of two cycles: 38 to start, then per quotient bit either nothing (the shifted-out
// top bit forces a subtract), 1 (subtract after compare) or 2 (no subtract).
int getDivu68kCycles(uint32_t dividend, uint16_t divisor) {
  if (divisor == 0) return 0;
  if ((dividend >> 16) >= divisor) return 10;  // overflow is found before the loop
  int t = 38;
  const uint32_t h = uint32_t(divisor) << 16;
  for (int i = 0; i < 15; i++) {
    const bool carry = (dividend & 0x80000000u) != 0;
    dividend <<= 1;
    if (carry) {
      dividend -= h;
    } else {
      t += 2;
      if (dividend >= h) {
        dividend -= h;
        t--;
      }
    }
  }
  return 2 * t;
}

// DIVS works on magnitudes, so its loop time depends only on the zero bits of the absolute
// quotient; the sign handling around it costs a fixed amount per sign case.
int getDivs68kCycles(int32_t dividend, int16_t divisor) {
  if (divisor == 0) return 0;
  int t = 6;
  if (dividend < 0) t++;
  const uint32_t a = dividend < 0 ? 0u - uint32_t(dividend) : uint32_t(dividend);
  const uint32_t b = divisor < 0 ? uint32_t(-int32_t(divisor)) : uint32_t(divisor);
  if ((a >> 16) >= b) return 2 * (t + 2);
  uint32_t q = a / b;
  t += 55;
  if (divisor >= 0) t += dividend >= 0 ? -1 : 1;
  for (int i = 0; i < 15; i++) {
    if (!(q & 0x8000)) t++;
    q <<= 1;
  }
  return 2 * t;
}

// MULU <ea>,Dn: 38 + 2 per set bit of the source.
void m68k_mulu() {
  M68000.GetSourceWordNotA();
  const uint16_t s = uint16_t(m68k_src_w);
  M68000.PrefetchIrc();
  M68000.InstructionTime(34 + 2 * count_bits_set_in_word(s));
  int32_t* d = &r[m68k_reg_n()];
  m68k_dest = d;
  *d = int32_t(uint32_t(uint16_t(*d)) * s);
  m68k_logic_flags_l(*d);
}

// MULS <ea>,Dn: 38 + 2 per change between neighbouring source bits, a 0 taken below bit 0.
void m68k_muls() {
  M68000.GetSourceWordNotA();
  const uint16_t s = uint16_t(m68k_src_w);
  M68000.PrefetchIrc();
  M68000.InstructionTime(34 + 2 * count_bits_set_in_word(uint16_t(s ^ (s << 1))));
  int32_t* d = &r[m68k_reg_n()];
  m68k_dest = d;
  *d = int32_t(int16_t(*d)) * int32_t(int16_t(s));
  m68k_logic_flags_l(*d);
}

namespace {

// Zero divisor: exception 5 after the source was read, no prefetch. Only V is cleared, so the
// stacked status register has it clear as well.
void m68k_divide_by_zero() {
  sr_clear(SR_V);
  M68000.Interrupt(m68k_image_l(Mem_End_minus_4 - 0x14));
  M68000.InstructionTimeRound(0);
  M68000.InstructionTimeRound(38);
}

// A quotient that does not fit in 16 bits leaves Dn alone. The processor ends with N and V
// set and Z and C clear.
inline void m68k_divide_overflow() {
  sr = uint16_t((sr & ~(SR_N | SR_Z | SR_V | SR_C)) | SR_N | SR_V);
}

}  // namespace

// DIVU <ea>,Dn: Dn = remainder:quotient of Dn / source, unsigned 32 by 16 bits.
void m68k_divu() {
  M68000.GetSourceWordNotA();
  const uint16_t s = uint16_t(m68k_src_w);
  if (s == 0) {
    m68k_divide_by_zero();
    return;
  }
  M68000.PrefetchIrc();
  int32_t* d = &r[m68k_reg_n()];
  m68k_dest = d;
  const uint32_t dividend = uint32_t(*d);
  M68000.InstructionTime(getDivu68kCycles(dividend, s) - 4);
  const uint32_t q = dividend / s;
  if (q > 0xFFFF) {
    m68k_divide_overflow();
    return;
  }
  *d = int32_t(((dividend % s) << 16) | q);
  m68k_logic_flags_w(int16_t(q));
}

// DIVS <ea>,Dn: signed, the quotient truncated toward zero, the remainder signed as Dn.
void m68k_divs() {
  M68000.GetSourceWordNotA();
  const int16_t s = m68k_src_w;
  if (s == 0) {
    m68k_divide_by_zero();
    return;
  }
  M68000.PrefetchIrc();
  int32_t* d = &r[m68k_reg_n()];
  m68k_dest = d;
  const int32_t dividend = *d;
  M68000.InstructionTime(getDivs68kCycles(dividend, s) - 4);
  // In 64 bits: 0x80000000 / -1 overflows the 68000's quotient but must not trap the host.
  const int64_t q = int64_t(dividend) / s;
  if (q < -32768 || q > 32767) {
    m68k_divide_overflow();
    return;
  }
  const int64_t rem = int64_t(dividend) - q * s;
  *d = int32_t((uint32_t(uint16_t(rem)) << 16) | uint16_t(q));
  m68k_logic_flags_w(int16_t(q));
}
