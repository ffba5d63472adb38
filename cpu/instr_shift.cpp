// Shifts and rotates (opcode line E).
//
// The 68000's shifter moves one bit per two clocks, so a register shift costs 6 + 2n (byte,
// word) or 8 + 2n (long) cycles for the full count n, even when n is larger than the operand.
// Here the result is computed in one step: plain shifts in 64 bits so that counts up to 63 are
// defined, rotations with the count reduced modulo the ring width (n bits, or n + 1 with X).
#include "cpu/cpu_internal.h"
#include "cpu/shift.h"

namespace {

enum TShiftKind { SHIFT_AS, SHIFT_LS, SHIFT_ROX, SHIFT_RO };

template <int N>
constexpr uint32_t m68k_width_mask() {
  return N == 32 ? 0xFFFFFFFFu : (1u << N) - 1;
}

// Shifts the low N bits of v by c (0-63), sets X, N, Z, V and C in sr, returns the result.
template <int N, int KIND, bool LEFT>
inline uint32_t m68k_shift(uint32_t v, unsigned c) {
  constexpr uint32_t MASK = m68k_width_mask<N>();
  constexpr uint32_t SIGN = 1u << (N - 1);
  v &= MASK;
  uint16_t flags = sr & uint16_t(~(SR_N | SR_Z | SR_V | SR_C));
  uint32_t res = v;
  if constexpr (KIND == SHIFT_RO) {
    if (c) {
      const unsigned k = c & (N - 1);
      if (k) {
        res = LEFT ? (v << k) | (v >> (N - k)) : (v >> k) | (v << (N - k));
        res &= MASK;
      }
      // the last bit rotated out is also the one rotated in
      if (LEFT ? (res & 1) : (res & SIGN)) flags |= SR_C;
    }
  } else if constexpr (KIND == SHIFT_ROX) {
    // X and the operand form an (N + 1)-bit ring; every N + 1 steps restore it.
    const unsigned k = c % (N + 1);
    if (k) {
      constexpr uint64_t RING = (uint64_t(1) << (N + 1)) - 1;
      const uint64_t ring = (uint64_t((sr & SR_X) ? 1 : 0) << N) | v;
      const uint64_t rot = LEFT ? ((ring << k) | (ring >> (N + 1 - k))) & RING
                                : ((ring >> k) | (ring << (N + 1 - k))) & RING;
      res = uint32_t(rot) & MASK;
      flags &= uint16_t(~SR_X);
      if (rot >> N) flags |= SR_X | SR_C;
    } else if (sr & SR_X) {
      flags |= SR_C;  // count 0 (or a whole turn): C takes X
    }
  } else if (c) {
    bool out;
    if constexpr (LEFT) {
      const uint64_t wide = uint64_t(v) << c;
      out = (wide >> N) & 1;
      res = uint32_t(wide) & MASK;
      if constexpr (KIND == SHIFT_AS) {
        // V: the sign bit changed at some step, i.e. the top c + 1 bits were not all equal.
        bool overflow;
        if (c < unsigned(N)) {
          const uint32_t top = MASK & ~uint32_t(uint64_t(MASK) >> (c + 1));
          const uint32_t t = v & top;
          overflow = t != 0 && t != top;
        } else {
          overflow = v != 0;
        }
        if (overflow) flags |= SR_V;
      }
    } else if constexpr (KIND == SHIFT_AS) {
      const int64_t sv = int32_t(v << (32 - N)) >> (32 - N);
      out = (sv >> (c - 1)) & 1;
      res = uint32_t(sv >> c) & MASK;
    } else {
      out = (uint64_t(v) >> (c - 1)) & 1;
      res = uint32_t(uint64_t(v) >> c);
    }
    flags &= uint16_t(~SR_X);
    if (out) flags |= SR_X | SR_C;
  }
  if (res & SIGN)
    flags |= SR_N;
  else if (res == 0)
    flags |= SR_Z;
  sr = flags;
  return res;
}

// Dy (bits 2-0) shifted by Dx mod 64 (bit 5 set, Dx in bits 11-9) or by 1-8 (0 means 8).
template <int N, int KIND, bool LEFT>
inline void m68k_shift_reg() {
  constexpr uint32_t MASK = m68k_width_mask<N>();
  const unsigned c = (ir & 0x20) ? unsigned(r[m68k_reg_n()]) & 63 : ((m68k_reg_n() - 1) & 7) + 1;
  M68000.PrefetchIrc();
  M68000.InstructionTime(int(2 * c) + (N == 32 ? 4 : 2));
  int32_t* d = &r[m68k_reg_m()];
  m68k_dest = d;
  const uint32_t res = m68k_shift<N, KIND, LEFT>(uint32_t(*d), c);
  *d = int32_t((uint32_t(*d) & ~MASK) | res);
}

// A memory word shifted by one bit: 8 cycles plus the address time. The 4 cycles of the write
// are charged after the operand read, so a fault on the read costs only the address time.
template <bool LEFT>
inline void m68k_shift_mem() {
  M68000.ReadBeforeWrite = true;
  M68000.GetDestWordNotAOrD();
  M68000.InstructionTime(4);
  M68000.PrefetchIrc();
  const uint32_t v = uint16_t(m68k_dest_w());
  uint32_t res;
  switch ((ir >> 9) & 7) {
    case 0: res = m68k_shift<16, SHIFT_AS, LEFT>(v, 1); break;
    case 1: res = m68k_shift<16, SHIFT_LS, LEFT>(v, 1); break;
    case 2: res = m68k_shift<16, SHIFT_ROX, LEFT>(v, 1); break;
    case 3: res = m68k_shift<16, SHIFT_RO, LEFT>(v, 1); break;
    default:
      // kinds 4-7 are illegal, found only after the operand was read
      m68k_unrecognised();
      return;
  }
  m68k_write_dest_w(int16_t(res));
}

}  // namespace

void m68k_asr_b_to_dM() { m68k_shift_reg<8, SHIFT_AS, false>(); }
void m68k_lsr_b_to_dM() { m68k_shift_reg<8, SHIFT_LS, false>(); }
void m68k_roxr_b_to_dM() { m68k_shift_reg<8, SHIFT_ROX, false>(); }
void m68k_ror_b_to_dM() { m68k_shift_reg<8, SHIFT_RO, false>(); }
void m68k_asl_b_to_dM() { m68k_shift_reg<8, SHIFT_AS, true>(); }
void m68k_lsl_b_to_dM() { m68k_shift_reg<8, SHIFT_LS, true>(); }
void m68k_roxl_b_to_dM() { m68k_shift_reg<8, SHIFT_ROX, true>(); }
void m68k_rol_b_to_dM() { m68k_shift_reg<8, SHIFT_RO, true>(); }

void m68k_asr_w_to_dM() { m68k_shift_reg<16, SHIFT_AS, false>(); }
void m68k_lsr_w_to_dM() { m68k_shift_reg<16, SHIFT_LS, false>(); }
void m68k_roxr_w_to_dM() { m68k_shift_reg<16, SHIFT_ROX, false>(); }
void m68k_ror_w_to_dM() { m68k_shift_reg<16, SHIFT_RO, false>(); }
void m68k_asl_w_to_dM() { m68k_shift_reg<16, SHIFT_AS, true>(); }
void m68k_lsl_w_to_dM() { m68k_shift_reg<16, SHIFT_LS, true>(); }
void m68k_roxl_w_to_dM() { m68k_shift_reg<16, SHIFT_ROX, true>(); }
void m68k_rol_w_to_dM() { m68k_shift_reg<16, SHIFT_RO, true>(); }

void m68k_asr_l_to_dM() { m68k_shift_reg<32, SHIFT_AS, false>(); }
void m68k_lsr_l_to_dM() { m68k_shift_reg<32, SHIFT_LS, false>(); }
void m68k_roxr_l_to_dM() { m68k_shift_reg<32, SHIFT_ROX, false>(); }
void m68k_ror_l_to_dM() { m68k_shift_reg<32, SHIFT_RO, false>(); }
void m68k_asl_l_to_dM() { m68k_shift_reg<32, SHIFT_AS, true>(); }
void m68k_lsl_l_to_dM() { m68k_shift_reg<32, SHIFT_LS, true>(); }
void m68k_roxl_l_to_dM() { m68k_shift_reg<32, SHIFT_ROX, true>(); }
void m68k_rol_l_to_dM() { m68k_shift_reg<32, SHIFT_RO, true>(); }

void m68k_bit_shift_right_to_mem() { m68k_shift_mem<false>(); }
void m68k_bit_shift_left_to_mem() { m68k_shift_mem<true>(); }
