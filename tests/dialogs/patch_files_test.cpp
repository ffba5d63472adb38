// The patch folder: the offered list, the chosen entry, the real file of a name and the texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/patch_files.h"
#include "harness/test_paths.h"

namespace {

namespace fs = std::filesystem;

class PatchFolder : public ::testing::Test {
protected:
  void SetUp() override { dir = testpaths::make_temp_dir(); }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the next call reads the folder. An empty body still creates the file.
  void write(const std::string& name, const std::string& body) { std::ofstream(dir + "/" + name) << body; }
  std::string dir;
};

TEST_F(PatchFolder, ListsOfferedFilesByNameIgnoringCase)
{
  write("zeta.stp", "[Text]\nDescription=z\n");                // no Obsolete: always listed
  write("Alpha.STP", "[Text]\nObsolete=3.7\n");               // above the version
  write("beta.stp", "[Text]\nObsolete=3.6\n");                 // equal: not listed
  write("gamma.stp", "[Text]\nObsolete=soon\n");               // not a number: 0
  write("notes.txt", "[Text]\n");
  write(".stp", "");                                           // no name
  fs::create_directory(dir + "/folder.stp");
  // Names come back without their suffix, whose case does not matter. The folder named like a
  // patch file is left out, and a missing patch folder gives an empty list, not an error.
  EXPECT_EQ(patch_list(dir.c_str(), "3.6.1"), (std::vector<std::string>{"Alpha", "zeta"}));
  EXPECT_TRUE(patch_list((dir + "/missing").c_str(), "3.6.1").empty());
}

TEST_F(PatchFolder, PickTheSavedEntryElseTheFirst)
{
  // Two entries differ only in case, which the comparison ignores. An unknown or empty saved name
  // falls back to entry 0, but an empty list gives -1, so the result must be checked before it is
  // used as an index.
  const std::vector<std::string> names = {"Alpha", "beta", "BETA", "zeta"};
  EXPECT_EQ(patch_pick(names, "beta"), 2);  // the last equal one
  EXPECT_EQ(patch_pick(names, "ZETA"), 3);
  EXPECT_EQ(patch_pick(names, "gone"), 0);
  EXPECT_EQ(patch_pick(names, ""), 0);
  EXPECT_EQ(patch_pick({}, "beta"), -1);
}

TEST_F(PatchFolder, TheRealFileOfAName)
{
  write("X.STP", "");
  write("y.stp", "");
  // The path carries the suffix as it is spelled on disk, which matters where file names are
  // case-sensitive. Without such a file the path ends in .stp.
  EXPECT_EQ(std::string(patch_file_path(dir.c_str(), "X").c_str()), dir + "/X.STP");
  EXPECT_EQ(std::string(patch_file_path(dir.c_str(), "y").c_str()), dir + "/y.stp");
  EXPECT_EQ(std::string(patch_file_path(dir.c_str(), "none").c_str()), dir + "/none.stp");
}

TEST_F(PatchFolder, TextsPreferTheUsersLanguage)
{
  write("p.stp",
        "[Text]\nDescription=English\nApplyWhen=Always\nVersion=1\nPatchAuthor=Ann\n"
        "[Deutsch]\nDescription=Deutsch\nPatchAuthor=Bert\n");
  EasyStr english[PATCH_TEXTS], german[PATCH_TEXTS], missing[PATCH_TEXTS];
  patch_read_texts((dir + "/p.stp").c_str(), "", english);
  EXPECT_STREQ(english[PATCH_DESCRIPTION].c_str(), "English");
  EXPECT_STREQ(english[PATCH_AUTHOR].c_str(), "Ann");
  patch_read_texts((dir + "/p.stp").c_str(), "Deutsch", german);
  EXPECT_STREQ(german[PATCH_DESCRIPTION].c_str(), "Deutsch");
  EXPECT_STREQ(german[PATCH_APPLY_WHEN].c_str(), "Always");  // from [Text]
  EXPECT_STREQ(german[PATCH_VERSION].c_str(), "1");
  // The author is joined from both sections with a line break, [Text] first. The description is
  // replaced by that of the language section.
  EXPECT_STREQ(german[PATCH_AUTHOR].c_str(), "Ann\nBert");
  patch_read_texts((dir + "/none.stp").c_str(), "", missing);
  for (const EasyStr& t : missing) EXPECT_TRUE(t.Empty());
  // Asking for the texts of a missing file must not create it.
  EXPECT_FALSE(fs::exists(dir + "/none.stp"));
}

}  // namespace
