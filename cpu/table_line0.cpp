#include "cpu/line0_internal.h"
#include "cpu/tables.h"

// Line 0, indexed by bits 11-6: rows of eight by bits 11-9, the column is bits 8-6.
// Columns 4-7 of every row are the dynamic bit instructions (Dn,<ea>) or MOVEP (mode 001).
void m68k_fill_line_0() {
  m68k_handler* t = m68k_jump_line_0;
  // ORI #,<ea>; ORI #,CCR (byte, mode 7/4); ORI #,SR (word, mode 7/4)
  t[0] = m68k_ori_b;
  t[1] = m68k_ori_w;
  t[2] = m68k_ori_l;
  // ANDI #,<ea>; ANDI #,CCR; ANDI #,SR
  t[8] = m68k_andi_b;
  t[9] = m68k_andi_w;
  t[10] = m68k_andi_l;
  // SUBI #,<ea>
  t[16] = m68k_subi_b;
  t[17] = m68k_subi_w;
  t[18] = m68k_subi_l;
  // ADDI #,<ea>
  t[24] = m68k_addi_b;
  t[25] = m68k_addi_w;
  t[26] = m68k_addi_l;
  // BTST/BCHG/BCLR/BSET #n,<ea>
  t[32] = m68k_btst;
  t[33] = m68k_bchg;
  t[34] = m68k_bclr;
  t[35] = m68k_bset;
  // EORI #,<ea>; EORI #,CCR; EORI #,SR
  t[40] = m68k_eori_b;
  t[41] = m68k_eori_w;
  t[42] = m68k_eori_l;
  // CMPI #,<ea>
  t[48] = m68k_cmpi_b;
  t[49] = m68k_cmpi_w;
  t[50] = m68k_cmpi_l;
  // BTST Dn,<ea> / MOVEP.W d16(Ay),Dx; BCHG / MOVEP.L d16(Ay),Dx;
  // BCLR / MOVEP.W Dx,d16(Ay); BSET / MOVEP.L Dx,d16(Ay)
  for (int k = 0; k < 8; k++) {
    t[8 * k + 4] = m68k_movep_w_to_dN_or_btst;
    t[8 * k + 5] = m68k_movep_l_to_dN_or_bchg;
    t[8 * k + 6] = m68k_movep_w_from_dN_or_bclr;
    t[8 * k + 7] = m68k_movep_l_from_dN_or_bset;
  }
}
