// MSA images: a big-endian header and tracks stored raw or run-length packed (0xE5, value,
// 16-bit count). The drive works on an unpacked copy; floppy_remove.cpp packs it back.
#include <cstring>
#include <vector>

#include "storage/storage_internal.h"

int msa_decode_track(const uint8_t* src, int src_len, uint8_t* out, int cap, int limit)
{
  if (limit > cap) limit = cap;
  int n = 0;
  for (int i = 0; i < src_len;) {
    uint8_t b = src[i++];
    int count = 1;
    if (b == 0xE5) {
      if (src_len - i < 3) return -1;  // run cut off by the end of the track
      b = src[i];
      count = floppy_be16(src + i + 1);
      i += 3;
    }
    if (count >= limit - n) return -1;
    std::memset(out + n, b, size_t(count));
    n += count;
  }
  return n;
}

// The boot sector made up for an image whose stored tracks start after track 0.
static void msa_fake_boot_sector(uint8_t* b, int spt, int sides, int last)
{
  auto le = [b](int at, int v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  le(11, 512);
  b[13] = 2;
  le(17, 112);
  le(19, spt * sides * (last + 1));
  le(22, 3);
  le(24, spt);
  le(26, sides);
  le(28, 0);
}

bool msa_header_ok(int spt, int sides, int first, int last)
{
  return spt >= 1 && spt <= FLOPPY_MAX_SECTORS && sides >= 1 && sides <= 2 && first >= 0 &&
         first <= last && last <= FLOPPY_MAX_TRACK;
}

int msa_unpack(FILE* src, FILE* dest)
{
  uint8_t h[10];
  if (std::fseek(src, 0, SEEK_SET) || std::fread(h, 1, 10, src) != 10) return FIMAGE_WRONGFORMAT;
  int spt = floppy_be16(h + 2), sides = floppy_be16(h + 4) + 1;
  int first = floppy_be16(h + 6), last = floppy_be16(h + 8);
  if (!msa_header_ok(spt, sides, first, last)) return FIMAGE_WRONGFORMAT;

  const int track_bytes = spt * 512;
  std::vector<uint8_t> packed(size_t(track_bytes) + 16), track(size_t(track_bytes) + 16);
  for (int t = 0; t <= last; ++t) {
    for (int s = 0; s < sides; ++s) {
      std::fill(track.begin(), track.end(), 0);
      if (t < first) {
        if (t == 0 && s == 0) msa_fake_boot_sector(track.data(), spt, sides, last);
      } else {
        uint8_t lb[2];
        if (std::fread(lb, 1, 2, src) != 2) return FIMAGE_WRONGFORMAT;
        int len = floppy_be16(lb);
        if (len == 0 || len > track_bytes) return FIMAGE_WRONGFORMAT;
        if (std::fread(packed.data(), 1, size_t(len), src) != size_t(len)) return FIMAGE_WRONGFORMAT;
        if (len == track_bytes) {
          std::memcpy(track.data(), packed.data(), size_t(len));
        } else if (msa_decode_track(packed.data(), len, track.data(), int(track.size()),
                                    track_bytes + 8) < 0) {
          return FIMAGE_WRONGFORMAT;
        }
        // A short track leaves the rest of its sectors zero.
      }
      if (std::fwrite(track.data(), 1, size_t(track_bytes), dest) != size_t(track_bytes))
        return FIMAGE_CANTOPEN;
    }
  }
  return std::fflush(dest) == 0 ? FIMAGE_OK : FIMAGE_CANTOPEN;
}
