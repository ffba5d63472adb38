// The host refuses a write (a file-size limit, which holds for root too, stands in for a full
// disk): the ST program that wrote learns it, nothing is left half-made, and a disk whose
// changes went nowhere says so. Image lengths beyond any disk are refused, not cut to one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "harness/file_size_limit.h"
#include "harness/machine_power.h"
#include "storage/plixdos_fixture.h"
#include "storage/plixdos_internal.h"
#include "tests/storage/floppy_fixtures.h"

namespace {

namespace fs = std::filesystem;
namespace ff = floppy_fixture;
using ff::Bytes;

// The GEMDOS program's hand-shake with the test.
constexpr uint32_t WAITING = 0x1FFF8, GO = 0x1FFF4;

class HostFaults : public plixdos_fixture::PlixdosMachine {
protected:
  void SetUp() override
  {
    PlixdosMachine::SetUp();
    saved_write_dir = WriteDir;
    WriteDir = base.string().c_str();
    for (auto& d : FloppyDrive) d.RemoveDisk(true);
    floppy_mediach[0] = floppy_mediach[1] = 0;
  }
  void TearDown() override
  {
    for (auto& d : FloppyDrive) d.RemoveDisk(true);
    WriteDir = saved_write_dir;
    PlixdosMachine::TearDown();
  }
  std::string image(const std::string& name, const Bytes& b)
  {
    const std::string p = (base / name).string();
    ff::write_file(p, b);
    return p;
  }
  int temp_files() const
  {
    int n = 0;
    for (auto& e : fs::directory_iterator(base)) n += e.path().extension() == ".TMP";
    return n;
  }
  // Sector N of TRACK, side 0, of an 80-track double-sided image file.
  static Bytes sector(const Bytes& img, int track, int n)
  {
    const size_t at = ((size_t(track) * 2) * 9 + n - 1) * 512;
    return Bytes(img.begin() + long(at), img.begin() + long(at + 512));
  }

  EasyStr saved_write_dir;
};

TEST_F(HostFaults, AWriteTheHostRefusesIsNeverReportedAsDone)
{
  const Bytes disk = ff::fat12_image(80, 9, 2);
  std::string st;  // the image file, made afresh for every case
  const struct Case {
    const char* what;
    size_t limit;                       // bytes a file may reach while ACT runs; 0: no limit
    std::function<void()> act;          // runs under the limit
    std::function<void(const std::string&)> check;  // what was printed meanwhile
  } cases[] = {
      {"Write Sector beyond what the host stores: record not found, reported, file as it was",
       40960,
       [&] {
         power::Setup s;
         s.model = 1;
         s.rom = "storage/fdc_rom";  // writes sector 3 of cylinder 5, at 47104
         power::power_on_machine(s);
         floppy_instant_sector_access = true;
         ASSERT_EQ(FloppyDrive[0].SetDisk(st.c_str()), 0);
         floppy_mediach[0] = 0;
         for (int f = 0; f < 200 && power::read_ram_long(0x710) != 1; f++) power::run_frames(1);
         ASSERT_EQ(power::read_ram_long(0x710), 1u) << "the program did not finish";
       },
       [&](const std::string& out) {
         EXPECT_EQ((power::read_ram_long(0x700) >> 8) & 0xFD, 0x90u) << "Write Sector status";
         EXPECT_NE(out.find("File error - re-inserting disk A\n"), std::string::npos) << out;
         FloppyDrive[0].RemoveDisk(false);
         EXPECT_EQ(sector(ff::read_file(st), 5, 3), sector(disk, 5, 3));
       }},
      {"GEMDOS Fwrite and Fclose whose bytes cannot be stored answer -36", 100,
       [&] {
         PowerOn("storage/plixdos_write_faults");
         for (int f = 0; f < 50 && power::read_ram_long(WAITING) != 1; f++) power::run_frames(1);
         ASSERT_EQ(power::read_ram_long(WAITING), 1u) << "the program did not reach its close";
         // Fwrite sends its bytes out before it answers: bytes put into the host's buffer
         // behind the program's back leave its Fclose something to write that the limit refuses.
         const int h = Result(3);
         ASSERT_TRUE(h >= PLIXDOS_FIRST_HANDLE && h <= PLIXDOS_LAST_HANDLE && plixdos_file[h].f) << h;
         std::fputs(std::string(200, 'B').c_str(), plixdos_file[h].f);
         power::write_ram_long(GO, 1);
         RunToDone();
       },
       [&](const std::string&) {
         EXPECT_GE(Result(0), PLIXDOS_FIRST_HANDLE) << "Fcreate";
         EXPECT_EQ(Result(1), -36) << "Fwrite of 200 bytes with room for 100";
         EXPECT_EQ(Result(4), 20) << "Fwrite with room";
         EXPECT_EQ(Result(5), -36) << "Fclose that cannot write its last bytes";
         EXPECT_EQ(ff::read_file((c / "TAIL.DAT").string()).size(), 100u);
       }},
      {"format file beyond what the host stores: refused, reported, nothing left behind", 1 << 20,
       [&] {
         ASSERT_EQ(FloppyDrive[0].SetDisk(st.c_str()), 0);
         EXPECT_FALSE(FloppyDrive[0].OpenFormatFile());
       },
       [&](const std::string& out) {
         EXPECT_NE(out.find("the disk cannot be formatted"), std::string::npos) << out;
         EXPECT_EQ(FloppyDrive[0].FormatStream, nullptr);
         EXPECT_EQ(temp_files(), 0) << "the format file stayed";
         EXPECT_TRUE(FloppyDrive[0].RemoveDisk(false));
         EXPECT_EQ(ff::read_file(st), disk);
       }},
      {"image deleted on the host while in the drive: its changes are reported lost at eject", 0,
       [&] {
         TFloppyImage& d = FloppyDrive[0];
         ASSERT_EQ(d.SetDisk(st.c_str()), 0);
         ASSERT_EQ(d.SeekSector(0, 5, 3, false), 0);
         ASSERT_EQ(std::fwrite(Bytes(512, 0xAA).data(), 1, 512, d.ImageStream), 512u);
         d.Changed = true;
         ASSERT_EQ(unlink(st.c_str()), 0);
         EXPECT_FALSE(d.RemoveDisk(false));
       },
       [&](const std::string& out) {
         EXPECT_NE(out.find("Error writing to disk image: " + st + " was deleted"), std::string::npos) << out;
       }},
  };
  const bool saved_instant = floppy_instant_sector_access;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    st = image("disk.st", disk);
    testing::internal::CaptureStdout();
    {
      FileSizeLimit limit(k.limit ? k.limit : size_t(RLIM_INFINITY));
      k.act();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    k.check(out);
    for (auto& d : FloppyDrive) d.RemoveDisk(true);
    power::power_off();
    plixdos_close_all_files();
    fs::remove(st);
  }
  floppy_instant_sector_access = saved_instant;
}

// A refused Fwrite's bytes that the host's stream still held do not reach the file later, when
// the host has room again: the file keeps what the host took before refusing, then what came
// after.
TEST_F(HostFaults, TheBytesOfARefusedFwriteNeverReachTheFileLater)
{
  {
    FileSizeLimit limit(100);
    PowerOn("storage/plixdos_refused_write");
    for (int f = 0; f < 50 && power::read_ram_long(WAITING) != 1; f++) power::run_frames(1);
    ASSERT_EQ(power::read_ram_long(WAITING), 1u) << "the program did not reach its wait";
  }
  power::write_ram_long(GO, 1);
  RunToDone();
  EXPECT_GE(Result(0), PLIXDOS_FIRST_HANDLE) << "Fcreate";
  EXPECT_EQ(Result(1), 20) << "Fwrite within the limit";
  EXPECT_EQ(Result(2), -36) << "Fwrite past the limit";
  EXPECT_EQ(Result(3), 4) << "Fwrite with the limit lifted";
  EXPECT_EQ(Result(4), 0) << "Fclose";
  const std::string kept = plixdos_fixture::read_file(c / "KEPT.DAT");
  EXPECT_EQ(kept, std::string(20, 'A') + std::string(80, 'B') + "CCCC") << kept.size() << " bytes";
}

// A length cut to 32 bits or a sector count cut to 16 would make these look like 720K disks.
TEST_F(HostFaults, ImagesLongerThanAnyDiskAreRefused)
{
  const struct {
    const char* name;
    uintmax_t length;
  } cases[] = {
      {"wrap32.st", (uintmax_t(1) << 32) + 737280},
      {"wrap16.st", 34000000},
      {"large.dim", 2900000},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Bytes head = ff::fat12_image(80, 9, 2);
    if (fs::path(k.name).extension() == ".dim") head = ff::dim_image(head);
    const std::string p = image(k.name, head);
    fs::resize_file(p, k.length);  // sparse beyond the disk's own bytes
    EXPECT_EQ(FloppyDrive[0].SetDisk(p.c_str()), 1);
    EXPECT_TRUE(FloppyDrive[0].Empty());
    fs::remove(p);
  }
  // The largest disk still goes in.
  const std::string p = image("largest.st", ff::fat12_image(86, 26, 2, 1024));
  EXPECT_EQ(FloppyDrive[0].SetDisk(p.c_str()), 0);
}

}  // namespace
