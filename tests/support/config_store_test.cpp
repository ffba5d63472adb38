/*
 * Runs the section and key text store against real files in a temporary folder and compares bytes
 * as well as values. A test writes a file, opens a store on it, reads or sets keys, then closes or
 * saves and reads the file back raw. Setting works in memory and raises Changed. Close, or the
 * destructor, writes a changed store back to its own path, while SaveTo writes to a given path
 * even when nothing changed. Folder listings show that no temporary file stays behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "harness/test_paths.h"
#include "support/support.h"

namespace {

class ConfigStore : public ::testing::Test {
protected:
  std::string dir;
  std::string ini;

  void SetUp() override {
    dir = testpaths::make_temp_dir();
    ini = dir + "/plixa.ini";
  }
  // Owner rights are put back on the folder first, since a folder without write permission can't
  // be emptied. The error_code overloads keep a failure here from throwing out of the teardown.
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
  }

  // Binary mode keeps CR and LF exactly as given, which the byte comparisons depend on.
  void Write(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
  }
  // A file that is missing or can't be opened gives an empty string, the same as an empty file.
  std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  // Files in the folder: a failed or finished write leaves no temporary beside the target.
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Already in the form the store writes: CRLF line ends and a blank line after each section. That
// makes an exact round trip possible. The Display section holds the awkward cases: a name ending
// in a space, a value with '=' in it, an empty name and an empty value.
const char kCanonical[] =
    "[Main]\r\nVersion=4\r\nName=plixa ST\r\n\r\n"
    "[Display]\r\nBorder=1\r\nMode = x=y;#\r\n=empty name\r\nEmpty=\r\n\r\n"
    "[Paths]\r\nTOS=/roms/tos206.img\r\n\r\n";

}  // namespace

TEST_F(ConfigStore, RoundTripIsByteExact) {
  Write(ini, kCanonical);
  {
    ConfigStoreFile csf(ini.c_str());
    EXPECT_TRUE(csf.SaveTo((dir + "/copy.ini").c_str()));
    EXPECT_FALSE(csf.Changed);
  }
  EXPECT_EQ(Read(dir + "/copy.ini"), kCanonical);
  EXPECT_EQ(Read(ini), kCanonical);

  ConfigStoreFile csf(ini.c_str());
  // Names match without regard to case, but spaces count. "Mode = x=y;#" splits at its first '=',
  // giving the name "Mode " and the value " x=y;#".
  EXPECT_EQ(csf.GetStr("display", "MODE ", "").c_str(), std::string(" x=y;#"));
  EXPECT_EQ(csf.GetStr("Display", "", "").c_str(), std::string("empty name"));
  EXPECT_TRUE(csf.SetStr("DISPLAY", "border", "3"));
  EXPECT_TRUE(csf.Close());
  std::string want = kCanonical;
  // Replaces the 8 characters of "Border=1". The key was set as "border", so this also shows that
  // the spelling in the file is kept.
  want.replace(want.find("Border=1"), 8, "Border=3");
  EXPECT_EQ(Read(ini), want);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"copy.ini", "plixa.ini"}));
}

TEST_F(ConfigStore, UnchangedStoreIsNotWritten) {
  // Loose text, bare LF ends, a line without '=' and no final line end would all be changed by a
  // rewrite, so equal bytes afterwards prove that Close wrote nothing.
  const std::string odd = "junk before\n[A]\nx=1\nno equals\n[B] trailing\ny=2";
  Write(ini, odd);
  ConfigStoreFile csf(ini.c_str());
  EXPECT_TRUE(csf.SetStr("a", "X", "1"));  // the same value: no change
  EXPECT_FALSE(csf.Changed);
  EXPECT_EQ(csf.GetStr("B", "y", "").c_str(), std::string("2"));
  EXPECT_TRUE(csf.Close());
  EXPECT_EQ(Read(ini), odd);
}

TEST_F(ConfigStore, ReadingRules) {
  // Each line tests a rule. A key before the first section is dropped, "k" and "k " are different
  // names, and a later section of the same name hides the earlier one. A CR inside a line, or at
  // the end of the file with no LF after it, belongs to the value. A header without ']' still
  // opens a section.
  Write(ini,
        "x=ignored\r\n"
        "[K]\nk=v=w\nk = v\n\nplain line\n"
        "[A]\nx=1\n"
        "[a]\nx=2\n"
        "[Display] trailing\rstays\nlone=a\rb\n"
        "[NoClose\ncr=end\r");
  ConfigStoreFile csf(ini.c_str());
  struct Case {
    const char *sect, *key, *want;
  } cases[] = {
      {"a", "x", "2"},  {"A", "X", "2"},     {"K", "k", "v=w"},   {"K", "k ", " v"},
      {"Display", "lone", "a\rb"},           {"NoClose", "cr", "end\r"},
      {"K", "plain line", "missing"},        {"", "x", "missing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(csf.GetStr(c.sect, c.key, "missing").c_str(), std::string(c.want))
        << c.sect << "/" << c.key;
  }
  EasyStringList names(eslNoSort, eslNoSort);
  csf.GetSectionNameList(&names);
  // "A" and "a" are listed separately: lookups treat them as one name, but the sections are not
  // merged.
  ASSERT_EQ(names.NumStrings, 5);
  EXPECT_STREQ(names[0].String, "K");
  EXPECT_STREQ(names[1].String, "A");
  EXPECT_STREQ(names[2].String, "a");
  EXPECT_STREQ(names[3].String, "Display");
  EXPECT_STREQ(names[4].String, "NoClose");

  CSF_FIND f;
  // Sections count from 0 in file order, K, A, a, so "A" finds the later one at index 2. After a
  // miss the result tells which part failed: Sect stays valid with Key at -1 when just the key is
  // missing, and Sect is -1 when the section is.
  EXPECT_TRUE(csf.FindKey("A", "x", &f));
  EXPECT_EQ(f.Sect, 2);
  EXPECT_FALSE(csf.FindKey("A", "nothere", &f));
  EXPECT_EQ(f.Sect, 2);
  EXPECT_EQ(f.Key, -1);
  EXPECT_FALSE(csf.FindKey("nothere", "x", &f));
  EXPECT_EQ(f.Sect, -1);
}

TEST_F(ConfigStore, ChangesAreWrittenInPlaceOrder) {
  Write(ini, "[A]\nx=1\n[a]\nx=2\n[Display] trailing\nw=3\n");
  ConfigStoreFile csf(ini.c_str());
  // A new key goes to the end of its section and a new section to the end of the file. "new" on
  // the line after next finds "New" and adds to it.
  EXPECT_TRUE(csf.SetStr("a", "y", "3"));
  EXPECT_TRUE(csf.SetInt("New", "n", -5));
  EXPECT_TRUE(csf.SetStr("new", "M", ""));
  EXPECT_TRUE(csf.SetStr("A", "X", "changed"));  // the later section of the name
  EXPECT_TRUE(csf.Changed);
  EXPECT_EQ(csf.GetInt("NEW", "N", 0), -5);
  EXPECT_TRUE(csf.Close());
  // A rewrite normalises the file: LF becomes CRLF, a blank line follows each section, and the
  // text after "[Display]" is lost.
  EXPECT_EQ(Read(ini),
            "[A]\r\nx=1\r\n\r\n"
            "[a]\r\nx=changed\r\ny=3\r\n\r\n"
            "[Display]\r\nw=3\r\n\r\n"
            "[New]\r\nn=-5\r\nM=\r\n\r\n");
  EXPECT_TRUE(csf.Path.IsEmpty());
  EXPECT_TRUE(csf.Close());  // closing a closed store is fine
}

TEST_F(ConfigStore, DeleteSectionLeavesABlankLine) {
  Write(ini, kCanonical);
  ConfigStoreFile csf(ini.c_str());
  // The header and keys go, but the blank line that closed the section is still written. Deleting
  // an unknown section does nothing.
  csf.DeleteSection("display");
  csf.DeleteSection("nothere");
  EXPECT_EQ(csf.GetStr("Display", "Border", "gone").c_str(), std::string("gone"));
  EXPECT_TRUE(csf.Close());
  EXPECT_EQ(Read(ini),
            "[Main]\r\nVersion=4\r\nName=plixa ST\r\n\r\n"
            "\r\n"
            "[Paths]\r\nTOS=/roms/tos206.img\r\n\r\n");
}

TEST_F(ConfigStore, MissingAndEmptyFiles) {
  {
    // A missing file opens as an empty store that keeps its path, so the first change can create
    // the file.
    ConfigStoreFile csf(ini.c_str());
    EXPECT_EQ(csf.GetInt("A", "x", 77), 77);
    EXPECT_EQ(csf.Path.c_str(), ini);
    EXPECT_TRUE(csf.SetStr("Main", "k", "v"));
  }  // the destructor closes and writes
  EXPECT_EQ(Read(ini), "[Main]\r\nk=v\r\n\r\n");

  // Lines before the first section are not stored, so an explicit save of such a file writes
  // nothing at all.
  for (const char* content : {"", "no section here\nx=1\n"}) {
    Write(ini, content);
    ConfigStoreFile csf(ini.c_str());
    EXPECT_EQ(csf.Sects.NumItems, 0);
    EXPECT_EQ(csf.Keys.NumItems, 0);
    EXPECT_TRUE(csf.SaveTo((dir + "/out.ini").c_str()));
    EXPECT_EQ(Read(dir + "/out.ini"), "");
  }
}

TEST_F(ConfigStore, OpenOnAnOpenStoreAndReopening) {
  Write(ini, "[A]\nx=1\n");
  Write(dir + "/other.ini", "[A]\nx=2\n");
  ConfigStoreFile csf;
  EXPECT_TRUE(csf.Path.IsEmpty());
  csf.Open(ini.c_str());
  csf.Open((dir + "/other.ini").c_str());  // ignored while open
  EXPECT_EQ(csf.GetInt("A", "x", 0), 1);
  // Close also empties the store, so the next read gets the default until another file is opened.
  EXPECT_TRUE(csf.Close());
  EXPECT_EQ(csf.GetInt("A", "x", 0), 0);
  csf.Open((dir + "/other.ini").c_str());
  EXPECT_EQ(csf.GetInt("A", "x", 0), 2);
}

TEST_F(ConfigStore, NumbersReadAs32BitDecimal) {
  // Leading spaces and tabs are skipped, one sign is accepted, and digits are read up to the first
  // other character, so "12abc" gives 12 and "- 5" gives 0. Values wrap to 32 bits: 4294967295
  // reads as -1. Text without a number gives 0, and the default of 99 comes back just for a
  // missing key.
  Write(ini,
        "[N]\na= 42\nb=-7\nc=+3\nd=abc\ne=12abc\nf=4294967295\ng=\nh=\t-2147483648\n"
        "i=- 5\n");
  ConfigStoreFile csf(ini.c_str());
  struct Case {
    const char* key;
    int want;
  } cases[] = {
      {"a", 42}, {"b", -7}, {"c", 3}, {"d", 0}, {"e", 12}, {"f", -1}, {"g", 0},
      {"h", -2147483647 - 1}, {"i", 0}, {"missing", 99},
  };
  for (const Case& c : cases) EXPECT_EQ(csf.GetInt("n", c.key, 99), c.want) << c.key;

  EasyStringList whole(eslNoSort, eslNoSort);
  // With true the names come back in upper case, and the key's integer value goes into the first
  // data column. Entry 5 is "f", so its number is the wrapped -1.
  EXPECT_TRUE(csf.GetWholeSect(&whole, "N", true));
  ASSERT_EQ(whole.NumStrings, 9);
  EXPECT_STREQ(whole[5].String, "F");
  EXPECT_EQ(whole[5].Data[0], -1);
  EasyStringList none(eslNoSort, eslNoSort);
  EXPECT_FALSE(csf.GetWholeSect(&none, "Q", false));
  EXPECT_EQ(none.NumStrings, 0);
}

// A CR or LF would start a new line on the next read, an '=' would move the name's end, a '['
// at a key's start or a ']' in a section name would make another section: all are refused.
TEST_F(ConfigStore, SettersRefuseTextsThatWouldReadBackAsOtherKeys) {
  Write(ini, kCanonical);
  ConfigStoreFile csf(ini.c_str());
  struct Case {
    const char *sect, *key, *value;
  } cases[] = {
      {"Main", "Name", "two\nlines"}, {"Main", "Name", "cr\r"},  {"Main", "new\nkey", "v"},
      {"Main", "k\r", "v"},           {"Ma\nin", "k", "v"},      {"Main", "a=b", "v"},
      {"Main", "[Sect", "v"},         {"Sect]x", "k", "v"},      {"New", "Name", "\r\n[X]"},
  };
  for (const Case& c : cases) EXPECT_FALSE(csf.SetStr(c.sect, c.key, c.value)) << c.key;
  EXPECT_FALSE(csf.SetStr(nullptr, "k", "v"));
  // A refused set must not mark the store as changed, or Close would rewrite the file for nothing.
  EXPECT_FALSE(csf.Changed);
  EXPECT_EQ(csf.GetStr("Main", "Name", "").c_str(), std::string("plixa ST"));
  // The line becomes "k]=[v]=w;". It doesn't start with '[' and its first '=' still ends the name,
  // so it reads back unchanged.
  EXPECT_TRUE(csf.SetStr("Main", "k]", "[v]=w;"));  // harmless in these places
  EXPECT_TRUE(csf.Close());
  ConfigStoreFile again(ini.c_str());
  EXPECT_EQ(again.GetStr("Main", "k]", "").c_str(), std::string("[v]=w;"));
  EXPECT_EQ(again.Sects.NumItems, 3);

  // The one-shot writer refuses the same texts and doesn't create the file.
  EXPECT_FALSE(WriteCSFStr("S", "k", "a\nb", (dir + "/oneshot.ini").c_str()));
  EXPECT_FALSE(std::filesystem::exists(dir + "/oneshot.ini"));
}

TEST_F(ConfigStore, FailedWritesAreReportedAndLeaveTheOldFile) {
  // No such folder: nothing can be created.
  ConfigStoreFile lost((dir + "/no/such/folder.ini").c_str());
  // Setting succeeds in memory, so a bad path shows up just in the results of SaveTo and Close. A
  // failed Close still closes the store, and the change can't be retried from it.
  EXPECT_TRUE(lost.SetStr("A", "k", "v"));
  EXPECT_FALSE(lost.SaveTo((dir + "/no/such/folder.ini").c_str()));
  EXPECT_FALSE(lost.Close());
  EXPECT_TRUE(lost.Path.IsEmpty());
  EXPECT_EQ(lost.Keys.NumItems, 0);  // contents dropped all the same

  // A folder in the way: the rename fails, the temporary goes, the folder stays.
  std::filesystem::create_directory(dir + "/blocked.ini");
  // The file inside shows that the folder was neither replaced nor emptied.
  Write(dir + "/blocked.ini/inside", "keep");
  EXPECT_FALSE(WriteCSFStr("A", "k", "v", (dir + "/blocked.ini").c_str()));
  EXPECT_EQ(Read(dir + "/blocked.ini/inside"), "keep");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"blocked.ini"}));

  EXPECT_FALSE(ConfigStoreFile().SaveTo(""));
}

TEST_F(ConfigStore, AFileThatCannotBeReadIsNeverReplaced) {
  std::filesystem::create_directory(dir + "/folder.ini");
  {
    // Opening a folder sets ReadFailed. Keys can still be set, but Close then reports failure and
    // does not write, since the store never knew the old contents.
    ConfigStoreFile folder((dir + "/folder.ini").c_str());
    EXPECT_TRUE(folder.ReadFailed);
    EXPECT_TRUE(folder.SetStr("Main", "k", "v"));
    EXPECT_FALSE(folder.Close());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/folder.ini"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"folder.ini"}));

  // Root can read a file of mode 0, so the rest would fail for the wrong reason. The folder half
  // above has already run.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  Write(ini, kCanonical);
  chmod(ini.c_str(), 0);
  ConfigStoreFile csf(ini.c_str());
  EXPECT_TRUE(csf.ReadFailed);
  EXPECT_TRUE(csf.SetStr("Main", "Version", "5"));
  EXPECT_FALSE(csf.Close());
  // Read access is given back so that the test itself can compare the bytes.
  chmod(ini.c_str(), 0600);
  EXPECT_EQ(Read(ini), kCanonical);
}

TEST_F(ConfigStore, WritingKeepsModeAndFollowsLinks) {
  Write(ini, kCanonical);
  // 0640 differs from the modes new files commonly get, so a replacement file that didn't copy the
  // mode would be noticed.
  chmod(ini.c_str(), 0640);
  std::string link = dir + "/link.ini";
  ASSERT_EQ(symlink(ini.c_str(), link.c_str()), 0);
  EXPECT_TRUE(WriteCSFStr("Main", "Version", "5", link.c_str()));
  struct stat st;
  // lstat looks at the link itself and stat at its target. Renaming a new file over the link's own
  // path would have turned the link into a plain file.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(GetCSFStr("main", "version", "", ini.c_str()).c_str(), std::string("5"));
  EXPECT_EQ(GetCSFInt("Paths", "Missing", 12, ini.c_str()), 12);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"link.ini", "plixa.ini"}));
}

// Every key of a store as section, name and value, in order.
std::vector<std::string> KeyDump(ConfigStoreFile& csf) {
  std::vector<std::string> v;
  // Keys of all sections share one array and refer to their section by index. A section without
  // keys leaves no trace in the dump.
  for (int k = 0; k < csf.Keys.NumItems; k++) {
    v.push_back(std::string(csf.Sects[csf.Keys[k].Sect].Name) + "|" + csf.Keys[k].Name + "|" +
                csf.Keys[k].Value);
  }
  return v;
}

// Random bytes, NULs included: no crash, the file is left alone, and what a save writes reads
// back as the same keys in the same sections.
TEST_F(ConfigStore, MalformedFilesParseSafelyAndSaveStably) {
  // The fixed seed gives the same 200 files on each run, so a reported round can be repeated.
  std::mt19937 rng(1234);
  // sizeof counts the NUL in the middle too. Subtracting 1 removes just the terminator, leaving 11
  // characters to pick from.
  const char alphabet[] = "[]=\r\n\0aB ;#";
  for (int round = 0; round < 200; round++) {
    std::string junk;
    int len = int(rng() % 300);
    for (int i = 0; i < len; i++) {
      // One byte in four is arbitrary and the others come from the syntax characters, so that
      // headers and keys turn up often in the junk.
      junk += (rng() % 4 == 0) ? char(rng() % 256) : alphabet[rng() % (sizeof(alphabet) - 1)];
    }
    Write(ini, junk);
    std::vector<std::string> keys;
    {
      ConfigStoreFile csf(ini.c_str());
      keys = KeyDump(csf);
      ASSERT_TRUE(csf.SaveTo((dir + "/saved.ini").c_str()));
    }
    EXPECT_EQ(Read(ini), junk);
    ConfigStoreFile csf((dir + "/saved.ini").c_str());
    ASSERT_EQ(KeyDump(csf), keys) << "round " << round;
  }

  // Keys after a stray NUL are still found, and survive a change elsewhere.
  Write(ini, std::string("[A]\nx=1\0junk\n[B]\ny=2\n", 22));
  // The explicit length carries the text past the first NUL, where a plain C string would end.
  ConfigStoreFile csf(ini.c_str());
  EXPECT_EQ(csf.GetInt("A", "x", 0), 1);
  EXPECT_EQ(csf.GetInt("B", "y", 0), 2);
  EXPECT_TRUE(csf.SetStr("A", "x", "3"));
  EXPECT_TRUE(csf.Close());
  EXPECT_EQ(Read(ini), "[A]\r\nx=3\r\n\r\n[B]\r\ny=2\r\n\r\n");
}
