// Run-length stream: the encoder's block choices, the decoder's error codes, and bounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "support/rle.h"

namespace {

typedef std::vector<uint16_t> Words;
typedef std::vector<unsigned char> Bytes;

// The encoder takes its length in bytes, two for each word. It writes from the start of an empty
// file, so the file position afterwards is the stream's size.
Bytes encode(const Words& words) {
  FILE* f = tmpfile();
  EXPECT_NE(f, nullptr);
  EXPECT_TRUE(EasyCompressFromMem((void*)words.data(), int32_t(words.size() * 2), f));
  Bytes out(size_t(ftell(f)));
  rewind(f);
  EXPECT_EQ(fread(out.data(), 1, out.size(), f), out.size());
  fclose(f);
  return out;
}

// The stream as control words and data words, all read little-endian.
Words as_words(const Bytes& b) {
  // Built from bytes with shifts, so the result does not depend on the host's byte order. An odd
  // last byte is dropped.
  Words w(b.size() / 2);
  for (size_t i = 0; i < w.size(); i++) w[i] = uint16_t(b[2 * i] | (b[2 * i + 1] << 8));
  return w;
}

Words repeat(uint16_t w, size_t n) { return Words(n, w); }

Words join(std::initializer_list<Words> parts) {
  Words all;
  for (const Words& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Decodes from an exactly sized heap copy, so a read past the end is caught.
int decode_mem(const Bytes& stream, void* mem, int length, size_t* consumed) {
  std::vector<unsigned char> copy(stream);
  // An empty stream is passed as two equal null pointers, which is a valid empty range. The
  // decoder moves p forward, and the distance from begin is what it consumed.
  unsigned char* begin = copy.empty() ? nullptr : copy.data();
  unsigned char* p = begin;
  int r = EasyUncompressToMemFromMem(mem, length, p, begin + copy.size());
  *consumed = size_t(p - begin);
  return r;
}

int decode_file(const Bytes& stream, void* mem, int length) {
  FILE* f = tmpfile();
  // An empty vector may have a null data pointer, so nothing is written for it and the decoder
  // meets the end of the file at once.
  if (!stream.empty()) fwrite(stream.data(), 1, stream.size(), f);
  rewind(f);
  int r = EasyUncompressToMem(mem, length, f);
  fclose(f);
  return r;
}

}  // namespace

// A stream is a zero header word, then blocks, then 0xFFFF. A control word with the top bit set
// repeats the one word after it; otherwise it counts the literal words that follow. So 40000 zeros
// become 16000, 16000 and 8000: 0x8000 + 0x3E80 = 0xBE80 twice, then 0x8000 + 0x1F40 = 0x9F40. At
// the start of the data four zeros are enough for a repeat, while 0x1234 needs five, the first
// staying literal.
TEST(RleEncode, GoldenStreams) {
  Words alternating;
  // No two neighbours are equal, so no repeat can start. Index 15998 is even, which makes the last
  // word 0x1111.
  for (int i = 0; i < 15999; i++) alternating.push_back(uint16_t(i & 1 ? 0x2222 : 0x1111));
  const uint16_t last = alternating.back();
  struct Case {
    const char* what;
    Words input;
    Words stream;
  } cases[] = {
      {"empty memory", {}, {0x0000, 0xFFFF}},
      {"four zeros go straight to a repeat", repeat(0, 4), {0x0000, 0x8004, 0x0000, 0xFFFF}},
      {"three zeros stay literal", repeat(0, 3), {0x0000, 0x0003, 0, 0, 0, 0xFFFF}},
      {"five equal words: one literal, then a repeat",
       repeat(0x1234, 5), {0x0000, 0x0001, 0x1234, 0x8004, 0x1234, 0xFFFF}},
      {"four equal non-zero words stay literal",
       repeat(0x1234, 4), {0x0000, 0x0004, 0x1234, 0x1234, 0x1234, 0x1234, 0xFFFF}},
      {"40000 zeros split at 16000",
       repeat(0, 40000), {0x0000, 0xBE80, 0, 0xBE80, 0, 0x9F40, 0, 0xFFFF}},
      {"repeat then literal tail",
       join({repeat(0, 6), {7, 8}}), {0x0000, 0x8006, 0, 0x0002, 7, 8, 0xFFFF}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(as_words(encode(c.input)), c.stream) << c.what;
  }

  // 15999 words, three held back and one more: the longest literal block.
  Words longest = join({alternating, repeat(last, 3), {0x3333}});
  // The three copies of the last word might begin a repeat, so the encoder holds them back while
  // the literal block stands at 15999. The 0x3333 ends that run too early for a repeat, and the
  // four words join the open block: 15999 + 3 + 1 = 16003.
  Words stream = as_words(encode(longest));
  ASSERT_GE(stream.size(), 3u);
  EXPECT_EQ(stream[1], 16003);
  // Header, control word, data and end word.
  EXPECT_EQ(stream.size(), 1 + 1 + 16003 + 1u);

  // Without runs a literal block closes at 16000 words.
  Words distinct = join({alternating, {0x2222, 0x1111}});
  // The added 0x2222 continues the alternation and fills the block to 16000. The final 0x1111 then
  // needs a block of its own, whose control word sits behind the header, the first control word
  // and 16000 data words.
  Words split = as_words(encode(distinct));
  ASSERT_EQ(split.size(), 1 + 1 + 16000 + 1 + 1 + 1u);
  EXPECT_EQ(split[1], 16000);
  EXPECT_EQ(split[1 + 1 + 16000], 1);
}

TEST(RleEncode, RoundTripsThroughBothDecoders) {
  Words data;
  // The product peaks at 69999 * 7919 = 554322081, which fits an int. Because 7919 is odd, the
  // 1000 neighbouring products of a stretch still differ after the cut to 16 bits.
  for (int i = 0; i < 70000; i++) {
    // Runs of every length from 1 to 40 words, and stretches of distinct words.
    uint16_t w = (i / 1000) % 3 == 0 ? uint16_t(i * 7919) : uint16_t((i / (1 + i % 40)) & 0xFF);
    data.push_back(w);
  }
  // Longer than two full repeat blocks of 16000 words, so both decoders must join a split run.
  data.insert(data.end(), 33000, 0xABCD);
  Bytes stream = encode(data);

  // The filler makes words the decoder failed to write show up in the comparison.
  Words back(data.size(), 0x5555);
  size_t consumed = 0;
  EXPECT_EQ(decode_mem(stream, back.data(), int(back.size() * 2), &consumed), RLE_OK);
  EXPECT_EQ(consumed, stream.size());
  EXPECT_EQ(back, data);

  Words from_file(data.size(), 0x5555);
  EXPECT_EQ(decode_file(stream, from_file.data(), int(from_file.size() * 2)), RLE_OK);
  EXPECT_EQ(from_file, data);
}

TEST(RleEncode, ReportsWriteErrors) {
  // Equal words compress to a few dozen bytes, which stdio can hold in its buffer. The device's
  // error may then appear only when the buffer is flushed, so the encoder must learn of it before
  // it returns.
  Words data = repeat(0x4242, 100000);
  FILE* full = fopen("/dev/full", "wb");
  if (full) {
    EXPECT_FALSE(EasyCompressFromMem(data.data(), int32_t(data.size() * 2), full));
    fclose(full);
  }
  FILE* read_only = tmpfile();
  ASSERT_NE(read_only, nullptr);
  // The duplicate descriptor gives the read-only stream something of its own to close, leaving the
  // temporary file's stream valid for its own fclose.
  FILE* ro = fdopen(dup(fileno(read_only)), "rb");
  ASSERT_NE(ro, nullptr);
  EXPECT_FALSE(EasyCompressFromMem(data.data(), int32_t(data.size() * 2), ro));
  fclose(ro);
  fclose(read_only);
}

TEST(RleDecode, ErrorCodesAndPartialResults) {
  // Low byte first, the order the decoders expect.
  auto bytes = [](const Words& w) {
    Bytes b;
    for (uint16_t x : w) b.push_back(uint8_t(x)), b.push_back(uint8_t(x >> 8));
    return b;
  };
  struct Case {
    const char* what;
    Words stream;
    int dest_words;
    int result;
    // An empty list skips the comparison: for a stream cut inside a literal, the words already
    // copied are left open. In the repeat that is too long, the literal 4 uses one of three
    // places, the repeat asks for three more, and the two left stay untouched. A repeat of length
    // zero still carries its data word.
    Words dest_after;  // starting from all 0x7777
  } cases[] = {
      {"empty literal and repeat blocks produce nothing",
       {0, 0x0000, 0x8000, 9, 0xFFFF}, 2, RLE_OK, {0x7777, 0x7777}},
      {"early end word leaves the rest", {0, 0x8001, 5, 0xFFFF}, 3, RLE_OK, {5, 0x7777, 0x7777}},
      {"block ending exactly at the end fits", {0, 0x0002, 1, 2, 0xFFFF}, 2, RLE_OK, {1, 2}},
      {"repeat too long: nothing of it written",
       {0, 0x0001, 4, 0x8003, 9, 0xFFFF}, 3, RLE_OVERFLOW, {4, 0x7777, 0x7777}},
      {"literal too long", {0, 0x0003, 1, 2, 3, 0xFFFF}, 2, RLE_OVERFLOW, {0x7777, 0x7777}},
      {"header 0x0001", {1, 0xFFFF}, 2, RLE_BAD_STREAM, {0x7777, 0x7777}},
      {"no end word", {0, 0x8002, 6}, 4, RLE_BAD_STREAM, {6, 6, 0x7777, 0x7777}},
      {"cut inside a literal", {0, 0x0003, 1}, 4, RLE_BAD_STREAM, {}},
      {"cut before a repeat's word", {0, 0x8002}, 4, RLE_BAD_STREAM, {0x7777, 0x7777, 0x7777, 0x7777}},
      {"no header at all", {}, 2, RLE_BAD_STREAM, {0x7777, 0x7777}},
  };
  for (const Case& c : cases) {
    Bytes stream = bytes(c.stream);
    Words mem(c.dest_words, 0x7777);
    size_t consumed = 99;
    EXPECT_EQ(decode_mem(stream, mem.data(), c.dest_words * 2, &consumed), c.result) << c.what;
    // A failed decode must leave the source pointer where it began, even if some words were
    // already written.
    EXPECT_EQ(consumed, c.result == RLE_OK ? stream.size() : 0u) << c.what;
    if (!c.dest_after.empty()) {
      EXPECT_EQ(mem, c.dest_after) << c.what;
    }

    Words from_file(c.dest_words, 0x7777);
    EXPECT_EQ(decode_file(stream, from_file.data(), c.dest_words * 2), c.result) << c.what;
  }
}

// Cuts are made at byte steps, so odd ones split a word, and the last leaves half of the end word.
// The destination has room for the full data, so the error has to be a bad stream and not an
// overflow.
TEST(RleDecode, EveryTruncationIsABadStreamAndStaysInBounds) {
  Words data = join({{1, 2, 3}, repeat(9, 20), {4, 5}, repeat(0, 8)});
  Bytes stream = encode(data);
  for (size_t cut = 0; cut < stream.size(); cut++) {
    Bytes part(stream.begin(), stream.begin() + cut);
    Words mem(data.size());
    size_t consumed = 99;
    EXPECT_EQ(decode_mem(part, mem.data(), int(mem.size() * 2), &consumed), RLE_BAD_STREAM)
        << "cut at " << cut;
    EXPECT_EQ(consumed, 0u);
    EXPECT_EQ(decode_file(part, mem.data(), int(mem.size() * 2)), RLE_BAD_STREAM) << cut;
  }
}

TEST(RleDecode, MemorySourceStopsAtTheEndWordAndFileFormRefusesMemoryMode) {
  Bytes stream = encode(repeat(3, 10));
  stream.push_back(0xEE);  // whatever follows the stream is not read
  Words mem(10);
  size_t consumed = 0;
  EXPECT_EQ(decode_mem(stream, mem.data(), 20, &consumed), RLE_OK);
  // The pointer stops right behind the end word, one byte short of the extra 0xEE.
  EXPECT_EQ(consumed, stream.size() - 1);

  // The file holds a valid stream, so the refusal can come only from the last argument. The
  // position still at 0 shows that it came before any reading.
  FILE* f = tmpfile();
  fwrite(stream.data(), 1, stream.size(), f);
  rewind(f);
  EXPECT_EQ(EasyUncompressToMem(mem.data(), 20, f, true), RLE_BAD_STREAM);
  EXPECT_EQ(ftell(f), 0);
  fclose(f);
}
