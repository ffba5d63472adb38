// What a host folder holds beyond plain files, as an ST program under the free TOS meets it
// through drive C (tests/storage/host_folder_prog.s, run from C:\AUTO): a FIFO or a device
// node is neither listed nor opened and no call waits on one; host names that differ only in
// case are one ST name; a large folder lists at a cost in step with its size. The program's
// Fcreate of C:\FIFO and C:\NULL makes plain files where the folder has no such names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "boot/boot_machine.h"
#include "harness/cpu_time.h"
#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "storage/plixdos_internal.h"
#include "storage/storage.h"

namespace {

namespace fs = std::filesystem;

// The program's results (see host_folder_prog.s).
constexpr uint32_t RES = 0x60000, GO = RES + 0x74, LISTING = RES + 0x78, DONE = RES + 0x7C, COUNT = RES + 0x80,
                   ENDED = RES + 0x84, NAMES = RES + 0x100, DONE_MARK = 0xD0E0D0E0;
constexpr int LISTED_KEPT = 64;  // the program caps a listing at 20000 entries
// The rows of its tries: the open's D0, the read's or write's D0, the bytes read.
enum Row : uint32_t { OPEN_FIFO = 0x00, OPEN_ZERO = 0x10, CREATE_NULL = 0x20, WRITE_NULL = 0x30,
                      OPEN_ABC = 0x40, CREATE_FIFO = 0x50, OPEN_WILD = 0x60 };
constexpr int BOOT_FRAMES = 3000;  // TOS reaches the AUTO program well within this

struct Listed {
  int attr;
  uint32_t size;
};

class HostFolder : public ::testing::Test {
protected:
  void SetUp() override
  {
    struct stat st;
    if (stat(image.c_str(), &st) != 0) GTEST_SKIP() << "no TOS image at " << image;
    c = testpaths::make_temp_dir();
    testpaths::put_auto_program(c, "storage/host_folder_prog", "LIST.PRG");
    saved_read_is_rb = plixdos_comline_read_is_rb;
  }
  void TearDown() override
  {
    if (c.empty()) return;
    boot::power_off();
    plixdos_close_all_files();
    plixdos_comline_read_is_rb = saved_read_is_rb;
    HardDiskMan = THardDiskManager();
    HardDiskMan.update_mount();
    fs::remove_all(c);
  }

  void Write(const std::string& name, const std::string& text)
  {
    std::ofstream(c / name, std::ios::binary) << text;
  }
  // The folder's own time stamp an hour back, as for a folder not touched lately.
  void AgeFolder()
  {
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, c.c_str(), times, 0), 0) << std::strerror(errno);
  }
  void PowerOn()
  {
    HardDiskMan = THardDiskManager();
    ASSERT_TRUE(HardDiskMan.NewDrive(c.c_str()));
    HardDiskMan.update_mount();
    ASSERT_EQ(boot::power_on_image(image.c_str()), "");
  }
  // Runs until the program says it is done, at most FRAMES frames.
  void RunUntil(uint32_t at, uint32_t value, int frames = BOOT_FRAMES)
  {
    for (int f = 0; f < frames && power::read_ram_long(at) != value; f++)
      ASSERT_EQ(power::run_frames(1).frames, 1) << "the run stopped at frame " << f;
  }
  // Runs until the program is ready to list.
  void RunToListing()
  {
    PowerOn();
    RunUntil(LISTING, 1);
    ASSERT_EQ(power::read_ram_long(LISTING), 1u) << "the program did not reach its listing";
  }
  void Run()
  {
    RunToListing();
    power::write_ram_long(GO, 1);
    RunUntil(DONE, DONE_MARK);
    ASSERT_EQ(power::read_ram_long(DONE), DONE_MARK) << "the program did not finish";
  }

  int32_t Result(uint32_t row, int i) { return int32_t(power::read_ram_long(RES + row + 4 * uint32_t(i))); }
  std::string BytesRead(uint32_t row)
  {
    const std::vector<uint8_t> b = boot::ram_bytes(RES + row + 8, 4);
    return std::string(b.begin(), b.end());
  }
  // The entries the listing returned, by name (the first LISTED_KEPT of them).
  std::map<std::string, Listed> Listing()
  {
    std::map<std::string, Listed> out;
    const int n = std::min<int>(int(power::read_ram_long(COUNT)), LISTED_KEPT);
    for (int i = 0; i < n; i++) {
      const std::vector<uint8_t> e = boot::ram_bytes(NAMES + 20 * uint32_t(i), 20);
      const std::string name(reinterpret_cast<const char*>(e.data()), strnlen(reinterpret_cast<const char*>(e.data()), 14));
      out[name] = {e[14], uint32_t(e[16]) << 24 | uint32_t(e[17]) << 16 | uint32_t(e[18]) << 8 | e[19]};
    }
    return out;
  }
  void ExpectListingEnds(size_t entries)
  {
    std::string names;
    for (const auto& [name, e] : Listing()) names += " " + name;
    EXPECT_EQ(power::read_ram_long(COUNT), entries) << "entries returned:" << names;
    EXPECT_EQ(int32_t(power::read_ram_long(ENDED)), -49) << "the answer that ended the listing";
  }

  const std::string image = testpaths::tos_image();
  fs::path c;
  bool saved_read_is_rb = false;
};

TEST_F(HostFolder, AFifoIsNeitherListedNorOpenedAndNothingWaitsOnIt)
{
  for (const bool read_only_open : {false, true}) {
    SCOPED_TRACE(read_only_open ? "Fopen for reading opens read-only" : "Fopen opens for update");
    ASSERT_EQ(mkfifo((c / "FIFO").c_str(), 0666), 0) << std::strerror(errno);
    ASSERT_EQ(mkfifo((c / "PIPE.DAT").c_str(), 0666), 0) << std::strerror(errno);
    Write("PLAIN.DAT", "data");
    // Both ends held here, with bytes waiting, so that serving the FIFO shows as answers
    // rather than as a program that waits for ever.
    const int fifo = open((c / "FIFO").c_str(), O_RDWR | O_NONBLOCK);
    const int pipe = open((c / "PIPE.DAT").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(write(fifo, "fifo", 4), 4);
    ASSERT_EQ(write(pipe, "pipe", 4), 4);
    plixdos_comline_read_is_rb = read_only_open;
    Run();

    EXPECT_EQ(Result(OPEN_FIFO, 0), -33) << "Fopen of the FIFO";
    EXPECT_EQ(Result(CREATE_FIFO, 0), -36) << "Fcreate over the FIFO";
    EXPECT_GE(Result(OPEN_WILD, 0), PLIXDOS_FIRST_HANDLE) << "Fopen of *.DAT";
    EXPECT_EQ(BytesRead(OPEN_WILD), "data") << "*.DAT is the plain file";
    ExpectListingEnds(3);
    const std::map<std::string, Listed> listed = Listing();
    for (const char* name : {"AUTO", "PLAIN.DAT", "NULL"}) EXPECT_EQ(listed.count(name), 1u) << name;
    char back[16] = {};
    EXPECT_EQ(read(fifo, back, sizeof back), 4);
    EXPECT_STREQ(back, "fifo") << "the FIFO's bytes stay where they were";
    struct stat st;
    EXPECT_TRUE(stat((c / "FIFO").c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
    close(fifo);
    close(pipe);

    boot::power_off();
    plixdos_close_all_files();
    fs::remove(c / "FIFO");
    fs::remove(c / "PIPE.DAT");
  }
}

TEST_F(HostFolder, DeviceNodesAreNeitherListedNorOpened)
{
  // The nodes of the host's own zero and null devices, under other names.
  for (const auto& [name, minor] : {std::pair{"ZERO", 5}, std::pair{"NULL", 3}}) {
    if (mknod((c / name).c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
      GTEST_SKIP() << "device nodes cannot be made here: " << std::strerror(errno);
  }
  Run();

  EXPECT_EQ(Result(OPEN_ZERO, 0), -33) << "Fopen of the zero device";
  EXPECT_EQ(Result(CREATE_NULL, 0), -36) << "Fcreate over the null device";
  EXPECT_EQ(Result(WRITE_NULL, 0), -33) << "Fopen of the null device for writing";
  ExpectListingEnds(2);
  const std::map<std::string, Listed> listed = Listing();
  for (const char* name : {"AUTO", "FIFO"}) EXPECT_EQ(listed.count(name), 1u) << name;
  for (const char* name : {"ZERO", "NULL"}) {
    struct stat st;
    EXPECT_TRUE(stat((c / name).c_str(), &st) == 0 && S_ISCHR(st.st_mode)) << name << " was replaced";
  }
}

TEST_F(HostFolder, HostNamesDifferingOnlyInCaseAreOneStName)
{
  const std::map<std::string, std::string> files = {
      {"abc.txt", "lower case"}, {"ABC.TXT", "UPPER"}, {"Abc.Txt", "Mixed spelling"}};
  for (const auto& [name, text] : files) Write(name, text);
  Run();

  ExpectListingEnds(4);
  const std::map<std::string, Listed> listed = Listing();
  ASSERT_EQ(listed.count("ABC.TXT"), 1u);
  ASSERT_GE(Result(OPEN_ABC, 0), PLIXDOS_FIRST_HANDLE) << "Fopen of ABC.TXT";
  // The file the listing describes is the one the name opens.
  const std::string opened = BytesRead(OPEN_ABC);
  int described = 0;
  for (const auto& [name, text] : files)
    if (text.compare(0, 4, opened) == 0) described += listed.at("ABC.TXT").size == text.size();
  EXPECT_EQ(described, 1) << "opened \"" << opened << "\", listed " << listed.at("ABC.TXT").size << " bytes";
}

TEST_F(HostFolder, ALargeFolderListsAtACostInStepWithItsSize)
{
  constexpr int FILES = 3000;
  // Far above what reading the folder once takes even sanitized, far below what reading it
  // again at every entry takes.
  constexpr double CPU_BOUND_S = 4.0;
  for (int i = 0; i < FILES; i++) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", i);
    Write(name, "x");
  }
  // The program's Fcreates then empty files that are there and leave the folder as it was.
  Write("FIFO", "");
  Write("NULL", "");
  AgeFolder();
  RunToListing();
  const double start = cpu_ms() / 1000;
  power::write_ram_long(GO, 1);
  while (power::read_ram_long(DONE) != DONE_MARK && cpu_ms() / 1000 - start < CPU_BOUND_S)
    ASSERT_EQ(power::run_frames(1).frames, 1);
  const double spent = cpu_ms() / 1000 - start;
  ASSERT_EQ(power::read_ram_long(DONE), DONE_MARK) << "not listed within " << CPU_BOUND_S << " s of CPU time";
  EXPECT_LT(spent, CPU_BOUND_S);
  ExpectListingEnds(FILES + 3);
  std::printf("listed %d entries in %.3f s of CPU time\n", FILES + 3, spent);
}

}  // namespace
