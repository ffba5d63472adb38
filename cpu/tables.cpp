// Decoding: the first-level table on the top four opcode bits, the per-line second-level
// tables and the condition tests. Filled once by cpu_routines_init.
#include "cpu/cpu_internal.h"
#include "cpu/tables.h"

m68k_handler m68k_high_nibble_jump_table[16];
m68k_handler m68k_jump_line_0[64];
m68k_handler m68k_jump_line_4[64];
m68k_handler m68k_jump_line_4_stuff[64];
m68k_handler m68k_jump_line_5[8];
m68k_handler m68k_jump_line_8[8];
m68k_handler m68k_jump_line_9[8];
m68k_handler m68k_jump_line_b[8];
m68k_handler m68k_jump_line_c[8];
m68k_handler m68k_jump_line_d[8];
m68k_handler m68k_jump_line_e[64];
m68k_condition m68k_jump_condition_test[16];

// Lines that decode further through their own table. Lines 0 and 4 go through the opcode
// table, which holds the addressing modes their instructions do not allow.
void m68k_0000() { m68k_opcode_table[ir](); }
void m68k_0100() { m68k_opcode_table[ir](); }
void m68k_0101() { m68k_jump_line_5[(ir >> 6) & 7](); }
void m68k_1000() { m68k_jump_line_8[(ir >> 6) & 7](); }
void m68k_1001() { m68k_jump_line_9[(ir >> 6) & 7](); }
void m68k_1011() { m68k_jump_line_b[(ir >> 6) & 7](); }
void m68k_1100() { m68k_jump_line_c[(ir >> 6) & 7](); }
void m68k_1101() { m68k_jump_line_d[(ir >> 6) & 7](); }
void m68k_1110() { m68k_jump_line_e[(ir >> 3) & 63](); }

// Condition tests on the C, V, Z and N bits of sr.
bool m68k_condition_test_t() { return true; }
bool m68k_condition_test_f() { return false; }
bool m68k_condition_test_hi() { return (sr & (SR_C | SR_Z)) == 0; }
bool m68k_condition_test_ls() { return (sr & (SR_C | SR_Z)) != 0; }
bool m68k_condition_test_cc() { return (sr & SR_C) == 0; }
bool m68k_condition_test_cs() { return (sr & SR_C) != 0; }
bool m68k_condition_test_ne() { return (sr & SR_Z) == 0; }
bool m68k_condition_test_eq() { return (sr & SR_Z) != 0; }
bool m68k_condition_test_vc() { return (sr & SR_V) == 0; }
bool m68k_condition_test_vs() { return (sr & SR_V) != 0; }
bool m68k_condition_test_pl() { return (sr & SR_N) == 0; }
bool m68k_condition_test_mi() { return (sr & SR_N) != 0; }
bool m68k_condition_test_ge() { return ((sr ^ (sr << 2)) & SR_N) == 0; }  // N == V
bool m68k_condition_test_lt() { return ((sr ^ (sr << 2)) & SR_N) != 0; }
bool m68k_condition_test_gt() { return !(sr & SR_Z) && m68k_condition_test_ge(); }
bool m68k_condition_test_le() { return (sr & SR_Z) || m68k_condition_test_lt(); }

template <size_t N>
static void FillUnrecognised(m68k_handler (&table)[N]) {
  for (auto& slot : table) slot = m68k_unrecognised;
}

void cpu_routines_init() {
  static const m68k_handler first_level[16] = {
      m68k_0000, m68k_0001, m68k_0010, m68k_0011,  // bit/immediate, MOVE.B, MOVE.L, MOVE.W
      m68k_0100, m68k_0101, m68k_0110, m68k_0111,  // misc, quick/Scc/DBcc, Bcc/BSR, MOVEQ
      m68k_1000, m68k_1001, m68k_1010, m68k_1011,  // OR/DIV/SBCD, SUB, line A, CMP/EOR
      m68k_1100, m68k_1101, m68k_1110, m68k_1111,  // AND/MUL/ABCD/EXG, ADD, shifts, line F
  };
  for (int i = 0; i < 16; i++) m68k_high_nibble_jump_table[i] = first_level[i];

  m68k_fill_ea_tables();

  FillUnrecognised(m68k_jump_line_0);
  FillUnrecognised(m68k_jump_line_4);
  FillUnrecognised(m68k_jump_line_4_stuff);
  FillUnrecognised(m68k_jump_line_5);
  FillUnrecognised(m68k_jump_line_8);
  FillUnrecognised(m68k_jump_line_9);
  FillUnrecognised(m68k_jump_line_b);
  FillUnrecognised(m68k_jump_line_c);
  FillUnrecognised(m68k_jump_line_d);
  FillUnrecognised(m68k_jump_line_e);

  static const m68k_condition conditions[16] = {
      m68k_condition_test_t,  m68k_condition_test_f,  m68k_condition_test_hi,
      m68k_condition_test_ls, m68k_condition_test_cc, m68k_condition_test_cs,
      m68k_condition_test_ne, m68k_condition_test_eq, m68k_condition_test_vc,
      m68k_condition_test_vs, m68k_condition_test_pl, m68k_condition_test_mi,
      m68k_condition_test_ge, m68k_condition_test_lt, m68k_condition_test_gt,
      m68k_condition_test_le,
  };
  for (int i = 0; i < 16; i++) m68k_jump_condition_test[i] = conditions[i];

  m68k_fill_line_0();
  m68k_fill_line_4();
  m68k_fill_line_5();
  m68k_fill_lines_8_to_d();
  m68k_fill_line_e();
  m68k_fill_opcode_table();
}
