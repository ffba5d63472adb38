// Line 5 decode table, indexed by bits 8-6 of the opcode.
#include "cpu/alu_internal.h"
#include "cpu/tables.h"

void m68k_fill_line_5() {
  m68k_jump_line_5[0] = m68k_addq_b;       // ADDQ.B #q,<ea>    data alterable, not An
  m68k_jump_line_5[1] = m68k_addq_w;       // ADDQ.W #q,<ea>    alterable
  m68k_jump_line_5[2] = m68k_addq_l;       // ADDQ.L #q,<ea>    alterable
  m68k_jump_line_5[3] = m68k_dbCC_or_sCC;  // Scc <ea> / DBcc Dn,label (mode 001)
  m68k_jump_line_5[4] = m68k_subq_b;       // SUBQ.B #q,<ea>
  m68k_jump_line_5[5] = m68k_subq_w;       // SUBQ.W #q,<ea>
  m68k_jump_line_5[6] = m68k_subq_l;       // SUBQ.L #q,<ea>
  m68k_jump_line_5[7] = m68k_dbCC_or_sCC;
}
