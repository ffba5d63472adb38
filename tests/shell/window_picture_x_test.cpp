// The program's window shows the whole ST picture: the free TOS of the shared data booted in
// the real program under the test server, its desktop in the window (XGetImage of the ST
// area) compared line by line with the headless machine's picture of the same desktop
// (run_machine --bmp), in every resolution, with and without borders, doubled and not.
// PLIXA_BINARY and RUN_MACHINE_BINARY name the two programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "harness/floppy_images.h"
#include "harness/test_paths.h"
#include "harness/x_pixels.h"
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;
using Bytes = std::vector<uint8_t>;

// A 24-bit BMP as 0xRRGGBB rows, top row first; empty when it is not one.
Picture read_bmp(const std::string& path)
{
  const std::string b = read_file(path);
  Picture pic;
  auto le32 = [&](size_t at) {
    return int32_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
                   uint32_t(uint8_t(b[at + 3])) << 24);
  };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (uint8_t(b[28]) | uint8_t(b[29]) << 8) != 24)
    return pic;
  const int w = le32(18), h = le32(22);
  const size_t data = size_t(le32(10)), stride = (size_t(w) * 3 + 3) & ~size_t(3);
  if (w <= 0 || h == 0 || data + stride * size_t(std::abs(h)) > b.size()) return pic;
  pic.w = w, pic.h = std::abs(h);
  pic.px.resize(size_t(pic.w) * size_t(pic.h));
  for (int y = 0; y < pic.h; y++) {
    const size_t row = data + stride * size_t(h > 0 ? pic.h - 1 - y : y);
    for (int x = 0; x < w; x++) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(&b[row + size_t(x) * 3]);
      pic.px[size_t(y) * size_t(w) + size_t(x)] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  }
  return pic;
}

// The window's ST area, the picture's place in it and the columns from its left the output
// image fills (the frame and background follow); border colour all around the picture.
struct Place {
  int w, h, left, top, shown;
};

struct PictureCase {
  const char* name;
  int res;  // 0 low, 1 medium (from an AUTO folder program), 2 monochrome
  bool borders;  // borders always shown, else none (automatic ones at the larger sizes,
                 // which the desktop never shows)
  bool doubled;  // the double-size window; a monochrome window is 640 x 400 on this screen
  int size = 0;  // Display Size
  Place place = {};  // none: display size 0's, borders 32 of 384 pixels a side, 30 + 40 lines
};

// The larger display sizes draw 48-pixel side borders with the picture 4 pixels right of
// their middle; the window of "400 x 278" shows the image from 24 on, "413 x 280" its 408
// pixels from 0, both off the picture's middle as they always were. (Their monochrome
// windows with borders reach below this screen.) "416 x 286" puts 36 lines above the picture,
// more than the free TOS's 60 Hz frame has.
const PictureCase PICTURE_CASES[] = {
    {"Low", 0, false, false},          {"LowBorders", 0, true, false},
    {"LowDoubled", 0, false, true},    {"LowDoubledBorders", 0, true, true},
    {"Medium", 1, false, false},       {"MediumBorders", 1, true, false},
    {"MediumDoubled", 1, false, true}, {"MediumDoubledBorders", 1, true, true},
    {"Mono", 2, false, false},         {"MonoBorders", 2, true, false},
    {"LowSize1", 0, false, false, 1},  {"LowSize1Borders", 0, true, false, 1, {400, 278, 28, 30, 392}},
    {"LowSize2", 0, false, false, 2},  {"LowSize2Borders", 0, true, false, 2, {412, 280, 52, 30, 408}},
    {"LowSize3", 0, false, false, 3},  {"LowSize3Borders", 0, true, false, 3, {416, 286, 52, 36, 416}},
    {"MonoSize1", 2, false, false, 1}, {"MonoSize2", 2, false, false, 2}, {"MonoSize3", 2, false, false, 3},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class WindowPicture : public PlixaProgram, public ::testing::WithParamInterface<PictureCase> {};

// The lines of the window's ST area (XGetImage) that differ from the headless picture, each
// window pixel taken from the headless pixel it doubles, or whose border (what the output
// image fills around the picture) is not all in the colour of its top left corner, or whose
// columns right of that are not the window's surround (each column one colour, none black);
// -1 when the window's picture is not the size of the case's (its size in *PW, *PH) or cannot
// be read.
int differing_lines(Display* dpy, Window main, const Picture& st, int sx, int sy, const PictureCase& c,
                    int* pw, int* ph, int* first, int* last)
{
  XWindowAttributes wa;
  if (!XGetWindowAttributes(dpy, main, &wa)) return -1;
  *pw = wa.width - 4, *ph = wa.height - 24;
  const int aw = st.w * sx, ah = st.h * sy;
  Place at = c.place;
  if (at.w == 0) {
    at.w = c.borders ? aw * 6 / 5 : aw, at.h = c.borders ? ah * 27 / 20 : ah;
    at.left = (at.w - aw) / 2, at.top = c.borders ? at.h * 30 / 270 : 0, at.shown = at.w;
  }
  if (*pw != at.w || *ph != at.h) return -1;
  const Picture shown = read_pixels(dpy, main, 2, 22, at.w, at.h);
  if (shown.empty()) return -1;
  auto px = [&](int x, int y) { return shown.at(x, y); };
  const uint32_t border = px(0, 0);
  int n = 0;
  *first = *last = -1;
  for (int y = 0; y < at.h; y++) {
    bool same = true;
    for (int x = 0; x < at.shown && same; x++) {
      const int ix = x - at.left, iy = y - at.top;
      same = ix >= 0 && ix < aw && iy >= 0 && iy < ah ? px(x, y) == st.at(ix / sx, iy / sy) : px(x, y) == border;
    }
    for (int x = at.shown; x < at.w && same; x++) same = px(x, y) == px(x, 0) && px(x, y) != 0;
    if (!same) {
      if (*first < 0) *first = y;
      *last = y;
      n++;
    }
  }
  return n;
}

TEST_P(WindowPicture, ShowsEveryLineOfTheHeadlessPicture)
{
  const PictureCase& c = GetParam();
  const std::string tos = testpaths::tos_image();
  if (!fs::exists(tos)) GTEST_SKIP() << "no TOS image at " << tos;
  ASSERT_NE(screen.dpy(), nullptr);
  fs::copy_file(tos, dir + "/tos.img");
  const Bytes prog = c.res == 1 ? testpaths::load_m68k_binary("shell/medres_prog") : Bytes();
  std::vector<DiskFile> files;
  if (!prog.empty()) files.push_back({"AUTO/MEDRES.PRG", prog});
  write_disk(dir + "/disk.st", fat_disk(files));

  // The headless desktop, well after it is up.
  const std::string cmd = std::string("'") + RUN_MACHINE_BINARY + "' '" + dir + "/tos.img' --frames 1200" +
                          (c.res == 2 ? " --mono" : "") + " --disk-a '" + dir + "/disk.st' --bmp '" + dir +
                          "/frame.bmp' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const Picture st = read_bmp(dir + "/frame.bmp");
  ASSERT_EQ(st.w, c.res == 0 ? 320 : 640);
  ASSERT_EQ(st.h, c.res == 2 ? 400 : 200);

  std::ofstream(dir + "/plixa.ini") << "[Machine]\nSTType=0\nColour_Monitor=" << (c.res == 2 ? 0 : 1)
                                    << "\n[Display]\nBorder=" << (c.borders ? 1 : c.size ? 2 : 0) << "\nBorderSize=" << c.size
                                    << "\nWinSizeLowRes=" << c.doubled << "\nWinSizeMedRes=" << c.doubled
                                    << "\n";
  Program p(dir);
  p.Start({"tos.img", "disk.st", "RUN"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  const int sx = c.res == 0 && c.doubled ? 2 : 1, sy = c.res != 2 && c.doubled ? 2 : 1;
  // The window catches up with the desktop (and any message of the on-screen display goes).
  int n = -1, pw = 0, ph = 0, first = -1, last = -1;
  const auto end = Clock::now() + std::chrono::seconds(60);
  while (n != 0 && Clock::now() < end && p.Running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    n = differing_lines(screen.dpy(), main, st, sx, sy, c, &pw, &ph, &first, &last);
  }
  EXPECT_EQ(n, 0) << c.name << ": the window's picture is " << pw << " x " << ph << "; " << n
                  << " of its lines differ, from " << first << " to " << last;
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPicture, ::testing::ValuesIn(PICTURE_CASES),
                         [](const ::testing::TestParamInfo<PictureCase>& i) { return std::string(i.param.name); });

// The window's 320 x 200 picture.
Picture window_picture(Display* dpy, Window main) { return read_pixels(dpy, main, 2, 22, 320, 200); }

// The share of the window's 320 x 200 picture in its most common colour, and that colour.
double dominant_colour(Display* dpy, Window main, uint32_t* colour)
{
  const Picture p = window_picture(dpy, main);
  if (p.empty()) return -1;
  std::map<uint32_t, int> count;
  for (uint32_t c : p.px) count[c]++;
  auto top = std::max_element(count.begin(), count.end(),
                              [](const auto& a, const auto& b) { return a.second < b.second; });
  *colour = top->first;
  return top->second / 64000.0;
}

double colour_share(Display* dpy, Window main, uint32_t colour)
{
  const Picture p = window_picture(dpy, main);
  if (p.empty()) return -1;
  return double(std::count(p.px.begin(), p.px.end(), colour)) / 64000.0;
}

// The free TOS's desktop stands still in the window, frames going by with nothing to send;
// then the host pointer, taken for the ST mouse, moves, and the ST's pointer moves with it in
// the window's picture.
TEST_F(PlixaProgram, TheMouseMovesOverTheStillDesktop)
{
  const std::string tos = testpaths::tos_image();
  if (!fs::exists(tos)) GTEST_SKIP() << "no TOS image at " << tos;
  ASSERT_NE(screen.dpy(), nullptr);
  fs::copy_file(tos, dir + "/tos.img");
  // Without the on-screen display, whose run-start messages would be drawn over the picture.
  std::ofstream(dir + "/plixa.ini") << "[Machine]\nSTType=0\n[Options]\nOSDDisable=1\n";
  Program p(dir);
  p.Start({"tos.img"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  XSetInputFocus(screen.dpy(), main, RevertToPointerRoot, CurrentTime);
  screen.Click(main, 10, 10);  // Run, which takes the pointer for the ST mouse
  // The desktop, mostly in one colour, the same picture a second apart.
  Picture still, now;
  double share = 0;
  uint32_t colour = 0;
  auto end = Clock::now() + std::chrono::seconds(60);
  do {
    still = window_picture(screen.dpy(), main);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    now = window_picture(screen.dpy(), main);
    share = dominant_colour(screen.dpy(), main, &colour);
  } while ((now.empty() || now.px != still.px || share < 0.5 || colour == 0xFFFFFF) && Clock::now() < end &&
           p.Running());
  ASSERT_FALSE(now.empty());
  ASSERT_EQ(now.px, still.px) << "the desktop never stood still";
  xtest_move(screen.dpy(), main, 164 + 40, 124 + 30);
  XFlush(screen.dpy());
  int moved = 0;
  end = Clock::now() + std::chrono::seconds(20);
  while (moved == 0 && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    now = window_picture(screen.dpy(), main);
    moved = 0;
    for (size_t i = 0; i < now.px.size() && i < still.px.size(); i++) moved += now.px[i] != still.px[i];
  }
  EXPECT_GT(moved, 0) << "the ST pointer's move never reached the window";
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0);
}

// Fast forward held with the right button from a stopped machine shows the searchlight
// palette (colour 0 a pale yellow over most of TOS's white start screen); its release stops
// the machine, and the stopped picture is in the true colours again.
TEST_F(PlixaProgram, TheSearchlightGoesWhenFastForwardIsReleased)
{
  const std::string tos = testpaths::tos_image();
  if (!fs::exists(tos)) GTEST_SKIP() << "no TOS image at " << tos;
  ASSERT_NE(screen.dpy(), nullptr);
  fs::copy_file(tos, dir + "/tos.img");
  Program p(dir);
  p.Start({"tos.img"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  constexpr uint32_t SEARCHLIGHT_0 = 0xF0F060;  // red 240, green 255, blue 60 as ST levels
  xtest_button(screen.dpy(), main, 33, 10, 3, true);  // Fast Forward, right button
  double share = 0;
  uint32_t colour = 0;
  auto end = Clock::now() + std::chrono::seconds(20);
  while (!(colour == SEARCHLIGHT_0 && share > 0.3) && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    share = dominant_colour(screen.dpy(), main, &colour);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  xtest_button(screen.dpy(), main, 33, 10, 3, false);
  ASSERT_EQ(colour, SEARCHLIGHT_0) << "no searchlight while fast forward was held";
  ASSERT_GT(share, 0.3);
  // The release stops the machine; the picture it stopped on has its own colours.
  end = Clock::now() + std::chrono::seconds(20);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    share = colour_share(screen.dpy(), main, SEARCHLIGHT_0);
  } while (share > 0.05 && Clock::now() < end);
  EXPECT_LT(share, 0.05) << "the searchlight colours stayed on the stopped picture";
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0);
}

// The hint of the Run button goes when its click starts the run, whether the run takes the
// pointer for the ST mouse (the focus is on the main window) or leaves it resting on the
// button: it does not stay over the running picture.
TEST_F(PlixaProgram, TheRunButtonsHintGoesWhenTheRunStarts)
{
  ASSERT_NE(screen.dpy(), nullptr);
  const Window root = DefaultRootWindow(screen.dpy());
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "pointer captured" : "pointer on the button");
    Program p(dir);
    p.Start({"boot.img"});
    const Window main = MainWindow(p);
    ASSERT_NE(main, 0u) << p.Output();
    XSetInputFocus(screen.dpy(), focused ? main : PointerRoot, RevertToPointerRoot, CurrentTime);
    xtest_move(screen.dpy(), main, 10, 10);
    XFlush(screen.dpy());
    Window hint = 0;
    ASSERT_TRUE(wait_until([&] { return (hint = screen.FindMenu()) != 0; }))
        << "no hint over the Run button";
    XWindowAttributes wa;
    ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), hint, &wa));
    // The hint's pale yellow, read off its own middle.
    const uint32_t hint_colour = read_pixel(screen.dpy(), root, wa.x + 2, wa.y + 2);
    ASSERT_NE(hint_colour, 0xFFFFFFFFu);

    screen.Click(main, 10, 10);  // Run
    EXPECT_TRUE(wait_until([&] { return !screen.Viewable(hint); })) << "the hint is still mapped";
    Window r, child;
    int rx, ry, wx, wy;
    unsigned mask;
    // Captured, the pointer goes to the window's centre once the run has started.
    wait_until([&] {
      XQueryPointer(screen.dpy(), main, &r, &child, &rx, &ry, &wx, &wy, &mask);
      return wx == 164 && wy == 124;
    }, focused ? 20000 : 1000);
    ASSERT_EQ(wx == 164 && wy == 124, focused) << "the pointer is at " << wx << ", " << wy;
    long hint_pixels = 0;
    wait_until([&] {
      const Picture over = read_pixels(screen.dpy(), root, wa.x, wa.y, wa.width, wa.height);
      hint_pixels = over.empty() ? wa.width * wa.height
                                 : std::count(over.px.begin(), over.px.end(), hint_colour);
      return hint_pixels < wa.width * wa.height / 4;
    });
    EXPECT_LT(hint_pixels, wa.width * wa.height / 4) << "the hint still shows over the running picture";
    screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0);
  }
}

}  // namespace
