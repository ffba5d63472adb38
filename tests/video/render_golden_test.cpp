// Golden frames: a 68000 program fills a screen with a word pattern, loads the palette and sets
// the resolution; the machine runs whole frames into the memory display, the harness saves one
// as a BMP through the screenshot code, and the BMP is compared with the picture that the
// pattern and palette describe.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "core/core.h"
#include "harness/frame_capture.h"
#include "harness/frames.h"
#include "video/draw.h"

namespace {

const uint16_t colours[16] = {0x000, 0x700, 0x070, 0x007, 0x770, 0x077, 0x707, 0x777,
                              0x888, 0xF00, 0x0F0, 0x00F, 0xFF0, 0x0FF, 0xF0F, 0xFFF};

// The program's pattern: word i of the screen.
std::vector<uint16_t> pattern()
{
  std::vector<uint16_t> w(16000);
  uint16_t v = 0x1234;
  for (auto& x : w) {
    x = v;
    v = uint16_t(v + 0x3779);
    v = uint16_t(v << 3 | v >> 13);
  }
  return w;
}

// An ST colour as 0xRRGGBB: four bits a channel, the lowest intensity bit in bit 3.
uint32_t rgb(uint16_t st)
{
  uint32_t out = 0;
  for (int ch = 0; ch < 3; ch++) {
    int n = (st >> (8 - 4 * ch)) & 0xF;
    out = out << 8 | uint32_t(((n & 7) << 1 | n >> 3) << 4);
  }
  return out;
}

// What a host depth keeps of a colour: 5-6-5 at 16 bits.
uint32_t at_depth(uint32_t c, int depth)
{
  return depth == 2 ? c & 0xF8FCF8 : c;
}

class GoldenFrame : public ::testing::Test {
protected:
  std::string path;

  void SetUp() override { path = "golden_" + std::to_string(getpid()) + ".bmp"; }
  void TearDown() override
  {
    std::remove(path.c_str());
    mem_display_release();
    BytesPerPixel = 4;
    frames::teardown_machine();
  }

  frames::Bitmap Run(int freq, int res, int depth)
  {
    frames::setup_machine(freq, 3, "video/golden_frame");
    frames::write_ram_long(0x300, uint32_t(res) << 16);
    EXPECT_TRUE(frames::capture_frame(10, depth, path));
    return frames::read_bmp(path);
  }
};

TEST_F(GoldenFrame, LowAndMediumResolutionAtEveryDepth)
{
  const std::vector<uint16_t> w = pattern();
  const struct {
    int res, depth;
  } cases[] = {{0, 4}, {1, 4}, {0, 1}, {0, 2}, {0, 3}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "resolution " << c.res << " at " << c.depth * 8 << " bpp");
    frames::Bitmap bmp = Run(50, c.res, c.depth);
    ASSERT_EQ(bmp.width, c.res == 0 ? 320 : 640);
    ASSERT_EQ(bmp.height, 200);
    const int planes = c.res == 0 ? 4 : 2, per_line = 80;
    for (int y = 0; y < 200; y++)
      for (int x = 0; x < bmp.width; x++) {
        int group = y * per_line / planes + x / 16, bit = 15 - x % 16, idx = 0;
        for (int k = 0; k < planes; k++) idx |= ((w[size_t(group * planes + k)] >> bit) & 1) << k;
        ASSERT_EQ(bmp.at(x, y), at_depth(rgb(colours[idx]), c.depth)) << "pixel " << x << ", " << y;
      }
    mem_display_release();
    frames::teardown_machine();
  }
}

TEST_F(GoldenFrame, HighResolution)
{
  const std::vector<uint16_t> w = pattern();
  frames::Bitmap bmp = Run(72, 2, 4);
  ASSERT_EQ(bmp.width, 640);
  ASSERT_EQ(bmp.height, 400);
  // Colour 0 is 0x000: set bits white on black.
  for (int y = 0; y < 400; y++)
    for (int x = 0; x < 640; x++) {
      bool set = (w[size_t(y * 40 + x / 16)] >> (15 - x % 16)) & 1;
      ASSERT_EQ(bmp.at(x, y), set ? 0xFFFFFFu : 0u) << "pixel " << x << ", " << y;
    }
}

}  // namespace
