// Directory search: DOS masks, the 8.3 filter, short names and the found-file record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utime.h>

#include "harness/test_paths.h"
#include "support/dirsearch.h"
#include "support/host.h"

namespace {

typedef std::set<std::string> NameSet;

// Each test works in a fresh temporary folder holding eight five-byte files and the folder
// archive. The names mix case, length and number of dots, so that masks, the 8.3 filter and
// shortening each have entries to accept and to reject.
class DirSearchTest : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override {
    dir = testpaths::make_temp_dir();
    for (const char* name : {"Disk.st", "README", "LongFileName.text", "a.text", "READMEFILES",
                             "a.b.c", "LongFileName.st", "ThisIsAVeryLongName"}) {
      std::ofstream(dir + "/" + name) << "12345";
    }
    std::filesystem::create_directory(dir + "/archive");
  }
  void TearDown() override {
    // FoundFileRecord leaves archive at 0555, so full rights are given back before the tree is
    // removed.
    std::filesystem::permissions(dir + "/archive", std::filesystem::perms::all);
    std::filesystem::remove_all(dir);
  }
  // Collecting into a set makes the result independent of the order in which the host lists the
  // folder.
  NameSet Find(const std::string& mask, bool only_83 = false) {
    NameSet names;
    DirSearch ds;
    ds.Only83 = only_83;
    // Find already delivers the first match, so its name is stored before Next moves the record
    // on.
    for (bool found = ds.Find((dir + "/" + mask).c_str()); found; found = ds.Next()) {
      names.insert(ds.LongName.c_str());
    }
    return names;
  }
  // The record of the one entry named name.
  template <typename F>
  void WithEntry(const std::string& name, F check) {
    // The constructor searches at once. A failed ASSERT leaves only this helper: check is skipped
    // and the calling test goes on.
    DirSearch ds((dir + "/" + name).c_str());
    ASSERT_TRUE(ds.Found) << name;
    check(ds);
  }
};

}  // namespace

// "*.*" takes names without a dot too, while "*" takes only those and leaves out "." and "..".
// Letter case is ignored, so "*.ST" finds Disk.st.
TEST_F(DirSearchTest, MasksSelectEntries) {
  struct Case {
    const char* mask;
    NameSet names;
  } cases[] = {
      {"*.*", {".", "..", "Disk.st", "README", "LongFileName.text", "a.text", "READMEFILES",
               "a.b.c", "LongFileName.st", "ThisIsAVeryLongName", "archive"}},
      {"*", {"README", "READMEFILES", "ThisIsAVeryLongName", "archive"}},
      {"*.ST", {"Disk.st", "LongFileName.st"}},
      {"a.*", {"a.text", "a.b.c"}},
      {"readme", {"README"}},
      {"nothing*.x", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.mask), c.names) << c.mask;
}

TEST_F(DirSearchTest, EightThreeFilterAndShortNames) {
  EXPECT_EQ(Find("*.*", true),
            (NameSet{".", "..", "Disk.st", "README", "a.b.c", "archive"}));
  // The part before the dot is cut to eight characters and the extension to three, with case kept:
  // LongFileName.text gives LongFile.tex.
  struct Case {
    const char* name;
    const char* short_name;
  } cases[] = {
      {"LongFileName.text", "LongFile.tex"}, {"Disk.st", "Disk.st"}, {"archive", "archive"},
      {"ThisIsAVeryLongName", "ThisIsAV"},   {"a.b.c", "a.b.c"},     {"README", "README"},
  };
  for (const Case& c : cases) {
    WithEntry(c.name, [&](DirSearch& ds) { EXPECT_STREQ(ds.ShortName, c.short_name) << c.name; });
  }
}

TEST_F(DirSearchTest, FoundFileRecord) {
  chmod((dir + "/README").c_str(), 0444);
  chmod((dir + "/archive").c_str(), 0555);
  struct tm t = {};
  // tm counts years from 1900 and months from 0. The even second survives the two-second steps of
  // DOS time.
  t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 26, t.tm_hour = 19, t.tm_min = 14;
  t.tm_sec = 28, t.tm_isdst = -1;
  // With tm_isdst at -1, mktime works out daylight saving and writes it back into t, which the
  // checks below convert again.
  struct utimbuf times = {mktime(&t), mktime(&t)};
  utime((dir + "/Disk.st").c_str(), &times);

  WithEntry("Disk.st", [&](DirSearch& ds) {
    EXPECT_EQ(ds.Attrib, HOST_ATTR_NORMAL);
    EXPECT_EQ(ds.SizeLow, 5u);
    EXPECT_EQ(ds.SizeHigh, 0u);
    EXPECT_EQ(ds.LastWriteTime, TMToDOSDateTime(&t));
    EXPECT_EQ(ds.LastAccessTime, TMToDOSDateTime(&t));
  });
  WithEntry("README", [](DirSearch& ds) { EXPECT_EQ(ds.Attrib, HOST_ATTR_READONLY); });
  WithEntry("archive", [](DirSearch& ds) {
    EXPECT_EQ(ds.Attrib, HOST_ATTR_DIRECTORY | HOST_ATTR_READONLY);
  });
  WithEntry("..", [](DirSearch& ds) {
    EXPECT_EQ(ds.Attrib, HOST_ATTR_DIRECTORY);
    EXPECT_EQ(ds.SizeLow, 0u);
  });
}

TEST_F(DirSearchTest, EndOfFolderIdleObjectAndMissingFolder) {
  DirSearch ds;
  EXPECT_FALSE(ds.Next());
  EXPECT_TRUE(ds.Find((dir + "/Disk.st").c_str()));
  // The path is split after its last slash: Directory keeps the slash and Mask gets the rest.
  EXPECT_EQ(ds.Directory, (dir + "/").c_str());
  EXPECT_STREQ(ds.Mask, "Disk.st");
  EXPECT_FALSE(ds.Next());
  EXPECT_FALSE(ds.Found);
  // Calling Next again after the end, or after Close, keeps returning false.
  EXPECT_FALSE(ds.Next());
  ds.Close();
  EXPECT_FALSE(ds.Next());
  EXPECT_STREQ(ds.LongName, "Disk.st");  // the record keeps its contents

  EXPECT_FALSE(ds.Find((dir + "/missing/*.*").c_str()));
  EXPECT_FALSE(ds.Next());

  // A broken symbolic link cannot be examined and is skipped.
  std::filesystem::create_symlink(dir + "/nowhere", dir + "/dangling");
  EXPECT_FALSE(ds.Find((dir + "/dangling").c_str()));
}
