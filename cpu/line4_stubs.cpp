// Not yet built: weak stand-ins for the system core's operating-system intercepts and chip
// reset that line 4 calls. The core's own definitions replace them at link time.
#include "cpu/line4_internal.h"

#define PLIX_WEAK __attribute__((weak))

PLIX_WEAK uint32_t os_gemdos_vector = 0;
PLIX_WEAK uint32_t os_bios_vector = 0;
PLIX_WEAK uint32_t os_xbios_vector = 0;
PLIX_WEAK int on_rte_interrupt_depth = 0;
PLIX_WEAK uint32_t on_rte_return_address = 0;
PLIX_WEAK int32_t save_r[16] = {};

PLIX_WEAK void intercept_os() {}
PLIX_WEAK void extended_monitor_hack() {}
