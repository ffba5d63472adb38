// Boots the TOS image that PLIXA_TEST_TOS names: after a few hundred frames the picture is no
// longer blank and the processor still runs; with a host folder as drive C, TOS starts the
// program in its AUTO folder, whose file appears on the host. Skipped when the variable is not
// set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "boot/boot_machine.h"
#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "storage/storage.h"

namespace {

TEST(TosBoot, BootsToAPictureWithTheProcessorRunning)
{
  const char* tos = std::getenv("PLIXA_TEST_TOS");
  if (!tos || !*tos) GTEST_SKIP() << "PLIXA_TEST_TOS names no TOS image";
  ASSERT_EQ(boot::power_on_image(tos), "");

  std::set<uint32_t> pcs;  // where the processor was at each frame end
  for (int f = 0; f < 400; f++) {
    ASSERT_EQ(power::run_frames(1).frames, 1) << "the run stopped at frame " << f;
    pcs.insert(pc);
  }
  EXPECT_FALSE(cpu_stopped && (sr & 0x0700) == 0x0700) << "halted: STOP with every interrupt masked";
  EXPECT_GT(pcs.size(), 1u) << "the processor is stuck at one address";

  const int w = boot::picture_width(), h = boot::picture_height();
  ASSERT_GT(w, 0);
  std::set<uint32_t> colours;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) colours.insert(boot::picture_pixel(x, y));
  EXPECT_GT(colours.size(), 1u) << "the picture is one plain colour";
  boot::power_off();
}

TEST(TosBoot, RunsTheAutoFolderProgramOfAHostFolderDriveC)
{
  namespace fs = std::filesystem;
  const char* tos = std::getenv("PLIXA_TEST_TOS");
  if (!tos || !*tos) GTEST_SKIP() << "PLIXA_TEST_TOS names no TOS image";
  const fs::path c = testpaths::make_temp_dir();
  fs::create_directory(c / "AUTO");
  const std::vector<unsigned char> prog = testpaths::load_m68k_binary("storage/plixdos_prog");
  std::ofstream(c / "AUTO" / "WRITER.PRG", std::ios::binary)
      .write(reinterpret_cast<const char*>(prog.data()), std::streamsize(prog.size()));
  HardDiskMan = THardDiskManager();
  ASSERT_TRUE(HardDiskMan.NewDrive(c.c_str()));
  HardDiskMan.update_mount();

  ASSERT_EQ(boot::power_on_image(tos), "");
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

}  // namespace
