// Not yet built: the operating-system call intercepts and the extended monitor. The state
// that reset clears, the frame end reads and the processor's jumps, traps and returns hand
// over exists; nothing patches TOS.
#include "core/core.h"
#include "cpu/line4_internal.h"

int extended_monitor;
uint32_t line_a_base;
uint32_t vdi_intout;

uint32_t os_gemdos_vector = 0;
uint32_t os_bios_vector = 0;
uint32_t os_xbios_vector = 0;
int on_rte = 0;
int on_rte_interrupt_depth = 0;
uint32_t on_rte_return_address = 0;
int32_t save_r[16] = {};

void intercept_os() {}
void extended_monitor_hack() {}
