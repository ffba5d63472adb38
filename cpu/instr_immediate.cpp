// Line 0: ORI, ANDI, SUBI, ADDI, EORI and CMPI with an immediate source, and the forms of ORI,
// ANDI and EORI that act on CCR and SR.
#include "cpu/line0_internal.h"

namespace {

struct OpOr {
  static uint32_t apply(uint32_t d, uint32_t s) { return d | s; }
  static constexpr bool may_clear = false;  // may clear S or lower the interrupt mask
  static constexpr bool may_set = true;     // may set T
  static constexpr uint32_t ccr_keep = 0;   // or-ed into a CCR operand to keep SR's upper byte
};
struct OpAnd {
  static uint32_t apply(uint32_t d, uint32_t s) { return d & s; }
  static constexpr bool may_clear = true;
  static constexpr bool may_set = false;
  static constexpr uint32_t ccr_keep = 0xFF00;
};
struct OpEor {
  static uint32_t apply(uint32_t d, uint32_t s) { return d ^ s; }
  static constexpr bool may_clear = true;
  static constexpr bool may_set = true;
  static constexpr uint32_t ccr_keep = 0;
};

// The immediate operand; byte and word move pc before the fetch, long after it.
template <int N>
inline uint32_t immediate() {
  if constexpr (N == 4) {
    const uint32_t v = m68k_fetchL();
    pc += 4;
    return v;
  } else {
    pc += 2;
    const uint16_t w = m68k_fetchW();
    return N == 1 ? (w & 0xFFu) : w;
  }
}

template <int N>
inline int32_t read_dest() {
  if constexpr (N == 1) return m68k_read_dest_b();
  else if constexpr (N == 2) return m68k_read_dest_w();
  else return m68k_read_dest_l();
}

// Half the memory-form time comes before the operand, half after it (a fault on the operand
// comes before the second half); a data-register destination gives 4 back. The destination
// is read first, so a fault on it is reported as a read, with pc past the immediate.
// REG: a handler specialised for a data-register destination, which its table handler
// reaches as a plain register with 4 cycles given back.
template <int N, bool REG = false>
inline void imm_dest() {
  M68000.ReadBeforeWrite = true;
  M68000.TruePc = pc;
  if constexpr (REG) {
    M68000.InstructionTime(-4);
    m68k_dest = &r[m68k_reg_m()];
  } else {
    m68k_get_dest_not_a_faster_for_d<N>();
  }
  M68000.InstructionTime(N == 4 ? 8 : 4);
}

template <int N, class Op, bool REG = false>
inline void imm_logic() {
  M68000.InstructionTime(N == 4 ? 8 : 4);
  const uint32_t s = immediate<N>();
  imm_dest<N, REG>();
  const m68k_sint<N> res = m68k_sint<N>(Op::apply(uint32_t(m68k_dest_value<N>()), s));
  M68000.PrefetchIrc();
  m68k_write_dest<N>(res);
  sr &= uint16_t(~(SR_N | SR_Z | SR_V | SR_C));
  m68k_set_nz_l(res);
}

template <int N, bool Sub, bool REG = false>
inline void imm_arith() {
  M68000.InstructionTime(N == 4 ? 8 : 4);
  const uint32_t s = immediate<N>();
  imm_dest<N, REG>();
  const uint32_t d = uint32_t(m68k_dest_value<N>());
  const uint32_t res = Sub ? d - s : d + s;
  M68000.PrefetchIrc();
  m68k_write_dest<N>(m68k_sint<N>(res));
  if constexpr (Sub) m68k_flags_sub<N>(s, d, res);
  else m68k_flags_add<N>(s, d, res);
}

// CMPI reads its destination without preparing a write, so it never touches memory. The
// long form's two immediate words take their time before the operand is read.
template <int N, bool REG = false>
inline void cmpi() {
  M68000.InstructionTime(N == 4 ? 8 : 4);
  const uint32_t s = immediate<N>();
  M68000.TruePc = pc;
  if constexpr (REG) m68k_old_dest = r[m68k_reg_m()];
  else m68k_old_dest = read_dest<N>();
  M68000.PrefetchIrc();
  if constexpr (N == 4) {
    if (REG || m68k_mode() == 0) M68000.InstructionTime(2);
  }
  compare_buffer = int32_t(uint32_t(m68k_old_dest) - s);
  m68k_flags_cmp<N>(s, uint32_t(m68k_old_dest), uint32_t(compare_buffer));
}

// #imm,CCR: only the low byte of SR changes.
template <class Op>
inline void imm_to_ccr() {
  M68000.InstructionTime(16);
  const uint32_t w = m68k_fetchB() & 0xFFu;
  sr = uint16_t(Op::apply(sr, w | Op::ccr_keep));
  M68000.PrefetchIrc();
  sr &= SR_VALID_BITMASK;
  pc += 2;
}

// #imm,SR: privileged. Clearing S switches stacks; setting T traces the next instruction;
// lowering the mask needs an interrupt check after this instruction.
template <class Op>
inline void imm_to_sr() {
  if (!m68k_supervisor()) {
    exception(8, EA_INST, 0);
    return;
  }
  M68000.InstructionTime(16);
  const uint16_t w = m68k_fetchW();
  sr = uint16_t(Op::apply(sr, w));
  M68000.PrefetchIrc();
  sr &= SR_VALID_BITMASK;
  pc += 2;
  if constexpr (Op::may_clear) {
    if (!(sr & SR_SUPER)) change_to_user_mode();
  }
  if constexpr (Op::may_set) {
    if (sr & SR_TRACE) ioaccess = (ioaccess & ~IOACCESS_NUMBER_MASK) | TRACE_BIT_JUST_SET;
  }
  if constexpr (Op::may_clear) ioaccess |= IOACCESS_FLAG_FOR_CHECK_INTRS;
}

inline bool immediate_mode() { return (ir & 0x3F) == 0x3C; }

}  // namespace

void m68k_ori_b() {
  if (immediate_mode()) imm_to_ccr<OpOr>();
  else imm_logic<1, OpOr>();
}
void m68k_ori_w() {
  if (immediate_mode()) imm_to_sr<OpOr>();
  else imm_logic<2, OpOr>();
}
void m68k_ori_l() { imm_logic<4, OpOr>(); }

void m68k_andi_b() {
  if (immediate_mode()) imm_to_ccr<OpAnd>();
  else imm_logic<1, OpAnd>();
}
void m68k_andi_w() {
  if (immediate_mode()) imm_to_sr<OpAnd>();
  else imm_logic<2, OpAnd>();
}
void m68k_andi_l() { imm_logic<4, OpAnd>(); }

void m68k_eori_b() {
  if (immediate_mode()) imm_to_ccr<OpEor>();
  else imm_logic<1, OpEor>();
}
void m68k_eori_w() {
  if (immediate_mode()) imm_to_sr<OpEor>();
  else imm_logic<2, OpEor>();
}
void m68k_eori_l() { imm_logic<4, OpEor>(); }

void m68k_subi_b() { imm_arith<1, true>(); }
void m68k_subi_w() { imm_arith<2, true>(); }
void m68k_subi_l() { imm_arith<4, true>(); }
void m68k_addi_b() { imm_arith<1, false>(); }
void m68k_addi_w() { imm_arith<2, false>(); }
void m68k_addi_l() { imm_arith<4, false>(); }

void m68k_cmpi_b() { cmpi<1>(); }
void m68k_cmpi_w() { cmpi<2>(); }
void m68k_cmpi_l() { cmpi<4>(); }

// The forms with a data-register destination, by bits 11-6 of the opcode; nullptr for the
// others (and for the bit instructions and MOVEP in the same rows).
m68k_handler m68k_immediate_to_dn_handler(uint16_t op) {
  if (((op >> 3) & 7) != 0 || (op & 0x100)) return nullptr;
  static constexpr m68k_handler kRows[8][3] = {
      {[] { imm_logic<1, OpOr, true>(); }, [] { imm_logic<2, OpOr, true>(); },
       [] { imm_logic<4, OpOr, true>(); }},
      {[] { imm_logic<1, OpAnd, true>(); }, [] { imm_logic<2, OpAnd, true>(); },
       [] { imm_logic<4, OpAnd, true>(); }},
      {[] { imm_arith<1, true, true>(); }, [] { imm_arith<2, true, true>(); },
       [] { imm_arith<4, true, true>(); }},
      {[] { imm_arith<1, false, true>(); }, [] { imm_arith<2, false, true>(); },
       [] { imm_arith<4, false, true>(); }},
      {nullptr, nullptr, nullptr},
      {[] { imm_logic<1, OpEor, true>(); }, [] { imm_logic<2, OpEor, true>(); },
       [] { imm_logic<4, OpEor, true>(); }},
      {[] { cmpi<1, true>(); }, [] { cmpi<2, true>(); }, [] { cmpi<4, true>(); }},
      {nullptr, nullptr, nullptr},
  };
  const int size = (op >> 6) & 3;
  return size < 3 ? kRows[(op >> 9) & 7][size] : nullptr;
}
