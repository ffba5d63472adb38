// Not yet built: the operating-system call intercepts and the extended monitor. The state
// that reset clears and the frame end reads exists; nothing patches TOS.
#include "core/core.h"

int extended_monitor;
uint32_t line_a_base;
uint32_t vdi_intout;
