// MULU, MULS, DIVU, DIVS.
//
// The 68000 multiplies with a shift-and-add loop whose time follows the bit pattern of the
// source: MULU pays 2 cycles per set bit, MULS 2 per 01 or 10 pair (Booth recoding). Division
// is a 15-step restoring loop in microcode; the models below follow its branches step by step
// and agree with the processor cycle for cycle.
#include "cpu/muldiv.h"

#include <bit>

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

// Not yet built: the instruction handlers.
void m68k_mulu() {}
void m68k_muls() {}
void m68k_divu() {}
void m68k_divs() {}
