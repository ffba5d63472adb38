// The I/O page as 68000 code sees it: which registers exist on which model, the wait states
// of each block, how word and long accesses split, the YM2149's selection and masks, the STE
// DMA sound registers and the Microwire interface.
#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"
#include "cpu/cpu_internal.h"
#include "harness/machine.h"
#include "input/input.h"
#include "sound/sound.h"
#include "video/video.h"

namespace {

constexpr int kAlignedCycles = 1 << 20;
constexpr int STE = 1 << VQ_STE, STF = 1 << VQ_STF, MEGA = 1 << VQ_MEGA_ST4,
              STF8 = 1 << VQ_STF_8MHZ;
constexpr int ALL = STE | STF | MEGA | STF8, NOT_STE = ALL & ~STE;

enum Op { READ, WRITE };

struct Outcome {
  int fault;   // exception number, 0 for none
  int cycles;  // charged from a cycle count on the 4-cycle grid
  uint32_t value;
};

class IoMap : public ::testing::Test {
protected:
  void SetUp() override {
    machine::Reset();
    VQXOption.Init();
    ioaccess = 0;
    psg_reg_select = 0;
    psg_reg_data = 0;
    for (int i = 0; i < 16; i++) psg_reg[i] = 0;
    stick[6] = stick[7] = 0;
    microwire_reset();
    MicroWire_Mask = 0x07FF;
    MicroWire_Data = 0;
  }
  void TearDown() override {
    VQXOption.Init();
    psg_reg[14] = 0xFF;
    dma_sound_control = 0;
    dma_sound_set_mode(0x80);
    stick[6] = stick[7] = 0;
    microwire_reset();
  }

  static Outcome Access(Op op, int size, uint32_t address, uint32_t value = 0) {
    ioaccess = 0;
    cpu_cycles = kAlignedCycles;
    volatile uint32_t result = 0;
    int fault = machine::CatchFault([&] {
      if (op == READ)
        result = size == 1 ? io_read_b(address) : size == 2 ? io_read_w(address) : io_read_l(address);
      else if (size == 1)
        io_write_b(address, uint8_t(value));
      else if (size == 2)
        io_write_w(address, uint16_t(value));
      else
        io_write_l(address, value);
    });
    return {fault, kAlignedCycles - cpu_cycles, result};
  }

  // Runs one instruction of WORDS at 0x1000 with A0 = a0 and D0 = d0; returns its cycles.
  static int RunInstruction(const std::vector<uint16_t>& words, uint32_t a0, uint32_t d0 = 0) {
    for (size_t i = 0; i < words.size(); i++) machine::PokeW(0x1000 + 2 * uint32_t(i), words[i]);
    machine::PokeW(0x1000 + 2 * uint32_t(words.size()), 0x4E71);  // NOP
    machine::Start(0x1000, 0x800);
    r[8] = int32_t(a0);
    r[0] = int32_t(d0);
    ioaccess = 0;
    cpu_cycles = kAlignedCycles;
    return machine::Run(1);
  }
};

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

TEST_F(IoMap, PsgSelectsAndReadsBackThroughEveryMirror) {
  const struct {
    uint32_t select, data, read;
  } cases[] = {
      {0xFF8800, 0xFF8802, 0xFF8800},
      {0xFF8800, 0xFF8803, 0xFF8801},
      {0xFF8804, 0xFF8806, 0xFF8805},
      {0xFF88FC, 0xFF88FE, 0xFF8848},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.select << " " << c.data << " " << c.read);
    SetUp();
    Access(WRITE, 1, c.select, 2);
    Access(WRITE, 1, c.data, 0xA5);
    EXPECT_EQ(psg_reg[2], 0xA5);
    Access(WRITE, 1, c.select, 0);
    EXPECT_EQ(Access(READ, 1, c.read).value, 0u);
    Access(WRITE, 1, c.select, 2);
    EXPECT_EQ(Access(READ, 1, c.read).value, 0xA5u);
    EXPECT_EQ(Access(READ, 1, c.read | 2).value, 0xFFu) << "addresses with bit 1 set read 0xFF";
  }
}

TEST_F(IoMap, PsgDataPortReadsTheByteAsWrittenUntilReselected) {
  const uint8_t masked[16] = {0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F, 0xFF,
                              0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF};
  for (int reg = 0; reg < 14; reg++) {  // 14 and 15 read their ports
    SCOPED_TRACE(reg);
    Access(WRITE, 1, 0xFF8800, uint8_t(reg));
    Access(WRITE, 1, 0xFF8802, 0xFF);
    EXPECT_EQ(psg_reg[reg], masked[reg]);
    EXPECT_EQ(Access(READ, 1, 0xFF8800).value, 0xFFu);
    Access(WRITE, 1, 0xFF8800, uint8_t(reg));
    EXPECT_EQ(Access(READ, 1, 0xFF8800).value, masked[reg]);
  }
}

TEST_F(IoMap, PsgSelectAbove15ReadsOnesAndIgnoresData) {
  for (int i = 0; i < 16; i++) psg_reg[i] = uint8_t(i);
  for (int select : {16, 0x1F, 0xFF}) {
    SCOPED_TRACE(select);
    Access(WRITE, 1, 0xFF8800, uint8_t(select));
    EXPECT_EQ(psg_reg_select, select);
    Access(WRITE, 1, 0xFF8802, 0x55);
    EXPECT_EQ(Access(READ, 1, 0xFF8800).value, 0xFFu);
    for (int i = 0; i < 16; i++) EXPECT_EQ(psg_reg[i], i);
  }
}

TEST_F(IoMap, PsgPortsReadTheParallelPortJoysticks) {
  const struct {
    uint8_t stick6, stick7, reg14, port_a, port_b;
  } cases[] = {
      // No adapter: port A as written, port B the inverted direction lines.
      {0x00, 0x00, 0x07, 0x07, 0xFF},
      {0x03, 0x00, 0x27, 0x27, 0xFC},
      // With the adapter stick 1's fire is on the strobe, bit 5 of port A, active low.
      {0x10, 0x00, 0x07, 0x27, 0xFF},
      {0x90, 0x00, 0x27, 0x07, 0xFF},
      {0x13, 0x05, 0x07, 0x27, 0xAC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.stick6) << " " << int(c.stick7));
    stick[6] = c.stick6;
    stick[7] = c.stick7;
    psg_reg[14] = c.reg14;
    Access(WRITE, 1, 0xFF8800, 14);
    EXPECT_EQ(Access(READ, 1, 0xFF8800).value, c.port_a);
    EXPECT_EQ(psg_reg[14], c.reg14) << "the register itself is not changed";
    Access(WRITE, 1, 0xFF8800, 15);
    EXPECT_EQ(Access(READ, 1, 0xFF8800).value, c.port_b);
  }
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

class DmaSoundRegisters : public IoMap {};

TEST_F(DmaSoundRegisters, FrameAddressesLoadTheCurrentFrameOnlyWhileStopped) {
  dma_sound_control = 0;
  Access(WRITE, 1, 0xFF8903, 0x12);
  Access(WRITE, 1, 0xFF8905, 0x34);
  Access(WRITE, 1, 0xFF8907, 0x57);
  Access(WRITE, 1, 0xFF890F, 0x12);
  Access(WRITE, 1, 0xFF8911, 0x40);
  Access(WRITE, 1, 0xFF8913, 0x01);
  EXPECT_EQ(next_dma_sound_start, 0x123456u) << "frame addresses are even";
  EXPECT_EQ(dma_sound_start, 0x123456u);
  EXPECT_EQ(dma_sound_fetch_address, 0x123456u);
  EXPECT_EQ(next_dma_sound_end, 0x124000u);
  EXPECT_EQ(dma_sound_end, 0x124000u);
  EXPECT_EQ(Access(READ, 2, 0xFF8902).value, 0xFF12u);
  EXPECT_EQ(Access(READ, 1, 0xFF8905).value, 0x34u);
  EXPECT_EQ(Access(READ, 1, 0xFF8907).value, 0x56u);
  EXPECT_EQ(Access(READ, 1, 0xFF890B).value, 0x34u);
  EXPECT_EQ(Access(READ, 1, 0xFF8913).value, 0x00u);

  dma_sound_control = 1;
  dma_sound_fetch_address = 0x123500;
  Access(WRITE, 1, 0xFF8903, 0x20);
  Access(WRITE, 1, 0xFF8911, 0x50);
  EXPECT_EQ(next_dma_sound_start, 0x203456u);
  EXPECT_EQ(next_dma_sound_end, 0x125000u);
  EXPECT_EQ(dma_sound_start, 0x123456u) << "the frame being played is kept";
  EXPECT_EQ(dma_sound_end, 0x124000u);
  EXPECT_EQ(Access(READ, 1, 0xFF890B).value, 0x35u) << "the counter reads the fetch address";
  EXPECT_EQ(Access(READ, 1, 0xFF8901).value, 1u);
}

TEST_F(DmaSoundRegisters, ModeAndUnlistedRegisters) {
  Access(WRITE, 1, 0xFF8921, 0x83);
  EXPECT_EQ(Access(READ, 1, 0xFF8921).value, 0x83u);
  EXPECT_EQ(dma_sound_freq, 50066);
  for (uint32_t a : {0xFF8900u, 0xFF8920u, 0xFF8926u, 0xFF893Fu}) {
    SCOPED_TRACE(a);
    Outcome w = Access(WRITE, 1, a, 0);
    EXPECT_EQ(w.fault, 0);
    EXPECT_EQ(Access(READ, 1, a).value, 0xFFu);
  }
}

class Microwire : public IoMap {
protected:
  void SetUp() override {
    IoMap::SetUp();
    cpu_timer = 0x100000;
    cpu_cycles = 0;
  }
  static void Advance(int cycles) { cpu_cycles -= cycles; }
  // Writes mask then data the way TOS does: word writes, the data's low byte last.
  static void Command(uint16_t data, uint16_t mask = 0x07FF) {
    int saved = cpu_cycles;
    io_write_w(0xFF8924, mask);
    io_write_w(0xFF8922, data);
    cpu_cycles = saved;
  }
};

TEST_F(Microwire, CommandsSetTheControllersLimitedValues) {
  const struct {
    const char* what;
    uint16_t data, mask;
    int* field;
    int expected;
  } cases[] = {
      {"mixer", 0x0402, 0x07FF, &dma_sound_mixer, 2},
      {"bass", 0x0445, 0x07FF, &dma_sound_bass, 5},
      {"bass above 12 is flat", 0x044D, 0x07FF, &dma_sound_bass, 6},
      {"treble 12", 0x048C, 0x07FF, &dma_sound_treble, 12},
      {"treble above 12 is flat", 0x048F, 0x07FF, &dma_sound_treble, 6},
      {"master 40", 0x04E8, 0x07FF, &dma_sound_volume, 40},
      {"master 45 is 40", 0x04ED, 0x07FF, &dma_sound_volume, 40},
      {"master 48 is 0", 0x04F0, 0x07FF, &dma_sound_volume, 0},
      {"master 12", 0x04CC, 0x07FF, &dma_sound_volume, 12},
      {"right 10", 0x050A, 0x07FF, &dma_sound_r_volume, 10},
      {"left 22 is 20", 0x0556, 0x07FF, &dma_sound_l_volume, 20},
      {"left 25 is 0", 0x0559, 0x07FF, &dma_sound_l_volume, 0},
      // The command may sit anywhere under the mask; its first mask bit is address bit 1.
      {"mask at the top", 0x9980, 0xFFE0, &dma_sound_volume, 12},
      {"mask with a gap", 0x4898, 0x6FF8, &dma_sound_r_volume, 19},
      // Not for the LMC1992: address 11, or no address bits under the mask.
      {"address 11", 0x06CC, 0x07FF, &dma_sound_volume, 5},
      {"address 00", 0x00CC, 0x07FF, &dma_sound_volume, 5},
      {"no mask bit from 10 up", 0x04CC, 0x03FF, &dma_sound_volume, 5},
      // Only the address bits masked: the command is moved up, never shifted by -1.
      {"address alone", 0x04CC, 0x0600, &dma_sound_mixer, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Values no command in the table leaves by accident.
    dma_sound_mixer = 1;
    dma_sound_volume = 5;
    dma_sound_l_volume = dma_sound_r_volume = 5;
    dma_sound_bass = dma_sound_treble = 1;
    microwire_reset();
    Command(c.data, c.mask);
    EXPECT_EQ(*c.field, c.expected);
  }
}

TEST_F(Microwire, VolumeCommandsResetTheScales) {
  dma_sound_l_top_val = dma_sound_r_top_val = 64;
  Command(0x0402);  // mixer: scales untouched
  EXPECT_EQ(dma_sound_l_top_val, 64);
  Advance(200);
  Command(0x054A);
  EXPECT_EQ(dma_sound_l_top_val, 128);
  EXPECT_EQ(dma_sound_r_top_val, 128);
}

TEST_F(Microwire, WritesWaitUntilTheTransferHasGone) {
  Command(0x04CC);
  ASSERT_EQ(dma_sound_volume, 12);
  const struct {
    int after;
    bool taken;
  } cases[] = {{100, false}, {143, false}, {144, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    int start = cpu_cycles;
    Advance(c.after);
    Command(0x04D4, 0x07FF);
    EXPECT_EQ(dma_sound_volume, c.taken ? 20 : 12);
    cpu_cycles = start;
  }
  EXPECT_EQ(MicroWire_Mask, 0x07FF);
}

TEST_F(Microwire, RegistersReadBackAsShiftedSoFar) {
  Command(0x04CC, 0x07FF);
  const struct {
    int after;
    uint16_t data, mask;
  } cases[] = {
      {0, 0x04CC, 0x07FF},
      {7, 0x04CC, 0x07FF},
      {8, 0x0998, 0x0FFE},
      {8 * 5 + 3, 0x9980, 0xFFE0},
      {8 * 15, 0x0000, 0x83FF},
      {8 * 16, 0x0000, 0x07FF},
  };
  int start = cpu_cycles;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    cpu_cycles = start - c.after;
    EXPECT_EQ(io_read_w(0xFF8922), c.data);
    EXPECT_EQ(io_read_w(0xFF8924), c.mask);
  }
  EXPECT_EQ(MicroWire_StartTime, 0) << "the transfer ended when it was read as over";
}

TEST_F(Microwire, ResetAndAForeignTimeBaseEndTheTransfer) {
  Command(0x04CC);
  microwire_reset();
  Command(0x04D4);
  EXPECT_EQ(dma_sound_volume, 20) << "a reset ends the transfer at once";

  // A start time ahead of now (a state saved on another time base) is not a running transfer.
  MicroWire_StartTime = time_add(time_now(), 1000);
  EXPECT_EQ(io_read_w(0xFF8922), 0);
  EXPECT_EQ(io_read_w(0xFF8924), 0x07FF);
  MicroWire_StartTime = time_add(time_now(), 1000);
  Command(0x04CC);
  EXPECT_EQ(dma_sound_volume, 12);
}

}  // namespace
