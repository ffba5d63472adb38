// Line 5: ADDQ, SUBQ, Scc and DBcc.
#include "cpu/alu_internal.h"

namespace {

// ADDQ/SUBQ #q,<ea>: q is bits 11-9, 0 meaning 8.
// DM: the destination of a handler specialised for it (0 Dn, 1 An, 2-8 the memory classes of
// ea_dest.h), or -1 to decode it from ir.
template <int N, bool Sub, int DM = -1>
inline void quick() {
  const uint32_t q = ((ir >> 9) & 7) ? ((ir >> 9) & 7) : 8;
  if constexpr (N != 1) {
    if (DM == 1 || (DM < 0 && m68k_mode() == 1)) {
      // Address registers take the whole 32 bits and no flags, in either size.
      M68000.InstructionTime(4);
      M68000.PrefetchIrc();
      int32_t& a = r[8 + m68k_reg_m()];
      a = int32_t(Sub ? uint32_t(a) - q : uint32_t(a) + q);
      return;
    }
  }
  M68000.ReadBeforeWrite = true;
  // The data-register handler gives 4 cycles back; An is illegal for the byte size. The
  // operand is read before the instruction's own cycles, so a fault on it comes that early.
  if constexpr (DM == 0) {
    M68000.InstructionTime(-4);
    m68k_dest = &r[m68k_reg_m()];
  } else if constexpr (DM >= 2) {
    m68k_ea::GetDest<N, DM, true>();
  } else {
    m68k_get_dest_not_a_faster_for_d<N>();
  }
  M68000.InstructionTime(N == 4 ? 8 : 4);
  const uint32_t d = m68k_uint<N>(m68k_dest_value<N>());
  m68k_old_dest = int32_t(d);
  M68000.PrefetchIrc();
  const uint32_t res = Sub ? d - q : d + q;
  m68k_write_dest<N>(m68k_sint<N>(res));
  if constexpr (Sub) m68k_flags_sub<N>(q, d, res);
  else m68k_flags_add<N>(q, d, res);
}

// Scc <ea>: the destination is read before it is written, as on the real processor.
inline void scc() {
  M68000.ReadBeforeWrite = true;
  M68000.GetDestByte();
  M68000.PrefetchIrc();
  const bool reg = m68k_mode() == 0;
  if (m68k_condition_holds((ir >> 8) & 15)) {
    m68k_write_dest_b(int8_t(-1));
    M68000.InstructionTime(reg ? 2 : 4);
  } else {
    m68k_write_dest_b(0);
    if (!reg) M68000.InstructionTime(4);
  }
}

// DBcc Dn,label: the displacement is relative to its own word. CC: the condition of a handler
// specialised for it, or -1 to take it from ir.
template <int CC = -1>
inline void dbcc() {
  M68000.InstructionTime(6);
  const int16_t d = int16_t(m68k_fetchW());
  pc += 2;
  const bool holds = CC == 1   ? false
                     : CC == 0 ? true
                     : CC > 0  ? ((m68k_condition_masks[CC < 0 ? 0 : CC] >> (sr & 15)) & 1) != 0
                               : m68k_condition_holds((ir >> 8) & 15);
  if (holds) {
    M68000.InstructionTime(2);
    M68000.PrefetchIrc();
    return;
  }
  int32_t& dn = r[m68k_reg_m()];
  const uint16_t count = uint16_t(dn) - 1;
  const int32_t counted = int32_t((uint32_t(dn) & 0xFFFF0000u) | count);
  if (count != 0xFFFF) {
    const uint32_t target = ((pc + uint32_t(int32_t(d)) - 2) & 0xFFFFFF) | pc_high_byte;
    // An odd target faults as a program fetch before the counter is written back; the frame
    // holds the address after the displacement.
    M68000.TruePc = pc;
    if (m68k_ram_branch_target(target)) [[likely]] {
      dn = counted;
      m68k_src_w = int16_t(m68k_set_pc_in_ram(target));
    } else if (m68k_rom_branch_target(target)) {
      dn = counted;
      m68k_src_w = int16_t(m68k_set_pc_in_rom(target));
    } else {
      if (target & 1) address_error<2>(EA_FETCH, target);
      M68000.ReadW(target);
      dn = counted;
      M68000.SetPC(target);
    }
    M68000.InstructionTimeRound(4);
  } else {
    dn = counted;
    M68000.InstructionTime(4);
    M68000.PrefetchIrc();
  }
}

}  // namespace

template <int N, bool Sub>
struct Quick {
  template <int DM> static void run() { quick<N, Sub, DM>(); }
};
template <int N, bool Sub, size_t... I>
constexpr std::array<m68k_handler, 9> QuickByDest(std::index_sequence<I...>) {
  return {{&Quick<N, Sub>::template run<int(I)>...}};
}
template <int N, bool Sub>
constexpr std::array<m68k_handler, 9> kQuick = QuickByDest<N, Sub>(std::make_index_sequence<9>());

m68k_handler m68k_quick_handler(uint16_t op) {
  const int column = (op >> 6) & 7;
  const int mode = (op >> 3) & 7;
  int dm = mode < 2 ? mode : m68k_ea::DestModeOf(op);
  if (column == 3 || column == 7 || dm > 8 || (mode == 1 && (column & 3) == 0)) return nullptr;
  const bool sub = column >= 4;
  switch (column & 3) {
  case 0: return sub ? kQuick<1, true>[size_t(dm)] : kQuick<1, false>[size_t(dm)];
  case 1: return sub ? kQuick<2, true>[size_t(dm)] : kQuick<2, false>[size_t(dm)];
  default: return sub ? kQuick<4, true>[size_t(dm)] : kQuick<4, false>[size_t(dm)];
  }
}

void m68k_addq_b() { quick<1, false>(); }
void m68k_addq_w() { quick<2, false>(); }
void m68k_addq_l() { quick<4, false>(); }
void m68k_subq_b() { quick<1, true>(); }
void m68k_subq_w() { quick<2, true>(); }
void m68k_subq_l() { quick<4, true>(); }

void m68k_dbCC_or_sCC() {
  if (m68k_mode() == 1) dbcc();
  else scc();
}
void m68k_dbcc() { dbcc(); }

template <size_t... I>
constexpr std::array<m68k_handler, 16> DbccByCondition(std::index_sequence<I...>) {
  return {{[] { dbcc<int(I)>(); }...}};
}
static constexpr std::array<m68k_handler, 16> kDbcc =
    DbccByCondition(std::make_index_sequence<16>());
m68k_handler m68k_dbcc_handler(int condition) { return kDbcc[size_t(condition & 15)]; }
