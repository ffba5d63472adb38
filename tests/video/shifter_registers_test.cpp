// The Shifter's register file: reads, writes and masks per model, the palette, bus errors and
// reset.
#include <gtest/gtest.h>

#include "cpu/cpu.h"
#include "harness/machine.h"
#include "shifter_line.h"

namespace {

using shifterline::ShifterLine;

class ShifterRegisters : public ShifterLine {
protected:
  void SetUp() override
  {
    ShifterLine::SetUp();
    StartFrame(50);
    ToLine(-40);  // a line that fetches nothing
  }
  uint8_t Read(uint32_t a) { return Shifter.IORead(a); }
};

// Bytes that hold nothing read the bus's idle level: the STE pulls it low except bit 0 of even
// bytes below the palette, the STF floats high. STE-only registers read that level on the STF.
TEST_F(ShifterRegisters, UnusedAndSteOnlyBytesReadTheModelsDefault)
{
  struct Case {
    int model;
    uint32_t address;
    uint8_t want;
  };
  const Case cases[] = {
      {VQ_STE, 0xFF8202, 0xFE}, {VQ_STE, 0xFF820B, 0x00}, {VQ_STE, 0xFF8262, 0x00},
      {VQ_STE, 0xFF8200, 0xFE}, {VQ_STF, 0xFF8202, 0xFF},        {VQ_STF, 0xFF820D, 0xFF},
      {VQ_STF, 0xFF820F, 0xFF}, {VQ_STF, 0xFF8265, 0xFF},        {VQ_MEGA_ST4, 0xFF8264, 0xFF},
      {VQ_STF_8MHZ, 0xFF827F, 0xFF},
  };
  xbios2 = 0x123456;
  for (const Case& c : cases) {
    VQXOption.STModel = uint8_t(c.model);
    EXPECT_EQ(Read(c.address), c.want) << std::hex << c.address << " model " << c.model;
  }
}

// Sync and shift mode keep two bits; the other bits read the default (the STE's sync byte
// lies below the palette, its shift-mode byte above).
TEST_F(ShifterRegisters, SyncAndShiftModeReadTwoBitsOverTheDefault)
{
  struct Case {
    int model;
    uint8_t sync, mode;
    uint8_t want_sync, want_mode;
  };
  const Case cases[] = {
      {VQ_STF, 2, 1, 0xFE, 0xFD},
      {VQ_STF, 0, 0, 0xFC, 0xFC},
      {VQ_STE, 2, 1, 0xFE, 0x01},
      {VQ_STE, 0xFF, 0, 0xFF, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    VQXOption.STModel = uint8_t(c.model);
    Write(500, 0xFF820A, c.sync);
    Write(500, 0xFF8260, c.mode);
    EXPECT_EQ(Read(0xFF820A), c.want_sync);
    EXPECT_EQ(Read(0xFF8260), c.want_mode);
    Write(500, 0xFF8260, 0);
  }
}

TEST_F(ShifterRegisters, VideoBaseBytesPerModelAndRamSize)
{
  struct Case {
    int model;
    uint32_t ram;
    uint32_t before;
    uint32_t address;
    uint8_t value;
    uint32_t want;
  };
  const Case cases[] = {
      // Up to 4 MB the top byte keeps 6 bits.
      {VQ_STF, 0x80000, 0x001234, 0xFF8201, 0xFF, 0x3F1234},
      {VQ_STF, 0x800000, 0x001234, 0xFF8201, 0xFF, 0xFF1234},
      // The STE clears its low byte on a write to either of the old bytes.
      {VQ_STE, 0x80000, 0x001234, 0xFF8201, 0xFF, 0x3F1200},
      {VQ_STE, 0x80000, 0x0012F6, 0xFF8203, 0x80, 0x008000},
      {VQ_STF, 0x80000, 0x0012F6, 0xFF8203, 0x80, 0x0080F6},
      // The low byte exists on the STE only, and is even.
      {VQ_STE, 0x80000, 0x001200, 0xFF820D, 0x57, 0x001256},
      {VQ_STF, 0x80000, 0x001200, 0xFF820D, 0x57, 0x001200},
  };
  uint32_t saved_len = mem_len;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " model " << c.model);
    VQXOption.STModel = uint8_t(c.model);
    mem_len = c.ram;
    xbios2 = c.before;
    Shifter.IOWrite(c.address, c.value);
    EXPECT_EQ(xbios2, c.want);
    EXPECT_EQ(Read(0xFF8201), uint8_t(c.want >> 16));
    EXPECT_EQ(Read(0xFF8203), uint8_t(c.want >> 8));
    if (c.model == VQ_STE) {
      EXPECT_EQ(Read(0xFF820D), uint8_t(c.want));
    }
  }
  mem_len = saved_len;
}

// A byte write to the even half of a palette register puts the byte on both halves; the odd
// half keeps the high byte. The STF keeps 3 bits per gun, the STE 4. Code placed there is
// fetched from the byte-reversed copy, which follows.
TEST_F(ShifterRegisters, PaletteByteAndWordWritesMaskPerModel)
{
  struct Case {
    int model;
    uint16_t before;
    uint32_t address;
    uint8_t value;
    uint16_t want;
  };
  const Case cases[] = {
      {VQ_STE, 0x000, 0xFF8240, 0x12, 0x212}, {VQ_STF, 0x000, 0xFF8240, 0x12, 0x212},
      {VQ_STE, 0x000, 0xFF8240, 0xFF, 0xFFF}, {VQ_STF, 0x000, 0xFF8240, 0xFF, 0x777},
      {VQ_STE, 0x500, 0xFF8241, 0x34, 0x534}, {VQ_STF, 0x700, 0xFF825F, 0xFF, 0x777},
      {VQ_STE, 0x123, 0xFF825E, 0x0A, 0xA0A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " model " << c.model);
    VQXOption.STModel = uint8_t(c.model);
    int n = int(c.address - 0xFF8240) / 2;
    Shifter.SetPal(n, c.before);
    Shifter.IOWrite(c.address, c.value);
    EXPECT_EQ(STpal[n], c.want);
    EXPECT_EQ(Read(0xFF8240 + 2 * n), uint8_t(c.want >> 8));
    EXPECT_EQ(Read(0xFF8241 + 2 * n), uint8_t(c.want));
    const uint8_t* image = palette_exec_mem + 78 - 2 * n;
    EXPECT_EQ(image[0] | (image[1] << 8), c.want) << "fetch image";
  }
  VQXOption.STModel = VQ_STF;
  Shifter.SetPal(3, 0xFFFF);
  EXPECT_EQ(STpal[3], 0x777);
}

// A colour write converts the host colour unless it changes nothing, the rest of the line is
// blanked, or the searchlight effect is on.
TEST_F(ShifterRegisters, PaletteWritesConvertOnlyRealChanges)
{
  const int saved_depth = BytesPerPixel;
  BytesPerPixel = 4;
  make_palette_table(0, 0);
  Shifter.SetPal(3, 0x700);
  const uint32_t red = PCpal[3];
  ASSERT_NE(red, 0u);

  PCpal[3] = 0xDEAD;
  Shifter.IOWrite(0xFF8247, 0x00);  // the value already there
  EXPECT_EQ(PCpal[3], 0xDEADu);
  Shifter.SetPal(3, 0x070);
  EXPECT_NE(PCpal[3], 0xDEADu);

  draw_line_off = true;
  PCpal[3] = 0;
  Shifter.SetPal(3, 0x700);
  EXPECT_EQ(STpal[3], 0x700);
  EXPECT_EQ(PCpal[3], 0u) << "a blanked line stays black";
  draw_line_off = false;
  palette_convert_all();
  EXPECT_EQ(PCpal[3], red) << "the line end brings the colour back";
  BytesPerPixel = saved_depth;
}

TEST_F(ShifterRegisters, SteScrollAndLineOffset)
{
  VQXOption.STModel = VQ_STE;
  Shifter.IOWrite(0xFF820F, 0x2A);
  EXPECT_EQ(shifter_fetch_extra_words, 0x2A);
  EXPECT_EQ(Read(0xFF820F), 0x2A);

  // 0xFF8264 sets the scroll without the extra fetch; reading 0xFF8265 turns it on.
  Shifter.IOWrite(0xFF8264, 0x35);
  EXPECT_EQ(shifter_hscroll, 5);
  EXPECT_FALSE(shifter_hscroll_extra_fetch);
  EXPECT_EQ(Read(0xFF8265), 5);
  EXPECT_TRUE(shifter_hscroll_extra_fetch);

  Shifter.IOWrite(0xFF8265, 0);
  EXPECT_EQ(shifter_hscroll, 0);
  EXPECT_FALSE(shifter_hscroll_extra_fetch);
  Shifter.IOWrite(0xFF8265, 9);
  EXPECT_TRUE(shifter_hscroll_extra_fetch);

  // The STF has neither register.
  VQXOption.STModel = VQ_STF;
  Shifter.IOWrite(0xFF820F, 7);
  Shifter.IOWrite(0xFF8264, 3);
  EXPECT_EQ(shifter_fetch_extra_words, 0x2A);
  EXPECT_EQ(shifter_hscroll, 9);
}

// Early in a line the scroll still decides the line's left border and extra fetch.
TEST_F(ShifterRegisters, ScrollWrittenEarlyInTheLineDecidesItsFetch)
{
  VQXOption.STModel = VQ_STE;
  ToLine(10);
  Write(40, 0xFF8264, 4);
  EXPECT_TRUE(shifter_skip_raster_for_hscroll);
  EXPECT_EQ(left_border, 48);
  Write(50, 0xFF8265, 4);
  EXPECT_EQ(left_border, 32) << "the extra fetch starts 16 pixels earlier";
  Write(60, 0xFF8265, 0);
  EXPECT_TRUE(shifter_skip_raster_for_hscroll) << "too late for this line";
}

TEST_F(ShifterRegisters, HolesInTheBlockAreBusErrorsBothWays)
{
  for (uint32_t a : {0xFF8210u, 0xFF8215u, 0xFF823Fu, 0xFF8280u, 0xFF82FFu}) {
    SCOPED_TRACE(testing::Message() << std::hex << a);
    EXPECT_EQ(machine::CatchFault([a] { Shifter.IORead(a); }), 2);
    EXPECT_EQ(ExceptionObject.action, EA_READ);
    EXPECT_EQ(ExceptionObject.address, a);
    EXPECT_EQ(machine::CatchFault([a] { Shifter.IOWrite(a, 0); }), 2);
    EXPECT_EQ(ExceptionObject.action, EA_WRITE);
  }
  // Inside the block a byte without a register is not a fault, and a write leaves no trace.
  EXPECT_EQ(machine::CatchFault([] { Shifter.IOWrite(0xFF8202, 0x55); }), 0);
  EXPECT_EQ(Read(0xFF8202), 0xFF);
}

TEST_F(ShifterRegisters, ShiftModeThreeOnAColourMonitorIsLoggedAsHighAndDrawnAsLow)
{
  ToLine(20);
  Mode(200, 3);
  EXPECT_EQ(shifter_shift_mode_change[shifter_shift_mode_change_idx], 2);
  EXPECT_EQ(shifter_freq_change[shifter_freq_change_idx], 72);
  EXPECT_EQ(screen_res, 0);
  EXPECT_EQ(Read(0xFF8260) & 3, 3);
  EXPECT_TRUE(freq_change_this_scanline);

  Mode(300, 1);
  EXPECT_EQ(screen_res, 1);
  EXPECT_EQ(shifter_x, 640);
  EXPECT_EQ(shifter_freq_change[shifter_freq_change_idx], 50) << "back to the line's frequency";
}

// A resolution switch on a picture line starts low/medium mixing; a switch straight back
// within 30 cycles is a border trick and ends it.
TEST_F(ShifterRegisters, MixedOutputFollowsResolutionSwitches)
{
  ToLine(20);
  Mode(100, 1);
  EXPECT_EQ(mixed_output, 3);
  Mode(120, 0);
  EXPECT_EQ(mixed_output, 0);
  Mode(300, 1);
  EXPECT_EQ(mixed_output, 3);
  Mode(400, 0);
  EXPECT_EQ(mixed_output, 3) << "a slow switch back keeps the mixing";
}

// Reset clears the sync mode, the frequency log's values and the shift-mode log's times, and
// keeps the other halves of the logs.
TEST_F(ShifterRegisters, ResetClearsModesAndHalfOfEachLog)
{
  Sync(100, 60);
  Mode(110, 1);
  screen_res = 1;
  int freq_time = shifter_freq_change_time[shifter_freq_change_idx];
  Shifter.Preload = 3;
  Shifter.Reset(false);
  EXPECT_EQ(Shifter.SyncMode, 0);
  EXPECT_EQ(Shifter.ShiftMode, 1);
  EXPECT_EQ(Shifter.Preload, 0);
  for (int i = 0; i < 32; i++) {
    EXPECT_EQ(shifter_freq_change[i], 0);
    EXPECT_EQ(shifter_shift_mode_change_time[i], -1);
  }
  EXPECT_EQ(shifter_freq_change_time[shifter_freq_change_idx], freq_time);
  EXPECT_EQ(shifter_shift_mode_change[shifter_shift_mode_change_idx], 1);
}

}  // namespace
