// What the emulation reads of the options window.
#include <gtest/gtest.h>

#include "dialogs/dialogs.h"

namespace {

TEST(OptionBox, TosCountryBytePicksItsFlag) {
  const struct {
    int country, flag;
  } cases[] = {{0, 1},  {3, 4},  {5, 2},  {7, 0},  {9, 3},  {11, 5}, {13, 6},
               {17, 7}, {27, 8}, {39, 9}, {1, -1}, {2, -1}, {15, -1}, {255, -1}, {-1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(TOptionBox::TOSLangToFlagIdx(c.country), c.flag) << "country " << c.country;
  }
}

}  // namespace
