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
