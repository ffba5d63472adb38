// The monochrome renderers, the host palette they share and the renderer table.
#include "asm/asm_draw_internal.h"

// The host palette belongs to the renderers; zero until the palette code converts the colours.
uint32_t PCpal[16];

uint32_t* Get_PCpal() { return PCpal; }

draw_asm::TLineCache draw_asm::lines;

bool draw_image_unshown = true;

void draw_forget_lines()
{
  draw_image_unshown = true;
  for (draw_asm::TLineRecord& rec : draw_asm::lines.rows) rec.key.renderer = nullptr;
}

void draw_lines_layout()
{
  using draw_asm::lines;
  static int increase_y, depth;
  static bool double_height;
  const uint8_t* image = draw_output ? draw_output->Pixels : nullptr;
  const int line_length = image ? draw_output->LineLength : 0;
  const size_t rows = image && line_length > 0 ? size_t(draw_output->Height) : 0;
  if (image == lines.image && line_length == lines.line_length && rows == lines.rows.size() &&
      increase_y == draw_dest_increase_y && depth == BytesPerPixel &&
      double_height == draw_med_low_double_height)
    return;
  lines.rows.assign(rows, draw_asm::TLineRecord());
  lines.image = rows ? image : nullptr;
  lines.image_bytes = rows * size_t(line_length);
  lines.line_length = line_length;
  lines.reciprocal = 0;
  if (rows && lines.image_bytes < (size_t(1) << 24) && line_length < (1 << 16))
    lines.reciprocal = ((uint64_t(1) << 40) + uint64_t(line_length) - 1) / uint64_t(line_length);
  increase_y = draw_dest_increase_y;
  depth = BytesPerPixel;
  double_height = draw_med_low_double_height;
}

void draw_scanline_8_hires(int l, int p, int r, int s) { draw_asm::hires<1>(l, p, r, s); }
void draw_scanline_16_hires(int l, int p, int r, int s) { draw_asm::hires<2>(l, p, r, s); }
void draw_scanline_24_hires(int l, int p, int r, int s) { draw_asm::hires<3>(l, p, r, s); }
void draw_scanline_32_hires(int l, int p, int r, int s) { draw_asm::hires<4>(l, p, r, s); }

// [mode][depth][resolution]. Medium resolution serves the double-width row as it is: its line
// is already twice as wide as a low-resolution one.
#define PLIX_ROW(bits, low, med) \
  {draw_scanline_##bits##_##low, draw_scanline_##bits##_##med, draw_scanline_##bits##_hires}
#define PLIX_MODE(low, med) \
  {PLIX_ROW(8, low, med), PLIX_ROW(16, low, med), PLIX_ROW(24, low, med), PLIX_ROW(32, low, med)}

draw_scanline_fn jump_draw_scanline[3][4][3] = {
    PLIX_MODE(lowres_pixelwise, medres_pixelwise),
    PLIX_MODE(lowres_pixelwise_400, medres_pixelwise_400),
    PLIX_MODE(lowres_pixelwise_dw, medres_pixelwise),
};
