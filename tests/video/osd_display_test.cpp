// What the on-screen display draws over a known picture in every host format: the icons, the
// logo at its key times and the speed bar, worked out from the font cells and compared pixel by
// pixel, guard included; the clock, and every element at the image's edges.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "harness/test_paths.h"
#include "video/osd_fixture.h"

namespace {

using osdtest::FORMATS;
using osdtest::OsdFixture;

class OsdDisplay : public OsdFixture {
protected:
  int ix() const { return W - 29; }
  int iy() const { return H - 29; }
  // ROWS rows of the running icon's strip from strip row K0 at (X, Y): the strip is the last
  // row of cell 32 followed by cell 33.
  void Strip(int k0, int rows, int x, int y, uint32_t colour)
  {
    for (int k = k0; k < k0 + rows; k++) {
      uint32_t m, c;
      if (k == 0)
        osdtest::cell_row(32, 31, &m, &c);
      else
        osdtest::cell_row(33, k - 1, &m, &c);
      for (int i = 0; i < 32; i++) {
        if (m & (0x80000000u >> i)) expect.at(x + i, y + k - k0) = 0;
        if (c & (0x80000000u >> i)) expect.at(x + i, y + k - k0) = colour;
      }
    }
  }

  // The logo panel of FRAME (or none): black outline pixels, the title's glyphs, and on the
  // checkerboard of the plasma mask any colour but the picture's and black.
  void CheckLogo(int frame)
  {
    const int px = W / 2 - 80, py = 4;
    std::vector<char> plasma(26 * 160, 0);
    for (int r = 0; frame >= 0 && r < 26; r++) {
      uint32_t outline_word, plasma_word;
      osdtest::cell_row(frame, r, &outline_word, &plasma_word);
      for (int j = 0; j < 160; j++) {
        bool pl = (plasma_word >> (j % 32)) & 1, ol = (outline_word >> (j % 32)) & 1;
        if (frame == 14 && (j == 0 || j == 159)) {
          ol = pl;
          pl = false;
        }
        if (j % 2 == r % 2) pl = false;
        if (pl)
          plasma[size_t(r * 160 + j)] = 1;
        else if (ol)
          expect.at(px + j, py + 1 + r) = 0;
      }
    }
    if (frame == 14) {
      const char* title = "PLIXA VQX";
      expect.Text(title, W / 2 - 73, py + 1, Colour(255, 255, 255));
      for (int i = 0; i < 9; i++) {
        if (title[i] == ' ') continue;
        for (int gr = 0; gr < 26; gr++) {
          uint32_t m, c;
          osdtest::cell_row(title[i] + 27, gr, &m, &c);
          for (int gc = 0; gc < 32; gc++) {
            const int j = W / 2 - 73 + 16 * i + gc - px;
            if (((m | c) & (0x80000000u >> gc)) && j >= 0 && j < 160) plasma[size_t(gr * 160 + j)] = 0;
          }
        }
      }
    }
    int plasma_pixels = 0;
    for (int r = 0; r < 26; r++) {
      for (int j = 0; j < 160; j++) {
        if (!plasma[size_t(r * 160 + j)]) continue;
        plasma_pixels++;
        const uint32_t got = Get(px + j, py + 1 + r);
        EXPECT_NE(got, expect.at(px + j, py + 1 + r)) << "plasma pixel " << j << "," << r << " kept the picture";
        EXPECT_NE(got, 0u) << "plasma pixel " << j << "," << r << " is black";
        expect.at(px + j, py + 1 + r) = got;
      }
    }
    if (frame == 14) {
      EXPECT_GT(plasma_pixels, 0) << "frame 14 has no plasma";
    }
    EXPECT_EQ(Differences(), "");
  }
};

TEST_P(OsdDisplay, IconsFollowTheRunState)
{
  const struct {
    const char* name;
    int run, ff;
    bool rec;
    int show;
    uint32_t time;
    int cell;  // -1: nothing, 33: the running icon fully open
    int r, g, b;
  } cases[] = {
      {"fast forward, outside the icon time", 0, 1, false, 6, 10000, 34, 0, 255, 0},
      {"fast forward hides the running icon", 0, 1, false, 6, 1000, 34, 0, 255, 0},
      {"recording", 0, 0, true, 6, 10000, 36, 255, 0, 0},
      {"running, open", 0, 0, false, 6, 1000, 33, 255, 255, 0},
      {"running, time over", 0, 0, false, 6, 6000, -1, 0, 0, 0},
      {"stopped", 2, 0, false, 6, 1000, 35, 0, 0, 255},
      {"stopped, time over", 2, 0, false, 6, 6000, -1, 0, 0, 0},
      {"icons off", 0, 1, false, 0, 1000, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use(GetParam());
    runstate = c.run;
    fast_forward = c.ff;
    sound_record = c.rec;
    osd_show_icons = c.show;
    Frame(c.time);
    const uint32_t colour = Colour(c.r, c.g, c.b);
    if (c.cell == 33)
      Strip(0, 24, ix(), iy() - 1, colour);
    else if (c.cell >= 0)
      expect.Glyph(c.cell, ix(), iy(), colour, 24);
    EXPECT_EQ(Differences(), "");
  }
}

TEST_P(OsdDisplay, RunningIconOpensFromItsMiddle)
{
  osd_show_icons = 6;
  const uint32_t yellow = Colour(255, 255, 0);
  for (int h : {1, 2, 5, 23}) {
    SCOPED_TRACE(h);
    Use(GetParam());
    osd_show_icons = 6;
    Frame(uint32_t(100 + 20 * h));
    const int top = (h + 1) / 2;
    Strip(0, top, ix(), iy() + 11 - top, yellow);
    if (h > 1) Strip(24 - h / 2, h / 2, ix(), iy() + 11, yellow);
    EXPECT_EQ(Differences(), "");
  }
  // Closing: the same count falling from half a second before the end.
  Use(GetParam());
  osd_show_icons = 6;
  Frame(6000 - 500 + 20 * 20);  // 25 - 20 = 5 rows
  Strip(0, 3, ix(), iy() + 8, yellow);
  Strip(22, 2, ix(), iy() + 11, yellow);
  EXPECT_EQ(Differences(), "");
}

TEST_P(OsdDisplay, SpeedBarShowsTheSpeedAgainstItsFrame)
{
  const struct {
    const char* name;
    uint32_t avg;  // host ms of 12 frames; 240 is real time at 50 Hz
    int length;
  } cases[] = {{"100 %", 240, 119}, {"200 %", 120, 238}, {"400 %, cut at the picture's edge", 60, 314}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use(GetParam());
    osd_show_speed = 6;
    avg_frame_time = c.avg;
    Frame(1000);
    expect.Frame(5, H - 24, 122, 14);
    for (int y = H - 23; y < H - 11; y++) expect.Tint(6, y, c.length);
    EXPECT_EQ(Differences(), "");
  }
  // Not while stopped.
  Use(GetParam());
  osd_show_speed = 6;
  avg_frame_time = 240;
  runstate = 2;
  Frame(1000);
  EXPECT_EQ(Differences(), "");
}

// The logo's frame at each key time of a 4-second logo: -1 nothing.
TEST_P(OsdDisplay, LogoOpensShowsItsTitleAndCloses)
{
  const osdtest::Format f = GetParam();
  if (f.depth == 1) {
    // No plasma: a frame around a checkerboard, the title always on it.
    osd_show_plasma = 4;
    Frame(100);
    expect.Frame(79, 4, 162, 28);
    for (int y = 5; y <= 30; y++) expect.Tint(80, y, 160);
    expect.Text("PLIXA VQX", 87, 5, 0);
    EXPECT_EQ(Differences(), "");
    EXPECT_EQ(osd_plasma, nullptr);
    return;
  }
  const struct {
    uint32_t time;
    int frame;
  } cases[] = {{180, -1}, {181, 0}, {479, 13}, {480, 14}, {3539, 14}, {3540, 13}, {3819, 0}, {3820, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    Use(f);
    osd_show_plasma = 4;
    Frame(c.time);
    CheckLogo(c.frame);
  }
  // Always with 255; the plasma freed once the time is over; never with 0.
  Use(f);
  osd_show_plasma = 255;
  Frame(29000);
  CheckLogo(14);
  Use(f);
  osd_show_plasma = 4;
  Frame(3999);
  EXPECT_NE(osd_plasma, nullptr);
  Frame(4000);
  EXPECT_EQ(osd_plasma, nullptr);
  EXPECT_EQ(osd_plasma_pal, nullptr);
  Use(f);
  Frame(1000);
  EXPECT_EQ(osd_plasma, nullptr);
  EXPECT_EQ(Differences(), "");
}

// The stopped icon in a frame of its own once a run has ended, over the last picture.
TEST_P(OsdDisplay, FullStopDrawsTheStoppedIcon)
{
  const struct {
    const char* name;
    uint32_t time;
    bool at_reset, ff;
    bool icon;
  } cases[] = {
      {"inside the icon time", 1000, false, false, true},
      {"time over", 7000, false, false, false},
      {"time over, at the reset address", 7000, true, false, true},
      {"fast forward", 1000, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use(GetParam());
    osd_show_icons = 6;
    runstate = 2;
    fast_forward = c.ff;
    pc = c.at_reset ? rom_addr : rom_addr + 2;
    timer = START + c.time;
    const int blits = mem_display_blits;
    osd_draw_full_stop();
    EXPECT_FALSE(osd_no_draw);
    EXPECT_EQ(mem_display_blits, blits + (c.icon || c.ff ? 1 : 0));
    // At the corner of the picture that draw_begin chose.
    const RECT r = draw_blit_source_rect;
    if (c.icon) expect.Glyph(35, r.left + (r.right - r.left) - 29, r.top + (r.bottom - r.top) - 29, Colour(0, 0, 255), 24);
    EXPECT_EQ(Differences(), "");
  }
  fast_forward = 0;
}

TEST(OsdClock, IsOnAndHide)
{
  osd_show_plasma = 4;
  osd_show_speed = osd_show_cpu = 0;
  osd_show_icons = 255;
  osd_show_disk_light = osd_show_scrollers = false;
  osd_start_time = 50000;
  const struct {
    uint32_t after;
    bool on;
  } cases[] = {{0, true}, {3999, true}, {4000, false}, {29999, false}};
  for (const auto& c : cases) {
    timer = 50000 + c.after;
    EXPECT_EQ(osd_is_on(true), c.on) << c.after << " ms: only the logo's 4 s count, 255 never does";
  }
  EXPECT_TRUE(osd_is_on(false)) << "the icons are enabled";
  osd_show_plasma = osd_show_icons = 0;
  EXPECT_FALSE(osd_is_on(false));
  osd_show_scrollers = true;
  EXPECT_TRUE(osd_is_on(false));
  // Hidden: the clock at 0 ends the timed elements, a random message and its choice.
  osd_show_plasma = 4;
  timer = 50000;
  osd_scroller_finish_time = 59000;
  osd_shown_scroller = false;
  osd_hide();
  EXPECT_FALSE(osd_is_on(true));
  EXPECT_EQ(osd_scroller_finish_time, 0u);
  EXPECT_TRUE(osd_shown_scroller);
  osd_show_disk_light = true;
}

// The host clock wraps: elements keep their times across it, and timers that were never set
// show nothing in the clock's upper half.
TEST_P(OsdDisplay, HostClockWrap)
{
  osd_show_icons = 6;
  osd_start_time = 0xFFFFFC00u;
  Frame(0x100u - START);  // 1280 ms after the clock start
  Strip(0, 24, ix(), iy() - 1, Colour(255, 255, 0));
  EXPECT_EQ(Differences(), "");

  Use(GetParam());
  WD1772.STR = 0x80;
  WD1772.CR = 0x80;
  osd_scroller = "STALE";
  osd_shown_scroller = true;
  osd_scroller_start_time = int(0x90000000u - 2000);
  Frame(0x90000000u - START);
  expect.Glyph(32, W - 24, 4, Colour(0, 255, 0), 8);
  EXPECT_EQ(Differences(), "") << "a refused write, a hard-disk access or a message shown";

  // Hidden (the clock at 0) in the clock's upper half: a logo set to 255 stays, one of 100 s
  // has long ended.
  for (int seconds : {255, 100}) {
    SCOPED_TRACE(seconds);
    Use(GetParam());
    osd_show_plasma = seconds;
    osd_start_time = 0;
    Frame(0x90000000u - START);
    if (GetParam().depth > 1) CheckLogo(seconds == 255 ? 14 : -1);
  }
}

// Every element at once, at every border size, old and new positions, into a picture that
// fills its image to the last byte: the sanitizer sees any write past the image.
TEST_P(OsdDisplay, EveryElementStaysInsideTheImage)
{
  for (int size = 0; size < 4; size++) {
    for (bool old_pos : {false, true}) {
      for (int ff = 0; ff < 2; ff++) {
        SCOPED_TRACE(testing::Message() << "border size " << size << (old_pos ? ", old positions" : "") << (ff ? ", fast forward" : ""));
        ChangeBorderSize(size);
        Use(GetParam(), 320, 200, true);
        W = draw_output->Width;
        H = draw_output->Height;
        draw_blit_source_rect = {0, 0, W, H};
        border = 1;
        osd_old_pos = old_pos;
        osd_show_plasma = osd_show_speed = osd_show_icons = osd_show_cpu = 255;
        fast_forward = ff;
        avg_frame_time = 30;
        n_cpu_cycles_per_second = 4 * CpuNormalHz;
        WD1772.STR = 0x80;
        WD1772.CR = 0xA0;
        VQXOption.OsdDriveInfo = ff;
        OsdControl.StartScroller("AN ON-SCREEN NOTICE THAT IS LONGER THAN THE PICTURE IS WIDE, 0123456789");
        for (uint32_t t = 0; t < 12000; t += 53) {
          FDCCantWriteDisplayTimer = HDDisplayTimer = START + t + 300;
#if PLIX_DEBUG_BUILD
          std::snprintf(Debug.m_OsdMessage, sizeof Debug.m_OsdMessage, "%s", "A DEBUG MESSAGE OF 29 LETTERS");
          Debug.OsdTimer = int(START + t + 100);
#endif
          Frame(t);
        }
      }
    }
  }
  ChangeBorderSize(0);
  border = 0;
}

// A screenshot taken at a frame's end is the picture alone.
TEST_P(OsdDisplay, ScreenshotHoldsNoDisplayPixel)
{
  const std::string folder = testpaths::make_temp_dir();
  ScreenShotFol = folder.c_str();
  ScreenShotNextFile = "";
  ScreenShotFormat = 0;
  ScreenShotUseFullName = ScreenShotAlwaysAddNum = false;
  ASSERT_EQ(screenshot_write_bmp((folder + "/before.bmp").c_str()), 0);
  fast_forward = 1;
  osd_show_icons = 6;
  draw_begin();
  ASSERT_TRUE(draw_lock);
  draw_blit_source_rect = {0, 0, W, H};
  draw_mem = draw_output->Pixels;
  DoSaveScreenShot = 1;
  draw_end();
  EXPECT_EQ(DoSaveScreenShot, 0);
  auto read = [](const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  const std::string before = read(folder + "/before.bmp"), shot = read(folder + "/Plixa_00001.bmp");
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(shot == before) << "the screenshot differs from the picture";
  // The same frame without the request carries the icon.
  draw_begin();
  draw_blit_source_rect = {0, 0, W, H};
  draw_mem = draw_output->Pixels;
  draw_end();
  EXPECT_GT(Changed(ix(), iy(), ix() + 32, iy() + 24), 0);
  std::system(("rm -rf '" + folder + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Formats, OsdDisplay, ::testing::ValuesIn(FORMATS), osdtest::format_name);

}  // namespace
