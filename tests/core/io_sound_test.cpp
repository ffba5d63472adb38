// The sound blocks of the I/O page: the YM2149's selection, masks, mirrors, ports and wait
// states, the STE DMA sound registers and the Microwire interface.
#include "io_map_fixture.h"

namespace {

using namespace io_test;

// Each row gives one select, data and read address within the mirrored PSG block. Register 2 gets
// 0xA5, the selection moves to register 0 and back, and both reads must follow the selection.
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
    // A fresh machine for each row, so that the 0xA5 left in register 2 by the row before cannot
    // satisfy this row's checks.
    SetUp();
    Access(WRITE, 1, c.select, 2);
    Access(WRITE, 1, c.data, 0xA5);
    EXPECT_EQ(psg_reg[2], 0xA5);
    // Register 0 still holds 0 here, so a read that merely echoed the last data byte would show
    // 0xA5 and fail.
    Access(WRITE, 1, c.select, 0);
    EXPECT_EQ(Access(READ, 1, c.read).value, 0u);
    Access(WRITE, 1, c.select, 2);
    EXPECT_EQ(Access(READ, 1, c.read).value, 0xA5u);
    // Setting bit 1 turns, for example, 0xFF8801 into 0xFF8803. Register 2 is still selected, so
    // the 0xFF comes from the address and not from the register.
    EXPECT_EQ(Access(READ, 1, c.read | 2).value, 0xFFu) << "addresses with bit 1 set read 0xFF";
  }
}

TEST_F(IoMap, PsgDataPortReadsTheByteAsWrittenUntilReselected) {
  // The bits each register keeps when 0xFF is written. Register 1 keeps four, so it stores 0x0F,
  // reads 0xFF straight after the write and 0x0F once it has been selected again.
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
  // Every register holds its own number, and none of them equals 0x55, so a data write landing in
  // any register shows up in the loop below.
  for (int i = 0; i < 16; i++) psg_reg[i] = uint8_t(i);
  // Cut to four bits these would become registers 0, 15 and 15. The whole byte has to be kept in
  // psg_reg_select for the range check to work.
  for (int select : {16, 0x1F, 0xFF}) {
    SCOPED_TRACE(select);
    Access(WRITE, 1, 0xFF8800, uint8_t(select));
    EXPECT_EQ(psg_reg_select, select);
    Access(WRITE, 1, 0xFF8802, 0x55);
    EXPECT_EQ(Access(READ, 1, 0xFF8800).value, 0xFFu);
    for (int i = 0; i < 16; i++) EXPECT_EQ(psg_reg[i], i);
  }
}

// Bit 4 of stick[6] marks the adapter and bit 7 is the fire button. Port B is the inverse of the
// two direction nibbles, stick[7] in the high one: 0x13 and 0x05 give 0x53, which reads as 0xAC.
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

class DmaSoundRegisters : public IoMap {};

TEST_F(DmaSoundRegisters, FrameAddressesLoadTheCurrentFrameOnlyWhileStopped) {
  // While playback is stopped, an address write goes to the next frame and to the current one,
  // including the fetch address.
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
  // The register sits on the odd byte. The even half of the word has nothing behind it and reads
  // 0xFF.
  EXPECT_EQ(Access(READ, 2, 0xFF8902).value, 0xFF12u);
  EXPECT_EQ(Access(READ, 1, 0xFF8905).value, 0x34u);
  EXPECT_EQ(Access(READ, 1, 0xFF8907).value, 0x56u);
  EXPECT_EQ(Access(READ, 1, 0xFF890B).value, 0x34u);
  EXPECT_EQ(Access(READ, 1, 0xFF8913).value, 0x00u);

  dma_sound_control = 1;
  // The fetch address is moved off the frame start by hand, so that the counter's middle byte
  // (0x35) differs from the start register's (0x34).
  dma_sound_fetch_address = 0x123500;
  Access(WRITE, 1, 0xFF8903, 0x20);
  Access(WRITE, 1, 0xFF8911, 0x50);
  // Only the high byte was written, so the middle and low bytes of the earlier address stay:
  // 0x123456 becomes 0x203456.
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
  // Addresses inside the block without a register: the write of 0 must not fault, and reading 0xFF
  // shows that it was not stored.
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
    // Time is cpu_timer minus cpu_cycles. A base well above 0 keeps the present distinct from a
    // MicroWire_StartTime of 0, which stands for no transfer.
    cpu_timer = 0x100000;
    cpu_cycles = 0;
  }
  // cpu_cycles counts down, so subtracting from it moves time forward.
  static void Advance(int cycles) { cpu_cycles -= cycles; }
  // Writes mask then data the way TOS does: word writes, the data's low byte last.
  static void Command(uint16_t data, uint16_t mask = 0x07FF) {
    // Restoring the counter hides whatever the two writes cost, so a test's times are counted from
    // the moment it called Command.
    int saved = cpu_cycles;
    io_write_w(0xFF8924, mask);
    io_write_w(0xFF8922, data);
    cpu_cycles = saved;
  }
};

TEST_F(Microwire, CommandsSetTheControllersLimitedValues) {
  // The bits under the mask, read from the top, are two of address, three of command and six of
  // value. 0x04CC under 0x07FF is 10 011 001100: master volume, 12. With the gap in 0x6FF8, 0x4898
  // gives 10 100 010011: right volume, 19.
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
    // Time stands still in this loop, so without the reset the previous row's transfer would still
    // be running and this command would be ignored.
    microwire_reset();
    Command(c.data, c.mask);
    EXPECT_EQ(*c.field, c.expected);
  }
}

TEST_F(Microwire, VolumeCommandsResetTheScales) {
  dma_sound_l_top_val = dma_sound_r_top_val = 64;
  Command(0x0402);  // mixer: scales untouched
  EXPECT_EQ(dma_sound_l_top_val, 64);
  // The mixer command's transfer has to be over (144 cycles), or the next command would be
  // dropped.
  Advance(200);
  // This sets the left volume only, to 10, yet both scales must return to 128.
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
  // The accepted case comes last because it starts a transfer of its own, which would upset the
  // timing of any row after it.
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

// One bit moves every 8 cycles. Data shifts left and fills with zeros, while the mask rotates:
// after 43 cycles, five steps, 0x04CC has become 0x9980, and after 15 steps the mask is 0x83FF.
// After 16 the mask is back where it began.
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
    // Set from the fixed start for each row, so that cycles spent by earlier reads do not add up.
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
  // Set again so that the write path meets the start time in the future itself, whatever the two
  // reads did to it.
  MicroWire_StartTime = time_add(time_now(), 1000);
  Command(0x04CC);
  EXPECT_EQ(dma_sound_volume, 12);
}


}  // namespace
