// What the machine sees of the ST ports while no host device is attached.
#include <gtest/gtest.h>

#include "core/core.h"
#include "input/input.h"

namespace {

class CentronicsBusy : public ::testing::Test {
protected:
  uint8_t saved_gpip = 0;
  void SetUp() override {
    saved_gpip = mfp_reg[MFPR_GPIP];
    mfp_reg[MFPR_GPIP] &= uint8_t(~1);
    stick[7] = 0;
  }
  void TearDown() override {
    mfp_reg[MFPR_GPIP] = saved_gpip;
    stick[7] = 0;
  }
};

TEST_F(CentronicsBusy, ClosedPortReadsBusy) {
  UpdateCentronicsBusyBit();
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 1, 1);
}

TEST_F(CentronicsBusy, ParallelPortJoysticksLeaveTheLineAlone) {
  stick[7] = 0x10;
  UpdateCentronicsBusyBit();
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 1, 0);
}

}  // namespace
