// Received bytes into the MIDI ACIA at the ACIA's byte rate, and the parallel port's BUSY line
// (MFP input 0) from the bytes waiting in either direction.
#include "core/core.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "sound/sound.h"

// Moves received MIDI bytes into the MIDI ACIA one byte time apart and keeps MFP input 0 in step
// with the parallel port's queues. A notification adds an agenda entry, which handles one step and
// adds itself again while its port still has bytes waiting.
void MidiInBufNotEmpty()
{
  agenda_add(agenda_midi_replace, ACIAClockToHBLS(int(acia[NUM_ACIA_MIDI].clock_divide), true) + 1,
             0);
}

void agenda_midi_replace(int)
{
  TSTPort& port = STPort[0];
  if (!port.AreBytesToRead()) return;
  // The ring moves on before the register is checked, so a byte that finds the last one still
  // unread is dropped and leaves at most an overrun mark.
  port.NextByte();
  ACIA_STRUCT& a = acia[NUM_ACIA_MIDI];
  if (VQXOption.HD6301Emu) {
    if (!(a.SR & 1)) {
      a.RDR = port.ReadByte();
      a.SR = uint8_t((a.SR | 1) & ~0x20);
    } else if (a.overrun != 2) {
      a.overrun = 1;
    }
    if (a.CR & 0x80) a.SR |= 0x80;
    // Both ACIAs share this input, which is active low: it goes high only when neither is
    // requesting.
    mfp_gpip_set_bit(4, !((acia[0].SR | acia[1].SR) & 0x80));
  } else {
    if (!a.rx_not_read) {
      a.data = port.ReadByte();
      a.rx_not_read = true;
    } else if (a.overrun != 2) {
      a.overrun = 1;
    }
    if (a.rx_irq_enabled) a.irq = true;
    mfp_gpip_set_bit(4, !(acia[0].irq || acia[1].irq));
  }
  if (port.AreBytesToRead())
    agenda_add(agenda_midi_replace, ACIAClockToHBLS(int(a.clock_divide), true), 0);
}

void ParallelInputNotify() { agenda_add(agenda_check_centronics_interrupt, 1, 0); }
void ParallelOutputNotify() { agenda_add(agenda_check_centronics_interrupt, 1, 0); }

void agenda_check_centronics_interrupt(int)
{
  UpdateCentronicsBusyBit();
  if (STPort[1].AreBytesToRead() || STPort[1].AreBytesToOutput())
    agenda_add(agenda_check_centronics_interrupt, 2, 0);
}

void UpdateCentronicsBusyBit()
{
  if (stick[7] & 0x10) return;  // the parallel-port joysticks drive the line
  if (!STPort[1].IsOpen()) {
    mfp_gpip_set_bit(0, true);
    return;
  }
  // With bit 7 set the port is an output and BUSY means bytes still to be written; otherwise it
  // means received bytes still unread.
  if (psg_reg[7] & 0x80)
    mfp_gpip_set_bit(0, STPort[1].AreBytesToOutput());
  else
    mfp_gpip_set_bit(0, STPort[1].AreBytesToRead());
}
