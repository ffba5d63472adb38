// Boots a real TOS to its desktop: the image PLIXA_TEST_TOS names, else the free TOS of the
// shared data. Skipped only when that file is missing. The desktop is recognised from the
// picture alone: a menu bar at the top (a plain first line, text, a full-width rule under it)
// and, below it, at least two icons that break the desktop's fill pattern (the drives). With a
// host folder as drive C, TOS starts the program in its AUTO folder, whose file appears on the
// host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "boot/boot_machine.h"
#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/desktop.h"
#include "harness/floppy_images.h"
#include "harness/machine_power.h"
#include "harness/run_loop.h"
#include "harness/test_paths.h"
#include "storage/storage.h"
#include "support/host.h"
#include "video/video.h"

namespace {

constexpr int DESKTOP_FRAMES = 2000;  // the desktop shows up within this many frames
constexpr int CHECK_EVERY = 10;

// The ST screen as drawn, in the current resolution's pixels.
desktop::Screen drawn_screen()
{
  return {screen_res == 0 ? 320 : 640, screen_res == 2 ? 400 : 200, boot::screen_pixel};
}

struct Case {
  const char* name;
  int model;
  bool colour;
};

class TosBoot : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override
  {
    struct stat st;
    if (stat(image.c_str(), &st) != 0) GTEST_SKIP() << "no TOS image at " << image;
    setup.model = GetParam().model;
    setup.colour = GetParam().colour;
  }
  void TearDown() override
  {
    boot::power_off();
    pin_host_time_of_day(-1);
  }

  const std::string image = testpaths::tos_image();
  boot::Setup setup;  // the case's model and monitor
};

TEST_P(TosBoot, ReachesTheDesktopWithTheProcessorRunning)
{
  ASSERT_EQ(boot::power_on_image(image.c_str(), setup), "");

  std::set<uint32_t> pcs;  // where the processor was at each check
  std::string why = "not checked";
  int frame = 0;
  while (frame < DESKTOP_FRAMES && !why.empty()) {
    ASSERT_EQ(power::run_frames(CHECK_EVERY).frames, CHECK_EVERY) << "the run stopped near frame " << frame;
    frame += CHECK_EVERY;
    pcs.insert(pc);
    ASSERT_GT(boot::picture_width(), 0);
    why = desktop::why_not_desktop(drawn_screen());
  }
  EXPECT_EQ(why, "") << "no desktop after " << frame << " frames";
  EXPECT_FALSE(cpu_stopped && (sr & 0x0700) == 0x0700) << "halted: STOP with every interrupt masked";
  EXPECT_GT(pcs.size(), 1u) << "the processor is stuck at one address";
}

INSTANTIATE_TEST_SUITE_P(Models, TosBoot,
                         ::testing::Values(Case{"SteColour", VQ_STE, true},
                                           Case{"StfMonochrome", VQ_STF, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The run loop's event step and the harness's, which checks for interrupts and finds the next
// event after every event, bring the machine to the same cycle and state, TOS booting on a
// colour STE and a monochrome STF (both with interrupts of every kind). TOS sets its clock
// from the host's: both runs are given the same time of day.
TEST_P(TosBoot, RunLoopEventStepKeepsEveryCycle)
{
  setup.draw = false;
  constexpr int FRAMES = 300;
  pin_host_time_of_day(1798761540);
  ASSERT_EQ(boot::power_on_image(image.c_str(), setup), "");
  ASSERT_EQ(power::run_frames(FRAMES).frames, FRAMES);
  const run_loop::Point counted = run_loop::point();
  boot::power_off();
  ASSERT_EQ(boot::power_on_image(image.c_str(), setup), "");
  run_loop::run_frames(FRAMES);
  const run_loop::Point looped = run_loop::point();
  EXPECT_EQ(looped.time, counted.time);
  EXPECT_EQ(looped.pc, counted.pc);
  EXPECT_TRUE(looped == counted) << "registers or RAM differ";
}

TEST(TosBootHostDrive, RunsTheAutoFolderProgramOfAHostFolderDriveC)
{
  namespace fs = std::filesystem;
  const std::string image = testpaths::tos_image();
  struct stat st;
  if (stat(image.c_str(), &st) != 0) GTEST_SKIP() << "no TOS image at " << image;
  const fs::path c = testpaths::make_temp_dir();
  testpaths::put_auto_program(c, "storage/plixdos_prog", "WRITER.PRG");
  HardDiskMan = THardDiskManager();
  ASSERT_TRUE(HardDiskMan.NewDrive(c.c_str()));
  HardDiskMan.update_mount();

  ASSERT_EQ(boot::power_on_image(image.c_str()), "");
  for (int f = 0; f < 1500 && !fs::exists(c / "OUT.TXT"); f++)
    ASSERT_EQ(power::run_frames(1).frames, 1) << "the run stopped at frame " << f;
  boot::power_off();
  plixdos_close_all_files();
  std::ifstream in(c / "OUT.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "written by a program");

  HardDiskMan = THardDiskManager();
  HardDiskMan.update_mount();
  fs::remove_all(c);
}

// Two disks with the same boot sector (the same serial number): TOS has written to the first,
// its motor has stopped, and the second goes in at each phase of TOS's 16-frame poll of the
// drive; the program writes at once, or a second later. TOS must have seen the change and write
// the new disk's own directory, never the old one's; a write made while the disk is still going
// in fails as write-protected.
TEST(TosBootHostDrive, ADiskSwappedForOneWithTheSameSerialIsSeenBeforeTheNextWrite)
{
  namespace fs = std::filesystem;
  const std::string image = testpaths::tos_image();
  struct stat st;
  if (stat(image.c_str(), &st) != 0) GTEST_SKIP() << "no TOS image at " << image;
  for (int delay : {0, 60})
  for (int phase = 0; phase < 16; phase++) {
    SCOPED_TRACE("swap at " + std::to_string(phase) + " frames past a TOS poll cycle, write " +
                 std::to_string(delay) + " frames later");
    const fs::path c = testpaths::make_temp_dir();
    testpaths::put_auto_program(c, "boot/disk_swap_prog", "SWAP.PRG");
    for (auto [name, entry] : {std::pair{"one.st", (const char*)nullptr}, std::pair{"two.st", "OTHER   TXT"}}) {
      write_blank_disk(c / name, entry);
    }
    HardDiskMan = THardDiskManager();
    ASSERT_TRUE(HardDiskMan.NewDrive(c.c_str()));
    HardDiskMan.update_mount();

    ASSERT_EQ(boot::power_on_image(image.c_str()), "");
    ASSERT_EQ(boot::insert_disk(0, (c / "one.st").c_str()), "");
    int f = 0;
    for (; f < 3000 && !fs::exists(c / "READY"); f++) power::run_frames(1);
    ASSERT_TRUE(fs::exists(c / "READY")) << "the program did not write the first disk";
    power::run_frames(120 + phase);  // the motor is off: TOS polls the drives
    ASSERT_EQ(FloppyDrive[0].SetDisk((c / "two.st").c_str()), 0);  // with its media change
    power::run_frames(delay);
    power::write_ram_long(0x70000, 1);
    power::run_frames(400);
    const int32_t first_try = int32_t(power::read_ram_long(0x70004));
    EXPECT_TRUE(boot::power_off());
    plixdos_close_all_files();

    EXPECT_EQ(root_names(c / "one.st").count("FIRST   TXT"), 1u);
    const std::set<std::string> two = root_names(c / "two.st");
    EXPECT_EQ(two.count("FIRST   TXT"), 0u) << "the old disk's directory was written to the new one";
    EXPECT_EQ(two.count("OTHER   TXT"), 1u);
    EXPECT_EQ(two.count("SECOND  TXT"), 1u);
    // At once the disk may still be going in: the write is refused as write-protected (-13)
    // and the program's retry writes it.
    if (delay || first_try < 0) {
      EXPECT_EQ(first_try < 0 ? first_try : 0, delay ? 0 : -13) << first_try;
    }
    HardDiskMan = THardDiskManager();
    HardDiskMan.update_mount();
    fs::remove_all(c);
  }
}

}  // namespace
