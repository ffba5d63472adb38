// The processor's read map: RAM, the I/O page, ROM, cartridge and the empty ranges, with bus
// and address errors.
#include "cpu/cpu_internal.h"

namespace {

constexpr uint32_t IO_START = 0xFF8000;

template <int N>
uint32_t ImageRead(const uint8_t* end_minus_1, uint32_t offset) {
  if constexpr (N == 1) return end_minus_1[-int64_t(offset)];
  else if constexpr (N == 2) return m68k_image_w(end_minus_1 - 1 - offset);
  else return m68k_image_l(end_minus_1 - 3 - offset);
}

template <int N>
uint32_t IoRead(uint32_t a) {
  if constexpr (N == 1) return io_read_b(a);
  else if constexpr (N == 2) return io_read_w(a);
  else return io_read_l(a);
}

template <int N>
uint32_t MmuRead(uint32_t a) {
  if constexpr (N == 1) return mmu_confused_peek(a, true);
  else if constexpr (N == 2) return mmu_confused_dpeek(a, true);
  else return mmu_confused_lpeek(a, true);
}

constexpr uint32_t AllOnes(int n) { return n == 1 ? 0xFF : n == 2 ? 0xFFFF : 0xFFFFFFFF; }

// Everything at or above himem, and protected low RAM. Returns false when the read gives no
// value (a CPU read then leaves its operand as it was). CPU marks the reads at abus, which
// leave 0xFE0000-0xFE1FFF unchanged and have no word case at 0x400000.
template <int N, bool CPU>
[[gnu::noinline]] bool ReadSlow(uint32_t a, uint32_t& out) {
  const bool super = (sr & SR_SUPER) != 0;
  if (a < himem) {  // protected low memory in user mode
    if (m68k_flat_ram) {
      out = ImageRead<N>(Mem_End_minus_1, a);
      return true;
    }
    exception(2, EA_READ, a);
    out = 0;
    return !CPU;
  }
  if (a >= IO_START) {
    if (super) {
      out = IoRead<N>(a);
      return true;
    }
    exception(2, EA_READ, a);
    out = 0;
    return !CPU;
  }
  if (a >= 0xFC0000) {
    if (tos_high && a <= 0xFF0000 - N) {
      out = ImageRead<N>(Rom_End_minus_1, a - rom_addr);
      return true;
    }
    if (a >= 0xFE0000 && a < 0xFE2000) {
      out = 0;
      return !CPU;
    }
    exception(2, EA_READ, a);
    out = 0;
    return !CPU;
  }
  if (a >= 0xFA0000) {
    if (cart == nullptr) {
      out = AllOnes(N);
    } else if (N == 4 && a == 0xFBFFFE) {
      // A long at the last cartridge word takes its low word from the ROM space above.
      uint32_t lo = 0;
      ReadSlow<2, CPU>(0xFC0000, lo);
      out = (ImageRead<2>(Cart_End_minus_1, a - 0xFA0000) << 16) | (lo & 0xFFFF);
    } else {
      out = ImageRead<N>(Cart_End_minus_1, a - 0xFA0000);
    }
    return true;
  }
  if (a >= rom_addr) {  // only with a 256 KB TOS at 0xE00000
    if (a <= 0xE40000 - N) {
      out = ImageRead<N>(Rom_End_minus_1, a - rom_addr);
      return true;
    }
    if (a <= 0xEBFFFF) {
      out = AllOnes(N);
      return true;
    }
    exception(2, EA_READ, a);
    out = AllOnes(N);
    return !CPU;
  }
  if (a >= 0xD00000 && a <= (CPU && N == 4 ? 0xD7FFFD : 0xD7FFFF)) {
    out = AllOnes(N);
    return true;
  }
  if (mmu_confused) {
    out = MmuRead<N>(a);
    return true;
  }
  if (a <= 0x3FFFFF || (!CPU && N == 2 && a == 0x400000 && mem_len >= 0x400000)) {
    out = AllOnes(N);
    return true;
  }
  exception(2, EA_READ, a);
  out = 0;
  return !CPU;
}

// An address error reports the full 32-bit address the instruction formed.
template <int N, bool CPU>
inline bool Read(uint32_t full, uint32_t& out) {
  const uint32_t a = full & 0xFFFFFF;
  if (N > 1 && (a & 1)) {
    address_error<N>(EA_READ, full);
    out = 0;
    return !CPU;
  }
  if (a < himem && (a >= 0x800 || (sr & SR_SUPER))) [[likely]] {
    out = ImageRead<N>(Mem_End_minus_1, a);
    return true;
  }
  // TOS reads its own tables and every taken branch reads its target: the ROM at 0xFC0000
  // is the next most common case.
  if (a >= 0xFC0000 && a <= 0xFF0000 - N && tos_high) {
    out = ImageRead<N>(Rom_End_minus_1, a - rom_addr);
    return true;
  }
  return ReadSlow<N, CPU>(a, out);
}

}  // namespace

uint8_t m68k_peek(uint32_t address) {
  uint32_t v;
  Read<1, false>(address, v);
  return uint8_t(v);
}

uint16_t m68k_dpeek(uint32_t address) {
  uint32_t v;
  Read<2, false>(address, v);
  return uint16_t(v);
}

uint32_t m68k_lpeek(uint32_t address) {
  uint32_t v;
  Read<4, false>(address, v);
  return v;
}

int8_t TM68000::ReadB(uint32_t address) { return m68k_src_b = int8_t(m68k_peek(address)); }
int16_t TM68000::ReadW(uint32_t address) { return m68k_src_w = int16_t(m68k_dpeek(address)); }
int32_t TM68000::ReadL(uint32_t address) { return m68k_src_l = int32_t(m68k_lpeek(address)); }

void TM68000::m68kReadBFromAddr() {
  const uint32_t full = abus;
  abus &= 0xFFFFFF;
  uint32_t v;
  if (Read<1, true>(full, v)) m68k_src_b = int8_t(v);
}

void TM68000::m68kReadWFromAddr() {
  const uint32_t full = abus;
  abus &= 0xFFFFFF;
  uint32_t v;
  if (Read<2, true>(full, v)) m68k_src_w = int16_t(v);
}

void TM68000::m68kReadLFromAddr() {
  const uint32_t full = abus;
  abus &= 0xFFFFFF;
  uint32_t v;
  if (Read<4, true>(full, v)) m68k_src_l = int32_t(v);
}
