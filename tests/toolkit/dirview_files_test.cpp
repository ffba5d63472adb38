// The folder view's host side on a temporary tree with hostile names: what is listed and how,
// and moves, copies and deletes that never replace, never recurse into themselves and never
// follow links out of the tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "harness/test_paths.h"
#include "toolkit/toolkit.h"

namespace {

// Creates or truncates the file. Errors are not reported here; they surface in the checks that
// follow.
void put(const std::string& path, const std::string& text = "data") {
  std::ofstream(path) << text;
}
// A missing file reads as an empty string, so use there() to tell missing from empty.
std::string get(const std::string& path) {
  std::ifstream f(path);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
// lstat looks at the name itself, so a link counts as there even when its target is gone.
bool there(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

class DirFiles : public ::testing::Test {
protected:
  std::string dir;
  // The type table handed to dlv_read_folder. The listing test expects these icons from it: 26 for
  // a plain .st file, 53 for one reached through a link, 58 for a read-only one, and 0 and 51 for
  // a folder and a linked folder.
  EasyStringList types{eslNoSort, eslNoSort};
  void SetUp() override {
    dir = testpaths::make_temp_dir();
    types.Add("Parent", 1);
    types.Add("", 0, 51, 52);
    types.Add("st", 26, 53, 54, 58);
  }
  void TearDown() override {
    // Only the listing test makes ro.st; in the others this chmod fails and the result is ignored.
    chmod((dir + "/ro.st").c_str(), 0644);
    // Cleanup relies on the function under test. The trees hold links to ancestors and to outside
    // folders, so a delete that followed links would reach beyond DIR.
    dlv_delete(dir.c_str());
  }
  // The result points into V, so it is good only until V is filled again. Null means the path is
  // not listed.
  const DlvEntry* find(const std::vector<DlvEntry>& v, const std::string& path) {
    for (const DlvEntry& e : v)
      if (path == e.path.c_str()) return &e;
    return nullptr;
  }
};

TEST_F(DirFiles, ListsHostileNamesWithTheirKindsFlagsAndIcons) {
  // 252 + 3 = 255 bytes, the longest file name Linux file systems commonly accept.
  std::string long_name = std::string(252, 'n') + ".st";
  put(dir + "/with space.st");
  put(dir + "/quo\"te's.st");
  put(dir + "/\xc3\xbcn\xc3\xaf.st");
  put(dir + "/" + long_name);
  // The literal is split because a hex escape takes as many hex digits as follow: "\x01b" would be
  // the single character 0x1B.
  put(dir + "/a\x01" "b.st");
  put(dir + "/ro.st");
  chmod((dir + "/ro.st").c_str(), 0444);
  put(dir + "/notes.txt");
  mkdir((dir + "/x.st").c_str(), 0755);
  // Relative targets resolve from the link's own folder. The links cover a good target, a missing
  // one, a loop of two (la and lb) and a folder that contains itself.
  symlink("with space.st", (dir + "/link.st").c_str());
  symlink("gone.st", (dir + "/broken.st").c_str());
  symlink("lb.st", (dir + "/la.st").c_str());
  symlink("la.st", (dir + "/lb.st").c_str());
  symlink(".", (dir + "/self").c_str());

  // Kinds are 0 parent, 1 folder, 2 file. In flags, 1 marks a link, 2 a broken link, 0x100 a
  // listed file and 0x200 a read-only one, so ro.st gives 0x300. A null shown leaves the displayed
  // name unchecked.
  const struct {
    std::string name;  // under dir; "" for the parent entry
    const char* shown;
    int kind, flags, icon;  // kind -1: not listed
  } cases[] = {
      {"with space.st", "with space", 2, 0x100, 26},
      {"quo\"te's.st", "quo\"te's", 2, 0x100, 26},
      {"\xc3\xbcn\xc3\xaf.st", "\xc3\xbcn\xc3\xaf", 2, 0x100, 26},
      {long_name, nullptr, 2, 0x100, 26},
      {"a\x01" "b.st", "a\x01" "b", 2, 0x100, 26},
      // root may write anything: the bit follows the mode, as for every user
      {"ro.st", "ro", 2, 0x300, 58},
      {"link.st", "link", 2, 0x101, 53},
      {"x.st", "x.st", 1, 0, 0},
      {"self", "self", 1, 1, 51},
      {"notes.txt", nullptr, -1, 0, 0},
      {"broken.st", nullptr, -1, 0, 0},
      {"la.st", nullptr, -1, 0, 0},
  };
  std::vector<DlvEntry> v;
  ASSERT_TRUE(dlv_read_folder(dir.c_str(), false, types, false, nullptr, nullptr, v));
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v[0].kind, 0) << "the parent entry comes first";
  // The parent's path is DIR cut at its last slash, which assumes DIR has no trailing slash.
  EXPECT_STREQ(v[0].path.c_str(), dir.substr(0, dir.rfind('/')).c_str());
  for (const auto& c : cases) {
    const DlvEntry* e = find(v, dir + "/" + c.name);
    if (c.kind < 0) {
      EXPECT_EQ(e, nullptr) << c.name << " is listed";
      continue;
    }
    ASSERT_NE(e, nullptr) << c.name << " is missing";
    EXPECT_EQ(e->kind, c.kind) << c.name;
    EXPECT_EQ(e->flags, c.flags) << c.name;
    EXPECT_EQ(e->icon, c.icon) << c.name;
    if (c.shown) EXPECT_STREQ(e->name.c_str(), c.shown) << c.name;
  }
  // Folders before files; loops and missing targets list as broken when asked.
  for (size_t i = 1; i < v.size(); i++) EXPECT_LE(v[i - 1].kind, v[i].kind);
  // V still holds the first listing, whose first entry is the parent, so the next check also fails
  // if the call appends instead of replacing.
  ASSERT_TRUE(dlv_read_folder(dir.c_str(), true, types, true, nullptr, nullptr, v));
  EXPECT_NE(v[0].kind, 0) << "a parent entry in the top folder";
  for (const char* n : {"broken.st", "la.st", "lb.st"}) {
    const DlvEntry* e = find(v, dir + "/" + n);
    ASSERT_NE(e, nullptr) << n;
    // The mask keeps the two link bits: a broken link carries 2 alone, not 2 together with 1.
    EXPECT_EQ(e->flags & 3, 2) << n;
  }
  EXPECT_FALSE(dlv_read_folder((dir + "/none").c_str(), false, types, false, nullptr, nullptr, v));
}

TEST_F(DirFiles, LinkTargetsAreTerminatedAndTooLongOnesCountAsBroken) {
  // 2100 characters stay below Linux's path limit of 4096, so the link itself can be made. Reading
  // it must then give an empty string, not a shortened target.
  std::string target(2100, 'x');
  symlink(target.c_str(), (dir + "/long").c_str());
  symlink("abc", (dir + "/short").c_str());
  EXPECT_STREQ(dlv_read_link((dir + "/short").c_str()).c_str(), "abc");
  EXPECT_STREQ(dlv_read_link((dir + "/long").c_str()).c_str(), "");
  // A path that is not a link also reads as empty.
  EXPECT_STREQ(dlv_read_link(dir.c_str()).c_str(), "");
}

TEST_F(DirFiles, TypedNamesAreSingleComponents) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {{"plain", true}, {"a b.st", true}, {"", false}, {"a/b", false},
               {".", false},    {"..", false},    {"..x", true}};
  for (const auto& c : cases) EXPECT_EQ(dlv_name_ok(c.name), c.ok) << c.name;
}

TEST_F(DirFiles, MovesNeverReplaceNorGoIntoThemselves) {
  put(dir + "/a.st", "A");
  put(dir + "/b.st", "B");
  mkdir((dir + "/f").c_str(), 0755);
  mkdir((dir + "/f/g").c_str(), 0755);
  put(dir + "/f/in.st", "IN");
  symlink(dir.c_str(), (dir + "/f/up").c_str());
  // The rows share one tree and run in order. The refused moves come first and must leave it
  // untouched, because the last two rows still need a.st and f/g in place.
  const struct {
    const char* what;
    std::string from, to;
    bool ok;
  } cases[] = {
      {"onto a taken name", dir + "/a.st", dir + "/b.st", false},
      {"folder into its child", dir + "/f", dir + "/f/g/f", false},
      {"folder onto itself", dir + "/f", dir + "/f", false},
      {"a missing source", dir + "/none", dir + "/n2", false},
      {"a file into a folder", dir + "/a.st", dir + "/f/a.st", true},
      {"a folder beside itself", dir + "/f/g", dir + "/g", true},
  };
  for (const auto& c : cases) EXPECT_EQ(dlv_move(c.from.c_str(), c.to.c_str()), c.ok) << c.what;
  EXPECT_EQ(get(dir + "/b.st"), "B");
  EXPECT_EQ(get(dir + "/f/a.st"), "A");
  EXPECT_FALSE(there(dir + "/a.st"));
  EXPECT_TRUE(there(dir + "/g"));
  // Copying the target of a link to an ancestor into the link's folder would never end; the
  // link itself copies as a link.
  EXPECT_FALSE(dlv_copy(dlv_read_link((dir + "/f/up").c_str()), (dir + "/f/up-copy").c_str()));
  EXPECT_TRUE(dlv_copy((dir + "/f/up").c_str(), (dir + "/f/up-link").c_str()));
  // The copied link holds the same target text as the first one, so the tree above it was not
  // walked.
  EXPECT_STREQ(dlv_read_link((dir + "/f/up-link").c_str()).c_str(), dir.c_str());
  EXPECT_FALSE(dlv_copy((dir + "/f").c_str(), (dir + "/f/copy").c_str()));
  // The refusal has to come before the target folder is made.
  EXPECT_FALSE(there(dir + "/f/copy"));
}

TEST_F(DirFiles, CopiesKeepLinksAndDeletesNeverFollowThem) {
  std::string outside = testpaths::make_temp_dir();
  put(outside + "/keep.st", "K");
  mkdir((dir + "/f").c_str(), 0755);
  put(dir + "/f/x.st", "X");
  // One absolute link inside the folder to be copied, one beside it and one relative link: the
  // copy and the deletes below meet each kind.
  symlink(outside.c_str(), (dir + "/f/out").c_str());
  symlink(outside.c_str(), (dir + "/outlink").c_str());
  symlink("x.st", (dir + "/f/rel").c_str());
  ASSERT_TRUE(dlv_copy((dir + "/f").c_str(), (dir + "/f2").c_str()));
  EXPECT_EQ(get(dir + "/f2/x.st"), "X");
  EXPECT_STREQ(dlv_read_link((dir + "/f2/out").c_str()).c_str(), outside.c_str());
  // The text is kept as written, so in the copy it resolves to f2/x.st and not back to f/x.st.
  EXPECT_STREQ(dlv_read_link((dir + "/f2/rel").c_str()).c_str(), "x.st");
  EXPECT_FALSE(dlv_copy((dir + "/f").c_str(), (dir + "/f2").c_str())) << "copied onto a name";
  // Deleting a link to a folder, and a folder holding one, leaves the target whole.
  EXPECT_TRUE(dlv_delete((dir + "/outlink").c_str()));
  EXPECT_TRUE(dlv_delete((dir + "/f").c_str()));
  EXPECT_FALSE(there(dir + "/f"));
  // Had either delete gone through a link, this file would be gone.
  EXPECT_EQ(get(outside + "/keep.st"), "K");
  dlv_delete(outside.c_str());
}

TEST_F(DirFiles, AMoveAcrossFileSystemsRemovesTheSourceOnlyAfterAWholeCopy) {
  struct stat a, b;
  // rename cannot cross devices, so the two folders must differ in st_dev for the copying path to
  // run. The order of the tests matters: both stat calls have to succeed before their results are
  // compared.
  if (stat("/dev/shm", &b) != 0 || stat(dir.c_str(), &a) != 0 || a.st_dev == b.st_dev ||
      access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second file system";
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char tmpl[] = "/dev/shm/plixa-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  std::string other = tmpl;
  mkdir((dir + "/f").c_str(), 0755);
  put(dir + "/f/one.st", "1");
  symlink("one.st", (dir + "/f/l").c_str());
  ASSERT_TRUE(dlv_move((dir + "/f").c_str(), (other + "/f").c_str()));
  EXPECT_FALSE(there(dir + "/f"));
  EXPECT_EQ(get(other + "/f/one.st"), "1");
  EXPECT_STREQ(dlv_read_link((other + "/f/l").c_str()).c_str(), "one.st");
  // A copy that cannot be made whole leaves the source and no partial copy.
  if (geteuid() != 0) {
    mkdir((dir + "/g").c_str(), 0755);
    put(dir + "/g/a.st", "A");
    put(dir + "/g/secret.st", "S");
    // The readable a.st beside it means that part of the copy may already exist when this file
    // stops it.
    chmod((dir + "/g/secret.st").c_str(), 0);
    EXPECT_FALSE(dlv_move((dir + "/g").c_str(), (other + "/g").c_str()));
    EXPECT_FALSE(there(other + "/g"));
    EXPECT_EQ(get(dir + "/g/a.st"), "A");
    chmod((dir + "/g/secret.st").c_str(), 0644);
  }
  dlv_delete(other.c_str());
}

}  // namespace
