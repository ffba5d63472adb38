// A 68000 program sets up the Shifter through the I/O map in running frames.
#include <gtest/gtest.h>

#include "core/core.h"
#include "harness/frames.h"
#include "shell/memory.h"
#include "video/video.h"

namespace {

uint16_t ram_word(uint32_t a) { return uint16_t(frames::read_ram_long(a) >> 16); }
uint32_t ram_counter(uint32_t a) { return frames::read_ram_long(a) >> 8; }

class ShifterProgram : public ::testing::Test {
protected:
  void TearDown() override { frames::teardown_machine(); }
};

TEST_F(ShifterProgram, ScreenBasePaletteAndModesSetByTheCpuTakeEffect)
{
  frames::setup_machine(60, 3, "video/shifter_program");
  frames::run_frames(3);
  ASSERT_EQ(frames::read_ram_long(0x310), 0x12345678u) << "the program did not finish";

  EXPECT_EQ(xbios2, 0x78000u);
  EXPECT_EQ(ram_word(0x304), 0x0780) << "MOVEP reads the base back";
  EXPECT_EQ(ram_word(0x300), 0x0212) << "a byte write to a colour";
  EXPECT_EQ(STpal[0], 0x777);
  EXPECT_EQ(frames::read_ram_long(0x300) >> 8 & 0xFF, 0x01u) << "shift mode read back";
  EXPECT_EQ(frames::read_ram_long(0x300) & 0xFF, 0xFEu) << "sync mode read back";
  EXPECT_EQ(screen_res, 0);

  // The frame after the write to the base starts fetching there.
  EXPECT_EQ(ram_counter(0x306), 0x78000u) << "above the picture the counter stands at the base";
  uint32_t moving = ram_counter(0x30A);
  EXPECT_GT(moving, 0x78000u);
  EXPECT_LT(moving, 0x78000u + 160) << "still on the first picture line";

  // The sync write made the following frames 50 Hz ones.
  EXPECT_EQ(shifter_freq, 50);
  EXPECT_EQ(scanline_time_in_cpu_cycles_at_start_of_vbl, 512);
}

// The program opens both vertical borders of every frame: the frame fetches 276 lines, and the
// counter runs on into the bottom border.
TEST_F(ShifterProgram, TopAndBottomBordersOpenedByTheCpuEveryFrame)
{
  frames::setup_machine(50, 3, "video/shifter_overscan");
  frames::run_frames(2);
  uint32_t opened = frames::read_ram_long(0x320);
  EXPECT_GE(opened, 1u);
  frames::run_frames(3);
  EXPECT_EQ(frames::read_ram_long(0x320), opened + 3) << "every frame opened";
  EXPECT_EQ(overscan, 24) << "borders were opened in the last frame";
}

// A demo-style loop locked to the line opens both side borders on 100 lines: each fetches
// 230 bytes, so the line after them starts 100 x 230 bytes after the first one's end.
TEST_F(ShifterProgram, SideBordersOpenedOnEveryLineByACycleExactLoop)
{
  frames::setup_machine(50, 3, "video/shifter_sideborders");
  frames::run_frames(3);
  ASSERT_GE(frames::read_ram_long(0x334), 1u) << "the loop never ran";
  EXPECT_EQ(frames::read_ram_long(0x330) >> 8, 0x60000u + 160 + 100 * 230);
  EXPECT_EQ(overscan, 24);
}

}  // namespace
