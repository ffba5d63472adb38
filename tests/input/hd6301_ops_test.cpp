// The HD6301 instruction set against the data sheet: every opcode's cycles, length and
// untouched flags, then results and flags of chosen operands worked out by hand.
#include "input/hd6301_fixture.h"

#include <cstdio>

namespace {

using namespace t6301;
using hd6301::regs;

// Runs single instructions on the HD6301 core and compares registers, memory, flags and cycles
// with the data sheet table and with results worked out by hand. A sweep over all 256 opcodes
// checks timing, the next PC and the flags whose outcome is fixed; flags that depend on the result
// are left to the tables of worked operands. Table entries call SetUp again, which zeroes memory
// and registers and puts PC at $F000, so code, operands and registers must be set after it and
// before steps(). Branches, addressing modes and stack order have tests of their own.
class Hd6301Ops : public Hd6301Test {};

// Operands that keep every opcode on known ground: direct $90, indexed X+4 = $94, extended
// $0094, immediate $11 (or $1122), branches by 0, return addresses $F001 on the stack, and
// the SWI and trap vectors at $F100.
void place_operands(uint8_t* mem, const Insn& i)
{
  // The bit instructions are picked out by opcode because their two operand bytes are a mask and
  // an address or offset, not one 16-bit value.
  const bool bit_op = i.op == 0x61 || i.op == 0x62 || i.op == 0x65 || i.op == 0x6B ||
                      i.op == 0x71 || i.op == 0x72 || i.op == 0x75 || i.op == 0x7B;
  // Operands start right after the opcode at $F000.
  uint8_t* o = mem + 0xF001;
  if (bit_op) {
    o[0] = 0x0F;
    // With X at $0090, offset $04 reaches $0094, the same byte the extended mode addresses.
    o[1] = i.mode == DIR ? 0x90 : 0x04;
  } else if (i.bytes == 2) {
    // 16-bit operands are stored high byte first: $00 $94 for the extended address, $11 $22 for
    // the immediate.
    o[0] = i.mode == EXT ? 0x00 : 0x11;
    o[1] = i.mode == EXT ? 0x94 : 0x22;
  } else if (i.bytes == 1) {
    // A branch by 0 lands on $F002 whether it is taken or not, so expected_pc needs no branch
    // conditions.
    o[0] = i.mode == REL ? 0x00 : i.mode == IMM ? 0x11 : i.mode == DIR ? 0x90 : 0x04;
  }
}

uint16_t expected_pc(const Insn& i)
{
  const std::string m = i.mnemonic;
  // Direct mode goes to $0090; indexed, X $0090 + 4, and extended both go to $0094.
  if (m == "JMP" || m == "JSR") return i.mode == DIR ? 0x0090 : 0x0094;
  if (m == "SWI" || m == "TRAP") return 0xF100;
  if (m == "RTS" || m == "RTI") return 0xF001;
  // The rest continue after their operands: with one operand byte PC becomes $F002, with none
  // $F001.
  return uint16_t(0xF001 + i.bytes);
}

TEST_F(Hd6301Ops, EveryOpcodeChargesItsCyclesAndKeepsTheFlagsItDoesNotDefine)
{
  const char* const names = "HINZVC";
  for (const Insn& i : all_opcodes()) {
    // Starts once with the six flags clear and once with them set. A flag that must be cleared
    // shows only from the set state, one that must be set only from the clear state, and a kept
    // flag needs both.
    for (uint8_t start_ccr : {uint8_t(0xC0), uint8_t(0xFF)}) {
      SetUp();
      mem[0xF000] = uint8_t(i.op);
      place_operands(mem, i);
      // High bytes of the SWI vector at $FFFA and the trap vector at $FFEE; the low bytes below
      // complete $F100 for both.
      mem[0xFFFA] = mem[0xFFEE] = 0xF1;
      mem[0xFFFB] = mem[0xFFEF] = 0x00;
      // Pulling starts at SP + 1. RTS takes its address from $F1 and $F2, while RTI first pulls
      // CCR, B, A and X from $F1-$F5 and finds PC at $F6 and $F7. Both places hold $F001.
      regs.sp = 0x00F0;
      mem[0xF1] = mem[0xF6] = 0xF0;
      mem[0xF2] = mem[0xF7] = 0x01;
      regs.a = 0x5A;
      regs.b = 0xA5;
      regs.x = 0x0090;
      regs.ccr = start_ccr;
      testing::internal::CaptureStdout();
      uint32_t cycles = steps();
      testing::internal::GetCapturedStdout();
      char what[48];
      std::snprintf(what, sizeof(what), "$%02X %s from CCR $%02X", i.op, i.mnemonic, start_ccr);
      EXPECT_EQ(int(cycles), i.cycles) << what;
      EXPECT_EQ(regs.pc, expected_pc(i)) << what;
      for (int f = 0; f < 6; f++) {
        // The rule string runs H I N Z V C, which matches bits 5 down to 0: f = 0 gives $20 for H
        // and f = 5 gives $01 for C.
        const uint8_t bit = uint8_t(0x20 >> f);
        const char rule = i.flags[f];
        bool now = regs.ccr & bit;
        // A result-dependent flag has no fixed expected value here; the worked operands cover such
        // flags.
        if (rule == '*') continue;
        const bool want = rule == '.' ? bool(start_ccr & bit) : rule == '1';
        EXPECT_EQ(now, want) << what << ": " << names[f] << " rule " << rule;
      }
    }
  }
}

// Registers before and after one instruction; CCR in full, bits 6-7 included.
struct Case {
  // Names the case in failure messages.
  const char* what;
  Line line;
  // A, B, X and CCR before the step; the want_ fields below hold them afterwards.
  uint8_t a, b;
  uint16_t x;
  uint8_t ccr;
  uint8_t want_a, want_b;
  uint16_t want_x;
  uint8_t want_ccr;
};

TEST_F(Hd6301Ops, ResultsAndFlagsOfWorkedOperands)
{
  // The values after each line are A, B, X, CCR, then the four expected ones. In the first case
  // $48 + $3A = $82: 8 + $A carries out of the low digit, so H is set, and two positive numbers
  // give a negative one, so N and V are set. With bits 6-7 that makes $C0 + $20 + $08 + $02 = $EA.
  const Case cases[] = {
      {"ADDA half carry and overflow", {nullptr, "ADDA", IMM, 0x3A}, 0x48, 0, 0, 0xC0, 0x82, 0, 0, 0xEA},
      {"ADDA carry out to zero", {nullptr, "ADDA", IMM, 0x80}, 0x80, 0, 0, 0xC0, 0x00, 0, 0, 0xC7},
      {"ADCA carry in makes a half carry", {nullptr, "ADCA", IMM, 0x0F}, 0x00, 0, 0, 0xC1, 0x10, 0, 0, 0xE0},
      {"SUBA borrow", {nullptr, "SUBA", IMM, 0x01}, 0x00, 0, 0, 0xC0, 0xFF, 0, 0, 0xC9},
      {"SUBA overflow", {nullptr, "SUBA", IMM, 0x01}, 0x80, 0, 0, 0xC0, 0x7F, 0, 0, 0xC2},
      {"SBCA borrow in", {nullptr, "SBCA", IMM, 0x00}, 0x00, 0, 0, 0xC1, 0xFF, 0, 0, 0xC9},
      {"CMPA equal keeps A and H", {nullptr, "CMPA", IMM, 0x40}, 0x40, 0, 0, 0xE0, 0x40, 0, 0, 0xE4},
      {"NEGA of $80", {nullptr, "NEGA", INH}, 0x80, 0, 0, 0xC0, 0x80, 0, 0, 0xCB},
      {"NEGB of 0 clears C", {nullptr, "NEGB", INH}, 0, 0x00, 0, 0xC1, 0, 0x00, 0, 0xC4},
      {"COMA", {nullptr, "COMA", INH}, 0xFF, 0, 0, 0xC2, 0x00, 0, 0, 0xC5},
      {"LSRA to zero", {nullptr, "LSRA", INH}, 0x01, 0, 0, 0xC8, 0x00, 0, 0, 0xC7},
      {"RORA carry in", {nullptr, "RORA", INH}, 0x01, 0, 0, 0xC1, 0x80, 0, 0, 0xC9},
      {"ASRA keeps the sign", {nullptr, "ASRA", INH}, 0x81, 0, 0, 0xC0, 0xC0, 0, 0, 0xC9},
      {"LSLA into the sign", {nullptr, "LSLA", INH}, 0x40, 0, 0, 0xC0, 0x80, 0, 0, 0xCA},
      {"ROLB out of the sign", {nullptr, "ROLB", INH}, 0, 0x80, 0, 0xC0, 0, 0x00, 0, 0xC7},
      {"DECA overflow keeps C", {nullptr, "DECA", INH}, 0x80, 0, 0, 0xC1, 0x7F, 0, 0, 0xC3},
      {"INCA overflow", {nullptr, "INCA", INH}, 0x7F, 0, 0, 0xC0, 0x80, 0, 0, 0xCA},
      {"TSTA clears V and C", {nullptr, "TSTA", INH}, 0x80, 0, 0, 0xC3, 0x80, 0, 0, 0xC8},
      {"CLRB", {nullptr, "CLRB", INH}, 0, 0x55, 0, 0xEB, 0, 0x00, 0, 0xE4},
      {"ANDA to zero", {nullptr, "ANDA", IMM, 0x0F}, 0xF0, 0, 0, 0xC2, 0xF0 & 0x0F, 0, 0, 0xC4},
      {"BITB keeps B", {nullptr, "BITB", IMM, 0x80}, 0, 0x81, 0, 0xC0, 0, 0x81, 0, 0xC8},
      {"EORA", {nullptr, "EORA", IMM, 0xFF}, 0x0F, 0, 0, 0xC0, 0xF0, 0, 0, 0xC8},
      {"ORAB", {nullptr, "ORAB", IMM, 0x00}, 0, 0x00, 0, 0xC2, 0, 0x00, 0, 0xC4},
      {"DAA low digit", {nullptr, "DAA", INH}, 0x9A, 0, 0, 0xC0, 0x00, 0, 0, 0xC5},
      {"DAA both digits past 9", {nullptr, "DAA", INH}, 0xFA, 0, 0, 0xC0, 0x60, 0, 0, 0xC1},
      {"DAA half carry keeps H", {nullptr, "DAA", INH}, 0x23, 0, 0, 0xE0, 0x29, 0, 0, 0xE0},
      {"DAA carry in stays", {nullptr, "DAA", INH}, 0x15, 0, 0, 0xC1, 0x75, 0, 0, 0xC1},
      {"DAA nothing to adjust clears V", {nullptr, "DAA", INH}, 0x42, 0, 0, 0xC2, 0x42, 0, 0, 0xC0},
      {"ABA half carry", {nullptr, "ABA", INH}, 0x08, 0x08, 0, 0xC0, 0x10, 0x08, 0, 0xE0},
      {"SBA borrow", {nullptr, "SBA", INH}, 0x10, 0x20, 0, 0xC0, 0xF0, 0x20, 0, 0xC9},
      {"CBA equal", {nullptr, "CBA", INH}, 0x20, 0x20, 0, 0xC0, 0x20, 0x20, 0, 0xC4},
      {"TAB", {nullptr, "TAB", INH}, 0x80, 0, 0, 0xC2, 0x80, 0x80, 0, 0xC8},
      {"ADDD carry and overflow to zero", {nullptr, "ADDD", IMM, 0x8000}, 0x80, 0x00, 0, 0xC0, 0, 0, 0, 0xC7},
      {"ADDD low byte carries into A", {nullptr, "ADDD", IMM, 0x0001}, 0x00, 0xFF, 0, 0xC0, 0x01, 0x00, 0, 0xC0},
      {"SUBD borrow", {nullptr, "SUBD", IMM, 0x0001}, 0x00, 0x00, 0, 0xC0, 0xFF, 0xFF, 0, 0xC9},
      {"CPX overflow and borrow", {nullptr, "CPX", IMM, 0x8000}, 0, 0, 0x7FFF, 0xC0, 0, 0, 0x7FFF, 0xCB},
      {"CPX equal", {nullptr, "CPX", IMM, 0x1234}, 0, 0, 0x1234, 0xC9, 0, 0, 0x1234, 0xC4},
      {"MUL low byte bit 7 to C", {nullptr, "MUL", INH}, 0x0C, 0x0B, 0, 0xC0, 0x00, 0x84, 0, 0xC1},
      {"MUL largest", {nullptr, "MUL", INH}, 0xFF, 0xFF, 0, 0xCD, 0xFE, 0x01, 0, 0xCC},
      {"LSRD to zero", {nullptr, "LSRD", INH}, 0x00, 0x01, 0, 0xC8, 0, 0, 0, 0xC7},
      {"LSRD across the bytes", {nullptr, "LSRD", INH}, 0x01, 0x00, 0, 0xC0, 0x00, 0x80, 0, 0xC0},
      {"ASLD into the sign", {nullptr, "ASLD", INH}, 0x40, 0x80, 0, 0xC0, 0x81, 0x00, 0, 0xCA},
      {"LDD clears V", {nullptr, "LDD", IMM, 0x8001}, 0, 0, 0, 0xC3, 0x80, 0x01, 0, 0xC9},
      {"LDX zero", {nullptr, "LDX", IMM, 0x0000}, 0, 0, 0x55, 0xC3, 0, 0, 0x0000, 0xC5},
      {"INX wraps to zero, Z only", {nullptr, "INX", INH}, 0, 0, 0xFFFF, 0xC9, 0, 0, 0x0000, 0xCD},
      {"DEX to zero", {nullptr, "DEX", INH}, 0, 0, 0x0001, 0xC0, 0, 0, 0x0000, 0xC4},
      {"XGDX", {nullptr, "XGDX", INH}, 0x12, 0x34, 0x5678, 0xC0, 0x56, 0x78, 0x1234, 0xC0},
      {"ABX unsigned", {nullptr, "ABX", INH}, 0, 0xFF, 0x0001, 0xC0, 0, 0xFF, 0x0100, 0xC0},
      {"TPA sets bits 6-7", {nullptr, "TPA", INH}, 0x00, 0, 0, 0x05, 0xC5, 0, 0, 0x05},
      {"TAP takes all eight bits", {nullptr, "TAP", INH}, 0x2A, 0, 0, 0xC0, 0x2A, 0, 0, 0x2A},
  };
  for (const Case& c : cases) {
    SetUp();
    // The instruction goes to $F000, where SetUp has just put PC.
    code({c.line});
    regs.a = c.a;
    regs.b = c.b;
    regs.x = c.x;
    regs.ccr = c.ccr;
    steps();
    EXPECT_EQ(regs.a, c.want_a) << c.what;
    EXPECT_EQ(regs.b, c.want_b) << c.what;
    EXPECT_EQ(regs.x, c.want_x) << c.what;
    // The whole byte is compared, so bits 6-7 count too: TAP with A = $2A must leave them clear.
    EXPECT_EQ(regs.ccr, c.want_ccr) << c.what << std::hex << " CCR $" << int(regs.ccr);
  }
}

// Each branch with a condition code that takes it and one that does not.
TEST_F(Hd6301Ops, BranchConditions)
{
  struct Branch {
    const char* mnemonic;
    // Only the low flag bits are listed: N is 8, Z 4, V 2 and C 1. The loop adds bits 6-7.
    uint8_t taken, not_taken;
  };
  // The signed branches compare N with V. BGE is taken for $0A, where both are set, and not for
  // $08, where only N is. BGT is refused for $0E although N equals V, because Z is set as well.
  const Branch branches[] = {
      {"BRA", 0x00, 0xFF},  // BRA always, BRN never: checked by name below
      {"BRN", 0xFF, 0x00},
      {"BHI", 0x00, 0x04}, {"BLS", 0x01, 0x00}, {"BCC", 0x0E, 0x01}, {"BCS", 0x01, 0x0E},
      {"BNE", 0x0B, 0x04}, {"BEQ", 0x04, 0x0B}, {"BVC", 0x0D, 0x02}, {"BVS", 0x02, 0x0D},
      {"BPL", 0x07, 0x08}, {"BMI", 0x08, 0x07}, {"BGE", 0x0A, 0x08}, {"BLT", 0x02, 0x0A},
      {"BGT", 0x0A, 0x0E}, {"BLE", 0x04, 0x0A},
  };
  for (const Branch& br : branches) {
    const std::string name = br.mnemonic;
    for (bool want_taken : {true, false}) {
      // These two have no opposite outcome, so the half that cannot happen is skipped.
      if ((name == "BRA" && !want_taken) || (name == "BRN" && want_taken)) continue;
      SetUp();
      // The assembler takes the target address and stores the distance from the next instruction:
      // $F010 - $F002 = $0E.
      code({{nullptr, br.mnemonic, REL, 0xF010}});
      regs.ccr = uint8_t(0xC0 | (want_taken ? br.taken : br.not_taken));
      steps();
      EXPECT_EQ(regs.pc, want_taken ? 0xF010 : 0xF002) << name << (want_taken ? " taken" : " not taken");
    }
  }
  // Backwards, and BSR pushing the address after it.
  SetUp();
  // The target lies $72 bytes before $F002, so the stored offset is $8E, negative as a signed
  // byte.
  code({{nullptr, "BSR", REL, 0xEF90}});
  steps();
  EXPECT_EQ(regs.pc, 0xEF90);
  EXPECT_EQ(regs.sp, 0x00FD);
  // The return address $F002 has its low byte pushed first at $FF and its high byte at $FE,
  // leaving SP at $FD.
  EXPECT_EQ(mem[0xFE], 0xF0);
  EXPECT_EQ(mem[0xFF], 0x02);
}

// Memory forms: the operand's address in each mode, and the stack's order.
TEST_F(Hd6301Ops, AddressingModesAndTheStack)
{
  // The instructions run in sequence from $F000 and share registers and stack, so their order
  // matters. The first seven take 14 bytes, which puts JSR at $F00E and its return address at
  // $F011.
  code({{nullptr, "LDAA", DIR, 0x90},
        {nullptr, "LDAB", IND, 0xFF},
        {nullptr, "STAA", EXT, 0x1234},
        {nullptr, "INC", IND, 0x01},
        {nullptr, "LDX", EXT, 0x0098},
        {nullptr, "PSHX", INH},
        {nullptr, "PULA", INH},
        {nullptr, "JSR", EXT, 0xF100}});
  mem[0x90] = 0x5A;
  // The sum is $017F; an offset taken as signed would read $007F instead, which holds 0.
  mem[0x0080 + 0xFF] = 0x77;  // X $0080 + $FF
  mem[0x81] = 0x41;
  mem[0x98] = 0xAB;
  mem[0x99] = 0xCD;
  regs.x = 0x0080;
  steps(3);
  EXPECT_EQ(regs.a, 0x5A);
  EXPECT_EQ(regs.b, 0x77) << "the index offset is unsigned";
  EXPECT_EQ(mem[0x1234], 0x5A);
  steps();
  EXPECT_EQ(mem[0x81], 0x42);
  // Runs LDX, PSHX and PULA. PULA gets the byte pushed last, the high byte $AB, and the low byte
  // stays on the stack, so SP is $FE and not $FF.
  steps(3);
  EXPECT_EQ(regs.x, 0xABCD);
  EXPECT_EQ(regs.a, 0xAB) << "PSHX pushes the low byte first";
  EXPECT_EQ(regs.sp, 0x00FE);
  steps();
  EXPECT_EQ(regs.pc, 0xF100);
  EXPECT_EQ(regs.sp, 0x00FC);
  EXPECT_EQ(mem[0xFD], 0xF0);
  EXPECT_EQ(mem[0xFE], 0x11) << "JSR pushes the return address, low byte first";
}

// Memory forms: bit operations with their mask, and read-modify-write on memory.
TEST_F(Hd6301Ops, MemoryOperandResults)
{
  struct Case {
    Line line;
    // The byte at $0090 and the CCR before the step, then both as expected after it.
    uint8_t before, ccr, want, want_ccr;
  };
  // Bit instructions give the mask first, then the address or offset. In the ROR case $02 shifts
  // right to $01 and the carry enters at bit 7, giving $81; the 0 shifted out clears C, and V is
  // set because N and C now differ.
  const Case cases[] = {
      {{nullptr, "AIM", DIR, 0x0F, 0x90}, 0xF0, 0xC3, 0x00, 0xC5},
      {{nullptr, "OIM", IND, 0x80, 0x10}, 0x01, 0xC0, 0x81, 0xC8},
      {{nullptr, "EIM", DIR, 0xFF, 0x90}, 0x0F, 0xC0, 0xF0, 0xC8},
      {{nullptr, "TIM", IND, 0x01, 0x10}, 0xFE, 0xC2, 0xFE, 0xC4},
      {{nullptr, "NEG", EXT, 0x0090}, 0x01, 0xC0, 0xFF, 0xC9},
      {{nullptr, "ROR", IND, 0x10}, 0x02, 0xC1, 0x81, 0xCA},
      {{nullptr, "CLR", EXT, 0x0090}, 0x55, 0xCB, 0x00, 0xC4},
  };
  for (const Case& c : cases) {
    SetUp();
    code({c.line});
    // X at $0080 makes indexed offset $10 reach $0090, so the three addressing modes work on the
    // same byte.
    regs.x = 0x0080;
    regs.ccr = c.ccr;
    mem[0x90] = c.before;
    steps();
    EXPECT_EQ(mem[0x90], c.want) << c.line.mnemonic;
    EXPECT_EQ(regs.ccr, c.want_ccr) << c.line.mnemonic << std::hex << " CCR $" << int(regs.ccr);
  }
}

}  // namespace
