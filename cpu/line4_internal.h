// Line 4 of the 68000 (miscellaneous instructions): the handlers that table_line4.cpp installs
// in m68k_jump_line_4 and m68k_jump_line_4_stuff, and what they call in the system core.
#pragma once

#include "cpu/alu_internal.h"

// The first word of a jump or return target is read before pc changes. An odd target is the
// address error of the instruction fetch there (program space in the frame, with the full
// 32-bit address); an unmapped one faults as the read.
inline void m68k_check_jump_target(uint32_t target) {
  if (target & 1) {
    exception(3, EA_FETCH, target);
    return;
  }
  M68000.ReadW(target);
}

// An exception vector, read straight from the RAM image (no bus error, no protection).
inline uint32_t m68k_vector(uint32_t address) { return m68k_image_l(Mem_End_minus_4 - address); }

// instr_line4_unary.cpp: single-operand instructions and NBCD.
void m68k_negx_b();
void m68k_negx_w();
void m68k_negx_l();
void m68k_clr_b();
void m68k_clr_w();
void m68k_clr_l();
void m68k_neg_b();
void m68k_neg_w();
void m68k_neg_l();
void m68k_not_b();
void m68k_not_w();
void m68k_not_l();
void m68k_tst_b();
void m68k_tst_w();
void m68k_tst_l();
void m68k_tas();  // also ILLEGAL (0x4AFC)
void m68k_nbcd();

// instr_line4_system.cpp: status-register moves.
void m68k_move_from_sr();
void m68k_move_from_ccr();  // a later processor's instruction: illegal here
void m68k_move_to_ccr();
void m68k_move_to_sr();

// instr_line4_address.cpp: PEA or SWAP, LEA, CHK, LINK, UNLK, MOVE to and from USP.
void m68k_pea_or_swap();
void m68k_lea();
void m68k_chk();
void m68k_link();
void m68k_unlk();
void m68k_move_to_usp();
void m68k_move_from_usp();

// instr_movem.cpp: MOVEM; mode 000 of the register-to-memory slots is EXT.
void m68k_movem_w_from_regs_or_ext_w();
void m68k_movem_l_from_regs_or_ext_l();
void m68k_movem_w_to_regs();
void m68k_movem_l_to_regs();

// instr_line4_flow.cpp: jumps, calls, returns and traps; 0x4E40-0x4E7F go through
// m68k_line_4_stuff.
void m68k_line_4_stuff();
void m68k_jsr();
void m68k_jmp();
void m68k_rts();
void m68k_rtr();
void m68k_rte();
void m68k_trap();
void m68k_trapv();
extern uint8_t Tos;  // the Pterm process count an RTE last saw (intercept once per Pterm)

// instr_line4_system.cpp: RESET, NOP, STOP, and the later processors' RTD and MOVEC.
void m68k_reset();
void m68k_nop();
void m68k_stop();
void m68k_rtd();
void m68k_movec();

// What line 4 calls in the system core (operating-system intercepts, reset).
void intercept_os();                 // after every jump, call, return and trap: checks pc
void extended_monitor_hack();        // return hook of the extended monitor
void reset_peripherals(bool cold);   // the chips' reset line (RESET instruction)
extern uint32_t os_gemdos_vector;    // TOS's TRAP #1, #13, #14 handlers; power-on clears them
extern uint32_t os_bios_vector;
extern uint32_t os_xbios_vector;
extern int on_rte_interrupt_depth;   // interrupt_depth at which on_rte applies
extern uint32_t on_rte_return_address;
extern int32_t save_r[16];           // registers saved for on_rte = 4
