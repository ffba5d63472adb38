// The joystick input fuzz target over a few seeds: event and old-driver records, short reads,
// and direction IDs of every class, in range and out of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(JoystickInputFuzz, SeedsRunClean)
{
  const std::vector<std::vector<uint8_t>> seeds = {
      {},
      {0x06},
      // event driver: an axis at -32768, a button 200, then IDs $0B02, $FFFF, $5A64, $0AD7
      {0x06, 0, 0, 0, 0, 0x00, 0x80, 2, 0, 0, 0, 0, 0, 1, 0, 1, 200, 0x0B, 0x02, 0xFF, 0xFF,
       0x5A, 0x64, 0x0A, 0xD7, 0x00, 0x41, 0x02, 0x01},
      // old driver: one record and a short one, IDs of hats and buttons past 31
      {0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3,
       0x0A, 0xC8, 0x0A, 0xCF, 0x0A, 0x83, 0x0B, 0x64, 0x14, 0xFF},
  };
  for (const auto& s : seeds) EXPECT_EQ(LLVMFuzzerTestOneInput(s.data(), s.size()), 0);
}
