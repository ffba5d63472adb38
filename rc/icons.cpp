// The icon strips, built from the pictures of icons_art.h, icons32_art.h and icons64_art.h: an
// icon is drawn whole, or is another icon of its strip with a badge laid over it. An index
// without either shows a plain tile with its number (icon_tile.h).
#include <array>
#include <climits>
#include <span>

#include "rc/bmp_build.h"
#include "rc/icon_tile.h"
#include "rc/icons32_art.h"
#include "rc/icons64_art.h"
#include "rc/icons_art.h"
#include "rc/resource.h"

namespace rc {
namespace {

template <int Size>
struct StripArt {
  std::span<const IconArt<Size>> icons;
  std::span<const BadgedIcon> badged;
};

// Where each index's picture is: a whole icon (its position in the icons), a badged one (-1 -
// its position in the badged icons), or none (INT_MIN: the tile).
template <int Size, int Count>
constexpr std::array<int, Count> picture_places(const StripArt<Size>& art) {
  std::array<int, Count> at{};
  at.fill(INT_MIN);
  for (size_t i = 0; i < art.icons.size(); i++) at[size_t(art.icons[i].index)] = int(i);
  for (size_t i = 0; i < art.badged.size(); i++) at[size_t(art.badged[i].index)] = -1 - int(i);
  return at;
}

template <int Size, size_t Count>
constexpr char art_pixel(const StripArt<Size>& art, const std::array<int, Count>& at, int index,
                         int x, int y) {
  const int place = at[size_t(index)];
  if (place == INT_MIN) return icon_tile_pixel(index, x, y, Size / 16);
  if (place < 0) {
    const BadgedIcon& b = art.badged[size_t(-1 - place)];
    const int bx = x - b.x, by = y - b.y;
    if (bx >= 0 && bx < b.badge->w && by >= 0 && by < b.badge->h) {
      const char c = b.badge->rows[by][size_t(bx)];
      if (c != '.') return c;
    }
    return art_pixel(art, at, b.base, x, y);
  }
  std::string_view r = art.icons[size_t(place)].rows[y];
  return x < int(r.size()) ? r[size_t(x)] : '.';
}

template <int Size, int Count>
constexpr auto strip(StripArt<Size> art) {
  const std::array<int, Count> at = picture_places<Size, Count>(art);
  return bmp8<Size * Count, Size>([art, at](int x, int y) {
    return colour_index(art_pixel(art, at, x / Size, x % Size, y));
  });
}

constinit auto icon16_bmp = strip<16, 66>({icons16_art, icons16_badged});
constinit auto icon32_bmp = strip<32, 11>({icons32_art, {}});
constinit auto icon64_bmp = strip<64, 3>({icons64_art, icons64_badged});

}  // namespace
}  // namespace rc

extern "C" unsigned char* Get_icon16_bmp() { return rc::icon16_bmp.data(); }
extern "C" unsigned char* Get_icon32_bmp() { return rc::icon32_bmp.data(); }
extern "C" unsigned char* Get_icon64_bmp() { return rc::icon64_bmp.data(); }
