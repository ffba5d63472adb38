// The ten TOS country flags, 16 x 12 each, as stripes and crosses.
#include "rc/bmp_build.h"
#include "rc/resource.h"

namespace rc {
namespace {

// Each flag as a function of its pixel; colour letters as in bmp_build.h.
constexpr char flag_pixel(int flag, int x, int y) {
  switch (flag) {
    case 0: {  // United Kingdom: a red cross on white over blue with white diagonals
      if (x >= 7 && x <= 8) return 'r';
      if (y >= 5 && y <= 6) return 'r';
      if (x >= 6 && x <= 9) return 'w';
      if (y >= 4 && y <= 7) return 'w';
      int d1 = x * 12 - y * 16, d2 = x * 12 + y * 16 - 192;
      if ((d1 > -14 && d1 < 14) || (d2 > -14 && d2 < 14)) return 'w';
      return 'B';
    }
    case 1:  // United States: stripes and a starred canton
      if (x < 7 && y < 6) return ((x + y) % 2 == 1 && x % 2 == 1) ? 'w' : 'B';
      return (y % 2 == 0) ? 'r' : 'w';
    case 2:  // France
      return x < 5 ? 'b' : x < 11 ? 'w' : 'r';
    case 3:  // Spain
      return (y < 3 || y >= 9) ? 'r' : 'y';
    case 4:  // Germany
      return y < 4 ? 'k' : y < 8 ? 'r' : 'y';
    case 5:  // Italy
      return x < 5 ? 'N' : x < 11 ? 'w' : 'r';
    case 6:  // Sweden
      return ((x >= 5 && x <= 6) || (y >= 5 && y <= 6)) ? 'y' : 'b';
    case 7:  // Switzerland
      return ((x >= 7 && x <= 8 && y >= 2 && y <= 9) || (y >= 5 && y <= 6 && x >= 4 && x <= 11))
                 ? 'w'
                 : 'r';
    case 8:  // red, white and blue bands
      return y < 4 ? 'r' : y < 8 ? 'w' : 'b';
    default:  // a white cross on red
      return ((x >= 5 && x <= 6) || (y >= 5 && y <= 6)) ? 'w' : 'r';
  }
}

constinit auto tos_flags_bmp =
    bmp8<160, 12>([](int x, int y) { return colour_index(flag_pixel(x / 16, x % 16, y)); });

}  // namespace
}  // namespace rc

extern "C" unsigned char* Get_tos_flags_bmp() { return rc::tos_flags_bmp.data(); }
