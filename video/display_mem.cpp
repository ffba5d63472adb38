// A display whose output image lives in memory: frames are drawn and "shown" without an X
// server, for the headless harness and the tests. It stands where the X11 display would,
// through the same draw_output operations.
#include <cstddef>
#include <vector>

#include "core/options.h"
#include "dialogs/dialogs.h"
#include "video/draw.h"

int mem_display_blits;

namespace {

std::vector<uint8_t> image;
TDrawOutput output;

int mem_lock()
{
  if (!output.Pixels) return 1;
  draw_mem = output.Pixels;
  draw_line_length = output.LineLength;
  return 0;
}

bool mem_blit()
{
  if (!output.Pixels) return false;
  mem_display_blits++;
  return true;
}

}  // namespace

bool mem_display_init(int bytes_per_pixel, bool is_rgb555, int bluestart, bool borders)
{
  mem_display_release();
  if (bytes_per_pixel < 1 || bytes_per_pixel > 4) return false;
  int w = 640, h = 480;
  if (borders) {
    w = (SideBorderSize + 160) * 4;
    h = 460 + 2 * BottomBorderSize + (VQXOption.BorderSize == 3 ? 12 : 0);
  }
  image.assign(size_t(w) * size_t(h) * size_t(bytes_per_pixel), 0);
  output = TDrawOutput{};
  output.Pixels = image.data();
  output.Width = w;
  output.Height = h;
  output.LineLength = w * bytes_per_pixel;
  output.BordersPossible = borders;
  output.Lock = mem_lock;
  output.Blit = mem_blit;
  BytesPerPixel = bytes_per_pixel;
  rgb555 = bytes_per_pixel == 2 && is_rgb555;
  rgb32_bluestart_bit = bytes_per_pixel == 4 ? bluestart : 0;
  draw_output = &output;
  draw_forget_lines();
  mem_display_blits = 0;
  if (bytes_per_pixel == 1) {
    // The program's own colormap: black at 0 and white at 255 for monochrome, cells 0-7 kept.
    for (int i = 0; i < 257; i++) {
      new_pal[i] = TPalColour{};
      new_pal[i].pixel = (unsigned long)i;
      logpal[i] = i < 8 ? -1 : 0;
    }
    logpal[255] = -1;
    palhalf = palnum = 0;
    palette_changed = false;
  }
  if (draw_grille_black < 4) draw_grille_black = 4;
  make_palette_table(brightness, contrast);
  palette_convert_all();
  if (bytes_per_pixel == 1) palette_copy();
  return true;
}

void mem_display_release()
{
  draw_end();
  if (draw_output == &output) draw_output = nullptr;
  output = TDrawOutput{};
  image.clear();
  image.shrink_to_fit();
}
