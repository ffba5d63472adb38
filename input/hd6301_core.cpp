// The HD6301 core's instruction step: one instruction, or one interrupt entry, per step.
//
// Memory is a flat 64 KB array addressed by 16-bit values only, so nothing the firmware does
// reaches beyond it: words at $FFFF and stacks wrap to $0000. The 21 internal registers at
// $00-$14 are a window of their own (iram) with per-register read and write routines; ports
// and the serial interface are in hd6301_ports.cpp. The timer counts the cycles charged.
#include "input/hd6301_internal.h"

namespace hd6301 {

uint8_t* ram = nullptr;
Regs regs = {};
Cpu cpu = {};
uint8_t iram[IREG_COUNT] = {};
int ExecutingInt = 0;
int Crashed6301 = 0;
int tcsr_is_read = 0;
int give_back = 0;

namespace {

uint8_t stored(uint8_t addr) { return iram[addr]; }

// Data-direction registers and TDR are write-only: they read as $FF.
uint8_t write_only(uint8_t addr)
{
  if (regs.pc != 0x00B5)
    HD6301_TRACE("NOTE PX %X reading WO register %X\n", regs.pc, addr);
  return 0xFF;
}

uint8_t tcsr_get(uint8_t)
{
  if (iram[TCSR] & TCSR_OCF) tcsr_is_read = 1;
  return iram[TCSR];
}

uint8_t ireg_getb(uint8_t addr)
{
  switch (addr) {
    case DDR1: case DDR2: case DDR3: case DDR4: case TDR: return write_only(addr);
    case P1: return port1_read();
    case P2: return port2_read();
    case P4: return port4_read();
    case TCSR: return tcsr_get(addr);
    case TRCSR: return trcsr_read();
    case RDR: return rdr_read();
    default: return stored(addr);
  }
}

void read_only(uint8_t addr, uint8_t value)
{
  HD6301_TRACE("NOTE PX %X writing %X on RO register %X\n", regs.pc, addr, value);
}

// Port images hold the written value XOR the direction bits: an output driven low reads as 1.
void port_put(uint8_t addr, uint8_t ddr, uint8_t value) { iram[addr] = value ^ iram[ddr]; }

void ireg_putb(uint8_t addr, uint8_t value)
{
  switch (addr) {
    case P1: port_put(P1, DDR1, value); break;
    case P2: port_put(P2, DDR2, value); break;
    case P3: port_put(P3, DDR3, value); break;
    case P4: port_put(P4, DDR4, value); break;
    case TCSR: iram[TCSR] = uint8_t((iram[TCSR] & 0xE0) | (value & 0x1F)); break;
    case FRCH: case ICRH: case RDR: read_only(addr, value); break;
    case OCRH: case OCRL:
      iram[addr] = value;
      // OCF clears on a compare write that follows a TCSR read which saw it set.
      if (tcsr_is_read) {
        iram[TCSR] &= uint8_t(~TCSR_OCF);
        tcsr_is_read = 0;
      }
      break;
    case TRCSR: trcsr_write(value); break;
    case TDR: tdr_write(value); break;
    default: iram[addr] = value; break;
  }
}

uint8_t fetch() { return mem_getb(regs.pc++); }

}  // namespace

uint8_t mem_getb(uint16_t addr)
{
  if (addr < IREG_COUNT) return ireg_getb(uint8_t(addr));
  return ram[addr];
}

void mem_putb(uint16_t addr, uint8_t value)
{
  if (addr < IREG_COUNT)
    ireg_putb(uint8_t(addr), value);
  else
    ram[addr] = value;
}

// OCF is set whenever the counter reaches the compare value within the charged cycles, and
// stays set in every step while the counter is at or past it, until the counter wraps.
void timer_inc(int cycles)
{
  uint32_t frc = uint32_t(iram[FRCH] << 8 | iram[FRCL]);
  uint32_t ocr = uint32_t(iram[OCRH] << 8 | iram[OCRL]);
  uint32_t sum = frc + uint32_t(cycles);
  if (sum >= ocr) {
    iram[TCSR] |= TCSR_OCF;
    tcsr_is_read = 0;
  }
  iram[FRCH] = uint8_t(sum >> 8);
  iram[FRCL] = uint8_t(sum);
}

void interrupt_entry(uint16_t vector)
{
  auto push = [](uint8_t v) { mem_putb(regs.sp--, v); };
  push(uint8_t(regs.pc));
  push(uint8_t(regs.pc >> 8));
  push(uint8_t(regs.x));
  push(uint8_t(regs.x >> 8));
  push(regs.a);
  push(regs.b);
  push(regs.ccr | 0xC0);
  regs.ccr |= CC_I;
  regs.pc = mem_getw(vector);
  ExecutingInt = EXECUTING_INT;
}

void processor_reset()
{
  regs.pc = mem_getw(VEC_RESET);
  regs.ccr |= CC_I;
}

namespace {

void charge(int cycles)
{
  cpu.cycles += uint32_t(cycles);
  timer_inc(cycles);
}

// Output compare ranks above the serial interface.
bool take_interrupt()
{
  if ((regs.ccr & CC_I) || ExecutingInt == EXECUTING_INT) return false;
  if ((iram[TCSR] & TCSR_OCF) && (iram[TCSR] & TCSR_EOCI)) {
    interrupt_entry(VEC_OCF);
    return true;
  }
  if (serial_interrupt_due()) {
    interrupt_entry(VEC_SCI);
    return true;
  }
  return false;
}

}  // namespace

int instr_exec()
{
  if (hd6301_completed_transmission_to_MC6850) {
    hd6301_completed_transmission_to_MC6850--;
    HD6301_TRACE("6301 send byte completed\n");
    serial_step();
  }
  if (take_interrupt()) {
    charge(opcodetab[0x3F].cycles);  // the entry sequence of SWI
    return 0;
  }
  if (regs.pc < 0x80 || regs.pc == 0xFFFF) {
    HD6301_TRACE("6301 emu is hopelessly crashed!\n");
    Crashed6301 = 1;
    return -1;
  }
  const Opcode& op = opcodetab[fetch()];
  op.handler();
  charge(op.cycles);
  return 0;
}

}  // namespace hd6301
