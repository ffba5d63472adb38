// Start-up pieces: the program folder, the memory banks, leftover temporary files and the
// command line's disks.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "harness/test_paths.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"

namespace {

namespace fs = std::filesystem;

// A path that starts with a slash gives what stands before its last slash, so a program in the
// root folder gives an empty string, not "/". A relative path gives the current folder, even
// "build/plixa", whose own folder part is dropped.
TEST(Startup, ProgramFolderFromTheProgramPath) {
  EXPECT_STREQ(RunDirFromArgv0("/opt/emu/plixa").c_str(), "/opt/emu");
  EXPECT_STREQ(RunDirFromArgv0("/plixa").c_str(), "");
  char cwd[2000];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_STREQ(RunDirFromArgv0("plixa").c_str(), cwd);
  EXPECT_STREQ(RunDirFromArgv0("build/plixa").c_str(), cwd);
}

TEST(Startup, BankIndexesOutsideTheTableFallBackTo512KBEach) {
  const struct {
    // Index 3 is kept for bank 1 but not for bank 0. A bad bank 0 replaces both results: {5, 0}
    // gives 1 and 1, although 0 is valid for bank 1. The cut to a byte comes before the range
    // check, so 256 passes as 0.
    int bank0, bank1, out0, out1;
  } cases[] = {
      {1, 1, 1, 1}, {0, 3, 0, 3}, {4, 4, 4, 4}, {2, 0, 2, 0},
      {3, 1, 1, 1},    // no bank 0
      {5, 0, 1, 1},    // beyond the table
      {-1, 1, 1, 1},   // 255 as a byte
      {1, 5, 1, 1},    // bank 1 beyond the table
      {2, 256, 2, 0},  // taken as a byte: 0
  };
  for (const auto& c : cases) {
    uint8_t out[2];
    BankIndexesFromSettings(c.bank0, c.bank1, out);
    EXPECT_EQ(out[0], c.out0) << c.bank0 << "," << c.bank1;
    EXPECT_EQ(out[1], c.out1) << c.bank0 << "," << c.bank1;
  }
}

TEST(Startup, OnlyOurOwnTemporaryFilesAreDeleted) {
  const std::string dir = testpaths::make_temp_dir();
  // A match is a known prefix, one to eight hex digits in either case, and .TMP in capitals.
  const char* ours[] = {"MSA1.TMP", "ZIPFFFF.TMP", "FMT0a9.TMP", "CRA12AB34CD.TMP"};
  // Each name breaks the pattern at one point, such as no digits at all, a letter that is no hex
  // digit, lower case in the prefix or extension, text after .TMP, or nine digits instead of
  // eight.
  const char* others[] = {"MSA.TMP",      "MSAnotes.TMP", "ZIP12.tmp", "msa12.TMP",
                          "FMT12.TMP.bak", "CRA1G.TMP",   "OTHER1.TMP", "CRA123456789.TMP"};
  for (const char* n : ours) std::ofstream(dir + "/" + n) << "x";
  for (const char* n : others) std::ofstream(dir + "/" + n) << "x";
  // The name fits the pattern, but a folder must survive the clean-up.
  fs::create_directory(dir + "/MSA2.TMP");
  WriteDir = dir.c_str();
  CleanupTempFiles();
  for (const char* n : ours) EXPECT_FALSE(fs::exists(dir + "/" + n)) << n;
  for (const char* n : others) EXPECT_TRUE(fs::exists(dir + "/" + n)) << n;
  EXPECT_TRUE(fs::is_directory(dir + "/MSA2.TMP"));
  fs::remove_all(dir);
}

// The command line's disks go in through the disk manager: a failure shows its message.
TEST(Startup, BootDisksGoIntoTheirDrives) {
  const std::string dir = testpaths::make_temp_dir();
  const std::string disk = dir + "/game.one.st", junk = dir + "/notes.st";
  std::ofstream(disk, std::ios::binary) << std::string(737280, '\0');
  std::ofstream(junk, std::ios::binary) << "not a disk";
  const std::string link = dir + "/link.st";
  // A hard link is the same file under another path, so comparing path strings alone would let it
  // into drive B. The link needs the disk image to exist already.
  fs::create_hard_link(disk, link);
  const struct {
    const char* name;
    std::string a, b;
    // in_a is the expected return value, which speaks for drive A alone: a disk loaded only into B
    // still gives false.
    bool in_a, loaded_a, loaded_b;
    std::string message;  // the alert's text, empty for none
  } cases[] = {
      {"disk in A", disk, "", true, true, false, ""},
      {"disk only in B", "", disk, false, false, true, ""},
      {"none", ".", ".", false, false, false, ""},
      {"missing file", dir + "/missing.st", "", false, false, false, dir + "/missing.st doesn't exist!"},
      {"not a disk image", junk, "", false, false, false, junk + ": image not recognised!"},
      {"the disk in A again for B", disk, disk, true, true, false,
       disk + " is already in drive A. One disk image cannot be in both drives."},
      {"a second name of the disk in A", disk, link, true, true, false,
       link + " is already in drive A. One disk image cannot be in both drives."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BootDisk[0] = c.a.c_str();
    BootDisk[1] = c.b.c_str();
    // The alert's text arrives on standard output, so the capture has to surround the call.
    testing::internal::CaptureStdout();
    EXPECT_EQ(InsertBootDisks(), c.in_a);
    const std::string out = testing::internal::GetCapturedStdout();
    if (c.message.empty()) {
      EXPECT_EQ(out.find("Disk Image Error"), std::string::npos) << out;
    } else {
      EXPECT_NE(out.find("Disk Image Error"), std::string::npos) << out;
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    EXPECT_EQ(FloppyDrive[0].NotEmpty(), c.loaded_a);
    EXPECT_EQ(FloppyDrive[1].NotEmpty(), c.loaded_b);
    // Only the last extension is cut from the name: "game.one.st" becomes "game.one".
    if (c.loaded_a) {
      EXPECT_STREQ(FloppyDrive[0].DiskName, "game.one");
    }
    // The drives are emptied after each case because the next one may use the same image: left in
    // A by the first case, it would be refused for B in the second.
    for (int d = 0; d < 2; d++)
      if (FloppyDrive[d].NotEmpty()) FloppyDrive[d].RemoveDisk(false);
  }
  BootDisk[0] = BootDisk[1] = "";
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(FileFilters, EachListsItsFilesAndEveryFolder) {
  struct stat file_st {}, folder_st {}, cart_st {};
  file_st.st_mode = S_IFREG;
  folder_st.st_mode = S_IFDIR;
  cart_st.st_mode = S_IFREG;
  // 128 KB plus 4 bytes. The size decides for cartridges: the same name with file_st, whose size
  // is 0, is not listed.
  cart_st.st_size = 131076;
  using Filter = int (*)(const char*, struct stat*);
  const struct {
    const char* name;
    Filter filter;
    const char* path;
    struct stat* st;
    // The filter's return value is the icon number, and 0 keeps the entry out of the list. A
    // folder gets 50 whatever its extension.
    int icon;
  } cases[] = {
      {"TOS image", romfile_parse_routine, "/a/tos.IMG", &file_st, 125},
      {"ROM image", romfile_parse_routine, "etos.rom", &file_st, 125},
      {"not a TOS", romfile_parse_routine, "a.st", &file_st, 0},
      {"folder in the TOS list", romfile_parse_routine, "dir.img", &folder_st, 50},
      {"disk image", diskfile_parse_routine, "g.msa", &file_st, 127},
      {"archive", diskfile_parse_routine, "g.ZIP", &file_st, 127},
      {"not a disk", diskfile_parse_routine, "g.img", &file_st, 0},
      {"wave file", wavfile_parse_routine, "s.wav", &file_st, 126},
      {"folders only", folder_parse_routine, "s.wav", &file_st, 0},
      {"a folder", folder_parse_routine, "x", &folder_st, 50},
      {"headed cartridge", cartfile_parse_routine, "c.stc", &cart_st, 125},
      {"raw cartridge is not listed", cartfile_parse_routine, "c.stc", &file_st, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filter(c.path, c.st), c.icon) << c.name;
}

}  // namespace
