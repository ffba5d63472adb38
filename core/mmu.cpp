// MMU bank decoding while the configuration register disagrees with the installed RAM.
//
// TOS sizes memory by programming the largest bank configuration (2 MB + 2 MB), writing
// patterns and looking for where they reappear. With smaller chips fitted, the MMU still
// splits the address into the row and column of the configured size, so the unused address
// lines drop out and addresses fold onto the chips. While the register agrees with the
// installed banks the CPU addresses RAM directly and nothing here runs; while it disagrees
// himem is 0 and every RAM access of the CPU comes through these routines.
#include "core/core.h"
#include "core/core_internal.h"

#include "cpu/cpu_internal.h"
#include "support/debug.h"

namespace {

constexpr uint32_t MB2 = 0x200000;
constexpr uint32_t KB512 = 0x80000;
constexpr uint32_t KB128 = 0x20000;

// An offset X in a bank configured as M bytes, with I bytes of chips fitted.
uint32_t fold_offset(uint32_t x, uint32_t m, uint32_t i)
{
  if (i == 0) return MMU_NO_RAM;
  if (m >= MB2) {
    if (i >= MB2) return x;
    // 2 MB decoding on 256K x 1 chips: row and column are 10 bits, the chips take 9.
    if (i == KB512) return ((x & 0xF00000) >> 2) + ((x & 0x7F800) >> 1) + (x & 0x3FF);
    return ((x & 0xF00000) >> 4) + ((x & 0x3F800) >> 2) + (x & 0x1FF);
  }
  if (m == KB512) {
    if (i >= KB512) return x;
    return ((x & 0xFFF800) >> 2) + (x & 0x1FF);
  }
  if (m == KB128) return x;
  return MMU_NO_RAM;
}

}  // namespace

uint32_t mmu_confused_address(uint32_t address)
{
  if (address >= 0x400000) return MMU_BEYOND_4MB;
  int bank = 0;
  uint32_t x = address;
  if (address >= uint32_t(mmu_bank_length[0])) {
    bank = 1;
    x = address - uint32_t(mmu_bank_length[0]);
    if (x >= uint32_t(mmu_bank_length[1])) return MMU_NO_RAM;
  }
  uint32_t r = fold_offset(x, uint32_t(mmu_bank_length[bank]), bank_length[bank]);
  // The second bank's chips follow the first bank's in the RAM image.
  if (bank == 1 && r <= 0x3FFFFF) r += bank_length[0];
  TRACE_LOG(LOGSECTION_IO, "MMU confused ad %X -> %X\n", address, r);
  return r;
}

uint8_t mmu_confused_peek(uint32_t address, bool bus_error)
{
  uint32_t r = mmu_confused_address(address);
  if (r == MMU_BEYOND_4MB) {
    if (bus_error) exception(2, EA_READ, address);
    TRACE_LOG(LOGSECTION_IO, "MMU confused peek %X 0\n", address);
    return 0;
  }
  if (r == MMU_NO_RAM || r >= mem_len) {
    TRACE_LOG(LOGSECTION_IO, "MMU confused peek %X FF\n", address);
    return 0xFF;
  }
  uint8_t v = Mem_End_minus_1[-int64_t(r)];
  TRACE_LOG(LOGSECTION_IO, "MMU confused peek %X %X\n", address, v);
  return v;
}

uint16_t mmu_confused_dpeek(uint32_t address, bool bus_error)
{
  uint32_t r = mmu_confused_address(address);
  if (r == MMU_BEYOND_4MB) {
    if (bus_error) exception(2, EA_READ, address);
    TRACE_LOG(LOGSECTION_IO, "MMU confused dpeek %X 0\n", address);
    return 0;
  }
  if (r == MMU_NO_RAM || r + 2 > mem_len) {
    TRACE_LOG(LOGSECTION_IO, "MMU confused dpeek %X FFFF\n", address);
    return 0xFFFF;
  }
  uint16_t v = m68k_image_w(Mem_End_minus_2 - r);
  TRACE_LOG(LOGSECTION_IO, "MMU confused dpeek %X %X\n", address, v);
  return v;
}

uint32_t mmu_confused_lpeek(uint32_t address, bool bus_error)
{
  // Each word is translated on its own: a long may straddle a bank or fold boundary.
  uint32_t hi = mmu_confused_dpeek(address, bus_error);
  uint32_t v = (hi << 16) | mmu_confused_dpeek(address + 2, bus_error);
  TRACE_LOG(LOGSECTION_IO, "MMU confused lpeek %X %X\n", address, v);
  return v;
}

void mmu_confused_set_dest_to_addr(int bytes, bool bus_error)
{
  uint32_t r = mmu_confused_address(abus);
  if (r == MMU_BEYOND_4MB) {
    if (bus_error) exception(2, EA_WRITE, abus);
    return;
  }
  if (r == MMU_NO_RAM || r + uint32_t(bytes) > mem_len) {
    m68k_dest = reinterpret_cast<int32_t*>(&iobuffer);  // no chip answers: the store is lost
  } else {
    m68k_dest = reinterpret_cast<int32_t*>(Mem_End - r - bytes);
  }
  TRACE_LOG(LOGSECTION_IO, "MMU confused set dest %X\n", abus);
}
