// The boot ROM (boot_rom.s) walks TOS's power-on path on the whole machine: memory sizing,
// bus error, MFP and ACIA set-up, keyboard reset, video, and the boot sector read from
// drive A. Each case checks what it left in RAM and the boxes it drew on screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "boot/boot_machine.h"
#include "core/core.h"
#include "harness/floppy_images.h"
#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "storage/storage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Where the ROM leaves its results.
constexpr uint32_t PHYSTOP = 0x700, MMUCONF = 0x704, BUSERR = 0x705, IKBDBYTE = 0x706;
constexpr uint32_t FDCSTAT = 0x707, BOOTSUM = 0x70A, DONE = 0x70C, PASSED = 0x718;
constexpr uint32_t FDCINTS = 0x71C;
constexpr uint32_t BUFFER = 0x2000;
constexpr uint32_t DONE_MARK = 0x600DB007;
enum { BOX_MEMORY = 1, BOX_BUS_ERROR = 2, BOX_KEYBOARD = 4, BOX_READ = 8, BOX_BOOTABLE = 16 };
constexpr int BOXES = 5;

uint32_t ram_long(uint32_t a)
{
  Bytes b = boot::ram_bytes(a, 4);
  return uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
}
uint8_t ram_byte(uint32_t a) { return boot::ram_bytes(a, 1)[0]; }

// A double-sided 720 KB disk whose every byte depends on its position; the boot sector's
// words sum to 0x1234 when BOOTABLE, to something else otherwise.
Bytes make_disk(bool bootable)
{
  Bytes d(80 * 2 * 9 * 512);
  for (size_t i = 0; i < d.size(); i++) d[i] = uint8_t(i * 7 + (i >> 9));
  const uint8_t bpb[] = {0x60, 0x38, 'P', 'L', 'I', 'X', 'A', 0, 0x12, 0x34, 0x56,  // OEM, serial
                         0x00, 0x02, 2, 1, 0, 2, 112, 0, 0xA0, 0x05, 0xF9, 5, 0, 9, 0, 2, 0};
  std::copy(std::begin(bpb), std::end(bpb), d.begin());
  set_boot_checksum(d, bootable);
  return d;
}

class BootRom : public ::testing::Test {
protected:
  void TearDown() override
  {
    floppy_instant_sector_access = saved_instant;
    boot::power_off();
    RemoveDisk();
  }

  // The disk file and its folder.
  void RemoveDisk()
  {
    if (disk_path.empty()) return;
    std::remove(disk_path.c_str());
    std::remove(disk_path.substr(0, disk_path.rfind('/')).c_str());
    disk_path.clear();
  }

  // Powers on from the boot ROM, with DISK in drive A when it is not empty, and runs until
  // the ROM is done (at most 400 frames).
  void Boot(const boot::Setup& setup, const Bytes& disk)
  {
    std::string err = boot::power_on_image(testpaths::m68k_binary("boot/boot_rom").c_str(), setup);
    ASSERT_EQ(err, "");
    if (!disk.empty()) {
      disk_path = testpaths::make_temp_dir() + "/boot.st";
      FILE* f = std::fopen(disk_path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(std::fwrite(disk.data(), 1, disk.size(), f), disk.size());
      std::fclose(f);
      ASSERT_EQ(boot::insert_disk(0, disk_path.c_str()), "");
    }
    for (frames = 0; frames < 400 && ram_long(DONE) != DONE_MARK; frames++) power::run_frames(1);
    ASSERT_EQ(ram_long(DONE), DONE_MARK) << "the ROM did not finish";
    power::run_frames(2);  // the finished boxes reach a drawn frame
  }

  // A pixel of the middle column of box N, DY lines below its top.
  uint32_t BoxPixel(int n, int dy = 16) { return boot::screen_pixel(16 + 48 * n + 16, 84 + dy); }

  std::string disk_path;
  int frames = 0;  // the ROM took to finish
  const bool saved_instant = floppy_instant_sector_access;
};

struct Case {
  const char* name;
  int model;
  bool disk, bootable;
  bool drive_timing;  // the read takes as long as on a real drive, else it is instant
  uint32_t phystop;
  uint8_t mmu_config;
  int passed;
};

TEST_F(BootRom, SizesMemoryReadsTheBootSectorAndDrawsItsResults)
{
  const int all = BOX_MEMORY | BOX_BUS_ERROR | BOX_KEYBOARD;
  const Case cases[] = {
      {"STE, bootable disk", VQ_STE, true, true, false, 0x100000, 0x05, all | BOX_READ | BOX_BOOTABLE},
      {"STF, plain disk", VQ_STF, true, false, false, 0x100000, 0x05, all | BOX_READ},
      {"STF at 8 MHz, bootable disk at drive speed", VQ_STF_8MHZ, true, true, true, 0x100000, 0x05,
       all | BOX_READ | BOX_BOOTABLE},
      {"Mega ST4, no disk", VQ_MEGA_ST4, false, false, false, 0x400000, 0x0A, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot::Setup setup;
    setup.model = c.model;
    Bytes disk = c.disk ? make_disk(c.bootable) : Bytes();
    floppy_instant_sector_access = !c.drive_timing;
    Boot(setup, disk);
    if (HasFatalFailure()) return;

    EXPECT_EQ(ram_long(PHYSTOP), c.phystop);
    EXPECT_EQ(ram_byte(MMUCONF), c.mmu_config);
    EXPECT_NE(ram_byte(BUSERR), 0) << "no bus error past the MMU's reach";
    EXPECT_EQ(ram_byte(IKBDBYTE), 0xF1) << "the keyboard processor's reset reply";
    EXPECT_EQ(int(ram_long(PASSED)), c.passed);
    EXPECT_EQ(ram_long(FDCINTS), 2u) << "controller interrupts taken: Restore and Read Sector";
    if (c.drive_timing) {
      EXPECT_GT(frames, 60) << "spin-up alone is six turns of the disk";
    }
    if (c.disk) {
      EXPECT_EQ(ram_byte(FDCSTAT) & 0x1C, 0) << "controller status after the read";
      EXPECT_EQ(boot::ram_bytes(BUFFER, 512), Bytes(disk.begin(), disk.begin() + 512));
      EXPECT_EQ(ram_long(BOOTSUM) >> 16, c.bootable ? 0x1234u : 0x1235u);
    }

    ASSERT_GE(boot::picture_width(), 320);
    EXPECT_EQ(boot::screen_pixel(4, 4), 0u) << "background";
    for (int n = 0; n < BOXES; n++) {
      SCOPED_TRACE("box " + std::to_string(n));
      const uint32_t p = BoxPixel(n);
      const bool green = (p & 0xFF00) && !(p & 0xFF0000), red = (p & 0xFF0000) && !(p & 0xFF00);
      EXPECT_TRUE((c.passed >> n & 1) ? green : red) << std::hex << p;
      EXPECT_EQ(BoxPixel(n, -1), 0u) << "above the box";
    }
    boot::power_off();
    RemoveDisk();
  }
}

// On a monochrome monitor the ROM picks high resolution: solid boxes passed, hatched failed.
TEST_F(BootRom, MonochromeMonitorGetsHighResolutionBoxes)
{
  boot::Setup setup;
  setup.colour = false;
  Boot(setup, make_disk(false));
  if (HasFatalFailure()) return;
  EXPECT_EQ(int(ram_long(PASSED)), BOX_MEMORY | BOX_BUS_ERROR | BOX_KEYBOARD | BOX_READ);
  ASSERT_GE(boot::picture_width(), 640);
  ASSERT_GE(boot::picture_height(), 400);
  const uint32_t background = boot::screen_pixel(4, 4);
  for (int n = 0; n < BOXES; n++) {
    SCOPED_TRACE("box " + std::to_string(n));
    const int x = 16 + 48 * n + 8, y = 84 + 16;
    int lit = 0;
    for (int dx = 0; dx < 16; dx++) lit += boot::screen_pixel(x + dx, y) != background;
    EXPECT_EQ(lit, n < 4 ? 16 : 8) << "pixels of the box drawn";
  }
}

}  // namespace
