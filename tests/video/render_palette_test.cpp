// Palette conversion: ST colour levels, brightness and contrast, host pixel packing per depth,
// and the 8-bit displays' colormap halves.
#include <gtest/gtest.h>

#include <cstring>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "video/draw.h"

namespace {

class Palette : public ::testing::Test {
protected:
  void SetUp() override
  {
    BytesPerPixel = 4;
    rgb555 = false;
    rgb32_bluestart_bit = 0;
  }
  void TearDown() override
  {
    draw_lock = false;
    mem_display_release();
    BytesPerPixel = 4;
    std::memset(PCpal, 0, sizeof(uint32_t) * 16);
  }
};

TEST_F(Palette, HostColoursByLevelBrightnessContrastAndFormat)
{
  const struct {
    int bpp;
    bool r555;
    int bluestart;
    int brightness, contrast;
    uint16_t st;
    uint32_t host;
  } cases[] = {
      // STE channel order: bit 3 is the lowest intensity bit.
      {4, false, 0, 0, 0, 0xF00, 0xF00000},
      {4, false, 0, 0, 0, 0x800, 0x100000},
      {4, false, 0, 0, 0, 0x700, 0xE00000},
      {4, false, 0, 0, 0, 0x0F0, 0x00F000},
      {4, false, 0, 0, 0, 0x00F, 0x0000F0},
      {4, false, 0, 0, 0, 0x19B, 0x203070},
      {4, false, 0, 20, 0, 0x000, 0x141414},
      {4, false, 0, 0, 64, 0xF00, 0xFF0000},     // 300 clamped to 255
      {4, false, 0, -128, 0, 0x777, 0x606060},   // 0xE0 - 128
      {4, false, 0, -128, -128, 0x777, 0x000000},
      {4, false, 8, 0, 0, 0xFFF, 0xF0F0F000},    // blue from bit 8
      {3, false, 0, 0, 0, 0x00F, 0xF00000F0},    // blue byte repeated in bits 24-31
      {3, false, 0, 0, 0, 0xF00, 0x00F00000},
      {2, false, 0, 0, 0, 0xFFF, 0xF79EF79E},
      {2, true, 0, 0, 0, 0xFFF, 0x7BDE7BDE},
      {2, false, 0, 0, 0, 0x0F0, 0x07800780},
      {1, false, 0, 0, 0, 0xF0F, 0xF000F0},
  };
  for (const auto& c : cases) {
    BytesPerPixel = c.bpp;
    rgb555 = c.r555;
    rgb32_bluestart_bit = c.bluestart;
    make_palette_table(c.brightness, c.contrast);
    EXPECT_EQ(palette_table[c.st], c.host)
        << std::hex << c.st << " at " << std::dec << c.bpp * 8 << " bpp, brightness "
        << c.brightness << " contrast " << c.contrast;
  }
}

TEST_F(Palette, ConvertTakesTheLow12BitsOfTheRegister)
{
  make_palette_table(0, 0);
  STpal[3] = 0xF700;  // only 0x700 counts
  palette_convert(3);
  EXPECT_EQ(PCpal[3], 0xE00000u);
  for (int n = 0; n < 16; n++) STpal[n] = uint16_t(n * 0x111);
  palette_convert_all();
  for (int n = 0; n < 16; n++) EXPECT_EQ(PCpal[n], palette_table[n * 0x111]) << n;
}

TEST_F(Palette, EightBitDisplayAllocatesCellsFromTheFrameHalf)
{
  ASSERT_TRUE(mem_display_init(1));
  make_palette_table(0, 0);
  // Cells 0-7 are the program's own: the first colour of a frame gets cell 8.
  palhalf = 0;
  palnum = 0;
  uint32_t first = palette_add_entry(0x102030);
  EXPECT_EQ(first, 0x0808u);
  EXPECT_EQ(logpal[8], 0x102030);
  EXPECT_EQ(new_pal[8].red, 0x1000);
  EXPECT_EQ(new_pal[8].green, 0x2000);
  EXPECT_EQ(new_pal[8].blue, 0x3000);
  // Fill the half; the 129th different colour then shares an equal cell, or gets cell 0.
  for (int i = 1; palnum < 128; i++) palette_add_entry(uint32_t(i));
  EXPECT_EQ(palette_add_entry(0x102030), 0x0808u);
  EXPECT_EQ(palette_add_entry(0xABCDEF), 0u);
  // The next frame fills the other half.
  runstate = 0;
  palette_flip();
  EXPECT_EQ(palhalf, 128);
  EXPECT_EQ(palnum, 0);
  EXPECT_FALSE(palette_changed);
  uint32_t next = palette_add_entry(0x102030);
  EXPECT_EQ(next, 0x8080u);
}

TEST_F(Palette, EightBitConvertOnlyWhileAFrameIsLocked)
{
  ASSERT_TRUE(mem_display_init(1));
  make_palette_table(0, 0);
  PCpal[1] = 0x1234;
  STpal[1] = 0x700;
  palette_convert(1);
  EXPECT_EQ(PCpal[1], 0x1234u);
  draw_lock = true;
  palhalf = 0;
  palnum = 0;
  palette_convert(1);
  EXPECT_EQ(PCpal[1], 0x0808u);
  EXPECT_EQ(logpal[8], 0xE00000);
}

}  // namespace
