// Line 0 of the 68000 (immediate, bit and MOVEP instructions): the handlers that
// table_line0.cpp installs in m68k_jump_line_0.
#pragma once

#include "cpu/alu_internal.h"

// instr_immediate.cpp: ORI, ANDI, SUBI, ADDI, EORI, CMPI; the byte and word forms of ORI, ANDI
// and EORI with the immediate mode (bits 5-0 = 0x3C) act on CCR and SR.
void m68k_ori_b();
void m68k_ori_w();
void m68k_ori_l();
void m68k_andi_b();
void m68k_andi_w();
void m68k_andi_l();
void m68k_subi_b();
void m68k_subi_w();
void m68k_subi_l();
void m68k_addi_b();
void m68k_addi_w();
void m68k_addi_l();
void m68k_eori_b();
void m68k_eori_w();
void m68k_eori_l();
void m68k_cmpi_b();
void m68k_cmpi_w();
void m68k_cmpi_l();
// The same with a data-register destination, for the opcode table; nullptr for other opcodes.
m68k_handler m68k_immediate_to_dn_handler(uint16_t op);

// instr_bit.cpp: BTST, BCHG, BCLR, BSET with the bit number in an extension word (static) or
// in Dn (dynamic). The dynamic slots hold MOVEP when the addressing mode is 001.
void m68k_btst();
void m68k_bchg();
void m68k_bclr();
void m68k_bset();
void m68k_movep_w_to_dN_or_btst();
void m68k_movep_l_to_dN_or_bchg();
void m68k_movep_w_from_dN_or_bclr();
void m68k_movep_l_from_dN_or_bset();

// instr_movep.cpp: MOVEP d16(An),Dx and Dx,d16(An), one byte access at every second address.
void m68k_movep_w_to_dN();
void m68k_movep_l_to_dN();
void m68k_movep_w_from_dN();
void m68k_movep_l_from_dN();
