// Icon groups built from BMPs at every display depth, and drawn through their masks.
#include "x_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "support/host.h"

namespace {

// Stores V low byte first whatever the host's byte order, as BMP headers need: 54 becomes 36 00 00
// 00 in hex. B must already reach at + 4 bytes.
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A 24-bit BMP of W x H from rows of 0xRRGGBB, top row first.
std::vector<unsigned char> bmp24(int w, int h, const std::vector<uint32_t>& rgb) {
  // 54 is the 14-byte file header plus the 40-byte info header. Rows are written back to back,
  // which agrees with the format's 4-byte row alignment when w * 3 is a multiple of 4, as for the
  // 12 x 2 picture with 36 bytes a row.
  std::vector<unsigned char> b(54 + size_t(w * h * 3), 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, uint32_t(w));
  put32(b, 22, uint32_t(h));
  b[26] = 1;
  b[28] = 24;
  size_t i = 54;
  // A positive height means the bottom row comes first in the file, so the rows are written in
  // reverse. Each pixel goes out as blue, green, red: 0x102030 becomes 30 20 10.
  for (int y = h - 1; y >= 0; y--) {
    for (int x = 0; x < w; x++) {
      uint32_t c = rgb[size_t(y * w + x)];
      b[i++] = uint8_t(c);
      b[i++] = uint8_t(c >> 8);
      b[i++] = uint8_t(c >> 16);
    }
  }
  return b;
}

// A COLORREF has red in its low byte, while bmp24 takes 0xRRGGBB, so the same colour is written
// 0xFFC080 in the pictures.
constexpr unsigned long kKey = 0x80C0FF;  // COLORREF of RGB 0xFFC080

class Icons : public xt::XToolkit {
protected:
  IconGroup ig;
  void TearDown() override {
    ig.FreeIcons();
    XToolkit::TearDown();
  }
};

TEST_F(Icons, EmbeddedStripsGiveTheirCountsAndSizes) {
  const struct {
    unsigned char* (*get)();
    int width, count, height;
  } cases[] = {{Get_icon16_bmp, 16, 66, 16},
               {Get_icon32_bmp, 32, 11, 32},
               {Get_icon64_bmp, 64, 3, 64},
               {Get_tos_flags_bmp, 16, 10, 12},
               {Get_st_charset_bmp, 16, 40, 98}};
  // Each load replaces the group before it. The character set has to stay last, because the code
  // after the loop goes on with it.
  for (const auto& c : cases) {
    ASSERT_EQ(ig.LoadIconsFromMemory(dpy, c.get(), c.width, kKey), 0);
    EXPECT_EQ(ig.NumIcons, c.count);
    EXPECT_EQ(ig.IconsPerRow, c.count);
    EXPECT_EQ(ig.IconHeight, c.height);
    EXPECT_TRUE(ig.DrawIcon(c.count - 1, host, gwk::gc, 0, 0));
    EXPECT_FALSE(ig.DrawIcon(c.count, host, gwk::gc, 0, 0));
    EXPECT_FALSE(ig.DrawIcon(-1, host, gwk::gc, 0, 0));
  }
  // The character set as the shortcuts window uses it: 224 cells of 16 x 16 in rows of 40.
  ig.IconHeight = 16;
  // 223 is 5 * 40 + 23, so the last cell lies in row 5, pixel rows 80 to 95 of the 98.
  ig.NumIcons = 224;
  EXPECT_TRUE(ig.DrawIcon(223, host, gwk::gc, 0, 0));
}

TEST_F(Icons, KeyColourIsTransparent) {
  // A 2 x 1 strip: blue, then the key colour.
  auto b = bmp24(2, 1, {0x0000FF, 0xFFC080});
  ASSERT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 2, kKey), 0);
  Pixmap p = XCreatePixmap(dpy, host, 2, 1, unsigned(DefaultDepth(dpy, scr)));
  unsigned long red = rgb_pixel(255, 0, 0), blue = rgb_pixel(0, 0, 255);
  XSetForeground(dpy, gwk::gc, red);
  XFillRectangle(dpy, p, gwk::gc, 0, 0, 2, 1);
  ASSERT_TRUE(ig.DrawIcon(0, p, gwk::gc, 0, 0));
  EXPECT_EQ(pixel(p, 0, 0), blue);
  EXPECT_EQ(pixel(p, 1, 0), red) << "the key colour was drawn";
  XGCValues v;
  // The GC is shared with the rest of the toolkit, so a raster function left over from the masking
  // would spoil later drawing.
  XGetGCValues(dpy, gwk::gc, GCFunction, &v);
  EXPECT_EQ(v.function, GXcopy);
  XFreePixmap(dpy, p);
}

TEST_F(Icons, TwentyFourBitPixelsInFileOrder) {
  auto b = bmp24(2, 1, {0x102030, 0xC0B0A0});
  ASSERT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 1, kKey), 0);
  ASSERT_NE(ig.Img, nullptr);
  EXPECT_EQ(XGetPixel(ig.Img, 0, 0), 0x102030u);
  EXPECT_EQ(XGetPixel(ig.Img, 1, 0), 0xC0B0A0u);
  EXPECT_EQ(ig.NumIcons, 2);
}

TEST_F(Icons, FailedLoadsLeaveTheGroupOrEmptyIt) {
  ASSERT_EQ(ig.LoadIconsFromMemory(dpy, Get_icon16_bmp(), 16, kKey), 0);
  XImage* before = ig.Img;
  auto b = bmp24(2, 1, {0, 0});
  // Offset 28 holds the bits per pixel, 30 the compression and 22 the height. Each is spoiled
  // alone and put back before the next, so that a result code belongs to one cause.
  b[28] = 4;
  EXPECT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 1, kKey), 1);
  b[28] = 24;
  put32(b, 30, 1);
  EXPECT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 1, kKey), 2);
  put32(b, 30, 0);
  put32(b, 22, uint32_t(-1));
  EXPECT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 1, kKey), 1);
  put32(b, 22, 1);
  EXPECT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 0, kKey), 1) << "an icon width of 0";
  // The same image pointer and the old count show that the refused loads did not touch the group.
  EXPECT_EQ(ig.Img, before);
  EXPECT_EQ(ig.NumIcons, 66);

  // From files: a missing file, a truncated one.
  EXPECT_EQ(ig.LoadIcons(dpy, "/nonexistent/icons.bmp", 16, kKey), 4);
  std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/plixa-icons-" + std::to_string(getpid()) + ".bmp";
  // The whole file is 60 bytes. 20 bytes end inside the headers, 57 leave half of the six pixel
  // bytes, and 60 load.
  const struct {
    size_t keep;
    int result;
  } cuts[] = {{20, 3}, {54 + 3, 4}, {54 + 6, 0}};
  b = bmp24(2, 1, {0x112233, 0x445566});
  for (const auto& c : cuts) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, c.keep, f);
    std::fclose(f);
    EXPECT_EQ(ig.LoadIcons(dpy, path.c_str(), 1, kKey), c.result) << c.keep << " bytes";
  }
  std::remove(path.c_str());
}

TEST_F(Icons, WindowIconPixmapsAndMasks) {
  ASSERT_EQ(ig.LoadIconsFromMemory(dpy, Get_tos_flags_bmp(), 16, kKey), 0);
  Pixmap p = ig.CreateIconPixmap(3, gwk::gc);
  ASSERT_NE(p, 0u);
  Window root;
  int x, y;
  unsigned w, h, bw, depth;
  XGetGeometry(dpy, p, &root, &x, &y, &w, &h, &bw, &depth);
  EXPECT_EQ(w, 16u);
  EXPECT_EQ(h, 16u) << "a flag's pixmap is square";
  XFreePixmap(dpy, p);
  EXPECT_EQ(ig.CreateIconPixmap(10, gwk::gc), 0u);

  // A 12-pixel-wide icon: mask rows padded to whole bytes. Row 0 opaque on the left half,
  // row 1 on the right half.
  std::vector<uint32_t> px;
  for (int yy = 0; yy < 2; yy++) {
    // The condition holds for the left half of row 0 and the right half of row 1. The halves
    // differ so that swapped rows, or a second row not starting on a new byte, would show.
    for (int xx = 0; xx < 12; xx++) px.push_back((xx < 6) == (yy == 0) ? 0x000000 : 0xFFC080);
  }
  auto b = bmp24(12, 2, px);
  ASSERT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 12, kKey), 0);
  Pixmap m = ig.CreateMaskBitmap(0);
  ASSERT_NE(m, 0u);
  XImage* img = XGetImage(dpy, m, 0, 0, 12, 2, 1, XYPixmap);
  for (int yy = 0; yy < 2; yy++) {
    for (int xx = 0; xx < 12; xx++) {
      // In this bitmap 1 marks an opaque pixel. MaskImg has the opposite sense: its bits are set
      // where the key colour is.
      EXPECT_EQ(XGetPixel(img, xx, yy), (xx < 6) == (yy == 0) ? 1u : 0u) << xx << "," << yy;
    }
  }
  XDestroyImage(img);
  XFreePixmap(dpy, m);
}

// The colour paths of the 16-bit and the 8-bit screens.
class Icons16 : public Icons {
  void SetUp() override { open(".1"); }
};
class Icons8 : public Icons {
  void SetUp() override { open(".2"); }
};

TEST_F(Icons16, ChannelsAreShiftedIntoTheVisualsMasks) {
  ASSERT_EQ(DefaultDepth(dpy, scr), 16);
  auto b = bmp24(2, 1, {0xFF8040, 0xFFC080});
  ASSERT_EQ(ig.LoadIconsFromMemory(dpy, b.data(), 2, kKey), 0);
  ASSERT_EQ(ig.Img->red_mask, 0xF800u);
  // In 5-6-5 bits red FF gives F800, green 80 gives 0400 and blue 40 gives 0008, together FC08.
  EXPECT_EQ(XGetPixel(ig.Img, 0, 0), 0xFC08u);
  EXPECT_EQ(XGetPixel(ig.MaskImg, 1, 0), 0xFFFFu);
  EXPECT_EQ(XGetPixel(ig.MaskImg, 0, 0), 0u);
}

TEST_F(Icons8, ColoursComeFromTheShellsList) {
  ASSERT_EQ(DefaultDepth(dpy, scr), 8);
  IconGroup::ColListEntry list[] = {{17, 0x0000FF}, {42, 0xFF8040}, {43, 0xFF8040}};
  IconGroup::ColList = list;
  IconGroup::ColListLen = 3;
  auto b = bmp24(3, 1, {0xFF8040, 0x0000FF, 0x123456});
  int r = ig.LoadIconsFromMemory(dpy, b.data(), 3, kKey);
  // The list is a local array behind static pointers, so they are cleared before the ASSERT on r
  // can leave the function.
  IconGroup::ColList = nullptr;
  IconGroup::ColListLen = 0;
  ASSERT_EQ(r, 0);
  EXPECT_EQ(XGetPixel(ig.Img, 0, 0), 43u) << "the last matching entry wins";
  EXPECT_EQ(XGetPixel(ig.Img, 1, 0), 17u);
  EXPECT_EQ(XGetPixel(ig.Img, 2, 0), 0u) << "a colour not in the list";
  // No list is set any more, so the mask must come from comparing with the key colour, not from a
  // palette index.
  auto k = bmp24(1, 1, {0xFFC080});
  ASSERT_EQ(ig.LoadIconsFromMemory(dpy, k.data(), 1, kKey), 0);
  EXPECT_EQ(XGetPixel(ig.MaskImg, 0, 0), 255u);
}

}  // namespace
