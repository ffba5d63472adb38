// Shifts and rotates of line E: counts, flags, cycles and the illegal encodings.
#include <gtest/gtest.h>

#include "cpu_step.h"

namespace {

using namespace ccr_bits;

struct RegShift {
  const char* text;
  // Immediate counts sit in the opcode, with 8 encoded as 0; those rows leave d1 at 0.
  uint16_t opcode;  // Dy is D0, a count register is D1
  uint32_t d0, d1;
  uint16_t ccr_in;
  uint32_t d0_out;
  uint16_t ccr_out;
  int cycles;
};

class ShiftRegister : public CpuStep {};

TEST_F(ShiftRegister, CountsFlagsAndTimes) {
  // A register count is taken modulo 64, not modulo the operand size, and each step costs 2 cycles
  // on top of 6 for byte and word or 8 for long: 63 steps on a long take 8 + 126 = 134. A count of
  // 0 clears C, except that ROXL and ROXR copy X into it. ASL sets V if the sign bit changes at
  // any step, so 1 shifted by 20 as a word ends at 0 with V set.
  const RegShift cases[] = {
      {"LSL.L D1,D0 by 63", 0xE3A8, 0xFFFFFFFF, 63, X | C, 0, Z, 134},
      {"LSL.L D1,D0 by 32", 0xE3A8, 0x00000001, 32, 0, 0, X | Z | C, 72},
      {"ASR.B #8,D0", 0xE000, 0x12345680, 0, 0, 0x123456FF, X | N | C, 22},
      {"ASR.L D1,D0 by 40", 0xE2A0, 0x80000000, 40, 0, 0xFFFFFFFF, X | N | C, 88},
      {"LSR.W D1,D0 by 17", 0xE268, 0xFFFFFFFF, 17, X, 0xFFFF0000, Z, 40},
      {"ASL.B #1,D0 sign change", 0xE300, 0x40, 0, 0, 0x80, N | V, 8},
      {"ASL.B #2,D0 top bits equal", 0xE500, 0xE0, 0, 0, 0x80, X | N | C, 10},
      {"ASL.W D1,D0 by 20", 0xE360, 0x00000001, 20, 0, 0, Z | V, 46},
      {"ROXR.W D1,D0 by 0", 0xE270, 0x1234, 0, X, 0x1234, X | C, 6},
      {"ROR.W D1,D0 by 0", 0xE278, 0x1234, 0, X | C, 0x1234, X, 6},
      {"ROL.B D1,D0 by 9", 0xE338, 0x81, 9, 0, 0x03, C, 24},
      {"ROR.L D1,D0 by 36", 0xE2B8, 0x0000000F, 36, X, 0xF0000000, X | N | C, 80},
      {"ASR.L D1,D0 by 64 is by 0", 0xE2A0, 0x80000000, 64, C, 0x80000000, N, 8},
      {"ROXL.W D1,D0 by 64 is by 0", 0xE370, 0x5555, 64, X, 0x5555, X | C, 6},
      {"ROXL.L D1,D0 by 33 turns once", 0xE3B0, 0x12345678, 33, X, 0x12345678, X | C, 74},
      {"ROXR.B D1,D0 keeps the upper bytes", 0xE230, 0xFF000001, 1, X, 0xFF000080, X | N | C, 8},
  };
  for (const RegShift& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(c.d0);
    r[1] = int32_t(c.d1);
    sr = uint16_t((sr & ~CCR) | c.ccr_in);
    const int cycles = step({c.opcode});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[0]), c.d0_out);
    EXPECT_EQ(sr & CCR, c.ccr_out);
    // Only the use of the count is reduced modulo 64; D1 itself must still hold 64 after a shift
    // by 64.
    EXPECT_EQ(uint32_t(r[1]), c.d1) << "count register changed";
    EXPECT_EQ(cycles, c.cycles);
    TearDown();
  }
}

struct MemShift {
  const char* text;
  // Extension words in stream order; for abs.L they are the high and low halves of the address, so
  // 0x0000 and W address W.
  uint16_t opcode, ext0, ext1;
  uint32_t a0;
  uint16_t word_in;
  uint16_t ccr_in;
  uint16_t word_out;
  uint16_t ccr_out;
  uint32_t a0_out;
  int cycles;
};

class ShiftMemory : public CpuStep {};

TEST_F(ShiftMemory, ShiftsOneWordByOneBit) {
  constexpr uint32_t W = 0x2000;  // the operand word
  // The starting A0 makes each mode reach W: W + 2 for the predecrement, W - 0x10 for a
  // displacement of 0x10. ROXL takes the old X into bit 0, so 0x8000 with X set becomes 0x0001
  // with C and X set.
  const MemShift cases[] = {
      {"ASL (A0) bits 15 and 14 differ", 0xE1D0, 0, 0, W, 0x4000, 0, 0x8000, N | V, W, 12},
      {"ASL d16(A0)", 0xE1E8, 0x0010, 0, W - 0x10, 0xC000, 0, 0x8000, X | N | C, W - 0x10, 16},
      {"LSR (A0)", 0xE2D0, 0, 0, W, 0x0001, 0, 0x0000, X | Z | C, W, 12},
      {"ROXL (A0)+", 0xE5D8, 0, 0, W, 0x8000, X, 0x0001, X | C, W + 2, 12},
      {"ROR -(A0)", 0xE6E0, 0, 0, W + 2, 0x0001, 0, 0x8000, N | C, W, 14},
      {"ASR abs.L", 0xE0F9, 0x0000, W, 0, 0x8001, 0, 0xC000, X | N | C, 0, 20},
      {"ROL (A0) keeps X", 0xE7D0, 0, 0, W, 0x8000, 0, 0x0001, C, W, 12},
  };
  for (const MemShift& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = int32_t(c.a0);
    write_w(W, c.word_in);
    sr = uint16_t((sr & ~CCR) | c.ccr_in);
    const int cycles = step({c.opcode, c.ext0, c.ext1});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(read_w(W), c.word_out);
    EXPECT_EQ(sr & CCR, c.ccr_out);
    EXPECT_EQ(uint32_t(r[8]), c.a0_out);
    EXPECT_EQ(cycles, c.cycles);
    TearDown();
  }
}

TEST_F(ShiftMemory, IllegalEncodingsRaiseException4AndLeaveMemory) {
  // Bits 11 to 9 hold the kind, and the memory form defines only 0 to 3: 0xE8D0 has kind 4 and
  // 0xEFD0 kind 7, although (A0) is a valid operand.
  const struct {
    const char* text;
    uint16_t opcode;
  } cases[] = {
      {"memory form on Dn", 0xE0C0},
      {"memory form on An", 0xE1C9},
      {"memory form on d16(PC)", 0xE0FA},
      {"memory form on #imm", 0xE7FC},
      {"kind 4 on (A0)", 0xE8D0},
      {"kind 7 on (A0)", 0xEFD0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = 0x2000;
    // With its outer bits set, this word would be changed by any one-bit shift or rotate, so a
    // stray write shows up.
    write_w(0x2000, 0x4001);
    step({c.opcode, 0x0000});
    EXPECT_EQ(fault_, 4);
    EXPECT_EQ(read_w(0x2000), 0x4001);
    EXPECT_EQ(r[0], 0);
    TearDown();
  }
}

// The processor faults on the operand read before it spends any time of its own, so the fault
// costs what a plain word read of (A0) costs when it faults.
TEST_F(ShiftMemory, AddressErrorOnTheOperandCostsOnlyTheRead) {
  r[8] = 0x2001;
  const int read_fault = step({0xC0D0});  // MULU (A0),D0
  ASSERT_EQ(fault_, 3);
  // Runs without a new SetUp: the first fault must leave A0 at 0x2001 for this read to fault on
  // the same odd address.
  const int cycles = step({0xE1D0});  // ASL (A0)
  EXPECT_EQ(fault_, 3);
  EXPECT_EQ(cycles, read_fault);
  EXPECT_EQ(r[8], 0x2001);
}

class ShiftOnStBus : public CpuStepSt {};

// On the ST the address time rounds to the bus grid; the shift time itself does not round.
TEST_F(ShiftOnStBus, MemoryFormRoundsTheAddressTime) {
  r[8] = 0x2002;
  // The same opcode takes 14 raw cycles in the table of memory shifts above.
  EXPECT_EQ(step({0xE6E0}), 16);  // ROR -(A0): 4, then 6 rounded up, then the prefetch
  r[0] = 1;
  r[1] = 63;
  // 8 + 2 * 63 = 134 is no multiple of 4, so a rounded shift time would show here as 136.
  EXPECT_EQ(step({0xE3A8}), 134);  // LSL.L D1,D0
}

}  // namespace
