// Compile-time builders of the embedded images: pixel art written as text, one character per
// pixel, turned into BMP files and font blocks by constexpr code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rc {

// The icons' colours, one letter each: the 18 colours of the palette that 8-bit screens get, so
// that an icon looks the same at every depth. '.' is the key colour 0xFFC080 that the program
// loads as transparent.
struct ArtColour {
  char key;
  uint32_t rgb;
};
inline constexpr ArtColour art_palette[] = {
    {'.', 0xFFC080}, {'k', 0x000000}, {'w', 0xFFFFFF}, {'g', 0xC0C0C0}, {'d', 0x808080},
    {'l', 0xE0E0E0}, {'r', 0xFF0000}, {'R', 0x800000}, {'y', 0xFFFF00}, {'Y', 0x808000},
    {'b', 0x0000FF}, {'B', 0x000080}, {'n', 0x00FF00}, {'N', 0x008000}, {'c', 0x00FFFF},
    {'C', 0x008080}, {'m', 0xFF00FF}, {'M', 0x800080}, {'v', 0x0000C0},
};
inline constexpr int art_palette_len = int(sizeof art_palette / sizeof art_palette[0]);

constexpr int colour_index(char c) {
  for (int i = 0; i < art_palette_len; i++) {
    if (art_palette[i].key == c) return i;
  }
  return 0;  // unknown letters are transparent
}

// A picture as rows of text; rows shorter than the width are transparent to the right.
struct Art {
  int w, h;
  const std::string_view* rows;
  constexpr char at(int x, int y) const {
    if (y < 0 || y >= h) return '.';
    std::string_view r = rows[y];
    return x >= 0 && x < int(r.size()) ? r[size_t(x)] : '.';
  }
};

constexpr void put32(unsigned char* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
constexpr void put16(unsigned char* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

// File and info headers of an uncompressed bottom-up BMP.
constexpr void bmp_headers(unsigned char* p, int w, int h, int bits, uint32_t pixel_offset,
                           uint32_t file_size, uint32_t colours) {
  p[0] = 'B';
  p[1] = 'M';
  put32(p + 2, file_size);
  put32(p + 10, pixel_offset);
  put32(p + 14, 40);
  put32(p + 18, uint32_t(w));
  put32(p + 22, uint32_t(h));
  put16(p + 26, 1);
  put16(p + 28, uint16_t(bits));
  put32(p + 34, file_size - pixel_offset);
  put32(p + 38, 2835);
  put32(p + 42, 2835);
  put32(p + 46, colours);
  put32(p + 50, colours);
}

// An 8-bit strip of W x H pixels from a function giving each pixel's palette index (top row
// first); the BMP stores the rows bottom-up.
template <int W, int H, typename PixelFn>
constexpr std::array<unsigned char, 1078 + W * H> bmp8(PixelFn pixel) {
  std::array<unsigned char, 1078 + W * H> b{};
  bmp_headers(b.data(), W, H, 8, 1078, 1078 + W * H, 256);
  for (int i = 0; i < art_palette_len; i++) {
    uint32_t c = art_palette[i].rgb;
    b[size_t(54 + 4 * i)] = uint8_t(c);
    b[size_t(54 + 4 * i + 1)] = uint8_t(c >> 8);
    b[size_t(54 + 4 * i + 2)] = uint8_t(c >> 16);
  }
  for (int y = 0; y < H; y++) {
    for (int x = 0; x < W; x++) {
      b[size_t(1078 + (H - 1 - y) * W + x)] = uint8_t(pixel(x, y));
    }
  }
  return b;
}

}  // namespace rc
