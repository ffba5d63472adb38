// Byte ring: a spin lock held for a few pointer updates, never while waiting for the other side.
#include "support/circular_buffer.h"

#include <cstdlib>
#include <cstring>
#include <thread>

// Passes bytes between two threads through a fixed block in which ReadPos marks the byte taken
// last and WritePos the next slot to fill. The ring is therefore empty when WritePos is just after
// ReadPos and full when the two are equal. A consumer calls NextByte to move on, then ReadByte to
// fetch the value.
CircularBuffer::CircularBuffer(uint32_t size) {
  if (size > 1) Create(size);
}

CircularBuffer::~CircularBuffer() { Destroy(); }

void CircularBuffer::Sleep(int) { std::this_thread::yield(); }

void CircularBuffer::Lock() {
  while (Locked.exchange(true, std::memory_order_acquire)) Sleep(0);
}

bool CircularBuffer::Create(uint32_t size) {
  if (Buf || size <= 1) return false;
  unsigned char* block = (unsigned char*)malloc(size);
  if (block == nullptr) return false;
  Lock();
  Buf = Start = block;
  End = block + size;
  Size = size;
  Unlock();
  // Reset takes the lock itself, and the lock is not recursive, so it must be released first.
  Reset();
  return true;
}

void CircularBuffer::Destroy() {
  Lock();
  free(Buf);
  Buf = Start = End = ReadPos = WritePos = nullptr;
  Size = 0;
  Unlock();
}

void CircularBuffer::Reset() {
  Lock();
  if (Buf) {
    Start[0] = 0;
    ReadPos = Start;
    WritePos = Start + 1;
  }
  Unlock();
}

bool CircularBuffer::AddByte(unsigned char b) {
  Lock();
  if (Buf == nullptr) {
    Unlock();
    return false;
  }
  const bool was_full = WritePos == ReadPos;
  *WritePos = b;
  WritePos = Advance(WritePos);
  // In a full ring of 4 with both positions at slot 0, the new byte fills slot 0 and both move to
  // 1, giving up the byte there.
  if (was_full) ReadPos = WritePos;
  Unlock();
  return !was_full;
}

bool CircularBuffer::AddBytes(const unsigned char* p, uint32_t n) {
  Lock();
  if (Buf == nullptr || n >= Size) {
    Unlock();
    return false;
  }
  // Free bytes from the write position forward before the read position is reached.
  const uint32_t room = uint32_t((ReadPos - WritePos + Size) % Size);
  // As n is below Size, the copy wraps at most once: first bytes go up to End, the rest from
  // Start.
  const uint32_t first = uint32_t(End - WritePos) < n ? uint32_t(End - WritePos) : n;
  memcpy(WritePos, p, first);
  memcpy(Start, p + first, n - first);
  WritePos += n;
  if (WritePos >= End) WritePos -= Size;
  const bool overflow = n > room;
  if (overflow) ReadPos = WritePos;
  Unlock();
  return !overflow;
}

bool CircularBuffer::AreBytesInBuffer() {
  Lock();
  const bool waiting = Buf && !IsEmpty();
  Unlock();
  return waiting;
}

void CircularBuffer::NextByte() {
  Lock();
  if (Buf && !IsEmpty()) ReadPos = Advance(ReadPos);
  Unlock();
}

unsigned char CircularBuffer::ReadByte() {
  Lock();
  const unsigned char b = Buf ? *ReadPos : 0;
  Unlock();
  return b;
}
