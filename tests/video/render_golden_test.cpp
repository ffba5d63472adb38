// Golden frames: a 68000 program fills a screen with a word pattern, loads the palette and sets
// the resolution; the machine runs whole frames into the memory display, the harness saves one
// as a BMP through the screenshot code, and the BMP is compared with the picture that the
// pattern and palette describe.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include <csetjmp>

#include "core/core.h"
#include "cpu/cpu.h"
#include "shell/shell.h"
#include "harness/frame_capture.h"
#include "harness/frames.h"
#include "harness/run_loop.h"
#include "video/draw.h"

namespace {

const uint16_t colours[16] = {0x000, 0x700, 0x070, 0x007, 0x770, 0x077, 0x707, 0x777,
                              0x888, 0xF00, 0x0F0, 0x00F, 0xFF0, 0x0FF, 0xF0F, 0xFFF};

// The program's pattern: word i of the screen, over one screen (16000 words) unless asked
// for more.
std::vector<uint16_t> pattern(size_t n = 16000)
{
  std::vector<uint16_t> w(n);
  uint16_t v = 0x1234;
  for (auto& x : w) {
    x = v;
    v = uint16_t(v + 0x3779);
    v = uint16_t(v << 3 | v >> 13);
  }
  return w;
}

// An ST colour as 0xRRGGBB: four bits a channel, the lowest intensity bit in bit 3.
uint32_t rgb(uint16_t st)
{
  uint32_t out = 0;
  for (int ch = 0; ch < 3; ch++) {
    int n = (st >> (8 - 4 * ch)) & 0xF;
    out = out << 8 | uint32_t(((n & 7) << 1 | n >> 3) << 4);
  }
  return out;
}

// What a host depth keeps of a colour: 5-6-5 at 16 bits.
uint32_t at_depth(uint32_t c, int depth)
{
  return depth == 2 ? c & 0xF8FCF8 : c;
}

class GoldenFrame : public ::testing::Test {
protected:
  std::string path;

  void SetUp() override
  {
    path = "golden_" + std::to_string(getpid()) + ".bmp";
    border = 2;  // automatic, hidden until a program opens them
    overscan = 0;
  }
  void TearDown() override
  {
    std::remove(path.c_str());
    mem_display_release();
    BytesPerPixel = 4;
    frames::teardown_machine();
  }

  frames::Bitmap Run(int freq, int res, int depth)
  {
    frames::setup_machine(freq, 3, "video/golden_frame");
    frames::write_ram_long(0x300, uint32_t(res) << 16);
    EXPECT_TRUE(frames::capture_frame(10, depth, path));
    return frames::read_bmp(path);
  }
};

TEST_F(GoldenFrame, LowAndMediumResolutionAtEveryDepth)
{
  const std::vector<uint16_t> w = pattern();
  const struct {
    int res, depth;
  } cases[] = {{0, 4}, {1, 4}, {0, 1}, {0, 2}, {0, 3}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "resolution " << c.res << " at " << c.depth * 8 << " bpp");
    frames::Bitmap bmp = Run(50, c.res, c.depth);
    ASSERT_EQ(bmp.width, c.res == 0 ? 320 : 640);
    ASSERT_EQ(bmp.height, 200);
    const int planes = c.res == 0 ? 4 : 2, per_line = 80;
    for (int y = 0; y < 200; y++)
      for (int x = 0; x < bmp.width; x++) {
        int group = y * per_line / planes + x / 16, bit = 15 - x % 16, idx = 0;
        for (int k = 0; k < planes; k++) idx |= ((w[size_t(group * planes + k)] >> bit) & 1) << k;
        ASSERT_EQ(bmp.at(x, y), at_depth(rgb(colours[idx]), c.depth)) << "pixel " << x << ", " << y;
      }
    mem_display_release();
    frames::teardown_machine();
  }
}

TEST_F(GoldenFrame, HighResolution)
{
  const std::vector<uint16_t> w = pattern();
  frames::Bitmap bmp = Run(72, 2, 4);
  ASSERT_EQ(bmp.width, 640);
  ASSERT_EQ(bmp.height, 400);
  // Colour 0 is 0x000: set bits white on black.
  for (int y = 0; y < 400; y++)
    for (int x = 0; x < 640; x++) {
      bool set = (w[size_t(y * 40 + x / 16)] >> (15 - x % 16)) & 1;
      ASSERT_EQ(bmp.at(x, y), set ? 0xFFFFFFu : 0u) << "pixel " << x << ", " << y;
    }
}

// The run loop of the harness, watching for the instruction at CHANGE: the line and line
// cycle at its start on the last frame, which is saved to PATH.
struct Watch {
  int line = -1000, cycle = -1;
  bool bottom_open = false;  // the picture went on past line 199
  int tricks[2] = {};        // of the lines watch_lines
};
int watch_lines[2] = {-1000, -1000};

void run_loop(int total, uint32_t change, const std::string& path, Watch& w)
{
  frameskip = frameskip_count = 1;
  for (int frames_done = 0; frames_done < total;) {
    while (cpu_cycles > 0) {
      if (pc == change && frames_done == total - 1) w = {scan_y, shifter_line_cycle()};
      M68000.Process();
    }
    while (cpu_cycles <= 0) {
      void (*handler)() = screen_event_vector;
      handler();
      if (handler == event_scanline && frames_done == total - 1) {
        if (scan_y == 200) w.bottom_open = shifter_last_draw_line > 200;
        for (int i = 0; i < 2; i++)
          if (scan_y == watch_lines[i] + 1) w.tricks[i] = Shifter.PreviousScanline.Tricks;
      }
      if (handler == event_vbl_interrupt && ++frames_done == total - 1 && !path.empty()) {
        ScreenShotNextFile = path.c_str();  // saved by the next frame end
        DoSaveScreenShot = 1;
      }
      prepare_next_event();
      if (cpu_cycles > 0) check_for_interrupts_pending();
    }
  }
}

// Runs N frames (saving the last to PATH when given) with a CPU fault caught as a failure.
Watch run_watching(int n, uint32_t change, const std::string& path)
{
  static jmp_buf jb;
  static jmp_buf* previous;
  static Watch w;
  previous = pJmpBuf;
  w = Watch{};
  if (setjmp(jb)) {
    ADD_FAILURE() << "CPU exception";
    pJmpBuf = previous;
    return w;
  }
  pJmpBuf = &jb;
  run_loop(path.empty() ? n + 1 : n, change, path, w);
  pJmpBuf = previous;
  return w;
}

// The change lands on the line the program reached, splitting it at the pixel of the write's
// line cycle: somewhere within the instruction's 16 cycles. Every other pixel is the pattern.
TEST_F(GoldenFrame, ProgramChangesThePaletteMidLine)
{
  frames::setup_machine(50, 3, "video/golden_palette");
  ASSERT_TRUE(mem_display_init(4));
  Watch w = run_watching(8, frames::PROGRAM_ADDRESS + 0x80, path);
  frames::Bitmap bmp = frames::read_bmp(path);
  ASSERT_EQ(bmp.width, 320);
  ASSERT_GE(w.line, 0) << "the change was made in the picture";
  ASSERT_LT(w.line, 200);
  const std::vector<uint16_t> words = pattern();
  auto index = [&](int x, int y) {
    int group = y * 20 + x / 16, idx = 0;
    for (int k = 0; k < 4; k++) idx |= ((words[size_t(group * 4 + k)] >> (15 - x % 16)) & 1) << k;
    return idx;
  };
  // The split: after the last red colour-1 pixel of the line, at or before the first white one.
  const uint32_t red = rgb(0x700), white = rgb(0x777);
  int last_old = -1, first_new = 320;
  for (int x = 0; x < 320; x++) {
    if (index(x, w.line) != 1) continue;
    if (bmp.at(x, w.line) == red) last_old = x;
    if (bmp.at(x, w.line) == white && first_new == 320) first_new = x;
  }
  ASSERT_LT(last_old, first_new) << "one clean split";
  ASSERT_GE(last_old, 0) << "the change falls inside the picture of line " << w.line;
  ASSERT_LT(first_new, 320) << "the change falls inside the picture of line " << w.line << " at cycle " << w.cycle;
  // A write during line cycles c .. c + 16 shows from picture pixel cycle + 1 - 84 on.
  const int earliest = w.cycle + 1 - 84, latest = w.cycle + 16 + 1 - 84;
  EXPECT_LT(last_old, latest) << "instruction at line cycle " << w.cycle;
  EXPECT_GE(first_new, earliest) << "instruction at line cycle " << w.cycle;
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 320; x++) {
      int idx = index(x, y);
      bool after = y > w.line || (y == w.line && x > last_old);
      uint32_t want = idx == 1 ? (after ? white : red) : rgb(colours[idx]);
      ASSERT_EQ(bmp.at(x, y), want) << "pixel " << x << ", " << y;
    }
}

// The program times its 60 Hz switch from the test's delay: the test finds a delay that puts
// the switch at the end of line 199 (the only place it opens the bottom border), then the
// frames after it show borders (automatic borders) and 40 more picture lines below line 199.
TEST_F(GoldenFrame, ProgramOpensTheBottomBorder)
{
  frames::setup_machine(50, 3, "video/golden_borders");
  ASSERT_TRUE(mem_display_init(4));
  const uint32_t sw = frames::PROGRAM_ADDRESS + 0xA0;
  auto set_delay = [](int coarse, int fine) {
    frames::write_ram_long(0x310, uint32_t(coarse) << 16 | uint32_t(fine));
  };
  set_delay(0, 0);
  Watch w = run_watching(12, sw, "");  // the screen is filled by now
  ASSERT_EQ(w.line, 0);
  // dbra takes 12 cycles a turn on the ST's bus grid: aim a little early and search around it.
  const int wanted = (199 - w.line) * 512 + 440 - w.cycle;
  bool found = false;
  for (int coarse = wanted / 12 - 3; coarse <= wanted / 12 + 3 && !found; coarse++)
    for (int fine = 0; fine < 12 && !found; fine++) {
      set_delay(coarse, fine);
      w = run_watching(1, sw, "");
      found = w.bottom_open;
    }
  ASSERT_TRUE(found) << "no delay opened the bottom border";
  EXPECT_EQ(w.line, 199);
  EXPECT_GE(w.cycle, 440) << "the switch is made at the end of the line";
  EXPECT_LT(w.cycle, 512);
  run_watching(2, sw, path);
  EXPECT_TRUE(border & 1) << "automatic borders are shown";
  frames::Bitmap bmp = frames::read_bmp(path);
  ASSERT_EQ(bmp.width, 384);
  ASSERT_EQ(bmp.height, 270);
  const std::vector<uint16_t> words = pattern(34500);
  for (int y = 0; y < 270; y++)
    for (int x = 0; x < 384; x++) {
      int line = y - 30, px = x - 32, idx = 0;
      if (line >= 0 && px >= 0 && px < 320) {
        int group = line * 20 + px / 16;
        for (int k = 0; k < 4; k++) idx |= ((words[size_t(group * 4 + k)] >> (15 - px % 16)) & 1) << k;
      }
      ASSERT_EQ(bmp.at(x, y), rgb(colours[idx])) << "pixel " << x << ", " << y;
    }
}

// Side borders on single lines: the left border on line 100, the right one on line 120, the
// switch times found from the test's delays. The bordered frame then shows line 100 from its
// first fetched pixel (186 bytes, 20 pixels fetched before the picture) and line 120 to the
// end of the right border (204 bytes); the lines after each start where it ended.
TEST_F(GoldenFrame, ProgramOpensTheSideBorders)
{
  frames::setup_machine(50, 3, "video/golden_sides");
  ASSERT_TRUE(mem_display_init(4));
  VQXOption.STModel = VQ_STF;
  const uint32_t left = frames::PROGRAM_ADDRESS + 0xA0;
  auto set_delays = [](int c1, int f1, int c2, int f2) {
    frames::write_ram_long(0x310, uint32_t(c1) << 16 | uint32_t(f1));
    frames::write_ram_long(0x314, uint32_t(c2) << 16 | uint32_t(f2));
  };
  watch_lines[0] = 100;
  watch_lines[1] = 120;
  set_delays(0, 0, 0, 0);
  Watch w = run_watching(12, left, "");
  ASSERT_EQ(w.line, 0);
  // The high-resolution switch a little before line 100's start; the 60 Hz one about 20
  // lines and 370 cycles later.
  const int wanted = (100 - w.line) * 512 - 40 - w.cycle;
  int c1 = -1, f1 = 0;
  for (int c = wanted / 12 - 4; c <= wanted / 12 + 4 && c1 < 0; c++)
    for (int f = 0; f < 12 && c1 < 0; f++) {
      set_delays(c, f, 0, 0);
      w = run_watching(1, left, "");
      if (w.tricks[0] & TRICK_LINE_PLUS_26) c1 = c, f1 = f;
    }
  ASSERT_GE(c1, 0) << "no delay opened the left border";
  const int wanted2 = 20 * 512 + 370 - 60;
  int c2 = -1;
  for (int c = wanted2 / 12 - 6; c <= wanted2 / 12 + 6 && c2 < 0; c++)
    for (int f = 0; f < 12 && c2 < 0; f++) {
      set_delays(c1, f1, c, f);
      w = run_watching(1, left, "");
      if (w.tricks[1] & TRICK_LINE_PLUS_44) c2 = c;
    }
  ASSERT_GE(c2, 0) << "no delay opened the right border";
  EXPECT_EQ(w.tricks[0] & (TRICK_LINE_PLUS_26 | TRICK_LINE_PLUS_44), TRICK_LINE_PLUS_26);
  EXPECT_EQ(w.tricks[1] & (TRICK_LINE_PLUS_26 | TRICK_LINE_PLUS_44), TRICK_LINE_PLUS_44);
  run_watching(2, left, path);
  frames::Bitmap bmp = frames::read_bmp(path);
  ASSERT_EQ(bmp.width, 384);
  ASSERT_EQ(bmp.height, 270);
  const std::vector<uint16_t> words = pattern(34500);
  auto line_start = [](int line) {  // byte offset in the screen
    return 160 * line + (line > 100 ? 26 : 0) + (line > 120 ? 44 : 0);
  };
  for (int y = 0; y < 270; y++)
    for (int x = 0; x < 384; x++) {
      int line = y - 30, idx = 0;
      int first = line == 100 ? 0 : 32, last = line == 120 ? 384 : 352;
      if (line >= 0 && line < 200 && x >= first && x < last) {
        int s = x - first + (line == 100 ? 20 : 0);
        int word = (line_start(line) + s / 16 * 8) / 2;
        for (int k = 0; k < 4; k++) idx |= ((words[size_t(word + k)] >> (15 - s % 16)) & 1) << k;
      }
      // The STF's palette keeps three bits a channel.
      ASSERT_EQ(bmp.at(x, y), rgb(colours[idx] & 0x777)) << "pixel " << x << ", " << y;
    }
}

// Medium resolution from the middle of line L: the write's cycle, rounded up to the Shifter's
// 16-cycle fetch grid, gives the split. The frames mix both resolutions, so they are 640
// pixels wide with low-resolution pixels doubled.
TEST_F(GoldenFrame, ProgramChangesTheResolutionMidLine)
{
  frames::setup_machine(50, 3, "video/golden_midres");
  ASSERT_TRUE(mem_display_init(4));
  Watch w = run_watching(12, frames::PROGRAM_ADDRESS + 0x80, path);
  frames::Bitmap bmp = frames::read_bmp(path);
  ASSERT_EQ(bmp.width, 640);
  ASSERT_EQ(bmp.height, 200);
  ASSERT_GE(w.line, 0);
  ASSERT_LT(w.line, 200);
  const std::vector<uint16_t> words = pattern();
  auto colour = [&](int y, int planes, int s) {  // pixel S of line Y in PLANES planes
    int group = y * 80 / planes + s / 16, idx = 0;
    for (int k = 0; k < planes; k++) idx |= ((words[size_t(group * planes + k)] >> (15 - s % 16)) & 1) << k;
    return rgb(colours[idx]);
  };
  auto grid = [](int c) { return 84 + 16 * ((c - 84 + 16 * 64) / 16 - 64 + 1); };
  // The write lies within the instruction's 16 cycles; find the split that draws the line.
  int split = -1;
  for (int c = w.cycle; c <= w.cycle + 16 && split < 0; c += 2) {
    int p = grid(c) - 84;  // picture pixels drawn in low resolution
    bool all = true;
    for (int x = 0; x < 640 && all; x++)
      all = bmp.at(x, w.line) == (x < 2 * p ? colour(w.line, 4, x / 2) : colour(w.line, 2, x));
    if (all) split = p;
  }
  ASSERT_GT(split, 0) << "instruction at line cycle " << w.cycle << " on line " << w.line;
  ASSERT_LT(split, 320);
  for (int y = 0; y < 200; y++) {
    if (y == w.line) continue;
    for (int x = 0; x < 640; x++)
      ASSERT_EQ(bmp.at(x, y), y < w.line ? colour(y, 4, x / 2) : colour(y, 2, x)) << "pixel " << x << ", " << y;
  }
}

// Plain lines end through the scanline event's shortcut. Programs with plain frames in every
// resolution, mid-line palette and resolution changes and opened borders come to the same
// time, processor, RAM and picture with the shortcut as with every line taking the full path.
TEST_F(GoldenFrame, PlainLineShortcutChangesNothing)
{
  struct Case {
    const char* program;
    int freq;
    uint32_t res;  // golden_frame's resolution
    int borders;
  };
  const Case cases[] = {
      {"video/golden_frame", 50, 0, 2},     {"video/golden_frame", 50, 0, 1},
      {"video/golden_frame", 60, 1, 2},     {"video/golden_frame", 72, 2, 2},
      {"video/golden_frame", 72, 2, 1},     {"video/golden_palette", 50, 0, 2},
      {"video/golden_midres", 50, 0, 2},    {"video/shifter_overscan", 50, 0, 2},
      {"video/shifter_sideborders", 50, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.freq) + " Hz, border " +
                 std::to_string(c.borders));
    run_loop::Point at[2];
    frames::Bitmap picture[2];
    for (int shortcut = 0; shortcut < 2; shortcut++) {
      plain_line_shortcut = shortcut == 1;
      border = c.borders;
      overscan = 0;
      frames::setup_machine(c.freq, 3, c.program);
      frames::write_ram_long(0x300, c.res << 16);
      EXPECT_TRUE(frames::capture_frame(8, 4, path));
      at[shortcut] = run_loop::point();
      picture[shortcut] = frames::read_bmp(path);
      frames::teardown_machine();
    }
    plain_line_shortcut = true;
    EXPECT_EQ(at[1].time, at[0].time);
    EXPECT_EQ(at[1].pc, at[0].pc);
    EXPECT_TRUE(at[1] == at[0]) << "registers or RAM differ";
    ASSERT_GT(picture[0].pixels.size(), 0u);
    EXPECT_EQ(picture[1].width, picture[0].width);
    EXPECT_EQ(picture[1].height, picture[0].height);
    EXPECT_TRUE(picture[1].pixels == picture[0].pixels) << "the pictures differ";
  }
}

}  // namespace
