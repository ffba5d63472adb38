// On-screen display drawing primitives: font glyphs (opaque, transparent, clipped), black
// frames and the blue tint, one member per host pixel size, chosen through tables per frame.
#include <cstring>

#include "rc/resource.h"
#include "video/osd.h"

// Writes glyphs, box frames and blue tints straight into host pixels, through function pointers
// that the display code calls. osd_routines_init must run once to fill the tables, whose index is
// bytes per pixel minus one. osd_draw_begin then points the active functions at the entries for
// the current format and recomputes the colours for it; osd_draw_end swaps in empty functions, so
// a call outside a frame writes nothing. Clipped glyphs pass their position to cliphandle through
// osd_x and osd_y and read the visible part back from globals.
osd_char_fn osd_draw_char, osd_draw_char_transparent;
osd_char_clipped_fn osd_draw_char_clipped, osd_draw_char_clipped_transparent;
osd_box_fn osd_black_box;
osd_blueize_fn osd_blueize_line;
osd_char_fn jump_osd_draw_char[4], jump_osd_draw_char_transparent[4];
osd_char_clipped_fn jump_osd_draw_char_clipped[4], jump_osd_draw_char_clipped_transparent[4];
osd_box_fn jump_osd_black_box[4];
const uint32_t* osd_font;
int32_t osd_x, osd_y, osd_xi, osd_w, osd_yi, osd_h;
bool osd_image_written;
uint32_t col_yellow[2], col_red, col_blue, col_green, col_white, col_fd_green[2], col_fd_red[2];

namespace {

// Pixel access for N bytes per pixel.
template <int N>
inline uint32_t get_px(const unsigned char* p)
{
  if constexpr (N == 1) return p[0];
  uint32_t v = 0;
  if constexpr (N == 3) return uint32_t(p[0] | p[1] << 8 | p[2] << 16);
  std::memcpy(&v, p, N);
  return v;
}

template <int N>
inline void put_px(unsigned char* p, uint32_t v)
{
  if constexpr (N == 1) {
    p[0] = uint8_t(v);
  } else if constexpr (N == 3) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
  } else if constexpr (N == 2) {
    uint16_t w = uint16_t(v);
    std::memcpy(p, &w, 2);
  } else {
    std::memcpy(p, &v, 4);
  }
}

// Darkened and lightened forms of a pixel, field by field with saturation.
inline uint32_t sat_add(uint32_t v, int shift, uint32_t max, int d)
{
  // Signed, so a darkened field can go below zero and be caught: in a five-bit field 5 - 8 becomes
  // 0, and 28 + 8 becomes 31.
  int f = int((v >> shift) & max) + d;
  if (f < 0) f = 0;
  if (f > int(max)) f = int(max);
  return uint32_t(f) << shift;
}

template <int N>
uint32_t shade(uint32_t v, bool lighten)
{
  if constexpr (N == 2) {
    if (rgb555) {
      int d = lighten ? 8 : -8;
      return sat_add(v, 0, 31, lighten ? 16 : -8) | sat_add(v, 5, 31, d) | sat_add(v, 10, 31, d);
    }
    // Green has six bits here, so its steps are twice those of red and blue.
    return sat_add(v, 0, 31, lighten ? 16 : -8) | sat_add(v, 5, 63, lighten ? 32 : -16) |
           sat_add(v, 11, 31, lighten ? 16 : -8);
  } else {
    int d = lighten ? 128 : -128;
    return sat_add(v, 0, 255, d) | sat_add(v, 8, 255, d) | sat_add(v, 16, 255, d);
  }
}

// One row segment: cell columns [c0, c0 + n) to pixels from P.
template <int N, bool Transparent>
inline void draw_row(unsigned char* p, uint32_t mask, uint32_t face, int c0, int n, uint32_t colour)
{
  for (int c = c0; c < c0 + n; c++, p += N) {
    const uint32_t bit = 0x80000000u >> c;
    // Mask before face: where both bits are set, the opaque glyph ends in its colour, while the
    // transparent one darkens and then lightens, so an eight-bit field of 100 goes to 0 and then
    // 128.
    if constexpr (Transparent) {
      if (mask & bit) put_px<N>(p, shade<N>(get_px<N>(p), false));
      if (face & bit) put_px<N>(p, shade<N>(get_px<N>(p), true));
    } else {
      if (mask & bit) put_px<N>(p, 0);
      if (face & bit) put_px<N>(p, colour);
    }
  }
}

// Nothing is clipped here: the caller must keep all 32 columns and the drawn rows inside the
// image.
template <int N, bool Transparent>
void draw_char(const uint32_t* cell, unsigned char* image, int x, int y, int line_length, uint32_t colour,
               int rows)
{
  osd_image_written = true;
  unsigned char* p = image + y * line_length + x * N;
  for (int r = 0; r < rows && r < 32; r++, p += line_length)
    draw_row<N, Transparent>(p, cell[r * 2], cell[r * 2 + 1], 0, 32, colour);
}

// Takes no notice of the row count: the clip rectangle alone decides how much of the cell's 32
// rows is drawn.
template <int N, bool Transparent>
void draw_char_clipped(const uint32_t* cell, unsigned char* image, int x, int y, int line_length,
                       uint32_t colour, int, RECT* clip)
{
  osd_x = x;
  osd_y = y;
  // Leaves before osd_image_written is set, since a glyph wholly outside changes no pixel.
  if (cliphandle(clip) != 0) return;
  osd_image_written = true;
  unsigned char* p = image + osd_y * line_length + osd_x * N;
  for (int r = osd_yi; r < osd_yi + osd_h; r++, p += line_length)
    draw_row<N, Transparent>(p, cell[r * 2], cell[r * 2 + 1], osd_xi, osd_w, colour);
}

template <int N>
void black_box(void* image, int x, int y, int w, int h, int line_length)
{
  x = int16_t(x);
  y = int16_t(y);
  w = int16_t(w);
  h = int16_t(h);
  // Columns x to x + w - 2 are drawn, w - 1 in all, so a w below 2 leaves nothing to write. Only
  // the frame is blackened; the inside keeps the picture, ready for a tint.
  if (w < 2 || h < 1) return;
  osd_image_written = true;
  auto row = [&](int yy) {
    std::memset(static_cast<unsigned char*>(image) + yy * line_length + x * N, 0, size_t((w - 1) * N));
  };
  row(y);
  for (int yy = y + 1; yy <= y + h - 2; yy++) {
    unsigned char* p = static_cast<unsigned char*>(image) + yy * line_length;
    std::memset(p + x * N, 0, N);
    std::memset(p + (x + w - 2) * N, 0, N);
  }
  if (h >= 2) row(y + h - 1);
}

unsigned char* tint_start(int x, int y, int n)
{
  osd_image_written = true;
  return draw_mem + y * draw_line_length + x * n;
}

void blueize_8(int x, int y, int count)
{
  unsigned char* p = tint_start(x, y, 1);
  for (int i = y & 1; i < count; i += 2) p[i] = uint8_t(col_blue);
}

// 16-bit tint of one pixel; the 32-bit step below does two at once with the same masks.
template <bool Is555>
inline uint32_t tint16(uint32_t v)
{
  // Red and green halved (fields shifted right by one), blue 24.
  const uint32_t keep = Is555 ? 0x3DE03DE0u : 0x7BE07BE0u;  // bits that stay after the shift
  // Blue is cleared before the shift, and the mask drops bits that cross into the next field. In
  // 565 format 0xFFFF becomes 0x7BE0, then 0x7BF8 with the blue added: red 15, green 31, blue 24.
  return ((v & ~0x001F001Fu) >> 1 & keep) | 0x00180018u;
}

template <bool Is555>
void blueize_16(int x, int y, int count)
{
  if (count <= 0) return;
  unsigned char* p = tint_start(x, y, 2);
  // An odd pixel is done alone first, so the rest go in pairs: a count of 5 is one single and two
  // pairs.
  if (count & 1) {
    put_px<2>(p, tint16<Is555>(get_px<2>(p)));
    p += 2;
  }
  for (int i = 0; i < count / 2; i++, p += 4) put_px<4>(p, tint16<Is555>(get_px<4>(p)));
}

template <int N>
void blueize_wide(int x, int y, int count)
{
  unsigned char* p = tint_start(x, y, N);
  for (int i = 0; i < count; i++, p += N) {
    p[0] = 0xD3;
    p[1] >>= 1;
    p[2] >>= 1;
    if constexpr (N == 4) p[3] = 0;
  }
}

void draw_char_dont(const uint32_t*, unsigned char*, int, int, int, uint32_t, int) {}
void draw_char_clipped_dont(const uint32_t*, unsigned char*, int, int, int, uint32_t, int, RECT*) {}
void black_box_dont(void*, int, int, int, int, int) {}
void blueize_line_dont(int, int, int) {}

void set_dont()
{
  osd_draw_char = osd_draw_char_transparent = draw_char_dont;
  osd_draw_char_clipped = osd_draw_char_clipped_transparent = draw_char_clipped_dont;
  osd_black_box = black_box_dont;
  osd_blueize_line = blueize_line_dont;
}

}  // namespace

int cliphandle(RECT* clip)
{
  osd_xi = 0;
  osd_w = 32;
  osd_yi = 0;
  osd_h = 32;
  // The right and bottom tests need the original position, which the left and top cuts overwrite.
  const int32_t x = osd_x, y = osd_y;
  // A return of -32 can leave the globals partly updated, so the caller must not draw from them.
  if (x >= clip->right || y >= clip->bottom) return -32;
  if (x <= clip->left) {
    // For x = 90 and left = 100 the cut is 10: drawing starts at cell column 10, pixel 100, with
    // 22 columns left. A right edge of 110 then takes 12 more, leaving 10.
    int32_t cut = clip->left - x;
    if (cut >= 32) return -32;
    osd_xi = cut;
    osd_w -= cut;
    osd_x = clip->left;
  }
  if (x + 32 > clip->right) osd_w -= x + 32 - clip->right;
  if (y <= clip->top) {
    int32_t cut = clip->top - y;
    if (cut >= 32) return -32;
    osd_yi = cut;
    osd_h -= cut;
    osd_y = clip->top;
  }
  if (y + 32 > clip->bottom) osd_h -= y + 32 - clip->bottom;
  if (osd_w <= 0 || osd_h <= 0) return -32;
  return 0;
}

uint32_t colour_convert(int red, int green, int blue)
{
  const uint32_t r = uint32_t(red) & 0xFF, g = uint32_t(green) & 0xFF, b = uint32_t(blue) & 0xFF;
  switch (BytesPerPixel) {
    case 2: {
      uint32_t v = rgb555 ? ((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3) : ((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3);
      // In 565 format the yellow 255, 215, 0 is 0xFEA0, returned as 0xFEA0FEA0.
      return v | v << 16;
    }
    case 3:
    case 4:
      return (r << 16 | g << 8 | b) << rgb32_bluestart_bit;
  }
  // One byte per pixel has no conversion here: every colour comes out as 0.
  return 0;
}

void osd_routines_init()
{
  jump_osd_draw_char[0] = draw_char<1, false>;
  jump_osd_draw_char[1] = draw_char<2, false>;
  jump_osd_draw_char[2] = draw_char<3, false>;
  jump_osd_draw_char[3] = draw_char<4, false>;
  // One-byte pixels have no colour fields to shade, so this entry is the opaque version.
  jump_osd_draw_char_transparent[0] = draw_char<1, false>;
  jump_osd_draw_char_transparent[1] = draw_char<2, true>;
  jump_osd_draw_char_transparent[2] = draw_char<3, true>;
  jump_osd_draw_char_transparent[3] = draw_char<4, true>;
  jump_osd_draw_char_clipped[0] = draw_char_clipped<1, false>;
  jump_osd_draw_char_clipped[1] = draw_char_clipped<2, false>;
  jump_osd_draw_char_clipped[2] = draw_char_clipped<3, false>;
  jump_osd_draw_char_clipped[3] = draw_char_clipped<4, false>;
  jump_osd_draw_char_clipped_transparent[0] = draw_char_clipped<1, false>;
  jump_osd_draw_char_clipped_transparent[1] = draw_char_clipped<2, true>;
  jump_osd_draw_char_clipped_transparent[2] = draw_char_clipped<3, true>;
  jump_osd_draw_char_clipped_transparent[3] = draw_char_clipped<4, true>;
  jump_osd_black_box[0] = black_box<1>;
  jump_osd_black_box[1] = black_box<2>;
  jump_osd_black_box[2] = black_box<3>;
  jump_osd_black_box[3] = black_box<4>;
  set_dont();
  osd_font = reinterpret_cast<const uint32_t*>(Get_charset_blk());
  // Without a font osd_cell returns null, and the real glyph functions would read through it, so
  // empty ones take their place. Boxes and tints still work.
  if (!osd_font) {
    for (int i = 0; i < 4; i++) {
      jump_osd_draw_char[i] = jump_osd_draw_char_transparent[i] = draw_char_dont;
      jump_osd_draw_char_clipped[i] = jump_osd_draw_char_clipped_transparent[i] = draw_char_clipped_dont;
    }
  }
  osd_start_time = 0;
}

void osd_draw_begin()
{
  const int i = (BytesPerPixel < 1 || BytesPerPixel > 4) ? 0 : BytesPerPixel - 1;
  static const osd_blueize_fn tints[4] = {blueize_8, blueize_16<false>, blueize_wide<3>, blueize_wide<4>};
  osd_blueize_line = (i == 1 && rgb555) ? blueize_16<true> : tints[i];
  osd_draw_char = jump_osd_draw_char[i];
  osd_draw_char_transparent = jump_osd_draw_char_transparent[i];
  osd_draw_char_clipped = jump_osd_draw_char_clipped[i];
  osd_draw_char_clipped_transparent = jump_osd_draw_char_clipped_transparent[i];
  osd_black_box = jump_osd_black_box[i];
  // A null entry means osd_routines_init has not run; the pointers just copied are null too, so
  // the empty functions replace them.
  if (!jump_osd_black_box[0]) {  // tables not built yet
    set_dont();
    return;
  }
  // Pixel values depend on BytesPerPixel and rgb555, so they are worked out again here for the
  // current format.
  col_yellow[0] = colour_convert(255, 215, 0);
  col_yellow[1] = colour_convert(200, 170, 0);
  col_red = colour_convert(255, 0, 0);
  col_blue = colour_convert(0, 0, 255);
  col_green = colour_convert(0, 255, 0);
  col_white = colour_convert(255, 255, 255);
  col_fd_green[0] = colour_convert(0, 255, 0);
  col_fd_green[1] = colour_convert(0, 200, 0);
  col_fd_red[0] = colour_convert(255, 0, 0);
  col_fd_red[1] = colour_convert(200, 0, 0);
}

void osd_draw_end() { set_dont(); }
