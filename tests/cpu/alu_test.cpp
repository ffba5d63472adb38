// Lines 8, 9, B, C and D: the register forms that share the Dn-source slots (ADDX, SUBX,
// ABCD, SBCD, CMPM, EXG), address-register arithmetic, illegal encodings, faults in the
// predecrement and postincrement forms, and the times on the ST's 4-cycle bus grid.
#include <gtest/gtest.h>

#include "cpu_step.h"

namespace {

using namespace ccr_bits;
constexpr uint32_t DATA = 0x2000;

struct RegCase {
  const char* text;
  uint16_t opcode, ext;
  uint32_t d0, d1;  // D0 is the destination Dx (or Ax as A0), D1 the source Dy
  uint16_t ccr_in;
  uint32_t out;  // D0, or A0 for the address-register forms
  uint16_t ccr_out;
};

class RegisterForms : public CpuStep {
protected:
  void Run(const RegCase& c, int out_reg) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[out_reg] = int32_t(c.d0);
    r[1] = int32_t(c.d1);
    sr = uint16_t((sr & ~CCR) | c.ccr_in);
    step({c.opcode, c.ext});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[out_reg]), c.out);
    EXPECT_EQ(sr & CCR, c.ccr_out);
    TearDown();
  }
};

TEST_F(RegisterForms, ExtendedArithmeticOnlyClearsZ) {
  const RegCase cases[] = {
      {"ADDX.L D1,D0 zero keeps Z", 0xD181, 0, 0xFFFFFFFF, 0x00000000, X | Z, 0, X | Z | C},
      {"ADDX.L D1,D0 zero never sets Z", 0xD181, 0, 0xFFFFFFFF, 0x00000000, X, 0, X | C},
      {"ADDX.W D1,D0 non-zero clears Z", 0xD141, 0, 0x11110002, 0x2222FFFF, Z, 0x11110001, X | C},
      {"ADDX.B D1,D0 adds X", 0xD101, 0, 0x0000007F, 0x00000000, X | Z, 0x80, N | V},
      {"SUBX.B D1,D0 subtracts X", 0x9101, 0, 0x00000000, 0x00000000, X | Z, 0xFF, X | N | C},
      {"SUBX.L D1,D0 overflow", 0x9181, 0, 0x80000000, 0x00000000, X, 0x7FFFFFFF, V},
  };
  for (const RegCase& c : cases) Run(c, 0);
}

// Results of the processor's decimal adjust, including bytes that are not valid BCD. N is bit 7
// of the result and V the adjust's change of bit 7.
TEST_F(RegisterForms, DecimalArithmetic) {
  const RegCase cases[] = {
      {"ABCD 45+55 carries, Z kept", 0xC101, 0, 0x45, 0x55, Z, 0x00, X | Z | C},
      {"ABCD 45+55+X", 0xC101, 0, 0x45, 0x55, X | Z, 0x01, X | C},
      {"ABCD 99+99+X", 0xC101, 0, 0x99, 0x99, X, 0x99, X | N | V | C},
      {"ABCD 0F+0F", 0xC101, 0, 0x0F, 0x0F, 0, 0x24, 0},
      {"ABCD keeps the upper bytes", 0xC101, 0, 0xFFFFFF12, 0x34, N | V, 0xFFFFFF46, 0},
      {"SBCD 00-01 borrows", 0x8101, 0, 0x00, 0x01, Z, 0x99, X | N | C},
      {"SBCD 01-80", 0x8101, 0, 0x01, 0x80, 0, 0x21, X | V | C},
      {"SBCD 10-01-X is zero, Z kept", 0x8101, 0, 0x10, 0x09, X | Z, 0x00, Z},
  };
  for (const RegCase& c : cases) Run(c, 0);
}

TEST_F(RegisterForms, AddressRegisterArithmeticIsLongAndFlagless) {
  const RegCase cases[] = {
      {"SUBA.W #$8000,A0 sign-extends", 0x90FC, 0x8000, 0x00001000, 0, CCR, 0x00009000, CCR},
      {"ADDA.W D1,A0 sign-extends", 0xD0C1, 0, 0x00010000, 0x0000FFFF, 0, 0x0000FFFF, 0},
      {"ADDA.L D1,A0 wraps", 0xD1C1, 0, 0xFFFFFFFF, 0x00000002, Z, 0x00000001, Z},
      {"SUBA.L D1,A0", 0x91C1, 0, 0x00000000, 0x00000001, 0, 0xFFFFFFFF, 0},
  };
  for (const RegCase& c : cases) Run(c, 8);
}

TEST_F(RegisterForms, CompareKeepsXAndBothOperands) {
  const RegCase cases[] = {
      {"CMPA.W D1,A0 compares 32 bits", 0xB0C1, 0, 0xFFFF8000, 0x00008000, X, 0xFFFF8000, X | Z},
      {"CMPA.L D1,A0 borrows", 0xB1C1, 0, 0x00000001, 0x00000002, 0, 0x00000001, N | C},
  };
  for (const RegCase& c : cases) {
    Run(c, 8);
    EXPECT_EQ(uint32_t(r[1]), c.d1);
  }
}

TEST_F(RegisterForms, CmpByteFromAnIsLegal) {
  r[0] = 0x12;
  r[8] = int32_t(0xFFFFFF12);
  step({0xB008});  // CMP.B A0,D0
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(sr & (Z | N | C | V), Z);
}

TEST_F(RegisterForms, ExchangeAllThreeForms) {
  const struct {
    const char* text;
    uint16_t opcode;
    int a, b;
  } cases[] = {
      {"EXG D1,D2", 0xC342, 1, 2},
      {"EXG A1,A2", 0xC34A, 9, 10},
      {"EXG D1,A2", 0xC38A, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    for (int i = 0; i < 15; i++) r[i] = 0x11111111 * (i % 8) + i;
    const int32_t va = r[c.a], vb = r[c.b];
    const uint16_t before = sr;
    step({c.opcode});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(r[c.a], vb);
    EXPECT_EQ(r[c.b], va);
    EXPECT_EQ(sr, before);
    TearDown();
  }
}

class MemoryForms : public CpuStep {};

// -(Ay),-(Ax) and (Ay)+,(Ax)+: the source register moves before the destination is taken,
// so with one register the operands are adjacent; bytes through A7 keep it even.
TEST_F(MemoryForms, RegisterStepsAndOperandOrder) {
  const struct {
    const char* text;
    uint16_t opcode;
    uint32_t ay, ax;  // A1 and A0 (or A7 as named)
    uint16_t src, dst;  // the words at the source and destination
    uint32_t src_at, dst_at;
    uint16_t dst_out;
    uint32_t ay_out, ax_out;
  } cases[] = {
      {"ADDX.W -(A1),-(A0)", 0xD149, DATA + 0x12, DATA + 0x22, 0x1234, 0x1111, DATA + 0x10,
       DATA + 0x20, 0x2345, DATA + 0x10, DATA + 0x20},
      {"ADDX.W -(A0),-(A0)", 0xD148, DATA + 0x14, DATA + 0x14, 0x0001, 0x0002, DATA + 0x12,
       DATA + 0x10, 0x0003, DATA + 0x10, DATA + 0x10},
      {"SUBX.L -(A1),-(A0)", 0x9189, DATA + 0x14, DATA + 0x24, 0x0000, 0x0000, DATA + 0x10,
       DATA + 0x20, 0x0000, DATA + 0x10, DATA + 0x20},
      {"ABCD -(A7),-(A7)", 0xCF0F, DATA + 0x14, DATA + 0x14, 0x1200, 0x3400, DATA + 0x12,
       DATA + 0x10, 0x4600, DATA + 0x10, DATA + 0x10},
      {"SBCD -(A1),-(A0) odd bytes", 0x8109, DATA + 0x12, DATA + 0x22, 0x0001, 0x0009, DATA + 0x10,
       DATA + 0x20, 0x0008, DATA + 0x11, DATA + 0x21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    const bool a7 = (c.opcode & 7) == 7;
    const int ry = a7 ? 15 : 8 + (c.opcode & 7), rx = a7 ? 15 : 8 + ((c.opcode >> 9) & 7);
    r[ry] = int32_t(c.ay);
    r[rx] = int32_t(c.ax);
    write_w(c.src_at, c.src);
    write_w(c.dst_at, c.dst);
    step({c.opcode});
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(read_w(c.dst_at), c.dst_out);
    EXPECT_EQ(uint32_t(r[ry]), c.ay_out);
    EXPECT_EQ(uint32_t(r[rx]), c.ax_out);
    TearDown();
  }
}

TEST_F(MemoryForms, CmpmByteThroughA7StepsByTwo) {
  r[15] = DATA;
  write_w(DATA, 0x5500);
  write_w(DATA + 2, 0x5500);
  step({0xBF0F});  // CMPM.B (A7)+,(A7)+
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(uint32_t(r[15]), DATA + 4);
  EXPECT_EQ(sr & (N | Z | V | C), Z);
}

// A long at -(An) is read low word first, so an odd An faults 2 below it with An unchanged;
// (Ay)+ has moved on by a word when its read faults, (Ax)+ has not.
TEST_F(MemoryForms, FaultsLeaveTheRegistersAsTheProcessorDoes) {
  const struct {
    const char* text;
    uint16_t opcode;
    uint32_t a1, a0;
    uint32_t fault_address;
    uint32_t a1_out, a0_out;
  } cases[] = {
      {"ADDX.L -(A1),-(A0) odd source", 0xD189, DATA + 0x15, DATA + 0x20, DATA + 0x13,
       DATA + 0x15, DATA + 0x20},
      {"SUBX.L -(A1),-(A0) odd destination", 0x9189, DATA + 0x14, DATA + 0x21, DATA + 0x1F,
       DATA + 0x10, DATA + 0x21},
      {"ADDX.W -(A1),-(A0) odd destination", 0xD149, DATA + 0x14, DATA + 0x21, DATA + 0x1F,
       DATA + 0x12, DATA + 0x1F},
      {"CMPM.L (A1)+,(A0)+ odd source", 0xB189, DATA + 0x11, DATA + 0x20, DATA + 0x11,
       DATA + 0x13, DATA + 0x20},
      {"CMPM.W (A1)+,(A0)+ odd destination", 0xB149, DATA + 0x10, DATA + 0x21, DATA + 0x21,
       DATA + 0x12, DATA + 0x21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[9] = int32_t(c.a1);
    r[8] = int32_t(c.a0);
    step({c.opcode});
    EXPECT_EQ(fault_, 3);
    EXPECT_EQ(ExceptionObject.address, c.fault_address);
    EXPECT_EQ(uint32_t(r[9]), c.a1_out);
    EXPECT_EQ(uint32_t(r[8]), c.a0_out);
    TearDown();
  }
}

// A bus error on the destination is reported as a read by the forms that read it first; AND.B
// alone reports the write.
TEST_F(MemoryForms, DestinationBusErrorsReportTheReadFirstForms) {
  constexpr uint32_t NO_CARTRIDGE = 0xFA0000;
  const struct {
    const char* text;
    uint16_t opcode;
    bool read_first;
  } cases[] = {
      {"OR.B D0,(A0)", 0x8110, true},     {"AND.B D0,(A0)", 0xC110, false},
      {"AND.W D0,(A0)", 0xC150, true},    {"SUB.B D0,(A0)", 0x9110, true},
      {"ADD.L D0,(A0)", 0xD190, true},    {"EOR.B D0,(A0)", 0xB110, true},
      {"ADDQ.B #1,(A0)", 0x5210, true},   {"ST (A0)", 0x50D0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = int32_t(NO_CARTRIDGE);
    step({c.opcode});
    EXPECT_EQ(fault_, 2);
    EXPECT_EQ(ExceptionObject.address, NO_CARTRIDGE);
    EXPECT_EQ(M68000.ReadBeforeWrite, c.read_first);
    TearDown();
  }
}

TEST_F(MemoryForms, IllegalEncodingsRaiseException4) {
  const struct {
    const char* text;
    uint16_t opcode;
  } cases[] = {
      {"ADD.B A0,D0", 0xD008},
      {"SUB.B A0,D0", 0x9008},
      {"OR.W A0,D0", 0x8048},
      {"AND.L A0,D0", 0xC088},
      {"OR.W D0,D1 in the Dn-source slot", 0x8141},
      {"OR.L D0,A1 in the Dn-source slot", 0x8189},
      {"AND.L D0,D1 in the Dn-source slot", 0xC181},
      {"ADD.W D0,#imm", 0xD17C},
      {"EOR.W D0,d16(PC)", 0xB17A},
      {"AND.W D0,d8(PC,Xn)", 0xC17B},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = 0x01020304;
    r[1] = 0x05060708;
    r[9] = DATA;
    step({c.opcode, 0x0000});
    EXPECT_EQ(fault_, 4);
    EXPECT_EQ(r[0], 0x01020304);
    EXPECT_EQ(r[1], 0x05060708);
    TearDown();
  }
}

class ArithmeticOnStBus : public CpuStepSt {};

// Cycles charged from an aligned start with the bus-grid rounding. Internal cycles after the
// final rounding charge stay pending (the next instruction's first bus access absorbs them).
TEST_F(ArithmeticOnStBus, Times) {
  const struct {
    const char* text;
    uint16_t opcode, ext0, ext1;
    int cycles;
  } cases[] = {
      {"OR.L D1,D0", 0x8081, 0, 0, 8},
      {"OR.L #imm,D0", 0x80BC, 0, 0, 16},
      {"OR.L (A0),D0", 0x8090, 0, 0, 14},
      {"AND.W D1,(A0)", 0xC350, 0, 0, 12},
      {"AND.L D1,(A0)", 0xC390, 0, 0, 20},
      {"EOR.W D0,D1", 0xB141, 0, 0, 4},
      {"EOR.L D0,D1", 0xB181, 0, 0, 8},
      {"EOR.W D0,(A0)", 0xB150, 0, 0, 12},
      {"ADD.W (A0),D0", 0xD050, 0, 0, 8},
      {"ADD.L D1,D0", 0xD081, 0, 0, 8},
      {"ADD.L -(A0),D0", 0xD0A0, 0, 0, 20},
      {"SUB.L -(A0),D0", 0x90A0, 0, 0, 20},
      {"SUB.L d16(A0),D0", 0x90A8, 0x0010, 0, 20},
      {"ADDA.W D1,A0", 0xD0C1, 0, 0, 8},
      {"ADDA.L -(A1),A0", 0xD1E1, 0, 0, 20},
      {"SUB.W D1,-(A0)", 0x9360, 0, 0, 16},
      {"ADD.L D1,abs.L", 0xD3B9, 0x0000, 0x2000, 28},
      {"ADDX.L D1,D0", 0xD181, 0, 0, 8},
      {"SUBX.L D1,D0", 0x9181, 0, 0, 8},
      {"ADDX.B -(A1),-(A0)", 0xD109, 0, 0, 20},
      {"SUBX.W -(A1),-(A0)", 0x9149, 0, 0, 20},
      {"ADDX.L -(A1),-(A0)", 0xD189, 0, 0, 32},
      {"SUBX.L -(A1),-(A0)", 0x9189, 0, 0, 32},
      {"CMP.W D1,D0", 0xB041, 0, 0, 4},
      {"CMP.L D1,D0", 0xB081, 0, 0, 6},
      {"CMPA.W D1,A0", 0xB0C1, 0, 0, 6},
      {"CMPM.B (A1)+,(A0)+", 0xB109, 0, 0, 12},
      {"CMPM.L (A1)+,(A0)+", 0xB189, 0, 0, 20},
      {"EXG D0,D1", 0xC141, 0, 0, 6},
      {"ABCD D1,D0", 0xC101, 0, 0, 6},
      {"SBCD -(A1),-(A0)", 0x8109, 0, 0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = DATA + 0x20;
    r[9] = DATA + 0x40;
    EXPECT_EQ(step({c.opcode, c.ext0, c.ext1}), c.cycles);
    EXPECT_EQ(fault_, 0);
    TearDown();
  }
}

}  // namespace
