// Line 4: MOVEM, and EXT, which shares the register-to-memory slots as mode 000.
//
// The registers move one bus access at a time through the emulator's word and long writes and
// reads, so each transfer into the I/O page reaches its register at once. Two things of the
// machine show through: a register write that starts the blitter takes effect between
// transfers, and a run of sound-chip accesses costs more bus time than the one wait the I/O
// map charges per instruction.
#include <bit>

#include "cpu/line4_internal.h"

namespace {

// The sound chip holds the bus for every access of a run: beyond the first four words the
// I/O map's single wait is not enough.
inline void movem_sound_chip_time(int flag, int words) {
  if ((ioaccess & flag) && words > 4) M68000.InstructionTimeRound((words - 1) & ~3);
}

// A block of n transfers of N bytes from the 24-bit address a in RAM the current mode may
// read (write): no transfer can fault or reach a chip, so the registers move directly.
template <int N>
inline bool movem_ram_block(uint32_t a, int n, bool write) {
  return !(a & 1) && a + uint32_t(N * n) <= himem &&
         (a >= 0x800 || ((sr & SR_SUPER) && (a >= 8 || !write)));
}

template <int N>
inline int32_t movem_ram_read(uint32_t a) {
  if constexpr (N == 2) return int16_t(m68k_image_w(Mem_End_minus_2 - a));
  else return int32_t(m68k_image_l(Mem_End_minus_4 - a));
}

template <int N>
inline void movem_ram_write(uint32_t a, int32_t v) {
  if constexpr (N == 2) m68k_image_set_w(Mem_End_minus_2 - a, uint16_t(v));
  else m68k_image_set_l(Mem_End_minus_4 - a, uint32_t(v));
}

// The transfer address of the control modes (and (An)+), taking their extension words and
// internal time; false for the modes MOVEM does not have. program: a PC-relative mode, whose
// reads are in program space.
M68K_ALWAYS_INLINE bool movem_control_address(uint32_t& ad, bool pc_relative_allowed, bool& program) {
  program = false;
  const int an = 8 + m68k_reg_m();
  switch (m68k_mode()) {
    case 2:
    case 3:  // (An)+, accepted by the callers that allow it
      ad = uint32_t(r[an]);
      return true;
    case 5:
      M68000.InstructionTime(4);
      ad = uint32_t(r[an]) + uint32_t(int32_t(int16_t(m68k_fetchW())));
      pc += 2;
      return true;
    case 6: {
      M68000.InstructionTime(6);
      const uint16_t ext = m68k_fetchW();
      pc += 2;
      ad = uint32_t(r[an]) + uint32_t(int32_t(int8_t(ext & 0xFF))) + uint32_t(m68k_index_value(ext));
      return true;
    }
    case 7:
      switch (m68k_reg_m()) {
        case 0:
          M68000.InstructionTime(4);
          ad = uint32_t(int32_t(int16_t(m68k_fetchW())));
          pc += 2;
          return true;
        case 1:
          M68000.InstructionTime(8);
          ad = m68k_fetchL();
          pc += 4;
          return true;
        case 2:
          if (!pc_relative_allowed) return false;
          program = true;
          M68000.InstructionTime(4);
          ad = pc + uint32_t(int32_t(int16_t(m68k_fetchW())));
          pc += 2;
          return true;
        case 3: {
          if (!pc_relative_allowed) return false;
          program = true;
          M68000.InstructionTime(6);
          const uint32_t base = pc;
          const uint16_t ext = m68k_fetchW();
          pc += 2;
          ad = base + uint32_t(int32_t(int8_t(ext & 0xFF))) + uint32_t(m68k_index_value(ext));
          return true;
        }
      }
      return false;
  }
  return false;
}

// Registers to memory. -(An) walks the mask from A7 down to D0 at falling addresses; the
// control modes from D0 up to A7 at rising ones.
template <int N>
inline void movem_from_regs() {
  const uint16_t mask = m68k_fetchW();
  pc += 2;
  M68000.InstructionTime(4);
  int blit_words = 0;
  if (m68k_mode() == 4) {
    const int an = 8 + m68k_reg_m();
    M68000.PrefetchIrc();
    M68000.TruePc = pc + 2;
    uint32_t ad = uint32_t(r[an]);
    const int n = count_bits_set_in_word(mask);
    const uint32_t block = (ad - uint32_t(N * n)) & 0xFFFFFF;
    if (n && movem_ram_block<N>(block, n, true)) {
      // Charged as the transfers would: 4 a word, 4 + 4 a long, none of it rounded.
      M68000.InstructionTime(N * 2 * n);
      uint32_t a = block + uint32_t(N * n);
      for (uint32_t m = mask; m; m &= m - 1) {
        a -= N;
        movem_ram_write<N>(a, r[15 - std::countr_zero(m)]);
      }
      r[an] = int32_t((uint32_t(r[an]) & 0xFF000000u) | block);
      movem_sound_chip_time(IOACCESS_FLAG_PSG_BUS_JAM_W, N == 2 ? n : 2 * n);
      return;
    }
    for (int j = 0; j < 16; j++) {
      if (!(mask & (1 << j))) continue;
      const int32_t v = r[15 - j];
      ad -= N;
      if constexpr (N == 2) {
        m68k_dpoke(ad, uint16_t(v));
        if (ioaccess & IOACCESS_FLAG_DO_BLIT) {
          if (++blit_words == 2) {
            Blitter_Start_Now();
            blit_words = 0;
          }
        }
        M68000.InstructionTime(4);
      } else {
        M68000.InstructionTime(4);
        // The processor writes the low word first, so an odd address faults at ad + 2.
        if (ad & 1) {
          address_error<4>(EA_WRITE, ad + 2);
          return;
        }
        m68k_lpoke(ad, uint32_t(v));
        if (ioaccess & IOACCESS_FLAG_DO_BLIT) Blitter_Start_Now();
        M68000.InstructionTime(4);
      }
    }
    r[an] = int32_t((uint32_t(r[an]) & 0xFF000000u) | (ad & 0xFFFFFFu));
  } else {
    uint32_t ad = 0;
    bool program;
    if (m68k_mode() == 3 || !movem_control_address(ad, false, program)) {
      m68k_unrecognised();
      return;
    }
    M68000.PrefetchIrc();
    M68000.TruePc = pc + 2;
    const int n = count_bits_set_in_word(mask);
    if (n && movem_ram_block<N>(ad & 0xFFFFFF, n, true)) {
      // Words: 4 each; longs: a rounded 4 before each write and 4 after it.
      if constexpr (N == 2) {
        M68000.InstructionTime(4 * n);
      } else {
        M68000.InstructionTimeRound(4);
        M68000.InstructionTime(8 * n - 4);
      }
      uint32_t a = ad & 0xFFFFFF;
      for (uint32_t m = mask; m; m &= m - 1) {
        movem_ram_write<N>(a, r[std::countr_zero(m)]);
        a += N;
      }
      movem_sound_chip_time(IOACCESS_FLAG_PSG_BUS_JAM_W, N == 2 ? n : 2 * n);
      return;
    }
    for (int j = 0; j < 16; j++) {
      if (!(mask & (1 << j))) continue;
      if constexpr (N == 2) {
        m68k_dpoke(ad, uint16_t(r[j]));
        if (ioaccess & IOACCESS_FLAG_DO_BLIT) {
          if (++blit_words == 2) {
            Blitter_Start_Now();
            blit_words = 0;
          }
        }
        M68000.InstructionTime(4);
      } else {
        // A blitter started by a long here waits for the end of the instruction.
        M68000.InstructionTimeRound(4);
        m68k_lpoke(ad, uint32_t(r[j]));
        M68000.InstructionTime(4);
      }
      ad += N;
    }
  }
  const int n = count_bits_set_in_word(mask);
  movem_sound_chip_time(IOACCESS_FLAG_PSG_BUS_JAM_W, N == 2 ? n : 2 * n);
}

// Memory to registers, D0 up to A7 at rising addresses; words are sign-extended into the whole
// register. The processor reads one more word after the last register.
template <int N>
inline void movem_to_regs() {
  uint16_t mask;
  if constexpr (N == 2) {
    M68000.InstructionTime(4);
    mask = m68k_fetchW();
  } else {
    mask = m68k_fetchW();
    M68000.InstructionTimeRound(4);
  }
  pc += 2;
  uint32_t ad = 0;
  bool program;
  const int mode = m68k_mode();
  if (mode == 4 || !movem_control_address(ad, true, program)) {
    m68k_unrecognised();
    return;
  }
  M68000.PrefetchIrc();
  M68000.TruePc = pc + 2;
  // Every transfer has the parity of the first: an odd PC-relative address faults at once,
  // as a program-space access.
  if (program && (ad & 1)) {
    if (N == 4 && mask) {
      M68000.InstructionTimeRound(4);
      address_error<4>(EA_FETCH, ad);
    } else {
      address_error<2>(EA_FETCH, ad);
    }
    return;
  }
  const int an = 8 + m68k_reg_m();
  const uint32_t an_before = uint32_t(r[an]);
  const int n = count_bits_set_in_word(mask);
  if (n && movem_ram_block<N>(ad & 0xFFFFFF, n, false)) {
    // Words: a rounded 4 after each read; longs: a rounded 4 before each and 4 after it.
    if constexpr (N == 2) {
      M68000.InstructionTimeRound(4 * n);
    } else {
      M68000.InstructionTimeRound(4);
      M68000.InstructionTime(8 * n - 4);
    }
    uint32_t a = ad & 0xFFFFFF;
    for (uint32_t m = mask; m; m &= m - 1) {
      r[std::countr_zero(m)] = movem_ram_read<N>(a);
      a += N;
    }
    ad += uint32_t(N * n);
  } else {
    for (int j = 0; j < 16; j++) {
      if (!(mask & (1 << j))) continue;
      if constexpr (N == 2) {
        r[j] = int16_t(m68k_dpeek(ad));
        M68000.InstructionTimeRound(4);
      } else {
        M68000.InstructionTimeRound(4);
        r[j] = int32_t(m68k_lpeek(ad));
        M68000.InstructionTime(4);
      }
      ad += N;
    }
  }
  if (mode == 3) r[an] = int32_t((an_before & 0xFF000000u) | (ad & 0xFFFFFFu));
  m68k_dpeek(ad);
  M68000.InstructionTimeRound(4);
  movem_sound_chip_time(IOACCESS_FLAG_PSG_BUS_JAM_R, (N == 2 ? n : 2 * n) + 1);
}

void ext_w() {
  const int n = m68k_reg_m();
  sr &= uint16_t(~(SR_N | SR_Z | SR_V | SR_C));
  M68000.PrefetchIrc();
  const int16_t v = int8_t(r[n]);
  r[n] = int32_t((uint32_t(r[n]) & 0xFFFF0000u) | uint16_t(v));
  m68k_set_nz_w(v);
}

void ext_l() {
  const int n = m68k_reg_m();
  r[n] = int16_t(r[n]);
  M68000.PrefetchIrc();
  m68k_logic_flags_l(r[n]);
}

}  // namespace

void m68k_movem_w_from_regs_or_ext_w() {
  if (m68k_mode() == 0) ext_w();
  else movem_from_regs<2>();
}
void m68k_movem_l_from_regs_or_ext_l() {
  if (m68k_mode() == 0) ext_l();
  else movem_from_regs<4>();
}
void m68k_movem_w_to_regs() { movem_to_regs<2>(); }
void m68k_movem_l_to_regs() { movem_to_regs<4>(); }
