// HD6301V1 instruction bodies and the 256-entry opcode table.
//
// Handlers run after the opcode byte has been fetched and fetch their own operands; the step
// charges the table's cycles. Each memory instruction is one template per addressing mode,
// so no handler branches on its mode at run time. Cycles and flags follow the HD6301V1 data
// sheet; opcodes it leaves undefined take the trap, charged like the SWI sequence. $00 runs
// as a NOP, WAI runs straight on and SLP only reports itself.
#include <cstdio>

#include "input/hd6301_internal.h"

namespace hd6301 {

namespace {

// Addressing modes, used as template arguments. IMM operands lie in the instruction itself, so rd8
// and rd16 fetch them directly; ea gives an address for the other three.
enum Mode { IMM, DIR, IND, EXT };

// Fetching moves PC on, so each operand byte must be read exactly once and in instruction order.
// PC is 16 bits wide and wraps from $FFFF to $0000.
uint8_t imm8() { return mem_getb(regs.pc++); }
uint16_t imm16()
{
  uint16_t v = mem_getw(regs.pc);
  regs.pc = uint16_t(regs.pc + 2);
  return v;
}

// Indexed addresses are X plus the unsigned offset, wrapping at 64 KB.
template <Mode M> uint16_t ea()
{
  // A direct address is a single byte, so it reaches $00-$FF only; below $15 it lands in the
  // register window, not in RAM.
  if constexpr (M == DIR) return imm8();
  // With X = $FFF0 and offset $20 the sum $10010 is cut to $0010.
  if constexpr (M == IND) return uint16_t(regs.x + imm8());
  return imm16();
}
template <Mode M> uint8_t rd8()
{
  if constexpr (M == IMM) return imm8();
  else return mem_getb(ea<M>());
}
template <Mode M> uint16_t rd16()
{
  // The high byte is at the lower address.
  if constexpr (M == IMM) return imm16();
  else return mem_getw(ea<M>());
}

// D is no register of its own: A is its high byte and B its low byte, so any write to either
// changes D.
uint16_t get_d() { return uint16_t(regs.a << 8 | regs.b); }
void set_d(uint16_t d)
{
  regs.a = uint8_t(d >> 8);
  regs.b = uint8_t(d);
}

// ON is a bool, so callers can pass a masked bit such as r & 0x100: any nonzero value becomes true
// instead of being cut to eight bits.
void flag(uint8_t f, bool on) { regs.ccr = on ? uint8_t(regs.ccr | f) : uint8_t(regs.ccr & ~f); }
void nz8(uint8_t r)
{
  flag(CC_N, r & 0x80);
  flag(CC_Z, r == 0);
}
void nz16(uint16_t r)
{
  flag(CC_N, r & 0x8000);
  flag(CC_Z, r == 0);
}
// Loads, stores, transfers and logic: N and Z from the value, V cleared.
uint8_t move8(uint8_t r)
{
  nz8(r);
  flag(CC_V, false);
  return r;
}
uint16_t move16(uint16_t r)
{
  nz16(r);
  flag(CC_V, false);
  return r;
}
bool carry() { return regs.ccr & CC_C; }

// Bit 4 of a ^ m ^ r is the carry into the high digit, which DAA needs later. V is set when both
// operands differ in sign from the result: $7F + $01 = $80 sets H, V and N and leaves C clear.
uint8_t add8(uint8_t a, uint8_t m, bool c)
{
  unsigned r = a + m + (c ? 1 : 0);
  flag(CC_H, (a ^ m ^ r) & 0x10);
  flag(CC_V, (a ^ r) & (m ^ r) & 0x80);
  flag(CC_C, r & 0x100);
  nz8(uint8_t(r));
  return uint8_t(r);
}
// The subtraction is done in unsigned int, so a borrow wraps and shows up in bit 8: $00 - $01
// gives $FF with C set. $80 - $01 = $7F sets V, as the operands differ in sign and the result's
// sign differs from a. H is left alone.
uint8_t sub8(uint8_t a, uint8_t m, bool c)
{
  unsigned r = unsigned(a) - m - (c ? 1 : 0);
  flag(CC_V, (a ^ m) & (a ^ r) & 0x80);
  flag(CC_C, r & 0x100);
  nz8(uint8_t(r));
  return uint8_t(r);
}
// Works like add8 at 16 bits, except that H is not touched.
uint16_t add16(uint16_t a, uint16_t m)
{
  uint32_t r = uint32_t(a) + m;
  flag(CC_V, (a ^ r) & (m ^ r) & 0x8000);
  flag(CC_C, r & 0x10000);
  nz16(uint16_t(r));
  return uint16_t(r);
}
// A borrow appears in bit 16 of the wrapped difference: $1000 - $2000 gives $F000 with C set and V
// clear.
uint16_t sub16(uint16_t a, uint16_t m)
{
  uint32_t r = uint32_t(a) - m;
  flag(CC_V, (a ^ m) & (a ^ r) & 0x8000);
  flag(CC_C, r & 0x10000);
  nz16(uint16_t(r));
  return uint16_t(r);
}

// Read-modify-write bodies, shared by the accumulator and memory forms.
uint8_t f_neg(uint8_t m) { return sub8(0, m, false); }
uint8_t f_com(uint8_t m)
{
  uint8_t r = move8(uint8_t(~m));
  // C is set whatever the operand was; move8 does not touch it.
  flag(CC_C, true);
  return r;
}
// Shifts: V is N exclusive-or C after the shift.
uint8_t shifted(uint8_t r, bool c)
{
  flag(CC_C, c);
  nz8(r);
  flag(CC_V, bool(r & 0x80) != c);
  return r;
}
uint8_t f_lsr(uint8_t m) { return shifted(uint8_t(m >> 1), m & 1); }
// The old carry is read while the arguments are built, before shifted replaces it. With m = $01
// and C set the result is $80, and C is set again from bit 0.
uint8_t f_ror(uint8_t m) { return shifted(uint8_t(m >> 1 | (carry() ? 0x80 : 0)), m & 1); }
// Bit 7 is kept as the sign: $81 becomes $C0 with C set.
uint8_t f_asr(uint8_t m) { return shifted(uint8_t(m >> 1 | (m & 0x80)), m & 1); }
uint8_t f_asl(uint8_t m) { return shifted(uint8_t(m << 1), m & 0x80); }
uint8_t f_rol(uint8_t m) { return shifted(uint8_t(m << 1 | (carry() ? 1 : 0)), m & 0x80); }
// C is untouched, so a loop counter can be stepped between ADC or SBC instructions. V is set only
// for $80, which steps to $7F.
uint8_t f_dec(uint8_t m)
{
  flag(CC_V, m == 0x80);
  nz8(uint8_t(m - 1));
  return uint8_t(m - 1);
}
// V is set only for $7F, which steps to $80; C is untouched, as in f_dec.
uint8_t f_inc(uint8_t m)
{
  flag(CC_V, m == 0x7F);
  nz8(uint8_t(m + 1));
  return uint8_t(m + 1);
}
// Returns its operand so that the accumulator form, which stores the result back, leaves the
// register unchanged.
uint8_t f_tst(uint8_t m)
{
  move8(m);
  flag(CC_C, false);
  return m;
}
uint8_t f_clr(uint8_t)
{
  regs.ccr = uint8_t((regs.ccr & ~(CC_N | CC_V | CC_C)) | CC_Z);
  return 0;
}

using Unary = uint8_t (*)(uint8_t);
using Acc = uint8_t Regs::*;

// R is a pointer to a member of Regs, so one template serves A and B, with the register fixed at
// compile time.
template <Acc R, Unary F> void acc_unary() { regs.*R = F(regs.*R); }
template <Mode M, Unary F> void mem_unary()
{
  // The address is worked out once and kept: ea fetches operand bytes, and a second call would eat
  // into the next instruction.
  uint16_t addr = ea<M>();
  mem_putb(addr, F(mem_getb(addr)));
}
// Only reads: the value f_tst returns is dropped and memory is not written.
template <Mode M> void mem_tst() { f_tst(mem_getb(ea<M>())); }
// CLR writes without reading first.
template <Mode M> void mem_clr() { mem_putb(ea<M>(), f_clr(0)); }

// Accumulator and memory.
template <Acc R, Mode M> void op_sub() { regs.*R = sub8(regs.*R, rd8<M>(), false); }
// A subtraction done for its flags; the difference is dropped.
template <Acc R, Mode M> void op_cmp() { sub8(regs.*R, rd8<M>(), false); }
template <Acc R, Mode M> void op_sbc() { regs.*R = sub8(regs.*R, rd8<M>(), carry()); }
template <Acc R, Mode M> void op_add() { regs.*R = add8(regs.*R, rd8<M>(), false); }
template <Acc R, Mode M> void op_adc() { regs.*R = add8(regs.*R, rd8<M>(), carry()); }
template <Acc R, Mode M> void op_and() { regs.*R = move8(regs.*R & rd8<M>()); }
template <Acc R, Mode M> void op_bit() { move8(regs.*R & rd8<M>()); }
template <Acc R, Mode M> void op_eor() { regs.*R = move8(regs.*R ^ rd8<M>()); }
template <Acc R, Mode M> void op_ora() { regs.*R = move8(regs.*R | rd8<M>()); }
template <Acc R, Mode M> void op_lda() { regs.*R = move8(rd8<M>()); }
template <Acc R, Mode M> void op_sta() { mem_putb(ea<M>(), move8(regs.*R)); }

using Word = uint16_t Regs::*;
template <Mode M> void op_subd() { set_d(sub16(get_d(), rd16<M>())); }
template <Mode M> void op_addd() { set_d(add16(get_d(), rd16<M>())); }
// Compares all 16 bits and sets C as well as N, Z and V, so the unsigned branches work after it.
template <Mode M> void op_cpx() { sub16(regs.x, rd16<M>()); }
template <Mode M> void op_ldd() { set_d(move16(rd16<M>())); }
template <Mode M> void op_std() { mem_putw(ea<M>(), move16(get_d())); }
template <Word R, Mode M> void op_ldw() { regs.*R = move16(rd16<M>()); }
template <Word R, Mode M> void op_stw() { mem_putw(ea<M>(), move16(regs.*R)); }

// SP points at the next free byte: a push writes and then decrements, a pull increments and then
// reads. interrupt_entry pushes in the same way, and RTI depends on the two agreeing.
void push8(uint8_t v) { mem_putb(regs.sp--, v); }
uint8_t pull8() { return mem_getb(++regs.sp); }
// The low byte goes first, so the word lies in memory high byte first. With SP = $FF, pushing
// $1234 puts $34 at $FF and $12 at $FE and leaves SP = $FD.
void push16(uint16_t v)
{
  push8(uint8_t(v));
  push8(uint8_t(v >> 8));
}
uint16_t pull16()
{
  // Pulled in a statement of its own, because C++ does not fix the order of two calls within one
  // expression.
  uint16_t hi = pull8();
  return uint16_t(hi << 8 | pull8());
}

template <Mode M> void op_jmp() { regs.pc = ea<M>(); }
template <Mode M> void op_jsr()
{
  // The operand has to be fetched before the push, so that the PC saved is the address of the next
  // instruction.
  uint16_t to = ea<M>();
  push16(regs.pc);
  regs.pc = to;
}

// Bit manipulation: the immediate mask first, then the direct address or index offset.
template <Mode M> void op_aim()
{
  uint8_t mask = imm8();
  uint16_t addr = ea<M>();
  // The address is used for both the read and the write; the flags come from the new value, and C
  // is unchanged.
  mem_putb(addr, move8(mem_getb(addr) & mask));
}
template <Mode M> void op_oim()
{
  uint8_t mask = imm8();
  uint16_t addr = ea<M>();
  mem_putb(addr, move8(mem_getb(addr) | mask));
}
template <Mode M> void op_eim()
{
  uint8_t mask = imm8();
  uint16_t addr = ea<M>();
  mem_putb(addr, move8(mem_getb(addr) ^ mask));
}
template <Mode M> void op_tim()
{
  uint8_t mask = imm8();
  // Sets the flags from the masked value and writes nothing back.
  move8(mem_getb(ea<M>()) & mask);
}

// Branches.
bool n_xor_v() { return bool(regs.ccr & CC_N) != bool(regs.ccr & CC_V); }
// COND is the low digit of the branch opcode, $20-$2F. Each odd condition is the negation of the
// even one before it. The pairs $2-$5 compare unsigned values through C, $C-$F signed ones through
// N and V.
template <int COND> bool condition()
{
  const uint8_t c = regs.ccr;
  switch (COND) {
    case 0x0: return true;
    case 0x1: return false;
    case 0x2: return !(c & (CC_C | CC_Z));
    case 0x3: return c & (CC_C | CC_Z);
    case 0x4: return !(c & CC_C);
    case 0x5: return c & CC_C;
    case 0x6: return !(c & CC_Z);
    case 0x7: return c & CC_Z;
    case 0x8: return !(c & CC_V);
    case 0x9: return c & CC_V;
    case 0xA: return !(c & CC_N);
    case 0xB: return c & CC_N;
    case 0xC: return !n_xor_v();
    case 0xD: return n_xor_v();
    case 0xE: return !((c & CC_Z) || n_xor_v());
    default: return (c & CC_Z) || n_xor_v();
  }
}
template <int COND> void op_branch()
{
  // The offset is fetched before the test, so PC passes it even when the branch is not taken. It
  // counts from the next instruction: at $F000 an offset of $FE (-2) starts from $F002 and
  // branches back to $F000.
  int8_t offset = int8_t(imm8());
  if (condition<COND>()) regs.pc = uint16_t(regs.pc + offset);
}
void op_bsr()
{
  int8_t offset = int8_t(imm8());
  // PC is already past the offset here, so RTS returns to the following instruction.
  push16(regs.pc);
  regs.pc = uint16_t(regs.pc + offset);
}

// Inherent.
void op_nop() {}
void op_lsrd()
{
  uint16_t d = get_d();
  uint16_t r = uint16_t(d >> 1);
  set_d(r);
  flag(CC_C, d & 1);
  nz16(r);
  // Bit 15 of the result is 0, so N is clear and N exclusive-or C comes down to C.
  flag(CC_V, d & 1);
}
void op_asld()
{
  uint16_t d = get_d();
  uint16_t r = uint16_t(d << 1);
  set_d(r);
  flag(CC_C, d & 0x8000);
  nz16(r);
  // Same rule as for the byte shifts: $4000 becomes $8000 with N set and C clear, so V is set.
  flag(CC_V, bool(r & 0x8000) != bool(d & 0x8000));
}
void op_tap() { regs.ccr = regs.a; }
// The two top bits, which hold no flag, read as ones; interrupt_entry pushes the flags in the same
// form.
void op_tpa() { regs.a = regs.ccr | 0xC0; }
void op_inx()
{
  regs.x++;
  // Only Z changes, so signed and carry tests still see the flags of an earlier instruction.
  flag(CC_Z, regs.x == 0);
}
void op_dex()
{
  regs.x--;
  flag(CC_Z, regs.x == 0);
}
template <uint8_t F, bool ON> void op_flag() { flag(F, ON); }
void op_sba() { regs.a = sub8(regs.a, regs.b, false); }
void op_cba() { sub8(regs.a, regs.b, false); }
void op_tab() { regs.b = move8(regs.a); }
void op_tba() { regs.a = move8(regs.b); }
void op_xgdx()
{
  // D must be saved first, since set_d overwrites both A and B. No flag changes.
  uint16_t d = get_d();
  set_d(regs.x);
  regs.x = d;
}
// Decimal adjust after an addition, as the data sheet's correction table gives it.
void op_daa()
{
  const uint8_t a = regs.a;
  const unsigned lo = a & 0x0F, hi = a >> 4;
  unsigned correction = 0;
  // $19 + $28 leaves $41 with H set: the low digit looks valid, but H asks for the $06 that makes
  // it $47.
  if ((regs.ccr & CC_H) || lo > 9) correction |= 0x06;
  // A high digit of 9 also needs correcting when the low digit is above 9, because adding $06
  // carries into it: $9A takes $66 and becomes $00 with C set.
  if (carry() || hi > 9 || (hi > 8 && lo > 9)) correction |= 0x60;
  regs.a = move8(uint8_t(a + correction));
  // C is only ever set here, so a carry from the addition itself is kept for the next digit pair.
  if (correction & 0x60) flag(CC_C, true);
}
void op_slp() { std::puts("slp_inh"); }
void op_aba() { regs.a = add8(regs.a, regs.b, false); }
// SP points at a free byte, so X gets the address of the last byte pushed. TXS takes the 1 off
// again.
void op_tsx() { regs.x = uint16_t(regs.sp + 1); }
void op_ins() { regs.sp++; }
void op_des() { regs.sp--; }
void op_txs() { regs.sp = uint16_t(regs.x - 1); }
template <Acc R> void op_pul() { regs.*R = pull8(); }
template <Acc R> void op_psh() { push8(regs.*R); }
void op_pulx() { regs.x = pull16(); }
void op_pshx() { push16(regs.x); }
void op_rts() { regs.pc = pull16(); }
// B is added as an unsigned value, 0 to 255, and no flag changes.
void op_abx() { regs.x = uint16_t(regs.x + regs.b); }
void op_rti()
{
  regs.ccr = pull8();
  regs.b = pull8();
  regs.a = pull8();
  regs.x = pull16();
  regs.pc = pull16();
  // Lets take_interrupt accept the next interrupt and stops hd6301_run_cycles from running past
  // its budget for this routine.
  ExecutingInt = FINISHED_EXECUTING_INT;
}
void op_mul()
{
  set_d(uint16_t(regs.a * regs.b));
  // B already holds the low byte of the product here. $10 * $08 = $0080 sets C, so ADCA #0 rounds
  // the high byte. The other flags stay.
  flag(CC_C, regs.b & 0x80);
}
void op_wai() {}
void op_swi() { interrupt_entry(VEC_SWI); }
void op_trap()
{
  HD6301_TRACE("trap: pc:%04x\nSubroutine: %04x %s\n", regs.pc, 0, "");
  interrupt_entry(VEC_TRAP);
}

// Collects the table at compile time, indexed by opcode. A later def for the same opcode replaces
// the earlier one.
struct Builder {
  std::array<Opcode, 256> t{};

  constexpr void def(int op, int bytes, void (*h)(), int cycles, const char* format)
  {
    // The operand count goes in the high byte: LDX immediate, $CE with 2 bytes, is stored as
    // $02CE. The handlers fetch by their own mode, so the count has to be kept in step with them
    // by hand.
    t[op] = {uint16_t(op | bytes << 8), h, uint8_t(cycles), format};
  }
};

// The accumulator-and-memory block at BASE ($80 A, $C0 B): immediate 2 cycles, direct 3,
// indexed and extended 4.
template <Acc R, Mode M> constexpr void alu_block(Builder& b, int base, const char* const* f)
{
  // Each mode is a row of 16 opcodes: STAA indexed is $80 + $20 + 7 = $A7. Offset 3 and offsets
  // $C-$F belong to word_block, BSR and JSR.
  const int op = base + (M == IMM ? 0 : M == DIR ? 0x10 : M == IND ? 0x20 : 0x30);
  const int bytes = M == EXT ? 2 : 1;
  const int cy = M == IMM ? 2 : M == DIR ? 3 : 4;
  b.def(op + 0x0, bytes, op_sub<R, M>, cy, f[0]);
  b.def(op + 0x1, bytes, op_cmp<R, M>, cy, f[1]);
  b.def(op + 0x2, bytes, op_sbc<R, M>, cy, f[2]);
  b.def(op + 0x4, bytes, op_and<R, M>, cy, f[3]);
  b.def(op + 0x5, bytes, op_bit<R, M>, cy, f[4]);
  b.def(op + 0x6, bytes, op_lda<R, M>, cy, f[5]);
  // There is no store to an immediate, so $87 and $C7 keep the trap entry.
  if (M != IMM) b.def(op + 0x7, bytes, op_sta<R, M>, cy, f[6]);
  b.def(op + 0x8, bytes, op_eor<R, M>, cy, f[7]);
  b.def(op + 0x9, bytes, op_adc<R, M>, cy, f[8]);
  b.def(op + 0xA, bytes, op_ora<R, M>, cy, f[9]);
  b.def(op + 0xB, bytes, op_add<R, M>, cy, f[10]);
}

// 16-bit loads, stores and arithmetic: immediate 3, direct 4, indexed and extended 5.
template <Mode M> constexpr void word_block(Builder& b)
{
  const int off = M == IMM ? 0 : M == DIR ? 0x10 : M == IND ? 0x20 : 0x30;
  // An immediate here is a whole word, so it takes two bytes, as an extended address does.
  const int bytes = M == IMM || M == EXT ? 2 : 1;
  const int cy = M == IMM ? 3 : M == DIR ? 4 : 5;
  b.def(0x83 + off, bytes, op_subd<M>, cy, "SUBD");
  b.def(0x8C + off, bytes, op_cpx<M>, cy, "CPX");
  b.def(0x8E + off, bytes, op_ldw<&Regs::sp, M>, cy, "LDS");
  b.def(0xC3 + off, bytes, op_addd<M>, cy, "ADDD");
  b.def(0xCC + off, bytes, op_ldd<M>, cy, "LDD");
  b.def(0xCE + off, bytes, op_ldw<&Regs::x, M>, cy, "LDX");
  // The immediate row has no stores: $8F, $CD and $CF keep the trap entry.
  if constexpr (M != IMM) {
    b.def(0x8F + off, bytes, op_stw<&Regs::sp, M>, cy, "STS");
    b.def(0xCD + off, bytes, op_std<M>, cy, "STD");
    b.def(0xCF + off, bytes, op_stw<&Regs::x, M>, cy, "STX");
  }
}

// Read-modify-write on memory: indexed ($60) and extended ($70); TST 4, CLR 5, others 6.
template <Mode M> constexpr void rmw_block(Builder& b)
{
  // Offsets 1, 2, 5 and $B are left out, as build_table puts the bit instructions there; in the
  // $70 row those take a direct address, not an extended one.
  const int op = M == IND ? 0x60 : 0x70;
  const int bytes = M == IND ? 1 : 2;
  b.def(op + 0x0, bytes, mem_unary<M, f_neg>, 6, "NEG");
  b.def(op + 0x3, bytes, mem_unary<M, f_com>, 6, "COM");
  b.def(op + 0x4, bytes, mem_unary<M, f_lsr>, 6, "LSR");
  b.def(op + 0x6, bytes, mem_unary<M, f_ror>, 6, "ROR");
  b.def(op + 0x7, bytes, mem_unary<M, f_asr>, 6, "ASR");
  b.def(op + 0x8, bytes, mem_unary<M, f_asl>, 6, "LSL");
  b.def(op + 0x9, bytes, mem_unary<M, f_rol>, 6, "ROL");
  b.def(op + 0xA, bytes, mem_unary<M, f_dec>, 6, "DEC");
  b.def(op + 0xC, bytes, mem_unary<M, f_inc>, 6, "INC");
  b.def(op + 0xD, bytes, mem_tst<M>, 4, "TST");
  b.def(op + 0xE, bytes, op_jmp<M>, 3, "JMP");
  b.def(op + 0xF, bytes, mem_clr<M>, 5, "CLR");
}

// Accumulator forms of the same operations, all one cycle: $40 A, $50 B.
template <Acc R> constexpr void acc_block(Builder& b, int op)
{
  // The gaps at offsets 1, 2, 5, $B and $E stay traps in both accumulator rows.
  b.def(op + 0x0, 0, acc_unary<R, f_neg>, 1, "NEG");
  b.def(op + 0x3, 0, acc_unary<R, f_com>, 1, "COM");
  b.def(op + 0x4, 0, acc_unary<R, f_lsr>, 1, "LSR");
  b.def(op + 0x6, 0, acc_unary<R, f_ror>, 1, "ROR");
  b.def(op + 0x7, 0, acc_unary<R, f_asr>, 1, "ASR");
  b.def(op + 0x8, 0, acc_unary<R, f_asl>, 1, "LSL");
  b.def(op + 0x9, 0, acc_unary<R, f_rol>, 1, "ROL");
  b.def(op + 0xA, 0, acc_unary<R, f_dec>, 1, "DEC");
  b.def(op + 0xC, 0, acc_unary<R, f_inc>, 1, "INC");
  b.def(op + 0xD, 0, acc_unary<R, f_tst>, 1, "TST");
  b.def(op + 0xF, 0, acc_unary<R, f_clr>, 1, "CLR");
}

// alu_block picks names by position, not by opcode offset: offset 3 is skipped, so ANDA at offset
// 4 is entry 3. Both lists must keep this order.
constexpr const char* ALU_A[] = {"SUBA", "CMPA", "SBCA", "ANDA", "BITA", "LDAA",
                                 "STAA", "EORA", "ADCA", "ORAA", "ADDA"};
constexpr const char* ALU_B[] = {"SUBB", "CMPB", "SBCB", "ANDB", "BITB", "LDAB",
                                 "STAB", "EORB", "ADCB", "ORAB", "ADDB"};

constexpr std::array<Opcode, 256> build_table()
{
  // Every entry is first filled with the trap, and the definitions after that overwrite it, so the
  // fill has to stay first and no handler is ever null.
  Builder b;
  // Undefined opcodes trap through $FFEE, with the cycles of the SWI sequence.
  for (int op = 0; op < 256; op++) b.def(op, 0, op_trap, 12, "TRAP");

  b.def(0x00, 0, op_nop, 1, "NOP");
  b.def(0x01, 0, op_nop, 1, "NOP");
  b.def(0x04, 0, op_lsrd, 1, "LSRD");
  b.def(0x05, 0, op_asld, 1, "ASLD");
  b.def(0x06, 0, op_tap, 1, "TAP");
  b.def(0x07, 0, op_tpa, 1, "TPA");
  b.def(0x08, 0, op_inx, 1, "INX");
  b.def(0x09, 0, op_dex, 1, "DEX");
  b.def(0x0A, 0, op_flag<CC_V, false>, 1, "CLV");
  b.def(0x0B, 0, op_flag<CC_V, true>, 1, "SEV");
  b.def(0x0C, 0, op_flag<CC_C, false>, 1, "CLC");
  b.def(0x0D, 0, op_flag<CC_C, true>, 1, "SEC");
  b.def(0x0E, 0, op_flag<CC_I, false>, 1, "CLI");
  b.def(0x0F, 0, op_flag<CC_I, true>, 1, "SEI");
  b.def(0x10, 0, op_sba, 1, "SBA");
  b.def(0x11, 0, op_cba, 1, "CBA");
  b.def(0x16, 0, op_tab, 1, "TAB");
  b.def(0x17, 0, op_tba, 1, "TBA");
  b.def(0x18, 0, op_xgdx, 2, "XGDX");
  b.def(0x19, 0, op_daa, 2, "DAA");
  b.def(0x1A, 0, op_slp, 4, "SLP");
  b.def(0x1B, 0, op_aba, 1, "ABA");

  // Relative: 3 cycles whether taken or not.
  b.def(0x20, 1, op_branch<0x0>, 3, "BRA");
  b.def(0x21, 1, op_branch<0x1>, 3, "BRN");
  b.def(0x22, 1, op_branch<0x2>, 3, "BHI");
  b.def(0x23, 1, op_branch<0x3>, 3, "BLS");
  b.def(0x24, 1, op_branch<0x4>, 3, "BCC");
  b.def(0x25, 1, op_branch<0x5>, 3, "BCS");
  b.def(0x26, 1, op_branch<0x6>, 3, "BNE");
  b.def(0x27, 1, op_branch<0x7>, 3, "BEQ");
  b.def(0x28, 1, op_branch<0x8>, 3, "BVC");
  b.def(0x29, 1, op_branch<0x9>, 3, "BVS");
  b.def(0x2A, 1, op_branch<0xA>, 3, "BPL");
  b.def(0x2B, 1, op_branch<0xB>, 3, "BMI");
  b.def(0x2C, 1, op_branch<0xC>, 3, "BGE");
  b.def(0x2D, 1, op_branch<0xD>, 3, "BLT");
  b.def(0x2E, 1, op_branch<0xE>, 3, "BGT");
  b.def(0x2F, 1, op_branch<0xF>, 3, "BLE");
  b.def(0x8D, 1, op_bsr, 5, "BSR");

  // Stack and subroutines.
  b.def(0x30, 0, op_tsx, 1, "TSX");
  b.def(0x31, 0, op_ins, 1, "INS");
  b.def(0x32, 0, op_pul<&Regs::a>, 3, "PULA");
  b.def(0x33, 0, op_pul<&Regs::b>, 3, "PULB");
  b.def(0x34, 0, op_des, 1, "DES");
  b.def(0x35, 0, op_txs, 1, "TXS");
  b.def(0x36, 0, op_psh<&Regs::a>, 4, "PSHA");
  b.def(0x37, 0, op_psh<&Regs::b>, 4, "PSHB");
  b.def(0x38, 0, op_pulx, 4, "PULX");
  b.def(0x39, 0, op_rts, 5, "RTS");
  b.def(0x3A, 0, op_abx, 1, "ABX");
  b.def(0x3B, 0, op_rti, 10, "RTI");
  b.def(0x3C, 0, op_pshx, 5, "PSHX");
  b.def(0x3D, 0, op_mul, 7, "MUL");
  b.def(0x3E, 0, op_wai, 9, "WAI");
  // instr_exec also charges this entry's cycles for timer and serial interrupt entries, so
  // changing the 12 changes their timing too.
  b.def(0x3F, 0, op_swi, 12, "SWI");

  acc_block<&Regs::a>(b, 0x40);
  acc_block<&Regs::b>(b, 0x50);
  rmw_block<IND>(b);
  rmw_block<EXT>(b);

  // Bit manipulation: mask, then address or offset.
  b.def(0x61, 2, op_aim<IND>, 7, "AIM");
  b.def(0x62, 2, op_oim<IND>, 7, "OIM");
  b.def(0x65, 2, op_eim<IND>, 7, "EIM");
  b.def(0x6B, 2, op_tim<IND>, 5, "TIM");
  b.def(0x71, 2, op_aim<DIR>, 6, "AIM");
  b.def(0x72, 2, op_oim<DIR>, 6, "OIM");
  b.def(0x75, 2, op_eim<DIR>, 6, "EIM");
  b.def(0x7B, 2, op_tim<DIR>, 4, "TIM");

  alu_block<&Regs::a, IMM>(b, 0x80, ALU_A);
  alu_block<&Regs::a, DIR>(b, 0x80, ALU_A);
  alu_block<&Regs::a, IND>(b, 0x80, ALU_A);
  alu_block<&Regs::a, EXT>(b, 0x80, ALU_A);
  alu_block<&Regs::b, IMM>(b, 0xC0, ALU_B);
  alu_block<&Regs::b, DIR>(b, 0xC0, ALU_B);
  alu_block<&Regs::b, IND>(b, 0xC0, ALU_B);
  alu_block<&Regs::b, EXT>(b, 0xC0, ALU_B);
  word_block<IMM>(b);
  word_block<DIR>(b);
  word_block<IND>(b);
  word_block<EXT>(b);

  // JSR: direct 5, indexed 5, extended 6.
  b.def(0x9D, 1, op_jsr<DIR>, 5, "JSR");
  b.def(0xAD, 1, op_jsr<IND>, 5, "JSR");
  b.def(0xBD, 2, op_jsr<EXT>, 6, "JSR");
  return b.t;
}

}  // namespace

// The initialiser is a constant expression, so the table is complete before any run-time
// initialisation starts. The extern declaration in the header gives this const object external
// linkage.
const std::array<Opcode, 256> opcodetab = build_table();

}  // namespace hd6301
