// Run-length stream encoder and decoder.
#include "support/rle.h"

#include <cstring>

namespace {

// The test runs after adding up to three held words and the new one, so a block can reach 15999 +
// 4 = 16003 words, still below the 0x8000 flag bit.
const int RLE_LITERAL_LIMIT = 15999;  // a literal block closes once it passes this
// The largest repeat control is 0x8000 + 16000 = 0xBE80, so it can't be mistaken for the end word
// 0xFFFF.
const int RLE_REPEAT_MAX = 16000;
const int RLE_HOLD_BACK = 4;          // equal words that start a repeat block

inline uint16_t rle_word_at(const unsigned char* mem, int32_t index) {
  uint16_t w;
  memcpy(&w, mem + index * 2, 2);
  return w;
}

// Buffered writer that remembers whether any write failed.
struct TRleWriter {
  FILE* f;
  bool ok = true;
  unsigned char buf[4096];
  size_t used = 0;

  void Flush() {
    if (used && fwrite(buf, 1, used, f) != used) ok = false;
    // Emptied even after a failed write; otherwise Put would find no room and loop forever. The
    // failure stays recorded in ok.
    used = 0;
  }
  void Put(const void* p, size_t n) {
    const unsigned char* src = (const unsigned char*)p;
    while (n) {
      size_t room = sizeof(buf) - used;
      size_t k = n < room ? n : room;
      memcpy(buf + used, src, k);
      used += k, src += k, n -= k;
      if (used == sizeof(buf)) Flush();
    }
  }
  void PutControl(unsigned int w) {
    unsigned char le[2] = {(unsigned char)(w & 0xFF), (unsigned char)(w >> 8)};
    Put(le, 2);
  }
};

struct TRleFileSource {
  FILE* f;
  bool Read(void* dst, size_t n) { return fread(dst, 1, n, f) == n; }
};

struct TRleMemSource {
  const unsigned char* p;
  const unsigned char* end;
  bool Read(void* dst, size_t n) {
    if (size_t(end - p) < n) return false;
    memcpy(dst, p, n);
    p += n;
    return true;
  }
};

// Source supplies Read, which returns false unless all n bytes were delivered.
template <typename Source>
int rle_decode(unsigned char* mem, int length, Source& src) {
  unsigned char le[2];
  if (!src.Read(le, 2) || (le[0] | le[1])) return RLE_BAD_STREAM;
  int32_t pos = 0;  // bytes written
  if (length < 0) length = 0;
  for (;;) {
    if (!src.Read(le, 2)) return RLE_BAD_STREAM;
    unsigned int control = le[0] | (le[1] << 8);
    if (control == 0xFFFF) return RLE_OK;
    int32_t n = control & 0x7FFF;
    // Checked before any data is read or stored, so a block that doesn't fit writes nothing. With
    // 6 bytes left, n = 3 passes and n = 4 overflows.
    if (n * 2 > length - pos) return RLE_OVERFLOW;
    if (control & 0x8000) {
      unsigned char w[2];
      if (!src.Read(w, 2)) return RLE_BAD_STREAM;
      for (int32_t i = 0; i < n; i++, pos += 2) memcpy(mem + pos, w, 2);
    } else {
      if (!src.Read(mem + pos, size_t(n) * 2)) return RLE_BAD_STREAM;
      pos += n * 2;
    }
  }
}

}  // namespace

bool EasyCompressFromMem(void* mem, int32_t length, FILE* f) {
  const unsigned char* m = (const unsigned char*)mem;
  const int32_t words = length > 0 ? length / 2 : 0;
  TRleWriter out{f};
  out.PutControl(0x0000);
  int32_t pos = 0;
  while (pos < words) {
    // Scan for the next literal run and, when four equal words follow it, a repeat run.
    uint16_t prev = 0, w = 0;
    int32_t lit = 0, held = 0, i = pos;
    for (;; i++) {
      if (i >= words) {
        lit += held, held = 0;
        break;
      }
      w = rle_word_at(m, i);
      // prev starts at 0, so zeros opening a scan count as held at once: 0 0 0 0 gives lit 0, held
      // 4. For 5 5 5 5 5 the first 5 becomes a literal and the other four are held.
      if (w == prev) {
        if (++held == RLE_HOLD_BACK) break;
      } else {
        lit += held + 1, held = 0;
        if (lit > RLE_LITERAL_LIMIT) break;
      }
      prev = w;
    }
    if (lit > 0) {
      out.PutControl(lit);
      out.Put(m + pos * 2, size_t(lit) * 2);
      pos += lit;
    }
    if (held > 0) {
      int32_t count = RLE_HOLD_BACK;
      // pos now stands on the first held word and w still has its value, so counting resumes after
      // the four already matched.
      while (count < RLE_REPEAT_MAX && pos + count < words && rle_word_at(m, pos + count) == w)
        count++;
      out.PutControl(0x8000 + count);
      out.Put(&w, 2);
      pos += count;
    }
  }
  out.PutControl(0xFFFF);
  out.Flush();
  // Buffered data may fail only when flushed, so the result is settled after this.
  if (fflush(f) != 0 || ferror(f)) out.ok = false;
  return out.ok;
}

int EasyUncompressToMem(void* mem, int length, FILE* f, bool from_memory) {
  if (from_memory || f == nullptr) return RLE_BAD_STREAM;
  TRleFileSource src{f};
  return rle_decode((unsigned char*)mem, length, src);
}

int EasyUncompressToMemFromMem(void* mem, int length, unsigned char*& p, const unsigned char* end) {
  // A negative end - p would become a huge size_t in Read and defeat its bounds check.
  if (p == nullptr || end < p) return RLE_BAD_STREAM;
  TRleMemSource src{p, end};
  int result = rle_decode((unsigned char*)mem, length, src);
  if (result == RLE_OK) p = const_cast<unsigned char*>(src.p);
  return result;
}
