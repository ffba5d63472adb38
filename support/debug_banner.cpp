// Trace log banners: the machine set-up when emulation starts, key vectors when it stops.
#include "support/debug.h"

#if PLIX_DEBUG_BUILD

#include <cstring>

#include "core/core.h"
#include "shell/memory.h"
#include "sound/sound.h"
#include "storage/storage.h"

namespace {

// A long of ST RAM read straight from the byte-reversed image; 0 outside RAM.
uint32_t banner_ram_long(uint32_t address) {
  if (Mem == nullptr || address + 4 > mem_len) return 0;
  uint32_t v;
  // Addresses run downwards from the end of the image: the long at 0x68 lies 0x68 bytes below
  // Mem_End_minus_4, and its reversed bytes load as the right value on a little-endian host.
  memcpy(&v, Mem_End_minus_4 - address, 4);
  return v;
}

}  // namespace

void TDebug::TraceGeneralInfos(int when) {
  if (when == 0) {
    Trace(">>> Start Emulation <<<\n");
    Trace("%s; ", VQXOption.STModel < VQ_STF_ST_MODELS ? st_model_name[VQXOption.STModel] : "?");
    Trace("T%X; ", tos_version);
    Trace("%dK; ", int(mem_len / 1024));
    // Bit 7 is the MFP's monochrome-detect input, low with a monochrome monitor, so a border size
    // is printed only when the bit is set.
    if (mfp_gpip_no_interrupt & 0x80) {
      if (VQXOption.BorderSize) Trace("Size %d", VQXOption.BorderSize);
    } else {
      Trace("Monochrome");
    }
    Trace("\n");
    Trace("%d drives", num_connected_floppies);
    if (!FloppyDrive[0].Empty()) Trace("; Disk A: %s", FloppyDrive[0].DiskName.c_str());
    if (num_connected_floppies == 2 && !FloppyDrive[1].Empty()) {
      Trace("; Disk B: %s", FloppyDrive[1].DiskName.c_str());
    }
    if (!HardDiskMan.DisableHardDrives && plixdos_current_drive != 0) Trace("; HD ON");
    if (TSF314::Adat()) Trace("; ADAT");
    if (VQXOption.SpecificHacks) Trace("\nHacks");
    if (VQXOption.HD6301Emu) Trace("; HD6301");
    if (VQXOption.WakeUpState >= 1 && VQXOption.WakeUpState <= 4) {
      // The option value is not the printed number: 1 gives WS2, 2 WS4, 3 WS3 and 4 WS1. The range
      // check keeps the index within 0 to 3.
      static const int wake_state_number[4] = {2, 4, 3, 1};
      Trace("; WS%d", wake_state_number[VQXOption.WakeUpState - 1]);
    }
    Trace("\n");
  } else {
    Trace(">>> Stop Emulation <<<\n");
    // These are the 68000 autovectors of levels 2 and 4, at 0x60 + 4 * level.
    Trace("HBL %X VBL %X\n", banner_ram_long(0x68), banner_ram_long(0x70));
    // With the MFP vectors based at 0x100, an address is 0x100 plus four times the channel: timer
    // A is channel 13, so 0x100 + 52 = 0x134.
    Trace("Timers A %X B %X C %X D %X\n", banner_ram_long(0x134), banner_ram_long(0x120),
          banner_ram_long(0x114), banner_ram_long(0x110));
    if (!(dma_sound_bass == 6 && dma_sound_treble == 6)) {
      Trace("Microwire %d dma bass %X treble %X\n", int(VQXOption.Microwire), dma_sound_bass,
            dma_sound_treble);
    }
  }
}

#endif
