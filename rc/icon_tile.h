// The plain numbered tile that stands in for an icon without a picture, and the 3 x 5 digits it
// is written with (the character set's hexadecimal cells use them too).
#pragma once

#include <string_view>

namespace rc {

inline constexpr std::string_view digits3x5[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

// Pixel (X, Y) of the tile of INDEX, a 16-unit tile scaled by SCALE: a dark frame, a light
// face and the number in black.
constexpr char icon_tile_pixel(int index, int x, int y, int scale) {
  int ux = x / scale, uy = y / scale;
  if (ux < 1 || ux > 14 || uy < 1 || uy > 14) return '.';
  if (ux == 1 || ux == 14 || uy == 1 || uy == 14) return 'd';
  int tens = index / 10, ones = index % 10;
  int dx0 = tens ? 4 : 6;
  if (uy >= 5 && uy < 10) {
    if (tens && ux >= dx0 && ux < dx0 + 3 && digits3x5[tens][uy - 5][size_t(ux - dx0)] == '#')
      return 'k';
    int ox = tens ? dx0 + 4 : dx0;
    if (ux >= ox && ux < ox + 3 && digits3x5[ones][uy - 5][size_t(ux - ox)] == '#') return 'k';
  }
  return 'l';
}

}  // namespace rc
