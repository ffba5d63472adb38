// One disk image in both drives under a real TOS: the second insertion is refused, by the same
// name or another one, so that a program writing to A, then B, then A again keeps each disk's
// files whole. Two drives on one file would each write through their own FAT and directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boot/boot_machine.h"
#include "harness/floppy_images.h"
#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "storage/storage.h"

namespace {

namespace fs = std::filesystem;

// The bytes of the root-directory file NAME (8.3, 11 characters) of a blank_disk image: its
// first cluster, cut to its length. Empty when there is no such file.
std::string root_file(const fs::path& image, const std::string& name)
{
  std::ifstream in(image, std::ios::binary);
  const std::vector<char> d((std::istreambuf_iterator<char>(in)), {});
  for (size_t e = 11 * 512; e < 18 * 512 && e + 32 <= d.size(); e += 32) {
    if (std::string(&d[e], 11) != name) continue;
    const unsigned cluster = uint8_t(d[e + 26]) | uint8_t(d[e + 27]) << 8;
    const unsigned size = uint8_t(d[e + 28]) | uint8_t(d[e + 29]) << 8;
    // Data from sector 18 on, two sectors a cluster, the first being cluster 2.
    const size_t at = (18 + (size_t(cluster) - 2) * 2) * 512;
    if (cluster < 2 || size > 1024 || at + size > d.size()) return "bad entry";
    return std::string(&d[at], size);
  }
  return "";
}

TEST(SameDiskInBothDrives, AProgramWritingABAKeepsEachDiskWhole)
{
  const std::string image = testpaths::tos_image();
  struct stat st;
  if (stat(image.c_str(), &st) != 0) GTEST_SKIP() << "no TOS image at " << image;
  const fs::path c = testpaths::make_temp_dir();
  testpaths::put_auto_program(c, "boot/same_disk_prog", "SAME.PRG");
  write_blank_disk(c / "a.st", nullptr);
  write_blank_disk(c / "other.st", nullptr);
  fs::create_hard_link(c / "a.st", c / "link.st");
  HardDiskMan = THardDiskManager();
  ASSERT_TRUE(HardDiskMan.NewDrive(c.c_str()));
  HardDiskMan.update_mount();

  ASSERT_EQ(boot::power_on_image(image.c_str()), "");
  ASSERT_EQ(boot::insert_disk(0, (c / "a.st").c_str()), "");
  ASSERT_EQ(boot::insert_disk(1, (c / "other.st").c_str()), "");
  for (const char* name : {"a.st", "link.st"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(boot::insert_disk(1, (c / name).c_str()), (c / name).string() + ": already in the other drive");
  }
  EXPECT_STREQ(FloppyDrive[1].GetDisk().c_str(), (c / "other.st").c_str()) << "drive B keeps its disk";
  int f = 0;
  for (; f < 3000 && !fs::exists(c / "DONE"); f++) power::run_frames(1);
  EXPECT_TRUE(fs::exists(c / "DONE")) << "the program did not end";
  EXPECT_TRUE(boot::power_off());
  plixdos_close_all_files();

  EXPECT_EQ(root_file(c / "a.st", "ONE     TXT"), "one!");
  EXPECT_EQ(root_file(c / "a.st", "THREE   TXT"), "3333");
  EXPECT_EQ(root_file(c / "a.st", "TWO     TXT"), "");
  EXPECT_EQ(root_file(c / "other.st", "TWO     TXT"), "two!");
  HardDiskMan = THardDiskManager();
  HardDiskMan.update_mount();
  fs::remove_all(c);
}

}  // namespace
