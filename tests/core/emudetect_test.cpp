// Emulator detection: the handshake and the registers as a 68000 program sees them, and the
// Falcon renderer's pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/core.h"
#include "core/options.h"
#include "harness/machine_power.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"

namespace {

using power::read_ram_long;

// Boots the test ROM and trades flags with it through RAM: the ROM reports at 0x7FC within one
// frame, the host answers at 0x7F8, and 0x720 turns 1 when the program is through. Its results
// stay in RAM from 0x700 for the caller to read, so the machine is left on and the caller must
// power it off.
void run_detect_rom(bool stealth)
{
  power::Setup setup;
  setup.rom = "core/detect_rom";
  power::power_on_machine(setup);
  VQXOption.StealthMode = stealth;
  power::run_frames(1);
  ASSERT_EQ(read_ram_long(0x7FC), 1u);
  // 0xB8 is the TRAP #14 vector (0x80 + 4 x 14), the XBIOS entry. It is copied after the ROM's
  // report and before the program gets its go-ahead.
  os_xbios_vector = read_ram_long(0xB8);
  power::write_ram_long(0x7F8, 1);
  power::run_frames(3);
  ASSERT_EQ(read_ram_long(0x720), 1u) << "the program did not finish";
}

TEST(EmuDetect, TheHandshakeOpensTheRegistersUnlessStealthy)
{
  run_detect_rom(true);
  EXPECT_EQ(read_ram_long(0x700), 1u) << "TOS's Vsync ran";
  EXPECT_EQ(read_ram_long(0x704), 0x456D753Fu);
  EXPECT_EQ(read_ram_long(0x708), 0x456D753Fu);
  EXPECT_EQ(read_ram_long(0x70C), 0u);
  EXPECT_EQ(read_ram_long(0x710), 1u) << "0xFFC100 is a bus error";
  EXPECT_FALSE(emudetect_called);
  power::power_off();

  run_detect_rom(false);
  EXPECT_EQ(read_ram_long(0x700), 0u) << "the call returned at once";
  EXPECT_NE(read_ram_long(0x704), 0x456D753Fu);
  EXPECT_NE(read_ram_long(0x708), 0x456D753Fu);
  EXPECT_EQ(read_ram_long(0x70C), 0xFFC100u);
  EXPECT_EQ(read_ram_long(0x710), 2u) << "before the handshake, and the write at 0xFFC120";
  // The version word sits in the upper half of the long, with the major number in its high byte: a
  // text starting with "4" needs 0x04 there.
  const uint32_t version = read_ram_long(0x714) >> 16;
  EXPECT_EQ(version >> 8, uint32_t(plix_version_text[0] - '0'));
  EXPECT_GT(read_ram_long(0x718), 0u) << "the cycle time";
  // Four byte results share this long and are checked from the top byte down.
  const uint32_t bytes = read_ram_long(0x71C);
  EXPECT_EQ(bytes >> 24, 0xFEu) << "palette bytes keep 7 bits";
  EXPECT_EQ((bytes >> 16) & 0xFF, 8u) << "the clock changes at the frame end";
  EXPECT_EQ(n_cpu_cycles_per_second, 128000000u) << "200 MHz asked: 128 MHz";
  EXPECT_EQ((bytes >> 8) & 0xFF, 0u) << "0xFFC120 reads 0";
  EXPECT_EQ(bytes & 0xFF, 0xFFu);
  EXPECT_EQ(emudetect_falcon_stpal[1], 0xFE00u);
  power::power_off();
  power::power_on_machine();
  EXPECT_FALSE(emudetect_called) << "power-on ends detection";
  power::power_off();
}

// Register writes by the table: clock, run speed, the Falcon mode's conditions.
TEST(EmuDetect, RegisterWritesFollowTheirRules)
{
  // Setting the flag by hand opens the registers without running the handshake program.
  emudetect_called = true;
  struct Case {
    uint32_t reg;
    uint8_t value;
    uint32_t clock;  // new_n_cpu_cycles_per_second, 0: not checked
    int ticks;       // run_speed_ticks_per_second, 0: not checked
  } cases[] = {
      {0xFFC105, 3, 8000000, 0},    {0xFFC105, 9, 9000000, 0},
      {0xFFC105, 200, 128000000, 0}, {0xFFC109, 25, 0, 2000},
      {0xFFC109, 200, 0, 500},
  };
  // Clock values are MHz held within 8 to 128, so 3 gives 8000000 and 200 gives 128000000. Run
  // speed acts as a percentage: 200 gives 100000 / 200 = 500 ticks, while 25 would give 4000 but
  // stops at 2000. The tick rate is set back to 1000 for each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    run_speed_ticks_per_second = 1000;
    EXPECT_TRUE(emudetect_io_write_b(0xFFC108, 0));
    EXPECT_TRUE(emudetect_io_write_b(c.reg, c.value));
    if (c.clock) {
      EXPECT_EQ(new_n_cpu_cycles_per_second, c.clock);
    }
    if (c.ticks) {
      EXPECT_EQ(run_speed_ticks_per_second, c.ticks);
    }
  }
  run_speed_ticks_per_second = 0;
  EXPECT_EQ(emudetect_io_read_b(0xFFC108), 0) << "no division by zero";
  run_speed_ticks_per_second = 1000;
  new_n_cpu_cycles_per_second = 0;

  // Each refused write breaks one condition and leaves the others met, so the mode staying 0
  // points to that condition. The accepted write comes last because it changes the mode.
  const int depth = BytesPerPixel, res = screen_res;
  BytesPerPixel = 4;
  screen_res = 0;
  emudetect_io_write_b(0xFFC11B, 3);
  EXPECT_EQ(emudetect_falcon_mode, 0) << "no mode 3";
  screen_res = 2;
  emudetect_io_write_b(0xFFC11B, 1);
  EXPECT_EQ(emudetect_falcon_mode, 0) << "high resolution";
  screen_res = 0;
  BytesPerPixel = 1;
  emudetect_io_write_b(0xFFC11B, 1);
  EXPECT_EQ(emudetect_falcon_mode, 0) << "an 8-bit display";
  BytesPerPixel = 4;
  emudetect_io_write_b(0xFFC11B, 2);
  EXPECT_EQ(emudetect_falcon_mode, 2);
  EXPECT_FALSE(emudetect_io_write_b(0xFFC1F0, 0));
  // This write closes the registers and drops the Falcon mode, so it has to follow the other
  // register checks.
  emudetect_io_write_b(0xFFC104, 0);
  EXPECT_FALSE(emudetect_called);
  EXPECT_EQ(emudetect_falcon_mode, 0);
  BytesPerPixel = depth;
  screen_res = res;
}

TEST(EmuDetect, DiskNamesArePlainFileNames)
{
  // "a..b" is refused even though it holds no path separator.
  for (const char* bad : {"", ".hidden", "../up", "a/b", "a\\b", "c:x", "a..b", "tab\there"})
    EXPECT_FALSE(emudetect_disk_name_ok(bad)) << bad;
  EXPECT_TRUE(emudetect_disk_name_ok("GAME_SAVE"));
}

// Both chunky modes draw one line of known pixels into a 32-bit image, with its borders.
TEST(EmuDetect, FalconModesDrawKnownPixels)
{
  ASSERT_NE(make_Mem(1, 1), 0u);
  const int depth = BytesPerPixel;
  BytesPerPixel = 4;
  // With blue starting at bit 0, the mode 2 pixels below can be expected as plain shifts.
  rgb32_bluestart_bit = 0;
  emudetect_called = true;
  std::vector<uint32_t> image(4 + 320 + 4);
  draw_lock = true;
  draw_line_length = int(image.size() * 4);
  draw_blit_source_rect = {0, 0, 328, 200};
  const uint32_t base = 0x10000;
  shifter_draw_pointer = base;
  // Emulated RAM runs backwards in host memory, address a lying a bytes below Mem_End_minus_1. The
  // cast comes before the minus sign because negating a uint32_t would wrap to a huge positive
  // index.
  auto poke = [](uint32_t a, uint8_t v) { Mem_End_minus_1[-int64_t(a)] = v; };

  // Mode 1: bytes index the palette; entry 0 is the border.
  emudetect_falcon_mode = 1;
  emudetect_falcon_mode_size = 1;
  emudetect_falcon_stpal[0] = 0x00000010;  // red 0x10
  emudetect_falcon_stpal[7] = 0x20000040;  // red 0x40, blue 0x20
  emudetect_falcon_palette_convert(0);
  emudetect_falcon_palette_convert(7);
  poke(base, 7);
  poke(base + 1, 0);
  draw_dest_ad = reinterpret_cast<unsigned char*>(image.data());
  emudetect_falcon_draw_scanline(4, 320, 4, 0);
  EXPECT_EQ(image[0], colour_convert(0x10, 0, 0)) << "border";
  EXPECT_EQ(image[4], colour_convert(0x40, 0, 0x20));
  EXPECT_EQ(image[5], colour_convert(0x10, 0, 0));
  // Index 324 is 4 left border pixels plus 320 picture pixels, the first pixel of the right
  // border.
  EXPECT_EQ(image[324], colour_convert(0x10, 0, 0)) << "right border";

  // Mode 2: big-endian RGB565 words; white borders.
  emudetect_falcon_mode = 2;
  // The bytes make 0xF81F, then 0x07E0: five bits of red, six of green, five of blue.
  poke(base, 0xF8);  // red 31
  poke(base + 1, 0x1F);  // blue 31
  poke(base + 2, 0x07);  // green 63
  poke(base + 3, 0xE0);
  draw_dest_ad = reinterpret_cast<unsigned char*>(image.data());
  emudetect_falcon_draw_scanline(4, 320, 4, 0);
  EXPECT_EQ(image[0], 0xFFFFFFFFu);
  // Five-bit colours move up 3 within their byte and six-bit green moves up 2, hence 16 + 3 = 19
  // for red and 8 + 2 = 10 for green.
  EXPECT_EQ(image[4], (31u << 19) | (31u << 3));
  EXPECT_EQ(image[5], 63u << 10);

  // A line that would read past the end of RAM is not drawn.
  image.assign(image.size(), 0x12345678);
  // Mode 2 takes 320 x 2 = 640 bytes for this line and only 100 remain, so the fill pattern must
  // survive.
  shifter_draw_pointer = mem_len - 100;
  draw_dest_ad = reinterpret_cast<unsigned char*>(image.data());
  emudetect_falcon_draw_scanline(4, 320, 4, 0);
  EXPECT_EQ(image[4], 0x12345678u);

  draw_lock = false;
  emudetect_reset();
  BytesPerPixel = depth;
  free_Mem();
}

}  // namespace
