// Classifying command-line arguments and what the second pass does with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"
#include "storage/storage.h"

namespace {

TEST(CommandLine, ClassifiesEachKindOfArgument) {
  // SCREENSHOT matches as a prefix and wins over the disk extension, so screenshots.st is no disk
  // image, whereas RUN must match whole and runx is unknown. SOF counts only with its equals sign:
  // -sof=44100 yields 44100, while a bare SOF is unknown and comes back as the value.
  const struct {
    const char* arg;
    int code;
    const char* value;
  } cases[] = {
      {"--Window", ARG_WINDOW, ""},
      {"/window", ARG_WINDOW, ""},
      {"window", ARG_WINDOW, ""},
      {"/-RUN", ARG_RUN, ""},
      {"-h", ARG_HELP, ""},
      {"-sof=44100", ARG_SOF, "44100"},
      {"SOF", ARG_UNKNOWN, "SOF"},
      {"screenshots.st", ARG_SCREENSHOT, ""},
      {"SCREENSHOT=shot", ARG_SCREENSHOT, "shot"},
      {"/Screenshot/game.st", ARG_SCREENSHOT, ""},
      {"/ini=x", ARG_INI, "x"},
      {"TRANS=/tmp/t.txt", ARG_TRANS, "/tmp/t.txt"},
      {"rtbufsize", ARG_RTBUFSIZE, ""},
      {"game.msa", ARG_DISKIMAGEFILE, "game.msa"},
      {"GAME.ZIP", ARG_DISKIMAGEFILE, "GAME.ZIP"},
      {"game.sts", ARG_STATEFILE, "game.sts"},
      {"cart.stc", ARG_CARTFILE, "cart.stc"},
      {"tos206.img", ARG_TOSIMAGEFILE, "tos206.img"},
      {"etos.ROM", ARG_TOSIMAGEFILE, "etos.ROM"},
      {"a.prg", ARG_PRGFILE, "a.prg"},
      {"dir.st/readme", ARG_UNKNOWN, "dir.st/readme"},
      {"a.txt", ARG_UNKNOWN, "a.txt"},
      {"runx", ARG_UNKNOWN, "runx"},
  };
  for (const auto& c : cases) {
    // Starts non-empty so that the cases expecting an empty value prove the call clears it.
    EasyStr value("junk");
    EXPECT_EQ(GetComLineArgType(c.arg, value), c.code) << c.arg;
    EXPECT_STREQ(value.c_str(), c.value) << c.arg;
  }
}

TEST(CommandLine, DebugKeywordsOnlyInTheDebugBuild) {
  EasyStr value;
  // The tests link the debug build.
  EXPECT_EQ(GetComLineArgType("LOGSECTION=101", value), ARG_LOGSECTION);
  EXPECT_STREQ(value.c_str(), "101");
}

TEST(CommandLine, LongPathValuesAreCut) {
  // 2104 characters in all: the type still follows from the .st at the end, although the value
  // keeps only 1999.
  const std::string long_path = "/" + std::string(2100, 'a') + ".st";
  EasyStr value;
  EXPECT_EQ(GetComLineArgType(long_path.c_str(), value), ARG_DISKIMAGEFILE);
  EXPECT_EQ(value.Length(), 1999);
}

TEST(CommandLine, HelpIsFoundAmongOtherArguments) {
  std::vector<std::string> args = {"plixa", "tos.img", "RUN", "--help", "x.st"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(ComLineFirstHelp(int(argv.size()), argv.data()), 3);
  // A count of 3 ends the list before --help at index 3; 0 then means not found.
  EXPECT_EQ(ComLineFirstHelp(3, argv.data()), 0);
}

class SecondPass : public ::testing::Test {
protected:
  // Gives the globals written by the passes known values; the number cases also call it by hand
  // between parses.
  void SetUp() override
  {
    BootDisk[0] = BootDisk[1] = BootStateFile = "";
    BootInMode = 0;
    TrySound = TrySHM = true;
    rt_buffer_size = 512;
    sound_chosen_freq = 50066;
    sound_comline_freq = 0;
    ROMFile = "";
    BootTOSImage = false;
  }
  // NAME in the current folder, as the passes keep a relative path.
  static std::string HereStr(const char* name) { return std::filesystem::current_path().string() + "/" + name; }
  // ARGS is a copy because argv needs writable strings that live until the pass returns. No
  // program name goes in front: the first element is already parsed as an argument.
  void Parse(std::vector<std::string> args, bool first = false)
  {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    if (first) ParseCommandLineFirstPass(int(argv.size()), argv.data());
    else ParseCommandLine(int(argv.size()), argv.data());
  }
};

TEST_F(SecondPass, DisksFillDriveAThenBAndAStateFileReplacesThem) {
  // Both drives are taken by the time c.dim comes, so it changes neither.
  Parse({"a.st", "/d/b.msa", "c.dim"});
  EXPECT_STREQ(BootDisk[0], HereStr("a.st").c_str());
  EXPECT_STREQ(BootDisk[1], "/d/b.msa");
  // Drive B still holds b.msa from the parse above, so its dot shows that a state file resets both
  // drives, not just the one named here.
  Parse({"a.st", "s.sts"});
  EXPECT_STREQ(BootDisk[0], ".");
  EXPECT_STREQ(BootDisk[1], ".");
  EXPECT_STREQ(BootStateFile, HereStr("s.sts").c_str());
}

TEST_F(SecondPass, NoAutoSnapshotDropsEveryDisk) {
  // The switch also holds for a disk named after it.
  Parse({"NOAUTOSNAPSHOT", "a.st"});
  EXPECT_STREQ(BootDisk[0], ".");
  EXPECT_STREQ(BootDisk[1], ".");
}

TEST_F(SecondPass, RunAndTheWindowChoiceCombineInAnyOrder) {
  Parse({"RUN", "FULLSCREEN"});
  EXPECT_EQ(BootInMode, BOOT_MODE_RUN | BOOT_MODE_FULLSCREEN);
  // Cleared so that bits left by the first parse cannot satisfy the second check.
  BootInMode = 0;
  // The later WINDOW replaces FULLSCREEN, and the RUN bit set between them survives.
  Parse({"FULLSCREEN", "RUN", "WINDOW"});
  EXPECT_EQ(BootInMode, BOOT_MODE_RUN | BOOT_MODE_WINDOW);
}

TEST_F(SecondPass, NumbersOfZeroOrLessAreIgnored) {
  const struct {
    const char* arg;
    int rate, frames;
  } cases[] = {
      {"SOF=0", 50066, 512},      {"SOF=-5", 50066, 512},    {"SOF=44100", 44100, 512},
      {"RTBUFSIZE=0", 50066, 512}, {"RTBUFSIZE", 50066, 512}, {"RTBUFSIZE=1024", 50066, 1024},
  };
  for (const auto& c : cases) {
    // Without this the 44100 accepted in the third case would still be there for the RTBUFSIZE
    // cases, which expect 50066.
    SetUp();
    Parse({c.arg});
    EXPECT_EQ(sound_chosen_freq, c.rate) << c.arg;
    EXPECT_EQ(rt_buffer_size, c.frames) << c.arg;
  }
}

TEST_F(SecondPass, SwitchesOfOtherSubsystems) {
  Parse({"NOSOUND", "NOSHM", "ACCURATEFDC"});
  EXPECT_FALSE(TrySound);
  EXPECT_FALSE(TrySHM);
  EXPECT_FALSE(floppy_instant_sector_access);
  // SetUp does not cover this flag, so it is put back to true here for the tests that follow.
  floppy_instant_sector_access = true;
}

TEST_F(SecondPass, TheLastTosImageOfTheFirstPassWins) {
  Parse({"one.img", "../two.rom"}, true);
  EXPECT_TRUE(BootTOSImage);
  // The leading .. is resolved against the current folder, giving a path in its parent.
  EXPECT_STREQ(ROMFile, (std::filesystem::current_path().parent_path().string() + "/two.rom").c_str());
}

}  // namespace
