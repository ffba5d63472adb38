// Line 0: immediate instructions and their CCR/SR forms, bit instructions, MOVEP, and the
// encodings of the line that are illegal.
#include <gtest/gtest.h>

#include "handler_step.h"

namespace {

using namespace ccr_bits;

// Each test feeds raw instruction words to the emulated 68000 and compares registers, status
// register, memory, pc, fault number or cycle count with expected values. The table-driven tests
// call SetUp and TearDown once per row, on top of the calls the framework makes around the test
// body, so no row sees what the previous one left. Within a row the inputs must therefore be
// written after SetUp and before the instruction runs. The timing test uses a second fixture whose
// cycle counts follow the ST's bus grid.
class Line0 : public HandlerStep {};

// The expected SR is the operation's result cut to the bits 0xA71F: ORI #$00FF on 0x2700 gives
// 0x27FF, which must be kept as 0x271F. The CCR rows expect neither a trace nor an interrupt
// check, even where T is already set in the upper byte.
TEST_F(Line0, StatusRegisterFormsRequestTraceAndInterruptChecks) {
  const struct {
    const char* text;
    uint16_t opcode, imm, sr_in, sr_out;
    bool trace, check, user_stack;
  } cases[] = {
      {"ORI #$8000,SR sets T", 0x007C, 0x8000, 0x2700, 0xA700, true, false, false},
      {"ORI #$00FF,SR keeps the valid bits", 0x007C, 0x00FF, 0x2700, 0x271F, false, false, false},
      {"ANDI #$DFFF,SR leaves supervisor mode", 0x027C, 0xDFFF, 0x2715, 0x0715, false, true, true},
      {"ANDI #$F8FF,SR lowers the mask", 0x027C, 0xF8FF, 0x2700, 0x2000, false, true, false},
      {"EORI #$A000,SR sets T, clears S", 0x0A7C, 0xA000, 0x2300, 0x8300, true, true, true},
      {"ORI #$FF,CCR", 0x003C, 0x00FF, 0x2700, 0x271F, false, false, false},
      {"ANDI #$00,CCR keeps the upper byte", 0x023C, 0x0000, 0xA71F, 0xA700, false, false, false},
      {"EORI #$15,CCR", 0x0A3C, 0x0015, 0x2704, 0x2711, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    sr = c.sr_in;
    // r[15] is the active stack pointer and other_sp the inactive one. A row that clears S must
    // exchange them, so the two start with different values.
    r[15] = 0x8000;
    other_sp = 0x6000;
    // Cleared so that whatever is found in ioaccess afterwards was requested by this instruction.
    ioaccess = 0;
    handler_only({c.opcode, c.imm});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(sr, c.sr_out);
    EXPECT_EQ(pc, CODE + 4);
    // The trace request is a value in the number field and needs the mask and an equality test,
    // while the interrupt check is a flag bit of its own.
    EXPECT_EQ((ioaccess & IOACCESS_NUMBER_MASK) == TRACE_BIT_JUST_SET, c.trace);
    EXPECT_EQ((ioaccess & IOACCESS_FLAG_FOR_CHECK_INTRS) != 0, c.check);
    EXPECT_EQ(uint32_t(r[15]), c.user_stack ? 0x6000u : 0x8000u);
    EXPECT_EQ(uint32_t(other_sp), c.user_stack ? 0x8000u : 0x6000u);
    TearDown();
  }
}

TEST_F(Line0, StatusRegisterFormsArePrivileged) {
  for (uint16_t opcode : {0x007C, 0x027C, 0x0A7C}) {
    SCOPED_TRACE(opcode);
    SetUp();
    // S is clear and only X is set. An immediate of 0xFFFF would visibly change SR if one of the
    // operations were carried out.
    sr = 0x0010;
    r[15] = 0x6000;
    other_sp = 0x8000;
    const int cycles = step({opcode, 0xFFFF});
    EXPECT_EQ(fault_, 8);
    EXPECT_EQ(cycles, 0) << "charged before the privilege check";
    EXPECT_EQ(sr, 0x0010);
    EXPECT_EQ(pc, CODE + 2) << "the immediate was consumed";
    TearDown();
  }
}

// Byte and word operations must leave the rest of D0 alone: 0xAABBCC7F + 1 as a byte gives
// 0xAABBCC80. Compares and logical operations keep X, and the logical ones clear V and C.
TEST_F(Line0, ImmediateArithmeticFlagsAndCompareLeavesMemory) {
  constexpr uint32_t W = 0x2000;
  const struct {
    const char* text;
    std::initializer_list<uint16_t> words;
    uint32_t d0;
    uint16_t ccr_in;
    uint32_t d0_out;
    uint16_t mem_out;
    uint16_t ccr_out;
  } cases[] = {
      {"ADDI.B #1,D0 overflows", {0x0600, 0x0001}, 0xAABBCC7F, 0, 0xAABBCC80, 0x8001, N | V},
      {"SUBI.W #1,D0 borrows", {0x0440, 0x0001}, 0x00010000, 0, 0x0001FFFF, 0x8001, X | N | C},
      {"CMPI.L #1,D0 keeps X", {0x0C80, 0x0000, 0x0001}, 0x00000001, X | N, 1, 0x8001, X | Z},
      {"CMPI.W #$8002,(A0) writes nothing", {0x0C50, 0x8002}, 0, X, 0, 0x8001, X | N | C},
      {"EORI.W #$FFFF,(A0)", {0x0A50, 0xFFFF}, 0, X | V | C, 0, 0x7FFE, X},
      {"ANDI.L #0,D0", {0x0280, 0x0000, 0x0000}, 0xFFFFFFFF, N | V | C, 0, 0x8001, Z},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(c.d0);
    r[8] = W;
    // Written for the register rows too, so mem_out also shows that they do not touch memory.
    write_w(W, 0x8001);
    sr = uint16_t((sr & ~CCR) | c.ccr_in);
    step(c.words);
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[0]), c.d0_out);
    EXPECT_EQ(read_w(W), c.mem_out);
    EXPECT_EQ(sr & CCR, c.ccr_out);
    TearDown();
  }
}

// Register forms test the bit number modulo 32, memory forms modulo 8.
TEST_F(Line0, BitNumbersWrapBySize) {
  constexpr uint32_t W = 0x2000;
  const struct {
    const char* text;
    std::initializer_list<uint16_t> words;
    uint32_t d0, d1;
    uint8_t byte_in;
    uint32_t d0_out;
    uint8_t byte_out;
    bool z;
  } cases[] = {
      {"BTST #35,D0 tests bit 3", {0x0800, 35}, 0x00000008, 0, 0, 0x00000008, 0, false},
      {"BTST #11,(A0) tests bit 3", {0x0810, 11}, 0, 0, 0xF7, 0, 0xF7, true},
      {"BSET D1,D0 with D1 = 33", {0x03C0}, 0, 33, 0, 0x00000002, 0, true},
      {"BCHG D1,(A0) with D1 = 15", {0x0350}, 0, 15, 0x80, 0, 0x00, false},
      {"BCLR #31,D0", {0x0880, 31}, 0x80000001, 0, 0, 0x00000001, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(c.d0);
    r[1] = int32_t(c.d1);
    r[8] = W;
    // Memory is big-endian, so the byte at W is the upper half of the word.
    write_w(W, uint16_t(c.byte_in << 8));
    step(c.words);
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[0]), c.d0_out);
    EXPECT_EQ(read_w(W) >> 8, c.byte_out);
    // Z describes the bit before the change: BCHG with D1 = 15 finds bit 7 of 0x80 set, so Z is
    // clear although the byte becomes 0.
    EXPECT_EQ((sr & Z) != 0, c.z);
    TearDown();
  }
}

TEST_F(Line0, MovepUsesEveryOtherByteWithoutAlignmentCheck) {
  constexpr uint32_t W = 0x2000;
  r[8] = W;
  r[0] = int32_t(0x11223344);
  // The four bytes go to W+1, W+3, W+5 and W+7. The even bytes between them must still read zero.
  step({0x01C8, 0x0001});  // MOVEP.L D0,1(A0)
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(read_l(W), 0x00110022u);
  EXPECT_EQ(read_l(W + 4), 0x00330044u);
  r[1] = int32_t(0xAAAAAAAA);
  // Runs without a new SetUp because it reads back 0x33 and 0x44 stored by the previous step.
  step({0x0308, 0x0005});  // MOVEP.W 5(A0),D1: bytes at W+5 and W+7
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(uint32_t(r[1]), 0xAAAA3344u) << "the upper word is kept";
}

TEST_F(Line0, IllegalEncodingsRaiseException4) {
  // Several rows are illegal only for the operation named: BTST #n accepts d16(PC) because it
  // merely reads, while BSET would have to write there.
  const struct {
    const char* text;
    uint16_t opcode;
  } cases[] = {
      {"row 111 of the line", 0x0E00},
      {"ORI.L #,#", 0x00BC},
      {"ORI.B #,A0", 0x0008},
      {"ADDI.W #,#", 0x067C},
      {"CMPI.B #,d16(PC)", 0x0C3A},
      {"CMPI.W #,A0", 0x0C48},
      {"BTST #n,#imm", 0x083C},
      {"BSET #n,d16(PC)", 0x08FA},
      {"BCHG D0,#imm", 0x017C},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = 0x2000;
    // A known word at (A0) that has to survive, since an illegal opcode must not store anything.
    write_w(0x2000, 0x1234);
    step({c.opcode, 0x0000, 0x0000});
    EXPECT_EQ(fault_, 4);
    EXPECT_EQ(read_w(0x2000), 0x1234);
    TearDown();
  }
}

class Line0OnStBus : public CpuStepSt {};

// Times on the ST's 4-cycle grid: internal cycles after the last rounding stay pending until
// the next instruction's first bus access.
TEST_F(Line0OnStBus, BitAndCompareTimes) {
  // In BCLR D2,D1 the 6 internal cycles come before the prefetch, so they round up to 8 and the
  // fetch makes 12. In BCLR #20,D1 they come last and stay unrounded, which gives 14.
  const struct {
    const char* text;
    std::initializer_list<uint16_t> words;
    int cycles;
  } cases[] = {
      {"BCLR #20,D1", {0x0881, 20}, 14},
      {"BCLR #3,D1", {0x0881, 3}, 12},
      {"BCLR D2,D1, D2 = 20: 6 before the prefetch", {0x0581}, 12},
      {"BSET D2,D1, D2 = 20", {0x05C1}, 8},
      {"CMPI.L #x,D0", {0x0C80, 0, 0}, 14},
      {"CMPI.L #x,(A0)", {0x0C90, 0, 0}, 20},
      {"ORI.B #x,-(A0): the predecrement rounds up", {0x0020, 0}, 20},
      {"MOVEP.L D0,0(A0)", {0x01C8, 0}, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    // A bit number above 15 costs BCLR two more cycles than a low one, as the two immediate rows
    // show.
    r[2] = 20;
    r[8] = 0x2002;
    EXPECT_EQ(step(c.words), c.cycles);
    EXPECT_EQ(fault_, 0);
    TearDown();
  }
}

}  // namespace
