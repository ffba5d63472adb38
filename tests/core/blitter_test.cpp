// Blitter: the register file, the busy bit and the interrupt line, bus sharing with the CPU,
// stopping and resuming, CPU faults inside a blit, and the blitter's own bus accesses.
#include <csetjmp>

#include "blitter_fixture.h"
#include "video/video.h"

namespace blit_test {
namespace {

// Word registers as they read back after a word write.
TEST_F(BlitterTest, RegistersReadBackAsWired)
{
  struct Case {
    uint32_t offset;
    uint16_t written, read;
  };
  const Case cases[] = {
      {0x00, 0xA55A, 0xA55A},  // halftone line 0
      {0x1E, 0x1234, 0x1234},  // halftone line 15
      {0x20, 0xFFFF, 0xFFFE},  // source X increment: even
      {0x22, 0x0003, 0x0002},  // source Y increment
      {0x24, 0x12FF, 0x00FF},  // source address bits 16-23
      {0x26, 0x5679, 0x5678},  // source address bits 0-15: even
      {0x28, 0x8001, 0x8001},  // end masks
      {0x2A, 0x7FFE, 0x7FFE},
      {0x2C, 0x0F0F, 0x0F0F},
      {0x2E, 0x8001, 0x8000},  // destination X increment
      {0x30, 0x0101, 0x0100},  // destination Y increment
      {0x32, 0xABCD, 0x00CD},  // destination address bits 16-23
      {0x34, 0x0101, 0x0100},
      {0x36, 0x0000, 0x0000},  // X count as programmed
      {0x38, 0x0102, 0x0102},  // Y count
      {0x3A, 0xFFFF, 0x030F},  // HOP 2 bits, OP 4 bits
      {0x3C, 0x7F7F, 0x6F4F},  // line, smudge, hog (no busy) / skew, NFSR
      {0x3E, 0xFFFF, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "register 0xFF8A" << std::hex << c.offset);
    reg_w(c.offset, c.written);
    EXPECT_EQ(reg_rw(c.offset), c.read);
  }
  EXPECT_EQ(Blit.XCounter, 65536) << "X count 0 is a 65536-word line";
  reg_w(0x38, 0);
  EXPECT_EQ(Blit.YCount, 65536) << "Y count 0 is 65536 lines";
  EXPECT_EQ(reg_rw(0x38), 0);
}

// Everything below 0xFF8A3A is wired for words: a lone byte write changes nothing; the HOP,
// OP and control bytes take bytes.
TEST_F(BlitterTest, WordRegistersIgnoreByteWrites)
{
  for (uint32_t offset : {0x00u, 0x21u, 0x23u, 0x26u, 0x29u, 0x2Fu, 0x35u, 0x36u, 0x37u, 0x38u,
                          0x39u}) {
    SCOPED_TRACE(testing::Message() << "byte 0xFF8A" << std::hex << offset);
    SetUp();
    reg_w(0x00, 0);
    reg_b(offset, 0x42);
    EXPECT_EQ(reg_rw(offset & ~1u), 0) << "byte write ignored";
    reg_w(offset & ~1u, 0x4242);
    EXPECT_NE(reg_rw(offset & ~1u), 0) << "the word write takes";
    TearDown();
  }
  SetUp();
  reg_b(0x3A, 0xFE);
  reg_b(0x3B, 0xF6);
  reg_b(0x3D, 0xC7);
  EXPECT_EQ(reg_rw(0x3A), 0x0206);
  EXPECT_EQ(Blit.Skew, 7);
  EXPECT_TRUE(Blit.NFSR && Blit.FXSR);
}

TEST_F(BlitterTest, BusErrorsWhereNoRegisterAnswers)
{
  struct Case {
    int model;
    uint32_t address;
    bool write, fault;
  };
  const Case cases[] = {
      {VQ_STF, 0xFF8A00, false, true},      {VQ_STF, 0xFF8A3C, true, true},
      {VQ_STF_8MHZ, 0xFF8A20, false, true}, {VQ_MEGA_ST4, 0xFF8A3C, false, false},
      {VQ_MEGA_ST4, 0xFF8A3B, true, false}, {VQ_STE, 0xFF8A40, false, true},
      {VQ_STE, 0xFF8AFF, true, true},       {VQ_STE, 0xFF8A3F, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " address " << std::hex
                                    << c.address << (c.write ? " write" : " read"));
    VQXOption.STModel = c.model;
    jmp_buf* previous = pJmpBuf;
    jmp_buf jb;
    ExceptionObject.bombs = 0;
    if (setjmp(jb) == 0) {
      pJmpBuf = &jb;
      if (c.write)
        Blitter_IO_WriteB(c.address, 0);
      else
        Blitter_IO_ReadB(c.address);
    }
    pJmpBuf = previous;
    if (c.fault) {
      EXPECT_EQ(ExceptionObject.bombs, 2);
      EXPECT_EQ(ExceptionObject.address, c.address);
      EXPECT_EQ(ExceptionObject.action, c.write ? EA_WRITE : EA_READ);
    } else {
      EXPECT_EQ(ExceptionObject.bombs, 0);
    }
  }
}

// A blit starts only with lines to do: after one has ended Y count is 0 and the busy bit
// alone starts nothing.
TEST_F(BlitterTest, BusyBitNeedsLinesToStart)
{
  reg_b(0x3C, 0x80);
  EXPECT_FALSE(ioaccess & IOACCESS_FLAG_DO_BLIT) << "Y count 0 after reset";
  program(Regs());
  go(0x40);
  ASSERT_FALSE(Blit.Busy);
  ioaccess = 0;
  reg_b(0x3C, 0xC0);
  EXPECT_FALSE(ioaccess & IOACCESS_FLAG_DO_BLIT) << "the ended blit left Y count 0";
  EXPECT_FALSE(Blit.Busy);
}

// GPIP 3 is high while the blit is busy (a stop request holds it there) and falls at its end,
// which with the MFP's blitter channel enabled is taken as an interrupt.
TEST_F(BlitterTest, InterruptLineFollowsBusy)
{
  mfp_write_reg(MFPR_IERB, 0x08);
  mfp_write_reg(MFPR_IMRB, 0x08);
  mfp_write_reg(MFPR_VR, MFP_VECTOR_BASE);
  sr = 0x2500;
  Regs s;
  s.x_count = 4;
  s.y_count = 2;
  start_with_the_loop_stopped(s, 0x40);
  EXPECT_TRUE(Blit.Busy);
  EXPECT_TRUE(gpip3());
  EXPECT_EQ(reg_rw(0x3C) >> 8, 0xC0) << "busy and hog read back";
  EXPECT_EQ(pc, CPU_LOOP);

  runstate = 0;
  Blitter_Draw();
  EXPECT_FALSE(Blit.Busy);
  EXPECT_FALSE(gpip3());
  check_for_interrupts_pending();
  EXPECT_EQ(pc, MFP_HANDLER) << "blitter-done interrupt taken";
}

// Writing the busy bit clear stops a blit at once; writing it set while busy hands the bus
// back to the blitter for a full turn.
TEST_F(BlitterTest, BusyBitWritesWhileBusy)
{
  Regs s;
  s.x_count = 4;
  s.y_count = 3;
  start_with_the_loop_stopped(s, 0);
  ASSERT_TRUE(Blit.Busy);
  Blit.HasBus = false;
  int swap = Blit.TimeToSwapBus;
  reg_b(0x3C, 0x80);
  EXPECT_TRUE(Blit.HasBus);
  EXPECT_EQ(Blit.TimeToSwapBus, time_add(swap, 260));
  EXPECT_EQ(Blit.TimeToCheckIrq, time_add(swap, 64));

  reg_b(0x3C, 0x00);
  EXPECT_FALSE(Blit.Busy);
  EXPECT_FALSE(gpip3());
  EXPECT_EQ(reg_rw(0x38), 3) << "no line was done";
}

// One scanline-plan event that asks for a stop.
void stop_event()
{
  runstate = 1;
  screen_event_pointer++;
}
void later_event() { screen_event_pointer++; }

// From now on the scanline plan asks for a stop AT cycles on, then waits long.
screen_event_struct stop_plan[3];
void plan_stop_at(int at)
{
  stop_plan[0] = {at, stop_event};
  stop_plan[1] = {1000000, later_event};
  stop_plan[2] = {0, nullptr};
  cpu_time_of_start_of_event_plan = time_now();
  screen_event_pointer = stop_plan;
  prepare_event_again();
}

// A stop request leaves the blit busy where it was; the next Blitter_Draw finishes it with
// the same result as an uninterrupted blit.
TEST_F(BlitterTest, StoppedBlitResumesWhereItLeftOff)
{
  std::vector<uint16_t> src;
  for (int i = 0; i < 120; i++) src.push_back(uint16_t(0x1000 + i));
  set_ram_words(SRC, src);
  Regs s;
  s.x_count = 40;
  s.y_count = 3;
  program(s);
  plan_stop_at(300);

  go(0x40);
  ASSERT_TRUE(Blit.Busy) << "stopped mid-blit";
  EXPECT_EQ(reg_rw(0x38), 3) << "still in the first line";
  EXPECT_LT(Blit.XCounter, 40);
  runstate = 0;
  Blitter_Draw();
  EXPECT_FALSE(Blit.Busy);
  EXPECT_EQ(ram_words(DST, 120), src);
}

// Shared mode: blitter and CPU take turns, so the CPU's loop runs and the blit takes about
// twice as long. Hog mode: the CPU waits to the end.
TEST_F(BlitterTest, SharedModeLetsTheCpuRun)
{
  Regs s;
  s.x_count = 100;
  program(s);
  int hog = cycles([this] { go(0x40); });
  EXPECT_EQ(frames::read_ram_long(LOOP_COUNTER), 0u);
  EXPECT_EQ(hog, 8 + 100 * 8);

  program(s);
  int shared = cycles([this] { go(0); });
  EXPECT_FALSE(Blit.Busy);
  EXPECT_GT(frames::read_ram_long(LOOP_COUNTER), 0u);
  EXPECT_GT(shared, hog + 3 * 260 - 64);
  EXPECT_LT(shared, hog + 3 * 260 + 64);
}

// A pending MFP interrupt reaches the CPU within a shared-mode blit, whose handler then runs
// in the CPU's turn; in hog mode it waits for the end of the blit.
TEST_F(BlitterTest, InterruptsDuringSharedBlitOnly)
{
  for (uint8_t ctrl : {uint8_t(0x00), uint8_t(0x40)}) {
    const bool hog = ctrl != 0;
    SCOPED_TRACE(hog ? "hog" : "shared");
    SetUp();
    mfp_write_reg(MFPR_IERA, 0x20);  // timer A channel
    mfp_write_reg(MFPR_IMRA, 0x20);
    mfp_write_reg(MFPR_VR, MFP_VECTOR_BASE);
    mfp_reg[MFPR_IPRA] = 0x20;
    sr = 0x2500;
    Regs s;
    s.x_count = 100;
    program(s);
    go(ctrl);
    EXPECT_FALSE(Blit.Busy);
    EXPECT_EQ(frames::read_ram_long(MFP_COUNTER), hog ? 0u : 1u) << "handler ran during the blit";
    if (hog) {
      EXPECT_EQ(pc, MFP_HANDLER) << "taken after the blit";
    }
    TearDown();
  }
}

// The CPU faults in its turn: the exception is taken inside the blit, which goes on to its
// end under the caller's own jump buffer.
TEST_F(BlitterTest, CpuFaultDuringBlitKeepsTheBlitGoing)
{
  std::vector<uint16_t> src;
  for (int i = 0; i < 100; i++) src.push_back(uint16_t(0x5000 + i));
  set_ram_words(SRC, src);
  M68000.SetPC(CPU_FAULT);
  Regs s;
  s.x_count = 100;
  program(s);
  jmp_buf* previous = pJmpBuf;
  jmp_buf jb;
  if (setjmp(jb)) {
    pJmpBuf = previous;
    FAIL() << "the fault left the blit";
  }
  pJmpBuf = &jb;
  go(0);
  EXPECT_EQ(pJmpBuf, &jb);
  pJmpBuf = previous;
  EXPECT_EQ(frames::read_ram_long(frames::ILLEGAL_COUNTER), 1u);
  EXPECT_FALSE(Blit.Busy);
  EXPECT_FALSE(gpip3());
  EXPECT_EQ(ram_words(DST, 100), src);
  EXPECT_GT(frames::read_ram_long(LOOP_COUNTER), 0u) << "the CPU went on after the handler";
}

// A run resumes the blit a stop interrupted, and a CPU fault inside it does not strand it.
TEST_F(BlitterTest, RunResumesStoppedBlit)
{
  Regs s;
  s.x_count = 100;
  s.op = 15;
  start_with_the_loop_stopped(s, 0);
  ASSERT_TRUE(Blit.Busy);
  M68000.SetPC(CPU_FAULT);
  plan_stop_at(20000);
  run();
  EXPECT_EQ(runstate, 2);
  EXPECT_FALSE(Blit.Busy);
  EXPECT_EQ(frames::read_ram_long(frames::ILLEGAL_COUNTER), 1u);
  EXPECT_EQ(ram_words(DST, 100), std::vector<uint16_t>(100, 0xFFFF));
}

// The blitter's own accesses: RAM above the first 8 bytes, ROM read-only, unmapped space all
// ones, and I/O bus errors absorbed without a CPU exception.
TEST_F(BlitterTest, OwnBusAccesses)
{
  rom_addr = 0xFC0000;
  tos_len = 0x30000;
  ASSERT_TRUE(make_Rom());
  std::memset(Rom, 0, tos_len);
  uint16_t rom_word = 0xBEEF;
  std::memcpy(Rom_End_minus_2 - 0x100, &rom_word, 2);
  set_ram_word(0x4, 0x0404);

  Blitter_DPoke(0x000004, 0x1111);
  EXPECT_EQ(ram_word(0x4), 0x0404) << "first 8 bytes of RAM";
  Blitter_DPoke(0x000008, 0x2222);
  EXPECT_EQ(ram_word(0x8), 0x2222);
  EXPECT_EQ(Blitter_DPeek(0x01000008), 0x2222) << "24-bit bus";
  EXPECT_EQ(Blitter_DPeek(0xFC0100), 0xBEEF);
  Blitter_DPoke(0xFC0100, 0x3333);
  EXPECT_EQ(Blitter_DPeek(0xFC0100), 0xBEEF) << "ROM ignores writes";
  EXPECT_EQ(Blitter_DPeek(0x400000), 0xFFFF) << "no RAM there";
  EXPECT_EQ(Blitter_DPeek(0xFA0000), 0xFFFF) << "no cartridge";

  jmp_buf* previous = pJmpBuf;
  pJmpBuf = nullptr;
  uint32_t pc_before = pc;
  EXPECT_EQ(Blitter_DPeek(0xFF8A40), 0xFFFF) << "bus error read";
  Blitter_DPoke(0xFF8A40, 0);
  EXPECT_EQ(pJmpBuf, nullptr);
  EXPECT_EQ(pc, pc_before) << "no exception reached the CPU";
  pJmpBuf = previous;
  free_Rom();
}

// A destination in the I/O page goes through the I/O map word by word: here the palette.
TEST_F(BlitterTest, BlitIntoPaletteRegisters)
{
  set_ram_words(SRC, {0x0777, 0x0123, 0x0456});
  Regs s;
  s.dst = 0xFF8240;
  s.x_count = 3;
  program(s);
  go(0x40);
  EXPECT_EQ(STpal[0], 0x0777);
  EXPECT_EQ(STpal[1], 0x0123);
  EXPECT_EQ(STpal[2], 0x0456);
}

}  // namespace
}  // namespace blit_test
