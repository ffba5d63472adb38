// The ST character set shown by the shortcuts window and the on-screen display's font, both
// scaled from the 5 x 7 font of font5x7.h. Characters without a picture there show a frame
// around their code in hexadecimal, so that every cell differs.
#include "rc/bmp_build.h"
#include "rc/font5x7.h"
#include "rc/icons_art.h"
#include "rc/resource.h"

namespace rc {
namespace {

constexpr int hex_digit_pixel(int v, int x, int y) {
  // 3 x 5 digits for 0-9, then A-F.
  constexpr std::string_view af[6][5] = {
      {"###", "#.#", "###", "#.#", "#.#"}, {"##.", "#.#", "##.", "#.#", "##."},
      {"###", "#..", "#..", "#..", "###"}, {"##.", "#.#", "#.#", "#.#", "##."},
      {"###", "#..", "##.", "#..", "###"}, {"###", "#..", "##.", "#..", "#.."},
  };
  if (x < 0 || x >= 3 || y < 0 || y >= 5) return 0;
  std::string_view r = v < 10 ? digits3x5[v][y] : af[v - 10][y];
  return r[size_t(x)] == '#';
}

// Cell pixel of ST character C (32-255) in a 16 x 16 cell.
constexpr bool st_char_pixel(int c, int x, int y) {
  if (c < 127) return x >= 3 && y >= 1 && font5x7_pixel(char(c), (x - 3) / 2, (y - 1) / 2);
  if (x == 1 || x == 14 || y == 2 || y == 13) return x >= 1 && x <= 14 && y >= 2 && y <= 13;
  if (y >= 5 && y < 10) return hex_digit_pixel(c >> 4, x - 4, y - 5) || hex_digit_pixel(c & 15, x - 8, y - 5);
  return false;
}

// 1 bit per pixel, set for white: the glyphs are black on a white (transparent) ground.
constexpr auto make_st_charset() {
  constexpr int W = 640, H = 98, ROW = 80;
  std::array<unsigned char, 62 + ROW * H> b{};
  bmp_headers(b.data(), W, H, 1, 62, 62 + ROW * H, 2);
  b[58] = 0xFF;  // palette: black, then white
  b[59] = 0xFF;
  b[60] = 0xFF;
  for (int y = 0; y < H; y++) {
    for (int x = 0; x < W; x++) {
      int cell = (y / 16) * 40 + x / 16;
      bool ink = y < 96 && cell < 224 && st_char_pixel(cell + 32, x % 16, y % 16);
      if (!ink) b[size_t(62 + (H - 1 - y) * ROW + x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  }
  return b;
}

constinit auto st_charset_bmp = make_st_charset();

// On-screen display cells -----------------------------------------------------------------

// The body of a picture cell of the display, on a 32 x 32 grid.
constexpr bool osd_icon_body(int cell, int x, int y) {
  int cx = x - 15, cy = y - 15;
  switch (cell) {
    case 32:  // small activity light: 4 rows
      return y >= 1 && y <= 4 && x >= 1 && x <= 10;
    case 33:  // running: a play triangle
      return x >= 6 && x <= 26 && (cy < 0 ? -cy : cy) <= (26 - x) / 2;
    case 34: {  // fast forward: two triangles
      int xx = x < 16 ? x - 2 : x - 16;
      return xx >= 0 && xx <= 13 && (cy < 0 ? -cy : cy) <= (13 - xx) * 3 / 4;
    }
    case 35:  // stopped: a square
      return x >= 7 && x <= 23 && y >= 7 && y <= 23;
    case 36:  // recording: a disc
      return cx * cx + cy * cy <= 90;
    case 37:  // large activity light
      return x >= 1 && x <= 20 && y >= 1 && y <= 8;
    case 38:  // floppy disk: a square with a shutter and a label gap
      if (x < 4 || x > 27 || y < 3 || y > 27) return false;
      if (y >= 4 && y <= 10 && x >= 10 && x <= 21 && !(x >= 17 && x <= 19 && y >= 5 && y <= 9))
        return false;
      if (y >= 15 && y <= 25 && x >= 8 && x <= 23) return false;
      return true;
    case 39: {  // cross
      int a = cx - cy, b2 = cx + cy;
      return x >= 4 && x <= 26 && y >= 4 && y <= 26 && ((a >= -2 && a <= 2) || (b2 >= -2 && b2 <= 2));
    }
    case 40:  // processor, large: a chip with pins
      if (x >= 6 && x <= 25 && y >= 6 && y <= 25) return !(x >= 10 && x <= 21 && y >= 10 && y <= 21) || (x >= 13 && x <= 18 && y >= 13 && y <= 18);
      return ((x >= 6 && x <= 25 && (x % 4) < 2) && (y >= 2 && y <= 29)) ||
             ((y >= 6 && y <= 25 && (y % 4) < 2) && (x >= 2 && x <= 29));
    case 41:  // processor, small
      if (x >= 9 && x <= 20 && y >= 9 && y <= 20) return !(x >= 12 && x <= 17 && y >= 12 && y <= 17);
      return ((x >= 9 && x <= 20 && (x % 3) == 0) && (y >= 6 && y <= 23)) ||
             ((y >= 9 && y <= 20 && (y % 3) == 0) && (x >= 6 && x <= 23));
  }
  return false;
}

// Letters: the 5 x 7 font three times over, one column and row in, so that the outline fits;
// 17 pixels wide with it.
constexpr bool osd_letter_body(int cell, int x, int y) {
  char c = char(cell - 27);
  return x >= 1 && y >= 1 && font5x7_pixel(c, (x - 1) / 3, (y - 1) / 3);
}

constexpr bool osd_body(int cell, int x, int y) {
  if (x < 0 || x >= 32 || y < 0 || y >= 32) return false;
  if (cell >= 60 && cell <= 119) return osd_letter_body(cell, x, y);
  return osd_icon_body(cell, x, y);
}

// The logo panel: frame k shows the left (k + 1) fifteenths of a 32 x 24 panel, an outline row
// above and below 22 plasma rows.
constexpr void logo_pixel(int frame, int x, int y, bool* outline, bool* body) {
  *outline = *body = false;
  int width = (frame + 1) * 32 / 15;
  if (x >= width || y < 1 || y > 24) return;
  bool edge = y == 1 || y == 24 || x == 0 || x == width - 1;
  *outline = edge;
  *body = !edge;
}

constexpr auto make_osd_font() {
  std::array<unsigned char, 30720> b{};
  for (int cell = 0; cell < 120; cell++) {
    // The body with a blank margin of one pixel, so the outline test needs no bounds.
    bool body[34][34] = {};
    if (cell > 14) {
      for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) body[y + 1][x + 1] = osd_body(cell, x, y);
      }
    }
    for (int y = 0; y < 32; y++) {
      uint32_t outline = 0, fill = 0;
      for (int x = 0; x < 32; x++) {
        bool o = false, bd = false;
        if (cell <= 14) {
          logo_pixel(cell, x, y, &o, &bd);
          // Logo tiles are read with bit 0 as the leftmost pixel.
          if (o) outline |= 1u << x;
          if (bd) fill |= 1u << x;
          continue;
        }
        bd = body[y + 1][x + 1];
        if (!bd) {
          o = body[y][x] || body[y][x + 1] || body[y][x + 2] || body[y + 1][x] ||
              body[y + 1][x + 2] || body[y + 2][x] || body[y + 2][x + 1] || body[y + 2][x + 2];
        }
        if (o) outline |= 0x80000000u >> x;
        if (bd) fill |= 0x80000000u >> x;
      }
      put32(b.data() + cell * 256 + y * 8, outline);
      put32(b.data() + cell * 256 + y * 8 + 4, fill);
    }
  }
  return b;
}

constinit auto osd_font = make_osd_font();

}  // namespace
}  // namespace rc

extern "C" unsigned char* Get_st_charset_bmp() { return rc::st_charset_bmp.data(); }
extern "C" unsigned char* Get_charset_blk() { return rc::osd_font.data(); }
