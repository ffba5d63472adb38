// Whatever a program writes to the DMA-sound and ACIA registers is input to the chips, not a
// broken invariant: a few frames of every value there print no assertion in the debug build.
#include <gtest/gtest.h>

#include <string>

#include "harness/machine_power.h"

namespace {

TEST(RegisterHammer, StrayRegisterValuesTripNoAssertion)
{
  power::Setup setup;
  setup.model = 0;  // STE: the DMA-sound registers exist
  setup.rom = "sound/register_hammer";
  power::power_on_machine(setup);
  testing::internal::CaptureStderr();
  power::run_frames(5);
  const std::string err = testing::internal::GetCapturedStderr();
  power::power_off();
  EXPECT_EQ(err.find("Assert failed"), std::string::npos) << err.substr(0, 2000);
}

}  // namespace
