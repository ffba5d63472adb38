// The first-run wizard driven by a scripted asker: the answers it takes, what it sets up and
// what it leaves alone.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/test_paths.h"
#include "shell/first_run.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/diskman.h"
#include "storage/storage.h"

namespace {

namespace fs = std::filesystem;

// Answers in order: box answers ("#0", "#1"), and paths for the choosers ("" chooses nothing).
class ScriptedAsker final : public IntroAsker {
public:
  std::deque<std::string> script;
  // These grow over the life of the asker. Run() does not empty them, so a test that runs the
  // wizard more than once clears a list itself before comparing it whole.
  std::vector<std::string> titles, warnings, proposals;

  // The text after '#' is the number returned, so "#0" gives 0. An answer without '#' belongs to a
  // chooser: the script is out of step, which fails the test, and 1 is returned because std::stoi
  // would throw on a path.
  int ask(const char* text, const char* title, const char* buttons) override
  {
    titles.push_back(title);
    const std::string a = next();
    EXPECT_EQ(a[0], '#') << "box " << title << " got " << a;
    return a[0] == '#' ? std::stoi(a.substr(1)) : 1;
  }
  EasyStr choose_tos() override
  {
    titles.push_back("Select TOS Image");
    return next().c_str();
  }
  // The three arguments are joined into one string, so an empty name shows as two bars side by
  // side, as in "||0".
  EasyStr choose_folder(const char* start, const char* name, int corner) override
  {
    titles.push_back("Pick a Folder");
    proposals.push_back(std::string(start) + "|" + name + "|" + std::to_string(corner));
    return next().c_str();
  }
  void warn(const char* text, const char* title) override { warnings.push_back(text); }

private:
  std::string next()
  {
    // ADD_FAILURE does not stop the test, so the wizard still needs an answer here. "#1" declines
    // a question or aborts, which leads it towards its end.
    if (script.empty()) {
      ADD_FAILURE() << "asked more than scripted";
      return "#1";
    }
    // Copied before the pop, which destroys the element that front() refers to.
    std::string a = script.front();
    script.pop_front();
    return a;
  }
};

// The wizard works on global state, so the fixture puts the settings, drives and disk history into
// a known state before each test.
class FirstRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    RunDir = WriteDir = dir.c_str();
    fs::copy_file(testpaths::m68k_binary("boot/boot_rom"), dir + "/boot.img");
    std::ofstream(dir + "/bad.img") << "no TOS";
    ASSERT_TRUE(make_Rom());
    ROMFile = "";
    // A marker path that no test chooses, so a wizard that leaves the folders alone can be told
    // from one that sets them.
    DiskMan.HomeFolder = DiskMan.CurrentFolder = "/unchanged";
    for (auto& drive : DiskMan.InsertHistory)
      for (auto& entry : drive) entry = {};
    HardDiskMan.DriveCount = 0;
  }
  void TearDown() override
  {
    // The disk comes out before the folder holding its image is deleted.
    FloppyDrive[0].RemoveDisk(false);
    FloppyDrive[0].DiskName = "";
    HardDiskMan.DriveCount = 0;
    free_Rom();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Returns whether the wizard gave up. Leftover answers fail here and missing ones fail in
  // next(), so a script must match the questions exactly.
  bool Run(std::deque<std::string> script)
  {
    asker.script = std::move(script);
    const bool aborted = PlixaIntro(asker);
    EXPECT_TRUE(asker.script.empty()) << "answers left over";
    return aborted;
  }

  std::string dir;
  ScriptedAsker asker;
};

TEST_F(FirstRun, WalksThroughToAWorkingMachine)
{
  fs::create_directory(dir + "/disks");
  EXPECT_FALSE(Run({"#0", "#0", dir + "/bad.img", dir + "/boot.img",  // an invalid TOS is asked again
                    "#0", dir + "/disks/",                              // the chooser's trailing "/"
                    "#0", dir + "/st_c/", "#1",                         // C, then No for D
                    "#0"}));
  // The TOS chooser appears twice in a row: after bad.img the wizard returns to the chooser, not
  // to the "TOS Image" box.
  EXPECT_EQ(asker.titles, (std::vector<std::string>{
                              "Welcome to Plixa", "TOS Image", "Select TOS Image", "Select TOS Image",
                              "Disk Images", "Pick a Folder", "Hard Drives", "Pick a Folder",
                              "Hard Drives", "Get Ready For Plixa!"}));
  EXPECT_EQ(asker.warnings, (std::vector<std::string>{dir + "/bad.img is not a valid TOS"}));
  EXPECT_EQ(std::string(ROMFile.c_str()), dir + "/boot.img");
  EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), dir + "/disks");
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), dir + "/disks");
  const std::string blank = dir + "/disks/Blank Disk.st";
  EXPECT_EQ(fs::file_size(blank), 1440u * 512u);
  EXPECT_TRUE(FloppyDrive[0].DiskInDrive());
  EXPECT_EQ(std::string(FloppyDrive[0].GetDisk().c_str()), blank);
  EXPECT_EQ(std::string(FloppyDrive[0].DiskName.c_str()), "Blank Disk");
  EXPECT_EQ(std::string(DiskMan.InsertHistory[0][0].Path.c_str()), blank);
  ASSERT_EQ(HardDiskMan.DriveCount, 1);
  EXPECT_EQ(HardDiskMan.Drive[0].Letter, 'C');
  EXPECT_EQ(std::string(HardDiskMan.Drive[0].Path.c_str()), dir + "/st_c");
  EXPECT_EQ(asker.proposals, (std::vector<std::string>{dir + "||0", dir + "|st_c|8"}));
}

TEST_F(FirstRun, AbortOrNoTosEndsTheStart)
{
  EXPECT_TRUE(Run({"#1"}));  // Abort, or the welcome box closed
  asker.titles.clear();
  EXPECT_TRUE(Run({"#0", "#0", ""}));  // Cancel in the TOS chooser
  // The chooser being last shows that no further box follows a cancelled choice.
  EXPECT_EQ(asker.titles.back(), "Select TOS Image");
}

TEST_F(FirstRun, HomeFolderCases)
{
  struct Case {
    const char* name;
    std::deque<std::string> disk_answers;
    const char* home;  // nullptr: unchanged
    bool blank_disk, warned;
  };
  fs::create_directory(dir + "/has_msa");
  // The upper-case extension must count as a disk image too, whatever the file holds; otherwise a
  // blank disk would be added to the folder.
  std::ofstream(dir + "/has_msa/game.MSA") << "x";
  const Case cases[] = {
      {"Cancel, or the box closed", {"#1"}, nullptr, false, false},
      {"no folder chosen", {"#0", ""}, nullptr, false, false},
      {"a folder with a disk image", {"#0", dir + "/has_msa"}, "/has_msa", false, false},
      {"a folder that cannot be written", {"#0", dir + "/missing/"}, "/missing", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, since an earlier one may have set it.
    DiskMan.HomeFolder = "/unchanged";
    asker.warnings.clear();
    std::deque<std::string> script = {"#0", "#0", dir + "/boot.img"};
    script.insert(script.end(), c.disk_answers.begin(), c.disk_answers.end());
    // No to hard drives, then the closing box. The first case thus runs "#0", "#0", boot.img,
    // "#1", "#1", "#0".
    script.insert(script.end(), {"#1", "#0"});
    EXPECT_FALSE(Run(script));  // the wizard goes on to the end
    EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), c.home ? dir + c.home : "/unchanged");
    EXPECT_EQ(FloppyDrive[0].DiskInDrive(), c.blank_disk);
    EXPECT_EQ(asker.warnings.size(), c.warned ? 1u : 0u);
  }
  EXPECT_FALSE(fs::exists(dir + "/has_msa/Blank Disk.st"));
}

TEST_F(FirstRun, TenHardDrivesAndNoEleventhQuestion)
{
  std::deque<std::string> script = {"#0", "#0", dir + "/boot.img", "#1", "#0"};
  for (int n = 0; n < 10; n++) {
    script.push_back(dir + "/hd" + std::to_string(n) + "/");
    // Yes to another drive follows the first nine folders only. A tenth would answer the wrong
    // box, as none is offered after ten drives.
    if (n < 9) script.push_back("#0");
  }
  script.push_back("#0");
  EXPECT_FALSE(Run(script));
  ASSERT_EQ(HardDiskMan.DriveCount, 10);
  // Letters run on from C, so index 9 is C + 9 = L.
  EXPECT_EQ(HardDiskMan.Drive[9].Letter, 'L');
  EXPECT_EQ(std::string(HardDiskMan.Drive[9].Path.c_str()), dir + "/hd9");
  EXPECT_EQ(asker.proposals.back(), dir + "|st_l|8");

  // No folder chosen for C ends the drives at once.
  HardDiskMan.DriveCount = 0;
  // The empty folder is followed directly by the closing box's answer, so a repeated "Hard Drives"
  // question would leave the script one short.
  EXPECT_FALSE(Run({"#0", "#0", dir + "/boot.img", "#1", "#0", "", "#0"}));
  EXPECT_EQ(HardDiskMan.DriveCount, 0);
}

}  // namespace
