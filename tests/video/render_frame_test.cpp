// Whole frames drawn into the memory display as the scanline events draw them: the picture of
// each resolution and depth, mid-line palette and resolution changes, and frames with their
// borders opened, each compared with the picture computed from the screen's bit-planes.
#include <functional>

#include "render_fixture.h"
#include "shifter_line.h"
#include "video/osd.h"

namespace {

using shifterline::SCREEN;
using shifterline::ShifterLine;

// Colour index of pixel S of the line whose first group is at A.
int low_px(uint32_t a, int s) { return render::colour_index(a, 4, s); }
int med_px(uint32_t a, int s) { return render::colour_index(a, 2, s); }

class RenderFrame : public ShifterLine {
protected:
  uint32_t pal[16];  // host palette at the frame start
  uint8_t stale = 0;  // non-zero: every image byte before the frame

  void TearDown() override
  {
    mem_display_release();
    BytesPerPixel = 4;
    VQXOption.BorderSize = 0;  // the display size of the start
    SideBorderSize = SideBorderSizeWin = 32;
    BottomBorderSize = 40;
    ShifterLine::TearDown();
  }

  // A memory display of DEPTH bytes per pixel, a screen of pseudo-random planes and sixteen
  // different colours, then a frame at FREQ in RES started and locked.
  void Begin(int depth, int shown_borders, int freq = 50, int res = 0, int mixed = 0)
  {
    border = shown_borders;
    ASSERT_TRUE(mem_display_init(depth));
    if (stale) std::memset(draw_output->Pixels, stale, size_t(draw_output->Height * draw_output->LineLength));
    uint32_t x = 99;
    for (uint32_t a = SCREEN; a < SCREEN + 300 * 230; a++) {
      x = x * 1103515245u + 12345u;
      machine::PokeB(a, uint8_t(x >> 16));
    }
    for (int n = 0; n < 16; n++) STpal[n] = uint16_t((n * 0x2F7 + 0x123) & 0xFFF);
    STpal[0] = res == 2 ? 0 : 0x001;
    StartFrame(freq, VQ_STF, res);
    palette_convert_all();
    mixed_output = mixed;
    draw_begin();
    ASSERT_TRUE(draw_lock);
    for (int n = 0; n < 16; n++) pal[n] = PCpal[n];
  }

  // Draws the lines up to LAST and unlocks the frame.
  void Finish(int last)
  {
    ToLine(last);
    draw_end();
  }

  int Width() const { return draw_blit_source_rect.right; }
  int Height() const { return draw_blit_source_rect.bottom; }

  uint32_t Pixel(int x, int y) const
  {
    const uint8_t* p = draw_output->Pixels + y * draw_output->LineLength + x * BytesPerPixel;
    uint32_t v = 0;
    for (int i = 0; i < BytesPerPixel; i++) v |= uint32_t(p[i]) << (8 * i);
    return v;
  }

  // Every pixel of the picture against WANT (a host value), the first difference reported.
  void Compare(const std::function<uint32_t(int x, int y)>& want)
  {
    const uint32_t mask = BytesPerPixel == 4 ? 0xFFFFFFFF : (1u << (8 * BytesPerPixel)) - 1;
    for (int y = 0; y < Height(); y++)
      for (int x = 0; x < Width(); x++)
        ASSERT_EQ(Pixel(x, y), want(x, y) & mask) << "pixel " << x << ", " << y;
  }
};

TEST_F(RenderFrame, LowResolutionFrameAtEveryDepth)
{
  for (int depth = 1; depth <= 4; depth++) {
    SCOPED_TRACE(depth * 8);
    Begin(depth, 0);
    Finish(200);
    ASSERT_EQ(Width(), 320);
    ASSERT_EQ(Height(), 200);
    Compare([&](int x, int y) { return pal[low_px(SCREEN + 160 * uint32_t(y), x)]; });
    mem_display_release();
  }
}

TEST_F(RenderFrame, BorderedFramesHaveTheirSizesAndBorderColour)
{
  const struct {
    int freq, res, width, height;
  } cases[] = {{50, 0, 384, 270}, {50, 1, 768, 270}, {72, 2, 768, 540}};
  for (auto c : cases) {
    SCOPED_TRACE(c.res);
    Begin(4, 1, c.freq, c.res);
    EXPECT_EQ(Width(), c.width);
    EXPECT_EQ(Height(), c.height);
    Finish(draw_last_scanline_for_border);
    const int top = -draw_first_scanline_for_border, side = c.res == 2 ? 64 : 32 * (c.res + 1);
    if (c.res == 0) {
      Compare([&](int x, int y) {
        int line = y - top, px = x - side;
        if (line < 0 || line >= 200 || px < 0 || px >= 320) return pal[0];
        return pal[low_px(SCREEN + 160 * uint32_t(line), px)];
      });
    } else if (c.res == 1) {
      Compare([&](int x, int y) {
        int line = y - top, px = x - side;
        if (line < 0 || line >= 200 || px < 0 || px >= 640) return pal[0];
        return pal[med_px(SCREEN + 160 * uint32_t(line), px)];
      });
    } else {
      Compare([&](int x, int y) {
        int line = y - top, px = x - side;
        if (line < 0 || line >= 400 || px < 0 || px >= 640) return 0u;
        return render::colour_index(SCREEN + 80 * uint32_t(line), 1, px) ? 0xFFFFFFFFu : 0u;
      });
    }
    mem_display_release();
  }
}

// The tallest display size has 36 lines above a colour picture and 72 above a monochrome one,
// more than a 60 Hz or 72 Hz frame has: the lines the frame lacks are border, and the picture
// stands where a full redraw puts it.
TEST_F(RenderFrame, FramesShorterThanTheTopBorderKeepThePictureInPlace)
{
  const struct {
    int freq, res, top, height;
  } cases[] = {{60, 0, 36, 286}, {72, 2, 72, 572}};
  VQXOption.BorderSize = 3;
  SideBorderSize = SideBorderSizeWin = 48;
  BottomBorderSize = 50;
  stale = 0xA5;
  for (auto c : cases) {
    SCOPED_TRACE(c.freq);
    Begin(4, 1, c.freq, c.res);
    ASSERT_EQ(Height(), c.height);
    Finish(draw_last_scanline_for_border);
    const uint32_t edge = Pixel(0, 0);
    EXPECT_EQ(edge, c.res == 2 ? 0u : pal[0]);
    for (int y = 0; y < c.top; y++)
      for (int x = 0; x < Width(); x++) ASSERT_EQ(Pixel(x, y), edge) << "pixel " << x << ", " << y;
    // The picture's first line, in its border; the last row is the bottom border.
    const int side = c.res == 2 ? 96 : 48;
    int same = 0;
    for (int x = 0; x < Width() - 2 * side; x++) {
      const int i = render::colour_index(SCREEN, c.res == 2 ? 1 : 4, x);
      same += Pixel(x + side, c.top) == (c.res == 2 ? (i ? 0xFFFFFFFFu : 0u) : pal[i]);
    }
    EXPECT_EQ(same, Width() - 2 * side) << "the picture does not start on row " << c.top;
    for (int x = 0; x < Width(); x++) ASSERT_EQ(Pixel(x, c.height - 1), edge) << "bottom row, pixel " << x;
    mem_display_release();
  }
}

TEST_F(RenderFrame, HighResolutionFrameAtEveryDepth)
{
  for (int depth = 1; depth <= 4; depth++) {
    SCOPED_TRACE(depth * 8);
    Begin(depth, 0, 72, 2);
    Finish(400);
    ASSERT_EQ(Width(), 640);
    ASSERT_EQ(Height(), 400);
    Compare([&](int x, int y) {
      return render::colour_index(SCREEN + 80 * uint32_t(y), 1, x) ? 0xFFFFFFFFu : 0u;
    });
    mem_display_release();
  }
}

TEST_F(RenderFrame, MediumResolutionFrame)
{
  Begin(4, 0, 60, 1);
  Finish(200);
  ASSERT_EQ(Width(), 640);
  Compare([&](int x, int y) { return pal[med_px(SCREEN + 160 * uint32_t(y), x)]; });
}

// A palette write at line cycle 200 on an STF shows from line pixel 201 + 32 - 84 = 149, picture
// pixel 117, on.
TEST_F(RenderFrame, MidLinePaletteChangeSplitsAtItsPixel)
{
  Begin(4, 0);
  ToLine(100);
  Write(200, 0xFF8242, uint8_t(STpal[1] >> 8));
  Write(200, 0xFF8243, 0x77);
  const uint32_t new1 = PCpal[1];
  ASSERT_NE(new1, pal[1]);
  Finish(200);
  Compare([&](int x, int y) {
    int idx = low_px(SCREEN + 160 * uint32_t(y), x);
    bool after = y > 100 || (y == 100 && x >= 117);
    return idx == 1 && after ? new1 : pal[idx];
  });
}

// Medium resolution from cycle 200: the write rounds to cycle 212, line pixel 160, so the first
// 128 picture pixels are low resolution (doubled on the 640-pixel mixed line) and the rest is
// medium resolution from the same place in the line's memory.
TEST_F(RenderFrame, MidLineResolutionChangeSplitsAtItsPixel)
{
  Begin(4, 0, 50, 0, 3);
  ASSERT_EQ(Width(), 640);
  ToLine(100);
  Mode(200, 1);
  Finish(200);
  Compare([&](int x, int y) {
    uint32_t line = SCREEN + 160 * uint32_t(y);
    if (y < 100 || (y == 100 && x < 256)) return pal[low_px(line, x / 2)];
    return pal[med_px(line, x)];
  });
}

// Top border opened on line -30, bottom border on line 199: lines -29 to 239 all show picture.
TEST_F(RenderFrame, TopAndBottomBordersRemoved)
{
  Begin(4, 1);
  ToLine(-30);
  Sync(504, 60);
  EndLine();
  Sync(8, 50);
  ToLine(199);
  Sync(504, 60);
  EndLine();
  Sync(8, 50);
  Finish(draw_last_scanline_for_border);
  ASSERT_EQ(Height(), 270);
  Compare([&](int x, int y) {
    int line = y - 30, px = x - 32;
    if (line < -29 || px < 0 || px >= 320) return pal[0];
    return pal[low_px(SCREEN + 160 * uint32_t(line + 29), px)];
  });
}

// Left border opened on line 50: 186 bytes from line pixel 0, the first 20 pixels fetched
// before the picture starts (the counter 8 bytes on, 4 pixels into that group). Right border
// on line 60: 204 bytes, picture to the line's end. The lines after them start where they ended.
TEST_F(RenderFrame, SideBordersOpenedAndLineLengthsChanged)
{
  for (int shown : {1, 0}) {
    SCOPED_TRACE(shown);
    Begin(4, shown);
    ToLine(50);
    Mode(0, 2);
    Mode(8, 0);
    ToLine(60);
    Sync(374, 60);
    Sync(384, 50);
    Finish(shown ? draw_last_scanline_for_border : 200);
    auto line_address = [](int line) {
      uint32_t a = SCREEN + 160 * uint32_t(line);
      if (line > 50) a += 26;
      if (line > 60) a += 44;
      return a;
    };
    const int top = shown ? 30 : 0, side = shown ? 32 : 0;
    Compare([&](int x, int y) {
      int line = y - top, lp = x - side + 32;  // line pixel
      if (line < 0 || line >= 200) return pal[0];
      int first = line == 50 ? 0 : 32, last = line == 60 ? 384 : 352;
      if (lp < first || lp >= last) return pal[0];
      return pal[low_px(line_address(line), lp - first + (line == 50 ? 20 : 0))];
    });
    mem_display_release();
  }
}

// A frame drawn again over the last one: a line whose screen memory, colours and drawing are
// those it was last drawn from is left as the image holds it (the mark put into line 150
// stays), and whatever changed is drawn anew.
TEST_F(RenderFrame, FrameDrawnAgainRedrawsWhatChanged)
{
  constexpr uint32_t MARK = 0x12345678;
  const struct {
    const char* name;
    int res;
    void (*change)();
    bool mark_stays;
  } cases[] = {
      {"nothing", 0, [] {}, true},
      {"a byte of line 77", 0, [] { machine::PokeB(SCREEN + 160 * 77 + 9, 0x5A); }, true},
      {"a colour", 0, [] { STpal[5] ^= 0x777; }, false},
      {"a monochrome byte", 2, [] { machine::PokeB(SCREEN + 80 * 300 + 3, 0xC3); }, true},
      {"the monochrome inversion", 2, [] { STpal[0] ^= 1; }, false},
      {"the image cleared and forgotten", 0,
       [] {
         std::memset(draw_output->Pixels, 0, size_t(draw_output->LineLength) * size_t(draw_output->Height));
         draw_forget_lines();
       },
       false},
      {"the image made anew", 0, [] { ASSERT_TRUE(mem_display_init(4)); }, false},
      {"the on-screen display wrote into it", 0,
       [] {
         std::memset(draw_output->Pixels + 140 * draw_output->LineLength, 0, 80);
         osd_image_written = true;
       },
       false},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    const int freq = c.res == 2 ? 72 : 50, lines = c.res == 2 ? 400 : 200;
    Begin(4, 0, freq, c.res);
    Finish(lines);
    std::memcpy(draw_output->Pixels + 150 * draw_output->LineLength + 4 * 7, &MARK, 4);
    c.change();
    StartFrame(freq, VQ_STF, c.res);
    palette_convert_all();
    draw_begin();
    ASSERT_TRUE(draw_lock);
    Finish(lines);
    const bool inverted = STpal[0] & 1;
    Compare([&](int x, int y) {
      if (c.mark_stays && x == 7 && y == 150) return MARK;
      if (c.res == 2) {
        const bool set = render::colour_index(SCREEN + 80 * uint32_t(y), 1, x);
        return set != inverted ? 0xFFFFFFFFu : 0u;
      }
      return PCpal[low_px(SCREEN + 160 * uint32_t(y), x)];
    });
    mem_display_release();
  }
}

TEST_F(RenderFrame, NothingIsDrawnOutsideALockedFrame)
{
  Begin(4, 0);
  draw_end();
  const uint32_t before = Pixel(10, 10);
  uint32_t sdp = shifter_draw_pointer_at_start_of_line;
  ToLine(20);
  EXPECT_EQ(Pixel(10, 10), before);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, sdp + 160 * 20) << "the counter follows the fetch";
}

TEST_F(RenderFrame, RedrawLeavesTheFrameStateAsItWas)
{
  Begin(4, 0);
  Finish(120);
  const int y = scan_y;
  const uint32_t sdp = shifter_draw_pointer, start = shifter_draw_pointer_at_start_of_line;
  const int drawn = scanline_drawn_so_far, pixel = shifter_pixel;
  xbios2 = SCREEN;
  std::memset(draw_output->Pixels, 0, size_t(draw_output->LineLength) * size_t(draw_output->Height));
  draw(false);
  EXPECT_EQ(scan_y, y);
  EXPECT_EQ(shifter_draw_pointer, sdp);
  EXPECT_EQ(shifter_draw_pointer_at_start_of_line, start);
  EXPECT_EQ(scanline_drawn_so_far, drawn);
  EXPECT_EQ(shifter_pixel, pixel);
  EXPECT_FALSE(draw_lock);
  Compare([&](int x, int y) { return pal[low_px(SCREEN + 160 * uint32_t(y), x)]; });
}

}  // namespace

namespace {

// The STE's fine scroll in high resolution shifts the line's words in RAM for the drawing and
// puts them back: the picture moves left by the scroll, RAM is as it was, and a line whose
// words would lie past the end of RAM is drawn unscrolled without writing there.
TEST_F(RenderFrame, HighResolutionScrollLeavesRamAsItWas)
{
  Begin(4, 0, 72, 2);
  std::vector<uint8_t> before(mem_len);
  for (uint32_t a = 0; a < mem_len; a++) before[a] = machine::PeekB(a);
  shifter_hscroll = 5;
  ToLine(10);
  shifter_draw_pointer = mem_len - 40;  // this line runs past the end of RAM
  EndLine();
  Finish(400);
  for (uint32_t a = 0; a < mem_len; a++) ASSERT_EQ(machine::PeekB(a), before[a]) << "address " << a;
  Compare([&](int x, int y) {
    if (y == 10) return render::colour_index(mem_len - 40, 1, x) ? 0xFFFFFFFFu : 0u;
    // Below it the counter has passed the end of RAM and folds back to address 40.
    uint32_t line = y < 10 ? SCREEN + 80 * uint32_t(y) : 40 + 80 * uint32_t(y - 11);
    return render::colour_index(line, 1, x + 5) ? 0xFFFFFFFFu : 0u;
  });
}

}  // namespace

namespace {

// An image made for 32-pixel borders cannot take 48-pixel ones: the frame is not locked, so
// no line is drawn past the image.
TEST_F(RenderFrame, ImageTooNarrowForTheBordersIsNotDrawnInto)
{
  ASSERT_TRUE(mem_display_init(4));
  SideBorderSize = 48;
  for (int shown : {0, 1}) {
    border = shown;
    screen_res = 1;
    draw_begin();
    EXPECT_FALSE(draw_lock) << "borders shown " << shown;
    EXPECT_EQ(draw_scanline, &draw_scanline_dont);
  }
  SideBorderSize = 32;
  draw_begin();
  EXPECT_TRUE(draw_lock);
  draw_end();
}

}  // namespace
