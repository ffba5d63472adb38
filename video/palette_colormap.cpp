// Palette on 8-bit displays: the colours of a frame get cells of one half of the colormap, the
// next frame fills the other half, so the frame on screen keeps its colours while it is shown.
#include "core/core.h"
#include "shell/shell.h"
#include "video/draw.h"

int32_t logpal[257];
TPalColour new_pal[257];
int palhalf;
int palnum;
bool palette_changed;

void palette_copy()
{
  int n;
  if (extended_monitor && screen_res == 3) {
    if (em_planes == 1) return;
    n = 1 << em_planes;
  } else if (screen_res >= 2) {
    return;
  } else {
    n = screen_res == 1 ? 4 : 16;
  }
  if (n > 16) n = 16;
  for (int j = 0; j < n; j++) PCpal[j] = palette_add_entry(palette_table[STpal[j] & 0xFFF]) & 0xFFFF;
}

uint32_t palette_add_entry(uint32_t colour)
{
  if (!draw_output) return 0;
  while (palnum < 128 && logpal[palhalf + palnum] == -1) palnum++;
  if (palnum < 128) {
    int cell = palhalf + palnum;
    new_pal[cell].red = uint16_t((colour & 0xFF0000) >> 8);
    new_pal[cell].green = uint16_t(colour & 0xFF00);
    new_pal[cell].blue = uint16_t((colour & 0xFF) << 8);
    logpal[cell] = int32_t(colour);
    palnum++;
    palette_changed = true;
    return uint32_t(cell) | (uint32_t(cell) << 8);
  }
  // The half is full: share a cell already holding the colour.
  for (int i = 0; i < 128; i++) {
    int cell = palhalf + i;
    if (logpal[cell] != -1 && logpal[cell] == int32_t(colour))
      return uint32_t(cell) | (uint32_t(cell) << 8);
  }
  return 0;
}

void palette_flip()
{
  if (palette_changed) {
    if (draw_output && draw_output->StoreColours) draw_output->StoreColours(&new_pal[palhalf], palnum);
    palette_changed = false;
  }
  if (runstate == 0) palhalf ^= 128;
  palnum = 0;
}
