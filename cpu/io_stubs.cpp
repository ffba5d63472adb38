// Not yet built: weak stand-ins for what the processor calls in the system core, video and
// shell. Each is replaced at link time by the owning subsystem's definition. Until then the
// whole I/O page behaves as unmapped registers: every access is a bus error.
#include "cpu/cpu_internal.h"

#define PLIX_WEAK __attribute__((weak))

PLIX_WEAK int cpu_cycles = 0;
PLIX_WEAK int cpu_timer = 0;
PLIX_WEAK int cpu_timer_at_start_of_hbl = 0;
PLIX_WEAK bool io_word_access = false;
PLIX_WEAK int on_rte = 0;
PLIX_WEAK uint32_t shifter_draw_pointer = 0xFFFFFFFF;
PLIX_WEAK uint32_t shifter_draw_pointer_at_start_of_line = 0xFFFFFFFF;

PLIX_WEAK uint8_t io_read_b(uint32_t address) {
  exception(2, EA_READ, address);
  return 0xFF;
}
PLIX_WEAK uint16_t io_read_w(uint32_t address) {
  exception(2, EA_READ, address);
  return 0xFFFF;
}
PLIX_WEAK uint32_t io_read_l(uint32_t address) {
  exception(2, EA_READ, address);
  return 0xFFFFFFFF;
}
PLIX_WEAK void io_write_b(uint32_t address, uint8_t) { exception(2, EA_WRITE, address); }
PLIX_WEAK void io_write_w(uint32_t address, uint16_t) { exception(2, EA_WRITE, address); }
PLIX_WEAK void io_write_l(uint32_t address, uint32_t) { exception(2, EA_WRITE, address); }

PLIX_WEAK void check_for_interrupts_pending() {}

PLIX_WEAK uint8_t mmu_confused_peek(uint32_t address, bool bus_error) {
  if (bus_error) exception(2, EA_READ, address);
  return 0xFF;
}
PLIX_WEAK uint16_t mmu_confused_dpeek(uint32_t address, bool bus_error) {
  if (bus_error) exception(2, EA_READ, address);
  return 0xFFFF;
}
PLIX_WEAK uint32_t mmu_confused_lpeek(uint32_t address, bool bus_error) {
  if (bus_error) exception(2, EA_READ, address);
  return 0xFFFFFFFF;
}
PLIX_WEAK void mmu_confused_set_dest_to_addr(int, bool) {
  m68k_dest = reinterpret_cast<int32_t*>(&iobuffer);
}

PLIX_WEAK int PeekEvent() { return 2; }
PLIX_WEAK void osd_start_scroller(char*) {}
