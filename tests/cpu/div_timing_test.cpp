#include <gtest/gtest.h>

#include <cstdint>

#include "cpu/muldiv.h"

// Division times of the 68000's microcode loop; the measured values are from a real processor.
namespace {

struct DivuCase {
  uint32_t dividend;
  uint16_t divisor;
  int cycles;
};

struct DivsCase {
  int32_t dividend;
  int16_t divisor;
  int cycles;
};

TEST(DivTiming, DivuFollowsTheQuotientBits) {
  const DivuCase cases[] = {
      {0, 1, 136},            // every step takes the slow no-subtract branch
      {1000, 7, 128},
      {0xFFFE0001, 0xFFFF, 76},  // top bit carried out at every step
      {0x52C8434E, 0x64B2, 120},
      {0x321F5C5D, 0x76DD, 116},
      {0xD49D15DC, 0xDB39, 114},
      {0x5F8AE626, 0xE626, 110},
      {10, 3, 134},
  };
  for (const DivuCase& c : cases)
    EXPECT_EQ(getDivu68kCycles(c.dividend, c.divisor), c.cycles)
        << std::hex << c.dividend << " / " << c.divisor;
}

TEST(DivTiming, DivuOverflowAndZeroDivisor) {
  EXPECT_EQ(getDivu68kCycles(0x00010000, 1), 10);
  EXPECT_EQ(getDivu68kCycles(0x883F84FA, 0x84FA), 10);  // high word equal to the divisor
  EXPECT_EQ(getDivu68kCycles(0xFFFFFFFF, 0xFFFF), 10);
  EXPECT_EQ(getDivu68kCycles(0x883F84FA, 0), 0);
}

TEST(DivTiming, DivsCostsDependOnSignsAndQuotientZeros) {
  const DivsCase cases[] = {
      {10, 3, 148},
      {-10, 3, 154},
      {10, -3, 150},
      {-10, -3, 152},
      {100000, 7, 132},
      {-100000, 7, 138},
      {0x06470657, int16_t(0x869F), 138},
      {0x462A588A, 0x5925, 130},
      {int32_t(0xA0D3273D), 0x7902, 142},
  };
  for (const DivsCase& c : cases)
    EXPECT_EQ(getDivs68kCycles(c.dividend, c.divisor), c.cycles)
        << c.dividend << " / " << c.divisor;
}

TEST(DivTiming, DivsOverflowAndZeroDivisor) {
  EXPECT_EQ(getDivs68kCycles(0x7C8259CF, int16_t(0xEE80)), 16);
  EXPECT_EQ(getDivs68kCycles(int32_t(0x906FD3AB), 0x4078), 18);
  // The magnitude of INT32_MIN does not fit in 31 bits; it must still count as an overflow.
  EXPECT_EQ(getDivs68kCycles(INT32_MIN, -1), 18);
  EXPECT_EQ(getDivs68kCycles(INT32_MIN, -32768), 18);
  // -32768 as a divisor is a magnitude of 32768, not a negative one.
  EXPECT_EQ(getDivs68kCycles(32768 * 32767, -32768), 124);
  EXPECT_EQ(getDivs68kCycles(12345, 0), 0);
}

}  // namespace
