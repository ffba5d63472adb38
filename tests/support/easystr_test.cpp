/*
 * Pins down how EasyStr stores, resizes and converts its text, together with the free functions
 * for number texts and letter case. The checks look at a string from two sides: its text through
 * Str, and its block through GetBufSize and c_str. An empty string may point at the shared
 * Empty_Text or own a block, so some checks compare addresses instead of text. Sizes count
 * characters without the terminator. Many steps reuse the string left by the step before, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/support.h"

namespace {

// A string owning a block of exactly `cap` characters, holding no text.
EasyStr WithCapacity(int cap) {
  EasyStr s;
  s.SetBufSize(cap);
  return s;
}

// Copying into std::string makes EXPECT_EQ compare characters; two raw pointers would be compared
// by address.
std::string Str(const EasyStr& s) { return std::string(s.c_str()); }

}  // namespace

TEST(EasyStr, ConstructorsAllocateExactlyTheText) {
  EasyStr def;
  // A default string owns nothing: it points at the shared Empty_Text, which is why its size is 0.
  EXPECT_EQ(def.c_str(), EasyStr::Empty_Text);
  EXPECT_EQ(def.GetBufSize(), 0);

  EasyStr fromEmpty("");
  EXPECT_NE(fromEmpty.c_str(), EasyStr::Empty_Text);  // own one-character block
  EXPECT_EQ(fromEmpty.GetBufSize(), 0);
  EXPECT_TRUE(fromEmpty.IsEmpty());

  EasyStr nul('\0');
  EXPECT_TRUE(nul.IsEmpty());
  // The character constructor makes room for one character even when that character is the
  // terminator, so the length is 0 but the size is 1.
  EXPECT_EQ(nul.GetBufSize(), 1);

  EasyStr big = WithCapacity(300);
  // The text is longer than 172 characters, which is 300 - 128, so the assignment keeps the block
  // of 300 and the copy below has a larger capacity to ignore.
  big = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijk"
        "lmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu";
  ASSERT_EQ(big.GetBufSize(), 300);
  EasyStr copy(big);
  EXPECT_EQ(copy.GetBufSize(), big.Length());  // the copy is sized to the text, not the capacity
  EXPECT_NE(copy.c_str(), big.c_str());
  EXPECT_EQ(Str(copy), Str(big));

  EXPECT_EQ(Str(EasyStr("ab", "cd")), "abcd");
  EXPECT_EQ(EasyStr("ab", "cd").GetBufSize(), 4);
}

TEST(EasyStr, NumberAndCharacterTextsAre32Bit) {
  // The static type of the argument picks the conversion, so the casts matter: 65 as char appends
  // "A", as unsigned char it appends "65", and a zero char appends nothing.
  struct Case {
    EasyStr got;
    const char* want;
  } cases[] = {
      {EasyStr(-7), "-7"},
      {EasyStr(4294967295u), "4294967295"},
      {EasyStr(-1L), "-1"},
      {EasyStr(0xFFFFFFFFUL), "4294967295"},
      {EasyStr(0x100000005L), "5"},  // a host long is taken as its 32-bit value
      {EasyStr(true), "1"},
      {EasyStr(false), "0"},
      {EasyStr('A'), "A"},
      {EasyStr("x") + (unsigned char)65, "x65"},
      {EasyStr("x") + (char)65, "xA"},
      {EasyStr("x") + (char)0, "x"},
      {EasyStr("x") + (short)-3, "x-3"},
      {EasyStr("x") + (unsigned short)65535, "x65535"},
      {EasyStr("x") + (-2147483647 - 1), "x-2147483648"},
      {EasyStr("x") + 0xFFFFFFFFUL, "x4294967295"},
      {EasyStr("x") + true, "x1"},
      {EasyStr("x") + EasyStr("y"), "xy"},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(c.got), c.want);

  EasyStr s;
  s = (unsigned char)200;
  EXPECT_EQ(Str(s), "200");
  s = 'z';
  EXPECT_EQ(Str(s), "z");
  s += 12;
  s += (unsigned int)3000000000u;
  s += false;
  // The pieces are "z", "12", "3000000000" and "0": false is written as a digit, not left out.
  EXPECT_EQ(Str(s), "z1230000000000");
  EXPECT_TRUE(EasyStr("42") == 42);
  EXPECT_TRUE(EasyStr("42") != 43);
  EXPECT_TRUE(EasyStr("A") == 'A');
  EXPECT_TRUE(EasyStr("1") == true);
  EasyStr a("same"), b("same"), c("Same");
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE("same" == a);
  // Comparing with a pointer to an EasyStr compares the texts, since a and b are separate objects.
  EXPECT_TRUE(a == &b);
}

// Blocks under 128 characters are always replaced by exact-size ones; a large block is kept for
// texts up to 128 characters shorter than it.
TEST(EasyStr, AssignmentReusesOnlyLargeBlocksWithinTheWindow) {
  // For a block of 200, a text of 72 is exactly 128 shorter and keeps it; 71 is 129 shorter and
  // gets a block of 71. The block of 100 is replaced although 90 would fit.
  struct Case {
    int cap, len;
    int wantCap;
  } cases[] = {
      {200, 100, 200}, {200, 200, 200}, {200, 72, 200}, {200, 71, 71},
      {200, 50, 50},   {200, 201, 201}, {100, 90, 90},  {128, 1, 128},
  };
  for (const Case& c : cases) {
    EasyStr s = WithCapacity(c.cap);
    std::string text(size_t(c.len), 'q');
    s = text.c_str();
    EXPECT_EQ(s.GetBufSize(), c.wantCap) << c.cap << " <- " << c.len;
    EXPECT_EQ(Str(s), text);
  }
  EasyStr s = WithCapacity(200);
  // Assigning an empty text gives up the block and returns to the shared Empty_Text, unlike
  // construction from "".
  s = "";
  EXPECT_EQ(s.c_str(), EasyStr::Empty_Text);
  EXPECT_EQ(s.GetBufSize(), 0);
}

TEST(EasyStr, AssigningAndAppendingItsOwnTextWorks) {
  EasyStr s("abcdef");
  s = s;
  EXPECT_EQ(Str(s), "abcdef");
  // Rights returns a pointer into the string's own block, so the assignment has to take the text
  // before that block is released.
  s = s.Rights(3);
  EXPECT_EQ(Str(s), "def");
  // Here the source is the very text being extended, and growing moves it to a new block; the old
  // characters must still be read correctly.
  s += s;
  EXPECT_EQ(Str(s), "defdef");
  s += s.Rights(2);
  EXPECT_EQ(Str(s), "defdefef");
  EXPECT_EQ(s.GetBufSize(), 8);  // every growth is to the exact new length
  EasyStr p("ab");
  s = &p;
  EXPECT_EQ(Str(s), "ab");
}

TEST(EasyStr, PiecesAndQueries) {
  EasyStr s("abcdef");
  // Lefts and Mids cut a count that is too large to what is there; a start at the end or below 0
  // gives an empty text.
  EXPECT_EQ(Str(s.Lefts(2)), "ab");
  EXPECT_EQ(Str(s.Lefts(0)), "");
  EXPECT_EQ(Str(s.Lefts(99)), "abcdef");
  EXPECT_EQ(Str(s.Mids(2, 100)), "cdef");
  EXPECT_EQ(Str(s.Mids(1, 2)), "bc");
  EXPECT_EQ(Str(s.Mids(6, 1)), "");
  EXPECT_EQ(Str(s.Mids(-1, 3)), "");
  EXPECT_EQ(Str(s.Mids(0, 0)), "");
  // Rights copies nothing. For a count of 0 or less it returns the address of the terminator, six
  // characters in.
  EXPECT_EQ(s.Rights(0), s.c_str() + 6);
  EXPECT_EQ(s.Rights(-4), s.c_str() + 6);
  EXPECT_STREQ(s.Rights(2), "ef");
  EasyStr three("abc");
  // A count beyond the length returns the start of the text, never an address before it.
  EXPECT_EQ(three.Rights(10), three.c_str());
  EXPECT_STREQ(s.Right(), "f");
  EasyStr e;
  EXPECT_EQ(e.Right(), e.c_str());
  EXPECT_EQ(e.RightChar(), 0u);
  EXPECT_EQ(EasyStr("a\xE4").RightChar(), 0xE4u);  // unsigned, not sign-extended
  EXPECT_EQ(s.InStr("cd"), 2);
  EXPECT_EQ(s.InStr("x"), -1);
  EXPECT_EQ(EasyStr("Hello").CompareNoCase("hELLO"), 0);
  EXPECT_LT(EasyStr("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(EasyStr("b").CompareNoCase("A"), 0);
  EXPECT_TRUE(EasyStr("ab").SameAsString("ab"));
  EXPECT_TRUE(EasyStr("ab").NotSameAsString("AB"));
  // Only the letters A to Z change case; bytes above 127 stay as they are.
  EXPECT_EQ(Str(EasyStr("aB\xE4z").UpperCase()), "AB\xE4Z");
  EXPECT_EQ(Str(EasyStr("aB\xC4Z").LowerCase()), "ab\xC4z");
}

TEST(EasyStr, EditsInPlace) {
  // A count past the end removes the rest of the text, and a start outside it changes nothing. In
  // the last case 1 + 0x7FFFFFFF does not fit an int, yet the result is still "a".
  struct Case {
    const char* start;
    int pos, n;
    const char* want;
  } deletes[] = {
      {"abcdef", 2, 100, "ab"}, {"abcdef", 2, 2, "abef"},     {"abcdef", 6, 1, "abcdef"},
      {"abcdef", 2, 0, "abcdef"}, {"abcdef", -1, 2, "abcdef"}, {"abcdef", 0, 6, ""},
      {"abcdef", 1, 0x7FFFFFFF, "a"},
  };
  for (const Case& c : deletes) {
    EasyStr s(c.start);
    EXPECT_EQ(Str(s.Delete(c.pos, c.n)), c.want) << c.pos << "," << c.n;
  }

  // Positions 0 to the length are valid, the length itself meaning append. Any other position
  // leaves the text unchanged.
  struct InsertCase {
    const char* start;
    const char* ins;
    int pos;
    const char* want;
  } inserts[] = {
      {"abc", "XY", 0, "XYabc"}, {"abc", "XY", 3, "abcXY"}, {"abc", "XY", 1, "aXYbc"},
      {"abc", "XY", 4, "abc"},   {"abc", "XY", -1, "abc"},  {"abc", "", 1, "abc"},
      {"", "XY", 0, "XY"},
  };
  for (const InsertCase& c : inserts) {
    EasyStr s(c.start);
    EXPECT_EQ(Str(s.Insert(c.ins, c.pos)), c.want) << c.ins << " at " << c.pos;
  }
  EasyStr self("ab");
  // The inserted text is the string being edited: "a", then "ab", then "b".
  self.Insert(self, 1);
  EXPECT_EQ(Str(self), "aabb");

  EasyStr r("ab");
  // The number is the total width, not the count of added characters, and a smaller width never
  // cuts the text.
  r.RPad(5, '.');
  EXPECT_EQ(Str(r), "ab...");
  EXPECT_EQ(r.GetBufSize(), 5);
  r.RPad(3, '!');
  EXPECT_EQ(Str(r), "ab...");
  EasyStr l("12");
  EXPECT_EQ(Str(l.LPad(5, '0')), "00012");
  EXPECT_EQ(Str(l.LPad(2, '0')), "00012");

  EasyStr t("abcdef");
  t.SetLength(3);
  EXPECT_EQ(Str(t), "abc");
  EXPECT_EQ(t.GetBufSize(), 3);
  t.SetLength(10);  // room to write into, text kept
  EXPECT_EQ(Str(t), "abc");
  // Ten characters fill the block exactly; the terminator has its own place beyond the size.
  strcpy(t.c_str(), "0123456789");
  EXPECT_EQ(t.Length(), 10);
  t.SetLength(0);
  EXPECT_EQ(t.c_str(), EasyStr::Empty_Text);
  t = "xyz";
  t.SetLength(-5);
  EXPECT_EQ(t.c_str(), EasyStr::Empty_Text);
  EXPECT_EQ(t.GetBufSize(), 0);
}

TEST(EasyStr, NumberTextHelpers) {
  char buf[16] = "untouched";
  // A base that is not handled leaves the buffer as it was and still returns it.
  EXPECT_STREQ(itoa(-1, buf, 8), "untouched");
  // In base 16 a negative value is written as its unsigned 32-bit pattern, without a sign.
  EXPECT_STREQ(itoa(-1, buf, 16), "ffffffff");
  EXPECT_STREQ(itoa(-2147483647 - 1, buf, 10), "-2147483648");
  EXPECT_STREQ(itoa(255, buf, 16), "ff");
  EXPECT_STREQ(ultoa(4294967295u, buf, 10), "4294967295");
  EXPECT_STREQ(ultoa(0xABCu, buf, 16), "abc");
  strcpy(buf, "kept");
  EXPECT_STREQ(ultoa(5, buf, 2), "kept");

  // HEXSl keeps the lowest digits and fills up with zeros: 74565 is 0x12345, so two digits give
  // "45", and 26 in four gives "001A".
  struct Case {
    int32_t value;
    int digits;
    const char* want;
  } hex[] = {
      {26, 4, "001A"}, {74565, 2, "45"}, {-1, 4, "FFFF"}, {-1, 8, "FFFFFFFF"},
      {0xABCDEF, 6, "ABCDEF"}, {5, 1, "5"}, {5, 0, ""},
  };
  for (const Case& c : hex) EXPECT_EQ(Str(HEXSl(c.value, c.digits)), c.want);

  // Both functions change the buffer in place, so this is an array and not a literal; strlwr then
  // starts from the upper-case result.
  char mixed[] = "aZ09 ,.\xE4\xC4~";
  EXPECT_STREQ(strupr(mixed), "AZ09 ,.\xE4\xC4~");
  EXPECT_STREQ(strlwr(mixed), "az09 ,.\xE4\xC4~");
  EXPECT_STREQ(EasyStr::CharToString('q'), "q");
}
