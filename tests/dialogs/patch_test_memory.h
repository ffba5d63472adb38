// A patch memory for tests: RAM below himem, a ROM image at 0xFC0000 and an I/O page that
// refuses writes from 0xFFFC00 up. Every write is checked against where it may land.
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/patch_engine.h"

class TestPatchMemory final : public PatchMemory {
public:
  struct IoWrite {
    uint32_t address;
    int size;
    uint32_t value;
    bool operator==(const IoWrite&) const = default;
  };

  std::vector<uint8_t> ram, rom;
  uint32_t rom_at = 0xFC0000;
  std::vector<IoWrite> io;
  bool stray_write = false;  // a write outside RAM below himem and the I/O page

  explicit TestPatchMemory(uint32_t himem = 0x10000, uint32_t rom_size = 0x2000)
      : ram(himem, 0), rom(rom_size, 0)
  {
  }

  uint32_t ram_end() const override { return uint32_t(ram.size()); }
  uint8_t ram_byte(uint32_t a) const override { return ram.at(a); }
  void set_ram_byte(uint32_t a, uint8_t v) override
  {
    if (a >= ram.size()) {
      stray_write = true;
      return;
    }
    ram[a] = v;
  }
  uint32_t rom_start() const override { return rom_at; }
  uint32_t rom_length() const override { return uint32_t(rom.size()); }
  uint8_t rom_byte(uint32_t offset) const override { return rom.at(offset); }
  bool io_write(uint32_t address, int size, uint32_t value) override
  {
    if (address < PATCH_IO_START || uint64_t(address) + uint64_t(size) > 0x1000000 ||
        (size != 1 && size != 2 && size != 4))
      stray_write = true;
    if (address >= 0xFFFC00) return false;
    io.push_back({address, size, value});
    return true;
  }

  void put(std::vector<uint8_t>& area, uint32_t at, const std::vector<uint8_t>& bytes)
  {
    for (size_t i = 0; i < bytes.size(); i++) area.at(at + i) = bytes[i];
  }
};
