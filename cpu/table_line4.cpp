#include "cpu/line4_internal.h"
#include "cpu/tables.h"

// Line 4, indexed by bits 11-6 (rows of eight by bits 11-9, the column is bits 8-6), and the
// group 0x4E40-0x4E7F indexed by bits 5-0.
void m68k_fill_line_4() {
  m68k_handler* t = m68k_jump_line_4;
  // NEGX <ea>; MOVE SR,<ea>
  t[0] = m68k_negx_b;
  t[1] = m68k_negx_w;
  t[2] = m68k_negx_l;
  t[3] = m68k_move_from_sr;
  // CLR <ea>; MOVE CCR,<ea> (68010 on: illegal)
  t[8] = m68k_clr_b;
  t[9] = m68k_clr_w;
  t[10] = m68k_clr_l;
  t[11] = m68k_move_from_ccr;
  // NEG <ea>; MOVE <ea>,CCR
  t[16] = m68k_neg_b;
  t[17] = m68k_neg_w;
  t[18] = m68k_neg_l;
  t[19] = m68k_move_to_ccr;
  // NOT <ea>; MOVE <ea>,SR
  t[24] = m68k_not_b;
  t[25] = m68k_not_w;
  t[26] = m68k_not_l;
  t[27] = m68k_move_to_sr;
  // NBCD <ea>; PEA <ea> / SWAP Dn; MOVEM.W regs,<ea> / EXT.W Dn; MOVEM.L regs,<ea> / EXT.L Dn
  t[32] = m68k_nbcd;
  t[33] = m68k_pea_or_swap;
  t[34] = m68k_movem_w_from_regs_or_ext_w;
  t[35] = m68k_movem_l_from_regs_or_ext_l;
  // TST <ea>; TAS <ea> / ILLEGAL
  t[40] = m68k_tst_b;
  t[41] = m68k_tst_w;
  t[42] = m68k_tst_l;
  t[43] = m68k_tas;
  // MOVEM.W <ea>,regs; MOVEM.L <ea>,regs
  t[50] = m68k_movem_w_to_regs;
  t[51] = m68k_movem_l_to_regs;
  // 0x4E40-0x4E7F; JSR <ea>; JMP <ea>
  t[57] = m68k_line_4_stuff;
  t[58] = m68k_jsr;
  t[59] = m68k_jmp;
  // CHK <ea>,Dn; LEA <ea>,An
  for (int k = 0; k < 8; k++) {
    t[8 * k + 6] = m68k_chk;
    t[8 * k + 7] = m68k_lea;
  }

  m68k_handler* s = m68k_jump_line_4_stuff;
  for (int i = 0; i < 8; i++) {
    s[i] = m68k_trap;            // TRAP #0-#7
    s[8 + i] = m68k_trap;        // TRAP #8-#15
    s[16 + i] = m68k_link;       // LINK An,#d16
    s[24 + i] = m68k_unlk;       // UNLK An
    s[32 + i] = m68k_move_to_usp;    // MOVE An,USP
    s[40 + i] = m68k_move_from_usp;  // MOVE USP,An
  }
  s[48] = m68k_reset;  // RESET
  s[49] = m68k_nop;    // NOP
  s[50] = m68k_stop;   // STOP #x
  s[51] = m68k_rte;    // RTE
  s[52] = m68k_rtd;    // RTD (68010 on: illegal)
  s[53] = m68k_rts;    // RTS
  s[54] = m68k_trapv;  // TRAPV
  s[55] = m68k_rtr;    // RTR
  s[58] = m68k_movec;  // MOVEC (68010 on: illegal)
  s[59] = m68k_movec;
}
