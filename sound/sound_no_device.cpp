// The headless library has no audio device: these stand-ins, replaced by the RtAudio back end
// where the host side is linked, find no library, so sound output never starts.
#include "sound/sound.h"

#define PLIX_WEAK __attribute__((weak))

PLIX_WEAK int Rt_Init() { return 1; }
PLIX_WEAK void Rt_Release() {}
PLIX_WEAK int Rt_StartBuffer(int, int) { return 1; }
PLIX_WEAK void Rt_FreeBuffer(bool) {}
