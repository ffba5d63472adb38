// Operand handlers: A7 byte steps, index registers, the faster-for-D charge, illegal modes
// and what a faulting (An)+ or -(An) operand leaves in An.
#include <gtest/gtest.h>

#include "cpu/cpu_internal.h"
#include "harness/machine.h"

namespace {

constexpr uint32_t CODE = 0x1000, SSP = 0x8000;

void Load(std::initializer_list<uint16_t> words) {
  uint32_t at = CODE;
  for (uint16_t w : words) {
    machine::PokeW(at, w);
    at += 2;
  }
}

TEST(Addressing, PostincrementAndPredecrementSteps) {
  struct {
    const char* what;
    uint16_t opcode;
    int reg;  // address register checked
    int32_t step;
  } cases[] = {
      {"MOVE.B (A7)+,D0", 0x101F, 7, 2},  {"MOVE.B (A0)+,D0", 0x1018, 0, 1},
      {"MOVE.B -(A7),D0", 0x1027, 7, -2}, {"MOVE.W -(A0),D0", 0x3020, 0, -2},
      {"MOVE.L (A0)+,D0", 0x2018, 0, 4},  {"MOVE.B D0,-(A7)", 0x1F00, 7, -2},
      {"MOVE.B D0,(A7)+", 0x1EC0, 7, 2},  {"MOVE.B D0,(A1)+", 0x12C0, 1, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    machine::Reset();
    Load({c.opcode});
    machine::Start(CODE, 0x6000);
    r[8] = r[9] = 0x5000;
    machine::Run(1);
    EXPECT_EQ(machine::FaultCount(), 0);
    EXPECT_EQ(r[8 + c.reg], (c.reg == 7 ? 0x6000 : 0x5000) + c.step);
  }
}

// The index word: bits 15-12 the register, bit 11 long, else the low word sign-extended.
TEST(Addressing, IndexRegisterWordIsSignExtended) {
  machine::Reset();
  machine::PokeL(0x8000, 0x11111111);
  machine::PokeL(0x28000, 0x22222222);
  for (bool long_index : {false, true}) {
    Load({0x2030, uint16_t(0x1000 | (long_index ? 0x0800 : 0))});  // MOVE.L 0(A0,D1),D0
    machine::Start(CODE, SSP);
    r[8] = 0x10000;
    r[1] = 0x00018000;
    machine::Run(1);
    EXPECT_EQ(uint32_t(r[0]), long_index ? 0x22222222u : 0x11111111u);
  }
}

TEST(Addressing, FasterForDataRegisterAndIllegalModes) {
  struct {
    const char* what;
    std::initializer_list<uint16_t> code;
    int cycles;  // on the bus grid, 0 when illegal
  } cases[] = {
      {"ADDQ.W #1,D0", {0x5240}, 4},
      {"ADDQ.W #1,(A0)", {0x5250}, 12},
      {"TST.W #imm", {0x4A7C, 0x0001}, 0},
      {"CMPI.B #1,d16(PC)", {0x0C3A, 0x0001, 0x0010}, 0},
      {"MOVE.W D0,#imm", {0x39C0, 0x0001}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    machine::Reset();
    machine::PokeL(0x10, 0x3000);
    Load(c.code);
    machine::Start(CODE, SSP);
    r[8] = 0x5000;
    const int cycles = machine::Run(1);
    if (c.cycles) {
      EXPECT_EQ(machine::FaultCount(), 0);
      EXPECT_EQ(cycles, c.cycles);
    } else {
      EXPECT_EQ(machine::LastFault(), 4);
      EXPECT_EQ(pc, 0x3000u);
    }
  }
}

// A word operand faulting through (An)+ leaves An stepped, a long one leaves it; -(An) is
// always lowered first.
TEST(Addressing, AnAfterAFaultingOperand) {
  struct {
    const char* what;
    uint16_t opcode;
    uint32_t a0;
    bool user;
    int fault;
    int32_t a0_after;
  } cases[] = {
      {"MOVE.W (A0)+,D0 odd", 0x3018, 0x5001, false, 3, 0x5003},
      {"MOVE.L (A0)+,D0 odd", 0x2018, 0x5001, false, 3, 0x5001},
      {"ADD.W -(A0),D0 odd", 0xD060, 0x5003, false, 3, 0x5001},
      {"MOVE.W D0,(A0)+ odd", 0x30C0, 0x5001, false, 3, 0x5001},
      {"CLR.W (A0)+ on I/O in user mode", 0x4258, 0xFF8240, true, 2, 0xFF8242},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    machine::Reset();
    Load({c.opcode});
    machine::Start(CODE, SSP);
    if (c.user) {
      other_sp = int32_t(SSP);
      r[15] = 0x6000;
      sr = 0;
    }
    r[8] = int32_t(c.a0);
    machine::Run(1);
    EXPECT_EQ(machine::LastFault(), c.fault);
    EXPECT_EQ(r[8], c.a0_after);
  }
}

}  // namespace
