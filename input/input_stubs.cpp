// Input and port state with its power-up values, and stand-ins for the joysticks and host
// ports until they are written.
#include "core/core.h"
#include "input/input.h"

uint8_t rs232_recv_byte = 0, rs232_recv_overrun = 0;
int rs232_bits_per_word = 8, rs232_hbls_per_word = 1;

TSTPort STPort[3];
int MIDI_in_speed = 100;

uint16_t paddles_ReadMask = 0;
uint8_t stick[8] = {};

// Not yet built: the agenda steps of the serial, MIDI and parallel lines.
void agenda_serial_sent_byte(int) {}
void agenda_serial_break_boundary(int) {}
void agenda_serial_loopback_byte(int) {}
void agenda_serial_replace(int) {}
void agenda_midi_replace(int) {}
void agenda_check_centronics_interrupt(int) {}

// MFP USART registers as mfp_reg numbers them.
enum { USART_SCR = 19, USART_UCR = 20, USART_RSR = 21, USART_TSR = 22, USART_UDR = 23 };

uint8_t RS232_ReadReg(int reg) {
  if (reg < USART_SCR || reg > USART_UDR) return 0;
  uint8_t value = mfp_reg[reg];
  switch (reg) {
    case USART_UDR:
      mfp_reg[USART_RSR] &= uint8_t(~0x80);  // buffer full
      // Not yet built: a pending overrun (RSR bit 6 and the receive-error interrupt).
      return rs232_recv_byte;
    case USART_RSR:
      // The overrun error bit clears when it is read, unless another overrun is pending.
      if (!rs232_recv_overrun) mfp_reg[USART_RSR] &= uint8_t(~0x40);
      break;
    case USART_TSR:
      mfp_reg[USART_TSR] &= uint8_t(~0x40);  // underrun error, cleared by the read
      break;
    default:
      break;
  }
  return value;
}

// Not yet built: the MFP's USART transmitter, receiver and line timing.
void RS232_WriteReg(int, uint8_t) {}
void RS232_CalculateBaud(bool, uint8_t, bool) {}
void RS232_VBL(int) {}

// Not yet built: host devices; no port has an outlet, so output bytes go nowhere.
bool TSTPort::IsOpen() { return false; }
bool TSTPort::AreBytesToCome() { return false; }
uint8_t TSTPort::ReadByte() { return 0; }
void TSTPort::NextByte() {}
bool TSTPort::OutputByte(uint8_t) { return true; }
void TSTPort::SetDTR(bool) {}
void TSTPort::SetRTS(bool) {}
void TSTPort::Reset() {}

// Not yet built: the ports' host I/O threads (no port is ever open).
void PortsRunStart() {}
void PortsRunEnd() {}
// Centronics BUSY is MFP input line 0.
void UpdateCentronicsBusyBit() {
  if (stick[7] & 0x10) return;  // the parallel-port joysticks drive the line
  if (!STPort[1].IsOpen()) {
    mfp_gpip_set_bit(0, true);
    return;
  }
  // Not yet built: BUSY from the bytes waiting in an open port.
}

// Not yet built: host joysticks and the STE joystick ports (every address is unknown).
void JoyGetPoses() {}
uint8_t JoyReadSTEAddress(uint32_t, bool* bus_error) {
  if (bus_error) *bus_error = true;
  return 0xFF;
}
