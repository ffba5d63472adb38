// TOS and cartridge image files: where they load, what they reject, and that a rejected
// file changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cpu/cpu_internal.h"
#include "harness/machine.h"
#include "harness/test_paths.h"
#include "shell/memory.h"

namespace {

// Builds synthetic TOS and cartridge files in a temporary directory, loads them through load_TOS
// and load_cart, and reads the result back through the emulated address space. The loaders work on
// global state such as rom_addr, cart and pc, so the fixture resets the machine before and after
// each test. Refused files are checked twice over: the loader returns 1, and the image loaded
// before must still be readable.
class MemoryImages : public ::testing::Test {
protected:
  void SetUp() override {
    machine::Reset();
    dir_ = testpaths::make_temp_dir();
  }
  // The cartridge is held in a global and would otherwise be seen by the next test.
  void TearDown() override {
    free_cart();
    machine::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Returns the full path, and a second call with the same name replaces the file. The open is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_ + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
      // An empty vector may have a null data pointer. The write is skipped, but the file still
      // exists with length zero.
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return path;
  }

  // A TOS image: bytes 0-1 and the base field at offset 8, version word at 2.
  static std::vector<uint8_t> Tos(size_t size, bool branch, uint32_t base_field) {
    // The filler makes untouched image words read as 0x1111, distinct from the 0xFFFF of unfilled
    // ROM. The size must be at least 12 for the base field to fit.
    std::vector<uint8_t> t(size, 0x11);
    t[0] = branch ? 0x60 : 0x00;
    t[1] = branch ? 0x08 : 0x00;
    t[2] = 0x01;
    t[3] = 0x62;
    for (int i = 0; i < 4; i++) t[8 + i] = uint8_t(base_field >> (24 - 8 * i));
    return t;
  }

  // The size given counts the magic but not the optional four-byte header, so Cart(CART_SIZE,
  // magic, true) yields CART_SIZE + 4 bytes. A size below 4 would cut into the magic.
  static std::vector<uint8_t> Cart(size_t image, uint32_t magic, bool header, uint32_t head = 0) {
    std::vector<uint8_t> c;
    if (header)
      for (int i = 0; i < 4; i++) c.push_back(uint8_t(head >> (24 - 8 * i)));
    for (int i = 0; i < 4; i++) c.push_back(uint8_t(magic >> (24 - 8 * i)));
    c.resize(c.size() + image - 4, 0x22);
    return c;
  }

  std::string dir_;
};

// The first image carries 0xE00000 in its base field and is still expected at 0xFC0000, so a
// leading branch outweighs the field. In the last row 0xFFFC0000 is reduced to 0xFC0000.
TEST_F(MemoryImages, TosBaseFromBranchOrBaseField) {
  struct {
    const char* what;
    std::vector<uint8_t> image;
    uint32_t base;
  } cases[] = {
      {"192 KB, branch over header", Tos(0x30000, true, 0x00E00000), 0xFC0000},
      {"256 KB at 0xE00000", Tos(0x40000, false, 0x00E00000), 0xE00000},
      {"only 24 bits of the base count", Tos(0x30000, false, 0xFFFC0000), 0xFC0000},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("tos.img", c.image);
    EXPECT_EQ(get_TOS_address(path.c_str()), int(c.base));
    ASSERT_EQ(load_TOS(path.c_str()), 0);
    EXPECT_EQ(rom_addr, c.base);
    EXPECT_EQ(tos_high, c.base == 0xFC0000);
    EXPECT_EQ(tos_version, 0x0162);
    // The field itself is loaded unaltered: the last row reads back 0xFFFC0000, although only 24
    // bits of it chose the base.
    EXPECT_EQ(m68k_lpeek(c.base + 8), c.image[8] << 24 | c.image[9] << 16 | c.image[10] << 8 |
                                          c.image[11]);
  }
}

// Only an image whose header names TOS 1.00 or later is expected to fill the 192 KB.
TEST_F(MemoryImages, AShortImageOfATosIsReportedOnce) {
  struct {
    const char* what;
    size_t size;
    uint8_t version_high;
    bool warned;
  } cases[] = {
      {"TOS 1.62 cut short", 150000, 0x01, true},
      {"TOS 1.62 one byte short", 0x2FFFF, 0x01, true},
      {"TOS 1.62 whole", 0x30000, 0x01, false},
      {"a ROM naming no TOS", 0x1000, 0x00, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> image = Tos(c.size, true, 0);
    // Replaces the high byte of the version word. With 0x00 the version is 0x0062, below 1.00, so
    // a 4 KB image gives no warning.
    image[2] = c.version_high;
    const std::string path = Write("tos.img", image);
    // Being short is no reason for refusal: each row must load, and only the text of the warning
    // differs.
    ASSERT_EQ(load_TOS(path.c_str()), 0);
    const std::string said = tos_cut_short_warning(path.c_str());
    if (c.warned)
      EXPECT_EQ(said, path + " holds " + std::to_string(c.size) +
                          " bytes, less than the 196608 of a TOS ROM: the file may be cut short.");
    else
      EXPECT_EQ(said, "");
  }
}

TEST_F(MemoryImages, ShortTosLeavesOnesAndBadTosChangesNothing) {
  const std::string good = Write("short.img", Tos(0x1000, true, 0));
  ASSERT_EQ(load_TOS(good.c_str()), 0);
  // The image has 0x1000 bytes, so 0xFC0FFE is its last word and 0xFC1000 the first one the file
  // did not fill.
  EXPECT_EQ(m68k_dpeek(0xFC1000), 0xFFFF);
  EXPECT_EQ(m68k_dpeek(0xFC0FFE), 0x1111);

  // A full-sized image whose base field names neither of the two ROM addresses.
  const std::string bad = Write("bad.img", Tos(0x30000, false, 0x00123456));
  const std::string tiny = Write("tiny.img", {0x00});
  // A branch over a header that is not there.
  const std::string headless = Write("branch.img", {0x60, 0x08, 0x01, 0x04, 0x00});
  for (const std::string& path : {bad, tiny, headless, dir_ + "/missing.img", std::string()}) {
    EXPECT_EQ(load_TOS(path.c_str()), 1) << path;
    EXPECT_EQ(rom_addr, 0xFC0000u);
    EXPECT_EQ(m68k_dpeek(0xFC0000), 0x6008);
  }
}

TEST_F(MemoryImages, CartridgeForms) {
  struct {
    const char* what;
    std::vector<uint8_t> file;
    int result;
  } cases[] = {
      {"128 KB with zero header", Cart(CART_SIZE, 0xABCDEF42, true), 0},
      {"raw 128 KB", Cart(CART_SIZE, 0xABCDEF42, false), 0},
      {"raw 64 KB", Cart(CART_SIZE / 2, 0xABCDEF42, false), 0},
      {"non-zero header", Cart(CART_SIZE, 0xABCDEF42, true, 1), 1},
      {"wrong magic", Cart(CART_SIZE, 0x12345678, false), 1},
      {"wrong length", Cart(0x1000, 0xABCDEF42, false), 1},
      {"empty file", {}, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a refused file would leave the cartridge of an earlier row in place, and the
    // null check below would fail.
    free_cart();
    EXPECT_EQ(load_cart(Write("c.stc", c.file).c_str()), c.result);
    if (c.result == 0) {
      ASSERT_NE(cart, nullptr);
      // The magic must appear at the start of the cartridge space in each accepted form, which
      // shows that a four-byte header is skipped and not mapped.
      EXPECT_EQ(m68k_lpeek(0xFA0000), 0xABCDEF42u);
      EXPECT_EQ(m68k_dpeek(0xFAFFFE), 0x2222);
      // A 64 KB file fills only the lower half, so the upper half at 0xFB0000 reads all ones.
      EXPECT_EQ(m68k_dpeek(0xFB0000), c.file.size() == CART_SIZE / 2 ? 0xFFFF : 0x2222);
    } else {
      EXPECT_EQ(cart, nullptr);
    }
  }
}

TEST_F(MemoryImages, RejectedCartridgeKeepsThePreviousOne) {
  ASSERT_EQ(load_cart(Write("a.stc", Cart(CART_SIZE, 0xABCDEF42, false)).c_str()), 0);
  const uint8_t* before = cart;
  EXPECT_EQ(load_cart(Write("b.stc", Cart(CART_SIZE, 0x0BADF00D, false)).c_str()), 1);
  // The pointer alone could match by chance if the block had been freed and allocated again, so
  // the contents are compared as well.
  EXPECT_EQ(cart, before);
  EXPECT_EQ(m68k_lpeek(0xFA0000), 0xABCDEF42u);
}

TEST_F(MemoryImages, DiagnosticCartridgeStartsAtOnce) {
  ASSERT_EQ(load_cart(Write("d.stc", Cart(CART_SIZE, 0xFA52235F, false)).c_str()), 0);
  // Execution begins at the long after the four-byte magic, without a reset by the test.
  EXPECT_EQ(pc, 0xFA0004u);
  EXPECT_EQ(prefetch_buf[0], 0x2222);  // the queue holds the new contents
}

}  // namespace

namespace {

// Files that are not images at all are refused before they are read: a device that never
// ends, a FIFO nobody writes (which would block), a folder. A TOS file longer than any ROM
// space is read only as far as the ROM reaches.
TEST_F(MemoryImages, OnlyRegularFilesAreReadAndNoFurtherThanTheRom) {
  const std::string fifo = dir_ + "/tos.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo, dir_}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(get_TOS_address(path.c_str()), 0);
    EXPECT_EQ(load_TOS(path.c_str()), 1);
    EXPECT_EQ(load_cart(path.c_str()), 1);
    EXPECT_EQ(cart, nullptr);
  }
  std::vector<uint8_t> big = Tos(4 * 0x40000, false, 0xE00000);
  // Marks the last byte that still fits in the 256 KB ROM space. The file goes on for another 768
  // KB.
  big[0x40000 - 1] = 0x77;
  ASSERT_EQ(load_TOS(Write("big.img", big).c_str()), 0);
  EXPECT_EQ(rom_addr, 0xE00000u);
  // The ROM image is stored backwards: the byte at offset n lies n bytes below Rom_End_minus_1,
  // here at n = 0x3FFFF.
  EXPECT_EQ(Rom_End_minus_1[-(0x40000 - 1)], 0x77);
  // A cartridge file one byte too long is refused, not cut.
  std::vector<uint8_t> long_cart = Cart(0x20000, 0xABCDEF42, true);
  long_cart.push_back(0);
  EXPECT_EQ(load_cart(Write("long.stc", long_cart).c_str()), 1);
}

}  // namespace
