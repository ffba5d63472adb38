// Shifts and rotates (opcode line E): the handlers installed in m68k_jump_line_e.
#pragma once

// Register forms: Dy shifted by an immediate count (1-8) or by Dx modulo 64 (bit 5 of ir).
void m68k_asr_b_to_dM();
void m68k_lsr_b_to_dM();
void m68k_roxr_b_to_dM();
void m68k_ror_b_to_dM();
void m68k_asl_b_to_dM();
void m68k_lsl_b_to_dM();
void m68k_roxl_b_to_dM();
void m68k_rol_b_to_dM();
void m68k_asr_w_to_dM();
void m68k_lsr_w_to_dM();
void m68k_roxr_w_to_dM();
void m68k_ror_w_to_dM();
void m68k_asl_w_to_dM();
void m68k_lsl_w_to_dM();
void m68k_roxl_w_to_dM();
void m68k_rol_w_to_dM();
void m68k_asr_l_to_dM();
void m68k_lsr_l_to_dM();
void m68k_roxr_l_to_dM();
void m68k_ror_l_to_dM();
void m68k_asl_l_to_dM();
void m68k_lsl_l_to_dM();
void m68k_roxl_l_to_dM();
void m68k_rol_l_to_dM();

// Memory forms: one word shifted by one bit; the kind is in bits 11-9 of ir.
void m68k_bit_shift_right_to_mem();
void m68k_bit_shift_left_to_mem();
