/*
 * Draws frames into a display held in memory, has the screenshot code save the last one, and reads
 * a BMP back into top-down pixels. The machine must already be set up, because capture_frame only
 * advances it through run_frames.
 */
#include "harness/frame_capture.h"

#include <cstdio>

#include "core/core.h"
#include "harness/frames.h"
#include "shell/shell.h"
#include "video/draw.h"

namespace frames {

bool capture_frame(int n, int depth, const std::string& path)
{
  if (n < 1 || !mem_display_init(depth)) return false;
  frameskip = 1;
  frameskip_count = 1;
  if (n > 1) run_frames(n - 1);
  // The frame end of the next frame saves it before the next one is locked.
  ScreenShotNextFile = path.c_str();
  DoSaveScreenShot = 1;
  run_frames(1);
  // The request counts as served only if the flag and the name were both cleared while the frame
  // ran; whatever is left is reset below so that it cannot fire in a later frame.
  const bool saved = DoSaveScreenShot == 0 && ScreenShotNextFile.Empty();
  DoSaveScreenShot = 0;
  ScreenShotNextFile = "";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return saved && f != nullptr;
}

Bitmap read_bmp(const std::string& path)
{
  Bitmap bmp;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bmp;
  std::vector<uint8_t> d;
  for (int c; (c = std::fgetc(f)) != EOF;) d.push_back(uint8_t(c));
  std::fclose(f);
  auto le32 = [&](size_t at) {
    return uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24);
  };
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || (d[28] | d[29] << 8) != 24) return bmp;
  int w = int(le32(18)), h = int(le32(22));
  // Rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12.
  size_t row = (size_t(3 * w) + 3) & ~size_t(3), data = le32(10);
  if (w <= 0 || h <= 0 || data + row * size_t(h) > d.size()) return bmp;
  bmp.width = w;
  bmp.height = h;
  bmp.pixels.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; y++) {
    // The bottom row comes first in the file, so y = 0 reads row h - 1.
    const uint8_t* src = d.data() + data + size_t(h - 1 - y) * row;
    for (int x = 0; x < w; x++)
      bmp.pixels[size_t(y) * size_t(w) + size_t(x)] =
          uint32_t(src[3 * x + 2]) << 16 | uint32_t(src[3 * x + 1]) << 8 | src[3 * x];
  }
  return bmp;
}

}  // namespace frames
