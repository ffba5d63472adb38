// The glue-logic blocks of the I/O page: the MMU's memory configuration register and the
// STE joystick ports.
#include "core/core.h"
#include "core/core_internal.h"
#include "core/io_internal.h"

#include "cpu/cpu.h"
#include "support/debug.h"

// MMU: 0xFF8001 is the only register; the rest of 0xFF8000-0xFF800F answers, above is
// unmapped. With more than 4 MB fitted the register is not the one that decodes RAM: it
// reads as two 2 MB banks and ignores writes.

namespace {

constexpr uint32_t MMU_CONFIG = 0xFF8001;
constexpr uint32_t MMU_LAST = 0xFF800F;

void mmu_set_configuration(uint8_t byte)
{
  mmu_memory_configuration = byte;
  mmu_bank_length[0] = mmu_bank_length_from_config[(byte & 0x0C) >> 2];
  mmu_bank_length[1] = mmu_bank_length_from_config[byte & 3];
  mmu_confused = false;
  for (int i = 0; i < 2; i++)
    if (bank_length[i] && bank_length[i] != uint32_t(mmu_bank_length[i])) mmu_confused = true;
  TRACE_LOG(LOGSECTION_IO, "MMU PC %X Byte %X RAM %dK Bank 0 %d Bank 1 %d testing %d\n", old_pc,
            byte, int(mem_len / 1024), mmu_bank_length[0], mmu_bank_length[1], int(mmu_confused));
  // Only TOS's memory test is given the folding; a program that pokes the register from RAM
  // would otherwise lose its own code.
  if (mmu_confused && old_pc <= 0xDFFFFF) {
    mmu_confused = false;
    TRACE_LOG(LOGSECTION_IO, "Cancel MMU testing\n");
  }
  himem = mmu_confused ? 0 : mem_len;
}

}  // namespace

uint8_t mmu_io_read_b(uint32_t address)
{
  if (address == MMU_CONFIG) return mem_len > 0x400000 ? 0x0A : mmu_memory_configuration;
  if (address <= MMU_LAST) return (address & 1) ? 0 : 0xFF;
  io_bus_error_read(address);
  return 0xFF;
}

void mmu_io_write_b(uint32_t address, uint8_t byte)
{
  if (address == MMU_CONFIG) {
    if (mem_len <= 0x400000) mmu_set_configuration(byte);
    return;
  }
  if (address > MMU_LAST) io_bus_error_write(address);
}

// STE joystick ports 0xFF9200-0xFF92FF: the STF has no such block (reads are bus errors,
// writes vanish). 0xFF9202/3 is the output register that selects the paddles and the
// joypads' rows.

uint8_t joy_io_read_b(uint32_t address)
{
  bool bus_error = !io_model_is_ste();
  uint8_t v = bus_error ? 0xFF : JoyReadSTEAddress(address, &bus_error);
  if (bus_error) {
    io_bus_error_read(address);
    return 0xFF;
  }
  return v;
}

void joy_io_write_b(uint32_t address, uint8_t byte)
{
  if (!io_model_is_ste()) {
    TRACE_LOG(LOGSECTION_IO, "STF write %X to %X\n", byte, address);
    return;
  }
  if (address == 0xFF9202) {
    paddles_ReadMask &= 0x00FF;  // the byte written to the high half is not kept
  } else if (address == 0xFF9203) {
    paddles_ReadMask = uint16_t((paddles_ReadMask & 0xFF00) | byte);
  } else {
    io_bus_error_write(address);
  }
}
