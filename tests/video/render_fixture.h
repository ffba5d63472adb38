// Renderer and frame tests: RAM holding a screen, a host palette of distinct values, and a
// model of the ST picture computed from the bit-planes, independent of the renderers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "shell/memory.h"
#include "video/draw.h"

namespace render {

constexpr uint32_t RAM_BYTES = 0x80000;

inline void poke(uint32_t a, uint8_t v) { Mem_End[-1 - int32_t(a)] = v; }
inline uint8_t peek(uint32_t a) { return Mem_End[-1 - int32_t(a)]; }
inline void dpoke(uint32_t a, uint16_t v)
{
  poke(a, uint8_t(v >> 8));
  poke(a + 1, uint8_t(v));
}

// The colour index of pixel S of the screen whose first group is at ST address A.
inline int colour_index(uint32_t a, int planes, int s)
{
  uint32_t g = a + uint32_t(s / 16) * uint32_t(planes * 2);
  int bit = 15 - s % 16, idx = 0;
  for (int k = 0; k < planes; k++) {
    uint32_t addr = g + 2 * uint32_t(k);
    uint16_t w = addr < mem_len + MEM_EXTRA_BYTES ? uint16_t(peek(addr) << 8 | peek(addr + 1)) : 0xFFFF;
    idx |= ((w >> bit) & 1) << k;
  }
  return idx;
}

// Host bytes of one pixel of a palette entry at depth D.
inline void put_pixel(std::vector<uint8_t>& out, uint32_t v, int depth)
{
  for (int i = 0; i < depth; i++) out.push_back(uint8_t(v >> (8 * i)));
}

// A pattern of distinct host values: entry n is a value no other entry shares in any byte.
inline uint32_t test_entry(int n, int depth)
{
  uint32_t b = uint32_t(0x11 * n + 3) & 0xFF;
  switch (depth) {
    case 1: return b | b << 8;
    case 2: return (b | (b ^ 0x5A) << 8) * 0x10001u;
    case 3: return b | (b ^ 0x5A) << 8 | (b ^ 0xA5) << 16 | b << 24;
    default: return b | (b ^ 0x5A) << 8 | (b ^ 0xA5) << 16 | (b ^ 0x3C) << 24;
  }
}

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_NE(make_Mem_size(RAM_BYTES), 0u);
    std::memset(STpal, 0, sizeof STpal);
    // A screen of pseudo-random bit-planes.
    uint32_t x = 12345;
    for (uint32_t a = 0; a < RAM_BYTES; a++) {
      x = x * 1103515245u + 12345u;
      poke(a, uint8_t(x >> 16));
    }
  }
  void TearDown() override
  {
    free_Mem();
    std::memset(PCpal, 0, sizeof(uint32_t) * 16);
  }

  void set_palette(int depth)
  {
    for (int n = 0; n < 16; n++) PCpal[n] = test_entry(n, depth);
  }
};

}  // namespace render
