// The sound blocks of the I/O page: the YM2149 at 0xFF8800 and the STE's DMA sound and
// Microwire interface at 0xFF8900.
//
// The YM2149 decodes only address bits 1 and 0: 0xFF8800 selects a register (and reads it
// back), 0xFF8802 writes it, mirrored every 4 bytes through the block. It sits on the slow
// 2 MHz side of the glue, which holds the CPU for one 4-cycle wait per instruction and
// direction. Its two ports drive the floppy selects and serial modem lines (port A) and the
// parallel port (port B).
#include <cstdio>

#include "core/core.h"
#include "core/core_internal.h"
#include "core/io_internal.h"

#include "cpu/neighbours.h"
#include "support/debug.h"

int MicroWire_StartTime = 0;

namespace {

uint8_t psg_read_port_a()
{
  uint8_t v = psg_reg[14];
  // A joystick on the parallel-port adapter has its fire button on the strobe line.
  if (stick[6] & 0x10) v = (stick[6] & 0x80) ? uint8_t(v & ~0x20) : uint8_t(v | 0x20);
  return v;
}

uint8_t psg_read_port_b()
{
  if (!(stick[6] & 0x10) && !(stick[7] & 0x10) && STPort[1].IsOpen()) {
    STPort[1].NextByte();
    UpdateCentronicsBusyBit();
    return STPort[1].ReadByte();
  }
  // The parallel-port joystick adapter: two sticks' directions, active low.
  return uint8_t(~((stick[7] << 4) | (stick[6] & 0x0F)));
}

void psg_port_written(int reg, uint8_t byte)
{
  switch (reg) {
    case 7:
      UpdateCentronicsBusyBit();  // port directions changed
      break;
    case 14:
      STPort[2].SetDTR((byte & 0x10) != 0);
      STPort[2].SetRTS((byte & 0x08) != 0);
      break;
    case 15:
      if (STPort[1].IsOpen() && !STPort[1].OutputByte(byte)) {
        printf("ARRRGGHH: Lost printer character, printer not responding!!!!\n");
        TRACE_LOG(LOGSECTION_IO, "printer char lost\n");
      }
      UpdateCentronicsBusyBit();
      break;
    default:
      break;
  }
}

}  // namespace

uint8_t psg_io_read_b(uint32_t address)
{
  if (!(ioaccess & IOACCESS_FLAG_PSG_BUS_JAM_R)) {
    M68000.InstructionTimeRound(4);
    ioaccess |= IOACCESS_FLAG_PSG_BUS_JAM_R;
  }
  if ((address & 1) && io_word_access) return 0xFF;  // the chip drives only the high half
  if (address & 2) return 0xFF;
  switch (psg_reg_select) {
    case 14: return psg_read_port_a();
    case 15: return psg_read_port_b();
    default: return psg_reg_data;
  }
}

void psg_io_write_b(uint32_t address, uint8_t byte)
{
  if (!(ioaccess & IOACCESS_FLAG_PSG_BUS_JAM_W)) {
    M68000.InstructionTimeRound(4);
    ioaccess |= IOACCESS_FLAG_PSG_BUS_JAM_W;
  }
  if ((address & 1) && io_word_access) return;
  if (!(address & 2)) {
    psg_reg_select = byte;
    psg_reg_data = byte < 16 ? psg_reg[byte] : 0xFF;
    return;
  }
  if (psg_reg_select > 15) return;
  int reg = psg_reg_select;
  // The data latch keeps the byte as written; only the register is masked to its width.
  psg_reg_data = byte;
  uint8_t value = byte;
  DEBUG_ONLY(uint8_t old_port_a = psg_reg[14];)
  psg_set_reg(reg, psg_reg[reg], value);
  psg_reg[reg] = value;
  DEBUG_ONLY(if (reg == 14 && ((old_port_a ^ value) & 6))
                 TRACE_LOG(LOGSECTION_FDC, "PSG-A %X %c%d:\n", value,
                           'A' + floppy_current_drive(), int(floppy_current_side()));)
  psg_port_written(reg, value);
}

// STE DMA sound and Microwire, 0xFF8900-0xFF893F. The Microwire is a serial link to the
// LMC1992 volume and tone controller: a write of the data register's low byte clocks the
// data out under the mask, one bit every 8 cycles, and the 16 bits take 128 cycles to go.
// The registers read back the data and mask shifted as far as the transfer has got.

namespace {

constexpr uint32_t DMA_SOUND_LAST = 0xFF893F;
constexpr int MICROWIRE_BUSY_CYCLES = 144;

// Bits shifted out so far, or -1 when no transfer is running.
int microwire_bits_shifted()
{
  if (!MicroWire_StartTime) return -1;
  int elapsed = time_diff(time_now(), MicroWire_StartTime);
  // A start time in the future cannot belong to a running transfer (a state loaded from
  // another time base); treat it as finished rather than shift by a negative count.
  if (elapsed < 0 || (elapsed >> 3) > 15) {
    MicroWire_StartTime = 0;
    return -1;
  }
  return elapsed >> 3;
}

uint16_t microwire_data_read()
{
  int d = microwire_bits_shifted();
  return d < 0 ? 0 : uint16_t(MicroWire_Data << d);
}

uint16_t microwire_mask_read()
{
  int d = microwire_bits_shifted();
  if (d <= 0) return MicroWire_Mask;
  return uint16_t((MicroWire_Mask << d) | (MicroWire_Mask >> (16 - d)));
}

// Writes are refused while a transfer is still clocking out.
bool microwire_ready()
{
  if (!MicroWire_StartTime) return true;
  int elapsed = time_diff(time_now(), MicroWire_StartTime);
  return elapsed < 0 || elapsed >= MICROWIRE_BUSY_CYCLES;
}

int clamp_volume(int v, int zero_above, int top)
{
  if (v > zero_above) return 0;
  return v > top ? top : v;
}

// The LMC1992 command in the data bits the mask selects: device address 10, then a 3-bit
// function and 6 bits of value.
void microwire_decode(uint8_t low_byte)
{
  int mask = MicroWire_Mask;
  int v = MicroWire_Data & mask;
  int b = 15;
  while (b >= 10 && !(mask & (1 << b))) b--;
  if (b < 10) return;
  if (!(v & (1 << b)) || (v & (1 << (b - 1)))) return;  // not addressed to the LMC1992
  int c = b - 2;
  while (c >= 8 && !(mask & (1 << c))) c--;
  // Align the function's top bit on bit 8. With no mask bit from 8 up the command sits
  // lower still and is moved up instead.
  v = c >= 8 ? v >> (c - 8) : v << (8 - c);
  switch ((v >> 6) & 7) {
    case 0:
      dma_sound_mixer = v & 3;
      TRACE_LOG(LOGSECTION_SOUND, "STE SND mixer %X\n", dma_sound_mixer);
      return;
    case 1:
      dma_sound_bass = low_byte & 0x0F;
      if (dma_sound_bass > 12) dma_sound_bass = 6;
      TRACE_LOG(LOGSECTION_SOUND, "DMA snd Bass $%X\n", dma_sound_bass);
      return;
    case 2:
      dma_sound_treble = low_byte & 0x0F;
      if (dma_sound_treble > 12) dma_sound_treble = 6;
      TRACE_LOG(LOGSECTION_SOUND, "DMA snd Treble $%X\n", dma_sound_treble);
      return;
    case 3:
      dma_sound_volume = clamp_volume(v & 0x3F, 47, 40);
      break;
    case 4:
      dma_sound_r_volume = clamp_volume(v & 0x1F, 23, 20);
      break;
    case 5:
      dma_sound_l_volume = clamp_volume(v & 0x1F, 23, 20);
      break;
    default:
      return;
  }
  dma_sound_l_top_val = dma_sound_r_top_val = 128;
  TRACE_LOG(LOGSECTION_SOUND, "STE Snd master %X L %X R %X\n", dma_sound_volume,
            dma_sound_l_volume, dma_sound_r_volume);
  TRACE_LOG(LOGSECTION_SOUND, "STE Snd vol L %d R %d\n", dma_sound_l_volume, dma_sound_r_volume);
}

void microwire_write(uint32_t address, uint8_t byte)
{
  if (!microwire_ready()) return;
  switch (address) {
    case 0xFF8922: MicroWire_Data = uint16_t((MicroWire_Data & 0x00FF) | (byte << 8)); break;
    case 0xFF8923:
      MicroWire_Data = uint16_t((MicroWire_Data & 0xFF00) | byte);
      // 0 means no transfer: a start at exactly time 0 is dated one cycle later.
      MicroWire_StartTime = time_now() ? time_now() : 1;
      microwire_decode(byte);
      break;
    case 0xFF8924: MicroWire_Mask = uint16_t((MicroWire_Mask & 0x00FF) | (byte << 8)); break;
    case 0xFF8925: MicroWire_Mask = uint16_t((MicroWire_Mask & 0xFF00) | byte); break;
    default: break;
  }
}

// Replaces the byte at SHIFT of a 24-bit frame address.
void set_address_byte(uint32_t& a, int shift, uint8_t byte)
{
  a = (a & ~(0xFFu << shift)) | (uint32_t(byte) << shift);
}

}  // namespace

void microwire_reset() { MicroWire_StartTime = 0; }

uint8_t dma_sound_io_read_b(uint32_t address)
{
  if (!io_model_is_ste() || address > DMA_SOUND_LAST) {
    io_bus_error_read(address);
    return 0xFF;
  }
  switch (address) {
    case 0xFF8901: return dma_sound_control;
    case 0xFF8903: return uint8_t(next_dma_sound_start >> 16);
    case 0xFF8905: return uint8_t(next_dma_sound_start >> 8);
    case 0xFF8907: return uint8_t(next_dma_sound_start);
    case 0xFF8909: return uint8_t(dma_sound_fetch_address >> 16);
    case 0xFF890B: return uint8_t(dma_sound_fetch_address >> 8);
    case 0xFF890D:
      TRACE_LOG(LOGSECTION_SOUND, "F%d Y%d PC%X C%d Read DMA counter %X (%X->%X)\n",
                Shifter.FrameCount, scan_y, old_pc,
                time_diff(time_now(), cpu_timer_at_start_of_hbl), dma_sound_fetch_address,
                dma_sound_start, dma_sound_end);
      return uint8_t(dma_sound_fetch_address);
    case 0xFF890F: return uint8_t(next_dma_sound_end >> 16);
    case 0xFF8911: return uint8_t(next_dma_sound_end >> 8);
    case 0xFF8913: return uint8_t(next_dma_sound_end);
    case 0xFF8921: return dma_sound_mode;
    case 0xFF8922: return uint8_t(microwire_data_read() >> 8);
    case 0xFF8923: return uint8_t(microwire_data_read());
    case 0xFF8924: return uint8_t(microwire_mask_read() >> 8);
    case 0xFF8925: return uint8_t(microwire_mask_read());
    default: return 0xFF;
  }
}

void dma_sound_io_write_b(uint32_t address, uint8_t byte)
{
  if (!io_model_is_ste() || address > DMA_SOUND_LAST) {
    if (!io_model_is_ste()) TRACE_LOG(LOGSECTION_SOUND, "STF write %X to DMA %X\n", byte, address);
    io_bus_error_write(address);
    return;
  }
  bool playing = dma_sound_control & 1;
  switch (address) {
    case 0xFF8901: dma_sound_set_control(byte); return;
    case 0xFF8903:
    case 0xFF8905:
    case 0xFF8907:
      if (address == 0xFF8907) byte &= 0xFE;
      set_address_byte(next_dma_sound_start, int(0xFF8907 - address) * 4, byte);
      if (!playing) dma_sound_start = dma_sound_fetch_address = next_dma_sound_start;
      return;
    case 0xFF890F:
    case 0xFF8911:
    case 0xFF8913:
      if (address == 0xFF8913) byte &= 0xFE;
      set_address_byte(next_dma_sound_end, int(0xFF8913 - address) * 4, byte);
      if (!playing) dma_sound_end = next_dma_sound_end;
      return;
    case 0xFF8921: dma_sound_set_mode(byte); return;
    case 0xFF8922:
    case 0xFF8923:
    case 0xFF8924:
    case 0xFF8925: microwire_write(address, byte); return;
    case 0xFF8900:
    case 0xFF8902:
    case 0xFF890E:
    case 0xFF8920: return;  // the unused high bytes ignore whatever a program writes
    default: TRACE_LOG(LOGSECTION_SOUND, "STE SND %X %X\n", address, byte); return;
  }
}
