// The icon strips. Hand-drawn icons come from icons_art.h; the 32-pixel strip doubles the
// message-box icons; every other index is a plain tile showing its number.
#include "rc/bmp_build.h"
#include "rc/icons_art.h"
#include "rc/resource.h"

namespace rc {
namespace {

constexpr int find_art(int index) {
  for (int i = 0; i < int(sizeof icons16_art / sizeof icons16_art[0]); i++) {
    if (icons16_art[i].index == index) return i;
  }
  return -1;
}

constexpr char art_at(const IconArt& a, int x, int y) {
  std::string_view r = a.rows[y];
  return x < int(r.size()) ? r[size_t(x)] : '.';
}

// A 16-unit tile scaled by SCALE: a dark frame, a light face and the number in black.
constexpr char tile_at(int index, int x, int y, int scale) {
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

constexpr char icon_pixel(int size, int index, int x, int y) {
  int scale = size / 16;
  bool drawn = size == 16 || (size == 32 && index >= 7 && index <= 10);
  if (drawn) {
    int a = find_art(index);
    if (a >= 0) return art_at(icons16_art[a], x / scale, y / scale);
  }
  return tile_at(index, x, y, scale);
}

template <int Size, int Count>
constexpr auto strip() {
  return bmp8<Size * Count, Size>([](int x, int y) {
    return colour_index(icon_pixel(Size, x / Size, x % Size, y));
  });
}

constinit auto icon16_bmp = strip<16, 66>();
constinit auto icon32_bmp = strip<32, 11>();
constinit auto icon64_bmp = strip<64, 3>();

}  // namespace
}  // namespace rc

extern "C" unsigned char* Get_icon16_bmp() { return rc::icon16_bmp.data(); }
extern "C" unsigned char* Get_icon32_bmp() { return rc::icon32_bmp.data(); }
extern "C" unsigned char* Get_icon64_bmp() { return rc::icon64_bmp.data(); }
