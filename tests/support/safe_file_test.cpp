// Replacing a user's file: the real file gets the new contents, its links, mode and other names
// stay, and a write that fails leaves it as it was with nothing beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/file_size_limit.h"
#include "harness/test_paths.h"
#include "support/safe_file.h"

namespace {

// Tests work in a temporary folder of their own, so a listing shows exactly what the replacement
// left behind.
class SafeFile : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override { dir = testpaths::make_temp_dir(); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string path(const std::string& name) const { return dir + "/" + name; }
  void write(const std::string& name, const std::string& bytes)
  {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // A missing file reads as "", the same as an empty one, so the tests compare with text that is
  // not empty.
  std::string read(const std::string& name) const
  {
    std::ifstream f(path(name), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  // Directory order is unspecified, hence the sort. Names starting with a dot are included, so a
  // hidden temporary file would be noticed.
  std::vector<std::string> listing() const
  {
    std::vector<std::string> v;
    for (auto& e : std::filesystem::directory_iterator(dir)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  bool replace(const std::string& name, const std::string& bytes)
  {
    return safe_replace_file(path(name).c_str(), bytes.data(), bytes.size());
  }
};

TEST_F(SafeFile, TheRealFileIsReplacedAndItsLinksAndModeStay)
{
  const struct {
    const char* what;
    const char* name;    // the name written through
    const char* second;  // another name of the file, empty for none
    bool symbolic;
  } cases[] = {
      {"plain file", "disk.st", "", false},
      {"symbolic link", "link.st", "disk.st", true},
      {"hard link", "hard.st", "disk.st", false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is rebuilt for each case, because links left from the case before would upset the
    // counts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    write("disk.st", "old contents");
    // A file newly created with the usual mode would normally be readable by others, so 0600
    // reveals whether the old mode was carried over.
    chmod(path("disk.st").c_str(), 0600);
    if (*c.second) {
      if (c.symbolic) {
        // The target is relative and resolves against the link's folder, not the working
        // directory.
        ASSERT_EQ(symlink("disk.st", path(c.name).c_str()), 0);
      } else {
        ASSERT_EQ(link(path("disk.st").c_str(), path(c.name).c_str()), 0);
      }
    }
    ASSERT_TRUE(replace(c.name, "the new and longer contents"));
    EXPECT_EQ(read("disk.st"), "the new and longer contents");
    EXPECT_EQ(read(c.name), "the new and longer contents");
    struct stat st, lst;
    ASSERT_EQ(stat(path("disk.st").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // stat follows a symbolic link and lstat does not, so lst describes the name written through,
    // and shows whether the link was itself replaced by a regular file.
    ASSERT_EQ(lstat(path(c.name).c_str(), &lst), 0);
    EXPECT_EQ(S_ISLNK(lst.st_mode), c.symbolic);
    // Both names must still lead to one inode with a link count of 2. Renaming a new file over one
    // name would leave the other with the old contents.
    if (*c.second && !c.symbolic) {
      EXPECT_EQ(st.st_nlink, 2u);
      EXPECT_EQ(st.st_ino, lst.st_ino);
    }
    EXPECT_EQ(listing().size(), *c.second ? 2u : 1u) << "a temporary file was left";
  }
  // A new file is made with the usual mode.
  ASSERT_TRUE(replace("new.ini", "x"));
  EXPECT_EQ(read("new.ini"), "x");
}

TEST_F(SafeFile, AWriteThatFailsLeavesTheOldFileAndNothingBesideIt)
{
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "hard link" : "plain file");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    write("disk.st", "old contents");
    if (linked) {
      ASSERT_EQ(link(path("disk.st").c_str(), path("hard.st").c_str()), 0);
    }
    {
      // The 1000 bytes exceed the limit, so the write cannot complete. The inner block ends the
      // limit before the checks that follow.
      FileSizeLimit limit(64);
      EXPECT_FALSE(replace("disk.st", std::string(1000, 'n')));
    }
    // With a second hard link the inode has to stay, so this also shows that the shared contents
    // survive a failed write.
    EXPECT_EQ(read("disk.st"), "old contents");
    EXPECT_EQ(listing().size(), linked ? 2u : 1u);
  }
}

TEST_F(SafeFile, NothingButARegularFileIsEverReplaced)
{
  // Opening a fifo for writing blocks while it has no reader, so the file's type has to be known
  // before any ordinary open.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(path("folder"));
  ASSERT_EQ(symlink("missing", path("dangling").c_str()), 0);
  for (const char* name : {"fifo", "folder", "dangling"}) {
    EXPECT_FALSE(replace(name, "data")) << name;
  }
  struct stat st;
  ASSERT_EQ(lstat(path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The unchanged list also shows that no temporary file stayed and that the dangling link's
  // target, "missing", was not created.
  EXPECT_EQ(listing(), (std::vector<std::string>{"dangling", "fifo", "folder"}));
  // A missing parent folder is a failure; it is not created.
  EXPECT_FALSE(safe_replace_file("/nonexistent-folder/x", "d", 1));
}

}  // namespace
