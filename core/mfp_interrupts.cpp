// MFP 68901: GPIP input edges and the interrupt controller.
//
// A channel's request sets its pending bit (IPR); the interrupt check scans from channel 15
// down, stopping at the first channel in service (ISR) or the first pending and unmasked one
// (IMR), which is then delivered at level 6 with the vector (VR & 0xF0) + channel. With VR
// bit 3 (software end of interrupt) the delivered channel stays in service until the handler
// clears its ISR bit; without it nothing stays in service.
#include "core/core.h"
#include "core/core_internal.h"
#include "core/mfp_internal.h"

#include "support/debug.h"

namespace {

bool within(int a, int b, int n)
{
  int d = time_diff(a, b);
  return d <= n && d >= -n;
}

#if PLIX_DEBUG_BUILD
const char* const mfp_channel_name[16] = {
    "Centronics busy\n", "RS-232 DCD\n",       "RS-232 CTS\n",       "Blitter done\n",
    "Timer D\n",         "Timer C\n",          "ACIA\n",             "FDC/HDC\n",
    "Timer B\n",         "Send Error\n",       "Send buffer empty\n", "Receive error\n",
    "Receive buffer full\n", "Timer A\n",      "RS-232 Ring detect\n", "Monochrome Detect\n"};
#endif

}  // namespace

void mfp_gpip_set_bit(int bit, bool level)
{
  if (bit < 0 || bit > 7) return;
  uint8_t mask = (uint8_t)(1 << bit);
  bool current = (mfp_reg[MFPR_GPIP] & mask) != 0;
  if (current == level) return;
  mfp_reg[MFPR_GPIP] = level ? (uint8_t)(mfp_reg[MFPR_GPIP] | mask)
                             : (uint8_t)(mfp_reg[MFPR_GPIP] & ~mask);
  // AER 1: the rising edge is active; AER 0: the falling edge.
  bool active_edge = level == ((mfp_reg[MFPR_AER] & mask) != 0);
  if (!active_edge || (mfp_reg[MFPR_DDR] & mask)) return;
  int channel = mfp_gpip_irq[bit];
  if (mfp_interrupt_enabled[channel]) mfp_set_pending(channel, time_now());
  ioaccess |= IOACCESS_FLAG_FOR_CHECK_INTRS;
}

bool mfp_set_pending(int channel, int time)
{
  // Just after the channel's interrupt started, the chip drops a new request.
  int window = VQXOption.SpecificHacks ? 68 : 20;
  if (within(time, mfp_time_of_start_of_last_interrupt[channel], window - 1))
    return mfp_channel_bit_set(MFPR_IPRA, channel);
  mfp_channel_bit_change(MFPR_IPRA, channel, true);
  return true;
}

void mfp_interrupt(int channel, int time)
{
  int now = time_now();
  if (VQXOption.SpecificHacks && within(time_of_last_write_to_mfp_reg, now, 7)) return;
  if (!mfp_interrupt_enabled[channel]) return;
  if (!mfp_set_pending(channel, time)) {
    TRACE_LOG(LOGSECTION_INTERRUPTS,
              "MFP irq ignored due to MFP clearing pending after it was set\n");
    return;
  }
  if (!mfp_channel_bit_set(MFPR_IMRA, channel)) return;

  // Blocked by a channel of the same or higher priority in service.
  uint8_t higher_or_same = (uint8_t)(0xFF << (channel & 7));
  if (mfp_reg[mfp_channel_reg(MFPR_ISRA, channel)] & higher_or_same) return;
  if (channel < 8 && mfp_reg[MFPR_ISRA]) return;

  if (VQXOption.SpecificHacks && channel == MFP_INT_ACIA &&
      within(now, acia[NUM_ACIA_IKBD].last_rx_read_time, 19)) {
    TRACE_LOG(LOGSECTION_INTERRUPTS, "MFP delay irq %d %d\n", channel,
              time_diff(now, acia[NUM_ACIA_IKBD].last_rx_read_time));
    return;
  }
  if (((sr >> 8) & 7) >= 6) return;
  if (ioaccess & (IOACCESS_FLAG_DELAY_MFP2 | IOACCESS_INTERCEPT_OS | IOACCESS_INTERCEPT_OS2))
    return;

  M68000.Unstop();
  mfp_channel_bit_change(MFPR_IPRA, channel, false);
  mfp_channel_bit_change(MFPR_ISRA, channel, (mfp_reg[MFPR_VR] & 8) != 0);
  mfp_time_of_start_of_last_interrupt[channel] = now;
  M68000.InstructionTimeRound(56);
  TRACE_LOG(LOGSECTION_INTERRUPTS, "F%d y%d c%d: IRQ %d %s", Shifter.FrameCount, scan_y,
            time_diff(time_now(), cpu_timer_at_start_of_hbl), channel,
            mfp_channel_name[channel]);
  M68000.Interrupt(st_ram_long(4u * ((mfp_reg[MFPR_VR] & 0xF0) + (uint32_t)channel)));
  sr = (uint16_t)((sr & ~SR_IPL) | (6 << 8));
}

bool mfp_check_for_interrupts()
{
  // The most urgent channel that is in service or pending and unmasked decides: one in
  // service blocks every channel below it. Bit n of each word is channel n.
  const unsigned in_play = mfp_channels_in_play();
  if (!in_play) return false;
  const unsigned in_service = mfp_reg[MFPR_ISRA] << 8 | mfp_reg[MFPR_ISRB];
  const int channel = 31 - __builtin_clz(in_play);
  if (in_service >> channel & 1) {
    TRACE_LOG(LOGSECTION_INTERRUPTS, "IRQ %d in service\n", channel);
    return true;
  }
  Blit.HasBus = false;
  mfp_interrupt(channel, time_now());
  return true;
}
