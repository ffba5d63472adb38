// Not yet built: the blitter. No blit ever starts.
#include "core/core.h"

BLITTER_STRUCT Blit;

void Blitter_Draw() { Blit.Busy = false; }
