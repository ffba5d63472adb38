// Host file shims: attributes, unique and temporary names, case-free lookup, copying, values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/test_paths.h"
#include "support/host.h"

namespace {

// Gives each test its own temporary folder and helpers that return full paths. A name may contain
// a subfolder, which must already exist.
class HostFiles : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override { dir = testpaths::make_temp_dir(); }
  void TearDown() override {
    // The error_code forms report failure without throwing, so cleanup cannot end the run with an
    // exception.
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::string Make(const std::string& name, const std::string& text = "") {
    std::string path = dir + "/" + name;
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the path is used.
    std::ofstream(path) << text;
    return path;
  }
  std::string MakeDir(const std::string& name) {
    std::string path = dir + "/" + name;
    EXPECT_TRUE(CreateDirectory(path.c_str(), nullptr));
    return path;
  }
};

}  // namespace

TEST_F(HostFiles, AttributesFollowTheWriteBitOfTheEffectiveUser) {
  std::string plain = Make("plain");
  std::string locked = Make("locked");
  chmod(locked.c_str(), 0444);
  std::string sub = MakeDir("sub");
  std::string locked_dir = MakeDir("locked_dir");
  chmod(locked_dir.c_str(), 0555);
  std::string others_only = Make("others_only");
  // Only the owner's bit applies to the owner: the others' bit is irrelevant here.
  chmod(others_only.c_str(), 0446);

  EXPECT_EQ(GetFileAttributes(plain.c_str()), HOST_ATTR_NORMAL);
  EXPECT_EQ(GetFileAttributes(locked.c_str()), HOST_ATTR_READONLY);
  EXPECT_EQ(GetFileAttributes(sub.c_str()), HOST_ATTR_DIRECTORY);
  EXPECT_EQ(GetFileAttributes(locked_dir.c_str()), HOST_ATTR_DIRECTORY | HOST_ATTR_READONLY);
  EXPECT_EQ(GetFileAttributes(others_only.c_str()), HOST_ATTR_READONLY);
  // A missing path has its own value, so it cannot be confused with a combination of attributes.
  EXPECT_EQ(GetFileAttributes((dir + "/missing").c_str()), HOST_ATTR_INVALID);
}

TEST_F(HostFiles, SetAttributesChangesOnlyTheOwnerWriteBit) {
  std::string f = Make("f");
  chmod(f.c_str(), 0664);
  EXPECT_TRUE(SetFileAttributes(f.c_str(), HOST_ATTR_READONLY));
  struct stat st;
  stat(f.c_str(), &st);
  // The mask drops the file type bits. 0664 becomes 0464: the owner loses write permission while
  // the group keeps it.
  EXPECT_EQ(st.st_mode & 07777, 0464u);
  EXPECT_TRUE(SetFileAttributes(f.c_str(), HOST_ATTR_NORMAL));
  stat(f.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0664u);

  std::string d = MakeDir("d");
  EXPECT_FALSE(SetFileAttributes(d.c_str(), HOST_ATTR_READONLY));  // a directory needs 2
  EXPECT_TRUE(SetFileAttributes(d.c_str(), HOST_ATTR_DIRECTORY | HOST_ATTR_READONLY));
  EXPECT_EQ(GetFileAttributes(d.c_str()), HOST_ATTR_DIRECTORY | HOST_ATTR_READONLY);
  // The directory flag must agree with what the path is; it cannot turn a file into a directory.
  EXPECT_FALSE(SetFileAttributes(f.c_str(), HOST_ATTR_DIRECTORY));
  EXPECT_FALSE(SetFileAttributes((dir + "/missing").c_str(), 0));
}

TEST_F(HostFiles, DeleteMoveAndDirectories) {
  std::string a = Make("a", "x");
  EXPECT_TRUE(MoveFile(a.c_str(), (dir + "/b").c_str()));
  // The first move took "a" away, so the same source now fails.
  EXPECT_FALSE(MoveFile(a.c_str(), (dir + "/c").c_str()));
  EXPECT_TRUE(DeleteFile((dir + "/b").c_str()));
  EXPECT_FALSE(DeleteFile((dir + "/b").c_str()));
  std::string d = MakeDir("d");
  EXPECT_FALSE(CreateDirectory(d.c_str(), nullptr));
  Make("d/inside");
  // Only an empty directory can be removed, so the file inside has to go first.
  EXPECT_FALSE(RemoveDirectory(d.c_str()));
  DeleteFile((d + "/inside").c_str());
  EXPECT_TRUE(RemoveDirectory(d.c_str()));
}

TEST_F(HostFiles, UniquePathCountsUpFromTwo) {
  Make("disk.st");
  Make("disk (2).st");
  // The number goes before the extension. The plain name and (2) are taken, so (3) is the first
  // free one.
  EXPECT_STREQ(GetUniquePath(dir.c_str(), "disk.st"), (dir + "/disk (3).st").c_str());
  // A folder given with its trailing slash does not get a second one.
  EXPECT_STREQ(GetUniquePath((dir + "/").c_str(), "other.st"), (dir + "/other.st").c_str());
  Make("README");
  // Without an extension the number goes at the end of the name.
  EXPECT_STREQ(GetUniquePath(dir.c_str(), "README"), (dir + "/README (2)").c_str());
  EXPECT_FALSE(std::filesystem::exists(dir + "/disk (3).st"));  // nothing is created
}

TEST_F(HostFiles, TempFileNames) {
  char out[2000] = "untouched";
  // A number other than 0 is used as given: it is written in hexadecimal after the prefix and
  // returned, and no file is created.
  EXPECT_EQ(GetTempFileName(dir.c_str(), "pre", 0x1A2B, out), 0x1A2Bu);
  EXPECT_EQ(std::string(out), dir + "/pre1A2B.TMP");
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(GetTempFileName(dir.c_str(), "pre", 0x71A2B, out), 0x1A2Bu);  // low 16 bits

  srand(7);
  // With 0 the number is drawn from rand and the file is created, which reserves the name. Seeding
  // before each call makes both calls draw the same number.
  unsigned int first = GetTempFileName(dir.c_str(), "t", 0, out);
  EXPECT_TRUE(std::filesystem::exists(out));
  std::string first_name = out;
  srand(7);  // the same number again: it is taken, so the next one is used
  unsigned int second = GetTempFileName(dir.c_str(), "t", 0, out);
  // The next number wraps from 0xFFFF to 1 and so never becomes 0: 0x1234 is followed by 0x1235,
  // and 0xFFFF % 0xFFFF + 1 is 1.
  EXPECT_EQ(second, first % 0xFFFF + 1);
  EXPECT_NE(std::string(out), first_name);
  EXPECT_TRUE(std::filesystem::exists(out));

  // 0 means failure: a draw whose low 16 bits are 0 still gives a name, and a file.
  unsigned seed = 1;
  // Looks for a seed whose first draw has 16 low zero bits, giving up at 1 << 24. The test itself
  // uses up that draw, so the seed is set again before the call.
  for (srand(seed); (unsigned(rand()) & 0xFFFF) != 0 && seed < (1u << 24);) srand(++seed);
  srand(seed);
  EXPECT_NE(GetTempFileName(dir.c_str(), "z", 0, out), 0u);
  EXPECT_TRUE(std::filesystem::exists(out));

  strcpy(out, "untouched");
  std::string long_dir(1991, 'd');  // with "/pre1.TMP" exactly 2000 characters
  // With its terminator the path would need 2001 bytes, one more than out holds, so the call
  // returns 0 and writes nothing.
  EXPECT_EQ(GetTempFileName(long_dir.c_str(), "pre", 1, out), 0u);
  EXPECT_STREQ(out, "untouched");
}

TEST_F(HostFiles, CaseFreeLookupKeepsTheCallersFormWhereNothingMatches) {
  MakeDir("Games");
  MakeDir("Games/Disks");
  Make("Games/Disks/Zool.ST");
  // Each part of the path is matched without regard to case and replaced by the spelling on disk.
  EXPECT_STREQ(find_file_i(dir.c_str(), "games/DISKS/zool.st"),
               (dir + "/Games/Disks/Zool.ST").c_str());
  // Games is still corrected, but from the first part without a match onwards the caller's
  // spelling stays.
  EXPECT_STREQ(find_file_i((dir + "/").c_str(), "GAMES/missing/x.st"),
               (dir + "/Games/missing/x.st").c_str());
  EXPECT_STREQ(find_file_i(dir.c_str(), "nothing"), (dir + "/nothing").c_str());
}

TEST_F(HostFiles, CopyReportsOpenAndWriteFailures) {
  std::string big(100000, '\0');
  // The multiplier is odd, so the bytes run through all 256 values, including zeros and line ends
  // that a text-mode copy could damage.
  for (size_t i = 0; i < big.size(); i++) big[i] = char(i * 31);
  std::string src = Make("src", big);
  std::string dst = dir + "/dst";
  ASSERT_TRUE(copy_file_byte_by_byte(src.c_str(), dst.c_str()));
  std::ifstream in(dst, std::ios::binary);
  std::string copied((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(copied, big);

  EXPECT_FALSE(copy_file_byte_by_byte((dir + "/missing").c_str(), dst.c_str()));
  EXPECT_FALSE(copy_file_byte_by_byte(src.c_str(), (dir + "/no/such/dir").c_str()));
  // This Linux device opens normally but refuses written data as if the disk were full, so the
  // failure shows only after both files are open. Hosts without it skip the check.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_FALSE(copy_file_byte_by_byte(src.c_str(), "/dev/full"));
  }
}

TEST_F(HostFiles, BinaryValuesRoundTrip) {
  std::string path = dir + "/values";
  // One stream both writes and reads. C requires a repositioning call between the two, which
  // rewind provides below.
  FILE* f = fopen(path.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  SaveBool(true, f);
  SaveBool(false, f);
  SaveInt(-123456, f);
  SaveChars("hello", f);
  SaveChars("a text longer than the buffer", f);
  SaveInt(77, f);
  fputs("  -42 tail\n", f);
  // Two bools of 1 byte, an int of 4, the texts at one byte more than their letters (6 and 30),
  // another int of 4 and a line of 11 make 57.
  EXPECT_EQ(GetFileLength(f), 2 + 4 + 6 + 30 + 4 + 11);
  EXPECT_EQ(ftell(f), 2 + 4 + 6 + 30 + 4 + 11);  // the position is kept
  rewind(f);
  EXPECT_TRUE(LoadBool(f));
  EXPECT_FALSE(LoadBool(f));
  EXPECT_EQ(LoadInt(f), -123456);
  char buf[8];
  // The returned count includes the terminator: five letters give 6.
  EXPECT_EQ(LoadChars(buf, f, sizeof(buf)), 6);
  EXPECT_STREQ(buf, "hello");
  LoadChars(buf, f, sizeof(buf));
  EXPECT_STREQ(buf, "a text ");  // cut to the buffer, the rest skipped
  // This reads 77 only because the cut text was skipped to its real end, not just to the end of
  // the buffer.
  EXPECT_EQ(LoadInt(f), 77);
  // Leading blanks are skipped and the rest of the line is consumed too, which is why the next
  // read meets the end of the file.
  EXPECT_EQ(file_read_num(f), -42);
  EXPECT_EQ(LoadChars(buf, f, sizeof(buf)), 0);  // end of file: empty, terminated
  EXPECT_STREQ(buf, "");
  fclose(f);

  unsigned char block[5] = {1, 2, 3, 4, 5};
  ZeroMemory(block, 4);
  EXPECT_EQ(block[3], 0);
  // Only the four requested bytes are cleared; the fifth keeps its value.
  EXPECT_EQ(block[4], 5);
}

TEST_F(HostFiles, RelativePathsAreTakenFromTheCurrentFolder) {
  MakeDir("run");
  MakeDir("run/sub");
  MakeDir("other");
  ASSERT_EQ(symlink((dir + "/other").c_str(), (dir + "/run/link").c_str()), 0);
  // The current folder is reported with symbolic links resolved, so the expected paths start from
  // the canonical form of the temporary folder.
  const std::string here = std::filesystem::canonical(dir).string() + "/run";
  const std::string before = std::filesystem::current_path().string();
  ASSERT_EQ(chdir((dir + "/run").c_str()), 0);
  // Single dots and doubled slashes disappear and a trailing slash stays. A ".." removes the part
  // before it only if that part is not a symbolic link, because a link's parent lies elsewhere.
  // The targets need not exist.
  const struct {
    const char* path;
    std::string want;
  } cases[] = {
      {"", ""},
      {"/abs/../x.img", "/abs/../x.img"},  // absolute: left as given
      {"tos.img", here + "/tos.img"},
      {"./sub//./a.st", here + "/sub/a.st"},
      {"../shared/tos/etos.img", std::filesystem::canonical(dir).string() + "/shared/tos/etos.img"},
      {"sub/", here + "/sub/"},
      {"link/../x", here + "/link/../x"},  // the link's parent is not this folder
  };
  for (const auto& c : cases) EXPECT_STREQ(absolute_path(c.path), c.want.c_str()) << c.path;
  // The current folder belongs to the whole process, so it is put back for later tests and before
  // this one is removed.
  ASSERT_EQ(chdir(before.c_str()), 0);
}
