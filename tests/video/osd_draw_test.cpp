// The display's drawing primitives in every host format: glyphs (opaque, clipped,
// transparent), the clip rectangle, black frames, the blue tint and the colour packing.
#include "video/osd_fixture.h"

namespace {

using osdtest::FORMATS;
using osdtest::OsdFixture;

// Checks the display's drawing primitives pixel by pixel. The clipping and colour-packing tests
// are plain: they set the display's global variables, make one call and compare the results. The
// OsdPrimitives tests run once per host format. Each draws into the memory display inside an open
// frame, makes the same change to the expected image, and compares the two over the whole buffer,
// so a stray write outside the shape fails as well. The transparent test reads single pixels
// instead, against values worked out by hand.
TEST(OsdClip, CellAgainstRectangle)
{
  const RECT box{100, 50, 200, 150};
  const struct {
    const char* name;
    int x, y;
    RECT clip;
    int ret, ox, oy, xi, w, yi, h;
  } cases[] = {
      {"inside", 120, 60, box, 0, 120, 60, 0, 32, 0, 32},
      {"on the left edge", 100, 60, box, 0, 100, 60, 0, 32, 0, 32},
      {"cut left", 90, 60, box, 0, 100, 60, 10, 22, 0, 32},
      {"left of it", 68, 60, box, -32, 0, 0, 0, 0, 0, 0},
      {"cut right", 180, 60, box, 0, 180, 60, 0, 20, 0, 32},
      {"last column inside", 199, 60, box, 0, 199, 60, 0, 1, 0, 32},
      {"right edge exclusive", 200, 60, box, -32, 0, 0, 0, 0, 0, 0},
      {"cut top", 120, 40, box, 0, 120, 50, 0, 32, 10, 22},
      {"above it", 120, 18, box, -32, 0, 0, 0, 0, 0, 0},
      {"cut bottom", 120, 130, box, 0, 120, 130, 0, 32, 0, 20},
      {"bottom edge exclusive", 120, 150, box, -32, 0, 0, 0, 0, 0, 0},
      {"cut both sides", 90, 40, RECT{100, 50, 110, 60}, 0, 100, 50, 10, 10, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cell's position goes in through the same globals that bring the trimmed position back,
    // so both are set afresh for each case. "cut left" enters with x 90 against a left edge of
    // 100: x becomes 100, 10 columns are skipped and 22 remain.
    osd_x = c.x;
    osd_y = c.y;
    RECT clip = c.clip;
    ASSERT_EQ(cliphandle(&clip), c.ret);
    // A rejected cell is judged by its return value alone; the zeros in those rows are fillers.
    if (c.ret) continue;
    EXPECT_EQ(osd_x, c.ox);
    EXPECT_EQ(osd_y, c.oy);
    EXPECT_EQ(osd_xi, c.xi);
    EXPECT_EQ(osd_w, c.w);
    EXPECT_EQ(osd_yi, c.yi);
    EXPECT_EQ(osd_h, c.h);
  }
}

class OsdPrimitives : public OsdFixture {
protected:
  // A cell with row 0: mask on columns 0-1, colour on 1-2; row 1: mask everywhere.
  uint32_t cell[64] = {};
  void SetUp() override
  {
    OsdFixture::SetUp();
    // Each row takes two words, mask then colour, with bit 31 leftmost. Column 1 has both bits
    // set, and cell[3] stays 0, so row 1 is black in all 32 columns.
    cell[0] = 0xC0000000u;
    cell[1] = 0x60000000u;
    cell[2] = 0xFFFFFFFFu;
    osd_draw_begin();
  }
  void TearDown() override
  {
    // GlyphMaskThenColour closes its frame itself, so this call must also work with no frame open.
    osd_draw_end();
    OsdFixture::TearDown();
  }
};

TEST_P(OsdPrimitives, GlyphMaskThenColour)
{
  // A 16-bit colour is passed with the pixel in both halves: white in 5-5-5 is 0x7FFF7FFF.
  // Colour() gives 0 at 8 bits, which would look like the mask's black, so all ones are passed
  // there.
  const uint32_t colour = Colour(255, 255, 255) | (GetParam().depth == 2 ? Colour(255, 255, 255) << 16 : 0);
  const uint32_t drawn = GetParam().depth == 1 ? 0xFFFFFFFFu : colour;
  osd_draw_char(cell, draw_output->Pixels, 10, 10, draw_output->LineLength, drawn, 1);
  expect.at(10, 10) = 0;
  // Both bits: the colour wins. The pixel value passed is cut to the pixel's size.
  const uint32_t pixel = GetParam().depth == 4 ? drawn : drawn & ((1u << (8 * GetParam().depth)) - 1);
  expect.at(11, 10) = expect.at(12, 10) = pixel;
  EXPECT_EQ(Differences(), "") << "one row asked for";
  osd_draw_char(cell, draw_output->Pixels, 10, 10, draw_output->LineLength, drawn, 2);
  for (int i = 0; i < 32; i++) expect.at(10 + i, 11) = 0;
  EXPECT_EQ(Differences(), "");
  // Clipped to columns 11-12 and row 10.
  Use(GetParam());
  osd_draw_begin();
  // Right and bottom are exclusive. The mask-only column 10 and the whole of row 11 must keep the
  // picture.
  RECT clip{11, 10, 13, 11};
  osd_draw_char_clipped(cell, draw_output->Pixels, 10, 10, draw_output->LineLength, drawn, 32, &clip);
  expect.at(11, 10) = expect.at(12, 10) = pixel;
  EXPECT_EQ(Differences(), "");
  EXPECT_TRUE(osd_image_written) << "the next frame must draw the covered lines again";
  // Outside a frame nothing is drawn.
  osd_image_written = false;
  osd_draw_end();
  osd_draw_char(cell, draw_output->Pixels, 10, 20, draw_output->LineLength, drawn, 2);
  osd_draw_char_clipped(cell, draw_output->Pixels, 10, 20, draw_output->LineLength, drawn, 32, &clip);
  osd_black_box(draw_output->Pixels, 10, 20, 8, 8, draw_output->LineLength);
  EXPECT_EQ(Differences(), "");
  EXPECT_FALSE(osd_image_written);
}

TEST_P(OsdPrimitives, FrameCoversWidthLessOneColumns)
{
  const struct {
    int w, h;
  } cases[] = {{2, 3}, {1, 5}, {5, 0}, {5, 1}, {6, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Use(GetParam());
    osd_draw_begin();
    osd_black_box(draw_output->Pixels, 20, 30, c.w, c.h, draw_output->LineLength);
    // The expected image is left alone for sizes that draw nothing: with height 0, Frame() would
    // blacken rows 30 and 29, and with width 1 columns 20 and 19. The smallest frame, 2 x 3, is
    // the single column 20 on rows 30 to 32.
    if (c.w >= 2 && c.h >= 1) expect.Frame(20, 30, c.w, c.h);
    EXPECT_EQ(Differences(), "");
  }
}

TEST_P(OsdPrimitives, TintCoversExactlyItsCount)
{
  // Both row parities are needed because the 8-bit tint colours every other pixel, counted from
  // the start of the run. With 3 pixels from column 21, row 40 changes columns 21 and 23, row 41
  // only column 22.
  for (int y : {40, 41}) {
    for (int count : {-1, 0, 1, 2, 3, 6, 7}) {
      SCOPED_TRACE(testing::Message() << "row " << y << ", " << count << " pixels");
      Use(GetParam());
      osd_draw_begin();
      // The tint takes no target argument and finds the image through these globals, so they are
      // set after Use() has set up the display.
      draw_mem = draw_output->Pixels;
      draw_line_length = draw_output->LineLength;
      osd_blueize_line(21, y, count);
      expect.Tint(21, y, count, col_blue & 0xFF);
      EXPECT_EQ(Differences(), "");
    }
  }
}

TEST_P(OsdPrimitives, TransparentGlyphDarkensAndLightens)
{
  const osdtest::Format f = GetParam();
  if (f.depth == 1) {
    // An indexed pixel cannot be shaded: the transparent slot draws opaquely.
    EXPECT_EQ(jump_osd_draw_char_transparent[0], jump_osd_draw_char[0]);
    return;
  }
  // Pixel (r, g, b) fields before, then after darkening (mask) and lightening (colour); the
  // pixel with both bits is darkened, then lightened.
  struct Case {
    int r, g, b, dark_r, dark_g, dark_b, light_r, light_g, light_b;
  };
  // In 5-6-5, darkening takes 8, 16 and 8 from the fields and lightening adds 16, 32 and 16, held
  // within the field: blue 4 darkens to 0. In 5-5-5 green 28 lightens to 31, its limit.
  Case c;
  if (f.depth == 2 && !f.r555)
    c = {10, 20, 4, 2, 4, 0, 26, 52, 20};
  else if (f.depth == 2)
    c = {10, 28, 4, 2, 20, 0, 18, 31, 20};
  else
    c = {0x90, 0x10, 0xFF, 0x10, 0, 0x7F, 0xFF, 0x90, 0xFF};
  // Takes fields already at the pixel's own width, unlike Colour(), which takes 8-bit components.
  auto pack = [&](int r, int g, int b) {
    if (f.depth == 2) return uint32_t(f.r555 ? (r << 10 | g << 5 | b) : (r << 11 | g << 5 | b));
    return uint32_t(r << 16 | g << 8 | b);
  };
  for (int x = 10; x < 13; x++) {
    // 32 bits: a top byte that the shading clears.
    Put(x, 10, pack(c.r, c.g, c.b) | (f.depth == 4 ? 0xAB000000u : 0));
  }
  osd_draw_char_transparent(cell, draw_output->Pixels, 10, 10, draw_output->LineLength, 0, 1);
  EXPECT_EQ(Get(10, 10), pack(c.dark_r, c.dark_g, c.dark_b)) << "mask alone";
  // Starts from the darkened fields, so the order matters: 5-6-5 red goes 10, 2, 18, and blue goes
  // 4, 0, 16 instead of returning to 4.
  auto light_of_dark = [&]() {
    if (f.depth == 2 && !f.r555) return pack(std::min(c.dark_r + 16, 31), std::min(c.dark_g + 32, 63), std::min(c.dark_b + 16, 31));
    if (f.depth == 2) return pack(std::min(c.dark_r + 8, 31), std::min(c.dark_g + 8, 31), std::min(c.dark_b + 16, 31));
    return pack(std::min(c.dark_r + 128, 255), std::min(c.dark_g + 128, 255), std::min(c.dark_b + 128, 255));
  };
  EXPECT_EQ(Get(11, 10), light_of_dark()) << "both bits";
  EXPECT_EQ(Get(12, 10), pack(c.light_r, c.light_g, c.light_b)) << "colour alone";
  // The clipped member shades the same way, from the clip's first column.
  Use(f);
  osd_draw_begin();
  Put(12, 10, pack(c.r, c.g, c.b));
  // The clip starts at the cell's column 2, which has the colour bit alone, so only lightening may
  // show.
  RECT clip{12, 0, 100, 100};
  osd_draw_char_clipped_transparent(cell, draw_output->Pixels, 10, 10, draw_output->LineLength, 0, 32, &clip);
  EXPECT_EQ(Get(12, 10), pack(c.light_r, c.light_g, c.light_b));
  EXPECT_EQ(Get(11, 10), expect.at(11, 10)) << "left of the clip";
}

// In 5-6-5 the components reduce to 31, 33 and 5, which pack to 0xFC25; the 16-bit results repeat
// the pixel in both halves. The 8-bit and unknown depths give 0.
TEST(OsdColours, ColourConvertByFormat)
{
  const struct {
    const char* name;
    int depth;
    bool r555;
    int bluestart;
    uint32_t want;  // of (0xFF, 0x84, 0x2F)
  } cases[] = {
      {"8 bits", 1, false, 0, 0},
      {"16 bits 5-6-5", 2, false, 0, 0xFC25FC25u},
      {"16 bits 5-5-5", 2, true, 0, 0x7E057E05u},
      {"24 bits", 3, false, 0, 0xFF842Fu},
      {"32 bits", 4, false, 0, 0xFF842Fu},
      {"32 bits, blue from bit 8", 4, false, 8, 0xFF842F00u},
      {"unknown", 5, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BytesPerPixel = c.depth;
    rgb555 = c.r555;
    rgb32_bluestart_bit = c.bluestart;
    EXPECT_EQ(colour_convert(0xFF, 0x84, 0x2F), c.want);
  }
  // No fixture restores these globals here, so the test puts them back for those that follow.
  BytesPerPixel = 4;
  rgb555 = false;
  rgb32_bluestart_bit = 0;
}

INSTANTIATE_TEST_SUITE_P(Formats, OsdPrimitives, ::testing::ValuesIn(FORMATS), osdtest::format_name);

}  // namespace
