// The two MC6850 ACIAs: keyboard (0xFFFC00 control/status, 0xFFFC02 data) and MIDI
// (0xFFFC04, 0xFFFC06).
//
// Their IRQ outputs are wired together onto GPIP 4, active low. Bytes take scanlines on the
// serial lines, so transmit completion runs on the agenda; received bytes arrive through the
// keyboard processor's and the MIDI port's agenda steps. Two models: with HD6301Emu off the
// registers are composed from the state flags; with it on the ACIA keeps images of its real
// registers, which the HD6301 core also drives.
#include "core/core.h"
#include "core/core_internal.h"

#include <cstddef>

#include "cpu/neighbours.h"
#include "support/debug.h"
#include "support/frame_events.h"

ACIA_STRUCT acia[2];

static_assert(offsetof(ACIA_STRUCT, overrun) == 12 && offsetof(ACIA_STRUCT, tx_irq_enabled) == 20 &&
                  offsetof(ACIA_STRUCT, last_tx_write_time) == 24 &&
                  offsetof(ACIA_STRUCT, LineRxBusy) == 32 && offsetof(ACIA_STRUCT, CR) == 36 &&
                  offsetof(ACIA_STRUCT, RDRS) == 40,
              "saved states rely on the ACIA record's layout");

namespace {

bool low_level() { return VQXOption.HD6301Emu; }

bool within(int a, int b, int n)
{
  int d = time_diff(a, b);
  return d <= n && d >= -n;
}

// GPIP 4 is low while either ACIA asserts its IRQ.
void update_gpip_from_flags() { mfp_gpip_set_bit(4, !(acia[0].irq || acia[1].irq)); }
void update_gpip_from_images() { mfp_gpip_set_bit(4, !((acia[0].SR | acia[1].SR) & 0x80)); }
void update_gpip()
{
  if (low_level())
    update_gpip_from_images();
  else
    update_gpip_from_flags();
}

void (*const tx_delay_handler[2])(int) = {agenda_acia_tx_delay_IKBD, agenda_acia_tx_delay_MIDI};

uint8_t read_status(int n)
{
  ACIA_STRUCT& a = acia[n];
  int now = time_now();
  if (!low_level()) {
    uint8_t sr = 0;
    if (a.rx_not_read || a.overrun == 2) sr |= 0x01;
    if (!a.tx_flag) sr |= 0x02;
    if (a.overrun == 2) sr |= 0x20;
    if (a.irq) sr |= 0x80;
    return sr;
  }
  uint8_t sr = a.SR;
  // The transmit register empties, and a received byte settles, a little after the event.
  if (within(now, a.last_tx_write_time, 199)) {
    TRACE_LOG(LOGSECTION_MIDI, "ACIA SR TDRE not set yet (%d)\n",
              time_diff(now, a.last_tx_write_time));
    sr &= (uint8_t)~0x02;
  }
  if (n == NUM_ACIA_IKBD && VQXOption.SpecificHacks && within(now, a.last_rx_read_time, 19)) {
    TRACE_LOG(LOGSECTION_MIDI, "ACIA SR RDRF not set yet (%d)\n",
              time_diff(now, a.last_rx_read_time));
    sr &= (uint8_t)~0x01;
  }
  return sr;
}

uint8_t read_data(int n)
{
  ACIA_STRUCT& a = acia[n];
  if (!low_level()) {
    a.rx_not_read = false;
    if (a.overrun == 1) {
      a.overrun = 2;
      if (a.rx_irq_enabled) a.irq = true;
    } else {
      a.overrun = 0;
      a.irq = a.tx_irq_enabled && !a.tx_flag;
    }
    update_gpip_from_flags();
    return a.data;
  }
  if (a.overrun == 1) {
    a.overrun = 2;
    a.SR |= 0x20;
    if (a.CR & 0x80) a.SR |= 0x80;
    if (n == NUM_ACIA_MIDI) TRACE_LOG(LOGSECTION_MIDI, "ACIA MIDI overrun\n");
  } else {
    a.overrun = 0;
    a.SR &= (uint8_t)~0x21;
    if (!(a.IrqForTx() && (a.SR & 0x02))) a.SR &= (uint8_t)~0x80;
  }
  update_gpip_from_images();
  return a.RDR;
}

void write_control(int n, uint8_t byte)
{
  if (low_level() || n == NUM_ACIA_MIDI) acia[n].CR = byte;
  if ((byte & 3) == 3)
    ACIA_Reset(n, false);
  else
    ACIA_SetControl(n, byte);
  if (n == NUM_ACIA_MIDI) TRACE_LOG(LOGSECTION_MIDI, "%X -> ACIA MIDI CR\n", byte);
}

void write_ikbd_data(uint8_t byte)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  int now = time_now();
  if (!low_level()) {
    if (agenda_get_queue_pos(agenda_acia_tx_delay_IKBD) < 0) {
      if (a.tx_irq_enabled) {
        a.irq = false;
        update_gpip_from_flags();
      }
      agenda_add(agenda_acia_tx_delay_IKBD, 2, 0);
    }
    a.tx_flag = 1;
    // The keyboard processor's receiver is still busy with the previous byte: this one
    // replaces it. With no byte in flight (the first write after a reset, when now still
    // lies near the reset's time stamp) the byte is sent, not lost.
    if (within(now, a.last_tx_write_time, 511) &&
        agenda_get_queue_pos(agenda_ikbd_process) >= 0) {
      agenda_replace_param(agenda_ikbd_process, byte);
    } else {
      a.last_tx_write_time = now;
      agenda_add(agenda_ikbd_process, 5, byte);
    }
    return;
  }

  TRACE_LOG(LOGSECTION_IKBD, "CPU $%X -> ACIA IKDB TDR (SR $%X)\n", byte, a.SR);
  a.SR &= (uint8_t)~0x02;
  if (a.IrqForTx()) a.SR &= (uint8_t)~0x80;
  update_gpip_from_images();
  if (a.LineTxBusy && time_diff(now, a.last_tx_write_time) > 199) {
    if (a.ByteWaitingTx)
      TRACE_LOG(LOGSECTION_IKBD, "ACIA IKBD new byte waiting $%X (instead of $%X)\n", byte, a.TDR);
    else
      TRACE_LOG(LOGSECTION_IKBD, "ACIA IKBD byte waiting $%X\n", byte);
    a.TDR = byte;
    a.ByteWaitingTx = 1;
    return;
  }
  if (a.LineTxBusy)
    agenda_delete(agenda_ikbd_process);  // the byte in flight is replaced
  else
    a.last_tx_write_time = now;
  a.TDR = byte;
  HD6301.ReceiveByte(byte);
  a.SR |= 0x02;
  if ((a.CR & 0x60) == 0x20) {
    a.SR |= 0x80;
    mfp_gpip_set_bit(4, false);
    TRACE_LOG(LOGSECTION_IKBD, "ACIA IKBD TX IRQ\n");
  }
}

void write_midi_data(uint8_t byte)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_MIDI];
  if (low_level()) {
    if ((a.CR & 0x60) == 0x20) a.SR &= (uint8_t)~0x80;
    a.SR &= (uint8_t)~0x02;
    update_gpip_from_images();
  }
  // A byte written while the previous one is still on the line is dropped.
  if (agenda_get_queue_pos(agenda_acia_tx_delay_MIDI) < 0) {
    if (!low_level() && a.tx_irq_enabled) {
      a.irq = false;
      update_gpip_from_flags();
    }
    agenda_add(agenda_acia_tx_delay_MIDI, ACIAClockToHBLS((int)a.clock_divide, false), 0);
    STPort[0].OutputByte(byte);
  }
  a.tx_flag = 1;
}

}  // namespace

int ACIAClockToHBLS(int clock_divide, bool midi_in)
{
  // Divide by 1 (0) and master reset (3) come from what a program wrote to the control
  // register; they take the shortest delay.
  int hbls;
  if (clock_divide == 1)
    hbls = shifter_freq == 72 ? 11 : 5;
  else if (clock_divide == 2)
    hbls = shifter_freq == 72 ? 42 : 19;
  else
    hbls = 1;
  hbls--;
  if (midi_in && MIDI_in_speed != 100 && MIDI_in_speed > 0) hbls = hbls * 100 / MIDI_in_speed;
  return hbls;
}

void ACIA_Reset(int n, bool cold)
{
  ACIA_STRUCT& a = acia[n];
  a.tx_flag = 0;
  agenda_delete(tx_delay_handler[n]);
  a.rx_not_read = false;
  a.overrun = 0;
  a.tx_irq_enabled = false;
  a.data = 0;
  a.last_tx_write_time = 0;
  a.irq = false;
  a.rx_irq_enabled = true;
  a.clock_divide = n == NUM_ACIA_MIDI ? 1 : 2;
  if (!low_level()) {
    if (!cold) update_gpip_from_flags();
  } else if (cold) {
    a.SR = 0x02;  // transmit data register empty
    a.CR = 0x80;
    a.RDRS = a.TDRS = 0;
    a.LineRxBusy = a.ByteWaitingRx = a.LineTxBusy = a.ByteWaitingTx = 0;
  } else {
    a.SR &= (uint8_t)~0x21;  // receive full, overrun
    a.RDR = a.TDR = 0;
  }
}

void ACIA_SetControl(int n, uint8_t value)
{
  ACIA_STRUCT& a = acia[n];
  a.clock_divide = value & 3;
  a.tx_irq_enabled = ((value >> 5) & 3) == 1;
  a.rx_irq_enabled = (value & 0x80) != 0;
  if (!low_level()) {
    a.irq = a.tx_irq_enabled;
    update_gpip_from_flags();
    return;
  }
  if (!(a.CR & 0x20) || (a.CR & 0x40) || a.LineTxBusy)
    a.SR &= (uint8_t)~0x80;
  else
    a.SR |= 0x80;
  update_gpip_from_images();
}

void agenda_acia_tx_delay_IKBD(int)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  a.tx_flag = 0;
  if (a.tx_irq_enabled) a.irq = true;
  update_gpip();
}

void agenda_acia_tx_delay_MIDI(int)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_MIDI];
  a.tx_flag = 0;
  if (!low_level()) {
    if (a.tx_irq_enabled) a.irq = true;
    update_gpip_from_flags();
    return;
  }
  a.SR |= 0x02;
  if (a.IrqForTx()) a.SR |= 0x80;
  update_gpip_from_images();
}

uint8_t acia_io_read_b(uint32_t address)
{
  if (!io_word_access || !(address & 1)) {
    M68000.InstructionTimeRound(6);
    FRAME_EVENT('a', 6);
  }
  switch (address) {
    case 0xFFFC00: return read_status(NUM_ACIA_IKBD);
    case 0xFFFC02: return read_data(NUM_ACIA_IKBD);
    case 0xFFFC04: return read_status(NUM_ACIA_MIDI);
    case 0xFFFC06: return read_data(NUM_ACIA_MIDI);
    default: return 0xFF;
  }
}

void acia_io_write_b(uint32_t address, uint8_t byte)
{
  if (!io_word_access || !(address & 1)) {
    M68000.InstructionTimeRound(6);
    FRAME_EVENT('A', 6);
  }
  switch (address) {
    case 0xFFFC00: write_control(NUM_ACIA_IKBD, byte); break;
    case 0xFFFC02: write_ikbd_data(byte); break;
    case 0xFFFC04: write_control(NUM_ACIA_MIDI, byte); break;
    case 0xFFFC06: write_midi_data(byte); break;
    default: break;
  }
}
