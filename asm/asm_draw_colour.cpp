// The colour scanline renderers: low and medium resolution, plain, doubled in width and doubled
// in height, for host images of 8, 16, 24 and 32 bits per pixel.
#include "asm/asm_draw_internal.h"

using draw_asm::pixelwise;

// Low resolution: 4 planes, one host pixel per ST pixel; _dw doubles the width, _400 doubles
// width and line.
#define PLIX_LOWRES(bits, D)                                                                  \
  void draw_scanline_##bits##_lowres_pixelwise(int l, int p, int r, int s)                    \
  {                                                                                           \
    pixelwise<D, 4, 1, 1, 1>(l, p, r, s);                                                     \
  }                                                                                           \
  void draw_scanline_##bits##_lowres_pixelwise_dw(int l, int p, int r, int s)                 \
  {                                                                                           \
    pixelwise<D, 4, 2, 2, 1>(l, p, r, s);                                                     \
  }                                                                                           \
  void draw_scanline_##bits##_lowres_pixelwise_400(int l, int p, int r, int s)                \
  {                                                                                           \
    pixelwise<D, 4, 2, 2, 2>(l, p, r, s);                                                     \
  }

// Medium resolution: 2 planes; widths in low-resolution pixels, each two medium pixels.
#define PLIX_MEDRES(bits, D)                                                                  \
  void draw_scanline_##bits##_medres_pixelwise(int l, int p, int r, int s)                    \
  {                                                                                           \
    pixelwise<D, 2, 2, 1, 1>(l, p, r, s);                                                     \
  }                                                                                           \
  void draw_scanline_##bits##_medres_pixelwise_400(int l, int p, int r, int s)                \
  {                                                                                           \
    pixelwise<D, 2, 2, 1, 2>(l, p, r, s);                                                     \
  }                                                                                           \
  void draw_scanline_##bits##_medres_400(int l, int p, int r, int s)                          \
  {                                                                                           \
    draw_asm::medres_400<D>(l, p, r, s);                                                      \
  }

PLIX_LOWRES(8, 1)
PLIX_LOWRES(16, 2)
PLIX_LOWRES(24, 3)
PLIX_LOWRES(32, 4)
PLIX_MEDRES(8, 1)
PLIX_MEDRES(16, 2)
PLIX_MEDRES(24, 3)
PLIX_MEDRES(32, 4)
