// Icon groups: BMP strips turned into a colour XImage and a mask XImage at the display's depth,
// built once at load and drawn with XPutImage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "toolkit/toolkit.h"

// XDestroyImage frees the pixel buffer together with the XImage, so nothing else may free it. Both
// pointers are nulled so that a second call does nothing and the drawing methods see an empty
// group; NumIcons keeps its old value, which is why those methods test the image pointer first.
void IconGroup::FreeIcons() {
  if (Img) XDestroyImage(Img);
  if (MaskImg) XDestroyImage(MaskImg);
  Img = MaskImg = nullptr;
}

// Both loaders end here. Errors of bmp_read_layout are passed on unchanged, and up to that point
// the group is untouched, so a refused strip leaves the earlier icons usable.
static int load_from(IconGroup* ig, Display* disp, const unsigned char* data, size_t len,
                     int icon_width, unsigned long transparent) {
  BmpLayout lay;
  int r = bmp_read_layout(data, len, &lay);
  if (r) return r;
  // The icon count is the width divided by the icon width.
  if (icon_width <= 0) return 1;
  // Palette entries are stored blue, green, red, unused; they become 0xRRGGBB, the same form
  // CreateImages builds from 24-bit pixels.
  uint32_t palette[256] = {};
  if (lay.bits == 8) {
    for (int i = 0; i < 256; i++) {
      const unsigned char* p = data + lay.palette_offset + 4 * i;
      palette[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
  }
  ig->bmih = lay.info;
  ig->XD = disp;
  ig->IconWidth = icon_width;
  std::vector<unsigned char> pixels(data + lay.pixel_offset,
                                    data + lay.pixel_offset + lay.pixel_len);
  // CreateImages overwrites Img and MaskImg without releasing them, so the old pair has to go
  // first.
  ig->FreeIcons();
  return ig->CreateImages(pixels.data(), pixels.size(), lay.bits, palette, transparent);
}

// The embedded strips carry no length; their headers are our own.
int IconGroup::LoadIconsFromMemory(Display* disp, const unsigned char* bmp, int icon_width,
                                   unsigned long transparent) {
  return load_from(this, disp, bmp, size_t(-1) / 2, icon_width, transparent);
}

int IconGroup::LoadIcons(Display* disp, const char* path, int icon_width,
                         unsigned long transparent) {
  // The whole file is read before it is checked. An empty or short file then fails in
  // bmp_read_layout with 3, while a file that cannot be opened gives 4, the code also used for
  // pixel data running past the end.
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return 4;
  std::vector<unsigned char> data;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  return load_from(this, disp, data.data(), data.size(), icon_width, transparent);
}

static int bytes_per_pixel(Display* disp) {
  int depth = DefaultDepth(disp, DefaultScreen(disp));
  // Depth 24 is held in 4 bytes per pixel, not 3; depths 15 and 16 give 2, and 8 gives 1.
  return depth >= 24 ? 4 : (depth + 7) / 8;
}

// With clear set, each pixel starts at 0, which CreateImages relies on; otherwise the contents are
// undefined until written. Returns null if either the buffer or the image cannot be made.
static XImage* make_image(Display* disp, int w, int h, bool clear) {
  int bpp = bytes_per_pixel(disp);
  size_t size = size_t(w) * size_t(h) * size_t(bpp);
  // At least one byte is asked for, since malloc(0) may return null and would look like a failure.
  char* buf = static_cast<char*>(clear ? std::calloc(size ? size : 1, 1) : std::malloc(size ? size : 1));
  if (buf == nullptr) return nullptr;
  int scr = DefaultScreen(disp);
  XImage* img = XCreateImage(disp, DefaultVisual(disp, scr), unsigned(DefaultDepth(disp, scr)),
                             ZPixmap, 0, buf, unsigned(w), unsigned(h), 8 * bpp, 0);
  // Once XCreateImage succeeds the image owns buf; only on failure is it still ours to free.
  if (img == nullptr) std::free(buf);
  return img;
}

// Splits a visual's colour mask into position and bit count: 0xF800 gives shift 11 and width 5.
static void channel(unsigned long mask, int* shift, int* width) {
  *shift = 0;
  *width = 0;
  // A zero mask has no set bit to stop the first loop below.
  if (mask == 0) return;
  while (!(mask & 1)) {
    mask >>= 1;
    (*shift)++;
  }
  while (mask & 1) {
    mask >>= 1;
    (*width)++;
  }
}

int IconGroup::CreateImages(const unsigned char* pixels, size_t len, int bits,
                            const uint32_t* palette, unsigned long transparent) {
  if (pixels == nullptr || len == 0 || XD == nullptr) return 5;
  // The transparent colour arrives with red in its low byte, while pixels are compared as
  // 0xRRGGBB, so red and blue are swapped: 0x0000FF becomes 0xFF0000.
  uint32_t key = uint32_t((transparent & 0xFF) << 16 | (transparent & 0xFF00) |
                          (transparent >> 16 & 0xFF));
  int width = bmih.biWidth, height = bmih.biHeight < 0 ? -bmih.biHeight : bmih.biHeight;
  Img = make_image(XD, width, height, true);
  MaskImg = make_image(XD, width, height, true);
  if (Img == nullptr || MaskImg == nullptr) {
    FreeIcons();
    NumIcons = 0;
    return 5;
  }
  IconHeight = height;
  // Columns left over are ignored: a strip 100 wide with icons of 16 gives 6 icons.
  NumIcons = IconsPerRow = width / IconWidth;
  unsigned long mask_value =
      DefaultDepth(XD, DefaultScreen(XD)) == 8 ? 255 : Img->red_mask | Img->green_mask | Img->blue_mask;
  int rs, rw, gs, gw, bs, bw;
  channel(Img->red_mask, &rs, &rw);
  channel(Img->green_mask, &gs, &gw);
  channel(Img->blue_mask, &bs, &bw);
  // The first row of the data is the bottom row of the picture, so y counts down.
  int x = 0, y = height - 1;
  size_t i = 0;
  int bit = 7;
  while (i < len && y >= 0) {
    uint32_t colour;
    if (bits == 8) {
      colour = palette[pixels[i++]];
    } else if (bits == 24) {
      if (i + 3 > len) break;
      colour = uint32_t(pixels[i]) | uint32_t(pixels[i + 1]) << 8 | uint32_t(pixels[i + 2]) << 16;
      i += 3;
    } else {
      // One-bit strips do not use the palette: a set bit is white, a clear one black, taken from
      // the highest bit down.
      colour = (pixels[i] >> bit & 1) ? 0xFFFFFF : 0;
      if (--bit < 0) {
        bit = 7;
        i++;
      }
    }
    if (colour == key) {
      // Transparent pixels get all ones in the mask and stay 0 in Img; the others are the reverse,
      // 0 in the mask and their colour in Img. DrawIcon's AND and XOR depend on this pairing.
      XPutPixel(MaskImg, x, y, mask_value);
    } else {
      unsigned long pix = 0;
      if (ColList) {
        for (int c = 0; c < ColListLen; c++) {
          // With a colour list, a colour not found in it becomes pixel 0, and the last of several
          // matches wins.
          if (ColList[c].colour == colour) pix = ColList[c].pixel;
        }
      } else {
        // Each 8-bit channel keeps its top bits and moves to its place: at 5-6-5, 0xFF8040 becomes
        // 0xF800 | 0x0400 | 0x0008 = 0xFC08.
        unsigned long b = colour & 0xFF, g = colour >> 8 & 0xFF, r = colour >> 16 & 0xFF;
        pix = (bw ? (b >> (8 - bw)) << bs : 0) | (gw ? (g >> (8 - gw)) << gs : 0) |
              (rw ? (r >> (8 - rw)) << rs : 0);
      }
      XPutPixel(Img, x, y, pix);
    }
    if (++x >= width) {
      x = 0;
      y--;
    }
  }
  return 0;
}

// Makes a one-icon group without a mask, so DrawIcon copies it as a full rectangle. The pixels are
// undefined until the caller fills them, and the group still owns the returned image.
XImage* IconGroup::NewIconImage(Display* disp, int w, int h) {
  FreeIcons();
  XD = disp;
  Img = make_image(disp, w, h, false);
  if (Img == nullptr) {
    NumIcons = 0;
    return nullptr;
  }
  NumIcons = IconsPerRow = 1;
  IconWidth = w;
  IconHeight = h;
  return Img;
}

bool IconGroup::DrawIcon(int index, Drawable d, GC gc, int x, int y) {
  if (Img == nullptr || index < 0 || index >= NumIcons || IconsPerRow <= 0) return false;
  int sx = (index % IconsPerRow) * IconWidth, sy = (index / IconsPerRow) * IconHeight;
  if (sx + IconWidth > Img->width || sy + IconHeight > Img->height) return false;
  if (MaskImg) {
    // AND clears the icon's shape and keeps the background where the mask is all ones; XOR then
    // puts the colours into the cleared area. The GC is left at GXcopy whatever function it had
    // before.
    XSetFunction(XD, gc, GXand);
    XPutImage(XD, d, gc, MaskImg, sx, sy, x, y, unsigned(IconWidth), unsigned(IconHeight));
    XSetFunction(XD, gc, GXor);
    XPutImage(XD, d, gc, Img, sx, sy, x, y, unsigned(IconWidth), unsigned(IconHeight));
    XSetFunction(XD, gc, GXcopy);
  } else {
    XPutImage(XD, d, gc, Img, sx, sy, x, y, unsigned(IconWidth), unsigned(IconHeight));
  }
  return true;
}

int IconGroup::DrawIconMask(int index, Drawable d, GC gc, int x, int y) {
  if (MaskImg == nullptr || index < 0 || index >= NumIcons || IconsPerRow <= 0) return 0;
  int sx = (index % IconsPerRow) * IconWidth, sy = (index / IconsPerRow) * IconHeight;
  if (sx + IconWidth > MaskImg->width || sy + IconHeight > MaskImg->height) return 0;
  XSetFunction(XD, gc, GXand);
  XPutImage(XD, d, gc, MaskImg, sx, sy, x, y, unsigned(IconWidth), unsigned(IconHeight));
  XSetFunction(XD, gc, GXcopy);
  return 1;
}

Pixmap IconGroup::CreateIconPixmap(int index, GC gc) {
  if (Img == nullptr || index < 0 || index >= NumIcons) return 0;
  int scr = DefaultScreen(XD);
  Pixmap p = XCreatePixmap(XD, DefaultRootWindow(XD), unsigned(IconWidth), unsigned(IconWidth),
                           unsigned(DefaultDepth(XD, scr)));
  DrawIcon(index, p, gc, 0, 0);
  return p;
}

// Rows are padded to whole bytes, as XCreateBitmapFromData reads them.
Pixmap IconGroup::CreateMaskBitmap(int index) {
  if (MaskImg == nullptr || index < 0 || index >= NumIcons || IconsPerRow <= 0) return 0;
  int sx = (index % IconsPerRow) * IconWidth, sy = (index / IconsPerRow) * IconHeight;
  if (sx + IconWidth > MaskImg->width || sy + IconHeight > MaskImg->height) return 0;
  int row_bytes = (IconWidth + 7) / 8;
  std::vector<char> bits(size_t(row_bytes) * size_t(IconHeight), 0);
  for (int yy = 0; yy < IconHeight; yy++) {
    for (int xx = 0; xx < IconWidth; xx++) {
      // A zero in MaskImg marks an opaque pixel, so the bitmap is the inverse: 1 where the icon is
      // drawn.
      if (XGetPixel(MaskImg, sx + xx, sy + yy) == 0) {
        // The lowest bit is the leftmost pixel: xx = 10 sets bit 2 of the row's second byte.
        bits[size_t(yy * row_bytes + xx / 8)] |= char(1 << (xx % 8));
      }
    }
  }
  return XCreateBitmapFromData(XD, DefaultRootWindow(XD), bits.data(), unsigned(IconWidth),
                               unsigned(IconHeight));
}
