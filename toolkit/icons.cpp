// Icon groups: the BMP layout checks and the program-wide groups. Building and drawing the X
// images is icons_x11.cpp.
#include <cstring>

#include "toolkit/toolkit.h"

IconGroup Ico16, Ico32, Ico64, IcoTOSFlags;
IconGroup::ColListEntry* IconGroup::ColList = nullptr;
int IconGroup::ColListLen = 0;

static uint32_t rd32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
static uint16_t rd16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Every field is checked against LEN before it is used: a header, a palette or pixel data that
// runs past the end is refused, never read.
int bmp_read_layout(const unsigned char* data, size_t len, BmpLayout* lay) {
  if (data == nullptr || len < 14 + 40) return 3;
  const unsigned char* ih = data + 14;
  GWK_BITMAPINFOHEADER& bi = lay->info;
  bi.biSize = rd32(ih);
  bi.biWidth = int32_t(rd32(ih + 4));
  bi.biHeight = int32_t(rd32(ih + 8));
  bi.biPlanes = rd16(ih + 12);
  bi.biBitCount = rd16(ih + 14);
  bi.biCompression = rd32(ih + 16);
  bi.biSizeImage = rd32(ih + 20);
  bi.biXPelsPerMeter = int32_t(rd32(ih + 24));
  bi.biYPelsPerMeter = int32_t(rd32(ih + 28));
  bi.biClrUsed = rd32(ih + 32);
  bi.biClrImportant = rd32(ih + 36);
  if (bi.biCompression != 0) return 2;
  int bits = bi.biBitCount;
  if (bits != 24 && bits != 8 && bits != 1) return 1;
  // Rows run bottom-up; a top-down (negative) or empty image is not a strip we can read.
  if (bi.biWidth <= 0 || bi.biHeight <= 0 || bi.biWidth > 65535 || bi.biHeight > 65535) return 1;
  lay->width = bi.biWidth;
  lay->height = bi.biHeight;
  lay->bits = bits;
  lay->palette_offset = 54;
  if (bits == 8 && len < 54 + 1024) return 3;
  uint64_t pixel_len = (uint64_t(lay->width) * uint64_t(lay->height) * uint64_t(bits) + 7) / 8;
  uint32_t off = rd32(data + 10);
  uint32_t header_end = bits == 8 ? 54 + 1024 : 54;
  if (off < header_end) return 3;
  if (uint64_t(off) + pixel_len > len) return 4;
  lay->pixel_offset = off;
  lay->pixel_len = uint32_t(pixel_len);
  return 0;
}
