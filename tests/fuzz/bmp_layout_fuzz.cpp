// Fuzz target: BMP headers of icon files. Every byte the layout names is read, so an offset or
// length outside the input shows as an overflow.
#include <cstddef>
#include <cstdint>

#include "toolkit/toolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpLayout lay{};
  if (bmp_read_layout(data, size, &lay) != 0) return 0;
  volatile unsigned sum = 0;
  for (uint32_t i = 0; i < lay.pixel_len; i++) sum = sum + data[lay.pixel_offset + i];
  if (lay.bits == 8) {
    for (uint32_t i = 0; i < 1024; i++) sum = sum + data[lay.palette_offset + i];
  }
  return 0;
}

#include "fuzz/fuzz.h"

namespace {

// A W x H BMP of BITS per pixel, bottom-up, uncompressed, pixels zero.
fuzz::Bytes bmp(int w, int h, int bits)
{
  const uint32_t palette = bits <= 8 ? 4u << bits : 0;
  const uint32_t row = uint32_t((w * bits + 31) / 32 * 4);
  const uint32_t offset = 54 + palette, size = offset + row * uint32_t(h);
  fuzz::Bytes b(size, 0);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; i++) b[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, size, 4);
  put(10, offset, 4);
  put(14, 40, 4);
  put(18, uint32_t(w), 4);
  put(22, uint32_t(h), 4);
  put(26, 1, 2);
  put(28, uint32_t(bits), 2);
  put(34, row * uint32_t(h), 4);
  return b;
}

}  // namespace

void fuzz::seeds(fuzz::Seeds& out)
{
  out = {bmp(16, 2, 8), bmp(2, 1, 24), bmp(16, 3, 1), fuzz::Bytes(54, 0xFF)};
}
