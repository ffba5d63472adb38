// Instruction times on the ST's 4-cycle bus grid and as raw processor cycles, for MOVE, the
// branches, MOVEQ and the exception lines; and the rounding charge itself.
#include <gtest/gtest.h>

#include "cpu/cpu_internal.h"
#include "harness/machine.h"

namespace {

constexpr uint32_t CODE = 0x1000, SSP = 0x8000;

TEST(CycleCharging, RoundingEndsOnTheBusGrid) {
  machine::Reset();
  struct {
    int start, charge, after;
  } cases[] = {{1000, 4, 996}, {1000, 6, 992}, {1000, 0, 1000}, {1002, 0, 1000}, {2, 6, -4}};
  for (auto& c : cases) {
    cpu_cycles = c.start;
    M68000.InstructionTimeRound(c.charge);
    EXPECT_EQ(cpu_cycles, c.after) << c.start << " - " << c.charge;
  }
  // Unrounded time stays pending until the next rounding charge absorbs it.
  cpu_cycles = 1000;
  M68000.InstructionTime(2);
  M68000.InstructionTimeRound(4);
  EXPECT_EQ(cpu_cycles, 992);
  m68k_set_raw_cycles(true);
  cpu_cycles = 1000;
  M68000.InstructionTimeRound(6);
  EXPECT_EQ(cpu_cycles, 994);
  m68k_set_raw_cycles(false);
}

struct TimingCase {
  const char* what;
  std::initializer_list<uint16_t> code;
  uint16_t ccr;
  int st_cycles, raw_cycles;
};

TEST(InstructionTiming, OnTheGridAndRaw) {
  const TimingCase cases[] = {
      {"MOVEQ #1,D0", {0x7001}, 0, 4, 4},
      {"MOVE.W D0,D1", {0x3200}, 0, 4, 4},
      {"MOVE.W D0,(A0)", {0x3080}, 0, 8, 8},
      {"MOVE.L D0,(A0)", {0x2080}, 0, 12, 12},
      {"MOVE.W D0,-(A0)", {0x3100}, 0, 8, 8},
      {"MOVE.W (A0),D0", {0x3010}, 0, 8, 8},
      {"MOVE.B d8(A0,D1.W),D0", {0x1030, 0x1000}, 0, 16, 14},
      {"MOVE.L D0,d8(A0,D1.W)", {0x2180, 0x1000}, 0, 20, 18},
      {"MOVE.W D0,$2000.L", {0x33C0, 0x0000, 0x2000}, 0, 16, 16},
      {"MOVE.W (A0),$2000.L", {0x33D0, 0x0000, 0x2000}, 0, 20, 20},
      {"MOVEA.W #$8000,A1", {0x327C, 0x8000}, 0, 8, 8},
      {"BRA.S taken", {0x6002}, 0, 12, 10},
      {"BNE.S not taken", {0x6602}, SR_Z, 8, 8},
      {"BNE.W not taken", {0x6600, 0x0004}, SR_Z, 12, 12},
      {"BEQ.W taken", {0x6700, 0x0004}, SR_Z, 12, 10},
      {"BSR.S", {0x6102}, 0, 20, 18},
      {"BSR.W", {0x6100, 0x0004}, 0, 20, 18},
      {"line A", {0xA000}, 0, 36, 34},
  };
  for (bool raw : {false, true}) {
    for (const TimingCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (raw ? " raw" : " on the grid"));
      machine::Reset();
      m68k_set_raw_cycles(raw);
      machine::PokeL(0x28, 0x3000);
      uint32_t at = CODE;
      for (uint16_t w : c.code) {
        machine::PokeW(at, w);
        at += 2;
      }
      r[8] = 0x2000;
      sr = SR_SUPER | SR_IPL | c.ccr;
      machine::Start(CODE, SSP);
      EXPECT_EQ(machine::Run(1), raw ? c.raw_cycles : c.st_cycles);
      EXPECT_EQ(machine::FaultCount(), 0);
    }
  }
  m68k_set_raw_cycles(false);
}

// Flags and results of MOVEQ and MOVEA; the illegal encodings of MOVE and MOVEQ.
TEST(MoveFlags, MoveqMoveaAndIllegalForms) {
  struct {
    const char* what;
    uint16_t opcode;
    uint16_t ext;
    int32_t d0, a1;
    uint16_t flags;  // after, with X set before
    int fault;
  } cases[] = {
      {"MOVEQ #-1,D0", 0x70FF, 0, -1, 0, SR_X | SR_N, 0},
      {"MOVEQ #0,D0", 0x7000, 0, 0, 0, SR_X | SR_Z, 0},
      {"MOVEQ with bit 8", 0x7101, 0, 0x55, 0, 0, 4},
      {"MOVEA.W #$8000,A1 keeps the flags", 0x327C, 0x8000, 0x55, int32_t(0xFFFF8000),
       SR_X | SR_V | SR_C, 0},
      {"MOVE.B to An", 0x1240, 0, 0x55, 0, 0, 4},
      {"MOVE to d16(PC)", 0x35C0, 0, 0x55, 0, 0, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    machine::Reset();
    machine::PokeL(0x10, 0x3000);
    machine::PokeW(CODE, c.opcode);
    machine::PokeW(CODE + 2, c.ext);
    r[0] = 0x55;
    sr = SR_SUPER | SR_IPL | SR_X | SR_V | SR_C;
    machine::Start(CODE, SSP);
    machine::Run(1);
    EXPECT_EQ(machine::LastFault(), c.fault);
    EXPECT_EQ(r[0], c.d0);
    if (c.fault == 0) {
      EXPECT_EQ(sr & 0x1F, c.flags);
      if (c.a1) {
        EXPECT_EQ(r[9], c.a1);
      }
    }
  }
}

// MOVE.L from a register to an odd address: how far the flags have got when the write faults,
// by destination mode, in SR and in the stacked frame. The flags were X N V C; D0 = 0.
TEST(MoveFlags, LongWriteFaultFromARegisterByDestination) {
  struct {
    const char* what;
    std::initializer_list<uint16_t> code;
    uint16_t flags;
  } cases[] = {
      {"(A0): none yet", {0x2080}, SR_X | SR_N | SR_V | SR_C},
      {"(A0)+: none yet", {0x20C0}, SR_X | SR_N | SR_V | SR_C},
      {"-(A0): all", {0x2100}, SR_X | SR_Z},
      {"d16(A0): N and Z", {0x2140, 0x0000}, SR_X | SR_Z | SR_V | SR_C},
      {"d8(A0,D1): N and Z", {0x2180, 0x1000}, SR_X | SR_Z | SR_V | SR_C},
      {"abs.W: all", {0x21C0, 0x2001}, SR_X | SR_Z},
      {"abs.L: all", {0x23C0, 0x0000, 0x2001}, SR_X | SR_Z},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    machine::Reset();
    machine::PokeL(0x0C, 0x3000);
    uint32_t at = CODE;
    for (uint16_t w : c.code) {
      machine::PokeW(at, w);
      at += 2;
    }
    r[0] = 0;
    r[1] = 0;
    r[8] = 0x2001;
    sr = SR_SUPER | SR_IPL | SR_X | SR_N | SR_V | SR_C;
    machine::Start(CODE, SSP);
    machine::Run(1);
    EXPECT_EQ(machine::LastFault(), 3);
    EXPECT_EQ(sr & 0x1F, c.flags);
    EXPECT_EQ(machine::PeekW(SSP - 6) & 0x1F, c.flags) << "stacked SR";
  }
}

}  // namespace
