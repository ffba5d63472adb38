// MFP 68901: the register block and reset.
//
// In the ST the MFP takes the slow device interrupts (printer, serial lines, blitter, ACIAs,
// floppy, monitor detect) on its eight GPIP inputs, runs four timers off its 2.4576 MHz
// clock, and arbitrates sixteen channels into one vectored level-6 interrupt. Devices drive
// inputs through mfp_gpip_set_bit; timers are scheduled timeouts (mfp_timers.cpp); the
// interrupt check runs the priority scan (mfp_interrupts.cpp). The USART registers 19-23
// belong to the serial port.
#include "core/core.h"
#include "core/core_internal.h"
#include "core/mfp_internal.h"

#include "cpu/neighbours.h"
#include "support/debug.h"

uint8_t mfp_reg[24];
uint8_t mfp_gpip_no_interrupt = 0xF7;
uint8_t mfp_gpip_input_buffer;
const int mfp_gpip_irq[8] = {0, 1, 2, 3, 6, 7, 14, 15};
const int mfp_timer_irq[4] = {13, 8, 5, 4};
bool mfp_interrupt_enabled[16];
int mfp_time_of_start_of_last_interrupt[16];
int time_of_last_write_to_mfp_reg;

namespace {

constexpr uint32_t MFP_LAST_ADDRESS = 0xFFFA3F;
constexpr uint32_t MFP_LAST_REGISTER_ADDRESS = 0xFFFA2F;

// The lines as the CPU reads them: output pins give back the latch, inputs their level.
uint8_t gpip_lines()
{
  uint8_t ddr = mfp_reg[MFPR_DDR];
  return (uint8_t)((mfp_reg[MFPR_GPIP] & ~ddr) | (mfp_gpip_input_buffer & ddr));
}

// After a GPIP, AER or DDR write: a line of an enabled channel that has just become active
// (its level now matches its edge bit) is pending at once.
void gpip_edge_check(uint8_t lines_before, uint8_t aer_before)
{
  uint8_t inactive_before = (uint8_t)(lines_before ^ aer_before);
  uint8_t inactive_after = (uint8_t)(gpip_lines() ^ mfp_reg[MFPR_AER]);
  uint8_t became_active = (uint8_t)(inactive_before & ~inactive_after);
  for (int i = 0; i < 8; i++) {
    int channel = mfp_gpip_irq[i];
    if ((became_active & (1 << i)) && mfp_interrupt_enabled[channel])
      mfp_channel_bit_change(MFPR_IPRA, channel, true);
  }
}

void write_interrupt_enable(int reg, uint8_t byte)
{
  mfp_reg[reg] = byte;
  for (int i = 0; i < 8; i++) {
    mfp_interrupt_enabled[i] = (mfp_reg[MFPR_IERB] >> i) & 1;
    mfp_interrupt_enabled[i + 8] = (mfp_reg[MFPR_IERA] >> i) & 1;
  }
  bool rephased = false;
  for (int t = 0; t < 4; t++) {
    bool enabled =
        mfp_interrupt_enabled[mfp_timer_irq[t]] && (mfp_get_timer_control_register(t) & 7);
    if (enabled && !mfp_timer_enabled[t]) {
      mfp_rephase_timeout(t);
      rephased = true;
    }
    mfp_timer_enabled[t] = enabled;
  }
  mfp_reg[MFPR_IPRA] &= mfp_reg[MFPR_IERA];
  mfp_reg[MFPR_IPRB] &= mfp_reg[MFPR_IERB];
  if (rephased) prepare_event_again();
}

uint8_t read_timer_data(int reg)
{
  int t = reg - MFPR_TADR;
  mfp_calc_timer_counter(t);
  int count = mfp_timer_counter[t] / 64;
  // Timer B counting lines: the line's event is overdue but not yet dispatched, so the chip
  // has already counted it (and reloaded from TBDR when it reached 0).
  if (t == 1 && mfp_reg[MFPR_TBCR] == 8 && time_diff(time_now(), time_of_next_timer_b) >= 5) {
    count--;
    if (count == 0) return mfp_reg[MFPR_TBDR];
  }
  return (uint8_t)count;
}

}  // namespace

uint8_t mfp_read_reg(int reg)
{
  switch (reg) {
    case MFPR_GPIP:
      return gpip_lines();
    case MFPR_TADR:
    case MFPR_TBDR:
    case MFPR_TCDR:
    case MFPR_TDDR:
      return read_timer_data(reg);
    case MFPR_SCR:
    case MFPR_UCR:
    case MFPR_RSR:
    case MFPR_TSR:
    case MFPR_UDR:
      return RS232_ReadReg(reg);
    default:
      if (reg < 0 || reg > MFPR_UDR) return 0xFF;
      return mfp_reg[reg];
  }
}

void mfp_write_reg(int reg, uint8_t byte)
{
  if (reg < 0 || reg > MFPR_UDR) return;
  int ioaccess_before = ioaccess;
  switch (reg) {
    case MFPR_GPIP:
    case MFPR_AER:
    case MFPR_DDR: {
      uint8_t lines = gpip_lines(), aer = mfp_reg[MFPR_AER];
      if (reg == MFPR_GPIP) {
        uint8_t ddr = mfp_reg[MFPR_DDR];
        mfp_gpip_input_buffer = (uint8_t)((byte & ddr) | (mfp_gpip_input_buffer & ~ddr));
      } else {
        mfp_reg[reg] = byte;
      }
      gpip_edge_check(lines, aer);
      break;
    }
    case MFPR_IERA:
    case MFPR_IERB:
      write_interrupt_enable(reg, byte);
      break;
    case MFPR_IPRA:
    case MFPR_IPRB:
    case MFPR_ISRA:
    case MFPR_ISRB:
      mfp_reg[reg] &= byte;  // only 0 bits have an effect
      break;
    case MFPR_VR:
      mfp_reg[MFPR_VR] = byte;
      // Automatic end of interrupt: nothing stays in service.
      if (!(byte & 8)) mfp_reg[MFPR_ISRA] = mfp_reg[MFPR_ISRB] = 0;
      break;
    case MFPR_TACR:
    case MFPR_TBCR:
    case MFPR_TCDCR: {
      uint8_t value = (uint8_t)(byte & (reg == MFPR_TCDCR ? 0x77 : 0x0F));
      mfp_set_timer_reg(reg, mfp_reg[reg], value);
      mfp_reg[reg] = value;
      break;
    }
    case MFPR_TADR:
    case MFPR_TBDR:
    case MFPR_TCDR:
    case MFPR_TDDR:
      mfp_set_timer_reg(reg, mfp_reg[reg], byte);
      mfp_reg[reg] = byte;
      break;
    case MFPR_SCR:
    case MFPR_UCR:
    case MFPR_RSR:
    case MFPR_TSR:
    case MFPR_UDR:
      RS232_WriteReg(reg, byte);
      break;
    default:  // IMRA, IMRB
      mfp_reg[reg] = byte;
      break;
  }
  // The chip takes a moment to settle: the interrupt check follows the next instruction.
  ioaccess = ioaccess_before;
  time_of_last_write_to_mfp_reg = time_now();
  if (!(ioaccess & (IOACCESS_FLAG_FOR_CHECK_INTRS | IOACCESS_FLAG_DELAY_MFP |
                    IOACCESS_FLAG_DELAY_MFP2)))
    ioaccess |= IOACCESS_FLAG_DELAY_MFP;
}

uint8_t mfp_io_read_b(uint32_t address)
{
  if (address > MFP_LAST_ADDRESS || (!(address & 1) && !io_word_access)) {
    exception(2, EA_READ, address);
    return 0xFF;
  }
  if (!io_word_access || (address & 1)) M68000.InstructionTimeRound(4);
  if (!(address & 1) || address > MFP_LAST_REGISTER_ADDRESS) return 0xFF;
  return mfp_read_reg((int)((address - 0xFFFA01) >> 1));
}

void mfp_io_write_b(uint32_t address, uint8_t byte)
{
  if (address > MFP_LAST_ADDRESS || (!(address & 1) && !io_word_access)) {
    exception(2, EA_WRITE, address);
    return;
  }
  if (!io_word_access || (address & 1)) M68000.InstructionTimeRound(4);
  if (!(address & 1) || address > MFP_LAST_REGISTER_ADDRESS) return;
  mfp_write_reg((int)((address - 0xFFFA01) >> 1), byte);
}

void mfp_reset(bool cold)
{
  for (int i = 0; i < 24; i++) {
    if (!cold && i >= MFPR_TADR && i <= MFPR_TDDR) continue;
    mfp_reg[i] = 0;
  }
  mfp_reg[MFPR_GPIP] = mfp_gpip_no_interrupt;
  mfp_reg[MFPR_AER] = 4;
  mfp_reg[MFPR_TSR] = 0x90;
  for (int t = 0; t < 4; t++) {
    mfp_timer_counter[t] = 256 * 64;
    mfp_timer_enabled[t] = false;
    mfp_timer_period_change[t] = false;
  }
  for (int i = 0; i < 16; i++) mfp_interrupt_enabled[i] = false;
}
