// Line E: shifts and rotates, indexed by bits 8-3 of ir.
#include "cpu/cpu_internal.h"
#include "cpu/shift.h"
#include "cpu/tables.h"

// Bit 8 direction (0 right), bits 7-6 size (11: memory form), bit 5 count in Dx, bits 4-3
// kind (AS, LS, ROX, RO). Register forms: slot = 32 x direction + 8 x size + 4 x count source
// + kind, one handler for both count sources. Memory forms exist for modes (An) to abs only.
void m68k_fill_line_e() {
  static const m68k_handler reg_forms[2][3][4] = {
      {
          // ASR, LSR, ROXR, ROR Dx/#,Dy
          {m68k_asr_b_to_dM, m68k_lsr_b_to_dM, m68k_roxr_b_to_dM, m68k_ror_b_to_dM},
          {m68k_asr_w_to_dM, m68k_lsr_w_to_dM, m68k_roxr_w_to_dM, m68k_ror_w_to_dM},
          {m68k_asr_l_to_dM, m68k_lsr_l_to_dM, m68k_roxr_l_to_dM, m68k_ror_l_to_dM},
      },
      {
          // ASL, LSL, ROXL, ROL Dx/#,Dy
          {m68k_asl_b_to_dM, m68k_lsl_b_to_dM, m68k_roxl_b_to_dM, m68k_rol_b_to_dM},
          {m68k_asl_w_to_dM, m68k_lsl_w_to_dM, m68k_roxl_w_to_dM, m68k_rol_w_to_dM},
          {m68k_asl_l_to_dM, m68k_lsl_l_to_dM, m68k_roxl_l_to_dM, m68k_rol_l_to_dM},
      },
  };
  for (int dir = 0; dir < 2; dir++) {
    for (int size = 0; size < 3; size++)
      for (int count_in_reg = 0; count_in_reg < 2; count_in_reg++)
        for (int kind = 0; kind < 4; kind++)
          m68k_jump_line_e[32 * dir + 8 * size + 4 * count_in_reg + kind] =
              reg_forms[dir][size][kind];
    // <shift>.W <ea>: modes 010-111; Dn and An slots stay illegal
    for (int mode = 2; mode < 8; mode++)
      m68k_jump_line_e[32 * dir + 24 + mode] =
          dir ? m68k_bit_shift_left_to_mem : m68k_bit_shift_right_to_mem;
  }
}
