// The ST character set shown by the shortcuts window and the on-screen display's font, both
// scaled from the 5 x 7 font of font5x7.h. Characters without a picture there show a frame
// around their code in hexadecimal, so that every cell differs.
#include "rc/bmp_build.h"
#include "rc/font5x7.h"
#include "rc/icon_tile.h"
#include "rc/osd_icons_art.h"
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

// Letters: the 5 x 7 font three times over, one column and row in, so that the outline fits;
// 17 pixels wide with it.
constexpr bool osd_letter_body(int cell, int x, int y) {
  char c = char(cell - 27);
  return x >= 1 && y >= 1 && font5x7_pixel(c, (x - 1) / 3, (y - 1) / 3);
}

// The body of a display cell into BODY, one pixel in from its corner: a letter, or a picture
// from its rows of text.
constexpr void osd_body(int cell, bool (&body)[34][34]) {
  if (cell >= 60 && cell <= 119) {
    for (int y = 0; y < 32; y++) {
      for (int x = 0; x < 32; x++) body[y + 1][x + 1] = osd_letter_body(cell, x, y);
    }
    return;
  }
  for (const OsdIconArt& art : osd_icons_art) {
    if (art.cell != cell) continue;
    for (int y = 0; y < 24 && art.rows[y]; y++) {
      for (int x = 0; x < 32 && art.rows[y][x]; x++) body[y + 1][x + 1] = art.rows[y][x] == '#';
    }
  }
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
    if (cell > 14) osd_body(cell, body);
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
