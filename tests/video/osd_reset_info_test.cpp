// The reset panel's lines for a few machines, and the shortening of a line that is too wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "core/options.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "video/osd.h"
#include "video/osd_reset_info.h"

namespace {

// Turns the reset panel's text into plain strings and compares whole lists, so a missing, extra or
// misplaced line fails. The fixture puts the machine's globals into a known state, the tests
// change them and read the lines again, and TearDown closes the ports and detaches the cartridge.
// Shortening is tested apart, with made-up text measures in place of a font.
std::vector<std::string> lines()
{
  EasyStringList list(eslSortByNameI, eslSortByNameI);
  osd_get_reset_info(&list);
  std::vector<std::string> out;
  for (int i = 0; i < list.NumStrings; i++) out.push_back(list[i].String);
  return out;
}

class ResetPanel : public ::testing::Test {
protected:
  // Gives cart a non-null address while a cartridge is plugged in.
  uint8_t cart_block[16] = {};
  void SetUp() override
  {
    VQXOption.STModel = 0;
    tos_version = 0x206;
    mem_len = 1024 * 1024;
    extended_monitor = 0;
    // With bit 0x80 set the panel reports a colour monitor, with it clear a monochrome one.
    mfp_gpip_no_interrupt = 0x80;
    n_millions_cycles_per_sec = 8;
    num_connected_floppies = 1;
    for (bool& m : mount_flag) m = false;
    floppy_instant_sector_access = true;
    cart = nullptr;
  }
  void TearDown() override
  {
    for (int i = 0; i < 3; i++) STPort[i].Close();
    for (bool& m : mount_flag) m = false;
    cart = nullptr;
    CartFile = "";
  }
};

TEST_F(ResetPanel, LinesDescribeTheMachine)
{
  EXPECT_EQ(lines(), (std::vector<std::string>{"Machine: STE", "TOS: v2.06", "Memory size: 1024Kb",
                                               "Monitor: Colour (Low/Med Resolution)", "ST CPU speed: 8 Megahertz",
                                               "Active drives: A", "Drive speed: Fast"}));
  // Another model, no TOS version, a monochrome monitor, more drives, ports and a cartridge.
  VQXOption.STModel = 2;
  // Version 0 drops the TOS line altogether, so each later line moves up by one.
  tos_version = 0;
  mem_len = 4 * 1024 * 1024;
  mfp_gpip_no_interrupt = 0;
  n_millions_cycles_per_sec = 16;
  num_connected_floppies = 2;
  // Index 0 is drive A, so 2 and 4 add C and E to the two floppy drives.
  mount_flag[2] = mount_flag[4] = true;
  floppy_instant_sector_access = false;
  EasyStr err, title;
  for (int i : {0, 2}) {
    STPort[i].Type = PORTTYPE_LOOP;
    ASSERT_TRUE(STPort[i].Create(err, title, false));
  }
  cart = cart_block;
  // The panel drops the folder and only the last extension, leaving "game.v1".
  CartFile = "/carts/game.v1.stc";
  EXPECT_EQ(lines(), (std::vector<std::string>{"Machine: STF", "Memory size: 4096Kb",
                                               "Monitor: Monochrome (High Resolution)", "ST CPU speed: 16 Megahertz",
                                               "Active drives: A, B, C, E", "Drive speed: Slow",
                                               "Active ports: MIDI Serial", "Cartridge: game.v1"}));
  extended_monitor = 1;
  em_width = 800;
  em_height = 600;
  em_planes = 4;
  // Index 2 is the monitor line because the TOS line is still absent. The extended monitor takes
  // precedence over the monochrome setting made above.
  EXPECT_EQ(lines()[2], "Monitor: Extended Monitor At 800x600x4");
}

// A line must measure less than the maximum, with the extra width counted in: ten letters at 100
// do not fit 100. With 18 extra, seven letters and the dots make 108, six make 98. The result is
// the final measure including the extra, and it can exceed the maximum when nothing is left to
// cut, as with the bare dots at 2000 or the empty text at 18.
TEST(ResetPanelLines, ShortenedUntilTheyFit)
{
  const auto tens = [](const std::string& s) { return 10 * int(s.size()); };
  const auto huge = [](const std::string& s) { return 1000 * int(s.size()); };
  const struct {
    const char* name;
    std::string text;
    int max, extra;
    bool large_font;
    std::string want;
    int measure;
  } cases[] = {
      {"fits", "Machine: STE", 200, 0, false, "Machine: STE", 120},
      {"just too wide", "ABCDEFGHIJ", 100, 0, false, "ABCDEFG..", 90},
      {"shortened over the dots", "ABCDEFGHIJ", 80, 0, false, "ABCDE..", 70},
      {"room for the flag", "ABCDEFGHIJ", 100, 18, false, "ABCDEF..", 98},
      {"a font too large for any text", "TOS: v2.06", 100, 0, true, "..", 2000},
      {"empty", "", 10, 18, false, "", 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The line is shortened in place, so each case works on a copy.
    std::string text = c.text;
    const int m = c.large_font ? osd_shorten_line(text, c.max, c.extra, huge)
                               : osd_shorten_line(text, c.max, c.extra, tens);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(m, c.measure);
  }
}

}  // namespace
