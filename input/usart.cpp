// MFP 68901 USART: the ST's serial port.
//
// Timer D clocks the line; one word takes rs232_hbls_per_word scanlines. A byte written to UDR
// leaves through STPort[2] at once and the transmitter is busy for one word time on the agenda;
// received bytes come from the port's pump (agenda_serial_replace), one per word time. The host
// line follows UCR and timer D when a byte next moves (UpdateBaud).
#include "core/core.h"
#include "core/mfp_internal.h"
#include "input/input.h"
#include "sound/sound.h"
#include "video/video.h"

uint8_t rs232_recv_byte = 0, rs232_recv_overrun = 0;
int rs232_bits_per_word = 8, rs232_hbls_per_word = 1;
bool UpdateBaud = false;

namespace {

enum { UCR = MFPR_UCR, RSR = MFPR_RSR, TSR = MFPR_TSR, UDR = MFPR_UDR };

uint8_t& reg(int r) { return mfp_reg[r]; }
bool loopback_mode() { return (reg(TSR) & 6) == 6; }
void recalc(bool set_host)
{
  RS232_CalculateBaud((reg(UCR) & 0x80) != 0, uint8_t(mfp_get_timer_control_register(3)),
                      set_host);
}

}  // namespace

void RS232_CalculateBaud(bool div16, uint8_t timer_d_control, bool set_host)
{
  const int prescale_field = timer_d_control & 7;
  if (!prescale_field) {
    rs232_hbls_per_word = int(CpuNormalHz);
    return;
  }
  const uint64_t lines_per_second = shifter_freq == 72 ? 35785 : 15700;
  const uint64_t p = uint64_t(mfp_timer_prescale[prescale_field]);
  const uint64_t d = mfp_reg[MFPR_TDDR] ? mfp_reg[MFPR_TDDR] : 256;
  // 64 bits: the product passes 2^32 at slow rates. A word never takes less than a line, or
  // the break timing would queue itself for the same line forever.
  uint64_t hbls = lines_per_second * p * d * uint64_t(rs232_bits_per_word) / 2451134;
  if (div16) hbls = lines_per_second * p * d * 16 * uint64_t(rs232_bits_per_word) / 2451134;
  if (hbls < 1) hbls = 1;
  if (hbls > 0x7FFFFFFF) hbls = 0x7FFFFFFF;
  rs232_hbls_per_word = int(hbls);

  if (!STPort[2].IsPCPort()) return;
  if (!set_host) {
    UpdateBaud = true;
    return;
  }
  double baud = 76800.0 / double(p * d);
  if (!div16) baud *= 16;
  const uint8_t ucr = reg(UCR);
  const int format = (ucr >> 3) & 3;
  STPort[2].SetupCOM(int(baud), false, (psg_reg[14] & 0x08) != 0, (psg_reg[14] & 0x10) != 0,
                     (ucr & 4) != 0, (ucr & 2) ? 2 : 1, format == 1 ? 1 : format == 3 ? 2 : 0,
                     uint8_t(8 - ((ucr >> 5) & 3)));
  UpdateBaud = false;
}

void RS232_WriteReg(int r, uint8_t value)
{
  switch (r) {
    case UCR: {
      const int old_bits = rs232_bits_per_word;
      rs232_bits_per_word = 10 - ((value >> 5) & 3) + (((value >> 3) & 3) >= 2 ? 1 : 0);
      value &= 0xFE;
      const bool div16_changed = ((reg(UCR) ^ value) & 0x80) != 0;
      reg(UCR) = value;
      if (div16_changed || old_bits != rs232_bits_per_word)
        RS232_CalculateBaud((value & 0x80) != 0, uint8_t(mfp_get_timer_control_register(3)),
                            false);
      break;
    }
    case RSR:
      if (!(value & 1) && (reg(RSR) & 1)) value &= 0x80;
      reg(RSR) = uint8_t((reg(RSR) & 0x80) | (value & 0x7F));
      break;
    case TSR: {
      const uint8_t old = reg(TSR);
      uint8_t v = uint8_t((old & 0x80) | (value & 0x7F));
      if ((v & 1) && !(old & 1)) v &= uint8_t(~0x10);
      reg(TSR) = v;
      if ((old ^ v) & 8) {
        if (v & 8) {
          STPort[2].StartBreak();
          agenda_delete(agenda_serial_sent_byte);
          agenda_add(agenda_serial_break_boundary, rs232_hbls_per_word, 0);
        } else {
          STPort[2].EndBreak();
          agenda_delete(agenda_serial_break_boundary);
          if (!(reg(TSR) & 0x80)) agenda_add(agenda_serial_sent_byte, 2, 0);
        }
      }
      break;
    }
    case UDR:
      if (!(reg(TSR) & 1) || (reg(TSR) & 8)) break;
      if (UpdateBaud) recalc(true);
      reg(TSR) &= uint8_t(~0x80);
      agenda_add(agenda_serial_sent_byte, rs232_hbls_per_word, 0);
      if (loopback_mode())
        agenda_add(agenda_serial_loopback_byte, rs232_hbls_per_word + 1, value);
      else
        STPort[2].OutputByte(uint8_t(value & (0xFF >> ((reg(UCR) >> 5) & 3))));
      break;
    default:
      if (r == MFPR_SCR) reg(r) = value;
      break;
  }
}

uint8_t RS232_ReadReg(int r)
{
  if (r < MFPR_SCR || r > UDR) return 0;
  const uint8_t value = reg(r);
  switch (r) {
    case UDR:
      reg(RSR) &= uint8_t(~0x80);  // buffer full
      if (rs232_recv_overrun) {
        reg(RSR) |= 0x40;
        rs232_recv_overrun = 0;
        if (mfp_interrupt_enabled[MFP_INT_RECEIVE_ERROR])
          mfp_interrupt(MFP_INT_RECEIVE_ERROR, time_now());
        else
          mfp_interrupt(MFP_INT_RECEIVE_FULL, time_now());
      }
      return rs232_recv_byte;
    case RSR:
      // The overrun error bit clears when it is read, unless another overrun is pending.
      if (!rs232_recv_overrun) reg(RSR) &= uint8_t(~0x40);
      break;
    case TSR:
      reg(TSR) &= uint8_t(~0x40);  // underrun error, cleared by the read
      break;
    default:
      break;
  }
  return value;
}

void agenda_serial_sent_byte(int)
{
  reg(TSR) |= 0x80;
  mfp_interrupt(MFP_INT_SEND_EMPTY, time_now());
  if (!(reg(TSR) & 1)) {
    reg(TSR) |= 0x10;
    mfp_interrupt(MFP_INT_SEND_ERROR, time_now());
    if (reg(TSR) & 0x20) reg(RSR) |= 1;
  }
}

void agenda_serial_break_boundary(int)
{
  if (!(reg(TSR) & 8)) return;
  if (!(reg(TSR) & 0x40)) mfp_interrupt(MFP_INT_SEND_ERROR, time_now());
  agenda_add(agenda_serial_break_boundary, rs232_hbls_per_word, 0);
}

// The byte into the receiver: a full buffer loses it and notes an overrun for the UDR read.
static void receive(uint8_t byte)
{
  if (reg(RSR) & 0x80) {
    rs232_recv_overrun = 1;
  } else {
    rs232_recv_byte = byte;
    rs232_recv_overrun = 0;
  }
  reg(RSR) = uint8_t((reg(RSR) & ~0x3C) | 0x80);
  mfp_interrupt(MFP_INT_RECEIVE_FULL, time_now());
}

void agenda_serial_loopback_byte(int byte)
{
  if (reg(RSR) & 1) receive(uint8_t(byte));
}

void SerialInBufNotEmpty()
{
  reg(RSR) |= 4;
  agenda_add(agenda_serial_replace, rs232_hbls_per_word + 1, 0);
}

void agenda_serial_replace(int)
{
  if (UpdateBaud) recalc(true);
  TSTPort& port = STPort[2];
  if (!port.AreBytesToRead()) return;
  port.NextByte();
  if ((reg(RSR) & 1) && !loopback_mode() && !(reg(RSR) & 0x40)) {
    if (reg(RSR) & 0x80) {
      rs232_recv_overrun = 1;
    } else {
      rs232_recv_byte = port.ReadByte();
      rs232_recv_overrun = 0;
    }
    reg(RSR) = uint8_t((reg(RSR) & ~0x3C) | 0x80);
    mfp_interrupt(MFP_INT_RECEIVE_FULL, time_now());
  }
  if (port.AreBytesToRead()) {
    reg(RSR) |= 4;
    agenda_add(agenda_serial_replace, rs232_hbls_per_word, 0);
  } else {
    reg(RSR) &= uint8_t(~4);
  }
}

void RS232_VBL(int)
{
  const int flags = STPort[2].GetModemFlags();
  mfp_gpip_set_bit(MFP_INT_RS232_CTS, !(flags & 0x10));
  mfp_gpip_set_bit(MFP_INT_RS232_DCD, !(flags & 0x80));
  mfp_gpip_set_bit(6, !(flags & 0x40));
  if (STPort[2].IsPCPort()) {
    agenda_delete(RS232_VBL);
    agenda_add(RS232_VBL, shifter_freq == 72 ? 14 : 6, 0);
  }
}
