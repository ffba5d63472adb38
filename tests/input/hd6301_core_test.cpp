// The HD6301 core around its instructions: timer and output compare, the register window,
// interrupt entry and priority, slices with their give-back, crashes and restarts, and the
// saved-state block.
#include "input/hd6301_fixture.h"

namespace {

using namespace t6301;
using namespace hd6301;

// The helpers set up state behind the instructions' back. Words are stored high byte first, and
// set_word() and frc() go straight to iram, so none of the side effects of mem_putb and mem_getb
// take place.
class Hd6301Core : public Hd6301Test {
protected:
  void vector(uint16_t at, uint16_t to)
  {
    mem[at] = uint8_t(to >> 8);
    mem[at + 1] = uint8_t(to);
  }
  uint16_t frc() { return uint16_t(iram[FRCH] << 8 | iram[FRCL]); }
  void set_word(int reg, uint16_t v)
  {
    iram[reg] = uint8_t(v >> 8);
    iram[reg + 1] = uint8_t(v);
  }
  // NOPs from FROM to TO (exclusive).
  void nops(uint16_t from, uint16_t to) { std::memset(mem + from, 0x01, to - from); }
};

TEST_F(Hd6301Core, TimerCountsChargedCyclesAndSetsOcfOnReachingTheCompareValue)
{
  struct Case {
    const char* what;
    uint16_t frc, ocr;
    Line line;
    bool want_ocf;
    uint16_t want_frc;
  };
  // OCF is wanted whenever the count ends at or beyond the compare value, even if it began there.
  // SWI adds 12 to $FFF8, giving $10004, which is beyond $0005 although the counter then wraps to
  // $0004. MUL adds 7 to $0200, already past $0100.
  const Case cases[] = {
      {"short of the compare value", 0x00FE, 0x0100, {nullptr, "NOP", INH}, false, 0x00FF},
      {"reaching it", 0x00FF, 0x0100, {nullptr, "NOP", INH}, true, 0x0100},
      {"past it and wrapping", 0xFFF8, 0x0005, {nullptr, "SWI", INH}, true, 0x0004},
      {"still beyond it", 0x0200, 0x0100, {nullptr, "MUL", INH}, true, 0x0207},
  };
  for (const Case& c : cases) {
    SetUp();
    code({c.line});
    set_word(FRCH, c.frc);
    set_word(OCRH, c.ocr);
    steps();
    EXPECT_EQ(bool(iram[TCSR] & TCSR_OCF), c.want_ocf) << c.what;
    EXPECT_EQ(frc(), c.want_frc) << c.what;
  }
}

TEST_F(Hd6301Core, OcfClearsOnACompareWriteOnlyAfterTcsrWasReadWithIt)
{
  iram[TCSR] = TCSR_OCF;
  mem_putb(OCRH, 0xF0);
  EXPECT_TRUE(iram[TCSR] & TCSR_OCF) << "no TCSR read before";
  // Reading TCSR while OCF is set arms the clearing, and the OCRL write below uses it. OCF is then
  // put back directly in iram, without a read, so the last compare write must leave it set.
  mem_getb(TCSR);
  mem_putb(TCSR, 0x1F);
  EXPECT_EQ(iram[TCSR], TCSR_OCF | 0x1F) << "writes replace bits 0-4 only";
  mem_putb(OCRL, 0x00);
  EXPECT_FALSE(iram[TCSR] & TCSR_OCF);
  iram[TCSR] = TCSR_OCF;
  mem_putb(OCRH, 0xF0);
  EXPECT_TRUE(iram[TCSR] & TCSR_OCF) << "the latch is used up";
}

TEST_F(Hd6301Core, RegisterWindowRoutesEachKindOfRegister)
{
  set_word(FRCH, 0x1234);
  mem_putb(FRCH, 0xFF);
  EXPECT_EQ(frc(), 0x1234) << "FRC high ignores writes";
  mem_putb(FRCL, 0x56);
  EXPECT_EQ(frc(), 0x1256);
  mem_putb(DDR3, 0xF0);
  EXPECT_EQ(mem_getb(DDR3), 0xFF) << "direction registers read as $FF";
  // $0F XOR the direction $F0 gives $FF.
  mem_putb(P3, 0x0F);
  EXPECT_EQ(mem_getb(P3), 0xFF) << "port 3 keeps the value XOR its direction";
  EXPECT_EQ(mem_getb(TDR), 0xFF);
  mem_putb(RDR, 0x77);
  EXPECT_EQ(iram[RDR], 0x00);
  mem_putb(RMCR, 0x0C);
  EXPECT_EQ(mem_getb(RMCR), 0x0C);
  mem_putb(0x15, 0x99);
  EXPECT_EQ(mem[0x15], 0x99) << "past the window is plain memory";

  // Indexed addresses wrap: X = $FFF0 plus $20 is RMCR.
  code({{nullptr, "AIM", IND, 0x03, 0x20}});
  // $FFF0 + $20 = $10010, which wraps to $0010. AIM then ANDs $03 with the $0C written above,
  // leaving 0.
  regs.x = 0xFFF0;
  steps();
  EXPECT_EQ(iram[RMCR], 0x00);
  EXPECT_EQ(mem[0x10], 0x00);
}

TEST_F(Hd6301Core, WordsAndStacksWrapWithinTheAddressSpace)
{
  code({{nullptr, "LDX", EXT, 0xFFFF}, {nullptr, "PSHA", INH}, {nullptr, "PSHA", INH}});
  mem[0xFFFF] = 0x12;
  // The first push stores at $0000, inside the register window, and wraps SP to $FFFF; the second
  // overwrites the $12 planted there for LDX.
  regs.sp = 0x0000;
  regs.a = 0xA5;
  steps();
  EXPECT_EQ(regs.x, 0x12FF) << "the low byte comes from $0000, DDR1";
  steps();
  EXPECT_EQ(iram[DDR1], 0xA5);
  EXPECT_EQ(regs.sp, 0xFFFF);
  steps();
  EXPECT_EQ(mem[0xFFFF], 0xA5);
}

TEST_F(Hd6301Core, OutputCompareComesBeforeTheSerialInterruptAndEntryCosts12Cycles)
{
  vector(VEC_OCF, 0xF100);
  vector(VEC_SCI, 0xF200);
  // Reading TCSR and then writing OCRH is what clears OCF. Without that pair the request would
  // still stand after RTI and be taken again ahead of the serial one.
  code({{nullptr, "LDAA", DIR, TCSR}, {nullptr, "STAA", DIR, OCRH}, {nullptr, "RTI", INH}}, 0xF100);
  code({{nullptr, "LDAA", DIR, RDR}, {nullptr, "STAA", DIR, 0x90}, {nullptr, "RTI", INH}}, 0xF200);
  regs.ccr = 0x01;
  regs.a = 0x11;
  regs.x = 0x2233;
  iram[TCSR] = TCSR_OCF | TCSR_EOCI;
  iram[TRCSR] = TRCSR_RIE | TRCSR_RE;
  hd6301_transmit_byte(0x42);

  // This step does nothing but stack the registers and load the vector: PC stands at the routine's
  // first instruction, which has not run.
  EXPECT_EQ(steps(), 12u);
  EXPECT_EQ(regs.pc, 0xF100);
  EXPECT_EQ(regs.sp, 0x00F8);
  EXPECT_TRUE(regs.ccr & CC_I);
  EXPECT_EQ(ExecutingInt, EXECUTING_INT);
  // CCR with bits 6-7 set, B, A, X, PC.
  const uint8_t stacked[] = {0xC1, 0x00, 0x11, 0x22, 0x33, 0xF0, 0x00};
  // The seven bytes fill $F9 to $FF with CCR lowest, as it is pushed last. CCR $01 becomes $C1,
  // and the return address $F000 lies at $FE and $FF.
  for (int i = 0; i < 7; i++) EXPECT_EQ(mem[0xF9 + i], stacked[i]) << "stack byte " << i;

  steps(3);
  EXPECT_EQ(regs.pc, 0xF000);
  EXPECT_EQ(regs.ccr, 0xC1) << "RTI restores the stacked CCR";
  EXPECT_EQ(ExecutingInt, FINISHED_EXECUTING_INT);
  EXPECT_FALSE(iram[TCSR] & TCSR_OCF);
  // The interrupted program gets no instruction in between: PC is still $F000 when the serial
  // interrupt is taken.
  EXPECT_EQ(steps(), 12u);
  EXPECT_EQ(regs.pc, 0xF200) << "the serial interrupt follows";
  steps(3);
  EXPECT_EQ(mem[0x90], 0x42);
  EXPECT_EQ(regs.pc, 0xF000);
}

TEST_F(Hd6301Core, UndefinedOpcodesTrapThroughTheirVector)
{
  vector(VEC_TRAP, 0xF300);
  mem[0xF000] = 0x41;
  EXPECT_EQ(steps(), 12u);
  EXPECT_EQ(regs.pc, 0xF300);
  EXPECT_EQ(mem[0xFF], 0x01) << "the return address is the byte after the opcode";
}

TEST_F(Hd6301Core, SliceOvershootIsRepaidAtMost20CyclesASlice)
{
  vector(VEC_RESET, 0xF000);
  // 63 NOPs, then a 6-cycle INC: 5 cycles over a 64-cycle budget.
  nops(0xF000, 0xF03F);
  code({{nullptr, "INC", EXT, 0x0090}}, 0xF03F);
  nops(0xF042, 0xF800);
  // 63 + 6 = 69 cycles, 5 over. The next slice gives them back, 64 - 5 = 59, and the third has its
  // full 64 again.
  EXPECT_EQ(hd6301_run_cycles(64), 69);
  EXPECT_EQ(hd6301_run_cycles(64), 59);
  EXPECT_EQ(hd6301_run_cycles(64), 64);

  // An interrupt routine entered at cycle 63 runs to its RTI: 50 over.
  SetUp();
  vector(VEC_SWI, 0xF400);
  nops(0xF000, 0xF03F);
  mem[0xF03F] = 0x3F;  // SWI
  nops(0xF040, 0xF400);
  nops(0xF400, 0xF400 + 29);
  mem[0xF400 + 29] = 0x3B;  // RTI
  // 63 NOPs, 12 cycles for SWI, 29 NOPs and 10 for RTI make 114. The 50 over are repaid as 20, 20
  // and 10, hence slices of 44, 44 and 54 before 64 returns.
  EXPECT_EQ(hd6301_run_cycles(64), 114);
  EXPECT_EQ(regs.pc, 0xF040);
  EXPECT_EQ(ExecutingInt, 0);
  EXPECT_EQ(hd6301_run_cycles(64), 44);
  EXPECT_EQ(hd6301_run_cycles(64), 44);
  EXPECT_EQ(hd6301_run_cycles(64), 54);
  EXPECT_EQ(hd6301_run_cycles(64), 64);
}

TEST_F(Hd6301Core, AnInterruptRoutineThatNeverReturnsEndsItsSliceAtTheBound)
{
  vector(VEC_SWI, 0xF400);
  mem[0xF000] = 0x3F;  // SWI
  code({{"self", "BRA", REL, "self"}}, 0xF400);
  int run = hd6301_run_cycles(64);
  EXPECT_GE(run, INTERRUPT_SLICE_LIMIT);
  // BRA takes 3 cycles, so a slice passes its bound by 2 at most. The later slices have 64 - 20 =
  // 44 to spend, even inside the routine. The loop count relies on INTERRUPT_SLICE_LIMIT leaving
  // more overshoot than ten slices can repay.
  EXPECT_LT(run, INTERRUPT_SLICE_LIMIT + 3);
  for (int slice = 0; slice < 10; slice++) {
    int n = hd6301_run_cycles(64);
    EXPECT_GE(n, 44);
    EXPECT_LE(n, 46) << "later slices keep their budget while the overshoot is repaid";
  }
  EXPECT_EQ(regs.pc & 0xFFF0, 0xF400) << "the routine goes on";
}

TEST_F(Hd6301Core, AJumpBelow0x80CrashesButASliceStartingThereRestarts)
{
  vector(VEC_RESET, 0xF000);
  code({{nullptr, "LDAA", IMM, 0x5A}, {"spin", "BRA", REL, "spin"}});
  code({{nullptr, "JMP", EXT, 0x0050}}, 0xF800);
  code({{nullptr, "LDAA", IMM, 0x33}, {"stay", "BRA", REL, "stay"}}, 0x0080);
  struct Case {
    uint16_t pc;
    uint8_t want_a;  // $5A: restarted at the reset vector
  };
  // $0080 runs in place and loads $33; the other three addresses are no valid start and lead to
  // the code at $F000.
  const Case cases[] = {{0x0050, 0x5A}, {0x0200, 0x5A}, {0xEFFF, 0x5A}, {0x0080, 0x33}};
  for (const Case& c : cases) {
    regs.pc = c.pc;
    // With A cleared, $5A or $33 must come from this slice; clearing the crash flag and the debt
    // keeps one case from affecting the next.
    regs.a = 0;
    Crashed6301 = give_back = 0;
    EXPECT_GE(hd6301_run_cycles(64), 64) << std::hex << c.pc;
    EXPECT_EQ(regs.a, c.want_a) << std::hex << c.pc;
  }

  regs.pc = 0xF800;
  EXPECT_EQ(hd6301_run_cycles(64), -1) << "mid-slice the fetch at $0050 crashes";
  EXPECT_EQ(regs.pc, 0x0050);
  // PC still stands at $0050, where a slice would restart a running core, as the first case shows.
  // After a crash it must not: the result stays -1 until a reset.
  for (int slice = 0; slice < 5; slice++)
    EXPECT_EQ(hd6301_run_cycles(64), -1) << "and the core stays down";
  HD6301.ResetChip(0);
  EXPECT_EQ(regs.pc, 0xF000);
  // LDAA takes 2 cycles and BRA 3, so the first total to reach 64 is 2 + 21 * 3 = 65.
  int run = hd6301_run_cycles(64);
  EXPECT_GE(run, 64) << "a reset with the model on restarts it";
  EXPECT_LT(run, 64 + 3) << "with a slice of its usual length";
}

TEST_F(Hd6301Core, ResetLoadsTheVectorAndClearsTheCountersButKeepsRegisters)
{
  vector(VEC_RESET, 0xF123);
  regs = {0x11, 0x22, 0x3333, 0x0044, 0xF000, 0, 0x00};
  cpu.cycles = 999;
  mem[0x90] = 0x77;
  iram[TRCSR] = 0x1A;
  iram[P3] = 0x55;
  hd6301_reset(0);
  EXPECT_EQ(regs.pc, 0xF123);
  EXPECT_EQ(regs.ccr, CC_I);
  EXPECT_EQ(regs.a, 0x11);
  EXPECT_EQ(regs.x, 0x3333);
  EXPECT_EQ(cpu.cycles, 0u);
  EXPECT_EQ(cpu.reset_mark, 255);
  EXPECT_EQ(iram[TRCSR], TRCSR_TDRE);
  EXPECT_EQ(iram[P3], 0x55) << "the register window keeps its contents";
  EXPECT_EQ(mem[0x90], 0x77) << "a warm reset keeps the internal RAM";
  // The argument 1 makes the reset a cold one, which clears the internal RAM too.
  hd6301_reset(1);
  EXPECT_EQ(mem[0x90], 0x00);
}

TEST_F(Hd6301Core, SavedStateBlockRoundTripsTheCore)
{
  regs = {0xA1, 0xB2, 0xC3D4, 0x00E5, 0xF6A7, 0, 0xD5};
  cpu.reset_mark = 255;
  cpu.cycles = 0x12345678;
  cpu.running = 1;
  // Multiplying by the odd number 7 gives 128 different bytes, so a shifted or swapped byte shows
  // up.
  for (int i = 0x80; i < 0x100; i++) mem[i] = uint8_t(i * 7);
  for (int i = 0; i < IREG_COUNT; i++) iram[i] = uint8_t(0x40 + i);
  rxinterrupts = 1;
  uint8_t block[200];
  std::memset(block, 0xEE, sizeof(block));
  ASSERT_EQ(hd6301_load_save(1, block), 177);
  // Words are stored low byte first. The registers come first, then reset_mark at 18, cycles at 20
  // and running at 24, the 128 bytes of RAM from $80 at 28, and the 21 window registers at 156: 28
  // + 128 + 21 = 177. Byte 177 must keep its $EE, as nothing may be written past the returned
  // size.
  const std::vector<std::pair<int, int>> at = {
      {0, 0xA1}, {1, 0xB2}, {2, 0}, {3, 0}, {4, 0xD4}, {5, 0xC3}, {6, 0xE5}, {7, 0x00},
      {8, 0xA7}, {9, 0xF6}, {10, 0}, {12, 0xD5}, {13, 0}, {15, 0}, {18, 255}, {19, 0},
      {20, 0x78}, {23, 0x12}, {24, 1}, {27, 0}, {28, 0x80 * 7 & 0xFF}, {155, 0xFF * 7 & 0xFF},
      {156, 0x40}, {176, 0x54}, {177, 0xEE}};
  for (auto [offset, value] : at) EXPECT_EQ(block[offset], value) << "offset " << offset;

  // All of it is wiped first, so the values checked below can come from nowhere but the block.
  regs = {};
  cpu = {};
  std::memset(mem + 0x80, 0, 0x80);
  std::memset(iram, 0, sizeof(iram));
  rxinterrupts = 0;
  ASSERT_EQ(hd6301_load_save(0, block), 177);
  EXPECT_EQ(regs.a, 0xA1);
  EXPECT_EQ(regs.b, 0xB2);
  EXPECT_EQ(regs.x, 0xC3D4);
  EXPECT_EQ(regs.sp, 0x00E5);
  EXPECT_EQ(regs.pc, 0xF6A7);
  EXPECT_EQ(regs.ccr, 0xD5);
  EXPECT_EQ(cpu.cycles, 0x12345678u);
  EXPECT_EQ(cpu.running, 1);
  EXPECT_EQ(cpu.reset_mark, 255);
  for (int i = 0x80; i < 0x100; i++) ASSERT_EQ(mem[i], uint8_t(i * 7)) << i;
  for (int i = 0; i < IREG_COUNT; i++) ASSERT_EQ(iram[i], 0x40 + i) << i;
  EXPECT_EQ(rxinterrupts, 0) << "the receive buffer is not in the block";

  // Once the core is destroyed there is nothing to save, and the size returned is 0. hd6301_init
  // hands back the memory pointer, so mem is set again afterwards.
  hd6301_destroy();
  EXPECT_EQ(hd6301_load_save(1, block), 0);
  testing::internal::CaptureStdout();
  mem = hd6301_init();
  testing::internal::GetCapturedStdout();
}

}  // namespace
