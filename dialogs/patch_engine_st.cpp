// The running machine as a patch's memory. RAM and the ROM are read and written in their
// byte-reversed images; I/O writes go through the I/O map, whose bus errors jump here.
#include <csetjmp>

#include "cpu/cpu.h"
#include "cpu/neighbours.h"
#include "dialogs/patch_engine.h"
#include "shell/memory.h"

namespace {

// Holds no object with a destructor: a bus error longjmps out of the I/O map into it.
bool guarded_io_write(uint32_t address, int size, uint32_t value)
{
  jmp_buf* const previous = pJmpBuf;
  jmp_buf bus_error;
  volatile bool written = false;
  pJmpBuf = &bus_error;
  if (setjmp(bus_error) == 0) {
    if (size == 1) io_write_b(address, uint8_t(value));
    else if (size == 2) io_write_w(address, uint16_t(value));
    else io_write_l(address, value);
    written = true;
  }
  pJmpBuf = previous;
  return written;
}

class StMemory final : public PatchMemory {
public:
  uint32_t ram_end() const override
  {
    if (Mem == nullptr) return 0;
    return himem < mem_len ? himem : mem_len;
  }
  uint8_t ram_byte(uint32_t a) const override { return Mem_End_minus_1[-int64_t(a)]; }
  void set_ram_byte(uint32_t a, uint8_t v) override { Mem_End_minus_1[-int64_t(a)] = v; }
  uint32_t rom_start() const override { return rom_addr; }
  uint32_t rom_length() const override
  {
    if (Rom == nullptr) return 0;
    return tos_len < ROM_BUFFER_SIZE ? tos_len : ROM_BUFFER_SIZE;
  }
  uint8_t rom_byte(uint32_t offset) const override { return Rom_End_minus_1[-int64_t(offset)]; }
  bool io_write(uint32_t address, int size, uint32_t value) override
  {
    return guarded_io_write(address, size, value);
  }
};

}  // namespace

PatchMemory& patch_st_memory()
{
  static StMemory memory;
  return memory;
}
