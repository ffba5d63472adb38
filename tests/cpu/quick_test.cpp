// Line 5: ADDQ, SUBQ, Scc and DBcc: address-register forms, illegal encodings, the DBcc
// counter and branch, and the times on the ST's 4-cycle bus grid.
#include <gtest/gtest.h>

#include "cpu_step.h"

namespace {

using namespace ccr_bits;
// An even address, so word and long operands placed here raise no address error.
constexpr uint32_t DATA = 0x2000;

class QuickArithmetic : public CpuStep {};

TEST_F(QuickArithmetic, ResultsAndFlags) {
  // The count field of ADDQ and SUBQ encodes 8 as 0: 0x5048 adds 8, taking 0x0000FFFC to
  // 0x00010004. An address register changes over all 32 bits and leaves the flags alone even for a
  // word opcode, while a data register changes only within the operand size: 0x12345600 minus 1 as
  // a byte gives 0x123456FF.
  const struct {
    const char* text;
    uint16_t opcode;
    uint32_t reg_in;  // D0, or A0 for the address-register forms
    uint16_t ccr_in;
    uint32_t reg_out;
    uint16_t ccr_out;
  } cases[] = {
      {"ADDQ.W #8,A0 carries into the upper word", 0x5048, 0x0000FFFC, CCR, 0x00010004, CCR},
      {"SUBQ.L #1,A0 wraps, no flags", 0x5388, 0x00000000, 0, 0xFFFFFFFF, 0},
      {"SUBQ.W #2,A0 works on 32 bits", 0x5548, 0x00010000, Z, 0x0000FFFE, Z},
      {"SUBQ.B #1,D0 borrows", 0x5300, 0x12345600, 0, 0x123456FF, X | N | C},
      {"ADDQ.W #1,D0 overflows", 0x5240, 0xAAAA7FFF, X, 0xAAAA8000, N | V},
      {"ADDQ.L #8,D0 to zero", 0x5080, 0xFFFFFFF8, N, 0x00000000, X | Z | C},
      {"SUBQ.L #8,D0 signed overflow", 0x5180, 0x80000007, 0, 0x7FFFFFFF, V},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // GoogleTest already runs SetUp and TearDown around the whole test; calling them again for
    // each case keeps registers and flags from leaking into the next one, so both must tolerate
    // being repeated.
    SetUp();
    // Mode bits 5 to 3 equal to 1 select an address register, and A0 is r[8]: 0x5048 & 0x38 is
    // 0x08, while 0x5300 gives 0 and so D0.
    const int reg = (c.opcode & 0x38) == 0x08 ? 8 : 0;
    r[reg] = int32_t(c.reg_in);
    sr = uint16_t((sr & ~CCR) | c.ccr_in);
    step({c.opcode});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[reg]), c.reg_out);
    EXPECT_EQ(sr & CCR, c.ccr_out);
    TearDown();
  }
}

TEST_F(QuickArithmetic, MemoryOperandIsReadModifiedAndWritten) {
  r[8] = DATA;
  // 0xFFFF plus 2 is 0x10001: memory keeps 0x0001 and the carry goes to C and X. As signed words,
  // -1 + 2 fits, so V stays clear.
  write_w(DATA, 0xFFFF);
  step({0x5458});  // ADDQ.W #2,(A0)+
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(read_w(DATA), 0x0001);
  EXPECT_EQ(uint32_t(r[8]), DATA + 2);
  EXPECT_EQ(sr & CCR, X | C);
}

TEST_F(QuickArithmetic, IllegalEncodingsRaiseException4) {
  const struct {
    const char* text;
    uint16_t opcode;
  } cases[] = {
      {"ADDQ.B #1,A0", 0x5208},
      {"SUBQ.B #1,A0", 0x5308},
      {"ADDQ.W #1,d16(PC)", 0x527A},
      {"SUBQ.L #1,#imm", 0x53BC},
      {"ST #imm", 0x50FC},
      {"SF d8(PC,Xn)", 0x51FB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = 0x12345678;
    step({c.opcode, 0x0000});
    EXPECT_EQ(fault_, 4);
    EXPECT_EQ(r[8], 0x12345678);
    TearDown();
  }
}

class ConditionalSet : public CpuStep {};

TEST_F(ConditionalSet, WritesTheLowByteOnlyAndKeepsFlags) {
  // A true condition writes 0xFF and a false one 0x00. SLT is true when N and V differ, so with
  // both set it writes 0x00.
  const struct {
    const char* text;
    uint16_t opcode;
    uint16_t ccr;
    uint32_t d0_in, d0_out;
  } cases[] = {
      {"ST D0", 0x50C0, 0, 0x12345600, 0x123456FF},
      {"SF D0", 0x51C0, CCR, 0x123456FF, 0x12345600},
      {"SEQ D0 with Z", 0x57C0, Z, 0x00000000, 0x000000FF},
      {"SNE D0 with Z", 0x56C0, Z, 0xFFFFFFFF, 0xFFFFFF00},
      {"SLT D0 with N and V", 0x5DC0, N | V, 0x00000000, 0x00000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(c.d0_in);
    sr = uint16_t((sr & ~CCR) | c.ccr);
    step({c.opcode});
    EXPECT_EQ(uint32_t(r[0]), c.d0_out);
    EXPECT_EQ(sr & CCR, c.ccr);
    TearDown();
  }
}

TEST_F(ConditionalSet, MemoryByteAtA7StepsByTwo) {
  r[15] = 0x7000;
  write_w(0x6FFE, 0x1234);
  // A byte access through A7 moves it by two to keep the stack even. The even address holds the
  // high byte of the word, so 0x1234 becomes 0xFF34.
  step({0x50E7});  // ST -(A7)
  EXPECT_EQ(uint32_t(r[15]), 0x6FFEu);
  EXPECT_EQ(read_w(0x6FFE), 0xFF34);
}

class DecrementAndBranch : public CpuStep {};

// DBF D0,*+2+d: opcode 0x51C8, the displacement relative to its own word.
TEST_F(DecrementAndBranch, CountsTheLowWordAndBranches) {
  // A false condition decrements the low word and branches unless it reaches 0xFFFF. From
  // 0x00010000 the low word wraps to 0xFFFF with no borrow from the upper word, and execution goes
  // on after the displacement at CODE + 4. A true condition, as in DBT, ends the loop without
  // counting.
  const struct {
    const char* text;
    uint16_t opcode;
    int16_t disp;
    uint32_t d0_in, d0_out;
    uint32_t pc_out;
  } cases[] = {
      {"DBF branches back", 0x51C8, -0x100, 0x00000005, 0x00000004, CODE + 2 - 0x100},
      {"DBF expires at -1", 0x51C8, -0x100, 0x00010000, 0x0001FFFF, CODE + 4},
      {"DBF forward", 0x51C8, 0x0040, 0xABCD0001, 0xABCD0000, CODE + 2 + 0x40},
      {"DBT leaves the counter", 0x50C8, -0x100, 0x00000000, 0x00000000, CODE + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(c.d0_in);
    const uint16_t ccr = sr & CCR;
    step({c.opcode, uint16_t(c.disp)});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[0]), c.d0_out);
    EXPECT_EQ(pc, c.pc_out);
    EXPECT_EQ(sr & CCR, ccr);
    TearDown();
  }
}

// The real processor takes the address error before it writes the counter back.
TEST_F(DecrementAndBranch, OddTargetFaultsWithTheCounterUnchanged) {
  r[0] = 5;
  step({0x51C8, 0x0011});
  EXPECT_EQ(fault_, 3);
  // The reported address is the odd branch target, not that of the instruction.
  EXPECT_EQ(ExceptionObject.address, CODE + 2 + 0x11);
  EXPECT_EQ(r[0], 5);
}

class QuickOnStBus : public CpuStepSt {};

// Cycles charged from an aligned start, with the bus-grid rounding.
TEST_F(QuickOnStBus, Times) {
  const struct {
    const char* text;
    uint16_t opcode, ext;
    // Decides the DBF time: 5 counts down to 4 and branches, 0 expires.
    uint32_t d0;
    int cycles;
  } cases[] = {
      {"ADDQ.W #1,D0", 0x5240, 0, 0, 4},
      {"ADDQ.L #1,D0", 0x5280, 0, 0, 8},
      {"ADDQ.W #1,(A0)", 0x5250, 0, 0, 12},
      {"ADDQ.L #1,(A0)", 0x5290, 0, 0, 20},
      {"ADDQ.B #1,-(A0)", 0x5220, 0, 0, 16},
      {"ADDQ.W #8,A0", 0x5048, 0, 0, 8},
      {"SUBQ.L #1,A7", 0x538F, 0, 0, 8},
      {"ST D0", 0x50C0, 0, 0, 6},
      {"SF D0", 0x51C0, 0, 0, 4},
      {"ST (A0)", 0x50D0, 0, 0, 12},
      {"SF (A0)", 0x51D0, 0, 0, 12},
      {"DBT D0", 0x50C8, 0x0010, 0, 12},
      {"DBF D0 taken", 0x51C8, 0x0010, 5, 12},
      {"DBF D0 expired", 0x51C8, 0x0010, 0, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(c.d0);
    r[8] = DATA;
    EXPECT_EQ(step({c.opcode, c.ext}), c.cycles);
    EXPECT_EQ(fault_, 0);
    TearDown();
  }
}

}  // namespace
