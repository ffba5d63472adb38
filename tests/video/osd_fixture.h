// The on-screen display drawn into the memory display: host formats, a known picture under
// it, and the pixels a glyph, frame or tint should leave, worked out here from the font cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/options.h"
#include "cpu/cpu.h"
#include "rc/resource.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/debug.h"
#include "video/draw.h"
#include "video/osd.h"

namespace osdtest {

struct Format {
  const char* name;
  int depth;
  bool r555;
};
inline const Format FORMATS[] = {{"8", 1, false}, {"16_565", 2, false}, {"16_555", 2, true}, {"24", 3, false},
                                 {"32", 4, false}};
inline void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }
inline std::string format_name(const ::testing::TestParamInfo<Format>& info) { return info.param.name; }

// The host pixel of an RGB colour, as the test expects it for FORMAT (8 bits: colormap cell 0).
inline uint32_t host(const Format& f, int r, int g, int b)
{
  switch (f.depth) {
    case 2:
      return f.r555 ? uint32_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3) : uint32_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    case 3:
    case 4: return uint32_t(r << 16 | g << 8 | b);
  }
  return 0;
}

// The font cell N's row R: (mask, colour), bit 31 the leftmost pixel.
inline void cell_row(int n, int r, uint32_t* mask, uint32_t* colour)
{
  const unsigned char* p = Get_charset_blk() + n * 256 + r * 8;
  *mask = uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24;
  *colour = uint32_t(p[4] | p[5] << 8 | p[6] << 16) | uint32_t(p[7]) << 24;
}

// A picture of W x H in an image the test owns a copy of; pixels outside it are the guard.
class Image {
public:
  Format f{};
  int w = 0, h = 0, line = 0;
  std::vector<uint32_t> px;  // expected pixels, row by row over the whole image

  uint32_t& at(int x, int y) { return px[size_t(y) * size_t(line) + size_t(x)]; }
  // Glyph N with its corner at (X, Y), ROWS rows, in COLOUR, cut to CLIP when given.
  void Glyph(int n, int x, int y, uint32_t colour, int rows = 32, const RECT* clip = nullptr)
  {
    for (int r = 0; r < rows; r++) {
      uint32_t m, c;
      cell_row(n, r, &m, &c);
      for (int i = 0; i < 32; i++) {
        const int xx = x + i, yy = y + r;
        if (clip && (xx < clip->left || xx >= clip->right || yy < clip->top || yy >= clip->bottom)) continue;
        if (m & (0x80000000u >> i)) at(xx, yy) = 0;
        if (c & (0x80000000u >> i)) at(xx, yy) = colour;
      }
    }
  }
  // Text from (X, Y), 16 pixels a character.
  void Text(const std::string& s, int x, int y, uint32_t colour, const RECT* clip = nullptr)
  {
    for (char ch : s) {
      if (ch != ' ') Glyph(ch + 27, x, y, colour, 32, clip);
      x += 16;
    }
  }
  // A black frame as the display draws it: W - 1 columns, H rows.
  void Frame(int x, int y, int fw, int fh)
  {
    for (int i = x; i <= x + fw - 2; i++) at(i, y) = at(i, y + fh - 1) = 0;
    for (int j = y; j < y + fh; j++) at(x, j) = at(x + fw - 2, j) = 0;
  }
  // The blue tint of COUNT pixels from (X, Y).
  void Tint(int x, int y, int count, uint32_t blue8 = 0)
  {
    for (int i = 0; i < count; i++) {
      uint32_t& v = at(x + i, y);
      switch (f.depth) {
        case 1:
          if ((i & 1) == (y & 1)) v = blue8;
          break;
        case 2:
          v = f.r555 ? ((v >> 10 & 31) >> 1) << 10 | ((v >> 5 & 31) >> 1) << 5 | 24
                     : ((v >> 11) >> 1) << 11 | ((v >> 5 & 63) >> 1) << 5 | 24;
          break;
        default: v = ((v >> 16 & 255) >> 1) << 16 | ((v >> 8 & 255) >> 1) << 8 | 0xD3;
      }
    }
  }
};

// The display's fixture: a memory display of each format holding a known picture, every timed
// element off until the test turns it on, and the display's clock at a fixed start.
class OsdFixture : public ::testing::TestWithParam<Format> {
protected:
  static constexpr uint32_t START = 100000;
  Image expect;
  int W = 320, H = 200;

  void SetUp() override { Use(GetParam()); }
  void TearDown() override
  {
    mem_display_release();
    osd_free_plasma();
    BytesPerPixel = 4;
    rgb555 = false;
  }

  void Use(const Format& f, int w = 320, int h = 200, bool borders = false)
  {
    ASSERT_TRUE(mem_display_init(f.depth, f.r555, 0, borders));
    osd_routines_init();
    W = w;
    H = h;
    draw_blit_source_rect = {0, 0, w, h};
    VQXOption.BorderSize = 0;
    VQXOption.OsdDriveInfo = false;
    border = 0;
    osd_show_plasma = osd_show_speed = osd_show_icons = osd_show_cpu = 0;
    osd_show_disk_light = true;
    osd_show_scrollers = true;
    osd_disable = osd_no_draw = osd_old_pos = false;
    osd_start_time = START;
    osd_shown_scroller = true;
    osd_scroller_finish_time = 0;
    OsdControl.ScrollerPhase = 0;
    runstate = 0;
    fast_forward = 0;
    sound_record = false;
    avg_frame_time = 0;
    n_cpu_cycles_per_second = CpuNormalHz;
    shifter_freq = 50;
    WD1772.STR = 0;
    WD1772.CR = 0;
    FDCCantWriteDisplayTimer = HDDisplayTimer = 0;
    hbl_count = 0;
    timer = START + 10000;
#if PLIX_DEBUG_BUILD
    Debug.OsdTimer = 0;
#endif
    expect.f = f;
    expect.line = draw_output->Width;
    expect.w = w;
    expect.h = h;
    expect.px.assign(size_t(draw_output->Width) * size_t(draw_output->Height), 0);
    // The picture: every pixel different and no display colour, the guard around it white.
    for (int y = 0; y < draw_output->Height; y++) {
      for (int x = 0; x < draw_output->Width; x++) {
        uint32_t v;
        if (x >= w || y >= h)
          v = f.depth == 1 ? 0xFF : host(f, 255, 255, 255);
        else if (f.depth == 1)
          v = uint32_t(16 + (x + y) % 200);
        else
          v = host(f, 8 * (x % 16) + 40, 4 * (y % 32) + 40, 8 * ((x + y) % 8) + 40);
        Put(x, y, v);
        expect.at(x, y) = v;
      }
    }
  }

  void Put(int x, int y, uint32_t v)
  {
    uint8_t* p = draw_output->Pixels + y * draw_output->LineLength + x * expect.f.depth;
    for (int i = 0; i < expect.f.depth; i++) p[i] = uint8_t(v >> (8 * i));
  }
  uint32_t Get(int x, int y) const
  {
    const uint8_t* p = draw_output->Pixels + y * draw_output->LineLength + x * expect.f.depth;
    uint32_t v = 0;
    for (int i = 0; i < expect.f.depth; i++) v |= uint32_t(p[i]) << (8 * i);
    return v;
  }
  uint32_t Colour(int r, int g, int b) const { return host(expect.f, r, g, b); }

  // One frame of the display at TIME ms after the clock start, over the picture as it is.
  void Frame(uint32_t time)
  {
    timer = START + time;
    ASSERT_EQ(draw_output->Lock(), 0);
    osd_draw_begin();
    draw_lock = true;
    osd_draw();
    draw_lock = false;
    osd_draw_end();
  }

  // The image against the expected one: the first differing pixels, none when equal.
  std::string Differences()
  {
    std::ostringstream out;
    int n = 0;
    for (int y = 0; y < draw_output->Height; y++) {
      for (int x = 0; x < draw_output->Width; x++) {
        const uint32_t got = Get(x, y), want = expect.at(x, y);
        if (got == want) continue;
        if (n++ < 8) out << "(" << x << "," << y << ") " << got << " not " << want << "; ";
      }
    }
    if (n) out << n << " pixels differ";
    return out.str();
  }
  // Pixels changed from the expected image inside a rectangle.
  int Changed(int x0, int y0, int x1, int y1)
  {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += Get(x, y) != expect.at(x, y);
    return n;
  }
};

}  // namespace osdtest
