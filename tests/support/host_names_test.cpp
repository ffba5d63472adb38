// Host helpers without files: path texts, wildcard masks, hex numbers, DOS date-times, clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/host.h"
#include "shell/shell.h"
#include "support/host_internal.h"

namespace {

// The function under test edits its argument in place, so the literal is copied to a writable
// buffer first. The path and its terminating zero must fit in 64 bytes. Returning buf builds a
// std::string before the array goes out of scope.
std::string cut(const char* path, bool remove_slash) {
  char buf[64];
  strcpy(buf, path);
  RemoveFileNameFromPath(buf, remove_slash);
  return buf;
}

// Hands back the pointer the function returns, not buf, so the tests also check that this pointer
// leads to the cleaned text.
std::string illegal_path(const char* path, bool wildcards, bool backslash) {
  char buf[64];
  strcpy(buf, path);
  return RemoveIllegalFromPath(buf, false, wildcards, '_', backslash);
}

}  // namespace

// A path ending in a slash has an empty name, not a null one. A path without a slash has no folder
// part, so cutting the name leaves "" whether or not the slash is to be removed.
TEST(HostPaths, SplitsAtTheLastSlash) {
  EXPECT_STREQ(GetFileNameFromPath("a/b/c.txt"), "c.txt");
  EXPECT_STREQ(GetFileNameFromPath("c.txt"), "c.txt");
  EXPECT_STREQ(GetFileNameFromPath("a/b/"), "");
  EXPECT_EQ(cut("a/b/c.txt", false), "a/b/");
  EXPECT_EQ(cut("a/b/c.txt", true), "a/b");
  EXPECT_EQ(cut("c.txt", false), "");
  EXPECT_EQ(cut("c.txt", true), "");
  EXPECT_EQ(cut("", true), "");
}

// The wanted extension may be given with or without its dot, and case does not matter. The list
// forms take a variable number of arguments and need the closing nullptr to know where to stop.
TEST(HostPaths, ExtensionsAndStringLists) {
  EXPECT_TRUE(has_extension("disks/Game.ST", "st"));
  EXPECT_TRUE(has_extension("disks/Game.st", ".ST"));
  EXPECT_FALSE(has_extension("disks.st/Game", "st"));  // the folder's '.' does not count
  // Only the text after the last dot counts, so this name has the extension "zip".
  EXPECT_FALSE(has_extension("Game.st.zip", "st"));
  EXPECT_TRUE(has_extension_list("a.MSA", "st", "msa", "dim", nullptr));
  EXPECT_FALSE(has_extension_list("a.stt", "st", "msa", nullptr));
  EXPECT_TRUE(MatchesAnyString("b", "a", "b", nullptr));
  EXPECT_FALSE(MatchesAnyString("B", "a", "b", nullptr));
  EXPECT_TRUE(MatchesAnyString_I("B", "a", "b", nullptr));
  EXPECT_FALSE(MatchesAnyString_I("c", "a", "b", nullptr));
}

// A slash is replaced in either mode, while '*' and '?' are replaced only when the wildcard flag
// is set. The second call starts from a fresh array so that the first result cannot influence it.
TEST(HostPaths, IllegalCharactersAreReplaced) {
  char name[] = "a/b*c?d";
  EXPECT_STREQ(RemoveIllegalFromName(name, false, '_'), "a_b*c?d");
  char name2[] = "a/b*c?d";
  EXPECT_STREQ(RemoveIllegalFromName(name2, true, '_'), "a_b_c_d");
  EXPECT_EQ(illegal_path("x/y*/z?", true, false), "x/y_/z_");
  EXPECT_EQ(illegal_path("x/y*/z?", false, false), "x/y*/z?");
  // With the last flag set the backslash is the separator and stays, while '/' becomes an ordinary
  // illegal character. The colon after the drive letter is kept.
  EXPECT_EQ(illegal_path("C:\\dir/x\\f*.s", true, true), "C:\\dir_x\\f_.s");
  EXPECT_EQ(illegal_path("///", true, false), "///");
}

// Text after a '*' is matched at its first occurrence and never tried again further on. For
// "A.S.S" against "*.S" the star takes "A", the mask ends after the first ".S", and the remaining
// ".S" makes the match fail. Letter case is ignored.
TEST(HostMasks, MatchesMaskWithoutBacktracking) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"ABC", "A?C", true},   {"ABC", "A*C", true},   {"ABC", "A*", true},
      {"ABC", "*B", false},   {"ABC", "*B*", true},   {"abc", "A?c", true},
      {"A.S", "*.S", true},   {"A.S.S", "*.S", false},  // the first .S is taken
      {"AB", "A?C", false},   {"A", "A?", false},     {"", "", true},
      {"A", "", false},       {"", "*", true},        {"ABCD", "*?D", true},
      {"ABCD", "A*X", false}, {"ABC", "ABC", true},   {"ABC", "ABD", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matches_mask(c.name, c.mask), c.match) << c.name << " against " << c.mask;
  }
}

// A lone "*" covers only names without a dot, whereas "*.*" also accepts a name that has none.
// Likewise "READ.*" accepts "READ", and the star after the dot may cover further dots, as in
// "A.B.C".
TEST(HostMasks, FileNamesFollowDosDotRules) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"README", "*", true},      {"READ.ME", "*", false},   {"READ.ME", "*.*", true},
      {"README", "*.*", true},    {"READ.ME", "READ.*", true}, {"READ", "READ.*", true},
      {"read.me", "*.ME", true},  {"READ.ME", "*.TXT", false}, {".", "*.*", true},
      {"..", "*.*", true},        {".", "*", false},         {"A.B.C", "A.*", true},
      {"DISK.ST", "DISK.ST", true}, {"DISKX.ST", "DISK?.ST", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(filename_matches_mask(c.name, c.mask), c.match) << c.name << " against " << c.mask;
  }
}

// The value comes from the last run of hex digits: "12 34" gives 0x34, and "0x1234" works because
// the x ends the run that holds the 0. Nine digits overflow 32 bits and the highest one drops out.
TEST(HostNumbers, HexTextsAndBitIndexes) {
  struct Case {
    const char* text;
    uint32_t value;
  } cases[] = {
      {"$FF", 255},        {"0x1234", 0x1234},      {"0X1234", 0x1234}, {"12 34", 0x34},
      {"ff", 255},         {"123456789", 0x23456789}, {"xyz", 0},        {"", 0},
      {"Q", 0},            {"ZX10", 0x10},          {"10 zz", 0x10},     {"$", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HexToVal(c.text), c.value) << c.text;
  // A text of 101 characters is refused with 0, while 100 characters are still parsed and leave
  // their low eight digits.
  EXPECT_EQ(HexToVal(std::string(101, '1').c_str()), 0u);
  EXPECT_EQ(HexToVal(std::string(100, '1').c_str()), 0x11111111u);

  // The result is the index of the highest set bit, so 3 rounds down to 1. Zero has no set bit and
  // gives -1.
  EXPECT_EQ(log_to_base_2(1), 0);
  EXPECT_EQ(log_to_base_2(2), 1);
  EXPECT_EQ(log_to_base_2(3), 1);
  EXPECT_EQ(log_to_base_2(0x80000000u), 31);
  EXPECT_EQ(log_to_base_2(0xFFFFFFFFu), 31);
  EXPECT_EQ(log_to_base_2(0), -1);
}

// Years count from 1980 in the top seven bits, so 2026 is stored as 46 and 2107 is the last year
// that fits. Seconds are stored halved in five bits: 28 becomes 14, and 59 becomes 29 with the odd
// second lost.
TEST(HostTime, DosDateTimePacking) {
  struct Case {
    int year, month, day, hour, min, sec;
    uint32_t packed;
  } cases[] = {
      {2026, 12, 26, 19, 14, 28, (46u << 25) | (12u << 21) | (26u << 16) | (19u << 11) |
                                     (14u << 5) | 14u},
      {1980, 1, 1, 0, 0, 0, (1u << 21) | (1u << 16)},
      {2107, 12, 31, 23, 59, 59, (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) |
                                     (59u << 5) | 29u},
  };
  for (const Case& c : cases) {
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0, so 2026 goes in as 126 and December as
    // 11.
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.min;
    t.tm_sec = c.sec;
    EXPECT_EQ(TMToDOSDateTime(&t), c.packed) << c.year << "-" << c.month << "-" << c.day;
  }
}

// Without a correction the reading would fall by 1048575000 ms at the wrap instead of rising by
// 1000. The differences are unsigned, so the test does not depend on the absolute values.
TEST(HostTime, ClockKeepsRisingAcrossTheSecondsWrap) {
  uint32_t before = host_clock_ms(0xFFFFF, 0);
  uint32_t after = host_clock_ms(0x100000, 0);  // the masked seconds wrap to 0
  EXPECT_EQ(after - before, 1000u);
  uint32_t later = host_clock_ms(0x100000, 500000);
  EXPECT_EQ(later - after, 500u);

  // The lower bound gives up one millisecond for the rounding of the two readings. The upper bound
  // is wide because a busy host may wake the thread late.
  uint32_t t0 = timeGetTime();
  Sleep(30);
  uint32_t elapsed = timeGetTime() - t0;
  EXPECT_GE(elapsed, 29u);
  EXPECT_LT(elapsed, 5000u);
}

// _argv is global and points at a local array during the test, so it must be put back before the
// array disappears. That happens ahead of the ASSERT, which would leave the test at once on
// failure.
TEST(HostPaths, ProgramFolderComesFromTheFirstArgument) {
  char** const saved = _argv;
  char absolute[] = "/opt/plixa/plixa";
  char relative[] = "plixa";
  char* args[2] = {absolute, nullptr};
  _argv = args;
  EXPECT_STREQ(GetEXEDir(), "/opt/plixa/");
  EXPECT_STREQ(GetEXEFileName(), "/opt/plixa/plixa");
  args[0] = relative;
  // A program name without a slash yields an empty folder.
  EXPECT_STREQ(GetEXEDir(), "");
  _argv = saved;
  char cwd[2000];
  ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
  EXPECT_STREQ(GetCurrentDir(), cwd);
}
