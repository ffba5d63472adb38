// Pasted text typed into a running machine under the free TOS's keyboard tables: a 68000
// program logs every byte the keyboard processor sends, and the Shift state each key went down
// with is read back from that stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "harness/frames.h"
#include "harness/test_paths.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "tests/shell/ikbd_log.h"

namespace {

using ikbdlog::LOG;
using ikbdlog::LOG_COUNT;

// Each key that went down, with whether a Shift was held at the time.
std::vector<std::pair<int, bool>> keys_with_shift()
{
  std::vector<std::pair<int, bool>> keys;
  bool lshift = false, rshift = false;
  const uint32_t n = frames::read_ram_long(LOG_COUNT);
  for (uint32_t i = 0; i < n && i < 0x800; i++) {
    const int byte = Mem_End_minus_1[-int64_t(LOG + 4 * i + 3)];
    const int code = byte & 0x7F;
    const bool down = byte < 0x80;
    if (code == 0x2A) lshift = down;
    else if (code == 0x36) rshift = down;
    else if (down) keys.emplace_back(code, lshift || rshift);
  }
  return keys;
}

TEST(PasteMachine, CapitalsAreTypedWithShiftUnderTheFreeTos)
{
  const std::string tos = testpaths::shared_dir("tos/etos192us.img");
  if (!std::filesystem::exists(tos)) GTEST_SKIP() << "no TOS image at " << tos;
  ikbdlog::start_machine();
  ASSERT_TRUE(make_Rom());
  ASSERT_EQ(load_TOS(tos.c_str()), 0);
  frames::run_frames(2);  // the keyboard processor's reset reply is read
  const uint32_t before = frames::read_ram_long(LOG_COUNT);
  for (uint32_t i = 0; i < before; i++) frames::write_ram_long(LOG + 4 * i, 0);
  frames::write_ram_long(LOG_COUNT, 0);

  PasteText = "aBc PASTED\n";
  PasteVBLCount = PasteSpeed;
  for (int f = 0; f < 60 && PasteText.Length(); f++) frames::run_frames(1);
  frames::run_frames(4);  // the last bytes reach the program
  EXPECT_EQ(PasteText.Length(), 0);

  const std::vector<std::pair<int, bool>> expected = {
      {0x1E, false}, {0x30, true}, {0x2E, false}, {0x39, false},                // a B c space
      {0x19, true},  {0x1E, true}, {0x1F, true},  {0x14, true}, {0x12, true},  // P A S T E
      {0x20, true},  {0x1C, false},                                             // D Return
  };
  EXPECT_EQ(keys_with_shift(), expected);
  PasteIntoSTAction(2);
  free_Rom();
  ikbdlog::stop_machine();
}

}  // namespace
