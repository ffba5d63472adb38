// A 68000 program reads a sector of the test's image through the I/O map and writes one back,
// in both timing modes; after the disk leaves the drive the host file holds the new sector.
#include "core/core.h"
#include "harness/machine_power.h"
#include "shell/memory.h"
#include "tests/storage/floppy_fixtures.h"

namespace {

using namespace floppy_fixture;

using FdcProgram = FloppyTest;

TEST_F(FdcProgram, ReadsAndWritesSectorsThroughTheRegisters)
{
  const bool saved_instant = floppy_instant_sector_access;
  Bytes img = fat12_image(80, 9, 2);
  auto sector = [](const Bytes& b, int track, int n) {
    const size_t at = ((size_t(track) * 2) * 9 + n - 1) * 512;
    return Bytes(b.begin() + at, b.begin() + at + 512);
  };
  int frames_taken[2] = {0, 0};
  for (bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "accurate" : "instant");
    std::string p = make(accurate ? "slow.st" : "fast.st", img);
    power::Setup setup;
    setup.model = 1;  // STF
    setup.rom = "storage/fdc_rom";
    power::power_on_machine(setup);
    floppy_instant_sector_access = !accurate;
    ASSERT_EQ(FloppyDrive[0].SetDisk(p.c_str()), 0);
    floppy_mediach[0] = 0;
    int frames = 0;
    while (frames < 400 && power::read_ram_long(0x710) != 1) {
      power::run_frames(1);
      ++frames;
    }
    frames_taken[accurate] = frames;
    ASSERT_EQ(power::read_ram_long(0x710), 1u) << "the program did not finish";
    const uint32_t status = power::read_ram_long(0x700);
    EXPECT_EQ((status >> 24) & 0x19, 0u) << "seek: busy or seek error";
    EXPECT_EQ((status >> 16) & 0xFD, 0x80u) << "read";
    EXPECT_EQ((status >> 8) & 0xFD, 0x80u) << "write";
    EXPECT_EQ(floppy_head_track[0], 5);
    Bytes read(512);
    for (int i = 0; i < 512; ++i) read[size_t(i)] = Mem_End_minus_1[-int64_t(0x10000 + i)];
    EXPECT_EQ(read, sector(img, 5, 2));

    EXPECT_TRUE(FloppyDrive[0].RemoveDisk(false));
    Bytes expected = sector(img, 5, 2);
    for (auto& b : expected) b = uint8_t(~b);
    EXPECT_EQ(sector(read_file(p), 5, 3), expected);
    EXPECT_EQ(sector(read_file(p), 5, 4), sector(img, 5, 4));
    power::power_off();
  }
  // Spin-up alone is six turns of the disk, 60 frames, with real drive timing.
  EXPECT_LT(frames_taken[0], 10);
  EXPECT_GT(frames_taken[1], 60);
  floppy_instant_sector_access = saved_instant;
}

}  // namespace
