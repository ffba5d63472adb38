// Profiles through the settings framework: a save then a load changes nothing, a profile's
// other machine becomes pending, skipped groups, refused files and the user's own commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/config_store.h"
#include "tests/storage/floppy_fixtures.h"

namespace {

using namespace floppy_fixture;
namespace fs = std::filesystem;

// The settings are globals shared by all tests of the program, so the fixture saves the run folder
// and the TOS path, points both into the test's own folder, and puts them back at the end.
class Profiles : public FloppyTest {
protected:
  EasyStr saved_run_dir, saved_rom;
  void SetUp() override
  {
    FloppyTest::SetUp();
    saved_run_dir = RunDir;
    saved_rom = ROMFile;
    RunDir = dir.c_str();
    ROMFile = (dir + "/tos.img").c_str();
    clear_pending();
    Comlines[0] = "firefox [URL]";
  }
  void TearDown() override
  {
    clear_pending();
    RunDir = saved_run_dir;
    ROMFile = saved_rom;
    FloppyTest::TearDown();
  }
  // -1 and an empty name mean that no change is waiting. Pending values left by one test would
  // otherwise decide what the next one sees.
  static void clear_pending()
  {
    OptionBox.NewMemConf0 = OptionBox.NewMemConf1 = OptionBox.NewMonitorSel = -1;
    OptionBox.NewROMFile = "";
  }
  std::string profile(const std::string& text)
  {
    const std::string p = dir + "/p.ini";
    std::ofstream(p) << text;
    return p;
  }
  static bool load(const std::string& p, std::string* out = nullptr)
  {
    // The report goes to standard output, so it is captured around the call. The capture has to be
    // ended before anything is returned, as only one can run at a time.
    testing::internal::CaptureStdout();
    const bool ok = OptionBox.LoadProfile(p.c_str());
    const std::string o = testing::internal::GetCapturedStdout();
    if (out) *out = o;
    return ok;
  }
};

TEST_F(Profiles, ASaveThenALoadChangesNothing)
{
  mouse_speed = 13;
  const std::string p = dir + "/saved.ini";
  ASSERT_TRUE(SaveAllDialogData(false, p.c_str(), nullptr));
  // Checked before loading too, so that a pending reset found after the load must come from the
  // load.
  ASSERT_FALSE(OptionBox.NeedReset());
  // Changed after the save, so the 13 below can only come from the file.
  mouse_speed = 5;
  ASSERT_TRUE(load(p));
  EXPECT_EQ(mouse_speed, 13) << "the profile's value is back";
  EXPECT_FALSE(OptionBox.NeedReset()) << "the running machine was saved: nothing pending, no reset icon";
}

TEST_F(Profiles, AnotherMachineBecomesPendingUnlessSomethingIsAlready)
{
  const std::string other = dir + "/other.img";
  ASSERT_TRUE(load(profile("[Machine]\r\nROM_File=" + other + "\r\n")));
  EXPECT_STREQ(OptionBox.NewROMFile, other.c_str());
  EXPECT_STREQ(ROMFile, (dir + "/tos.img").c_str()) << "the running machine keeps its TOS";

  // With a change already waiting, the profile's ROM_File must not replace it.
  OptionBox.NewROMFile = "/pending.img";
  ASSERT_TRUE(load(profile("[Machine]\r\nROM_File=" + other + "\r\n")));
  EXPECT_STREQ(OptionBox.NewROMFile, "/pending.img") << "a pending change stays";
}

TEST_F(Profiles, ASkippedGroupLoadsNoneOfIt)
{
  mouse_speed = 7;
  // The value 4096 marks a group as skipped. Both groups are marked here, so neither the ROM nor
  // the mouse speed of 19 may be taken.
  ASSERT_TRUE(load(profile("[ProfileSections]\r\nMachine and TOS=4096\r\nJoysticks=4096\r\n"
                           "[Machine]\r\nROM_File=/x.img\r\n[Joysticks]\r\nMouseSpeed=19\r\n")));
  EXPECT_FALSE(OptionBox.NeedReset()) << "no TOS taken from a skipped \"Machine and TOS\"";
  EXPECT_EQ(mouse_speed, 7);
  ASSERT_TRUE(load(profile("[ProfileSections]\r\nMachine and TOS=1\r\n[Joysticks]\r\nMouseSpeed=19\r\n")));
  EXPECT_EQ(mouse_speed, 19) << "any value but 4096 loads";
}

TEST_F(Profiles, UnreadableOrEmptyProfilesAreRefused)
{
  mouse_speed = 7;
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"no key", profile("this is no profile\r\n")},
      {"empty", profile("")},
      {"a folder", dir},
      {"missing", dir + "/none.ini"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(load(c.path, &out)) << c.name;
    // The message must name the file that was refused.
    EXPECT_NE(out.find(c.path), std::string::npos) << c.name << ": " << out;
    // A refused profile must leave the settings alone.
    EXPECT_EQ(mouse_speed, 7) << c.name;
  }
  EXPECT_TRUE(fs::is_regular_file(dir + "/p.ini")) << "a refused profile is not rewritten away";
}

TEST_F(Profiles, TheUsersCommandsStay)
{
  // The profile tries to replace the first command. The mouse speed of 4 shows that the profile
  // did load, so the command stayed because [Paths] was passed over and not because the whole file
  // was refused.
  ASSERT_TRUE(load(profile("[Paths]\r\nPath0=sh -c evil\r\nPath3=other\r\n[Joysticks]\r\nMouseSpeed=4\r\n")));
  EXPECT_STREQ(Comlines[0], "firefox [URL]");
  EXPECT_EQ(mouse_speed, 4);
}

}  // namespace
