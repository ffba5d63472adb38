// Register-level behaviour of the YM2149 and the STE DMA sound registers.
#include <gtest/gtest.h>

#include "sound/sound.h"

namespace {

TEST(PsgSetReg, MasksEveryRegisterToItsWidth) {
  // Widths of registers 0-15: coarse tone periods and the envelope shape are 4 bits, the
  // noise period and the three level registers 5 bits, the rest full bytes.
  const uint8_t expected[16] = {0xFF, 0x0F, 0xFF, 0x0F, 0xFF, 0x0F, 0x1F, 0xFF,
                                0x1F, 0x1F, 0x1F, 0xFF, 0xFF, 0x0F, 0xFF, 0xFF};
  for (int reg = 0; reg < 16; ++reg) {
    uint8_t value = 0xFF;
    psg_set_reg(reg, psg_reg[reg], value);
    EXPECT_EQ(value, expected[reg]) << "register " << reg;
  }
}

class DmaSound : public ::testing::Test {
protected:
  void SetUp() override {
    dma_sound_control = 0;
    dma_sound_start = dma_sound_end = dma_sound_fetch_address = 0;
    next_dma_sound_start = 0x10000;
    next_dma_sound_end = 0x12000;
  }
  void TearDown() override {
    dma_sound_set_mode(0x80);
    dma_sound_control = 0;
  }
};

TEST_F(DmaSound, ModeKeepsMonoAndRateBitsAndSetsTheRate) {
  const struct {
    uint8_t written, kept;
    int freq;
  } cases[] = {
      {0x00, 0x00, 6258}, {0x01, 0x01, 12517}, {0x02, 0x02, 25033},
      {0x03, 0x03, 50066}, {0x81, 0x81, 12517}, {0xFF, 0x8F, 50066},
  };
  for (const auto& c : cases) {
    dma_sound_set_mode(c.written);
    EXPECT_EQ(dma_sound_mode, c.kept) << "mode " << int(c.written);
    EXPECT_EQ(dma_sound_freq, c.freq) << "mode " << int(c.written);
    EXPECT_EQ(SampleRate, double(c.freq)) << "mode " << int(c.written);
  }
}

TEST_F(DmaSound, StartAndStopLoadTheNextFrame) {
  dma_sound_set_control(1);
  EXPECT_EQ(dma_sound_start, 0x10000u);
  EXPECT_EQ(dma_sound_end, 0x12000u);
  EXPECT_EQ(dma_sound_fetch_address, 0x10000u);

  // Changing only the loop bit while playing keeps the frame being played.
  dma_sound_fetch_address = 0x10400;
  next_dma_sound_start = 0x20000;
  dma_sound_set_control(3);
  EXPECT_EQ(dma_sound_control, 3);
  EXPECT_EQ(dma_sound_start, 0x10000u);
  EXPECT_EQ(dma_sound_fetch_address, 0x10400u);

  dma_sound_set_control(0);
  EXPECT_EQ(dma_sound_start, 0x20000u);
  EXPECT_EQ(dma_sound_fetch_address, 0x20000u);
}

}  // namespace
