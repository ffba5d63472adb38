// The floppy and hard-disk lights, the refused-write symbol and the drive readout over a known
// picture in every host format.
#include "video/osd_fixture.h"

namespace {

using osdtest::FORMATS;
using osdtest::OsdFixture;

// Sets the drive controller, timer and line-counter globals that the lights depend on, draws one
// whole frame, and compares the image with glyphs placed in the expected picture. Each case starts
// with Use(), which repaints the picture and clears those inputs, so they must be set after it and
// before Frame().
class OsdLights : public OsdFixture {};

TEST_P(OsdLights, FloppyLightColourAndBlink)
{
  const struct {
    const char* name;
    uint8_t cr;
    int hbl;
    int r, g, b;
  } cases[] = {
      {"reading, bright", 0x80, 0, 0, 255, 0},
      {"reading, dark", 0x80, 512, 0, 200, 0},
      {"writing, bright", 0xA0, 1024, 255, 0, 0},
      {"writing, dark", 0xF0, 1536, 200, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use(GetParam());
    WD1772.STR = 0x80;
    WD1772.CR = c.cr;
    hbl_count = c.hbl;
    Frame(10000);
    expect.Glyph(32, W - 24, 4, Colour(c.r, c.g, c.b), 8);
    EXPECT_EQ(Differences(), "");
  }
  // A taller picture has the large light; the motor off, nothing.
  Use(GetParam(), 320, 280);
  WD1772.STR = 0x80;
  WD1772.CR = 0x80;
  BottomBorderSize = 40;
  Frame(10000);
  expect.Glyph(37, W - 36, 4, Colour(0, 255, 0), 8);
  EXPECT_EQ(Differences(), "");
  Use(GetParam());
  Frame(10000);
  EXPECT_EQ(Differences(), "");
}

TEST_P(OsdLights, RefusedWriteAndHardDiskLight)
{
  // The cross blinks: on while the time left modulo 500 is at most 250.
  for (uint32_t left : {1000u, 1250u, 1251u, 1300u}) {
    SCOPED_TRACE(left);
    Use(GetParam());
    WD1772.STR = 0x80;
    WD1772.CR = 0x80;
    FDCCantWriteDisplayTimer = START + 10000 + left;
    Frame(10000);
    const uint32_t red = Colour(255, 0, 0);
    expect.Glyph(38, W - 44, 1, red, 16);
    if (left % 500 <= 250) expect.Glyph(39, W - 44, 1, red, 16);
    // The light is red although the command is a read: the running refusal timer decides the
    // colour.
    expect.Glyph(32, W - 24, 4, red, 8);
    EXPECT_EQ(Differences(), "");
  }
  Use(GetParam());
  // 100 ms are left on the timer and the floppy motor is off, so this light appears alone, in its
  // dark shade.
  HDDisplayTimer = START + 10100;
  hbl_count = 512;
  Frame(10000);
  expect.Glyph(32, W - 24, 4, Colour(200, 170, 0), 8);
  EXPECT_EQ(Differences(), "");
}

TEST_P(OsdLights, DriveReadout)
{
  const struct {
    const char* name;
    bool instant;
    const char* text;
  } cases[] = {{"fast disk access", true, "A:1-05"}, {"accurate timing, cut at the middle", false, "80-A:1-05-03"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use(GetParam());
    VQXOption.OsdDriveInfo = true;
    floppy_instant_sector_access = c.instant;
    psg_reg[14] = 0x05;  // drive A, side 0
    floppy_head_track[0] = 5;
    WD1772.STR = 0x80;
    WD1772.CR = 0x80;
    WD1772.SR = 3;
    Frame(10000);
    // The readout is cut at column 160. The 12-character text starts at 320 - 16 * 13 = 112 and
    // loses its beginning; the 6-character one starts at 208 and is whole.
    const RECT clip{W / 2, 0, W, H};
    const std::string text = c.text;
    expect.Text(text, W - 16 * (int(text.size()) + 1), 16, Colour(0, 255, 0), &clip);
    EXPECT_EQ(Differences(), "");
  }
  // Use() does not reset this flag, so it is put back here.
  floppy_instant_sector_access = false;
}

INSTANTIATE_TEST_SUITE_P(Formats, OsdLights, ::testing::ValuesIn(FORMATS), osdtest::format_name);

}  // namespace
