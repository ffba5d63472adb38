// Palette conversion: a table of host colours for every 12-bit ST colour at the current
// brightness and contrast, and the conversion of palette registers into the host palette.
#include "dialogs/dialogs.h"
#include "core/core.h"
#include "video/draw.h"

uint32_t palette_table[4096];

namespace {

// The host pixel of an 8-bit-per-channel colour 0xRRGGBB, in the renderers' replicated form.
uint32_t host_colour(int r, int g, int b)
{
  switch (BytesPerPixel) {
    case 2: {
      uint32_t v = rgb555 ? (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | uint32_t(b >> 3)
                          : (uint32_t(r >> 3) << 11) | (uint32_t(g >> 2) << 5) | uint32_t(b >> 3);
      return v | (v << 16);
    }
    case 3: {
      uint32_t v = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
      return v | (uint32_t(b) << 24);
    }
    case 4: {
      uint32_t v = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
      return rgb32_bluestart_bit == 8 ? v << 8 : v;
    }
    default:
      return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  }
}

}  // namespace

void make_palette_table(int b, int c)
{
  for (int j = 0; j < 4096; j++) {
    int v[3];
    for (int ch = 0; ch < 3; ch++) {
      int n = (j >> (8 - 4 * ch)) & 0xF;
      // STE channel bits: bit 3 is the least significant one, so an STF's 3-bit value reads
      // as the even levels.
      int level = ((n & 7) * 2 + (n >> 3)) * 16;
      int x = b + level * (c + 256) / 256;
      v[ch] = x < 0 ? 0 : x > 255 ? 255 : x;
    }
    palette_table[j] = host_colour(v[0], v[1], v[2]);
  }
}

void palette_convert(int n)
{
  uint32_t colour = palette_table[STpal[n] & 0xFFF];
  if (BytesPerPixel > 1) {
    PCpal[n] = colour;
  } else if (draw_lock) {
    PCpal[n] = palette_add_entry(colour) & 0xFFFF;
  }
}

void palette_convert_all()
{
  for (int n = 0; n < 16; n++) palette_convert(n);
  for (int n = 0; n < 256; n++) emudetect_falcon_palette_convert(n);
}

void palette_prepare(bool) { palette_remove(); }

void palette_remove() {}
