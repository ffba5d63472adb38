// Line 0: MOVEP. The bytes of Dx go to or come from every second address from d16(An) on,
// most significant first, each one a separate bus access at its own moment: a MOVEP into the
// I/O page writes each register at once and in order (the sound chip's select and data
// registers are loaded this way). No alignment check, no flags.
#include "cpu/line0_internal.h"

namespace {

inline uint32_t movep_address() {
  const int16_t d = int16_t(m68k_fetchW());
  pc += 2;
  return uint32_t(r[8 + m68k_reg_m()]) + uint32_t(int32_t(d));
}

// Reads put each byte into Dx as it arrives, so a fault keeps the bytes already read.
template <int Bytes>
inline void movep_in() {
  const uint32_t a = movep_address();
  int32_t& dx = r[m68k_reg_n()];
  for (int i = 0; i < Bytes; i++) {
    M68000.InstructionTime(4);
    const int shift = 8 * (Bytes - 1 - i);
    const uint32_t b = m68k_peek(a + 2 * uint32_t(i));
    dx = int32_t((uint32_t(dx) & ~(0xFFu << shift)) | (b << shift));
  }
  M68000.InstructionTime(4);
  M68000.PrefetchIrc();
}

template <int Bytes>
inline void movep_out() {
  const uint32_t a = movep_address();
  const uint32_t v = uint32_t(r[m68k_reg_n()]);
  M68000.InstructionTime(4);
  for (int i = 0; i < Bytes; i++) {
    M68000.InstructionTime(4);
    m68k_poke(a + 2 * uint32_t(i), uint8_t(v >> (8 * (Bytes - 1 - i))));
  }
  M68000.PrefetchIrc();
}

}  // namespace

void m68k_movep_w_to_dN() { movep_in<2>(); }
void m68k_movep_l_to_dN() { movep_in<4>(); }
void m68k_movep_w_from_dN() { movep_out<2>(); }
void m68k_movep_l_from_dN() { movep_out<4>(); }
