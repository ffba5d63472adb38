// Run-length stream: 16-bit words, used for the RAM image in saved-state files.
#pragma once

#include <cstdint>
#include <cstdio>

// Stream layout: header word 0x0000, blocks, end word 0xFFFF. Control words are little-endian,
// data words are copied as they lie in memory. A block is either N literal words (control
// 0x0001-0x7FFF) or one word standing for N copies (control 0x8000 + N).
enum {
  RLE_OK = 0,         // end word reached
  RLE_OVERFLOW = 1,   // a block would not fit into the destination
  RLE_BAD_STREAM = 2, // bad header, or the source ends before the end word
};

// Writes length bytes (length / 2 whole words) at mem to f as one stream. False when any write
// to f failed; the file then holds an incomplete stream.
bool EasyCompressFromMem(void* mem, int32_t length, FILE* f);

// Reads one stream from f into the length bytes at mem. Returns an RLE_ code; on failure the
// destination is written up to the point of failure. from_memory must be false: a stream in
// memory goes through EasyUncompressToMemFromMem, which knows where the stream ends (true
// gives RLE_BAD_STREAM and reads nothing).
int EasyUncompressToMem(void* mem, int length, FILE* f, bool from_memory = false);

// The same from the bytes p..end-1; never reads at or past end. On RLE_OK p is advanced to the
// byte after the end word, otherwise it is left as it was.
int EasyUncompressToMemFromMem(void* mem, int length, unsigned char*& p, const unsigned char* end);
