// Decode tables of lines 8, 9, B, C and D, indexed by bits 8-6 of the opcode (the size and the
// direction). In the Dn-source columns 4-6, register modes 000 and 001 select the register
// forms, decoded by the handler: SBCD, SUBX, CMPM, ABCD, EXG, ADDX.
#include "cpu/alu_internal.h"
#include "cpu/muldiv.h"
#include "cpu/tables.h"

void m68k_fill_lines_8_to_d() {
  // Line 8: OR <ea>,Dn / OR Dn,<ea>; DIVU, DIVS; SBCD Dy,Dx / -(Ay),-(Ax)
  m68k_jump_line_8[0] = m68k_or_b_to_dN;
  m68k_jump_line_8[1] = m68k_or_w_to_dN;
  m68k_jump_line_8[2] = m68k_or_l_to_dN;
  m68k_jump_line_8[3] = m68k_divu;
  m68k_jump_line_8[4] = m68k_or_b_from_dN_or_sbcd;
  m68k_jump_line_8[5] = m68k_or_w_from_dN;
  m68k_jump_line_8[6] = m68k_or_l_from_dN;
  m68k_jump_line_8[7] = m68k_divs;

  // Line 9: SUB <ea>,Dn / SUB Dn,<ea>; SUBA <ea>,An; SUBX Dy,Dx / -(Ay),-(Ax)
  m68k_jump_line_9[0] = m68k_sub_b_to_dN;
  m68k_jump_line_9[1] = m68k_sub_w_to_dN;
  m68k_jump_line_9[2] = m68k_sub_l_to_dN;
  m68k_jump_line_9[3] = m68k_suba_w;
  m68k_jump_line_9[4] = m68k_sub_b_from_dN;
  m68k_jump_line_9[5] = m68k_sub_w_from_dN;
  m68k_jump_line_9[6] = m68k_sub_l_from_dN;
  m68k_jump_line_9[7] = m68k_suba_l;

  // Line B: CMP <ea>,Dn; CMPA <ea>,An; EOR Dn,<ea>; CMPM (Ay)+,(Ax)+
  m68k_jump_line_b[0] = m68k_cmp_b;
  m68k_jump_line_b[1] = m68k_cmp_w;
  m68k_jump_line_b[2] = m68k_cmp_l;
  m68k_jump_line_b[3] = m68k_cmpa_w;
  m68k_jump_line_b[4] = m68k_eor_b;
  m68k_jump_line_b[5] = m68k_eor_w;
  m68k_jump_line_b[6] = m68k_eor_l;
  m68k_jump_line_b[7] = m68k_cmpa_l;

  // Line C: AND <ea>,Dn / AND Dn,<ea>; MULU, MULS; ABCD; EXG Dx,Dy / Ax,Ay / Dx,Ay
  m68k_jump_line_c[0] = m68k_and_b_to_dN;
  m68k_jump_line_c[1] = m68k_and_w_to_dN;
  m68k_jump_line_c[2] = m68k_and_l_to_dN;
  m68k_jump_line_c[3] = m68k_mulu;
  m68k_jump_line_c[4] = m68k_and_b_from_dN_or_abcd;
  m68k_jump_line_c[5] = m68k_and_w_from_dN_or_exg_like;
  m68k_jump_line_c[6] = m68k_and_l_from_dN_or_exg_unlike;
  m68k_jump_line_c[7] = m68k_muls;

  // Line D: ADD <ea>,Dn / ADD Dn,<ea>; ADDA <ea>,An; ADDX Dy,Dx / -(Ay),-(Ax)
  m68k_jump_line_d[0] = m68k_add_b_to_dN;
  m68k_jump_line_d[1] = m68k_add_w_to_dN;
  m68k_jump_line_d[2] = m68k_add_l_to_dN;
  m68k_jump_line_d[3] = m68k_adda_w;
  m68k_jump_line_d[4] = m68k_add_b_from_dN;
  m68k_jump_line_d[5] = m68k_add_w_from_dN;
  m68k_jump_line_d[6] = m68k_add_l_from_dN;
  m68k_jump_line_d[7] = m68k_adda_l;
}
