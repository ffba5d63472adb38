// The processor's write map: the MOVE write paths, the emulator's pokes, the destination
// check of read-modify-write instructions and the deferred I/O write.
#include "cpu/cpu_internal.h"
#include "support/debug.h"
#include "video/video.h"

namespace {

constexpr uint32_t IO_START = 0xFF8000;

template <int N>
void ImageWrite(uint32_t a, uint32_t x) {
  if constexpr (N == 1) Mem_End_minus_1[-int64_t(a)] = uint8_t(x);
  else if constexpr (N == 2) m68k_image_set_w(Mem_End_minus_2 - a, uint16_t(x));
  else m68k_image_set_l(Mem_End_minus_4 - a, x);
}

template <int N>
void IoWrite(uint32_t a, uint32_t x) {
  if constexpr (N == 1) io_write_b(a, uint8_t(x));
  else if constexpr (N == 2) io_write_w(a, uint16_t(x));
  else io_write_l(a, x);
}

template <int N>
uint32_t IoRead(uint32_t a) {
  if constexpr (N == 1) return io_read_b(a);
  else if constexpr (N == 2) return io_read_w(a);
  else return io_read_l(a);
}

// A RAM cell the current mode may write: supervisor mode protects only the first 8 bytes.
inline bool RamWritable(uint32_t a) { return a >= 0x800 || ((sr & SR_SUPER) && a >= 8); }

// A long whose low word would land in the 0xFF padding above RAM.
template <int N>
inline bool FitsInRam(uint32_t a) {
  return N < 4 || a + 4 <= himem;
}

// A RAM write into the part of the current line the Shifter has already fetched: draw the
// line up to now first, so the picture shows what the Shifter read. The Shifter fetches a
// byte every two cycles from the line's start address.
inline void MidlineWriteCheck(uint32_t a) {
  if (m68k_flat_ram) return;  // the flat test machine has no video
  const int c =
      int(uint32_t(cpu_timer) - uint32_t(cpu_cycles) - uint32_t(cpu_timer_at_start_of_hbl));
  if (TShifter::FetchingLine() && a >= shifter_draw_pointer &&
      a < shifter_draw_pointer_at_start_of_line + uint32_t(c / 2))
    Shifter.Render(c, 1);
}

// The full write map (slow path).
template <int N>
[[gnu::noinline]] void WriteSlow(uint32_t x) {
  const uint32_t full = abus;
  const uint32_t a = abus &= 0xFFFFFF;
  if (N > 1 && (a & 1)) {
    address_error<N>(EA_WRITE, full);
    return;
  }
  if (a >= IO_START && !m68k_flat_ram) {
    if (sr & SR_SUPER)
      IoWrite<N>(a, x);
    else
      exception(2, EA_WRITE, a);
    return;
  }
  if (a >= himem) {
    if (mmu_confused) {
      mmu_confused_set_dest_to_addr(N, true);
      if constexpr (N == 1) m68k_write_dest_b(int8_t(x));
      else if constexpr (N == 2) m68k_write_dest_w(int16_t(x));
      else m68k_write_dest_l(int32_t(x));
    } else if (a > 0x3FFFFF && !(N == 2 && a == 0x400000 && mem_len >= 0x400000)) {
      exception(2, EA_WRITE, a);
    }
    return;
  }
  MidlineWriteCheck(a);
  if (RamWritable(a) || m68k_flat_ram) {
    if (FitsInRam<N>(a))
      ImageWrite<N>(a, x);
    else
      ImageWrite<2>(a, x >> 16);  // the low word lies above RAM and is dropped
    return;
  }
  if (N == 1 && a == 0 && (sr & SR_SUPER)) return;  // dropped without an error
  exception(2, EA_WRITE, a);
}

// MOVE's fast path: I/O at once, RAM below the current video line directly.
template <int N>
inline void WriteAbus(uint32_t x) {
  const uint32_t full = abus;
  const uint32_t a = abus &= 0xFFFFFF;
  if (N > 1 && (a & 1)) {
    address_error<N>(EA_WRITE, full);
    return;
  }
  if (a >= IO_START && (sr & SR_SUPER) && !m68k_flat_ram) {
    IoWrite<N>(a, x);
    return;
  }
  if (a < shifter_draw_pointer_at_start_of_line && FitsInRam<N>(a) && a < himem &&
      RamWritable(a)) [[likely]] {
    ImageWrite<N>(a, x);
    return;
  }
  WriteSlow<N>(x);
}

// The emulator's writes: like MOVE but without the mid-line check on plain RAM.
template <int N>
inline void Poke(uint32_t address, uint32_t x) {
  DEBUG_ONLY(if (address == 0) TRACE("Assert failed: %s\n", "ad");)
  const uint32_t a = abus = address & 0xFFFFFF;
  if (N > 1 && (a & 1)) {
    address_error<N>(EA_WRITE, address);
    return;
  }
  if (a >= IO_START && (sr & SR_SUPER) && !m68k_flat_ram) {
    IoWrite<N>(a, x);
    return;
  }
  if (a < himem && FitsInRam<N>(a) && RamWritable(a)) {
    ImageWrite<N>(a, x);
    return;
  }
  WriteSlow<N>(x);
}

template <int N>
inline void SetDest(uint32_t address) {
  const uint32_t a = abus = address & 0xFFFFFF;
  if (N > 1 && (a & 1)) {
    address_error<N>(EA_WRITE, address);
    return;
  }
  if (a < himem) [[likely]] {
    const bool ok = RamWritable(a) || m68k_flat_ram ||
                    (N == 2 && a < 8 && (sr & SR_SUPER) && ir == 0x4251);  // CLR.W (A1)
    if (!ok) {
      exception(2, EA_WRITE, a);
      return;
    }
    if (FitsInRam<N>(a)) {
      m68k_dest = reinterpret_cast<int32_t*>((N == 1 ? Mem_End_minus_1
                                              : N == 2 ? Mem_End_minus_2
                                                       : Mem_End_minus_4) - a);
      return;
    }
    // A long at the last RAM word: work on a copy and store only its high word afterwards,
    // so the padding above RAM keeps its ones.
    iobuffer = m68k_image_l(Mem_End_minus_4 - a);
    ioaccess = (ioaccess & ~IOACCESS_NUMBER_MASK) | 4;
    ioad = a;
    m68k_dest = reinterpret_cast<int32_t*>(&iobuffer);
    return;
  }
  if (a >= IO_START) {
    if (!(sr & SR_SUPER)) {
      exception(2, EA_WRITE, a);
      return;
    }
    // Every I/O destination is read first; the result goes back after the instruction.
    iobuffer = IoRead<N>(a);
    ioaccess = (ioaccess & ~IOACCESS_NUMBER_MASK) | N;
    ioad = a;
    m68k_dest = reinterpret_cast<int32_t*>(&iobuffer);
    return;
  }
  if (mmu_confused) {
    mmu_confused_set_dest_to_addr(N, true);
  } else if (a <= 0x3FFFFF) {
    m68k_dest = reinterpret_cast<int32_t*>(&iobuffer);  // no RAM here: the result is lost
  } else {
    exception(2, EA_WRITE, a);
  }
}

}  // namespace

void m68k_poke_abus(uint8_t x) { WriteAbus<1>(x); }
void m68k_dpoke_abus(uint16_t x) { WriteAbus<2>(x); }
void m68k_lpoke_abus(uint32_t x) { WriteAbus<4>(x); }
void m68k_poke_abus2(uint8_t x) { WriteSlow<1>(x); }
void m68k_dpoke_abus2(uint16_t x) { WriteSlow<2>(x); }
void m68k_lpoke_abus2(uint32_t x) { WriteSlow<4>(x); }

void m68k_poke(uint32_t address, uint8_t x) { Poke<1>(address, x); }
void m68k_dpoke(uint32_t address, uint16_t x) { Poke<2>(address, x); }
void m68k_lpoke(uint32_t address, uint32_t x) { Poke<4>(address, x); }

void m68k_set_dest_b(uint32_t address) { SetDest<1>(address); }
void m68k_set_dest_w(uint32_t address) { SetDest<2>(address); }
void m68k_set_dest_l(uint32_t address) { SetDest<4>(address); }

void m68k_deferred_write() {
  const int n = ioaccess & IOACCESS_NUMBER_MASK;
  if (ioad < IO_START) {  // the high word of a long at the last RAM word
    if (n == 4 && ioad + 2 <= himem) ImageWrite<2>(ioad, iobuffer >> 16);
    return;
  }
  if (n == 1)
    io_write_b(ioad, uint8_t(iobuffer));
  else if (n == 2)
    io_write_w(ioad, uint16_t(iobuffer));
  else if (n == 4)
    io_write_l(ioad, iobuffer);
}
