/*
 * Pins down how the growable array and the sorted string list store, order and release their
 * items. The array tests follow capacity and item count separately through adding, resizing and
 * deleting. The list tests build small lists with different pairs of sort keys and compare the
 * resulting text order through a shared helper, then cover indexes out of range, growth and the
 * integers attached to an entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "support/support.h"

// An accidental copy or pass by value must fail to compile, so helpers such as Texts take these
// types by reference.
static_assert(!std::is_copy_constructible_v<EasyStringList>);
static_assert(!std::is_copy_assignable_v<EasyStringList>);
static_assert(!std::is_copy_constructible_v<DynamicArray<int>>);
static_assert(!std::is_copy_assignable_v<DynamicArray<int>>);

namespace {

std::vector<std::string> Texts(EasyStringList& l) {
  std::vector<std::string> v;
  for (int i = 0; i < l.NumStrings; i++) v.push_back(l[i].String);
  return v;
}

// tag has room for exactly five letters and the terminator, as in "seven".
struct Rec {
  int a;
  char tag[6];
};

}  // namespace

TEST(DynamicArray, GrowsBySixteenAndKeepsElements) {
  DynamicArray<uint32_t> d;
  EXPECT_EQ(d.Data, nullptr);
  EXPECT_EQ(d.GetSize(), 0);
  for (uint32_t i = 0; i < 16; i++) d.Add(i * 3);
  EXPECT_EQ(d.GetSize(), 16);
  // The 17th item exceeds the first block of 16, so the block grows to 32 and the earlier values
  // must survive the move.
  d.Add(0xFFFFFFFFu);
  EXPECT_EQ(d.GetSize(), 32);
  ASSERT_EQ(d.NumItems, 17);
  for (uint32_t i = 0; i < 16; i++) EXPECT_EQ(d[i], i * 3);
  EXPECT_EQ(d[16], 0xFFFFFFFFu);

  DynamicArray<Rec> r;
  // Add returns the array, which allows chaining.
  r.Add(Rec{7, "seven"}).Add(Rec{8, "eight"});
  EXPECT_EQ(r[1].a, 8);
  EXPECT_STREQ(r[0].tag, "seven");
}

TEST(DynamicArray, ResizeDeleteAndDeleteAll) {
  DynamicArray<int> d;
  for (int i = 0; i < 10; i++) d.Add(i);
  // Resize returns the item count, not the capacity: cutting 10 items to room for 4 gives 4, and
  // so does growing the room to 40.
  EXPECT_EQ(d.Resize(4), 4);  // cuts the count
  EXPECT_EQ(d.GetSize(), 4);
  EXPECT_EQ(d[3], 3);
  EXPECT_EQ(d.Resize(40), 4);  // growing keeps the count
  EXPECT_EQ(d[0], 0);

  d.Delete(3);  // the last one only drops the count
  EXPECT_EQ(d.NumItems, 3);
  // Three items are left, so index 3 is now out of range and ignored, like -1.
  d.Delete(3);
  d.Delete(-1);
  EXPECT_EQ(d.NumItems, 3);
  // Later items move down one place and keep their order: 0, 1, 2 becomes 1, 2.
  d.Delete(0);
  ASSERT_EQ(d.NumItems, 2);
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(d[1], 2);

  // With false the block of 40 is kept for reuse; with true it is freed. The array accepts new
  // items after either.
  d.DeleteAll(false);
  EXPECT_EQ(d.NumItems, 0);
  EXPECT_EQ(d.GetSize(), 40);
  EXPECT_NE(d.Data, nullptr);
  d.Add(5);
  d.DeleteAll(true);
  EXPECT_EQ(d.Data, nullptr);
  EXPECT_EQ(d.GetSize(), 0);
  d.Add(6);
  EXPECT_EQ(d[0], 6);
  EXPECT_EQ(d.Resize(0), 0);
  EXPECT_EQ(d.Data, nullptr);
}

TEST(EasyStringList, SortsByTextAndKeepsEqualItemsFirst) {
  EasyStringList ci(eslSortByNameI, eslSortByNameI);
  // Under the same key twice, a new item goes before its equals: "a" arrives after "A" and lands
  // in front of it.
  for (const char* s : {"b", "A", "a"}) ci.Add(s);
  EXPECT_EQ(Texts(ci), (std::vector<std::string>{"a", "A", "b"}));

  // Case-sensitive order goes by unsigned byte value: capitals before small letters, and 0xE4 last
  // instead of counting as negative.
  EasyStringList cs(eslSortByName, eslNoSort);
  for (const char* s : {"b", "a", "B", "\xE4", "A"}) cs.Add(s);
  EXPECT_EQ(Texts(cs), (std::vector<std::string>{"A", "B", "a", "b", "\xE4"}));

  // Text first, then data column 0 between equal texts.
  EasyStringList two(eslSortByNameI, eslSortByData0);
  two.Add("x", 5);
  two.Add("X", 2);
  two.Add("a", 9);
  EXPECT_EQ(Texts(two), (std::vector<std::string>{"a", "X", "x"}));

  EasyStringList none(eslNoSort, eslNoSort);
  for (const char* s : {"c", "a", "b", "a"}) none.Add(s);
  EXPECT_EQ(Texts(none), (std::vector<std::string>{"c", "a", "b", "a"}));
  // The first match wins, so the later "a" at index 3 is not reported.
  EXPECT_EQ(none.FindString("a"), 1);
  EXPECT_EQ(none.FindString("A"), -1);
  EXPECT_EQ(none.FindString_I("B"), 2);
}

TEST(EasyStringList, SortsByDataColumnWithMissingValuesLast) {
  EasyStringList l(eslSortByData0, eslSortByData0);
  l.Add("nodata");
  l.Add("seven", 7);
  l.Add("minus", -3);
  l.Add("five", 5);
  EXPECT_EQ(Texts(l), (std::vector<std::string>{"minus", "five", "seven", "nodata"}));
  EXPECT_EQ(l.Add("five again", 5), 1);  // before every entry of 5 or more
  EXPECT_EQ(l.Add("last"), 5);           // no value 0: after everything
  // The leading 2 is the number of data values that follow the text. The first value, 4, sorts
  // between -3 and 5, hence index 1.
  EXPECT_EQ(l.Add(2, "two values", 4, 100), 1);
  EXPECT_EQ(l[1].NumData, 2);
  EXPECT_EQ(l[1].Data[1], 100);
  EXPECT_EQ(l.Add("four", 1, 2, 3, 4), 1);
  EXPECT_EQ(l[1].Data[3], 4);

  l.Sort = eslSortByData1;  // the first key may change between operations
  EXPECT_EQ(l.Add("by col 1", 0, 50), 0);  // "minus" has no column 1, so it sorts after
  EXPECT_STREQ(l[1].String, "minus");

  // With no second key an equal item goes after its equals.
  EasyStringList after(eslSortByData0, eslNoSort);
  after.Add("first", 5);
  after.Add("bigger", 6);
  EXPECT_EQ(after.Add("second", 5), 1);
}

TEST(EasyStringList, IndexesClampAndAnEmptiedListHasANullEntryZero) {
  EasyStringList l(eslNoSort, eslNoSort);
  // Even an empty list has an entry 0 to read, with a null String, so reading it needs no count
  // check.
  EXPECT_EQ(l[0].String, nullptr);
  EXPECT_EQ(l.Get(-5)->String, nullptr);
  l.Add("one", 1);
  l.Add("two", 2);
  EXPECT_STREQ(l[-1].String, "one");
  EXPECT_STREQ(l[2].String, "two");
  EXPECT_STREQ(l.Get(99)->String, "two");

  // Changes with a bad index are ignored, not clamped as reads are; otherwise Delete(2) would
  // remove "two".
  l.SetString(5, "nothing");
  l.SetString(-1, "nothing");
  l.Delete(2);
  l.Delete(-1);
  l.ReallocData(9, 3);
  l.ResizeData(-2, 3);
  EXPECT_EQ(Texts(l), (std::vector<std::string>{"one", "two"}));

  l.Delete(0);
  ASSERT_EQ(l.NumStrings, 1);
  EXPECT_STREQ(l[0].String, "two");
  EXPECT_EQ(l[0].Data[0], 2);
  // Entries is read directly because the index operator would clamp 1 back to 0. The slot freed by
  // the delete must hold no stale pointer.
  EXPECT_EQ(l.Entries[1].String, nullptr);
  l.Delete(0);
  EXPECT_EQ(l.NumStrings, 0);
  EXPECT_EQ(l[0].String, nullptr);
  EXPECT_EQ(l[0].Data, nullptr);
}

TEST(EasyStringList, GrowsPastItsRoomAndDeleteAllResets) {
  EasyStringList l(eslSortByNameI, eslNoSort);
  // The letters run backwards from 'N' to 'A' and then from 'Z', so most items are inserted ahead
  // of others while the list grows.
  for (int i = 0; i < 40; i++) l.Add(EasyStr("item") + (char)('A' + (39 - i) % 26) + i, i);
  EXPECT_EQ(l.NumStrings, 40);
  EXPECT_GE(l.Room, 40);
  for (int i = 1; i < l.NumStrings; i++) {
    EXPECT_LE(EasyStr(l[i - 1].String).CompareNoCase(l[i].String), 0) << i;
  }
  l.DeleteAll();
  EXPECT_EQ(l.NumStrings, 0);
  EXPECT_EQ(l.Room, 16);
  EXPECT_EQ(l[0].String, nullptr);
  l.Add("again");
  EXPECT_STREQ(l[0].String, "again");

  // The arguments are the position, the number of data values, the text and then the values.
  l.InsertAt(0, 1, "front", 5);
  l.InsertAt(99, 0, "back");  // clamped to the end, sort keys ignored
  EXPECT_EQ(Texts(l), (std::vector<std::string>{"front", "again", "back"}));
  l.SetString(1, "a much longer replacement text");
  EXPECT_STREQ(l[1].String, "a much longer replacement text");
  // Keeps the first string and drops the rest, yet the room doesn't fall below 16.
  l.ResizeBuf(1);
  EXPECT_EQ(Texts(l), (std::vector<std::string>{"front"}));
  EXPECT_EQ(l.Room, 16);
}

TEST(EasyStringList, DataArrays) {
  EasyStringList l(eslNoSort, eslNoSort);
  l.Add("e", 10, 20, 30);
  l.ResizeData(0, 5);  // keeps the first values, zeroes the rest
  ASSERT_EQ(l[0].NumData, 5);
  EXPECT_EQ(l[0].Data[2], 30);
  EXPECT_EQ(l[0].Data[3], 0);
  EXPECT_EQ(l[0].Data[4], 0);
  l.ResizeData(0, 2);
  ASSERT_EQ(l[0].NumData, 2);
  EXPECT_EQ(l[0].Data[1], 20);
  // Values given after the count replace the old ones instead of keeping them.
  l.ResizeData(0, 3, -1, -2, -3);
  ASSERT_EQ(l[0].NumData, 3);
  EXPECT_EQ(l[0].Data[0], -1);
  EXPECT_EQ(l[0].Data[2], -3);
  l.ReallocData(0, 0);
  EXPECT_EQ(l[0].NumData, 0);
  l[0].String[0] = 'E';  // owned copy, writable in place
  EXPECT_EQ(l.FindString("E"), 0);
}
