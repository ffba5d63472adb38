// The I/O page 0xFF8000-0xFFFFFF as the 68000 sees it.
//
// Every supervisor access to the page ends in one of the six entry points below. Byte
// accesses are decoded by their 256-byte block and handed to the chip that owns it (or
// answered here for the blocks the glue logic decodes itself); word and long accesses are
// split into bytes, except the palette, which the Shifter takes as whole words. Wait states
// are charged by the block handlers; unmapped registers raise a bus error. Read-modify-write
// destinations in the page are read here first and written back after the instruction (the
// CPU keeps the copy in iobuffer), so a read's side effects happen before the write's.
#include <cstdlib>

#include "core/core.h"
#include "core/core_internal.h"
#include "core/io_internal.h"

#include "cpu/neighbours.h"
#include "support/debug.h"
#include "support/frame_events.h"

bool io_word_access = false;

namespace {

constexpr uint32_t PALETTE_START = 0xFF8240;
constexpr uint32_t PALETTE_END = 0xFF8260;

inline bool is_palette(uint32_t address) { return address >= PALETTE_START && address < PALETTE_END; }

uint8_t read_block(uint32_t address)
{
  switch (address & 0xFFFF00) {
    case 0xFF8000: return mmu_io_read_b(address);
    case 0xFF8200: return Shifter.IORead(address);
    case 0xFF8600: return Dma.IORead(address);
    case 0xFF8800: return psg_io_read_b(address);
    case 0xFF8900: return dma_sound_io_read_b(address);
    case 0xFF8A00: {
      const uint8_t v = Blitter_IO_ReadB(address);
      FRAME_EVENT('b', int(address & 0xFF) << 8 | v);
      return v;
    }
    case 0xFF9000:
      if (address <= 0xFF9001) return 0xFF;
      break;
    case 0xFF9200: return joy_io_read_b(address);
    // The detection registers and palette: unmapped until the handshake.
    case 0xFF9800:
    case 0xFF9900:
    case 0xFF9A00:
    case 0xFF9B00:
      if (emudetect_called) return emudetect_palette_read_b(address);
      break;
    case 0xFFC100:
      if (emudetect_called) return emudetect_io_read_b(address);
      break;
    case 0xFFFA00: return mfp_io_read_b(address);
    case 0xFFFC00: return acia_io_read_b(address);
    case 0xFFFD00: return 0xFF;
    default: break;
  }
  io_bus_error_read(address);
  return 0xFF;
}

void write_block(uint32_t address, uint8_t byte)
{
  switch (address & 0xFFFF00) {
    case 0xFF8000: mmu_io_write_b(address, byte); return;
    case 0xFF8200: Shifter.IOWrite(address, byte); return;
    case 0xFF8600: Dma.IOWrite(address, byte); return;
    case 0xFF8800: psg_io_write_b(address, byte); return;
    case 0xFF8900: dma_sound_io_write_b(address, byte); return;
    case 0xFF8A00:
      FRAME_EVENT('B', int(address & 0xFF) << 8 | byte);
      Blitter_IO_WriteB(address, byte);
      return;
    case 0xFF9000:
      if (address <= 0xFF9001) return;
      break;
    case 0xFF9200: joy_io_write_b(address, byte); return;
    case 0xFF9800:
    case 0xFF9900:
    case 0xFF9A00:
    case 0xFF9B00:
      if (!emudetect_called) break;
      emudetect_palette_write_b(address, byte);
      return;
    case 0xFFC100:
      if (emudetect_called && emudetect_io_write_b(address, byte)) return;
      break;
    case 0xFFFA00: mfp_io_write_b(address, byte); return;
    case 0xFFFC00: acia_io_write_b(address, byte); return;
    case 0xFFFD00: return;
    default: break;
  }
  io_bus_error_write(address);
}

}  // namespace

void io_bus_error_read(uint32_t address) { exception(2, EA_READ, address); }
void io_bus_error_write(uint32_t address) { exception(2, EA_WRITE, address); }

uint8_t io_read_b(uint32_t address)
{
  uint8_t v = read_block(address);
  DEBUG_ONLY(if (!io_word_access && (address & 0xFFFF00) != 0xFFFA00 && address != 0xFFFC02)
                 TRACE_LOG(LOGSECTION_IO, "PC %X IOR.B %X = %X\n", old_pc, address, v);)
  return v;
}

void io_write_b(uint32_t address, uint8_t byte)
{
  DEBUG_ONLY(if (!io_word_access)
                 TRACE_LOG(LOGSECTION_IO, "PC %X write byte %X to %X\n", old_pc, byte, address);)
  write_block(address, byte);
}

uint16_t io_read_w(uint32_t address)
{
  if (is_palette(address)) {
    uint16_t v = STpal[(address - PALETTE_START) >> 1];
    // The STF's Shifter drives only 3 bits per gun: the unused bits float.
    if (!io_model_is_ste()) v = uint16_t(v | (rand() & 0x888));
    return v;
  }
  io_word_access = true;
  uint16_t hi = read_block(address);
  uint16_t v = uint16_t((hi << 8) | read_block(address + 1));
  io_word_access = false;
  TRACE_LOG(LOGSECTION_IO, "PC %X read word %X at %X\n", old_pc, v, address);
  return v;
}

void io_write_w(uint32_t address, uint16_t word)
{
  TRACE_LOG(LOGSECTION_IO, "PC %X write word %X to %X\n", old_pc, word, address);
  if (is_palette(address)) {
    FRAME_EVENT(Blit.HasBus ? 'Q' : 'P', int((address - PALETTE_START) >> 1) << 12 | word);
    Shifter.SetPal(int((address - PALETTE_START) >> 1), word);
    return;
  }
  io_word_access = true;
  write_block(address, uint8_t(word >> 8));
  write_block(address + 1, uint8_t(word));
  io_word_access = false;
}

uint32_t io_read_l(uint32_t address)
{
  // The high word is on the bus one access earlier than the low one.
  M68000.InstructionTime(-4);
  uint32_t hi = io_read_w(address);
  M68000.InstructionTime(4);
  return (hi << 16) | io_read_w(address + 2);
}

void io_write_l(uint32_t address, uint32_t value)
{
  if ((address == 0xFFC100 || address == 0xFFC1F0) && emudetect_io_write_l(address, value)) return;
  M68000.InstructionTime(-4);
  io_write_w(address, uint16_t(value >> 16));
  M68000.InstructionTime(4);
  io_write_w(address + 2, uint16_t(value));
}
