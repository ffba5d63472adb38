// Byte ring: order, overflow across the wrap, missing rings, and two threads on one ring.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/circular_buffer.h"

namespace {

std::vector<int> drain(CircularBuffer& ring) {
  std::vector<int> out;
  while (ring.AreBytesInBuffer()) {
    ring.NextByte();
    out.push_back(ring.ReadByte());
  }
  return out;
}

}  // namespace

TEST(CircularBuffer, HoldsSizeMinusOneAndDropsTheOldestWhenFull) {
  CircularBuffer ring(4);
  EXPECT_FALSE(ring.AreBytesInBuffer());
  EXPECT_EQ(ring.ReadByte(), 0);  // the byte Reset stored
  EXPECT_TRUE(ring.AddByte(1));
  EXPECT_TRUE(ring.AddByte(2));
  EXPECT_TRUE(ring.AddByte(3));
  EXPECT_EQ(drain(ring), (std::vector<int>{1, 2, 3}));

  // Again from a position past the wrap: 1, 2, 3 fill it, 4 replaces 1.
  EXPECT_TRUE(ring.AddByte(1));
  EXPECT_TRUE(ring.AddByte(2));
  EXPECT_TRUE(ring.AddByte(3));
  EXPECT_FALSE(ring.AddByte(4));
  EXPECT_EQ(drain(ring), (std::vector<int>{2, 3, 4}));
  ring.NextByte();  // nothing waits: the read position stays
  EXPECT_EQ(ring.ReadByte(), 4);

  EXPECT_TRUE(ring.AddByte(9));
  ring.Reset();
  EXPECT_FALSE(ring.AreBytesInBuffer());
  EXPECT_EQ(ring.ReadByte(), 0);
}

TEST(CircularBuffer, AddBytesWrapsAndOverflowsLikeSingleBytes) {
  const unsigned char abc[] = {10, 11, 12, 13, 14, 15, 16, 17};
  struct Case {
    const char* what;
    std::vector<int> before;  // added and drained first, to move the positions
    std::vector<int> waiting; // added and left unread
    int n;
    bool result;
    std::vector<int> out;
  } cases[] = {
      {"fits from the start", {}, {}, 5, true, {10, 11, 12, 13, 14}},
      {"wraps past the end", {1, 2, 3, 4, 5, 6}, {}, 7, true, {10, 11, 12, 13, 14, 15, 16}},
      {"exactly fills", {1, 2, 3}, {7}, 6, true, {7, 10, 11, 12, 13, 14, 15}},
      {"covers the oldest byte across the wrap", {1, 2, 3, 4, 5}, {7, 8}, 7, false,
       {10, 11, 12, 13, 14, 15, 16}},
  };
  for (const Case& c : cases) {
    CircularBuffer ring(8);
    for (int b : c.before) ring.AddByte((unsigned char)b);
    drain(ring);
    for (int b : c.waiting) ring.AddByte((unsigned char)b);
    EXPECT_EQ(ring.AddBytes(abc, c.n), c.result) << c.what;
    EXPECT_EQ(drain(ring), c.out) << c.what;
  }

  CircularBuffer ring(8);
  ring.AddByte(1);
  EXPECT_FALSE(ring.AddBytes(abc, 8));  // not below the size: nothing stored
  EXPECT_EQ(drain(ring), (std::vector<int>{1}));
}

TEST(CircularBuffer, CreateAndDestroy) {
  CircularBuffer none;
  EXPECT_FALSE(none.AddByte(1));
  EXPECT_FALSE(none.AreBytesInBuffer());
  EXPECT_EQ(none.ReadByte(), 0);
  EXPECT_FALSE(none.Create(1));
  EXPECT_TRUE(none.Create(2));
  EXPECT_TRUE(none.AddByte(5));
  EXPECT_FALSE(none.Create(16));  // the ring that exists is kept
  EXPECT_EQ(drain(none), (std::vector<int>{5}));
  none.Destroy();
  EXPECT_FALSE(none.AddByte(1));
  EXPECT_FALSE(none.AddBytes((const unsigned char*)"x", 1));
  EXPECT_FALSE(none.AreBytesInBuffer());
  none.NextByte();
  EXPECT_EQ(none.ReadByte(), 0);
  EXPECT_FALSE(none.IsLocked());
}

// A producer and a consumer thread: with the producer never getting ahead by more than the
// ring holds, every byte arrives once and in order; flooding a small ring, every byte is
// either read once or reported dropped.
TEST(CircularBuffer, TwoThreadsShareOneRing) {
  const int total = 300000;
  for (bool flood : {false, true}) {
    CircularBuffer ring(flood ? 64 : 1024);
    std::atomic<int> consumed{0};
    std::atomic<bool> done{false};
    int dropped = 0;
    std::vector<unsigned char> got;
    got.reserve(total);
    std::thread consumer([&] {
      for (;;) {
        const bool finished = done.load();
        while (ring.AreBytesInBuffer()) {
          ring.NextByte();
          got.push_back(ring.ReadByte());
          consumed.store(int(got.size()));
        }
        if (finished) break;
      }
    });
    for (int i = 0; i < total; i++) {
      if (flood) {
        if (!ring.AddByte((unsigned char)i)) dropped++;  // exactly one byte lost
        continue;
      }
      while (i - consumed.load() >= 1000) std::this_thread::yield();
      if (i % 3 == 0 && i + 2 < total) {
        const unsigned char three[3] = {(unsigned char)i, (unsigned char)(i + 1),
                                        (unsigned char)(i + 2)};
        if (!ring.AddBytes(three, 3)) dropped++;
        i += 2;
      } else if (!ring.AddByte((unsigned char)i)) {
        dropped++;
      }
    }
    done.store(true);
    consumer.join();
    if (!flood) {
      EXPECT_EQ(dropped, 0);
      ASSERT_EQ(int(got.size()), total);
      for (int i = 0; i < total; i++) {
        ASSERT_EQ(got[i], (unsigned char)i) << "byte " << i;
      }
    } else {
      EXPECT_EQ(int(got.size()) + dropped, total);
    }
  }
}
