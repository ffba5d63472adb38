// Boots the TOS image that PLIXA_TEST_TOS names: after a few hundred frames the picture is no
// longer blank and the processor still runs. Skipped when the variable is not set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "boot/boot_machine.h"
#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/machine_power.h"

namespace {

TEST(TosBoot, BootsToAPictureWithTheProcessorRunning)
{
  const char* tos = std::getenv("PLIXA_TEST_TOS");
  if (!tos || !*tos) GTEST_SKIP() << "PLIXA_TEST_TOS names no TOS image";
  ASSERT_EQ(boot::power_on_image(tos), "");

  std::set<uint32_t> pcs;  // where the processor was at each frame end
  for (int f = 0; f < 400; f++) {
    ASSERT_EQ(power::run_frames(1).frames, 1) << "the run stopped at frame " << f;
    pcs.insert(pc);
  }
  EXPECT_FALSE(cpu_stopped && (sr & 0x0700) == 0x0700) << "halted: STOP with every interrupt masked";
  EXPECT_GT(pcs.size(), 1u) << "the processor is stuck at one address";

  const int w = boot::picture_width(), h = boot::picture_height();
  ASSERT_GT(w, 0);
  std::set<uint32_t> colours;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) colours.insert(boot::picture_pixel(x, y));
  EXPECT_GT(colours.size(), 1u) << "the picture is one plain colour";
  boot::power_off();
}

}  // namespace
