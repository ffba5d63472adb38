// Fuzz target for the keyboard processor's outside input: a saved-state block and a ROM
// image. The first 177 bytes are loaded as the core's block, the rest (up to 4 KB) as the
// firmware at $F000; the core then runs slices while the remaining bytes arrive on its
// serial line. Whatever the firmware does, it must stay inside the core's memory and every
// slice must end.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz.h"
#include "input/hd6301_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static uint8_t* mem = hd6301_init();
  if (!mem) return 0;
  std::memset(mem, 0, 0x10000);
  VQXOption.HD6301Emu = 1;
  VQXConfig.HD6301RomOk = 1;
  hd6301_reset(1);
  uint8_t block[HD6301_SNAPSHOT_BYTES] = {};
  size_t n = size < sizeof(block) ? size : sizeof(block);
  if (n) std::memcpy(block, data, n);
  data += n;
  size -= n;
  size_t rom = size < 0x1000 ? size : 0x1000;
  if (rom) std::memcpy(mem + 0xF000, data, rom);
  hd6301_load_save(0, block);
  for (int slice = 0; slice < 64; slice++) {
    if (slice < int(size)) hd6301_transmit_byte(data[slice]);
    if (hd6301_completed_transmission_to_MC6850 == 0 && acia[NUM_ACIA_IKBD].LineRxBusy) {
      acia[NUM_ACIA_IKBD].LineRxBusy = 0;
      hd6301_completed_transmission_to_MC6850 = 1;
    }
    if (hd6301_run_cycles(64) < 0) break;
  }
  keyboard_buffer_length = 0;
  return 0;
}

// A zeroed block with no firmware, a firmware that loops in an interrupt routine, and a block
// whose PC points past the ROM.
void fuzz::seeds(fuzz::Seeds& out)
{
  out.push_back({});
  fuzz::Bytes spin(HD6301_SNAPSHOT_BYTES + 0x1000, 0);
  spin[6] = 0xFF;  // SP $00FF, little-endian
  spin[8] = 0x00;  // PC $F000
  spin[9] = 0xF0;
  spin[HD6301_SNAPSHOT_BYTES + 0] = 0x3F;      // SWI
  spin[HD6301_SNAPSHOT_BYTES + 0xFFA] = 0xF0;  // SWI vector $F010
  spin[HD6301_SNAPSHOT_BYTES + 0xFFB] = 0x10;
  spin[HD6301_SNAPSHOT_BYTES + 0x10] = 0x20;   // BRA *
  spin[HD6301_SNAPSHOT_BYTES + 0x11] = 0xFE;
  out.push_back(spin);
  out.push_back(fuzz::Bytes(HD6301_SNAPSHOT_BYTES + 16, 0xFF));
}
