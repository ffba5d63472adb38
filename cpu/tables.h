// Second-level decode tables filled per opcode line; cpu_routines_init calls each once.
#pragma once

void m68k_fill_line_0();      // table_line0.cpp: immediate, bit and MOVEP instructions
void m68k_fill_line_4();      // table_line4.cpp: miscellaneous instructions
void m68k_fill_line_5();      // table_line5.cpp: ADDQ, SUBQ, Scc, DBcc
void m68k_fill_lines_8_to_d();  // table_lines8_d.cpp: OR, SUB, CMP/EOR, AND, ADD families
void m68k_fill_line_e();      // table_line_e.cpp: shifts and rotates
