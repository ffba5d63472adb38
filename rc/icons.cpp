// The icon strips, built from the pictures of icons_art.h, icons32_art.h and icons64_art.h. An
// index without a picture shows a plain tile with its number (icon_tile.h).
#include "rc/bmp_build.h"
#include "rc/icon_tile.h"
#include "rc/icons32_art.h"
#include "rc/icons64_art.h"
#include "rc/icons_art.h"
#include "rc/resource.h"

namespace rc {
namespace {

template <int Size, size_t N>
constexpr char art_pixel(const IconArt<Size> (&arts)[N], int index, int x, int y) {
  for (const IconArt<Size>& a : arts) {
    if (a.index != index) continue;
    std::string_view r = a.rows[y];
    return x < int(r.size()) ? r[size_t(x)] : '.';
  }
  return icon_tile_pixel(index, x, y, Size / 16);
}

template <int Size, int Count, size_t N>
constexpr auto strip(const IconArt<Size> (&arts)[N]) {
  return bmp8<Size * Count, Size>([&arts](int x, int y) {
    return colour_index(art_pixel(arts, x / Size, x % Size, y));
  });
}

constinit auto icon16_bmp = strip<16, 66>(icons16_art);
constinit auto icon32_bmp = strip<32, 11>(icons32_art);
constinit auto icon64_bmp = strip<64, 3>(icons64_art);

}  // namespace
}  // namespace rc

extern "C" unsigned char* Get_icon16_bmp() { return rc::icon16_bmp.data(); }
extern "C" unsigned char* Get_icon32_bmp() { return rc::icon32_bmp.data(); }
extern "C" unsigned char* Get_icon64_bmp() { return rc::icon64_bmp.data(); }
