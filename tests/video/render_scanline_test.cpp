// The scanline renderers against a model of the picture: every family and depth, the spans a
// line is cut into, the source address folding at the end of RAM and the monochrome colours.
#include <tuple>

#include "render_fixture.h"

using namespace render;

namespace {

// Draws spans with every scanline renderer in a table and compares the host bytes with those of a
// plain pixel-by-pixel model. check() sets the shared globals that the renderers read, makes one
// call, then asks model() for the expected bytes and verifies the surroundings too. The other
// tests mostly call the renderers directly, for address folding, lines drawn in pieces, hand-made
// bit patterns and monochrome colours. The destination pointer has to be set again before a call
// unless the span is meant to follow the previous one.
struct Family {
  const char* name;
  draw_scanline_fn fn[4];  // 8, 16, 24, 32 bits
  int planes;              // 4 low, 2 medium, 1 high resolution
  int border_unit;         // host pixels per border unit
  int rep;                 // host pixels per source pixel
  int lines;
  bool moves;              // leaves draw_dest_ad past the span
  bool groups;             // picture counted in whole groups
};

#define FNS(f) {draw_scanline_8_##f, draw_scanline_16_##f, draw_scanline_24_##f, draw_scanline_32_##f}
// Units differ by family. The span (32, 320, 32) is 32 + 320 + 32 = 384 host pixels for
// lowres_pixelwise but 64 + 640 + 64 = 768 for lowres_pixelwise_dw, which doubles each pixel, and
// for medres_pixelwise, which takes two source pixels per unit.
const Family families[] = {
    {"lowres_pixelwise", FNS(lowres_pixelwise), 4, 1, 1, 1, true, false},
    {"lowres_pixelwise_dw", FNS(lowres_pixelwise_dw), 4, 2, 2, 1, true, false},
    {"lowres_pixelwise_400", FNS(lowres_pixelwise_400), 4, 2, 2, 2, true, false},
    {"medres_pixelwise", FNS(medres_pixelwise), 2, 2, 1, 1, true, false},
    {"medres_pixelwise_400", FNS(medres_pixelwise_400), 2, 2, 1, 2, true, false},
    {"medres_400", FNS(medres_400), 2, 32, 1, 2, false, true},
    {"hires", FNS(hires), 1, 16, 1, 1, false, true},
};
#undef FNS

// The widest span tested is 44 border units of medres_400: 44 * 32 * 4 = 5632 bytes at 32 bits,
// leaving room for the 16 bytes checked after it.
constexpr int LINE = 8192;  // bytes per host line of the test image
constexpr int GUARD = 64;
constexpr uint8_t UNTOUCHED = 0xEE;

// The host bytes the family should draw on one line.
std::vector<uint8_t> model(const Family& f, int depth, uint32_t a, int l, int p, int r, int s)
{
  std::vector<uint8_t> out;
  // Monochrome takes nothing from PCpal. Bit 0 of STpal[0] decides whether a set source bit is
  // white or 0, and the borders share the colour of clear bits.
  if (f.planes == 1) {
    const bool inverted = STpal[0] & 1;
    const uint32_t white = depth == 1 ? 0xFF : 0xFFFFFFFF;
    const uint32_t fg = inverted ? 0 : white, bg = inverted ? white : 0;
    for (int i = 0; i < 16 * l; i++) put_pixel(out, bg, depth);
    for (int i = 0; i < 16 * p; i++) put_pixel(out, colour_index(a, 1, i) ? fg : bg, depth);
    for (int i = 0; i < 16 * r; i++) put_pixel(out, bg, depth);
    return out;
  }
  for (int i = 0; i < l * f.border_unit; i++) put_pixel(out, PCpal[0], depth);
  // 40 groups are 640 source pixels. In the pixelwise families a unit is one low resolution pixel
  // or two medium resolution ones, so 320 gives 320 or 640.
  const int n = f.groups ? 16 * p : f.planes == 4 ? p : 2 * p;
  const int first = f.groups ? 0 : s;
  for (int i = 0; i < n; i++)
    for (int k = 0; k < f.rep; k++) put_pixel(out, PCpal[colour_index(a, f.planes, first + i)], depth);
  for (int i = 0; i < r * f.border_unit; i++) put_pixel(out, PCpal[0], depth);
  return out;
}

class Renderers : public RenderTest {
protected:
  // Two host lines between guards: the two-line families fill both, and the others must leave the
  // second as it was.
  std::vector<uint8_t> image = std::vector<uint8_t>(GUARD + 2 * LINE + GUARD, UNTOUCHED);
  uint8_t* line0() { return image.data() + GUARD; }

  // Runs one call and checks every byte of the image against the model.
  void check(const Family& f, int depth, uint32_t sdp, int l, int p, int r, int s)
  {
    std::fill(image.begin(), image.end(), UNTOUCHED);
    set_palette(depth);
    shifter_draw_pointer = sdp;
    draw_line_length = LINE;
    draw_dest_ad = line0();
    f.fn[depth - 1](l, p, r, s);
    std::vector<uint8_t> want = model(f, depth, sdp & 0xFFFFFF, l, p, r, s);
    SCOPED_TRACE(testing::Message() << f.name << " " << depth * 8 << " bpp (" << l << ", " << p
                                    << ", " << r << ", " << s << ") at " << std::hex << sdp);
    ASSERT_LE(want.size() + 16, size_t(LINE));
    for (int line = 0; line < 2; line++) {
      const uint8_t* got = line0() + line * LINE;
      // A one-line family has 0 drawn bytes on the second line, so that line's first 16 bytes must
      // still be UNTOUCHED.
      const size_t drawn = line < f.lines ? want.size() : 0;
      for (size_t i = 0; i < drawn; i++)
        ASSERT_EQ(got[i], want[i]) << "line " << line << " byte " << i;
      for (size_t i = drawn; i < drawn + 16; i++)
        ASSERT_EQ(got[i], UNTOUCHED) << "line " << line << " byte " << i << " past the span";
    }
    for (int i = 0; i < GUARD; i++) ASSERT_EQ(image[i], UNTOUCHED) << "before the span";
    // The pointer ends after the span on the first line, even for families that draw two lines;
    // the group families leave it at the start.
    EXPECT_EQ(draw_dest_ad, line0() + (f.moves ? want.size() : 0));
    EXPECT_EQ(shifter_draw_pointer, sdp) << "the source is not consumed";
  }
};

TEST_F(Renderers, EveryFamilyAndDepthDrawsTheModelledSpanAndNothingElse)
{
  // (left, picture, right, offset) in each family's own units.
  const std::tuple<int, int, int, int> colour_cases[] = {
      {0, 0, 0, 0},   {32, 0, 32, 0},  {32, 320, 32, 0}, {32, 320, 32, 9}, {0, 5, 0, 7},
      {3, 17, 5, 15}, {0, 416, 0, 0},  {48, 1, 0, 1},    {0, 0, 16, 0},    {1, 100, 0, 4},
  };
  const std::tuple<int, int, int, int> group_cases[] = {
      {0, 0, 0, 0}, {4, 40, 4, 0}, {0, 40, 0, 0}, {44, 0, 0, 0}, {1, 3, 2, 0}, {0, 1, 1, 0},
  };
  for (const Family& f : families) {
    for (int depth = 1; depth <= 4; depth++) {
      if (f.groups) {
        for (auto [l, p, r, s] : group_cases) check(f, depth, 0x10000, l, p, r, s);
        STpal[0] = 0x777;
        for (auto [l, p, r, s] : group_cases) check(f, depth, 0x10000, l, p, r, s);
        STpal[0] = 0;
      } else {
        for (auto [l, p, r, s] : colour_cases) check(f, depth, 0x10000, l, p, r, s);
      }
    }
  }
}

TEST_F(Renderers, SourceAddressFoldsIntoRamWithoutReadingOutsideIt)
{
  // High address bits, a counter past the end of RAM, a line reaching into the 0xFF after RAM,
  // and starts in the last bytes of RAM, which must not fold below address 0.
  const uint32_t starts[] = {0xAB010000, RAM_BYTES + 512, RAM_BYTES - 160, RAM_BYTES - 8,
                             RAM_BYTES - 100, 2 * RAM_BYTES + 64, 0xFFFFFF};
  for (uint32_t sdp : starts) {
    for (int depth : {1, 4}) {
      for (const Family& f : families) {
        uint32_t a = sdp & 0xFFFFFF;
        // The length of a standard line decides the folding, not the length drawn: the pixelwise
        // families read 208 bytes here but still fold by 160.
        int32_t fold = f.planes == 1 ? 80 : 160;
        // Signed, because the loop can step below 0. With a fold of 160, RAM_BYTES - 100 becomes
        // -100 and is put back, RAM_BYTES + 512 becomes 512, and RAM_BYTES - 160 just fits and
        // stays.
        int32_t len = int32_t(RAM_BYTES), folded = int32_t(a);
        while (folded + fold > len) folded -= len;
        if (folded < 0) folded += len;
        // The model reads at the folded address: check() compares against it.
        std::fill(image.begin(), image.end(), UNTOUCHED);
        set_palette(depth);
        shifter_draw_pointer = sdp;
        draw_line_length = LINE;
        draw_dest_ad = line0();
        int p = f.groups ? 40 : 416;
        f.fn[depth - 1](0, p, 0, 0);
        std::vector<uint8_t> want = model(f, depth, uint32_t(folded), 0, p, 0, 0);
        SCOPED_TRACE(testing::Message() << f.name << " at " << std::hex << sdp);
        ASSERT_EQ(0, std::memcmp(line0(), want.data(), want.size()));
      }
    }
  }
}

TEST_F(Renderers, LineRunningPastRamShowsTheOnesAfterIt)
{
  set_palette(4);
  std::vector<uint32_t> px(416);
  // The last 160 bytes of RAM hold 20 groups, or 320 pixels. The other 96 pixels come from beyond
  // the end, where all four planes read as ones and give index 15.
  shifter_draw_pointer = RAM_BYTES - 160;
  draw_dest_ad = reinterpret_cast<uint8_t*>(px.data());
  draw_scanline_32_lowres_pixelwise(0, 416, 0, 0);
  for (int i = 320; i < 416; i++) ASSERT_EQ(px[i], PCpal[15]) << "pixel " << i;
  shifter_draw_pointer = RAM_BYTES + 512;  // folds to address 512
  draw_dest_ad = reinterpret_cast<uint8_t*>(px.data());
  draw_scanline_32_lowres_pixelwise(0, 16, 0, 0);
  for (int i = 0; i < 16; i++) ASSERT_EQ(px[i], PCpal[colour_index(512, 4, i)]);
}

TEST_F(Renderers, PiecesOfALineDrawTheSameBytesAsTheWholeLine)
{
  // Cut points in line pixels; the counter moves on by whole groups as the Shifter's does.
  for (const Family& f : families) {
    if (f.groups) continue;
    for (int depth = 1; depth <= 4; depth++) {
      for (int s : {0, 5, 15}) {
        for (int cut : {1, 100, 163, 319}) {
          set_palette(depth);
          std::vector<uint8_t> whole(LINE * 2, 0), pieces(LINE * 2, 0);
          draw_line_length = LINE;
          shifter_draw_pointer = 0x20000;
          draw_dest_ad = whole.data();
          f.fn[depth - 1](32, 320, 32, s);
          draw_dest_ad = pieces.data();
          f.fn[depth - 1](32, cut, 0, s);
          // With s = 5 and cut = 100, low resolution has used 105 pixels: 6 groups of 8 bytes,
          // offset 9. Medium resolution has used 205: 12 groups of 4 bytes, offset 13. Both move
          // the counter by 48 bytes.
          const int src = f.planes == 4 ? s + cut : s + 2 * cut;  // source pixels drawn so far
          shifter_draw_pointer = 0x20000 + uint32_t(src / 16 * f.planes * 2);
          // draw_dest_ad is not set here: the first piece must have left it exactly where the
          // second begins.
          f.fn[depth - 1](0, 320 - cut, 32, src % 16);
          SCOPED_TRACE(testing::Message() << f.name << " " << depth * 8 << " bpp cut " << cut
                                          << " offset " << s);
          ASSERT_EQ(whole, pieces);
        }
      }
    }
  }
}

TEST_F(Renderers, KnownGroupsGiveTheirColourIndexes)
{
  set_palette(4);
  uint32_t px[16];
  // Four big-endian words, one per plane. Planes 0 and 2 have their top bit set, so the first
  // pixel is 1 + 4 = 5.
  const uint8_t low[] = {0x80, 0, 0, 0, 0x80, 0, 0, 0};
  for (int i = 0; i < 8; i++) poke(0x100 + uint32_t(i), low[i]);
  shifter_draw_pointer = 0x100;
  draw_dest_ad = reinterpret_cast<uint8_t*>(px);
  draw_scanline_32_lowres_pixelwise(0, 16, 0, 0);
  EXPECT_EQ(px[0], PCpal[5]);
  for (int i = 1; i < 16; i++) EXPECT_EQ(px[i], PCpal[0]);

  // Plane 0 is 0x4000 and plane 1 is 0xC000: the first pixel has plane 1 alone, giving 2, and the
  // second has both, giving 3.
  const uint8_t med[] = {0x40, 0, 0xC0, 0};
  for (int i = 0; i < 4; i++) poke(0x200 + uint32_t(i), med[i]);
  shifter_draw_pointer = 0x200;
  draw_dest_ad = reinterpret_cast<uint8_t*>(px);
  draw_scanline_32_medres_pixelwise(0, 8, 0, 0);
  EXPECT_EQ(px[0], PCpal[2]);
  EXPECT_EQ(px[1], PCpal[3]);
  for (int i = 2; i < 16; i++) EXPECT_EQ(px[i], PCpal[0]);
}

TEST_F(Renderers, MonochromeColoursFollowOnlyBitZeroOfColourZero)
{
  // 0xA000 starts with the bits 1010, so pixels 0 and 2 are set.
  dpoke(0x300, 0xA000);
  uint32_t px[16];
  const struct {
    uint16_t pal0;
    uint32_t set, clear;
  } cases[] = {{0x777, 0, 0xFFFFFFFF}, {0x776, 0xFFFFFFFF, 0}, {0x000, 0xFFFFFFFF, 0},
               {0xFFF, 0, 0xFFFFFFFF}, {0x001, 0, 0xFFFFFFFF}};
  for (auto c : cases) {
    STpal[0] = c.pal0;
    shifter_draw_pointer = 0x300;
    draw_dest_ad = reinterpret_cast<uint8_t*>(px);
    draw_scanline_32_hires(0, 1, 0, 0);
    for (int i = 0; i < 16; i++)
      ASSERT_EQ(px[i], (i == 0 || i == 2) ? c.set : c.clear) << std::hex << c.pal0 << " pixel " << i;
  }
}

TEST_F(Renderers, ZeroedPaletteDrawsZero)
{
  std::memset(PCpal, 0, sizeof(uint32_t) * 16);
  // 32 + 320 + 32 = 384 pixels of 3 bytes. The 0x77 filler makes an unwritten byte fail the check.
  std::vector<uint8_t> line(384 * 3, 0x77);
  shifter_draw_pointer = 0x10000;
  draw_dest_ad = line.data();
  draw_scanline_24_lowres_pixelwise(32, 320, 32, 3);
  for (size_t i = 0; i < line.size(); i++) ASSERT_EQ(line[i], 0) << i;
}

TEST(RendererTable, SlotsHoldTheirFamilies)
{
  // The indexes are the line mode (0 plain, 1 the _400 renderers, 2 the _dw ones), the bytes per
  // pixel less one, and the resolution (low, medium, high). Mode 2 uses medres_pixelwise in medium
  // resolution, and hires serves all three modes.
  EXPECT_EQ(jump_draw_scanline[0][3][0], &draw_scanline_32_lowres_pixelwise);
  EXPECT_EQ(jump_draw_scanline[1][0][0], &draw_scanline_8_lowres_pixelwise_400);
  EXPECT_EQ(jump_draw_scanline[2][1][0], &draw_scanline_16_lowres_pixelwise_dw);
  EXPECT_EQ(jump_draw_scanline[2][2][1], &draw_scanline_24_medres_pixelwise);
  EXPECT_EQ(jump_draw_scanline[1][3][1], &draw_scanline_32_medres_pixelwise_400);
  for (int m = 0; m < 3; m++) EXPECT_EQ(jump_draw_scanline[m][2][2], &draw_scanline_24_hires);
  EXPECT_EQ(Get_PCpal(), PCpal);
}

}  // namespace
