// The scrolling messages: placeholders of the scroller texts, the start and finish times,
// notices replacing random messages, the one random try per clock start, and the end of a
// notice however seldom frames are drawn.
#include <cstdlib>
#include <string>

#include "shell/shell_internal.h"
#include "video/osd_fixture.h"

namespace {

using osdtest::FORMATS;
using osdtest::OsdFixture;

class OsdScroller : public OsdFixture {
protected:
  void TearDown() override
  {
    osd_scroller_array.DeleteAll();
    if (FloppyDrive[0].ImageStream) std::fclose(FloppyDrive[0].ImageStream);
    FloppyDrive[0].ImageStream = nullptr;
    FloppyDrive[0].ImagePath = "";
    osd_show_scrollers = true;
    OsdControl.ScrollerPhase = 0;
    OsdFixture::TearDown();
  }
  // A seed whose first number shows a random message (WANT) or not.
  static uint32_t Seed(bool want)
  {
    for (uint32_t s = 1;; s++) {
      std::srand(s);
      if (((std::rand() & 7) == 0) == want) return s;
    }
  }
};

TEST_P(OsdScroller, PlaceholdersExpand)
{
  const std::string S = "\xA7";
  const std::string path = "/disks/" + S + "D" + S + "V.st";
  const struct {
    const char* name;
    std::string text;
    const char* disk;  // null: drive A empty
    std::string want;
  } cases[] = {
      {"no disk", "INSERTED " + S + "D", nullptr, "INSERTED NO DISK"},
      {"a path holding the sign itself expands once", "IN A: " + S + "d!", path.c_str(), "IN A: " + path + "!"},
      {"version", S + "V.", nullptr, std::string("Plixa Engine v") + plix_version_text + "."},
      {"build date", S + "b", nullptr, plix_version_date_text},
      {"another letter vanishes with the sign", "A" + S + "xB", nullptr, "AB"},
      {"the sign last vanishes alone", "END" + S, nullptr, "END"},
      {"two signs", S + S + "D", nullptr, "D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    osd_scroller_array.DeleteAll();
    osd_scroller_array.Add("FIRST");
    osd_scroller_array.Add(c.text.c_str());
    if (c.disk) {
      FloppyDrive[0].ImageStream = std::tmpfile();
      FloppyDrive[0].ImagePath = c.disk;
    }
    EXPECT_EQ(std::string(get_osd_scroller_text(1).c_str()), c.want);
    if (FloppyDrive[0].ImageStream) std::fclose(FloppyDrive[0].ImageStream);
    FloppyDrive[0].ImageStream = nullptr;
  }
  EXPECT_EQ(std::string(get_osd_scroller_text(2).c_str()), "") << "past the list";
  EXPECT_EQ(std::string(get_osd_scroller_text(-1).c_str()), "");
}

// The program's own scroller texts: each expands to letters the display has glyphs for.
TEST_P(OsdScroller, ShippedTextsAreAllDrawable)
{
  LoadScrollerTexts(osd_scroller_array, PLIXA_SOURCE_DIR "/shell/plixa.new");
  ASSERT_GT(osd_scroller_array.NumStrings, 0);
  for (int i = 0; i < osd_scroller_array.NumStrings; i++) {
    std::string text = get_osd_scroller_text(i).c_str();
    SCOPED_TRACE(text);
    for (char& c : text) {
      c = char(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_TRUE(c == ' ' || (c + 27 >= 60 && c + 27 <= 119)) << "no glyph for '" << c << "'";
    }
  }
}

TEST_P(OsdScroller, StartAndFinishTimes)
{
  timer = 5000;
  char text[] = "twenty characters!!!";
  osd_start_scroller(text);
  EXPECT_EQ(std::string(osd_scroller.c_str()), "TWENTY CHARACTERS!!!");
  EXPECT_EQ(osd_scroller_start_time, 5100);
  EXPECT_EQ(osd_scroller_finish_time, 5000u + 100 + 1600 + 6800);
  EXPECT_EQ(osd_start_time, 0u) << "the timed elements end";
  // A random message leaves the display's clock alone.
  osd_scroller_array.Add("a random text of 20 c");
  const uint32_t seed = Seed(true);
  osd_start_time = seed;
  timer = 7000;
  osd_pick_scroller();
  EXPECT_EQ(std::string(osd_scroller.c_str()), "A RANDOM TEXT OF 20 C");
  EXPECT_EQ(osd_scroller_finish_time, 7000u + 100 + 80 * 21 + 6800);
  EXPECT_EQ(osd_start_time, seed);
  EXPECT_TRUE(osd_shown_scroller);
}

TEST_P(OsdScroller, NoticeReplacesRandomMessageAtTheNextFrame)
{
  osd_scroller = "RANDOM";
  osd_shown_scroller = true;
  osd_scroller_start_time = int(START);
  osd_scroller_finish_time = START + 20000;
  Frame(0);
  OsdControl.StartScroller("notice");
  EXPECT_EQ(OsdControl.ScrollerPhase, 1);
  EXPECT_EQ(OsdControl.ScrollerColour, col_yellow[0]);
  EXPECT_EQ(std::string(osd_scroller.c_str()), "RANDOM") << "not before the next frame";
  Frame(1000);
  EXPECT_EQ(OsdControl.ScrollerPhase, 2);
  EXPECT_EQ(std::string(osd_scroller.c_str()), "NOTICE");
  EXPECT_EQ(osd_scroller_start_time, int(START + 1100));
  EXPECT_EQ(Differences(), "") << "nothing shows in the first 400 ms";
  // 40 steps of 20 ms after the start: character 5 at the right edge, 0-4 left of it.
  Frame(1100 + 20 * 40);
  const RECT clip{0, 0, W, H};
  const uint32_t yellow = Colour(255, 215, 0);
  for (int i = 0; i < 5; i++) expect.Glyph("NOTICE"[i] + 27, W - 16 * (5 - i), H - 29, yellow, 32, &clip);
  EXPECT_EQ(Differences(), "");
}

TEST_P(OsdScroller, NoticePostedBeforeAnyFrameIsYellow)
{
  col_yellow[0] = 0;  // no frame has computed the colours yet
  OsdControl.StartScroller("X");
  const uint32_t yellow = Colour(255, 215, 0);
  EXPECT_EQ(OsdControl.ScrollerColour, GetParam().depth == 2 ? yellow | yellow << 16 : yellow);
}

TEST_P(OsdScroller, NothingIsPostedWithScrollersOff)
{
  osd_show_scrollers = false;
  OsdControl.ScrollText = "OLD";
  OsdControl.StartScroller("NEW");
  EXPECT_EQ(OsdControl.ScrollerPhase, 0);
  EXPECT_EQ(std::string(OsdControl.ScrollText.c_str()), "OLD");
  osd_scroller_array.Add("RANDOM");
  osd_start_time = Seed(true);
  osd_shown_scroller = false;
  Frame(10000);
  EXPECT_EQ(osd_scroller_finish_time, 0u) << "no random message either";
  EXPECT_EQ(Differences(), "");
}

TEST_P(OsdScroller, OneRandomTryPerClockStart)
{
  osd_scroller_array.Add("ONE");
  osd_scroller_array.Add("TWO");
  // No try while a timed element shows; the try is made in the first frame after.
  osd_init_run(true);
  osd_start_time = Seed(true);
  osd_show_icons = 6;
  timer = osd_start_time + 1000;
  Frame(timer - START);
  EXPECT_FALSE(osd_shown_scroller);
  Frame(osd_start_time - START + 7000);
  EXPECT_TRUE(osd_shown_scroller);
  EXPECT_NE(osd_scroller_finish_time, 0u);
  // A seed that shows nothing is not tried again in that run.
  Use(GetParam());
  osd_init_run(true);
  osd_start_time = Seed(false);
  for (uint32_t t = 0; t < 3000; t += 100) Frame(osd_start_time - START + t);
  EXPECT_EQ(osd_scroller_finish_time, 0u);
  // About one clock start in eight shows a message.
  int shown = 0;
  const int RUNS = 4000;
  for (int s = 0; s < RUNS; s++) {
    osd_init_run(true);
    osd_start_time = uint32_t(s * 7919);
    timer = osd_start_time + 10000;
    osd_draw_scroller(W, H, false);
    shown += osd_scroller_finish_time != 0;
  }
  EXPECT_NEAR(shown, RUNS / 8, RUNS / 40);
}

TEST_P(OsdScroller, NoticeEndsThoughFramesAreFew)
{
  // Frames 200 ms apart, from every phase of the 20 ms step: the notice is over once its last
  // character is 16 pixels past the left edge, whether or not a frame fell just then.
  for (uint32_t offset = 0; offset < 200; offset += 10) {
    SCOPED_TRACE(offset);
    Use(GetParam());
    OsdControl.StartScroller("ABC");
    Frame(0);
    ASSERT_EQ(OsdControl.ScrollerPhase, 2);
    // The last character, C, is at W - 4 (t mod 4) - 16 ((t - 20) / 4 - 2) for t steps of
    // 20 ms after the start: still in the picture at 2200 ms, 16 pixels past it by 2600 ms.
    uint32_t t = offset;
    for (; t <= 2100; t += 200) Frame(t);
    EXPECT_EQ(OsdControl.ScrollerPhase, 2) << "ended early, at " << t;
    for (; t <= 2800; t += 200) Frame(t);
    EXPECT_EQ(OsdControl.ScrollerPhase, 0) << "still scrolling at " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, OsdScroller, ::testing::ValuesIn(FORMATS), osdtest::format_name);

}  // namespace
