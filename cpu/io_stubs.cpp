// Not yet built: weak stand-ins for what the processor calls in the system core, video and
// shell. Each is replaced at link time by the owning subsystem's definition.
#include "cpu/cpu_internal.h"

#define PLIX_WEAK __attribute__((weak))

PLIX_WEAK int cpu_cycles = 0;
PLIX_WEAK int cpu_timer = 0;
PLIX_WEAK int cpu_timer_at_start_of_hbl = 0;
PLIX_WEAK int on_rte = 0;
PLIX_WEAK uint32_t shifter_draw_pointer = 0xFFFFFFFF;
PLIX_WEAK uint32_t shifter_draw_pointer_at_start_of_line = 0xFFFFFFFF;

PLIX_WEAK void check_for_interrupts_pending() {}

PLIX_WEAK int PeekEvent() { return 2; }
PLIX_WEAK void osd_start_scroller(char*) {}
