// Reading the scroller texts out of "plixa.new".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/test_paths.h"
#include "shell/shell_internal.h"

namespace {

// Checks which lines LoadScrollerTexts puts in a list, and in what order. Load writes a text to a
// file in a temporary folder, has it read into the fixture's list and copies the entries out as
// plain strings to compare. The list starts out sorted by name, so getting file order back also
// shows that the loader turned sorting off.
class ScrollerTexts : public ::testing::Test {
protected:
  std::string dir, path;
  EasyStringList list{eslSortByNameI, eslSortByNameI};

  void SetUp() override {
    dir = testpaths::make_temp_dir();
    path = dir + "/plixa.new";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::vector<std::string> Load(const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // it is read.
    std::ofstream(path, std::ios::binary) << text;
    LoadScrollerTexts(list, path.c_str());
    std::vector<std::string> out;
    for (int i = 0; i < list.NumStrings; ++i) out.push_back(list[i].String);
    return out;
  }
};

using Texts = std::vector<std::string>;

// In the last row the first empty line after A closes the section, and the next two are counted
// and end the reading before B. In the row before it only one line is counted, so C is still read.
TEST_F(ScrollerTexts, TakesTheLinesOfEachScrollerSectionInFileOrder) {
  const struct {
    const char* name;
    std::string file;
    Texts texts;
  } cases[] = {
      {"three headers, any case", "[scrollers]\nZebra\nApple\n\n[XScrollers]\nmid\n\n"
                                   "[UNIXSCROLLERS]\nlast one\n",
       {"Zebra", "Apple", "mid", "last one"}},
      {"other sections skipped", "[LINKS]\nhttp://x\n[SCROLLERS]\nText\n\nafter\n",
       {"Text"}},
      {"CR LF line ends", "[SCROLLERS]\r\nOne\r\nTwo\r\n\r\nnot this\r\n", {"One", "Two"}},
      {"header must be the whole line", " [SCROLLERS]\nno\n[SCROLLERS] x\nno\n", {}},
      {"section runs to the end of the file", "[SCROLLERS]\nA\nB", {"A", "B"}},
      // Empty lines are counted outside sections; the second ends the reading, even when
      // they are not next to each other. The empty line closing a section is not counted.
      {"second empty line ends the reading", "\n[SCROLLERS]\nA\n\nx\n\n[SCROLLERS]\nB\n",
       {"A"}},
      {"one empty line outside keeps reading", "[SCROLLERS]\nA\n\nx\n\n", {"A"}},
      {"closing lines not counted", "[SCROLLERS]\nA\n\n[SCROLLERS]\nB\n\n\n[SCROLLERS]\nC\n",
       {"A", "B", "C"}},
      {"two empty lines after a section", "[SCROLLERS]\nA\n\n\n\n[SCROLLERS]\nB\n", {"A"}},
  };
  for (const auto& c : cases) {
    // The rows share the fixture's list, so the texts of the row before must go first.
    list.DeleteAll();
    EXPECT_EQ(Load(c.file), c.texts) << c.name;
  }
}

TEST_F(ScrollerTexts, LongLinesArriveInPiecesWithoutEndingTheSection) {
  // A piece holds at most 197 characters: the first line just fits, and 300 splits into 197 + 103.
  // The line end left after a full piece must not pass for an empty line, or "after" would be
  // lost.
  std::string exact(197, 'a');
  std::string longer(300, 'b');
  Texts texts = Load("[SCROLLERS]\n" + exact + "\n" + longer + "\nafter\n\nno\n");
  EXPECT_EQ(texts, (Texts{exact, std::string(197, 'b'), std::string(103, 'b'), "after"}));
}

TEST_F(ScrollerTexts, KeepsFileOrderInASortedList) {
  EXPECT_EQ(Load("[SCROLLERS]\nc\na\nb\n"), (Texts{"c", "a", "b"}));
  EXPECT_EQ(list.Sort, eslNoSort);
}

TEST_F(ScrollerTexts, MissingFileChangesNothing) {
  list.Add("kept");
  // The sort order must survive as well, so it may change only once the file has been opened.
  LoadScrollerTexts(list, (dir + "/none.new").c_str());
  ASSERT_EQ(list.NumStrings, 1);
  EXPECT_STREQ(list[0].String, "kept");
  EXPECT_EQ(list.Sort, eslSortByNameI);
}

}  // namespace
