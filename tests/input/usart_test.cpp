// Status reads of the MFP's USART registers (19 SCR to 23 UDR of mfp_reg).
#include <gtest/gtest.h>

#include "core/core.h"
#include "input/input.h"

namespace {

class UsartRead : public ::testing::Test {
protected:
  void SetUp() override {
    for (int r = 19; r <= 23; ++r) mfp_reg[r] = 0;
    rs232_recv_byte = 0;
    rs232_recv_overrun = 0;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(UsartRead, ErrorBitsAreSeenOnceThenCleared) {
  const struct {
    int reg;
    uint8_t stored, first, after;
  } cases[] = {
      {21, 0xC1, 0xC1, 0x81},  // RSR: overrun error
      {22, 0x41, 0x41, 0x01},  // TSR: underrun error
      {19, 0xFF, 0xFF, 0xFF},  // SCR as stored
      {20, 0x88, 0x88, 0x88},  // UCR as stored
  };
  for (const auto& c : cases) {
    mfp_reg[c.reg] = c.stored;
    EXPECT_EQ(RS232_ReadReg(c.reg), c.first) << "register " << c.reg;
    EXPECT_EQ(RS232_ReadReg(c.reg), c.after) << "register " << c.reg;
  }
}

TEST_F(UsartRead, RsrKeepsOverrunWhileAnotherIsPending) {
  mfp_reg[21] = 0xC1;
  rs232_recv_overrun = 1;
  RS232_ReadReg(21);
  EXPECT_EQ(mfp_reg[21], 0xC1);
}

TEST_F(UsartRead, UdrGivesTheReceivedByteAndEmptiesTheBuffer) {
  mfp_reg[21] = 0x81;  // receiver enabled, buffer full
  rs232_recv_byte = 0x5A;
  EXPECT_EQ(RS232_ReadReg(23), 0x5A);
  EXPECT_EQ(mfp_reg[21], 0x01);
}

}  // namespace
