// The I/O page as 68000 code sees it: which registers exist on which model, the wait states
// of each block, how word and long accesses split, the palette words, and the deferred write
// of read-modify-write destinations.
#include "io_map_fixture.h"

namespace {

using namespace io_test;

TEST_F(IoMap, RegisterBlocksFaultAndWaitByModel) {
  const struct {
    uint32_t address;
    int size;
    Op op;
    int models;  // the models the row is about
    bool fault;
    int cycles;
  } cases[] = {
      // Glue logic and Shifter: no wait; the palette is taken as whole words.
      {0xFF8001, 1, READ, ALL, false, 0},
      {0xFF8010, 1, READ, ALL, true, 0},
      {0xFF8240, 2, READ, ALL, false, 0},
      {0xFF8240, 4, WRITE, ALL, false, 0},
      {0xFF8210, 1, READ, ALL, true, 0},
      {0xFF8280, 2, WRITE, ALL, true, 0},
      // The YM2149: one 4-cycle wait per direction, however many bytes.
      {0xFF8800, 1, READ, ALL, false, 4},
      {0xFF8800, 2, READ, ALL, false, 4},
      {0xFF8800, 4, READ, ALL, false, 4},
      {0xFF8802, 4, WRITE, ALL, false, 4},
      {0xFF88FF, 1, WRITE, ALL, false, 4},
      // DMA sound and Microwire exist only on the STE, and only up to 0xFF893F.
      {0xFF8901, 1, READ, STE, false, 0},
      {0xFF8922, 2, WRITE, STE, false, 0},
      {0xFF8901, 1, READ, NOT_STE, true, 0},
      {0xFF8922, 2, WRITE, NOT_STE, true, 0},
      {0xFF8940, 1, READ, ALL, true, 0},
      {0xFF89FF, 1, WRITE, ALL, true, 0},
      // The blitter is fitted to the STE and the Mega ST4.
      {0xFF8A00, 2, READ, STE | MEGA, false, 0},
      {0xFF8A3C, 2, WRITE, STE | MEGA, false, 0},
      {0xFF8A00, 2, READ, STF | STF8, true, 0},
      {0xFF8A3C, 1, WRITE, STF | STF8, true, 0},
      // 0xFF9000: two bytes answer, the rest of the block is unmapped.
      {0xFF9000, 2, READ, ALL, false, 0},
      {0xFF9001, 1, WRITE, ALL, false, 0},
      {0xFF9002, 1, READ, ALL, true, 0},
      {0xFF9002, 1, WRITE, ALL, true, 0},
      // STE joystick ports: on the STF reads fault and writes vanish.
      {0xFF9202, 1, READ, NOT_STE, true, 0},
      {0xFF9202, 2, WRITE, ALL, false, 0},
      {0xFF9204, 1, WRITE, NOT_STE, false, 0},
      {0xFF9204, 1, WRITE, STE, true, 0},
      // The emulator-detection blocks are unmapped until a program asks for them.
      {0xFF9800, 1, READ, ALL, true, 0},
      {0xFF9BFE, 2, WRITE, ALL, true, 0},
      {0xFFC100, 1, READ, ALL, true, 0},
      {0xFFC100, 4, WRITE, ALL, true, 0},
      // MFP: registers at odd addresses up to 0xFFFA3F, 4 cycles per byte or word.
      {0xFFFA01, 1, READ, ALL, false, 4},
      {0xFFFA00, 2, READ, ALL, false, 4},
      {0xFFFA00, 4, READ, ALL, false, 8},
      {0xFFFA3F, 1, READ, ALL, false, 4},
      {0xFFFA3E, 2, WRITE, ALL, false, 4},
      {0xFFFA00, 1, READ, ALL, true, 0},
      {0xFFFA02, 1, WRITE, ALL, true, 0},
      {0xFFFA40, 2, READ, ALL, true, 0},
      {0xFFFA41, 1, WRITE, ALL, true, 0},
      // ACIAs: 6 cycles per byte or word, which the bus grid stretches to 8.
      {0xFFFC00, 1, READ, ALL, false, 8},
      {0xFFFC04, 2, READ, ALL, false, 8},
      {0xFFFC10, 1, WRITE, ALL, false, 8},
      // 0xFFFD00 answers without doing anything; every other block is unmapped.
      {0xFFFD00, 1, READ, ALL, false, 0},
      {0xFFFDFE, 2, WRITE, ALL, false, 0},
      {0xFF8100, 1, READ, ALL, true, 0},
      {0xFF8400, 2, WRITE, ALL, true, 0},
      {0xFF8700, 1, READ, ALL, true, 0},
      {0xFF9100, 1, READ, ALL, true, 0},
      {0xFFFB00, 1, WRITE, ALL, true, 0},
      {0xFFFE00, 2, READ, ALL, true, 0},
      {0xFFFFFE, 2, READ, ALL, true, 0},
  };
  for (int model = 0; model < VQ_STF_ST_MODELS; model++) {
    for (const auto& c : cases) {
      if (!(c.models & (1 << model))) continue;
      SCOPED_TRACE(testing::Message() << st_model_name[model] << (c.op == READ ? " read." : " write.")
                                      << c.size << " at " << std::hex << c.address);
      VQXOption.STModel = uint8_t(model);
      Outcome o = Access(c.op, c.size, c.address, 0);
      if (c.fault) {
        EXPECT_EQ(o.fault, 2);
        EXPECT_EQ(ExceptionObject.action, c.op == READ ? EA_READ : EA_WRITE);
        EXPECT_EQ(ExceptionObject.address & 0xFFFF00, c.address & 0xFFFF00);
        EXPECT_FALSE(io_word_access) << "a fault inside a word access ends it";
      } else {
        EXPECT_EQ(o.fault, 0);
        EXPECT_EQ(o.cycles, c.cycles);
      }
    }
  }
}

TEST_F(IoMap, WordAndLongAccessesSplitHighByteFirst) {
  mfp_reg[MFPR_GPIP] = 0x5A;
  mfp_reg[MFPR_DDR] = 0;
  EXPECT_EQ(Access(READ, 2, 0xFFFA00).value, 0xFF5Au) << "the MFP's even byte reads 0xFF";
  EXPECT_EQ(Access(READ, 1, 0xFF9000).value, 0xFFu);

  psg_reg[7] = 0x3E;
  Access(WRITE, 1, 0xFF8800, 7);
  EXPECT_EQ(Access(READ, 2, 0xFF8800).value, 0x3EFFu) << "the YM2149 drives only the high half";
  EXPECT_EQ(Access(READ, 4, 0xFF8800).value, 0x3EFFFFFFu);

  // A long write is two word writes; the chip takes the high byte of each.
  Access(WRITE, 4, 0xFF8800, 0x08123F99);
  EXPECT_EQ(psg_reg_select, 8);
  EXPECT_EQ(psg_reg[8], 0x1F);
  Access(WRITE, 2, 0xFF8800, 0x0A0B);
  EXPECT_EQ(psg_reg_select, 10) << "the low byte of a word at the select port is not used";
}

TEST_F(IoMap, PaletteWordsKeepTheModelsColourBits) {
  Access(WRITE, 2, 0xFF8242, 0xFFFF);
  EXPECT_EQ(STpal[1], 0x0FFF);
  EXPECT_EQ(Access(READ, 2, 0xFF8242).value, 0x0FFFu);
  EXPECT_EQ(m68k_image_w(palette_exec_mem + (0xFF828E - 0xFF8242)), 0x0FFF)
      << "code fetched from the palette sees the new word";

  VQXOption.STModel = VQ_STF;
  Access(WRITE, 2, 0xFF825E, 0xFFFF);
  EXPECT_EQ(STpal[15], 0x0777);
  for (int i = 0; i < 8; i++) {
    uint32_t v = Access(READ, 2, 0xFF825E).value;
    EXPECT_EQ(v & ~0x888u, 0x0777u) << "only the unused bits float";
  }

  // Byte writes: the even byte lands on both halves of the bus, the odd one keeps the high.
  VQXOption.STModel = VQ_STE;
  Access(WRITE, 1, 0xFF8240, 0x03);
  EXPECT_EQ(STpal[0], 0x0303);
  Access(WRITE, 1, 0xFF8241, 0x45);
  EXPECT_EQ(STpal[0], 0x0345);
  EXPECT_EQ(Access(READ, 1, 0xFF8240).value, 0x03u);
  EXPECT_EQ(Access(READ, 1, 0xFF8241).value, 0x45u);
}

// The CPU side: one wait per instruction and direction, and read-modify-write destinations
// read before the instruction and written back after it.
TEST_F(IoMap, PsgWaitIsChargedOncePerInstructionAndDirection) {
  const uint32_t ram = 0x2000;
  // MOVEP.L D0,0(A0): four byte writes.
  const std::vector<uint16_t> movep = {0x01C8, 0x0000};
  int to_ram = RunInstruction(movep, ram, 0x080A090B);
  int to_psg = RunInstruction(movep, 0xFF8800, 0x080A090B);
  EXPECT_EQ(to_psg - to_ram, 4);
  EXPECT_EQ(psg_reg[8], 0x0A);
  EXPECT_EQ(psg_reg[9], 0x0B);

  // ADDQ.B #1,(A0): the select port is read, then written after the instruction.
  psg_reg_select = 7;
  const std::vector<uint16_t> addq = {0x5210};
  machine::PokeB(ram, 6);
  int rmw_ram = RunInstruction(addq, ram);
  psg_reg_select = 7;
  psg_reg[7] = 0x0B;
  psg_reg_data = 0x0B;
  int rmw_psg = RunInstruction(addq, 0xFF8800);
  EXPECT_EQ(rmw_psg - rmw_ram, 8) << "one read wait and one write wait";
  EXPECT_EQ(psg_reg_select, 0x0C);
  EXPECT_EQ(ioaccess & (IOACCESS_FLAG_PSG_BUS_JAM_R | IOACCESS_FLAG_PSG_BUS_JAM_W), 0)
      << "the wait flags last one instruction";
}

TEST_F(IoMap, DeferredMfpWriteDelaysTheInterruptCheckByAnInstruction) {
  mfp_reg[MFPR_ISRA] = 0x21;
  // BCLR #0,(A0) on ISRA.
  RunInstruction({0x0890, 0x0000}, 0xFFFA0F);
  EXPECT_EQ(mfp_reg[MFPR_ISRA], 0x20);
  EXPECT_EQ(ioaccess, IOACCESS_FLAG_DELAY_MFP2) << "the check comes after the next instruction";
}

}  // namespace
