// Patch files (".stp"): the byte-pattern language, the search over ST RAM and the TOS ROM, the
// writer of one item and the whole apply operation. All of it works on a PatchMemory, so it
// runs without a window or a machine; patch_st_memory() is the running machine's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/dynamic_array.h"
#include "support/easystr.h"

// What a patch may see and change: RAM below himem, the ROM image, the I/O page.
class PatchMemory {
public:
  virtual ~PatchMemory() = default;
  virtual uint32_t ram_end() const = 0;  // himem
  virtual uint8_t ram_byte(uint32_t address) const = 0;
  virtual void set_ram_byte(uint32_t address, uint8_t value) = 0;
  virtual uint32_t rom_start() const = 0;
  virtual uint32_t rom_length() const = 0;
  virtual uint8_t rom_byte(uint32_t offset) const = 0;
  // One write of 1, 2 or 4 bytes at 0xFF8000 or above; false when the bus refused it.
  virtual bool io_write(uint32_t address, int size, uint32_t value) = 0;
};

// The ST's own memory. I/O writes that raise a bus error are caught and refused.
PatchMemory& patch_st_memory();

constexpr uint32_t PATCH_NOT_FOUND = 0xFFFFFFFF;
constexpr uint32_t PATCH_IO_START = 0xFF8000;
constexpr size_t PATCH_FILE_MAX = 1024 * 1024;

// One item of a pattern: 1 to 4 bytes, most significant first.
struct PatchItem {
  int size;
  uint32_t value;
};

// patch_engine_tokens.cpp
// The items of a pattern text; word_aligned is set when a token ends in W.
std::vector<PatchItem> patch_parse_items(std::string_view text, bool& word_aligned);
// The pattern's bytes into `bytes`; with `flag` set on entry each byte is followed by the size
// of its item. On return `flag` tells whether the pattern is word-aligned.
void acc_parse_search_string(EasyStr text, DynamicArray<unsigned char>& bytes, bool& flag);

// patch_engine_search.cpp
// The first ST address from `start` on, moving by `step`, where the pattern lies wholly in RAM
// or wholly in the ROM; PATCH_NOT_FOUND when there is none or the pattern is empty.
uint32_t patch_find_bytes(const PatchMemory& memory, const std::vector<uint8_t>& pattern,
                          bool word_aligned, uint32_t start, int step);
unsigned long acc_find_bytes(const PatchMemory& memory, DynamicArray<unsigned char>& pattern,
                             bool word_aligned, unsigned long start, int step);

// patch_engine.cpp
// Writes one item of size 1, 2 or 4 at the 24-bit address, which then moves on by `size`.
// Returns false when nothing was written: ROM, cartridge, unmapped space, an item crossing
// himem or the top of the address space, a refused I/O write, any other size.
bool patch_poke(PatchMemory& memory, uint32_t& address, int size, uint32_t value);

struct PatchOutcome {
  enum Kind { applied, cannot_open, damaged } kind = applied;
  std::string reason;  // damaged: why
  int line = 0;        // damaged: the line at fault, 0 for the whole file
  uint64_t bytes_written = 0;
  uint64_t bytes_not_written = 0;
  std::vector<std::string> unfound;  // [OFFSETS] names not found in memory, in file order
};

// Applies a patch file's bytes. A damaged file is refused before anything is written.
PatchOutcome patch_apply(std::string_view file, PatchMemory& memory);
// Reads and applies the file at `path`.
PatchOutcome patch_apply_file(const char* path, PatchMemory& memory);

struct PatchAlert {
  std::string text, title;
  int icon;  // 64 information, 48 warning
};
// The report of an outcome, in English; `translate` maps each fixed text to the user's language.
PatchAlert patch_alert(const PatchOutcome& outcome, std::string (*translate)(const char*) = nullptr);

// Whether a file whose [Text] Obsolete value is `obsolete` (empty: "9999") is offered to a
// program of version `version` ("3.6.1" counts as 3.6).
bool patch_offered(const char* obsolete, const char* version);
