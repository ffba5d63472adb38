// Byte ring between a host-port thread and the emulation thread.
#pragma once

#include <atomic>
#include <cstdint>

// One producer (AddByte, AddBytes) and one consumer (AreBytesInBuffer, NextByte, ReadByte);
// every operation holds the ring's lock. The unread bytes lie after the read position up to
// the write position; at most size - 1 wait. When the ring is full, new bytes replace the
// oldest unread ones and the producer gets false.
class CircularBuffer {
public:
  explicit CircularBuffer(uint32_t size = 0);
  ~CircularBuffer();
  CircularBuffer(const CircularBuffer&) = delete;
  CircularBuffer& operator=(const CircularBuffer&) = delete;

  // Create, Reset and Destroy run while the other side is idle.
  bool Create(uint32_t size);  // false when a ring exists, size < 2 or no memory
  void Destroy();
  void Reset();

  bool AddByte(unsigned char b);                // false when the oldest byte was dropped
  bool AddBytes(const unsigned char* p, uint32_t n);  // false also when n >= size
  bool AreBytesInBuffer();
  void NextByte();        // takes the next byte, when one waits
  unsigned char ReadByte();  // the byte taken last

  bool IsLocked() const { return Locked.load(std::memory_order_relaxed); }
  void Sleep(int);  // the pause between two attempts to get the lock

private:
  unsigned char* Buf = nullptr;
  unsigned char* Start = nullptr;
  unsigned char* End = nullptr;    // one past the last byte
  unsigned char* ReadPos = nullptr;
  unsigned char* WritePos = nullptr;
  uint32_t Size = 0;
  std::atomic<bool> Locked{false};

  void Lock();
  void Unlock() { Locked.store(false, std::memory_order_release); }
  unsigned char* Advance(unsigned char* p) const { return p + 1 == End ? Start : p + 1; }
  bool IsEmpty() const { return Advance(ReadPos) == WritePos; }
};
