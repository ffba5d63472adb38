#include <gtest/gtest.h>

#include "harness/test_paths.h"

// The build assembles tests/**.s into flat binaries linked where the source says.
TEST(M68kBuild, AssemblesAndLinksAtTheRequestedAddress) {
  std::vector<unsigned char> bin = testpaths::load_m68k_binary("support/first");
  const std::vector<unsigned char> expected = {
      0x70, 0x2A,                          // moveq #42,d0
      0x4E, 0x75,                          // rts
      0x00, 0x00, 0x10, 0x00,              // .long start
  };
  EXPECT_EQ(bin, expected);
}
