// What the 68000 core calls in the system core, the video chip and the shell; implemented
// there.
#pragma once

#include <cstdint>

// I/O register page 0xFF8000-0xFFFFFF (system core). An unmapped register raises a bus error
// through exception(2, EA_READ or EA_WRITE, address).
uint8_t io_read_b(uint32_t address);
uint16_t io_read_w(uint32_t address);
uint32_t io_read_l(uint32_t address);
void io_write_b(uint32_t address, uint8_t x);
void io_write_w(uint32_t address, uint16_t x);
void io_write_l(uint32_t address, uint32_t x);
extern bool io_word_access;  // a word access is being split into two byte accesses

// Run loop and interrupts (system core).
void check_for_interrupts_pending();
void Blitter_Start_Now();
void reset_st(uint32_t flags);
bool reset_after_double_fault();  // true: the previous crash reset was just before
extern int on_rte;  // return-from-exception hook of the operating-system intercepts
extern int cpu_timer_at_start_of_hbl;

// MMU remapping while the bank setting differs from the installed RAM (system core).
uint8_t mmu_confused_peek(uint32_t address, bool bus_error);
uint16_t mmu_confused_dpeek(uint32_t address, bool bus_error);
uint32_t mmu_confused_lpeek(uint32_t address, bool bus_error);
void mmu_confused_set_dest_to_addr(int bytes, bool bus_error);

// Video counter (video): next address the Shifter fetches, and its value at line start.
extern uint32_t shifter_draw_pointer;
extern uint32_t shifter_draw_pointer_at_start_of_line;

// Shell and on-screen display.
int PeekEvent();
void osd_start_scroller(char* text);
