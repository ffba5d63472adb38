// Line 4: privilege and illegal encodings, SR moves, NBCD, CHK, MOVEM, TRAP, STOP, JSR, RTE
// and their times on the ST's bus grid.
#include <gtest/gtest.h>

#include "core/core.h"
#include "cpu/line4_internal.h"
#include "handler_step.h"
#include "storage/storage.h"
#include "video/video.h"

namespace {

using namespace ccr_bits;

class Line4 : public HandlerStep {};

TEST_F(Line4, PrivilegedInstructionsFaultInUserModeBeforeAnyTime) {
  const struct {
    const char* text;
    uint16_t opcode;
  } cases[] = {
      {"MOVE D0,SR", 0x46C0}, {"MOVE A0,USP", 0x4E60}, {"MOVE USP,A0", 0x4E68},
      {"RESET", 0x4E70},      {"STOP #$2700", 0x4E72}, {"RTE", 0x4E73},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    sr = 0x0010;
    r[15] = 0x6000;
    other_sp = 0x8000;
    r[8] = 0x1234;
    const int cycles = step({c.opcode, 0x2700});
    EXPECT_EQ(fault_, 8);
    EXPECT_EQ(cycles, 0);
    EXPECT_EQ(sr, 0x0010);
    EXPECT_EQ(r[8], 0x1234);
    EXPECT_EQ(uint32_t(other_sp), 0x8000u);
    TearDown();
  }
}

TEST_F(Line4, IllegalEncodingsRaiseException4) {
  const struct {
    const char* text;
    uint16_t opcode;
  } cases[] = {
      {"ILLEGAL", 0x4AFC},          {"RTD", 0x4E74},           {"MOVEC", 0x4E7A},
      {"MOVEC", 0x4E7B},            {"0x4E78", 0x4E78},        {"0x4E7F", 0x4E7F},
      {"MOVE CCR,D0", 0x42C0},      {"JMP D0", 0x4EC0},        {"JSR (A0)+", 0x4E98},
      {"LEA (A0)+,A1", 0x43D8},     {"PEA -(A0)", 0x4860},     {"MOVEM.W D0,(A0)+", 0x4898},
      {"MOVEM.W -(A0),D0", 0x4CA0}, {"CHK A0,D0", 0x4188},     {"MOVE A0,SR", 0x46C8},
      {"MOVE A0,CCR", 0x44C8},      {"TST.B #imm", 0x4A3C},    {"TST.W d16(PC)", 0x4A7A},
      {"NEG.W A0", 0x4448},         {"empty slot 0x4900", 0x4900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = 0x2000;
    write_w(0x2000, 0x1234);
    step({c.opcode, 0x0001, 0x0000});
    EXPECT_EQ(fault_, 4);
    EXPECT_EQ(read_w(0x2000), 0x1234);
    EXPECT_EQ(uint32_t(r[8]), 0x2000u);
    TearDown();
  }
}

TEST_F(Line4, MoveToSrSwitchesStacksAndRequestsTraceAndCheck) {
  const struct {
    const char* text;
    uint16_t value, sr_out;
    bool trace, user_stack;
  } cases[] = {
      {"to user mode", 0x0015, 0x0015, false, true},
      {"with T set", 0xA700, 0xA700, true, false},
      {"invalid bits dropped", 0xFFFF, 0xA71F, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[15] = 0x8000;
    other_sp = 0x6000;
    ioaccess = 0;
    handler_only({0x46FC, c.value});  // MOVE #value,SR
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(sr, c.sr_out);
    EXPECT_EQ((ioaccess & IOACCESS_NUMBER_MASK) == TRACE_BIT_JUST_SET, c.trace);
    EXPECT_NE(ioaccess & IOACCESS_FLAG_FOR_CHECK_INTRS, 0);
    EXPECT_EQ(uint32_t(r[15]), c.user_stack ? 0x6000u : 0x8000u);
    TearDown();
  }
}

// NBCD is 0 - v - X in decimal: a zero with X set borrows, so a chain over several bytes
// negates the whole number. Z is only ever cleared.
TEST_F(Line4, NbcdBorrowsThroughAChain) {
  const struct {
    uint8_t v;
    uint16_t ccr_in;
    uint8_t out;
    uint16_t ccr_out;
  } cases[] = {
      {0x00, X | Z, 0x99, X | N | C},
      {0x00, Z, 0x00, Z},
      {0x01, Z, 0x99, X | N | C},
      {0x10, 0, 0x90, X | N | C},
      {0x99, X, 0x00, X | C},
      {0x45, 0, 0x55, X | C},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.v));
    SetUp();
    r[0] = int32_t(0x12345600 | c.v);
    sr = uint16_t((sr & ~CCR) | c.ccr_in);
    step({0x4800});  // NBCD D0
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(uint32_t(r[0]), 0x12345600u | c.out);
    EXPECT_EQ(sr & CCR & ~V, c.ccr_out);
    TearDown();
  }
}

// CHK: below zero traps with N set, above the bound with N clear; the trap goes through
// vector 6 with the PC after the instruction.
TEST_F(Line4, ChkTrapsBelowZeroAndAboveTheBound) {
  const struct {
    const char* text;
    int16_t d, bound;
    bool trap, n;
    int cycles;
  } cases[] = {
      {"0 within -1 traps", 0, -1, true, false, 38},
      {"-1 traps with N", -1, 5, true, true, 40},
      {"-32768 against 32767: the difference wraps positive", -32768, 32767, true, true, 38},
      {"5 within 5", 5, 5, false, false, 10},
      {"6 above 5", 6, 5, true, false, 38},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[0] = int32_t(0xABCD0000 | uint16_t(c.d));
    r[1] = c.bound;
    const int cycles = step({0x4181});  // CHK D1,D0
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(pc, c.trap ? HANDLER : CODE + 2);
    EXPECT_EQ((sr & N) != 0, c.n);
    EXPECT_EQ(cycles, c.cycles);
    if (c.trap) {
      EXPECT_EQ(read_l(SSP - 4), CODE + 2);
    }
    TearDown();
  }
}

TEST_F(Line4, TrapvTrapsOnlyWithVSet) {
  EXPECT_EQ(step({0x4E76}), 4);
  EXPECT_EQ(pc, CODE + 2);
  write_l(0x1C, 0x2400);
  sr |= V;
  EXPECT_EQ(step({0x4E76}), 34);
  EXPECT_EQ(pc, 0x2400u);
  EXPECT_EQ(read_l(SSP - 4), CODE + 2);
}

// PEA prefetches before its push, except with an absolute short address: a push over the word
// after the next opcode is seen by the queue only then.
TEST_F(Line4, PeaAbsoluteShortPrefetchesAfterThePush) {
  const struct {
    const char* text;
    std::initializer_list<uint16_t> words;
    uint16_t pushed_high, queued;
  } cases[] = {
      {"PEA $1234.W", {0x4878, 0x1234}, 0x0000, 0x0000},
      {"PEA 0(A0)", {0x4868, 0x0000}, 0x0001, 0x4E71},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = 0x00012345;
    r[15] = int32_t(CODE + 10);  // the push covers CODE + 6, the word after the next opcode
    step(c.words);
    EXPECT_EQ(fault_, 0);
    EXPECT_EQ(read_w(CODE + 6), c.pushed_high);
    EXPECT_EQ(prefetch_buf[1], c.queued);
    TearDown();
  }
}

TEST_F(Line4, MovemPostincrementOverridesLoadedRegisterAndReadsOneMoreWord) {
  constexpr uint32_t W = 0x2000;
  write_l(W, 0x11111111);
  write_l(W + 4, 0x22222222);
  r[8] = W;
  step({0x4CD8, 0x0101});  // MOVEM.L (A0)+,D0/A0
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(uint32_t(r[0]), 0x11111111u);
  EXPECT_EQ(uint32_t(r[8]), W + 8) << "the loaded value must not survive";

  // The extra word lies at 0x400000, beyond the RAM space: a bus error after the transfer.
  r[8] = 0x3FFFFE;
  step({0x4C98, 0x0001});  // MOVEM.W (A0)+,D0
  EXPECT_EQ(fault_, 2);
  EXPECT_EQ(ExceptionObject.address, 0x400000u);
  EXPECT_EQ(r[0], -1) << "all ones from the empty RAM space, sign-extended";
  EXPECT_EQ(uint32_t(r[8]), 0x400000u);
}

TEST_F(Line4, MovemPredecrementStoresInRegisterOrder) {
  r[0] = 0x00000001;
  r[1] = 0x00000002;
  r[8] = 0x00000003;
  r[9] = 0x2010;
  step({0x48E1, 0xC080});  // MOVEM.L D0-D1/A0,-(A1)
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(uint32_t(r[9]), 0x2004u);
  EXPECT_EQ(read_l(0x2004), 1u);
  EXPECT_EQ(read_l(0x2008), 2u);
  EXPECT_EQ(read_l(0x200C), 3u);
}

// A run of sound-chip writes holds the bus beyond the single wait the I/O map charges.
TEST_F(Line4, MovemChargesTheSoundChipRunBeyondFourWords) {
  const struct {
    const char* text;
    uint16_t opcode, mask;
    int extra;
  } cases[] = {
      {"MOVEM.L D0-D3,(A0): 8 words", 0x48D0, 0x000F, 4},
      {"MOVEM.W D0-D3,(A0): 4 words", 0x4890, 0x000F, 0},
      {"MOVEM.W D0-D7,(A0): 8 words", 0x4890, 0x00FF, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = 0x2000;
    ioaccess = 0;
    const int plain = handler_only({c.opcode, c.mask});
    ioaccess = IOACCESS_FLAG_PSG_BUS_JAM_W;
    const int jammed = handler_only({c.opcode, c.mask});
    EXPECT_EQ(jammed - plain, c.extra);
    TearDown();
  }
}

// The first TOS handler seen for GEMDOS, BIOS and XBIOS is kept until power-on clears it.
// The ROM start is moved into RAM so that the handlers can run.
TEST_F(Line4, TrapRecordsTheFirstRomHandler) {
  const uint32_t saved_rom_addr = rom_addr;
  rom_addr = 0x40000;
  const struct {
    const char* text;
    uint16_t opcode;
    uint32_t* recorded;
  } cases[] = {
      {"TRAP #1", 0x4E41, &os_gemdos_vector},
      {"TRAP #13", 0x4E4D, &os_bios_vector},
      {"TRAP #14", 0x4E4E, &os_xbios_vector},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    os_gemdos_vector = os_bios_vector = os_xbios_vector = 0;
    const uint32_t slot = 4 * (32 + uint32_t(c.opcode & 15));
    write_l(slot, 0x4000);  // below the ROM: not recorded
    EXPECT_EQ(step({c.opcode}), 34);
    EXPECT_EQ(pc, 0x4000u);
    EXPECT_EQ(*c.recorded, 0u);
    write_l(slot, rom_addr + 0x100);
    step({c.opcode});
    EXPECT_EQ(*c.recorded, rom_addr + 0x100);
    ioaccess = 0;  // the intercept's delayed interrupt check would ask the chips
    write_l(slot, rom_addr + 0x200);
    step({c.opcode});
    EXPECT_EQ(*c.recorded, rom_addr + 0x100) << "the first one stays";
    TearDown();
  }
  os_gemdos_vector = os_bios_vector = os_xbios_vector = 0;
  rom_addr = saved_rom_addr;
}

TEST_F(Line4, StopHaltsUntilUnstopAndEndsTheTimeSlice) {
  ioaccess = 0;
  handler_only({0x4E72, 0x2300});  // STOP #$2300
  EXPECT_EQ(fault_, 0);
  EXPECT_NE(ioaccess & IOACCESS_FLAG_FOR_CHECK_INTRS, 0) << "the new mask is checked";
  ioaccess = 0;
  EXPECT_TRUE(cpu_stopped);
  EXPECT_EQ(sr, 0x2300);
  EXPECT_EQ(pc, CODE) << "pc is back on the STOP opcode";

  Blit.Busy = false;
  cpu_cycles = 1000;
  M68000.Process();
  EXPECT_EQ(cpu_cycles, 0);
  EXPECT_EQ(pc, CODE);

  Blit.Busy = true;
  cpu_cycles = 1000;
  M68000.Process();
  M68000.Process();
  Blit.Busy = false;
  EXPECT_EQ(cpu_cycles, 992) << "4 cycles a pass while the blitter works";

  M68000.Unstop();
  EXPECT_FALSE(cpu_stopped);
  EXPECT_EQ(pc, CODE + 4);
}

// STOP may leave supervisor mode itself; the halt goes on in user mode.
TEST_F(Line4, StopInUserModeStaysHalted) {
  other_sp = 0x6000;
  handler_only({0x4E72, 0x0000});
  ioaccess = 0;
  EXPECT_TRUE(cpu_stopped);
  EXPECT_EQ(uint32_t(r[15]), 0x6000u);
  fault_ = 0;
  cpu_cycles = 100;
  M68000.Process();
  EXPECT_TRUE(cpu_stopped);
  EXPECT_EQ(pc, CODE);
  EXPECT_EQ(cpu_cycles, 0);
  cpu_stopped = false;
}

// JSR takes the target's first word before pushing: a push over it runs the old opcode.
TEST_F(Line4, JsrRunsTheTargetWordReadBeforeThePush) {
  constexpr uint32_t T = 0x2000;
  write_w(T, 0x7001);      // MOVEQ #1,D0
  write_w(T + 2, 0x4E71);  // NOP
  r[8] = T;
  r[15] = int32_t(T + 4);  // the return address lands on the target's first words
  step({0x4E90});          // JSR (A0)
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(read_l(T), CODE + 2);
  EXPECT_EQ(prefetch_buf[0], 0x7001);
  M68000.Process();
  EXPECT_EQ(r[0], 1);
}

// A fault in the push must not leave the call target's first word for the handler.
TEST_F(Line4, JsrWhosePushFaultsLeavesNoPrefetchedOpcode) {
  r[8] = 0x2000;
  write_w(0x2000, 0x7001);
  r[15] = 0x6001;
  step({0x4E90});
  EXPECT_EQ(fault_, 3);
  EXPECT_FALSE(M68000.HasPrefetchedOpcode);
  EXPECT_EQ(ExceptionObject.address, 0x5FFDu);
}

TEST_F(Line4, RteRestoresTheRegistersSavedForAScreenBaseHook) {
  for (int i = 0; i < 16; i++) save_r[i] = 0x100 + i;
  save_r[15] = 0x7000;
  write_w(SSP, 0x2700);  // frame: SR, PC
  write_l(SSP + 2, 0x2400);
  r[0] = 0x12345;
  interrupt_depth = 1;
  on_rte = 4;
  on_rte_interrupt_depth = 1;
  handler_only({0x4E73});
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(pc, 0x2400u);
  EXPECT_EQ(xbios2, 0x12400u);
  EXPECT_EQ(read_l(0x44E), 0x12400u);
  EXPECT_EQ(read_l(0x45E), 0x12400u);
  EXPECT_EQ(r[0], 0x100);
  EXPECT_EQ(r[15], 0x7000);
  EXPECT_EQ(on_rte, 0);
  EXPECT_EQ(interrupt_depth, 0);
}

TEST_F(Line4, RteAfterPtermRemembersTheProcessCount) {
  write_w(SSP, 0x2700);
  write_l(SSP + 2, 0x2400);
  plixdos_command = 0x4C;
  plixdos_Pexec_list_ptr = 3;
  Tos = 0;
  handler_only({0x4E73});
  EXPECT_EQ(Tos, 3);
  plixdos_command = 0;
  plixdos_Pexec_list_ptr = 0;
  Tos = 0;
}

TEST_F(Line4, ResetKeepsTheProcessorState) {
  r[3] = 0x1234;
  EXPECT_EQ(step({0x4E70}), 132);
  EXPECT_EQ(fault_, 0);
  EXPECT_EQ(r[3], 0x1234);
  EXPECT_EQ(sr, SR_SUPER | SR_IPL);
  EXPECT_EQ(pc, CODE + 2);
}

class Line4OnStBus : public CpuStepSt {};

// The index modes' two internal cycles share a bus slot with the address calculation.
TEST_F(Line4OnStBus, TimesOnTheBusGrid) {
  const struct {
    const char* text;
    std::initializer_list<uint16_t> words;
    int cycles;
  } cases[] = {
      {"LEA 0(A0,D0.W),A1", {0x43F0, 0x0000}, 16},
      {"PEA 0(A0,D0.W)", {0x4870, 0x0000}, 24},
      {"JSR 0(A0)", {0x4EA8, 0x0000}, 20},
      {"JMP 0(A0)", {0x4EE8, 0x0000}, 12},
      {"JMP 0(A0,D0.W)", {0x4EF0, 0x0000}, 16},
      {"NEGX.B (A0)", {0x4010}, 12},
      {"TAS (A0)", {0x4AD0}, 16},
      {"MOVEM.L D0-D1,-(A7)", {0x48E7, 0xC000}, 24},
      {"TRAP #0", {0x4E40}, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    r[8] = 0x2000;
    EXPECT_EQ(step(c.words), c.cycles);
    EXPECT_EQ(fault_, 0);
    TearDown();
  }
}

}  // namespace
