// The patch engine on a test memory: the pattern language, the search, the writer and whole
// files, good and damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "dialogs/patch_test_memory.h"
#include "harness/cpu_time.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Clears word_aligned before the call, so a true result can come only from a suffix in the text.
// The bytes are copied into a vector so that a test can compare them in one step.
Bytes tokens(const std::string& text, bool& word_aligned)
{
  DynamicArray<unsigned char> out;
  word_aligned = false;
  acc_parse_search_string(text.c_str(), out, word_aligned);
  return Bytes(out.Data, out.Data + out.NumItems);
}

TEST(PatchTokens, EachKindOfToken)
{
  struct Case {
    const char* text;
    Bytes bytes;
    bool word_aligned;
  };
  // A number takes the fewest bytes that hold it: 300 is 0x012C and gives two, 70000 is 0x011170
  // and gives three. A negative number or a .L suffix gives four. A .W or w suffix does not widen
  // the item, it reports word alignment: 100.W is still the single byte 0x64.
  const Case cases[] = {
      {"4E", {0x04}, false},                 // decimal: reading stops at the letter
      {"$4E", {0x4E}, false},
      {"0x4E75", {0x4E, 0x75}, false},
      {"ABC", {0x0A, 0xBC}, false},          // hexadecimal without a prefix
      {"$123456789", {0x23, 0x45, 0x67, 0x89}, false},  // more than 8 digits: 4 bytes
      {"$ 0X", {}, false},                   // prefixes without digits
      {"300", {0x01, 0x2C}, false},
      {"70000", {0x01, 0x11, 0x70}, false},
      {"-1", {0xFF, 0xFF, 0xFF, 0xFF}, false},
      {"5.L", {0, 0, 0, 5}, false},
      {"0 -0", {0, 0}, false},
      {"- +", {}, false},                    // signs alone are no number
      {"4294967295", {0xFF, 0xFF, 0xFF, 0xFF}, false},
      {"4294967296 -2147483649", {}, false},  // outside 32 bits
      {"%101", {0x05}, false},
      {"%100000000", {0x01, 0x00}, false},
      {"%111111111111111111111111111111111", {}, false},  // 33 digits
      {"%", {}, false},
      {"100.W", {0x64}, true},
      {"$4e75w", {0x4E, 0x75}, true},
      {"\"Hi there\"", {'H', 'i', 't', 'h', 'e', 'r', 'e'}, false},
      {"\"Hi 12\"", {'H', 'i', 12}, false},  // the second word is read as a number
      {"Go\t\"x\"", {'G', 'o', 'x'}, false},
      {"\xC4", {}, false},                   // bytes from 0x80 up start no text
  };
  for (const Case& c : cases) {
    bool word_aligned;
    EXPECT_EQ(tokens(c.text, word_aligned), c.bytes) << c.text;
    EXPECT_EQ(word_aligned, c.word_aligned) << c.text;
  }
}

TEST(PatchTokens, TagModeFollowsEachByteWithItsItemSize)
{
  DynamicArray<unsigned char> out;
  // The old byte 0x99 must be gone from the result: the parser empties the array before it adds
  // anything.
  out.Add(0x99);
  // The flag goes in as true, where tokens() passes false, and this asks for the tagged form. On
  // return it has its other meaning, word alignment, and is false because no item has a suffix.
  bool flag = true;
  acc_parse_search_string("$1234 A \"z\"", out, flag);
  // $1234 is one item of two bytes, so both 0x12 and 0x34 are followed by 2. A is the number 0x0A
  // and z is text, each an item of one byte.
  EXPECT_EQ(Bytes(out.Data, out.Data + out.NumItems), (Bytes{0x12, 2, 0x34, 2, 0x0A, 1, 'z', 1}));
  EXPECT_FALSE(flag);
}

TEST(PatchSearch, StaysInsideRamAndRom)
{
  TestPatchMemory m;  // RAM 0-0xFFFF, ROM 0xFC0000-0xFC1FFF
  // The same three bytes lie at an odd and at an even address, so one pattern can tell apart the
  // aligned, the upward and the downward search.
  m.put(m.ram, 0x101, {1, 2, 3});
  m.put(m.ram, 0x200, {1, 2, 3});
  m.put(m.ram, 0xFFFE, {7, 8});         // 7 8 9 would cross himem
  m.put(m.rom, 0, {7, 8, 9});
  m.put(m.rom, 0x1FFE, {5, 6});         // 5 6 7 would cross the end of the ROM
  m.put(m.rom, 0x100, {5, 6, 7});
  struct Case {
    Bytes pattern;
    bool word_aligned;
    uint32_t start;
    int step;
    uint32_t found;
  };
  // A start just past a copy leaves that copy out: from 0x102 upwards the hit is 0x200, and from
  // 0x1FF downwards it is 0x101. Addresses in the ROM are reported as machine addresses, so offset
  // 0x100 comes back as 0xFC0100. An empty pattern, or a start beyond the ROM when going up, finds
  // nothing.
  const Case cases[] = {
      {{1, 2, 3}, false, 0, 1, 0x101},
      {{1, 2, 3}, true, 0, 1, 0x200},  // word-aligned: the odd place is passed over
      {{1, 2, 3}, false, 0x102, 1, 0x200},
      {{7, 8, 9}, false, 0, 1, 0xFC0000},
      {{7, 8, 9}, false, 0x20000, 1, 0xFC0000},  // the gap above RAM is jumped over
      {{5, 6, 7}, false, 0, 1, 0xFC0100},
      {{5, 6, 7}, false, 0xFC0101, 1, PATCH_NOT_FOUND},
      {{1, 2, 3}, false, 0xFC2000, 1, PATCH_NOT_FOUND},
      {{1, 2, 3}, false, 0xFFFFFFFF, 1, PATCH_NOT_FOUND},
      {{}, false, 0, 1, PATCH_NOT_FOUND},
      {{1, 2, 3}, false, 0xFC0010, -1, 0x200},  // downwards, from the ROM into RAM
      {{1, 2, 3}, false, 0x1FF, -1, 0x101},
      {{1, 2, 3}, false, 0x100, -1, PATCH_NOT_FOUND},
  };
  for (const Case& c : cases)
    EXPECT_EQ(patch_find_bytes(m, c.pattern, c.word_aligned, c.start, c.step), c.found)
        << "start " << std::hex << c.start << " step " << c.step;
}

TEST(PatchSearch, LongPatternAlmostMatchingEverywhereIsQuick)
{
  TestPatchMemory m(0x400000, 0x40000);
  // The pattern is 4095 zeros and a final 1, and the memory is zero but for one byte. Nearly every
  // place therefore matches up to the last byte, the worst case for a plain comparison from the
  // front.
  Bytes pattern(4096, 0);
  pattern.back() = 1;
  // The last pattern byte has offset 0xFFF, so the match starts at 0x3FFFFE - 0xFFF = 0x3FEFFF.
  m.ram[0x3FFFFE] = 1;
  // Processor time is measured, not time on the clock, so other work on the machine does not count
  // towards the limit.
  const double cpu0 = cpu_ms();
  EXPECT_EQ(patch_find_bytes(m, pattern, false, 0, 1), 0x3FEFFFu);
  EXPECT_EQ(patch_find_bytes(m, pattern, true, 0, 1), PATCH_NOT_FOUND);  // that place is odd
  // A search that compared the whole pattern at every place would take many seconds.
  EXPECT_LT(cpu_ms() - cpu0, 1000.0) << "milliseconds of processor time";
}

// Keeps the memory together with the outcome, so a test can compare what the engine reports with
// what it really wrote.
struct Applied {
  PatchOutcome outcome;
  TestPatchMemory memory;
};

// Each call starts from a new memory with MARK at 0x1000 in RAM and CA FE at 0xFC0040 in the ROM,
// the places that the [OFFSETS] lines of the tests look for.
Applied apply(const std::string& file)
{
  Applied a;
  a.memory.put(a.memory.ram, 0x1000, {'M', 'A', 'R', 'K'});
  a.memory.put(a.memory.rom, 0x40, {0xCA, 0xFE});
  a.outcome = patch_apply(file, a.memory);
  // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand in a
  // function that returns one.
  EXPECT_FALSE(a.memory.stray_write) << file;
  return a;
}

// The range is not checked: at + n must not pass the end of the test RAM, 0x10000 bytes here.
Bytes ram(const Applied& a, uint32_t at, size_t n)
{
  return Bytes(a.memory.ram.begin() + at, a.memory.ram.begin() + at + n);
}

TEST(PatchApply, WritesItemsWhereTheLinesSay)
{
  struct Case {
    const char* file;
    uint32_t at;
    Bytes bytes;
    uint64_t written, not_written;
  };
  // An item that is not written still moves the address on: after the three bytes of $123456 at
  // 0x100, $AB lands at 0x103. An item that would cross himem is dropped whole, so $11223344 at
  // FFFE counts four bytes not written and leaves no part behind. Quoted text is put in capitals
  // on this path, so "mark" finds MARK and "ok" is written as OK, while acc_parse_search_string
  // alone keeps the case.
  const Case cases[] = {
      {"[Text]\n[PATCH]\n100=$4E75 1\n", 0x100, {0x4E, 0x75, 0x01}, 3, 0},
      {"\r\n[PATCH]\r\n100=$4E75\r\n102=2\r\n", 0x100, {0x4E, 0x75, 0x02}, 3, 0},
      {"\n[PATCH]\nFF000100=$12\n", 0x100, {0x12}, 1, 0},  // 24-bit address
      {"\n[PATCH]\n0x100=$123456 $AB\n", 0x100, {0, 0, 0, 0xAB}, 1, 3},  // 3-byte items are skipped
      {"\n[OFFSETS]\nm = \"mark\"\n[PATCH]\nM=\"ok\"\nM+10=1\nM-2=$FF\n", 0xFFE, {0xFF, 0, 'O', 'K'}, 4, 0},
      {"\n[OFFSETS]\nM=\"MARK\"\nM=$CAFE\n[PATCH]\nM+4=1\n", 0x1004, {1}, 1, 0},  // first found wins
      {"\n[OFFSETS]\nROM=$CAFE\n[PATCH]\nROM=1\n$FC0000=2\n100=3\n", 0x100, {3}, 1, 2},
      {"\n[PATCH]\nFFFE=$11223344\nFFFE=$1122\n", 0xFFFE, {0x11, 0x22}, 2, 4},  // crossing himem
      {"\n[PATCH]\nNOPE+2=1\nnope-2=1\n100=\t5\n", 0x100, {5}, 1, 0},  // signed unknown names skip
      {"\n[PATCH]\nno equals sign\n[OTHER]\n100=1\n", 0x100, {0}, 0, 0},
  };
  for (const Case& c : cases) {
    const Applied a = apply(c.file);
    EXPECT_EQ(a.outcome.kind, PatchOutcome::applied) << c.file;
    EXPECT_EQ(ram(a, c.at, c.bytes.size()), c.bytes) << c.file;
    EXPECT_EQ(a.outcome.bytes_written, c.written) << c.file;
    EXPECT_EQ(a.outcome.bytes_not_written, c.not_written) << c.file;
  }
}

TEST(PatchApply, IoWritesAreMadeOrRefusedAndCounted)
{
  // The first two writes reach the I/O page with the size of their item, 2 and 1. FFFC00 is
  // refused by the memory, one byte. FFFFFE plus four bytes would pass 0x1000000, and handing that
  // to io_write would set stray_write, so the engine has to drop it itself. That makes 1 + 4 = 5
  // bytes not written.
  const Applied a = apply("\n[PATCH]\nFF8240=$0777\nFFFA01=1\nFFFC00=2\nFFFFFE=$11223344\n");
  using W = TestPatchMemory::IoWrite;
  EXPECT_EQ(a.memory.io, (std::vector<W>{{0xFF8240, 2, 0x777}, {0xFFFA01, 1, 1}}));
  EXPECT_EQ(a.outcome.bytes_written, 3u);
  EXPECT_EQ(a.outcome.bytes_not_written, 5u);
}

TEST(PatchApply, NamesDefinedButNotFoundSkipAllTheirLines)
{
  const Applied a = apply(
      "\n[OFFSETS]\nFIX=\"NOWHERE\"\nNONE=\nM=\"MARK\"\n[PATCH]\nFIX=1\nFIX+2=1\nNONE=1\nM=\"m\"\n");
  EXPECT_EQ(a.outcome.kind, PatchOutcome::applied);
  EXPECT_EQ(a.outcome.unfound, (std::vector<std::string>{"FIX", "NONE"}));
  EXPECT_EQ(a.outcome.bytes_written, 1u);
  // FIX begins with a hexadecimal digit. Read as a number it would mean address 0xF, and FIX+2
  // would mean 0x11, so these three bytes must still be zero.
  EXPECT_EQ(ram(a, 0xF, 3), (Bytes{0, 0, 0}));
  const PatchAlert alert = patch_alert(a.outcome);
  EXPECT_NE(alert.text.find("FIX, NONE"), std::string::npos) << alert.text;
}

TEST(PatchApply, DamagedFilesAreRefusedBeforeAnyWrite)
{
  struct Case {
    std::string file;
    int line;
  };
  // Every file has a good line, 100=1, ahead of its fault. Lines count from 1 and the first is
  // empty, so the line after 100=1 is number 4. The length 17 is given because a string made from
  // the literal alone would end at its zero byte. The last file is too long as a whole, so it has
  // no line to name and reports 0.
  const Case cases[] = {
      {"\n[PATCH]\n100=1\nSOMEWHERE=2\n", 4},
      {"\n[PATCH]\n100=1\n$=2\n", 4},
      {"\n[PATCH]\n100=1\n=2\n", 4},
      {"\n[PATCH]\n100=1\n123456789=2\n", 4},
      {std::string("\n[PATCH]\n100=1\n\n\0\n", 17), 5},
      {"\n[PATCH]\n100=1\n" + std::string(PATCH_FILE_MAX, ' '), 0},
  };
  for (const Case& c : cases) {
    const Applied a = apply(c.file);
    EXPECT_EQ(a.outcome.kind, PatchOutcome::damaged) << c.file.substr(0, 40);
    EXPECT_EQ(a.outcome.line, c.line) << c.file.substr(0, 40);
    // The good line comes first in the file, so a zero here shows that the whole file was checked
    // before anything was written.
    EXPECT_EQ(ram(a, 0x100, 1), Bytes{0});
    const PatchAlert alert = patch_alert(a.outcome);
    EXPECT_EQ(alert.title, "Patch Error");
    EXPECT_EQ(alert.icon, 48);
    if (c.line > 0) {
      EXPECT_NE(alert.text.find("Line " + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(PatchApply, AlertTellsWhatHappened)
{
  struct Case {
    const char* file;
    const char* title;
    const char* text;
  };
  // The second file differs from the first only in the missing line break before [PATCH]: a
  // section name on the very first line is not seen, so nothing is applied. The third has a line
  // to apply, but its target is ROM, and the alert adds the count of bytes not written.
  const Case cases[] = {
      {"\n[PATCH]\n100=1 2\n", "Successful Patch", "Patch successfully applied, number of bytes changed: 2"},
      {"[PATCH]\n100=1 2\n", "Patch Error", "This patch file doesn't appear to do anything!"},
      {"\n[PATCH]\nFC0000=1\n",
       "Patch Error", "This patch file doesn't appear to do anything!\nBytes not written (ROM, unmapped or refused): 1"},
  };
  for (const Case& c : cases) {
    const PatchAlert alert = patch_alert(apply(c.file).outcome);
    EXPECT_EQ(alert.title, c.title);
    EXPECT_EQ(alert.text, c.text);
  }
  // The second argument translates the fixed texts. The brackets show what passes through it: the
  // sentence does, the number is added afterwards.
  EXPECT_EQ(patch_alert(apply("\n[PATCH]\n100=1\n").outcome, [](const char* s) { return std::string("<") + s + ">"; }).text,
            "<Patch successfully applied, number of bytes changed: >1");
}

TEST(PatchApply, FilesThatCannotBeOpenedOrReadWhole)
{
  TestPatchMemory m;
  // The process number in the name keeps test runs that go on at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("plixa_patch_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_EQ(patch_apply_file((dir / "missing.stp").c_str(), m).kind, PatchOutcome::cannot_open);
  EXPECT_EQ(patch_alert(patch_apply_file((dir / "missing.stp").c_str(), m)).text, "Couldn't open the patch file!");
  EXPECT_EQ(patch_apply_file(dir.c_str(), m).kind, PatchOutcome::damaged);  // a folder reads no bytes
  const auto big = dir / "big.stp";
  {
    FILE* f = std::fopen(big.c_str(), "wb");
    const std::string body = "\n[PATCH]\n100=1\n" + std::string(PATCH_FILE_MAX, ' ');
    std::fwrite(body.data(), 1, body.size(), f);
    std::fclose(f);
  }
  EXPECT_EQ(patch_apply_file(big.c_str(), m).kind, PatchOutcome::damaged);
  const auto good = dir / "X.STP";
  {
    FILE* f = std::fopen(good.c_str(), "wb");
    std::fputs("\n[PATCH]\n100=$42\n", f);
    std::fclose(f);
  }
  EXPECT_EQ(patch_apply_file(good.c_str(), m).bytes_written, 1u);
  EXPECT_EQ(m.ram[0x100], 0x42);
  // $42 is an item of one byte, so the byte after it stays as it was.
  EXPECT_EQ(m.ram[0x101], 0);
  std::filesystem::remove_all(dir);
}

TEST(PatchObsolete, OfferedWhileAboveTheVersion)
{
  struct Case {
    const char* obsolete;
    const char* version;
    bool offered;
  };
  // An equal number is not enough: a patch is offered only if its number is greater. 0.1.0 reads
  // as 0.1, which is below 1.
  const Case cases[] = {
      {"", "3.6.1", true},      // missing: 9999
      {"3.7", "3.6.1", true},
      {"3.6", "3.6.1", false},  // the version reads as 3.6
      {"3.5", "3.6.1", false},
      {"1", "0.1.0", true},
  };
  for (const Case& c : cases) EXPECT_EQ(patch_offered(c.obsolete, c.version), c.offered) << c.obsolete;
}

// Mutations of good files: whatever they become, writes land only in RAM below himem or I/O.
TEST(PatchApply, MutatedFilesWriteOnlyWhereTheyMay)
{
  // The first seed covers names, signed offsets, suffixes and text. The second sits on the edges:
  // the end of RAM, the I/O page, the end of the 24-bit addresses and a three-byte item.
  const std::string seeds[] = {
      "\n[OFFSETS]\nM=\"MARK\"\nR=$CAFEW\n[PATCH]\nM+2=$4E75 -1 5.L\nR-2=%1010 \"AB\"\n",
      "\n[PATCH]\nFFFE=$11223344\nFF8240=$777\nFFFFFF=1 2\n0=$AABBCC 1\n",
  };
  const char alphabet[] = "\n\r=+-$%\"[]W.LX0123456789ABCDEFMRFF ";
  // A fixed seed gives the same files in each run, so a failure can be repeated.
  std::mt19937 rng(25);
  for (int round = 0; round < 3000; round++) {
    std::string file = seeds[round % 2];
    const int edits = 1 + int(rng() % 6);
    for (int e = 0; e < edits; e++) {
      // The position may be one past the last character. Inserting is allowed there, but erasing
      // and replacing are not, hence their checks.
      const size_t at = rng() % (file.size() + 1);
      switch (rng() % 3) {
        // The - 1 leaves out the zero byte that ends the literal. Zero bytes can still come in
        // through the replacement below, which takes any value.
        case 0: file.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
        case 1:
          if (at < file.size()) file.erase(at, 1);
          break;
        default:
          if (at < file.size()) file[at] = char(rng());
      }
    }
    Applied a = apply(file);
    ASSERT_FALSE(a.memory.stray_write) << file;
    if (a.outcome.kind == PatchOutcome::damaged) {
      // This must hold the same preset RAM as apply() does, or the comparison would fail for files
      // that wrote nothing.
      TestPatchMemory untouched;
      untouched.put(untouched.ram, 0x1000, {'M', 'A', 'R', 'K'});
      ASSERT_EQ(a.memory.ram, untouched.ram) << file;
      ASSERT_TRUE(a.memory.io.empty()) << file;
    }
  }
}

}  // namespace
