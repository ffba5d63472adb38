// BMP headers checked against the file before any pixel is read.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "toolkit/toolkit.h"

// Declared by hand with C linkage so the seed test can call the fuzz target like an ordinary
// function; its definition has to be linked into this test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Stores V little-endian, as BMP headers need on any host: 1078 becomes 36 04 00 00 in hex. The
// caller makes sure that AT + 4 lies within B.
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// An uncompressed BMP of W x H at BITS with its pixel data right after the palette.
std::vector<unsigned char> bmp(int w, int h, int bits) {
  // Palette entries take 4 bytes: 256 of them for 8 bits, 2 for 1 bit.
  uint32_t pal = bits == 8 ? 1024 : bits == 1 ? 8 : 0;
  uint32_t off = 54 + pal;
  // The bits of the whole image are rounded up to bytes once, with no row padding: 16 x 3 x 1 = 48
  // bits gives 6 bytes. The 64-bit product keeps the huge case from overflowing.
  uint32_t len = uint32_t((uint64_t(w < 0 ? -w : w) * uint64_t(h < 0 ? -h : h) * bits + 7) / 8);
  std::vector<unsigned char> b(off + len, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 10, off);
  put32(b, 14, 40);
  put32(b, 18, uint32_t(w));
  // A negative height is stored as its two's complement, which is how a BMP marks top-down rows.
  put32(b, 22, uint32_t(h));
  b[26] = 1;
  b[28] = uint8_t(bits);
  return b;
}

TEST(BmpLayout, HeaderFieldsAreCheckedAgainstTheFile) {
  // Expected results: 0 accepted, 1 unusable size or depth, 2 compressed, 3 headers or palette
  // that do not fit, 4 pixel data beyond the end of the file.
  struct Case {
    const char* what;
    std::vector<unsigned char> data;
    int result;
  };
  std::vector<Case> cases;
  cases.push_back({"8 bits", bmp(16, 2, 8), 0});
  cases.push_back({"24 bits", bmp(2, 1, 24), 0});
  cases.push_back({"1 bit", bmp(16, 3, 1), 0});
  cases.push_back({"4 bits", bmp(16, 2, 4), 1});
  {
    auto b = bmp(16, 2, 8);
    put32(b, 30, 1);
    cases.push_back({"compressed", b, 2});
  }
  cases.push_back({"zero width", bmp(0, 2, 8), 1});
  cases.push_back({"top-down", bmp(16, -2, 8), 1});
  {
    auto b = bmp(16, 2, 8);
    // 40 bytes hold the 14-byte file header but only 26 of the info header's 40.
    b.resize(40);
    cases.push_back({"short info header", b, 3});
  }
  {
    auto b = bmp(16, 2, 8);
    // 600 is past the headers (54) but short of the palette's end at 1078.
    b.resize(600);
    cases.push_back({"short palette", b, 3});
  }
  {
    auto b = bmp(16, 2, 8);
    put32(b, 10, 20);
    cases.push_back({"pixels inside the headers", b, 3});
  }
  {
    auto b = bmp(16, 2, 8);
    b.pop_back();
    cases.push_back({"short pixel data", b, 4});
  }
  {
    auto b = bmp(16, 2, 8);
    // Added in 32 bits, this offset plus the 32 pixel bytes would wrap to 16 and seem to fit.
    put32(b, 10, 0xFFFFFFF0u);
    cases.push_back({"pixel offset far past the end", b, 4});
  }
  {
    // The header claims 3,221,028,867 pixel bytes, more than a signed 32-bit length can hold. The
    // buffer is built at full size before it is cut to 2000.
    auto b = bmp(0x7FFF, 0x7FFF, 24);
    b.resize(2000);
    cases.push_back({"huge size, short file", b, 4});
  }
  for (const Case& c : cases) {
    BmpLayout lay{};
    EXPECT_EQ(bmp_read_layout(c.data.data(), c.data.size(), &lay), c.result) << c.what;
  }
}

TEST(BmpLayout, LayoutOfAGoodFile) {
  auto b = bmp(16, 3, 1);
  BmpLayout lay{};
  ASSERT_EQ(bmp_read_layout(b.data(), b.size(), &lay), 0);
  EXPECT_EQ(lay.width, 16);
  EXPECT_EQ(lay.height, 3);
  EXPECT_EQ(lay.bits, 1);
  // 54 header bytes plus two palette entries of 4 bytes.
  EXPECT_EQ(lay.pixel_offset, 62u);
  EXPECT_EQ(lay.pixel_len, 6u);
}

TEST(BmpLayoutFuzz, SeedsRunClean) {
  // The seeds include an empty input, whose data() may be null, and 54 bytes of 0xFF, a full
  // header's length of nonsense.
  const std::vector<std::vector<unsigned char>> seeds = {
      bmp(16, 2, 8), bmp(2, 1, 24), bmp(16, 3, 1), {}, std::vector<unsigned char>(54, 0xFF)};
  for (const auto& s : seeds) EXPECT_EQ(LLVMFuzzerTestOneInput(s.data(), s.size()), 0);
}

}  // namespace
