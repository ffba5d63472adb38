// YM2149 register file: the sixteen registers, the selection latch and the data latch.
//
// The CPU reaches the chip through the I/O map (core/io_sound.cpp), which selects a register,
// reads the data latch back and passes data writes here before storing them. Registers 0-13
// drive the synthesis; 14 and 15 are the chip's I/O ports (port A: floppy side and drive
// selects in bits 0-2, serial DTR and RTS, the printer strobe; port B: printer data).
#include "sound/sound.h"
#include "sound/sound_internal.h"

uint8_t psg_reg[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0};
int psg_reg_select = 0;
uint8_t psg_reg_data = 0;

void psg_set_reg(int reg, uint8_t old, uint8_t& value)
{
  // Coarse tone periods and the envelope shape are 4 bits wide, the noise period and the
  // three level registers (4 bits of level and the envelope bit) 5 bits.
  switch (reg) {
    case 1: case 3: case 5: case 13: value &= 0x0F; break;
    case 6: case 8: case 9: case 10: value &= 0x1F; break;
    default: break;
  }
  if (reg >= 14) return;  // the ports make no sound
  // A write of the shape register restarts the envelope even with the same value.
  if (value == old && reg != 13) return;
  psg_capture_record(reg, value);
  psg_render_up_to_now(reg, value);
}
