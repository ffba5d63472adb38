// The keyboard processor's fuzz target over a few seeds: a zeroed block with no firmware, a
// firmware that loops in an interrupt routine, and a block whose PC points past the ROM.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/hd6301_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(Hd6301Fuzz, SeedsRunToTheirEnd)
{
  std::vector<std::vector<uint8_t>> seeds;
  seeds.push_back({});
  std::vector<uint8_t> spin(HD6301_SNAPSHOT_BYTES + 0x1000, 0);
  spin[6] = 0xFF;  // SP $00FF, little-endian
  spin[8] = 0x00;  // PC $F000
  spin[9] = 0xF0;
  spin[HD6301_SNAPSHOT_BYTES + 0] = 0x3F;            // SWI
  spin[HD6301_SNAPSHOT_BYTES + 0xFFA] = 0xF0;        // SWI vector $F010
  spin[HD6301_SNAPSHOT_BYTES + 0xFFB] = 0x10;
  spin[HD6301_SNAPSHOT_BYTES + 0x10] = 0x20;         // BRA *
  spin[HD6301_SNAPSHOT_BYTES + 0x11] = 0xFE;
  seeds.push_back(spin);
  std::vector<uint8_t> wild(HD6301_SNAPSHOT_BYTES + 16, 0xFF);
  seeds.push_back(wild);
  testing::internal::CaptureStdout();
  for (const auto& s : seeds) EXPECT_EQ(LLVMFuzzerTestOneInput(s.data(), s.size()), 0);
  testing::internal::GetCapturedStdout();
}

}  // namespace
