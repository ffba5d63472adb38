// Scanline renderer building blocks shared by the renderer families: the source reader over the
// byte-reversed RAM image and the host pixel stores of each depth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

#include "shell/memory.h"
#include "video/draw.h"

namespace draw_asm {

// The host palette (PCpal): entry n is the host pixel of ST colour index n in replicated form.
inline uint32_t* const pal = PCpal;

// One host pixel of D bytes (the entry's low D bytes, first byte lowest), then on.
template <int D>
inline uint8_t* put(uint8_t* d, uint32_t v)
{
  if constexpr (D == 1) {
    *d = uint8_t(v);
  } else if constexpr (D == 2) {
    uint16_t w = uint16_t(v);
    std::memcpy(d, &w, 2);
  } else if constexpr (D == 3) {
    d[0] = uint8_t(v);
    d[1] = uint8_t(v >> 8);
    d[2] = uint8_t(v >> 16);
  } else {
    std::memcpy(d, &v, 4);
  }
  return d + D;
}

template <int D>
inline uint8_t* fill(uint8_t* d, uint32_t v, int n)
{
  for (int i = 0; i < n; i++) d = put<D>(d, v);
  return d;
}

// The screen memory of a span: groups of BPG bytes upward from the renderer's start address.
// A start whose line would run past the end of RAM (FOLD bytes: a line's fetch) folds back by
// the RAM size, as the counter wraps; one that would fold below address 0 (a start in the last
// FOLD bytes) reads in place instead, into the 320 bytes of 0xFF after RAM. Groups beyond that
// padding read as all ones too, so nothing outside the RAM block is read.
template <int BPG>
struct TSource {
  const uint8_t* end;  // the byte at ST address a is end[-1 - a]
  int32_t a;
  int32_t groups_in_bounds;

  explicit TSource(int fold)
  {
    end = Mem_End;
    int32_t len = int32_t(mem_len);
    a = int32_t(shifter_draw_pointer & 0xFFFFFF);
    if (!end || len <= 0) {
      groups_in_bounds = 0;
      return;
    }
    while (a + fold > len) a -= len;
    if (a < 0) a += len;
    int32_t room = len + int32_t(MEM_EXTRA_BYTES) - a;
    groups_in_bounds = room > 0 ? room / BPG : 0;
  }

  // Two consecutive plane words of group g from plane k on: plane k in bits 31-16.
  uint32_t pair(int g, int k) const
  {
    if (g >= groups_in_bounds) return 0xFFFFFFFFu;
    // A host little-endian long 4 bytes below the ST address reads the big-endian long there.
    uint32_t v;
    std::memcpy(&v, end - 4 - (a + g * BPG + 2 * k), 4);
    return v;
  }
  uint16_t word(int g) const
  {
    if (g >= groups_in_bounds) return 0xFFFF;
    uint16_t v;
    std::memcpy(&v, end - 2 - (a + g * BPG), 2);
    return v;
  }
};

// Plane byte to 8 pixels: bit 7-j of the byte becomes bit 0 of nibble j (pixel j of the 8,
// leftmost first). Planes spread this way and shifted by their number OR into colour indices.
struct TSpread {
  uint32_t t[256];
  constexpr TSpread() : t()
  {
    for (int b = 0; b < 256; b++) {
      uint32_t v = 0;
      for (int j = 0; j < 8; j++) v |= uint32_t((b >> (7 - j)) & 1) << (4 * j);
      t[b] = v;
    }
  }
};
inline constexpr TSpread spread{};

// A plane word (bit 15 leftmost) spread over the 16 nibbles of a long long, pixel i in nibble i.
inline uint64_t spread16(uint32_t w)
{
  return spread.t[(w >> 8) & 0xFF] | uint64_t(spread.t[w & 0xFF]) << 32;
}

// Colour indices of the 16 pixels of a group, pixel i in bits 4i to 4i+3.
template <int PLANES>
inline uint64_t group_indices(const TSource<PLANES * 2>& src, int g)
{
  uint32_t p01 = src.pair(g, 0);
  uint64_t q = spread16(p01 >> 16) | spread16(p01) << 1;
  if constexpr (PLANES == 4) {
    uint32_t p23 = src.pair(g, 2);
    q |= spread16(p23 >> 16) << 2 | spread16(p23) << 3;
  }
  return q;
}

// 32-bit host pixels of two neighbouring colour indices, the left one in index bits 0-3 and
// at the lower address; rebuilt when the host palette differs from the one it was made of.
struct TPixelPairs {
  uint32_t made_of[16] = {};
  uint64_t t[256] = {};
  bool valid = false;

  const uint64_t* get()
  {
    if (!valid || std::memcmp(made_of, pal, sizeof made_of) != 0) {
      std::memcpy(made_of, pal, sizeof made_of);
      for (int i = 0; i < 256; i++) t[i] = made_of[i & 15] | uint64_t(made_of[i >> 4]) << 32;
      valid = true;
    }
    return t;
  }
};
inline TPixelPairs pixel_pairs;

// Colour pixels of one group, from pixel FIRST to LAST-1 (0-15, bit 15 leftmost), each drawn
// as REP host pixels. PAIRS, for 32-bit pixels drawn once, holds pixel_pairs' table.
template <int D, int PLANES, int REP>
inline uint8_t* group_pixels(uint8_t* d, const TSource<PLANES * 2>& src, int g, int first,
                             int last, const uint64_t* pairs)
{
  uint64_t q = group_indices<PLANES>(src, g);
  if (first == 0 && last == 16) {
    if constexpr (D == 4 && REP == 1) {
      for (int i = 0; i < 8; i++, q >>= 8) {
        std::memcpy(d, &pairs[q & 0xFF], 8);
        d += 8;
      }
      return d;
    } else if constexpr (D != 3) {
      // 8 bytes a store: K source pixels of REP host pixels each, first pixel lowest (the
      // host is little-endian).
      constexpr int K = 8 / (D * REP), W = 8 * D;
      constexpr uint64_t mask = (uint64_t(1) << W) - 1;
      for (int i = 0; i < 16; i += K) {
        uint64_t v = 0;
        for (int k = 0; k < K; k++, q >>= 4) {
          uint64_t c = pal[q & 15] & mask;
          v |= c << (W * REP * k);
          if constexpr (REP == 2) v |= c << (W * (REP * k + 1));
        }
        std::memcpy(d, &v, 8);
        d += 8;
      }
      return d;
    }
    for (int i = 0; i < 16; i++, q >>= 4) {
      uint32_t v = pal[q & 15];
      d = put<D>(d, v);
      if constexpr (REP == 2) d = put<D>(d, v);
    }
    return d;
  }
  for (int i = first; i < last; i++) {
    uint32_t v = pal[(q >> (4 * i)) & 15];
    d = put<D>(d, v);
    if constexpr (REP == 2) d = put<D>(d, v);
  }
  return d;
}

// Groups G to END-1, all whole and in RAM, as 32-bit pixels from the pair table. The group's
// bytes are read at once into locals, so that the stores cannot make them be read again.
template <int PLANES>
inline uint8_t* whole_groups_32(uint8_t* d, const TSource<PLANES * 2>& src, int g, int end,
                                const uint64_t* pairs)
{
  // ST address a is end[-1 - a]: a host little-endian load BPG bytes below a group's address
  // holds its first plane word in the top bits.
  const uint8_t* at = src.end - PLANES * 2 - (src.a + g * PLANES * 2);
  for (; g < end; g++, at -= PLANES * 2) {
    uint64_t q;
    if constexpr (PLANES == 4) {
      uint64_t v;
      std::memcpy(&v, at, 8);
      q = spread16(uint32_t(v >> 48)) | spread16(uint32_t(v >> 32) & 0xFFFF) << 1 |
          spread16(uint32_t(v >> 16) & 0xFFFF) << 2 | spread16(uint32_t(v) & 0xFFFF) << 3;
    } else {
      uint32_t v;
      std::memcpy(&v, at, 4);
      q = spread16(v >> 16) | spread16(v & 0xFFFF) << 1;
    }
    for (int i = 0; i < 8; i++, q >>= 8) std::memcpy(d + 8 * i, &pairs[q & 0xFF], 8);
    d += 64;
  }
  return d;
}

// What each image line was last drawn from. A renderer about to draw the same screen memory
// with the same colours, at the same place and in the same way as the line's last drawing
// leaves the line alone: the image still holds that picture. One record per image line, of
// its last drawing; a line drawn in several pieces finds the record of another piece and is
// drawn. Anything else that writes into the image calls draw_forget_lines.
constexpr int LINE_SOURCE_MAX = 256;  // longer spans of screen memory are always drawn

struct TLineKey {
  const void* renderer;   // null: nothing known of the line
  const uint8_t* dest;    // the first pixel
  const uint8_t* source;  // the lowest host byte of the screen memory read
  int32_t l, p, r, s;
  int32_t source_bytes;
  uint32_t tag;  // the monochrome inversion
};

// Whether K equals the key at R in every field. The key has no padding: its six words
// compare at once, without a branch per field.
inline bool same_key(const TLineKey& r, const TLineKey& k)
{
  static_assert(sizeof(TLineKey) == 48);
  uint64_t d = 0;
  for (size_t off = 0; off < sizeof(TLineKey); off += 8) {
    uint64_t x, y;
    std::memcpy(&x, reinterpret_cast<const char*>(&r) + off, 8);
    std::memcpy(&y, reinterpret_cast<const char*>(&k) + off, 8);
    d |= x ^ y;
  }
  return d == 0;
}

struct TLineRecord {
  TLineKey key{};
  uint8_t* after = nullptr;  // draw_dest_ad after the drawing
  uint32_t colours[16] = {};
  uint8_t bytes[LINE_SOURCE_MAX];
};

struct TLineCache {
  std::vector<TLineRecord> rows;
  const uint8_t* image = nullptr;
  size_t image_bytes = 0;
  int line_length = 0;
  // ceil(2^40 / line_length): the line of an offset below 2^24 as a multiplication, exact
  // for lines shorter than 2^16 bytes; 0 for larger images, which divide.
  uint64_t reciprocal = 0;

  // The record of the image line DEST lies in; null outside the image.
  TLineRecord* record(const uint8_t* dest)
  {
    const size_t off = size_t(dest - image);
    if (!image || dest < image || off >= image_bytes) return nullptr;
    if (reciprocal) return &rows[(uint64_t(off) * reciprocal) >> 40];
    return &rows[off / size_t(line_length)];
  }
};
extern TLineCache lines;

// Whether the 16 colours at C are the host palette's.
inline bool same_colours(const uint32_t* c)
{
  uint64_t d = 0;
  for (int i = 0; i < 16; i += 2) {
    uint64_t x, y;
    std::memcpy(&x, c + i, 8);
    std::memcpy(&y, pal + i, 8);
    d |= x ^ y;
  }
  return d == 0;
}

#if defined(__SSE2__)
// The N bytes at A and B (a multiple of 16), XORed together into D.
template <size_t N>
inline __m128i xor_bytes(const uint8_t* a, const uint8_t* b, __m128i d)
{
  for (size_t i = 0; i < N; i += 16)
    d = _mm_or_si128(d, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
  return d;
}
#endif

// Whether the N bytes at A and B are equal (0 < N <= LINE_SOURCE_MAX), inline and with one
// branch at the end: a line's bytes are nearly always the same as last time. Whole monochrome
// and colour lines are unrolled; bytes past a multiple of 16 are read again by one load
// ending at the last byte.
inline bool same_bytes(const uint8_t* a, const uint8_t* b, size_t n)
{
#if defined(__SSE2__)
  __m128i d = _mm_setzero_si128();
  if (n == 80) {
    d = xor_bytes<80>(a, b, d);
  } else if (n == 160) {
    d = xor_bytes<160>(a, b, d);
  } else {
    if (n < 16) return std::memcmp(a, b, n) == 0;
    size_t i = 0;
    for (; i + 16 <= n; i += 16) d = xor_bytes<16>(a + i, b + i, d);
    if (i < n) d = xor_bytes<16>(a + n - 16, b + n - 16, d);
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(d, _mm_setzero_si128())) == 0xFFFF;
#else
  return std::memcmp(a, b, n) == 0;
#endif
}

// Draws a line with DRAW and remembers the drawing in REC (null: not kept).
template <uint8_t* (*DRAW)(int, int, int, int)>
[[gnu::noinline]] void draw_and_record(TLineRecord* rec, const TLineKey& k, bool colours)
{
  uint8_t* after = DRAW(k.l, k.p, k.r, k.s);
  draw_image_unshown = true;
  if (!rec) return;
  if (k.source_bytes > LINE_SOURCE_MAX) {
    rec->key.renderer = nullptr;
    return;
  }
  rec->key = k;
  rec->after = after;
  if (colours) std::memcpy(rec->colours, pal, sizeof rec->colours);
  if (k.source_bytes) std::memcpy(rec->bytes, k.source, size_t(k.source_bytes));
}

// Draws a line with DRAW (L, P, R, S as the renderer's; it returns draw_dest_ad after the
// drawing) unless the line already shows it. The drawing depends on the renderer, the
// arguments, TAG, the host palette (when COLOURS) and the GROUPS groups of screen memory
// from the renderer's start address (a line's fetch: FOLD bytes).
template <int BPG, uint8_t* (*DRAW)(int, int, int, int)>
inline void draw_unless_shown(int L, int P, int R, int S, uint32_t tag, bool colours, int fold,
                              int groups)
{
  const TSource<BPG> src(fold);
  const int n = groups < src.groups_in_bounds ? groups : src.groups_in_bounds;
  const int bytes = n > 0 ? n * BPG : 0;
  const uint8_t* source = bytes ? src.end - src.a - bytes : nullptr;
  const TLineKey key{reinterpret_cast<const void*>(DRAW), draw_dest_ad, source, L, P, R, S, bytes,
                     tag};
  TLineRecord* rec = lines.record(draw_dest_ad);
  // A record never holds a key of more than LINE_SOURCE_MAX bytes: its renderer is null then.
  if (rec && same_key(rec->key, key) && (!colours || same_colours(rec->colours)) &&
      (!bytes || same_bytes(rec->bytes, source, size_t(bytes)))) {
    draw_dest_ad = rec->after;
    return;
  }
  draw_and_record<DRAW>(rec, key, colours);
}

// The families with a pixel offset. PLANES 4 low, 2 medium resolution; UNIT host pixels per
// border unit; REP host pixels per source pixel; LINES 1 or 2 (the second a copy).
template <int PLANES>
inline int pixelwise_groups(int P, int S)
{
  const int n = PLANES == 4 ? P : 2 * P;  // source pixels
  return n > 0 ? (S + n + 15) / 16 : 0;
}

template <int D, int PLANES, int UNIT, int REP, int LINES>
uint8_t* pixelwise_draw(int L, int P, int R, int S)
{
  uint8_t* start = draw_dest_ad;
  uint8_t* d = fill<D>(start, pal[0], L * UNIT);
  const int n = PLANES == 4 ? P : 2 * P;  // source pixels
  if (n > 0) {
    const int groups = pixelwise_groups<PLANES>(P, S);
    const TSource<PLANES * 2> src(160);
    const uint64_t* pairs = D == 4 && REP == 1 ? pixel_pairs.get() : nullptr;
    int s = S, stop = S + n;
    for (int g = 0; g < groups; g++) {
      int first = g == 0 ? s : 0;
      int last = stop - g * 16 < 16 ? stop - g * 16 : 16;
      if constexpr (D == 4 && REP == 1) {
        // The whole groups that lie in RAM, in one run.
        if (first == 0 && last == 16 && g < src.groups_in_bounds) {
          int end = stop / 16 < src.groups_in_bounds ? stop / 16 : src.groups_in_bounds;
          d = whole_groups_32<PLANES>(d, src, g, end, pairs);
          g = end - 1;
          continue;
        }
      }
      d = group_pixels<D, PLANES, REP>(d, src, g, first, last, pairs);
    }
  }
  d = fill<D>(d, pal[0], R * UNIT);
  if constexpr (LINES == 2) std::memmove(start + draw_line_length, start, size_t(d - start));
  draw_dest_ad = d;
  return d;
}

template <int D, int PLANES, int UNIT, int REP, int LINES>
void pixelwise(int L, int P, int R, int S)
{
  draw_unless_shown<PLANES * 2, pixelwise_draw<D, PLANES, UNIT, REP, LINES>>(
      L, P, R, S, 0, true, 160, pixelwise_groups<PLANES>(P, S));
}

// Monochrome pixels are all ones or all zeros in every depth: a plane byte becomes 8 host
// pixels of D bytes, leftmost first, as one copy from this table. Inverted colours index it
// with the byte's complement.
template <int D>
struct THiresBytes {
  uint8_t t[256][8 * D];
  constexpr THiresBytes() : t()
  {
    for (int b = 0; b < 256; b++)
      for (int j = 0; j < 8; j++)
        for (int k = 0; k < D; k++) t[b][j * D + k] = (b >> (7 - j)) & 1 ? 0xFF : 0;
  }
};
template <int D>
inline constexpr THiresBytes<D> hires_bytes{};

// Monochrome: 16 host pixels per border unit and per group; bit 0 of colour 0 inverts.
template <int D>
uint8_t* hires_draw(int L, int P, int R, int)
{
  const uint32_t white = D == 1 ? 0xFF : 0xFFFFFFFFu;
  const bool inverted = STpal[0] & 1;
  const uint32_t bg = inverted ? white : 0;
  const unsigned flip = inverted ? 0xFF : 0;
  uint8_t* d = fill<D>(draw_dest_ad, bg, 16 * L);
  if (P > 0) {
    const TSource<2> src(80);
    for (int g = 0; g < P; g++) {
      const unsigned w = src.word(g);
      std::memcpy(d, hires_bytes<D>.t[(w >> 8) ^ flip], 8 * D);
      std::memcpy(d + 8 * D, hires_bytes<D>.t[(w & 0xFF) ^ flip], 8 * D);
      d += 16 * D;
    }
  }
  fill<D>(d, bg, 16 * R);
  return draw_dest_ad;
}

template <int D>
void hires(int L, int P, int R, int)
{
  draw_unless_shown<2, hires_draw<D>>(L, P, R, 0, STpal[0] & 1, false, 80, P);
}

// Medium resolution in whole groups on two lines; borders in blocks of 32 host pixels.
template <int D>
uint8_t* medres_400_draw(int L, int P, int R, int)
{
  uint8_t* start = draw_dest_ad;
  uint8_t* d = fill<D>(start, pal[0], 32 * L);
  if (P > 0) {
    const TSource<4> src(160);
    const uint64_t* pairs = D == 4 ? pixel_pairs.get() : nullptr;
    for (int g = 0; g < P; g++) d = group_pixels<D, 2, 1>(d, src, g, 0, 16, pairs);
  }
  d = fill<D>(d, pal[0], 32 * R);
  std::memmove(start + draw_line_length, start, size_t(d - start));
  return draw_dest_ad;
}

template <int D>
void medres_400(int L, int P, int R, int)
{
  draw_unless_shown<4, medres_400_draw<D>>(L, P, R, 0, 0, true, 160, P);
}

}  // namespace draw_asm
