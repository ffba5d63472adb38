// Register and operand globals, the TM68000 object and the mode switches.
#include "cpu/cpu_internal.h"

// r[0] to r[7] are the data registers and r[8] to r[15] the address registers. r[15] is the stack
// pointer of the mode in force, and other_sp holds the inactive one.
int32_t r[16];
int32_t other_sp = 0;
uint16_t sr = SR_SUPER | SR_IPL;
uint32_t pc = 0;
uint32_t pc_high_byte = 0;
uint16_t ir = 0;
uint32_t old_pc = 0;
bool cpu_stopped = false;
bool m68k_do_trace_exception = false;
int interrupt_depth = 0;

uint32_t iobuffer = 0;
uint32_t ioad = 0;
int ioaccess = 0;

// SetPC finds the word for ST address a at byte 0xFF828E - a. The lowest fetchable address,
// 0xFF8240, lands at byte 78, so its word ends exactly at byte 80.
alignas(4) uint8_t palette_exec_mem[80];

uint32_t abus = 0;
int32_t* m68k_dest = &r[0];
int8_t m68k_src_b = 0;
int16_t m68k_src_w = 0;
int32_t m68k_src_l = 0;
uint16_t m68k_iriwo = 0;
uint32_t effective_address = 0;
int32_t m68k_old_dest = 0;
int32_t compare_buffer = 0;
int32_t m68k_ap = 0;

int m68k_cycle_round_mask = ~3;
bool m68k_flat_ram = false;

TM68000 M68000;

TM68000::TM68000() {
#if PLIX_DEBUG_BUILD
  PcAtStart = 0;
  PreviousIr = 0;
#endif
  TruePc = 0;
  ReadBeforeWrite = false;
  PrefetchClass = 0;
  CallFetchPointer = nullptr;
  PrefetchedOpcode = 0;
  Reset(true);
}

void TM68000::Reset(bool cold) {
#if PLIX_DEBUG_BUILD
  IrcFetched = false;
  if (cold) {
    nInstructions = 0;
    nExceptions = 0;
  }
#else
  (void)cold;
#endif
  HasPrefetchedOpcode = false;
}

void set_pc(uint32_t address) { M68000.SetPC(address); }
void m68k_process() { M68000.Process(); }

// Sets N or Z but clears neither, so flags left from before survive unless the caller clears them
// first.
void sr_check_z_n_l_for_r0() {
  m68k_dest = &r[0];
  if (r[0] < 0)
    sr |= SR_N;
  else if (r[0] == 0)
    sr |= SR_Z;
}

// Swaps the stack pointers without testing the mode. Calling it when SR_SUPER is already set would
// bring in the user stack, so callers check first.
void change_to_supervisor_mode() {
  int32_t t = r[15];
  r[15] = other_sp;
  other_sp = t;
  sr |= SR_SUPER;
}

void change_to_user_mode() {
  int32_t t = r[15];
  r[15] = other_sp;
  other_sp = t;
  sr &= uint16_t(~SR_SUPER);
}

void m68k_set_raw_cycles(bool raw) { m68k_cycle_round_mask = raw ? -1 : ~3; }
void m68k_set_flat_ram(bool flat) { m68k_flat_ram = flat; }
