// The Display and Brightness/Contrast pages' actions, the border request and the speed and
// colour sliders of the options window.
#include <algorithm>
#include <cstring>

#include <X11/Xlib.h>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/host.h"
#include "video/draw.h"
#include "video/video.h"

int TOptionBox::FrameskipItem() { return OptionsClamp(frameskip - 1, 0, 4); }

void TOptionBox::FrameskipPicked(int item) { frameskip = item >= 4 ? FRAMESKIP_AUTO : item + 1; }

bool TOptionBox::ChangeBorderModeRequest(int new_border)
{
  int b = new_border;
  if (!PlixaDisplay::BorderPossible() && !FullScreen) b = 0;
  bool ok = true;
  if (std::min(border, 2) == std::min(b, 2)) {
    ok = false;
  } else if (((border ^ b) & 1) && FullScreen && draw_fs_blit_mode != 3) {
    ok = Alert(Translation("This will cause the monitor to change resolution"),
               Translation("Change Border Mode"), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDCANCEL;
  }
  if (ok) border_last_chosen = new_border;
  return ok;
}

int TOptionBox::BorderPicked(int item)
{
  const int old = border;
  if (!ChangeBorderModeRequest(item)) return std::min(old, 2);
  border = item;
  if (FullScreen) change_fullscreen_display_mode(true);
  change_window_size_for_border_change(old, item);
  draw(false);
  return std::min(border, 2);
}

void TOptionBox::GrilleToggled(bool on)
{
  draw_fs_fx = on ? 1 : 0;
  if (draw_grille_black < 4) draw_grille_black = 4;
  if (runstate) draw(false);
}

void TOptionBox::WindowSizeToggled(int row, bool on)
{
  WinSizeForRes[row] = on ? 1 : 0;
  if (ResChangeResize && screen_res == row) PlixWinResize(0, 0);
}

void TOptionBox::ScreenShotFolderChosen(const char* path)
{
  if (!*path) return;
  EasyStr folder = path;
  if (folder.RightChar() == '/') folder.SetLength(folder.Length() - 1);
  ScreenShotFol = folder;
  if (GetFileAttributes(folder.NotEmpty() ? folder.c_str() : "/") == HOST_ATTR_INVALID)
    CreateDirectory(folder, nullptr);
}

// 16 strips of the STE's 16 levels in order of brightness (the channel's least significant bit
// is its bit 3), in four bands: grey, red, green, blue. Pixels past the 16th strip of a width
// that is not a multiple of 16 continue the last strip; an image too small for the strips or
// bands, or of 8-bit pixels, stays black.
void TOptionBox::DrawBrightnessBitmap(XImage* image)
{
  if (!image || !image->data) return;
  const int w = image->width, h = image->height;
  const int bpp = (image->bits_per_pixel + 7) / 8;
  for (int y = 0; y < h; y++) memset(image->data + long(y) * image->bytes_per_line, 0, size_t(w) * size_t(bpp));
  const int strip_w = w / 16, q = h / 4;
  if (bpp < 2 || strip_w == 0 || q == 0) return;
  for (int y = 0; y < h; y++) {
    uint8_t* p = reinterpret_cast<uint8_t*>(image->data) + long(y) * image->bytes_per_line;
    const int shift = y <= q ? -1 : y <= 2 * q ? 8 : y <= 3 * q ? 4 : 0;
    for (int x = 0; x < w; x++, p += bpp) {
      const int s = std::min(x / strip_w, 15);
      const int level = s / 2 + 8 * (s % 2);
      const int colour = shift < 0 ? level * 0x111 : level << shift;
      const uint32_t pixel = palette_table[colour];
      for (int b = 0; b < bpp; b++) {
        p[b] = uint8_t(image->byte_order == MSBFirst ? pixel >> (8 * (bpp - 1 - b))
                                                     : pixel >> (8 * b));
      }
    }
  }
}

void TOptionBox::BrightnessContrastMoved(int id, int position)
{
  if (id == 10) brightness = position - 128;
  else if (id == 11) contrast = position - 128;
  else return;
  make_palette_table(brightness, contrast);
  if (!flashlight_flag) palette_convert_all();
  if (options_pages_x.BrightnessChanged) options_pages_x.BrightnessChanged();
}
