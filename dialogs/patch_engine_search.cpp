// The pattern search over ST RAM (0 to himem - 1) and the TOS ROM. Upward searches use a
// prefix table, so a long pattern that almost matches everywhere costs no more than a short one.
#include <algorithm>

#include "dialogs/patch_engine.h"

namespace {

// Finds the first address at which a byte pattern lies wholly in RAM or wholly in the ROM.
// patch_find_bytes takes one of two ways: for step 1 it builds a prefix table and lets scan_area
// run over RAM and then the ROM, and for other steps it walks the addresses and tests each with
// matches_at. Both read through byte_at and the bounds held in Areas. acc_find_bytes is the same
// search for a DynamicArray pattern.
constexpr uint64_t kAddressEnd = 0x1000000;

// The bounds as they stand when the search begins; both ends are exclusive and cut to the 24-bit
// space. The 64-bit sum keeps ROM start plus length from wrapping.
struct Areas {
  uint64_t ram_end, rom_start, rom_end;
  explicit Areas(const PatchMemory& m)
      : ram_end(m.ram_end()), rom_start(m.rom_start()),
        rom_end(std::min<uint64_t>(uint64_t(m.rom_start()) + m.rom_length(), kAddressEnd))
  {
    if (ram_end > kAddressEnd) ram_end = kAddressEnd;
  }
};

uint8_t byte_at(const PatchMemory& m, const Areas& a, uint64_t address)
{
  // The address must lie in RAM or the ROM; one in the gap between them would give a wrong ROM
  // offset.
  return address < a.ram_end ? m.ram_byte(uint32_t(address))
                             : m.rom_byte(uint32_t(address - a.rom_start));
}

// First place in [from, end) where the whole pattern lies inside [from, end), odd places
// skipped for a word-aligned pattern.
uint64_t scan_area(const PatchMemory& m, const Areas& a, const std::vector<uint8_t>& pattern,
                   const std::vector<size_t>& prefix, bool word_aligned, uint64_t from,
                   uint64_t end)
{
  const size_t n = pattern.size();
  // The number of pattern bytes that match up to the current address. After a mismatch the table
  // shortens it, so no memory byte is read twice.
  size_t matched = 0;
  for (uint64_t address = from; address < end; address++) {
    const uint8_t b = byte_at(m, a, address);
    while (matched > 0 && pattern[matched] != b) matched = prefix[matched - 1];
    if (pattern[matched] == b) matched++;
    if (matched == n) {
      const uint64_t found = address + 1 - n;
      if (!(word_aligned && (found & 1))) return found;
      // Goes on from the longest overlap after an odd hit: AA AA found at 1 leaves one byte
      // matched, and another AA completes the hit at 2. It also keeps the index inside the
      // pattern.
      matched = prefix[n - 1];
    }
  }
  return PATCH_NOT_FOUND;
}

bool matches_at(const PatchMemory& m, const Areas& a, const std::vector<uint8_t>& pattern,
                uint64_t address)
{
  const uint64_t end = address < a.ram_end ? a.ram_end : a.rom_end;
  // Refuses a pattern that would run out of the area it starts in.
  if (address + pattern.size() > end) return false;
  for (size_t i = 0; i < pattern.size(); i++)
    if (byte_at(m, a, address + i) != pattern[i]) return false;
  return true;
}

}  // namespace

uint32_t patch_find_bytes(const PatchMemory& memory, const std::vector<uint8_t>& pattern,
                          bool word_aligned, uint32_t start, int step)
{
  // A step of 0 would never leave the loop below, and an empty pattern has no first byte to
  // compare.
  if (pattern.empty() || step == 0) return PATCH_NOT_FOUND;
  const Areas a(memory);
  int64_t address = start;
  if (step == 1) {
    // Entry i is the length of the longest proper prefix that also ends at i: 4E 71 4E 75 gives 0,
    // 0, 1, 0.
    std::vector<size_t> prefix(pattern.size(), 0);
    for (size_t i = 1, k = 0; i < pattern.size(); i++) {
      while (k > 0 && pattern[i] != pattern[k]) k = prefix[k - 1];
      if (pattern[i] == pattern[k]) k++;
      prefix[i] = k;
    }
    if (uint64_t(address) < a.ram_end) {
      const uint64_t found = scan_area(memory, a, pattern, prefix, word_aligned, uint64_t(address), a.ram_end);
      if (found != PATCH_NOT_FOUND) return uint32_t(found);
      address = int64_t(a.ram_end);
    }
    if (uint64_t(address) < a.rom_start) address = int64_t(a.rom_start);
    if (uint64_t(address) >= a.rom_end) return PATCH_NOT_FOUND;
    return uint32_t(scan_area(memory, a, pattern, prefix, word_aligned, uint64_t(address), a.rom_end));
  }
  for (;;) {
    // Crosses the gap in one move, to the ROM's first byte going up or RAM's last byte going down.
    // The address is signed, so a downward search ends below 0 instead of wrapping.
    if (address >= int64_t(a.ram_end) && address < int64_t(a.rom_start))
      address = step > 0 ? int64_t(a.rom_start) : int64_t(a.ram_end) - 1;
    if (address < 0 || address >= int64_t(a.rom_end) || address >= int64_t(kAddressEnd))
      return PATCH_NOT_FOUND;
    if (!(word_aligned && (address & 1)) && matches_at(memory, a, pattern, uint64_t(address)))
      return uint32_t(address);
    address += step;
  }
}

unsigned long acc_find_bytes(const PatchMemory& memory, DynamicArray<unsigned char>& pattern,
                             bool word_aligned, unsigned long start, int step)
{
  std::vector<uint8_t> bytes(pattern.Data, pattern.Data + pattern.NumItems);
  const uint32_t found = patch_find_bytes(memory, bytes, word_aligned, uint32_t(start), step);
  return found == PATCH_NOT_FOUND ? 0xFFFFFFFFul : found;
}
