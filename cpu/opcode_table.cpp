// The opcode table: one handler per opcode, resolved once from the per-line decode tables, so
// an instruction costs one indirect call to dispatch. Addressing modes an instruction does not
// allow are decided here too: such opcodes take the illegal-instruction exception before any
// of the instruction they resemble is done.
#include "cpu/alu_internal.h"
#include "cpu/line0_internal.h"
#include "cpu/line4_internal.h"

m68k_handler m68k_opcode_table[65536];

namespace {

// Classes of the effective-address field (bits 5-0).
struct EaField {
  int mode, reg;
  explicit EaField(uint16_t op) : mode((op >> 3) & 7), reg(op & 7) {}
  bool an() const { return mode == 1; }
  bool pc_relative() const { return mode == 7 && (reg == 2 || reg == 3); }
  bool immediate() const { return mode == 7 && reg == 4; }
  bool beyond() const { return mode == 7 && reg > 4; }  // 7/5-7/7: no mode at all
  // Data alterable: every mode but An, PC-relative and immediate.
  bool data_alterable() const { return !an() && !pc_relative() && !immediate() && !beyond(); }
};

// Line 0 below MOVEP and the dynamic bit instructions: the immediate and static bit forms.
bool Line0Legal(uint16_t op) {
  const EaField ea(op);
  if (op & 0x100) {  // Dn,<ea>; An is MOVEP
    if (ea.an()) return true;
    if (((op >> 6) & 3) == 0) return !ea.beyond();  // BTST reads any data operand
    return ea.data_alterable();
  }
  const int row = (op >> 9) & 7, size = (op >> 6) & 3;
  switch (row) {
  case 0: case 1: case 5:  // ORI, ANDI, EORI: the byte and word immediate forms are CCR and SR
    return ea.data_alterable() || (ea.immediate() && size < 2);
  case 2: case 3: case 6:  // SUBI, ADDI, CMPI
    return ea.data_alterable();
  case 4:  // BTST reads PC-relative operands; BCHG, BCLR, BSET write theirs
    return size == 0 ? !ea.an() && !ea.immediate() && !ea.beyond() : ea.data_alterable();
  }
  return true;
}

bool Line4Legal(uint16_t op) {
  const EaField ea(op);
  if ((op & 0xFFC0) == 0x4800) return ea.data_alterable();  // NBCD
  // MOVE to SR: decoded before the privilege check, so user mode gets the same exception.
  if ((op & 0xFFC0) == 0x46C0) return !ea.an() && !ea.beyond();
  return true;
}

// A handler specialised for the opcode where there is one, else the decode table's.
m68k_handler Or(m68k_handler specialised, m68k_handler table) {
  return specialised ? specialised : table;
}

m68k_handler Decode(uint16_t op) {
  switch (op >> 12) {
  case 0x0:
    if (!Line0Legal(op)) return m68k_unrecognised;
    return Or(m68k_immediate_to_dn_handler(op), m68k_jump_line_0[(op >> 6) & 63]);
  case 0x4: {
    if (!Line4Legal(op)) return m68k_unrecognised;
    const m68k_handler h = m68k_jump_line_4[(op >> 6) & 63];
    return h == m68k_line_4_stuff ? m68k_jump_line_4_stuff[op & 63] : h;
  }
  case 0x1: case 0x2: case 0x3:
    return m68k_move_handler(op);
  case 0x6: return m68k_branch_handler(op);
  case 0x5: {
    const m68k_handler h = m68k_jump_line_5[(op >> 6) & 7];
    if (h == m68k_dbCC_or_sCC) return ((op >> 3) & 7) == 1 ? m68k_dbcc_handler(op >> 8) : h;
    return Or(m68k_quick_handler(op), h);
  }
  case 0x8: return Or(m68k_logic_handler(op), m68k_jump_line_8[(op >> 6) & 7]);
  case 0x9: return Or(m68k_addsub_handler(op), m68k_jump_line_9[(op >> 6) & 7]);
  case 0xB:
    return Or(m68k_compare_handler(op),
              Or(m68k_logic_handler(op), m68k_jump_line_b[(op >> 6) & 7]));
  case 0xC: return Or(m68k_logic_handler(op), m68k_jump_line_c[(op >> 6) & 7]);
  case 0xD: return Or(m68k_addsub_handler(op), m68k_jump_line_d[(op >> 6) & 7]);
  case 0xE: return m68k_jump_line_e[(op >> 3) & 63];
  default: return m68k_high_nibble_jump_table[op >> 12];
  }
}

}  // namespace

void m68k_fill_opcode_table() {
  for (uint32_t op = 0; op < 65536; op++) m68k_opcode_table[op] = Decode(uint16_t(op));
}
