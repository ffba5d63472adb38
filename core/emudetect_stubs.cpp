// Not yet built: emulator detection. The state power-on resets and the frame end reads
// exists; the handshake is never answered.
#include "core/core.h"

bool snapshot_loaded;
uint8_t emudetect_falcon_mode;
bool emudetect_falcon_extra_height;

void emudetect_reset() { emudetect_falcon_mode = 0; }

bool emudetect_handshake() { return false; }
