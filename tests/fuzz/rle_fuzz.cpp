// The run-length stream: the file and the memory decoder must agree on every stream, and what
// the encoder writes must decode to what it was given. The first two bytes give the size of
// the destination.
#include <cstring>

#include "fuzz/fuzz.h"
#include "support/rle.h"

using fuzz::Bytes;

void fuzz::seeds(Seeds& out)
{
  // Streams as the encoder writes them: literals, a repeat, both.
  for (const fuzz::Bytes& mem : {Bytes{1, 2, 3, 4, 5, 6}, Bytes(64, 0xAA), Bytes{9, 8, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1, 2}}) {
    FILE* f = std::tmpfile();
    EasyCompressFromMem(const_cast<uint8_t*>(mem.data()), int32_t(mem.size()), f);
    Bytes stream(size_t(std::ftell(f)));
    std::rewind(f);
    if (std::fread(stream.data(), 1, stream.size(), f) != stream.size()) fail("seed stream");
    std::fclose(f);
    Bytes seed = {uint8_t(mem.size()), uint8_t(mem.size() >> 8)};
    seed.insert(seed.end(), stream.begin(), stream.end());
    out.push_back(seed);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 2) return 0;
  const int length = (data[0] | data[1] << 8) & 0x7FFE;
  const Bytes stream(data + 2, data + size);

  Bytes from_file(size_t(length) + 1, 0x5A), from_mem(size_t(length) + 1, 0x5A);
  FILE* f = std::tmpfile();
  if (!f) fuzz::fail("tmpfile");
  if (!stream.empty() && std::fwrite(stream.data(), 1, stream.size(), f) != stream.size()) fuzz::fail("tmpfile");
  std::rewind(f);
  const int r_file = EasyUncompressToMem(from_file.data(), length, f);
  const long used_file = std::ftell(f);
  std::fclose(f);
  unsigned char* p = const_cast<unsigned char*>(stream.data());
  const unsigned char* start = p;
  const int r_mem = EasyUncompressToMemFromMem(from_mem.data(), length, p, stream.data() + stream.size());
  fuzz::check(r_file == r_mem, "file and memory decoders disagree on the result");
  fuzz::check(from_file[size_t(length)] == 0x5A && from_mem[size_t(length)] == 0x5A,
              "a decoder wrote past the destination");
  if (r_mem == RLE_OK) {
    fuzz::check(from_file == from_mem, "file and memory decoders decode different bytes");
    fuzz::check(p - start == used_file, "file and memory decoders end at different places");
  } else {
    fuzz::check(p == start, "a failed memory decode moved the pointer");
  }

  // The stream's bytes as memory to encode: they must come back.
  Bytes mem = stream;
  mem.resize(mem.size() & ~size_t(1));
  FILE* g = std::tmpfile();
  if (!g) fuzz::fail("tmpfile");
  fuzz::check(EasyCompressFromMem(mem.data(), int32_t(mem.size()), g), "the encoder failed on a temporary file");
  std::rewind(g);
  Bytes back(mem.size() + 2, 0x5A);
  fuzz::check(EasyUncompressToMem(back.data(), int(mem.size()), g) == RLE_OK, "an encoded stream does not decode");
  std::fclose(g);
  fuzz::check((mem.empty() || std::memcmp(back.data(), mem.data(), mem.size()) == 0) && back[mem.size()] == 0x5A,
              "an encoded stream decodes to other bytes");
  return 0;
}
