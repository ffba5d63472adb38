#include <gtest/gtest.h>

#include <cstring>

#include "core/options.h"

namespace {

// The record as the bytes saved states and readers see.
void bytes_of(const TOption& o, uint8_t out[8]) { std::memcpy(out, &o, 8); }

// The defaults land on the documented byte and bit places, including the no-effect bits the
// defaults set, and nothing else is set.
TEST(Options, DefaultsSitOnTheirBytesAndBits) {
  uint8_t b[8];
  bytes_of(VQXOption, b);
  const uint8_t expected[8] = {
      0, 0, 0,
      0x01 | 0x08 | 0x10,  // SpecificHacks, PsgFilter, CaptureMouse
      0x02 | 0x04 | 0x40,  // OsdDriveInfo and the two unused bits the defaults set
      0x02,                // image-name suppression
      0, 0};
  for (int i = 0; i < 8; i++) EXPECT_EQ(b[i], expected[i]) << "byte " << i;
}

// Each named flag is the bit its readers test.
TEST(Options, NamedFlagsMapToTheirBits) {
  struct Case {
    void (*set)(TOption&);
    int byte;
    uint8_t bit;
  };
  const Case cases[] = {
      {[](TOption& o) { o.HD6301Emu = 1; }, 3, 0x02},
      {[](TOption& o) { o.Microwire = 1; }, 3, 0x04},
      {[](TOption& o) { o.StealthMode = 1; }, 3, 0x20},
      {[](TOption& o) { o.OutputTraceToFile = 1; }, 3, 0x40},
      {[](TOption& o) { o.TraceFileRewind = 1; }, 3, 0x80},
      {[](TOption& o) { o.OsdImageName = 1; }, 4, 0x08},
      {[](TOption& o) { o.SingleSidedDrives = 1; }, 5, 0x08},
      {[](TOption& o) { o.SingleSidedDrives = 2; }, 5, 0x10},
      {[](TOption& o) { o.PsgMod = 1; }, 5, 0x20},
      {[](TOption& o) { o.PsgFixedVolume = 1; }, 5, 0x40},
  };
  for (const Case& c : cases) {
    TOption o;
    uint8_t before[8], after[8];
    bytes_of(o, before);
    c.set(o);
    bytes_of(o, after);
    for (int i = 0; i < 8; i++) {
      uint8_t want = i == c.byte ? (uint8_t)(before[i] | c.bit) : before[i];
      EXPECT_EQ(after[i], want) << "byte " << i << " for bit " << (int)c.bit;
    }
  }
}

// Init restores the defaults over whatever the record held, also outside static storage.
TEST(Options, InitResetsEveryByte) {
  TOption o;
  std::memset(static_cast<void*>(&o), 0xA5, sizeof o);
  o.Init();
  uint8_t a[8], b[8];
  bytes_of(o, a);
  bytes_of(TOption(), b);
  EXPECT_EQ(std::memcmp(a, b, 8), 0);
}

TEST(Options, ConfigStartsAllZero) {
  uint8_t b[8];
  std::memcpy(b, &VQXConfig, 8);
  for (int i = 0; i < 8; i++) EXPECT_EQ(b[i], 0) << "byte " << i;
  TConfig c;
  c.HD6301RomOk = 1;
  std::memcpy(b, &c, 8);
  EXPECT_EQ(b[4], 0x04);
}

}  // namespace
