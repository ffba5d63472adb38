// The keyboard processor's view of the ST keyboard, mouse and joysticks through its ports,
// and its serial interface to the keyboard ACIA.
//
// Port images hold the written value XOR the direction register (hd6301_core.cpp), so a line
// the firmware drives low reads as 1 in the image: a matrix column is selected when its port
// bit and its direction bit are both 1. Rows are port 1; columns 0-6 are port 3 bits 1-7 and
// columns 7-14 port 4 bits 0-7. Port 2 bit 0 low switches port 4 from the matrix and mouse
// over to the joysticks. Mouse motion is a pair of rotating bit patterns whose low two bits
// are the quadrature lines, stepped at a rate that grows with the frame's motion.
#include "input/hd6301_internal.h"

#include <algorithm>
#include <cstdlib>

namespace hd6301 {

// Scancode at each row (port 1 bit) and column.
const int dr_table[8][15] = {
    {0x00, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x62, 0x61, 0x63, 0x65},
    {0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0E, 0x48, 0x64, 0x66},
    {0x00, 0x00, 0x00, 0x00, 0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x29, 0x53, 0x47, 0x67, 0x69},
    {0x00, 0x00, 0x00, 0x00, 0x0F, 0x11, 0x13, 0x15, 0x16, 0x18, 0x1A, 0x52, 0x4B, 0x68, 0x4A},
    {0x1D, 0x00, 0x00, 0x00, 0x10, 0x12, 0x14, 0x22, 0x17, 0x19, 0x1B, 0x2B, 0x50, 0x6A, 0x6C},
    {0x00, 0x2A, 0x00, 0x00, 0x1E, 0x1F, 0x21, 0x23, 0x24, 0x26, 0x27, 0x1C, 0x4D, 0x6B, 0x4E},
    {0x00, 0x00, 0x38, 0x00, 0x60, 0x20, 0x2E, 0x30, 0x25, 0x33, 0x34, 0x28, 0x6D, 0x6E, 0x6F},
    {0x00, 0x00, 0x00, 0x36, 0x2C, 0x2D, 0x2F, 0x31, 0x32, 0x39, 0x3A, 0x35, 0x70, 0x71, 0x72},
};

uint8_t recvbuf[1024] = {};
int rxinterrupts = 0, rxindex = 0, txinterrupts = 0;
uint8_t rec_byte = 0;
uint32_t mouse_x_counter = 0xCCCCCCCC, mouse_y_counter = 0xCCCCCCCC;
uint32_t mouse_click_x_time = 0, mouse_click_y_time = 0;

namespace {

bool key_down(int scancode) { return scancode && ST_Key_Down[scancode & 0x7F]; }

// A column line the firmware drives low.
bool column_selected(uint8_t port, uint8_t ddr, int bit)
{
  return (iram[port] >> bit & 1) && (iram[ddr] >> bit & 1);
}

bool row_has_key(int row)
{
  for (int c = 0; c < 7; c++)
    if (key_down(dr_table[row][c]) && column_selected(P3, DDR3, c + 1)) return true;
  for (int c = 7; c < 15; c++)
    if (key_down(dr_table[row][c]) && column_selected(P4, DDR4, c - 7)) return true;
  return false;
}

uint32_t rotate(uint32_t v, bool left) { return left ? v << 1 | v >> 31 : v >> 1 | v << 31; }

void step_mouse_axis(int d, uint32_t& counter, uint32_t& last_step)
{
  if (!d) return;
  uint32_t m = uint32_t(std::min(std::abs(d), 14));
  if (cpu.cycles - last_step > (15 - m) * 1000) {
    counter = rotate(counter, d < 0);
    last_step = cpu.cycles;
  }
}

}  // namespace

uint8_t port1_read()
{
  uint8_t value = 0xFF;
  ASSERT(!iram[DDR1]);
  if (!(iram[P2] & 1)) {
    for (int row = 0; row < 8; row++) {
      if (iram[DDR1] >> row & 1) continue;
      if (row_has_key(row)) value &= uint8_t(~(1 << row));
    }
  }
  if (value != 0xFF) HD6301_TRACE("Read DR1 %X\n", value);
  return value;
}

// Left button pulls bit 1 low, right bit 2.
uint8_t port2_read()
{
  if (!mousek) return 0xFF;
  HostMouseButtonsShown(mousek);
  return uint8_t((2 * mousek) % 6);
}

uint8_t port4_read()
{
  uint8_t value = 0xFF;
  const bool p20_output = iram[DDR2] & 1;
  if (!(iram[DDR4] & 0x0F) && p20_output) {
    step_mouse_axis(HD6301.FrameMouseDX, mouse_x_counter, mouse_click_x_time);
    step_mouse_axis(HD6301.FrameMouseDY, mouse_y_counter, mouse_click_y_time);
  }
  int j0 = 0;
  if (!iram[DDR4] && p20_output && (iram[P2] & 1)) {
    j0 = stick[0] & 0x0F;
    int j1 = stick[1] & 0x0F;
    if (j0 || j1) value = uint8_t(~(j1 << 4 | j0));
    if (j0) mouse_x_counter = mouse_y_counter = 0xCCCCCCCC;
  }
  if (!j0) value = uint8_t((value & 0xF0) | (mouse_x_counter & 3) | (mouse_y_counter & 3) << 2);
  iram[P4] = value;
  return value;
}

uint8_t trcsr_read()
{
  uint8_t value = iram[TRCSR];
  if (rxinterrupts)
    value |= TRCSR_RDRF;
  else
    value &= uint8_t(~TRCSR_RDRF);
  const ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  if (a.LineRxBusy && a.ByteWaitingRx)
    value &= uint8_t(~TRCSR_TDRE);
  else
    value |= TRCSR_TDRE;
  return value;
}

void trcsr_write(uint8_t value)
{
  ASSERT(value & TRCSR_RE);
  iram[TRCSR] = value & 0x3F;
  if (value & TRCSR_WU) HD6301_TRACE("Set 6301 stand-by\n");
  if ((value & TRCSR_TDRE) && (value & TRCSR_TIE) && !acia[NUM_ACIA_IKBD].LineRxBusy) {
    txinterrupts = 1;
    HD6301_TRACE("6301 program sets TDRE\n");
  }
}

uint8_t rdr_read()
{
  if (cpu.running == 1) {
    if (rxinterrupts) {
      iram[RDR] = rec_byte = recvbuf[rxindex];
      HD6301_TRACE("6301 SCI read RX $%x (#%d)\n", rec_byte, rxinterrupts);
    }
    // Only one byte is ever held: a second one is an overrun and lost.
    rxinterrupts = rxindex = 0;
    iram[TRCSR] &= uint8_t(~TRCSR_ORFE);
  }
  return iram[RDR];
}

void tdr_write(uint8_t value)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  iram[TDR] = value;
  if (a.LineRxBusy) {
    HD6301_TRACE("HD6301: $%X waits in TDR\n", value);
    ASSERT(!a.ByteWaitingRx);
    a.ByteWaitingRx = 1;
  } else {
    HD6301_TRACE("HD6301: $%X ->ACIA RDRS\n", value);
    keyboard_buffer_write(value);
  }
}

void serial_step()
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  txinterrupts = 1;
  if (a.ByteWaitingRx) {
    a.ByteWaitingRx = 0;
    keyboard_buffer_write(iram[TDR]);
  }
}

bool serial_interrupt_due()
{
  const uint8_t trcsr = iram[TRCSR];
  if ((rxinterrupts && (trcsr & TRCSR_RIE)) || (txinterrupts && (trcsr & TRCSR_TIE))) {
    txinterrupts = 0;
    return true;
  }
  return false;
}

}  // namespace hd6301

using namespace hd6301;

void hd6301_transmit_byte(int byte)
{
  if (rxinterrupts >= int(sizeof(recvbuf))) {
    HD6301_TRACE("sci_in:: buffer full\n");
    return;
  }
  recvbuf[rxinterrupts++] = uint8_t(byte);
  rec_byte = uint8_t(byte);
  HD6301_TRACE("6301 SCI in #%d $%x (TRCSR %X)\n", rxinterrupts, rec_byte, iram[TRCSR]);
  if (iram[TRCSR] & TRCSR_WU) HD6301_TRACE("6301 in standby mode\n");
  if (rxinterrupts > 1) {
    DEBUG_ONLY(uint8_t before = trcsr_read();)
    iram[TRCSR] |= TRCSR_ORFE;
    rxinterrupts = 1;
    HD6301_TRACE("6301 OVR rx %d RDR %X RDRS %X SR %X->%X\n", rxinterrupts, recvbuf[rxindex],
                 uint8_t(byte), before, trcsr_read());
  }
}
