// Not yet built: weak stand-ins for what the processor calls in the operating-system
// intercepts and the on-screen display. Each is replaced at link time by the owning
// subsystem's definition.
#include "cpu/cpu_internal.h"

#define PLIX_WEAK __attribute__((weak))

PLIX_WEAK int on_rte = 0;
PLIX_WEAK void osd_start_scroller(char*) {}
