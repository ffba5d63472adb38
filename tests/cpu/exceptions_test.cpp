// Exception processing: the frames of illegal instructions and of bus and address errors, an
// odd vector, the double bus error, line A and line F, trace, and STOP's wake-up.
#include <gtest/gtest.h>

#include "cpu/cpu_internal.h"
#include "harness/machine.h"

namespace {

constexpr uint32_t CODE = 0x1000, SSP = 0x8000, USP = 0x6000;
constexpr uint32_t HANDLER = 0x3000;  // every vector, unless a test says otherwise

class Exceptions : public ::testing::Test {
protected:
  void SetUp() override {
    machine::Reset();
    for (uint32_t v = 2; v < 48; v++) machine::PokeL(4 * v, HANDLER + 0x10 * v);
    for (uint32_t v = 2; v < 48; v++) machine::PokeW(HANDLER + 0x10 * v, 0x4E71);
  }
  void TearDown() override { machine::Reset(); }

  static uint32_t Handler(int vector) { return HANDLER + 0x10 * uint32_t(vector); }
  static void Code(std::initializer_list<uint16_t> words, uint32_t at = CODE) {
    for (uint16_t w : words) {
      machine::PokeW(at, w);
      at += 2;
    }
  }
  // User mode with its own stack; the supervisor stack waits in other_sp.
  static void EnterUser() {
    sr = 0;
    r[15] = int32_t(USP);
    other_sp = int32_t(SSP);
  }
};

TEST_F(Exceptions, IllegalInstructionFrameAndTime) {
  Code({0x7100});  // MOVEQ with bit 8 set
  for (bool raw : {true, false}) {
    SCOPED_TRACE(raw ? "raw cycles" : "ST bus grid");
    m68k_set_raw_cycles(raw);
    sr = SR_SUPER | 0x0300 | SR_C;
    machine::Start(CODE, SSP);
    const int cycles = machine::Run(1);
    EXPECT_EQ(machine::LastFault(), 4);
    EXPECT_EQ(cycles, raw ? 34 : 36);
    EXPECT_EQ(uint32_t(r[15]), SSP - 6);
    EXPECT_EQ(machine::PeekW(SSP - 6), SR_SUPER | 0x0300 | SR_C) << "stacked SR";
    EXPECT_EQ(machine::PeekL(SSP - 4), CODE) << "stacked PC: the opcode's address";
    EXPECT_EQ(pc, Handler(4));
  }
}

// An odd illegal-instruction vector: the fetch there is an address error, stacked on top.
TEST_F(Exceptions, OddVectorBecomesAddressError) {
  Code({0x7100});
  machine::PokeL(0x10, 0x5001);
  m68k_set_raw_cycles(true);
  machine::Start(CODE, SSP);
  const int cycles = machine::Run(1);
  EXPECT_EQ(uint32_t(r[15]), SSP - 6 - 14);
  EXPECT_EQ(machine::PeekL(SSP - 4), CODE);
  const uint32_t frame = SSP - 20;
  EXPECT_EQ(machine::PeekW(frame) & 0x17, 0x16) << "read, supervisor program";
  EXPECT_EQ(machine::PeekL(frame + 2), 0x5001u) << "bus address: the vector";
  EXPECT_EQ(machine::PeekW(frame + 6), 0x7100) << "IR";
  EXPECT_EQ(pc, Handler(3));
  EXPECT_EQ(cycles, 8 + 4 + 50) << "the short frame's pushes, then the address error";
}

// Faults in user mode stack on the supervisor stack; the status word names the access.
TEST_F(Exceptions, BusErrorFramesInUserMode) {
  struct {
    const char* what;
    std::initializer_list<uint16_t> code;
    uint32_t start;
    uint16_t status_low;  // read bit and function code
    uint32_t address;
  } cases[] = {
      {"data read below 0x800", {0x3038, 0x0100}, CODE, 0x11, 0x100},  // MOVE.W $100.W,D0
      {"data write below 0x800", {0x31C0, 0x0100}, CODE, 0x01, 0x100},  // MOVE.W D0,$100.W
      {"instruction fetch", {}, 0x500000, 0x12, 0x500000},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Code(c.code);
    EnterUser();
    machine::Start(c.start, USP);
    other_sp = int32_t(SSP);
    machine::Run(1);
    EXPECT_EQ(machine::LastFault(), 2);
    EXPECT_TRUE(sr & SR_SUPER);
    EXPECT_EQ(uint32_t(r[15]), SSP - 14);
    EXPECT_EQ(uint32_t(other_sp), USP);
    EXPECT_EQ(machine::PeekW(SSP - 14) & 0x17, c.status_low);
    EXPECT_EQ(machine::PeekL(SSP - 12), c.address);
    EXPECT_EQ(machine::PeekW(SSP - 6) & SR_SUPER, 0) << "stacked SR is the user one";
    EXPECT_EQ(pc, Handler(2));
  }
}

// Addressing modes an instruction lacks are illegal opcodes: nothing of the instruction they
// resemble is charged or done. MOVE to SR is decoded before its privilege check.
TEST_F(Exceptions, IllegalAddressingModesTakeTheIllegalInstructionException) {
  struct {
    const char* what;
    std::initializer_list<uint16_t> code;
    bool user;
    int vector;  // 0: a legal form, run without a fault
  } cases[] = {
      {"ADDI.L #,A3", {0x068B, 0, 1}, false, 4},
      {"SUBI.W #,d16(PC)", {0x047A, 1, 0x10}, false, 4},
      {"CMPI.B #,d8(PC,D0)", {0x0C3B, 1, 0}, false, 4},
      {"CMPI.L #,#", {0x0CBC, 0, 1, 0, 2}, false, 4},
      {"ANDI.L #,# (the byte and word forms act on CCR and SR)", {0x02BC, 0, 1}, false, 4},
      {"ORI.B #,mode 7/5", {0x003D, 1}, false, 4},
      {"EORI.W #,mode 7/7", {0x0A7F, 1}, true, 4},
      {"NBCD A4", {0x480C}, false, 4},
      {"NBCD d16(PC)", {0x483A, 0x10}, false, 4},
      {"NBCD #", {0x483C, 0x12}, false, 4},
      {"BTST #,A0", {0x0808, 1}, false, 4},
      {"BTST #,mode 7/5", {0x083D, 1}, false, 4},
      {"BSET #,#", {0x08FC, 3, 0x1234}, false, 4},
      {"BCLR #,d16(PC)", {0x08BA, 1, 0x10}, false, 4},
      {"BCHG #,A1", {0x0849, 1}, true, 4},
      {"BCHG D0,d16(PC)", {0x017A, 0x10}, false, 4},
      {"BCLR D0,#", {0x01BC, 0x12}, false, 4},
      {"BCHG D0,mode 7/6", {0x017E}, false, 4},
      {"MOVE A0,SR in user mode", {0x46C8}, true, 4},
      {"MOVE mode 7/5,SR in user mode", {0x46FD}, true, 4},
      {"MOVE mode 7/7,SR", {0x46FF}, false, 4},
      {"MOVE D0,SR in user mode: privileged", {0x46C0}, true, 8},
      {"BTST #,d16(PC) is legal", {0x083A, 1, 0x10}, false, 0},
      {"BTST D0,# is legal", {0x013C, 0x12}, false, 0},
      {"ORI.B #,CCR is legal", {0x003C, 0}, false, 0},
  };
  m68k_set_raw_cycles(true);
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Code(c.code);
    const uint16_t old_sr = c.user ? SR_C : SR_SUPER | SR_IPL | SR_C;
    if (c.user) EnterUser();
    sr = old_sr;
    r[8] = r[9] = 0x2000;
    r[12] = 0x2400;
    machine::Start(CODE, c.user ? USP : SSP);
    if (c.user) other_sp = int32_t(SSP);
    const int faults = machine::FaultCount();
    const int cycles = machine::Run(1);
    if (c.vector == 0) {
      EXPECT_EQ(machine::FaultCount(), faults);
      continue;
    }
    EXPECT_EQ(machine::LastFault(), c.vector);
    EXPECT_EQ(cycles, 34);
    EXPECT_EQ(pc, Handler(c.vector));
    EXPECT_EQ(uint32_t(r[15]), SSP - 6);
    EXPECT_EQ(machine::PeekW(SSP - 6), old_sr) << "stacked SR";
    EXPECT_EQ(machine::PeekL(SSP - 4), CODE) << "stacked PC: the opcode's address";
    EXPECT_EQ(r[8], 0x2000);
    EXPECT_EQ(r[12], 0x2400);
  }
  m68k_set_raw_cycles(false);
}

// A supervisor stack too low for the frame, or above 4 MB, resets the machine instead of
// stacking (what the reset itself does is the system core's).
TEST_F(Exceptions, DoubleBusErrorStacksNothing) {
  Code({0x7100});
  for (uint32_t ssp : {4u, 0x400002u}) {
    SCOPED_TRACE(ssp);
    machine::Start(CODE, ssp);
    machine::Run(1);
    EXPECT_EQ(machine::LastFault(), 4);
    EXPECT_NE(uint32_t(r[15]), ssp - 6);
    EXPECT_NE(pc, Handler(4));
  }
}

// A fault while stacking a bus-error frame gives up the frame and takes the vector anyway.
TEST_F(Exceptions, FaultWhileStackingBusErrorFrame) {
  Code({0x3038, 0x0100});  // MOVE.W $100.W,D0
  EnterUser();
  machine::Start(CODE, USP);
  other_sp = 0x7001;  // odd: every push faults
  machine::Run(1);
  EXPECT_EQ(uint32_t(r[15]), 0xF000u);
  EXPECT_EQ(pc, Handler(2));
}

TEST_F(Exceptions, LineAAndLineF) {
  struct {
    uint16_t opcode;
    int vector;
  } cases[] = {{0xA123, 10}, {0xF456, 11}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.opcode);
    Code({0x4E71, c.opcode});
    const int depth = interrupt_depth;
    machine::Start(CODE, SSP);
    machine::Run(1);  // NOP: 4 cycles, so the exception starts on the bus grid
    const int cycles = machine::Run(1);
    EXPECT_EQ(cycles, 36);
    EXPECT_EQ(machine::PeekL(SSP - 4), CODE + 2) << "the opcode's own address";
    EXPECT_EQ(pc, Handler(c.vector));
    EXPECT_EQ(interrupt_depth, c.vector == 10 ? depth + 1 : depth);
  }
}

// RTE into code with T set: the next instruction runs, then the trace exception stacks the
// PC of the one after it.
TEST_F(Exceptions, RteWithTraceTracesTheNextInstruction) {
  const uint32_t target = 0x2000;
  Code({0x7001, 0x7202}, target);  // MOVEQ #1,D0; MOVEQ #2,D1
  Code({0x4E73});                   // RTE
  machine::PokeW(SSP - 6, SR_TRACE | SR_SUPER | 0x0700);
  machine::PokeL(SSP - 4, target);
  machine::Start(CODE, SSP - 6);
  machine::Run(1);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(pc, Handler(9));
  EXPECT_EQ(machine::PeekL(uint32_t(r[15]) + 2), target + 2);
  EXPECT_TRUE(machine::PeekW(uint32_t(r[15])) & SR_TRACE) << "stacked SR keeps T";
  EXPECT_FALSE(sr & SR_TRACE);
}

TEST_F(Exceptions, TracedLineATakesOnlyTheLineAException) {
  Code({0x4E71, 0xA000});
  machine::Start(CODE, SSP);
  sr |= SR_TRACE;
  ioaccess = TRACE_BIT_JUST_SET;  // as left by the instruction that set T
  machine::Run(1);
  EXPECT_EQ(pc, Handler(10));
  EXPECT_EQ(uint32_t(r[15]), SSP - 6);
}

TEST_F(Exceptions, UnstopOnlyWakesAStoppedCpu) {
  machine::Start(CODE, SSP);
  M68000.Unstop();
  EXPECT_EQ(pc, CODE);
  cpu_stopped = true;
  M68000.Unstop();
  EXPECT_FALSE(cpu_stopped);
  EXPECT_EQ(pc, CODE + 4) << "after STOP and its immediate word";
}

// An interrupt or TRAP frame: PC and SR on the supervisor stack, S set, T cleared.
TEST_F(Exceptions, InterruptFromUserMode) {
  machine::Start(0x2000, USP);
  EnterUser();
  sr |= SR_TRACE;
  M68000.Interrupt(Handler(26));
  EXPECT_EQ(sr & (SR_SUPER | SR_TRACE), SR_SUPER);
  EXPECT_EQ(uint32_t(r[15]), SSP - 6);
  EXPECT_EQ(machine::PeekW(SSP - 6), SR_TRACE);
  EXPECT_EQ(machine::PeekL(SSP - 4), 0x2000u);
  EXPECT_EQ(pc, Handler(26));
}

}  // namespace

#include "core/core.h"

namespace {

// Interrupt checks asked for through ioaccess: 0x40 right after the instruction, 0x400 and
// 0x1000 one instruction later. A pending HBL shows when the check runs.
TEST_F(Exceptions, InterruptCheckRequestsAndTheirDelay) {
  struct {
    int request;
    int instructions_before_interrupt;
  } cases[] = {{IOACCESS_FLAG_FOR_CHECK_INTRS, 1},
               {IOACCESS_FLAG_DELAY_MFP, 2},
               {IOACCESS_INTERCEPT_OS, 2}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.request);
    Code({0x4E71, 0x4E71, 0x4E71, 0x4E71});
    machine::Start(CODE, SSP);
    sr = SR_SUPER;  // mask 0: the HBL may come in
    hbl_pending = true;
    vbl_pending = false;
    ioaccess = c.request;  // as left by the instruction before
    int ran = 0;
    while (pc != Handler(26) && ran < 3) {
      machine::Run(1);
      ran++;
    }
    EXPECT_EQ(ran, c.instructions_before_interrupt);
    EXPECT_EQ(pc, Handler(26));
    EXPECT_EQ(machine::PeekL(uint32_t(r[15]) + 2), CODE + 2 * uint32_t(ran));
    ioaccess = 0;
  }
}

}  // namespace
