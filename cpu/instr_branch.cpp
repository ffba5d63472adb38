// Lines 6, 7, A and F: Bcc, BRA and BSR; MOVEQ; the line-A and line-F exceptions.
#include <array>
#include <utility>

#include "cpu/cpu_internal.h"

// A taken branch's first fetch at the target: an odd target is an address error in program
// space, costing the 4 cycles of the failed fetch; an unmapped one a bus error.
static inline void BranchTargetCheck(uint32_t target) {
  if (target & 1) {
    M68000.InstructionTime(4);
    address_error<2>(EA_FETCH, target);
  }
  M68000.ReadW(target);
}

// The check and the jump; a target that cannot fault is read from its fetch image.
static inline void BranchTo(uint32_t target) {
  if (m68k_ram_branch_target(target)) [[likely]] {
    M68000.InstructionTime(4);
    m68k_src_w = int16_t(m68k_set_pc_in_ram(target));
    return;
  }
  if (m68k_rom_branch_target(target)) {
    M68000.InstructionTime(4);
    m68k_src_w = int16_t(m68k_set_pc_in_rom(target));
    return;
  }
  BranchTargetCheck(target);
  M68000.InstructionTime(4);
  M68000.SetPC(target);
}

// BSR: condition field 0001. The return address is pushed before the target is checked, so a
// faulting target leaves it on the stack.
static void m68k_bsr() {
  const int8_t d8 = int8_t(ir);
  const uint32_t ret = (pc & 0xFFFFFF) | pc_high_byte;
  uint32_t target;
  M68000.InstructionTime(2);
  if (d8) {
    m68k_push_l(int32_t(ret));
    target = (pc + uint32_t(int32_t(d8))) | pc_high_byte;
  } else {
    m68k_push_l(int32_t(ret + 2));
    target = (pc + uint32_t(int32_t(int16_t(m68k_fetchW())))) | pc_high_byte;
  }
  M68000.InstructionTime(8);
  M68000.TruePc = target;  // a fault at the target reports the target as the PC
  BranchTo(target);
  M68000.FetchTiming();
  M68000.InstructionTimeRound(4);
}

// Bcc and BRA. A zero low byte means a 16-bit displacement follows, relative to its own
// address. A taken branch reads the target first: odd targets are address errors. CC and
// SHORT: the condition and the form of a handler specialised for them (CC -1: from ir).
template <int CC = -1, int SHORT = -1>
static inline void Branch() {
  const int cond = CC >= 0 ? CC : (ir >> 8) & 15;
  const int8_t d8 = int8_t(ir);
  const bool short_form = SHORT >= 0 ? SHORT == 1 : d8 != 0;
  bool taken;
  if constexpr (CC == 0) taken = true;  // BRA needs no test
  else if constexpr (CC > 0) taken = ((m68k_condition_masks[CC] >> (sr & 15)) & 1) != 0;
  else taken = cond == 0 || m68k_condition_holds(cond);
  if (taken) {
    uint32_t target;
    if (short_form)
      target = (pc + uint32_t(int32_t(d8))) | pc_high_byte;
    else
      target = (pc + uint32_t(int32_t(int16_t(m68k_fetchW())))) | pc_high_byte;
    M68000.InstructionTime(2);
    BranchTo(target);
    M68000.FetchTiming();
    M68000.InstructionTimeRound(4);
  } else if (short_form) {
    M68000.InstructionTime(4);
    M68000.FetchTiming();
    M68000.PrefetchIrc();
  } else {
    m68k_fetchW();
    pc += 2;
    M68000.InstructionTime(8);
    M68000.FetchTiming();
    M68000.PrefetchIrc();
  }
}

// Bcc, BRA, BSR.
void m68k_0110() {
  if (((ir >> 8) & 15) == 1) {
    m68k_bsr();
    return;
  }
  Branch();
}

// Specialised by condition (BSR's slot holds BSR) and by the displacement's form.
template <size_t... I>
static constexpr std::array<m68k_handler, 32> BranchHandlers(std::index_sequence<I...>) {
  return {{(I / 2 == 1 ? m68k_bsr : &Branch<int(I / 2), int(I % 2)>)...}};
}
static constexpr std::array<m68k_handler, 32> kBranches =
    BranchHandlers(std::make_index_sequence<32>());
m68k_handler m68k_branch_handler(uint16_t op) {
  return kBranches[size_t(((op >> 8) & 15) * 2 + ((op & 0xFF) ? 1 : 0))];
}

// MOVEQ #d8,Dn
void m68k_0111() {
  if (ir & 0x100) {
    m68k_unrecognised();
    return;
  }
  M68000.FetchTiming();
  m68k_dest = &r[m68k_reg_n()];
  const int32_t v = int8_t(ir);
  r[m68k_reg_n()] = v;
  M68000.PrefetchIrc();
  m68k_logic_flags_l(v);
}

// Line A and line F: the frame holds the opcode's own address; no trace exception follows.
static void m68k_line_exception(uint32_t vector) {
  pc -= 2;
  M68000.InstructionTimeRound(0);
  M68000.InstructionTimeRound(30);
  M68000.FetchTiming();
  M68000.InstructionTimeRound(4);
  M68000.Interrupt(m68k_image_l(Mem_End_minus_4 - vector));
  m68k_do_trace_exception = false;
}

void m68k_1010() { m68k_line_exception(0x28); }

void m68k_1111() {
  interrupt_depth--;  // Interrupt adds it back
  on_rte = 5;
  m68k_line_exception(0x2C);
}
