// MULU, MULS, DIVU, DIVS: results, flags, data-dependent times and the zero-divide trap.
#include <gtest/gtest.h>

#include "cpu_step.h"

namespace {

using namespace ccr_bits;

struct Arith {
  const char* text;
  uint16_t opcode;   // <ea>,D0 with #imm (4 cycles of address time) or D1 as the source
  uint16_t imm;
  uint32_t d0, d1;
  uint16_t ccr_in;
  uint32_t d0_out;
  uint16_t ccr_out;
  int cycles;
};

class MulDiv : public CpuStep {
protected:
  void check(const Arith& c) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(c.d0);
    r[1] = int32_t(c.d1);
    sr = uint16_t((sr & ~CCR) | c.ccr_in);
    const int cycles = step({c.opcode, c.imm});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[0]), c.d0_out);
    EXPECT_EQ(sr & CCR, c.ccr_out);
    EXPECT_EQ(cycles, c.cycles);
    EXPECT_EQ(pc, CODE + ((c.opcode & 0x3F) == 0x3C ? 4u : 2u));
    TearDown();
  }
};

TEST_F(MulDiv, MultiplyTimeFollowsTheSourceBits) {
  const Arith cases[] = {
      {"MULU #0", 0xC0FC, 0x0000, 0x12345678, 0, X | V | C, 0, X | Z, 42},
      {"MULU #$FFFF", 0xC0FC, 0xFFFF, 0xABCDFFFF, 0, 0, 0xFFFE0001, N, 74},
      {"MULU D1 uses the low words only", 0xC0C1, 0, 0xFFFF0005, 0x00010003, V, 15, 0, 42},
      {"MULS #$5555 (16 transitions)", 0xC1FC, 0x5555, 2, 0, 0, 0xAAAA, 0, 74},
      {"MULS #$FFFF (1 transition)", 0xC1FC, 0xFFFF, 0x00008000, 0, N | C, 0x00008000, 0, 44},
      {"MULS #-2", 0xC1FC, 0xFFFE, 3, 0, X, 0xFFFFFFFA, X | N, 44},
  };
  for (const Arith& c : cases) check(c);
}

TEST_F(MulDiv, DivideResultsFlagsAndTimes) {
  const Arith cases[] = {
      {"DIVU #3 of 10", 0x80FC, 3, 10, 0, 0, 0x00010003, 0, 138},
      {"DIVU #2 of 1: zero quotient", 0x80FC, 2, 1, 0, N | C, 0x00010000, Z, 140},
      {"DIVU #$8000: quotient bit 15", 0x80FC, 0x8000, 0x7FFF0000, 0, X, 0x0000FFFE, X | N, 110},
      {"DIVS #-3 of -10", 0x81FC, 0xFFFD, uint32_t(-10), 0, 0, 0xFFFF0003, 0, 156},
      {"DIVS #7 of -100000", 0x81FC, 7, uint32_t(-100000), 0, 0, 0xFFFBC833, N, 142},
      {"DIVS #2: quotient -32768 fits", 0x81FC, 2, 0xFFFF0000, 0, 0, 0x00008000, N, 158},
      {"DIVU #1 of $FFFF: quotient $FFFF fits", 0x80FC, 1, 0x0000FFFF, 0, V, 0x0000FFFF, N, 110},
      {"DIVS #1 of 32767: quotient +32767 fits", 0x81FC, 1, 0x00007FFF, 0, N, 0x00007FFF, 0, 126},
  };
  for (const Arith& c : cases) check(c);
}

// Overflow (a quotient above $FFFF, or outside -32768..32767 for DIVS) leaves Dn; the processor
// ends with N and V set, Z and C clear. A DIVS quotient that is too large only after the sign
// is removed is found at the end of the loop, at full time.
TEST_F(MulDiv, QuotientOverflowKeepsDnAndSetsNAndV) {
  const Arith cases[] = {
      {"DIVU #1 of $10000", 0x80FC, 1, 0x00010000, 0, X | Z | C, 0x00010000, X | N | V, 14},
      {"DIVS #-1 of $80000000", 0x81FC, 0xFFFF, 0x80000000, 0, Z, 0x80000000, N | V, 22},
      {"DIVS #1 of 32768, found late", 0x81FC, 1, 0x00008000, 0, C, 0x00008000, N | V, 152},
      {"DIVS #-32768 of $80000000", 0x81FC, 0x8000, 0x80000000, 0, 0, 0x80000000, N | V, 22},
      {"DIVS #1 of -32769", 0x81FC, 1, uint32_t(-32769), 0, 0, uint32_t(-32769), N | V, 158},
  };
  for (const Arith& c : cases) check(c);
}

struct ZeroDivide {
  const char* text;
  uint16_t opcode;
  int cycles_raw, cycles_st;
};

const ZeroDivide zero_divides[] = {
    {"DIVU #0", 0x80FC, 42, 44},
    {"DIVS #0", 0x81FC, 42, 44},
    {"DIVU D1 with D1 = 0", 0x80C1, 38, 40},
};

// Exception 5 after the source was read: only V is cleared, the stacked PC is the next
// instruction, Dn is kept.
void check_zero_divide(CpuStep& t, const ZeroDivide& c, int cycles) {
  r[0] = 0x12345678;
  r[1] = 0;
  sr = uint16_t(sr | CCR);
  const int used = t.step({c.opcode, 0x0000});
  EXPECT_EQ(t.fault_, 0);
  EXPECT_EQ(r[0], 0x12345678);
  EXPECT_EQ(pc, CpuStep::HANDLER);
  EXPECT_EQ(uint32_t(r[15]), CpuStep::SSP - 6);
  EXPECT_EQ(CpuStep::read_w(CpuStep::SSP - 6), SR_SUPER | SR_IPL | X | N | Z | C);
  EXPECT_EQ(CpuStep::read_l(CpuStep::SSP - 4),
            CpuStep::CODE + ((c.opcode & 0x3F) == 0x3C ? 4u : 2u));
  EXPECT_EQ(sr & CCR, X | N | Z | C);
  EXPECT_EQ(used, cycles);
}

class DivideByZero : public CpuStep {};
class DivideByZeroOnSt : public CpuStepSt {};

TEST_F(DivideByZero, TakesException5WithOnlyVCleared) {
  for (const ZeroDivide& c : zero_divides) {
    SCOPED_TRACE(c.text);
    SetUp();
    check_zero_divide(*this, c, c.cycles_raw);
    TearDown();
  }
}

TEST_F(DivideByZeroOnSt, CostsTheAddressTimePlus40) {
  for (const ZeroDivide& c : zero_divides) {
    SCOPED_TRACE(c.text);
    SetUp();
    check_zero_divide(*this, c, c.cycles_st);
    TearDown();
  }
}

TEST_F(MulDiv, AddressRegisterSourceIsIllegal) {
  for (uint16_t opcode : {0xC0C8, 0xC1C9, 0x80C8, 0x81CF}) {
    SCOPED_TRACE(opcode);
    SetUp();
    r[0] = 0x00050007;
    step({opcode});
    EXPECT_EQ(fault_, 4);
    EXPECT_EQ(r[0], 0x00050007);
    TearDown();
  }
}

}  // namespace
