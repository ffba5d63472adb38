// Destination operand handlers: charge the mode's time, take the extension words and leave
// m68k_dest on the operand through the destination check. Also the read-only destination
// reads (CMPI, TST) and the control-mode address calculation (LEA, PEA, JMP, JSR).
#include "cpu/cpu_internal.h"
#include "cpu/ea_dest.h"

namespace {

// m68k_dest covers the whole 32-bit register whatever N is, so the instruction itself must limit
// its write to the operand size.
template <int N> void Dest000() { m68k_dest = &r[m68k_reg_m()]; }
template <int N> void Dest001() { m68k_dest = &r[8 + m68k_reg_m()]; }

// Faster-for-D: the instruction charges its memory-form time; a data register gives 4 back.
template <int N> void Dest000Faster() {
  M68000.InstructionTime(-4);
  m68k_dest = &r[m68k_reg_m()];
}

template <int N> void Dest010() { m68k_ea::Dest<N, 2>(); }
template <int N> void Dest011() { m68k_ea::Dest<N, 3>(); }
template <int N> void Dest100() { m68k_ea::Dest<N, 4>(); }
template <int N> void Dest101() { m68k_ea::Dest<N, 5>(); }
template <int N> void Dest110() { m68k_ea::Dest<N, 6>(); }

// Mode 7 is split by the register field: 0 is abs.W and 1 is abs.L. The other values, such as
// PC-relative and immediate, cannot be written and raise the illegal instruction exception.
template <int N, bool FASTER> void Dest111() {
  switch (m68k_reg_m()) {
  case 0: m68k_ea::Dest<N, 7, FASTER>(); break;
  case 1: m68k_ea::Dest<N, 8, FASTER>(); break;
  default: m68k_unrecognised();
  }
}

// Fills up to three tables of eight handlers, indexed by the mode bits. A null pointer skips that
// table, for sizes that have no such variant.
template <int N>
void FillDest(m68k_handler* plain, m68k_handler* not_a, m68k_handler* faster) {
  m68k_handler h[8] = {Dest000<N>, Dest001<N>, Dest010<N>, Dest011<N>,
                       Dest100<N>, Dest101<N>, Dest110<N>, Dest111<N, false>};
  for (int i = 0; i < 8; i++) {
    if (plain) plain[i] = h[i];
    if (not_a) not_a[i] = h[i];
    if (faster) faster[i] = h[i];
  }
  if (not_a) not_a[1] = m68k_unrecognised;
  if (faster) {
    // Of the entries kept, only 0 and 7 differ from the plain set. FASTER affects just the TruePc
    // step of the absolute modes, so modes 2 to 6 can share their handlers.
    faster[0] = Dest000Faster<N>;
    faster[1] = m68k_unrecognised;
    faster[7] = Dest111<N, true>;
  }
}

// Destination reads without a write: memory modes as the source handlers (also in what a
// fault reports), read by peek.
template <int N>
inline int32_t Peek(uint32_t a) {
  if constexpr (N == 1) return int8_t(m68k_peek(a));
  else if constexpr (N == 2) return int16_t(m68k_dpeek(a));
  else return int32_t(m68k_lpeek(a));
}

// Returns the operand and does not set m68k_dest, so a caller cannot write back through that
// pointer afterwards.
template <int N>
int32_t ReadDest() {
  const int reg = m68k_reg_m();
  switch (m68k_mode()) {
  case 0:
    // The register comes back whole, while memory operands are sign-extended from N bytes. With D0
    // = 0x12345678 a byte read returns all of it, so the caller must narrow the value.
    return r[reg];
  case 2:
    M68000.InstructionTimeRound(ea_time<N>(4));
    return Peek<N>(uint32_t(r[8 + reg]));
  case 3: {  // as the source handler: a faulting word read leaves An stepped
    M68000.InstructionTimeRound(ea_time<N>(4));
    const uint32_t a = uint32_t(r[8 + reg]);
    if (N == 2) r[8 + reg] = m68k_add32(r[8 + reg], 2);
    const int32_t v = Peek<N>(a);
    if (N != 2) r[8 + reg] = m68k_add32(r[8 + reg], ea_step<N>(reg));
    return v;
  }
  case 4:
    M68000.InstructionTimeRound(ea_time<N>(6));
    // The step comes before the read, so a fault leaves An already lowered.
    r[8 + reg] = m68k_sub32(r[8 + reg], ea_step<N>(reg));
    // crash() stacks TruePc in place of the recorded pc, so this changes the address a faulting
    // byte or word read reports. Long reads leave it alone.
    if (N < 4) M68000.TruePc += 2;
    return Peek<N>(uint32_t(r[8 + reg]));
  case 5: {
    M68000.InstructionTimeRound(ea_time<N>(8));
    const int16_t d = int16_t(m68k_fetchW());
    pc += 2;
    return Peek<N>(uint32_t(r[8 + reg]) + uint32_t(int32_t(d)));
  }
  case 6: {
    M68000.InstructionTimeRound(ea_time<N>(10));
    m68k_iriwo = m68k_fetchW();
    pc += 2;
    return Peek<N>(m68k_indexed_address(uint32_t(r[8 + reg]), m68k_iriwo));
  }
  case 7:
    if (reg == 0) {
      M68000.InstructionTimeRound(ea_time<N>(8));
      const int16_t a = int16_t(m68k_fetchW());
      pc += 2;
      M68000.TruePc += 2;
      // The word is sign-extended: 0x8000 becomes 0xFFFF8000, which is 0xFF8000 on the 24-bit bus,
      // so abs.W reaches the lowest and highest 32 KB.
      return Peek<N>(uint32_t(int32_t(a)));
    }
    if (reg == 1) {
      M68000.InstructionTimeRound(ea_time<N>(12));
      const uint32_t a = m68k_fetchL();
      pc += 4;
      M68000.TruePc += 4;
      return Peek<N>(a);
    }
    break;
  }
  // Reached by An direct and by mode 7 with registers 2 to 7. The exception normally jumps out to
  // the run loop, and the return value matters only when no jump buffer is set.
  m68k_unrecognised();
  return 0;
}

}  // namespace

// These tables hold null pointers until m68k_fill_dest_tables runs, so no opcode may be dispatched
// through them before that.
m68k_handler m68k_jump_get_dest_b[8];
m68k_handler m68k_jump_get_dest_b_not_a[8];
m68k_handler m68k_jump_get_dest_w_not_a[8];
m68k_handler m68k_jump_get_dest_l_not_a[8];
m68k_handler m68k_jump_get_dest_w_not_a_or_d[8];
m68k_handler m68k_jump_get_dest_b_not_a_faster_for_d[8];
m68k_handler m68k_jump_get_dest_w_not_a_faster_for_d[8];
m68k_handler m68k_jump_get_dest_l_not_a_faster_for_d[8];

void m68k_fill_dest_tables() {
  FillDest<1>(m68k_jump_get_dest_b, m68k_jump_get_dest_b_not_a,
              m68k_jump_get_dest_b_not_a_faster_for_d);
  FillDest<2>(nullptr, m68k_jump_get_dest_w_not_a, m68k_jump_get_dest_w_not_a_faster_for_d);
  FillDest<4>(nullptr, m68k_jump_get_dest_l_not_a, m68k_jump_get_dest_l_not_a_faster_for_d);
  FillDest<2>(nullptr, m68k_jump_get_dest_w_not_a_or_d, nullptr);
  // Must follow the FillDest call above, which puts the data register handler in entry 0. Entry 1
  // is already refused because the table was passed as not_a.
  m68k_jump_get_dest_w_not_a_or_d[0] = m68k_unrecognised;
}

void m68k_fill_ea_tables() {
  m68k_fill_source_tables();
  m68k_fill_dest_tables();
}

int32_t m68k_read_dest_b() { return ReadDest<1>(); }
int32_t m68k_read_dest_w() { return ReadDest<2>(); }
int32_t m68k_read_dest_l() { return ReadDest<4>(); }

// Computes the address without reading the operand, so an odd result is not caught here. Register
// direct, (An)+, -(An) and immediate modes have no control address and raise the illegal
// instruction exception.
void m68k_get_effective_address() {
  const int reg = m68k_reg_m();
  switch (m68k_mode()) {
  case 2:
    M68000.InstructionTimeRound(0);
    effective_address = uint32_t(r[8 + reg]);
    return;
  case 5: {
    M68000.InstructionTimeRound(4);
    const int16_t d = int16_t(m68k_fetchW());
    pc += 2;
    effective_address = uint32_t(r[8 + reg]) + uint32_t(int32_t(d));
    return;
  }
  case 6:
    M68000.InstructionTimeRound(8);
    m68k_iriwo = m68k_fetchW();
    pc += 2;
    effective_address =
        m68k_indexed_address(uint32_t(r[8 + reg]), m68k_iriwo);
    return;
  case 7:
    switch (reg) {
    case 0: {
      M68000.InstructionTimeRound(4);
      const int16_t a = int16_t(m68k_fetchW());
      pc += 2;
      M68000.TruePc += 2;
      effective_address = uint32_t(int32_t(a));
      return;
    }
    case 1:
      M68000.InstructionTimeRound(8);
      effective_address = m68k_fetchL();
      pc += 4;
      M68000.TruePc += 4;
      return;
    case 2: {
      M68000.InstructionTimeRound(4);
      // The base is the address of the extension word, so it is saved before pc moves on. With pc
      // = 0x1002 and d = 0x10 the result is 0x1012, not 0x1014.
      const uint32_t base = pc;
      const int16_t d = int16_t(m68k_fetchW());
      pc += 2;
      // pc holds only 24 bits, so the top byte that SetPC split off is put back here.
      effective_address = (base + uint32_t(int32_t(d))) | pc_high_byte;
      return;
    }
    case 3: {
      M68000.InstructionTimeRound(8);
      const uint32_t base = pc;
      m68k_iriwo = m68k_fetchW();
      pc += 2;
      effective_address =
          (m68k_indexed_address(base, m68k_iriwo)) | pc_high_byte;
      return;
    }
    }
    break;
  }
  m68k_unrecognised();
}
