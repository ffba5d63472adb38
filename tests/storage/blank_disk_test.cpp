// Blank disk images: valid FAT12 for every geometry the program makes, as mtools and the
// floppy controller read them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "core/core.h"
#include "harness/machine_power.h"
#include "shell/memory.h"
#include "tests/storage/zip_fixture.h"

namespace floppy_fixture {
namespace {

using BlankDisk = ZipTest;

// Makes blank images with DiskMan.CreateDiskImage and checks them from three sides: the boot
// sector and FAT bytes, mtools filling the disk and reading it back, and a program in the emulated
// machine reading the first two sectors through the floppy controller. Other tests cover refused
// geometries, a write that breaks off, the random serial and disks made on a detection request.
// Files go to the fixture's temporary folder, while the drives and the disk manager are globals
// that the tests put back themselves.
int le16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// Adds the sector's 256 big-endian words modulo 65536. The ST treats a boot sector as executable
// when this sum is 0x1234, so a blank disk must miss that value.
uint16_t boot_sum(const Bytes& b)
{
  uint16_t sum = 0;
  for (size_t i = 0; i < 512; i += 2) sum = uint16_t(sum + ((b[i] << 8) | b[i + 1]));
  return sum;
}

// Gives back the raw status of the shell, where 0 means success; the output of the tools is thrown
// away.
int run(const std::string& cmd) { return std::system(("MTOOLS_SKIP_CHECK=1 " + cmd + " >/dev/null 2>&1").c_str()); }

TEST_F(BlankDisk, EveryGeometryIsFat12ThatMtoolsFillsAndReadsBack)
{
  // Without this check a missing mcopy would also satisfy the test below that expects a copy to
  // fail.
  ASSERT_EQ(std::system("command -v mcopy >/dev/null 2>&1"), 0) << "mtools is not installed";
  const struct {
    const char* what;
    int sides, tracks, spt, fat;
  } cases[] = {
      {"720 KB", 2, 80, 9, 3},
      {"smallest custom disk", 1, 76, 8, 3},
      {"2000 sectors and more", 1, 86, 26, 5},
      {"largest disk: the FAT grows", 2, 86, 26, 7},
      {"smallest detection request that fits", 1, 16, 1, 3},
      {"detection request, two sides", 2, 10, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int sectors = c.sides * c.tracks * c.spt;
    const std::string img = path("blank.st");
    // The cases share one file name, so from the second on an existing image has to be replaced,
    // also by a smaller one.
    ASSERT_TRUE(DiskMan.CreateDiskImage(img.c_str(), sectors, c.spt, c.sides));
    const Bytes b = read_file(img);
    ASSERT_EQ(b.size(), size_t(sectors) * 512);
    EXPECT_EQ(b[0], 0xEB);
    EXPECT_EQ(b[1], 0x30);
    EXPECT_EQ(le16(b, 11), 512);
    EXPECT_EQ(le16(b, 19), sectors);
    EXPECT_EQ(le16(b, 22), c.fat);
    EXPECT_EQ(le16(b, 24), c.spt);
    EXPECT_EQ(le16(b, 26), c.sides);
    EXPECT_EQ(b[510], 0x97);
    EXPECT_EQ(b[511], 0xC7);
    // The first FAT follows the boot sector and the second follows the first: with 3 sectors per
    // FAT they start at bytes 512 and 2048. The first three bytes are the two reserved 12-bit
    // entries; the zero after them begins the free clusters.
    for (size_t fat_at : {size_t(512), size_t(512) * (1 + c.fat)})
      EXPECT_EQ(Bytes(b.begin() + long(fat_at), b.begin() + long(fat_at) + 4),
                (Bytes{0xF0, 0xFF, 0xFF, 0}));

    EXPECT_EQ(run("mdir -i " + img + " ::"), 0);
    // Takes off the boot sector, both FATs and 7 root directory sectors, with 2 sectors to a
    // cluster. 720 KB gives (1440 - 1 - 6 - 7) / 2 = 713 clusters; the 16-sector disk gives just
    // 1.
    const int clusters = (sectors - 1 - 2 * c.fat - 7) / 2;
    Bytes fill(size_t(clusters) * 1024);
    // i * 13 alone repeats every 256 bytes and would make all clusters alike; the second term
    // makes neighbours differ, so a swapped cluster shows.
    for (size_t i = 0; i < fill.size(); i++) fill[i] = uint8_t(i * 13 + i / 1024);
    write_file(path("fill.bin"), fill);
    EXPECT_EQ(run("mcopy -i " + img + " " + path("fill.bin") + " ::FILL.BIN"), 0);
    EXPECT_NE(run("mcopy -i " + img + " " + path("fill.bin") + " ::MORE.BIN"), 0)
        << "the file fills the disk";
    EXPECT_EQ(run("mcopy -n -i " + img + " ::FILL.BIN " + path("back.bin")), 0);
    EXPECT_EQ(read_file(path("back.bin")), fill);
    // Keeps a later case whose copy fails from comparing with this case's file.
    std::remove(path("back.bin").c_str());
  }
}

TEST_F(BlankDisk, TooSmallGeometriesAndUnwritableFilesAreRefused)
{
  // Boot sector, two 3-sector FATs and the root directory take 14 sectors, so 10 cannot hold them
  // and 14 leaves no room for data.
  EXPECT_FALSE(DiskMan.CreateDiskImage(path("tiny.st").c_str(), 10, 1, 1));
  EXPECT_FALSE(DiskMan.CreateDiskImage(path("tiny.st").c_str(), 14, 1, 1));
  EXPECT_NE(access(path("tiny.st").c_str(), F_OK), 0);
  EXPECT_FALSE(DiskMan.CreateDiskImage(path("no/such/folder.st").c_str(), 1440, 9, 2));

  // A write that fails half-way (file size limit) leaves no image behind.
  const std::string img = path("cut.st");
  // The limit is set in a child, because an ordinary process cannot raise a lowered hard limit
  // again.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // With the signal ignored, a write past the limit returns an error instead of killing the
    // child.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &lim);
    // The code is inverted: 0 means that the creation reported its failure. _exit keeps the child
    // from running the parent's exit handlers and flushing its buffers.
    _exit(DiskMan.CreateDiskImage(img.c_str(), 1440, 9, 2) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write is reported";
  EXPECT_NE(access(img.c_str(), F_OK), 0) << "the part-written image is removed";
}

TEST_F(BlankDisk, TwoImagesDifferOnlyInTheirSerialAndNoneIsExecutable)
{
  const std::string a = path("a.st"), b = path("b.st");
  write_file(a + ".plixabpb", text_bytes("[BPB]\nSides=1\n"));
  ASSERT_TRUE(DiskMan.CreateDiskImage(a.c_str(), 1440, 9, 2));
  ASSERT_TRUE(DiskMan.CreateDiskImage(b.c_str(), 1440, 9, 2));
  EXPECT_NE(access((a + ".plixabpb").c_str(), F_OK), 0) << "a stale side file goes";
  Bytes ia = read_file(a), ib = read_file(b);
  // Bytes 8 to 10 hold the serial. They must differ, and once blanked in both copies the rest must
  // match.
  EXPECT_NE(Bytes(ia.begin() + 8, ia.begin() + 11), Bytes(ib.begin() + 8, ib.begin() + 11));
  std::fill_n(ia.begin() + 8, 3, 0);
  std::fill_n(ib.begin() + 8, 3, 0);
  EXPECT_EQ(ia, ib);

  // A seed whose first serial would make the boot sector sum to 0x1234.
  const Bytes plain = ia;
  const uint16_t base = boot_sum(plain);
  unsigned seed = 0;
  // Repeats the three rand() draws of the serial for each seed until the sum would hit 0x1234.
  // Bytes 8 and 9 form one word and byte 10 is the high half of the next, hence the shifts. About
  // one seed in 65536 fits, so the limit is ample.
  for (; seed < 5000000; seed++) {
    srand(seed);
    const int s0 = rand() & 0xFF, s1 = rand() & 0xFF, s2 = rand() & 0xFF;
    if (uint16_t(base + ((s0 << 8) | s1) + (s2 << 8)) == 0x1234) break;
  }
  ASSERT_LT(seed, 5000000u);
  // The search has moved the generator on, so the seed is set once more before the image is made.
  srand(seed);
  ASSERT_TRUE(DiskMan.CreateDiskImage(a.c_str(), 1440, 9, 2));
  EXPECT_NE(boot_sum(read_file(a)), 0x1234) << "the serial is drawn again";
  srand(unsigned(time(nullptr)));
}

TEST_F(BlankDisk, DetectionRequestMakesAFreshDiskInDriveAAndNeverOverwrites)
{
  DiskMan.HomeFolder = dir.c_str();
  const Bytes mine = text_bytes("the user's own disk");
  write_file(path("GAME.st"), mine);
  // The name is taken, so the file becomes "GAME (2).st" while the disk keeps the plain name.
  GUIEmudetectCreateDisk("GAME", 1, 40, 10);
  EXPECT_EQ(read_file(path("GAME.st")), mine);
  EXPECT_STREQ(FloppyDrive[0].GetDisk().c_str(), path("GAME (2).st").c_str());
  EXPECT_STREQ(FloppyDrive[0].DiskName.c_str(), "GAME");
  EXPECT_EQ(FloppyDrive[0].Sides, 1);
  EXPECT_EQ(FloppyDrive[0].SectorsPerTrack, 10);
  EXPECT_EQ(FloppyDrive[0].TracksPerSide, 40);
  FloppyDrive[0].RemoveDisk(false);
  // An empty name, or one that could lead out of the home folder or into a subfolder, makes no
  // disk. The drive was emptied first so that the check means something.
  for (const char* bad : {"", "../escape", "sub/name", ".."}) {
    SCOPED_TRACE(bad);
    GUIEmudetectCreateDisk(bad, 2, 80, 9);
    EXPECT_TRUE(FloppyDrive[0].Empty());
  }
  EXPECT_NE(access((dir + "/../escape.st").c_str(), F_OK), 0);
  DiskMan.HomeFolder = "";
}

TEST_F(BlankDisk, TheFloppyControllerReadsTheBootSectorAndFat)
{
  const std::string img = path("boot.st");
  ASSERT_TRUE(DiskMan.CreateDiskImage(img.c_str(), 1440, 9, 2));
  const Bytes file = read_file(img);
  power::Setup setup;
  setup.model = 1;
  setup.rom = "storage/blank_disk_rom";
  power::power_on_machine(setup);
  ASSERT_EQ(FloppyDrive[0].SetDisk(img.c_str()), 0);
  floppy_mediach[0] = 0;
  // The test program sets the long at 0x710 to 1 when it is done; 400 frames bound the wait.
  for (int frames = 0; frames < 400 && power::read_ram_long(0x710) != 1; ++frames)
    power::run_frames(1);
  ASSERT_EQ(power::read_ram_long(0x710), 1u) << "the program did not finish";
  const uint32_t status = power::read_ram_long(0x700);
  // The top byte is the status of the boot sector read and the next that of the FAT read. Bit 1 is
  // masked out; of the others just bit 7 may be set, so an error bit fails the test.
  EXPECT_EQ((status >> 24) & 0xFD, 0x80u) << "boot sector read";
  EXPECT_EQ((status >> 16) & 0xFD, 0x80u) << "FAT sector read";
  Bytes ram(1024);
  // Emulated memory runs downwards in host memory, so it is copied byte by byte with a negative
  // index.
  for (int i = 0; i < 1024; ++i) ram[size_t(i)] = Mem_End_minus_1[-int64_t(0x10000 + i)];
  EXPECT_EQ(ram, Bytes(file.begin(), file.begin() + 1024));
  EXPECT_EQ(Bytes(ram.begin() + 512, ram.begin() + 515), (Bytes{0xF0, 0xFF, 0xFF}));
  FloppyDrive[0].RemoveDisk(false);
  power::power_off();
}

}  // namespace
}  // namespace floppy_fixture
