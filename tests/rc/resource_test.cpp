// The embedded images: their formats, that every icon, flag and character cell differs, and that
// every icon is a picture in the colours every screen depth shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "rc/bmp_build.h"
#include "rc/icon_tile.h"
#include "rc/resource.h"
#include "shell/standard_palette.h"
#include "toolkit/toolkit.h"

namespace {

struct Strip {
  const char* name;
  unsigned char* (*get)();
  int width, height, bits, offset, cell_w, cell_h;
};
const Strip strips[] = {
    {"icon16", Get_icon16_bmp, 1056, 16, 8, 1078, 16, 16},
    {"icon32", Get_icon32_bmp, 352, 32, 8, 1078, 32, 32},
    {"icon64", Get_icon64_bmp, 192, 64, 8, 1078, 64, 64},
    {"tos flags", Get_tos_flags_bmp, 160, 12, 8, 1078, 16, 12},
    {"st charset", Get_st_charset_bmp, 640, 98, 1, 62, 16, 16},
};

// One cell's pixel bytes as a string, rows top-down.
std::string cell(const Strip& s, const BmpLayout& lay, int index) {
  const unsigned char* px = s.get() + lay.pixel_offset;
  int per_row = s.width / s.cell_w, cx = index % per_row, cy = index / per_row;
  std::string out;
  for (int y = 0; y < s.cell_h; y++) {
    int row = s.height - 1 - (cy * s.cell_h + y);
    for (int x = 0; x < s.cell_w; x++) {
      int px_x = cx * s.cell_w + x;
      if (s.bits == 8) {
        out += char(px[row * s.width + px_x]);
      } else {
        out += char('0' + (px[row * s.width / 8 + px_x / 8] >> (7 - px_x % 8) & 1));
      }
    }
  }
  return out;
}

TEST(EmbeddedImages, FormatsAndDistinctCells) {
  for (const Strip& s : strips) {
    BmpLayout lay{};
    size_t len = size_t(s.offset) + size_t(s.width) * size_t(s.height) * size_t(s.bits) / 8;
    ASSERT_EQ(bmp_read_layout(s.get(), len, &lay), 0) << s.name;
    EXPECT_EQ(lay.width, s.width) << s.name;
    EXPECT_EQ(lay.height, s.height) << s.name;
    EXPECT_EQ(lay.bits, s.bits) << s.name;
    EXPECT_EQ(int(lay.pixel_offset), s.offset) << s.name;
    EXPECT_EQ(std::memcmp(s.get(), "BM", 2), 0) << s.name;
    int count = s.bits == 1 ? 224 : s.width / s.cell_w;
    std::set<std::string> seen;
    for (int i = 0; i < count; i++) {
      EXPECT_TRUE(seen.insert(cell(s, lay, i)).second) << s.name << " cell " << i << " repeats";
    }
  }
}

// No icon is the numbered tile that stands in for a missing picture, and every icon pixel is
// transparent or one of the 18 colours of the palette that 8-bit screens get (any other colour
// would show as black there).
TEST(EmbeddedImages, EveryIconIsAPictureInTheEightBitPalette) {
  std::set<uint32_t> eight_bit;
  for (const StandardColour& e : standard_palette) eight_bit.insert(e.colour);
  const uint32_t key = 0xFFC080;
  for (int s = 0; s < 3; s++) {
    const Strip& strip = strips[s];
    BmpLayout lay{};
    ASSERT_EQ(bmp_read_layout(strip.get(), 1078 + size_t(strip.width * strip.height), &lay), 0);
    const unsigned char* pal = strip.get() + 54;
    auto rgb = [&](unsigned char i) {
      return uint32_t(pal[4 * i]) | uint32_t(pal[4 * i + 1]) << 8 | uint32_t(pal[4 * i + 2]) << 16;
    };
    for (int index = 0; index < strip.width / strip.cell_w; index++) {
      const std::string px = cell(strip, lay, index);
      std::string tile;
      for (int y = 0; y < strip.cell_h; y++)
        for (int x = 0; x < strip.cell_w; x++)
          tile += char(rc::colour_index(rc::icon_tile_pixel(index, x, y, strip.cell_w / 16)));
      EXPECT_NE(px, tile) << strip.name << " icon " << index << " is a numbered tile";
      int opaque = 0;
      for (size_t i = 0; i < px.size(); i++) {
        const uint32_t c = rgb((unsigned char)px[i]);
        if (c == key) continue;
        opaque++;
        EXPECT_EQ(eight_bit.count(c), 1u)
            << strip.name << " icon " << index << " pixel " << i % size_t(strip.cell_w) << ","
            << i / size_t(strip.cell_w) << " has colour " << std::hex << c;
      }
      EXPECT_GT(opaque, 0) << strip.name << " icon " << index << " is empty";
    }
  }
}

TEST(EmbeddedImages, CharacterSetIsBlackOnWhite) {
  unsigned char* b = Get_st_charset_bmp();
  EXPECT_EQ(b[54] | b[55] | b[56], 0);                  // palette 0 black
  EXPECT_EQ(b[58] & b[59] & b[60], 0xFF);               // palette 1 white
  BmpLayout lay{};
  ASSERT_EQ(bmp_read_layout(b, 62 + 80 * 98, &lay), 0);
  std::string space = cell(strips[4], lay, 0), a = cell(strips[4], lay, 'A' - 32);
  EXPECT_EQ(space.find('0'), std::string::npos) << "the space has ink";
  EXPECT_NE(a.find('0'), std::string::npos) << "A has no ink";
}

// The on-screen display's cells: 32 rows of an outline word and a body word, bit 31 leftmost.
struct OsdCell {
  uint32_t outline[32], body[32];
};
OsdCell osd_cell(int n) {
  OsdCell c{};
  const unsigned char* p = Get_charset_blk() + n * 256;
  for (int y = 0; y < 32; y++) {
    auto rd = [&](int at) {
      return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 |
             uint32_t(p[at + 3]) << 24;
    };
    c.outline[y] = rd(y * 8);
    c.body[y] = rd(y * 8 + 4);
  }
  return c;
}

TEST(EmbeddedImages, OnScreenDisplayFontHoldsItsCells) {
  for (int n = 0; n < 120; n++) {
    OsdCell c = osd_cell(n);
    uint32_t any = 0, cols = 0;
    for (int y = 0; y < 32; y++) {
      any |= c.outline[y] | c.body[y];
      cols |= c.outline[y] | c.body[y];
      EXPECT_EQ(c.outline[y] & c.body[y], 0u) << "cell " << n << " row " << y;
    }
    bool drawn = n <= 14 || (n >= 32 && n <= 41) || (n >= 60 && n <= 119);
    EXPECT_EQ(any != 0, drawn) << "cell " << n;
    if (n >= 60) {
      // Letters: at most 18 pixels wide, from the left edge.
      EXPECT_EQ(cols & ((1u << 14) - 1), 0u) << "cell " << n << " is wider than 18";
    }
  }
  // The complete logo panel (bit 0 leftmost): an outline row above and below 22 body rows.
  OsdCell logo = osd_cell(14);
  int body_rows = 0;
  for (int y = 0; y < 32; y++) body_rows += logo.body[y] != 0;
  EXPECT_EQ(body_rows, 22);
  EXPECT_EQ(logo.body[1], 0u);
  EXPECT_NE(logo.outline[1], 0u);
  EXPECT_NE(logo.outline[24], 0u);
  EXPECT_EQ(logo.outline[0] | logo.body[0] | logo.outline[25] | logo.body[25], 0u);
}

// Each picture stays inside the rows and columns it is drawn with, so that nothing lands outside
// the picture: the icons stand 29 pixels from its right and bottom edges, the small light 24
// from the right, the scrolling text 29 from the bottom.
TEST(EmbeddedImages, OnScreenDisplayCellsFitWhereTheyAreDrawn) {
  const struct {
    int first, last;
    int rows, cols;
  } cases[] = {
      {0, 14, 26, 32},  {32, 32, 8, 24},  {33, 33, 23, 29}, {34, 36, 24, 29}, {37, 37, 8, 32},
      {38, 39, 16, 32}, {40, 41, 20, 32}, {60, 119, 29, 18},
  };
  for (const auto& c : cases) {
    for (int n = c.first; n <= c.last; n++) {
      const OsdCell cell = osd_cell(n);
      for (int y = 0; y < 32; y++) {
        const uint32_t bits = cell.outline[y] | cell.body[y];
        if (y >= c.rows) {
          EXPECT_EQ(bits, 0u) << "cell " << n << " row " << y;
        }
        // Logo tiles read bit 0 as their leftmost column, all others bit 31.
        const uint32_t outside = n <= 14 ? 0u : (c.cols >= 32 ? 0u : (1u << (32 - c.cols)) - 1);
        EXPECT_EQ(bits & outside, 0u) << "cell " << n << " row " << y << " is wider than " << c.cols;
      }
    }
  }
  // The running icon's strip starts on the small light's last row, which is blank.
  const OsdCell light = osd_cell(32);
  EXPECT_EQ(light.outline[31] | light.body[31], 0u);
}

}  // namespace
