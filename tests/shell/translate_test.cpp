// Translation lookups in a translation file, and the entries appended for missing texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/test_paths.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

class Translate : public ::testing::Test {
protected:
  std::string dir, path;
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    path = dir + "/Translate.txt";
    RunDir = dir.c_str();
  }
  void TearDown() override
  {
    FreeTranslations();
    TranslateFileName = "";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Load(const std::string& text, const std::string& name = "Translate.txt")
  {
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
    TranslateFileName = path.c_str();
    InitTranslations();
  }
  std::string File()
  {
    std::ifstream f(TranslateFileName.c_str(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(Translate, FindsWholeLinesFollowedByATranslation) {
  Load("Okay\r\nOK\r\n\r\nCancel\nAbbrechen\n\nEmpty\n\n  Yes\nJa\nNo more\nNein\n\nLast\nfinal");
  const struct {
    const char* text;
    const char* expect;
  } cases[] = {
      {"Okay", "OK"},            // CR LF line ends, case of the translation kept
      {"okay", "OK"},            // the lookup ignores case
      {"Cancel", "Abbrechen"},   // LF line ends
      {"Empty", "Empty"},        // an empty translation does not count
      {"Yes", "Yes"},            // a line that begins with a blank is not the text
      {"No", "No"},              // nor one that holds more than the text
      {"Last", "final"},         // a translation at the very end of the file
  };
  for (const auto& c : cases) EXPECT_STREQ(Translation(c.text).c_str(), c.expect) << c.text;
}

TEST_F(Translate, AMissingTextIsAppendedOnce) {
  Load("Okay\r\nOK");
  EXPECT_STREQ(Translation("New text").c_str(), "New text");
  EXPECT_EQ(File(), "Okay\r\nOK\r\n\r\nNew text\r\nNew text");
  EXPECT_STREQ(Translation("New text").c_str(), "New text");
  EXPECT_EQ(File(), "Okay\r\nOK\r\n\r\nNew text\r\nNew text") << "appended a second time";
}

TEST_F(Translate, ManyMissingTextsGrowTheBuffer) {
  Load("");
  std::string expect;
  for (int i = 0; i < 300; i++) {
    const std::string t = "text number " + std::to_string(i) + std::string(20, 'x');
    Translation(t.c_str());
    expect += "\r\n\r\n" + t + "\r\n" + t;
  }
  EXPECT_EQ(File(), expect);
  EXPECT_STREQ(Translation("text number 7xxxxxxxxxxxxxxxxxxxx").c_str(),
               "text number 7xxxxxxxxxxxxxxxxxxxx");
  EXPECT_EQ(File(), expect);
}

TEST_F(Translate, ATextWithALineBreakIsNeitherLookedUpNorAppended) {
  Load("Two\nZwei\n");
  EXPECT_STREQ(Translation("Two\nlines").c_str(), "Two\nlines");
  EXPECT_EQ(File(), "Two\nZwei\n");
}

TEST_F(Translate, WithoutAFileTextsStayAndNothingIsWritten) {
  TranslateFileName = path.c_str();
  InitTranslations();
  EXPECT_STREQ(Translation("Okay").c_str(), "Okay");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(Translate, AFileNamedTranslateStarIsFoundWhenTheDefaultIsMissing) {
  Load("Okay\nPrima\n", "Translate_Deutsch.txt");
  EXPECT_STREQ(Translation("Okay").c_str(), "Prima");
}

TEST_F(Translate, StripAndTRemovesEveryAmpersand) {
  Load("&File\n&Datei\n");
  EXPECT_STREQ(StripAndT("&File").c_str(), "Datei");
  EXPECT_STREQ(StripAndT("&&Save && Go").c_str(), "Save  Go");
}

TEST(TranslationFuzz, SeedsRunClean) {
  const std::string seeds[] = {
      std::string("Okay\r\nOK\r\n\0Okay", 13),
      std::string("Okay\r\0Okay", 11),            // a CR at the very end of the file
      std::string("Okay\n\0Okay", 11),            // an LF at the very end of the file
      std::string("\r\n\r\n\0\r", 6),          // a text that is only a line break
      std::string("x", 1),                        // no text part
      std::string(3000, 'a') + std::string("\0", 1) + std::string(3000, 'a'),
  };
  for (const auto& s : seeds)
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0);
}

}  // namespace
