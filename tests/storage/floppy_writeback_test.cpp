// Taking a disk out: a reformatted disk is rebuilt in its new geometry with a side file, a
// changed MSA is packed back, and the user's file changes only when it can be replaced whole.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "storage/storage_internal.h"
#include "support/config_store.h"
#include "tests/storage/floppy_fixtures.h"

namespace {

using namespace floppy_fixture;

using FloppyWriteBack = FloppyTest;

// What Write Track leaves behind for one track: its sectors in the format file.
void format(TFloppyImage& d, int side, int track, int sectors, uint8_t fill)
{
  if (!d.FormatStream) {
    ASSERT_TRUE(d.OpenFormatFile());
  }
  for (int n = 1; n <= sectors; ++n) {
    ASSERT_EQ(d.SeekSector(side, track, n, true), 0);
    Bytes b(512, uint8_t(fill + n));
    ASSERT_EQ(std::fwrite(b.data(), 1, 512, d.FormatStream), 512u);
  }
  d.TrackRewritten[side][track] = true;
  d.FormatSectorCount = std::max(d.FormatSectorCount, sectors);
  d.FormatSectorSize = 512;
  d.Changed = true;
}

TEST_F(FloppyWriteBack, WholeDiskReformattedWithTenSectorsGetsTheNewGeometry)
{
  std::string p = make("disk.st", fat12_image(80, 9, 2));
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  for (int t = 0; t < 80; ++t)
    for (int s = 0; s < 2; ++s) format(d, s, t, 10, uint8_t(t));
  ASSERT_TRUE(d.RemoveDisk(false));
  Bytes file = read_file(p);
  ASSERT_EQ(file.size(), 80u * 10 * 2 * 512);
  EXPECT_EQ(file[((size_t(33) * 2 + 1) * 10 + 9) * 512], uint8_t(33 + 10));
  const std::string bpb = floppy_bpb_file_path(p.c_str(), "").c_str();
  EXPECT_EQ(GetCSFInt("BPB", "SectorsPerTrack", 0, bpb.c_str()), 10);
  EXPECT_EQ(GetCSFInt("BPB", "Sides", 0, bpb.c_str()), 2);
  EXPECT_EQ(GetCSFInt("BPB", "Sectors", 0, bpb.c_str()), 1600);
  EXPECT_EQ(temp_files(), 0);

  // The boot sector still says 9 sectors; the side file wins.
  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  EXPECT_EQ(d.SectorsPerTrack, 10);
  EXPECT_EQ(d.TracksPerSide, 80);
}

TEST_F(FloppyWriteBack, PartialFormatKeepsTheLargerOldGeometry)
{
  Bytes img = fat12_image(80, 9, 2);
  std::string p = make("disk.st", img);
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  for (int t = 0; t <= 5; ++t) format(d, 0, t, 9, 0xA0);
  ASSERT_TRUE(d.RemoveDisk(false));
  Bytes file = read_file(p);
  ASSERT_EQ(file.size(), img.size());
  EXPECT_EQ(file[(size_t(5) * 2 * 9 + 2) * 512], 0xA3);
  const size_t side1 = (size_t(5) * 2 + 1) * 9 * 512;
  EXPECT_EQ(Bytes(file.begin() + side1, file.begin() + side1 + 512),
            Bytes(img.begin() + side1, img.begin() + side1 + 512));
}

TEST_F(FloppyWriteBack, ChangedMsaIsPackedBackWithEveryTrackRaw)
{
  Bytes img = fat12_image(80, 9, 2);
  std::string p = make("disk.msa", msa_image(img, 9, 2, 2, 79));
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  ASSERT_EQ(d.SeekSector(1, 30, 4, false), 0);
  Bytes mark(512, 0xC3);
  ASSERT_EQ(std::fwrite(mark.data(), 1, 512, d.ImageStream), 512u);
  d.Changed = true;
  ASSERT_TRUE(d.RemoveDisk(false));

  Bytes msa = read_file(p);
  ASSERT_EQ(msa.size(), 10 + 80u * 2 * (2 + 9 * 512));
  EXPECT_EQ(floppy_be16(msa.data() + 6), 0) << "first track";
  EXPECT_EQ(floppy_be16(msa.data() + 8), 79);
  const size_t track_rec = 2 + 9 * 512;
  EXPECT_EQ(floppy_be16(msa.data() + 10 + 45 * track_rec), 9 * 512);
  const size_t at = 10 + (size_t(30) * 2 + 1) * track_rec + 2 + 3 * 512;
  EXPECT_EQ(Bytes(msa.begin() + at, msa.begin() + at + 512), mark);

  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  EXPECT_EQ(read_sector(d, 1, 30, 4), mark);
  EXPECT_EQ(read_sector(d, 0, 60, 2)[2], 60);
}

TEST_F(FloppyWriteBack, NothingIsWrittenWhenChangesAreToBeLostOrTheDiskIsReadOnly)
{
  Bytes msa = msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79);
  for (int way = 0; way < 3; ++way) {
    std::string p = make("disk.msa", msa);
    TFloppyImage& d = FloppyDrive[0];
    ASSERT_EQ(d.SetDisk(p.c_str()), 0);
    format(d, 0, 3, 9, 0);
    if (way == 1) d.ReadOnly = true;
    if (way == 2) d.Changed = false;
    d.RemoveDisk(way == 0);
    EXPECT_EQ(read_file(p), msa) << "way " << way;
    EXPECT_FALSE(std::filesystem::exists(p + ".plixabpb"));
    EXPECT_EQ(temp_files(), 0);
  }
}

// A seed after which rand() first draws a number whose low 16 bits are LOW; 0 when none is found.
unsigned seed_drawing(unsigned low)
{
  for (unsigned s = 1; s < (1u << 24); ++s) {
    std::srand(s);
    if ((unsigned(std::rand()) & 0xFFFF) == low) return s;
  }
  return 0;
}

// The temporary files of the drives are named from rand(): whatever it draws, an MSA disk goes
// in beside another one that took the same number, is formatted, written back and taken again,
// and nothing is left behind. Before each step rand() is put back to the same draw.
TEST_F(FloppyWriteBack, DisksOneAfterAnotherWhateverNumberTheirTemporaryFilesDraw)
{
  const Bytes msa = msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79);
  for (unsigned low : {0x0000u, 0x1234u, 0xFFFFu}) {
    SCOPED_TRACE(low);
    const unsigned seed = seed_drawing(low);
    ASSERT_NE(seed, 0u);
    const std::string a = make("a.msa", msa), b = make("b.msa", msa);
    std::srand(seed);
    ASSERT_EQ(FloppyDrive[0].SetDisk(a.c_str()), FIMAGE_OK);
    std::srand(seed);
    ASSERT_EQ(FloppyDrive[1].SetDisk(b.c_str()), FIMAGE_OK);
    std::srand(seed);
    format(FloppyDrive[0], 0, 1, 9, 0x40);
    ASSERT_TRUE(FloppyDrive[0].RemoveDisk(false));
    ASSERT_TRUE(FloppyDrive[1].RemoveDisk(false));
    EXPECT_EQ(temp_files(), 0);

    std::srand(seed);
    ASSERT_EQ(FloppyDrive[0].SetDisk(a.c_str()), FIMAGE_OK);
    EXPECT_EQ(read_sector(FloppyDrive[0], 0, 1, 3)[0], 0x43);
    FloppyDrive[0].RemoveDisk(true);
    EXPECT_EQ(temp_files(), 0);
    std::filesystem::remove(a + ".plixabpb");
  }
}

TEST_F(FloppyWriteBack, AFailedWriteBackIsReportedAndLeavesTheImage)
{
  std::filesystem::create_directory(path("sub"));
  Bytes msa = msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79);
  std::string p = make("sub/disk.msa", msa);
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  d.Changed = true;
  // The folder goes away under the open disk: no new file can be made beside the image.
  std::filesystem::rename(path("sub"), path("moved"));
  EXPECT_FALSE(d.RemoveDisk(false));
  EXPECT_EQ(read_file(path("moved/disk.msa")), msa);
  EXPECT_TRUE(d.Empty());
  EXPECT_EQ(temp_files(), 0);
}

}  // namespace

namespace {

using namespace floppy_fixture;

using FloppyWriteBackFaults = FloppyTest;

// A boot sector of one sector a track on a 720 KB image: after a format the rebuilt image keeps
// the disk's real size, and an MSA stays one its reader takes.
TEST_F(FloppyWriteBackFaults, AFormatNeverGrowsAnImageBeyondItsDisk)
{
  Bytes img = fat12_image(80, 9, 2);
  put_le16(img, 24, 1);
  for (const char* name : {"tall.st", "tall.msa"}) {
    SCOPED_TRACE(name);
    const bool msa = std::string(name).find(".msa") != std::string::npos;
    std::string p = make(name, msa ? msa_image(img, 9, 2, 0, 79) : img);
    TFloppyImage& d = FloppyDrive[0];
    ASSERT_EQ(d.SetDisk(p.c_str()), 0);
    format(d, 0, 1, 9, 0x30);
    ASSERT_TRUE(d.RemoveDisk(false));
    EXPECT_EQ(read_file(p).size(), msa ? 10 + 80u * 2 * (2 + 9 * 512) : img.size());
    ASSERT_EQ(d.SetDisk(p.c_str()), 0);
    EXPECT_EQ(d.TracksPerSide, 80);
    EXPECT_EQ(read_sector(d, 0, 1, 2)[0], 0x32);
    d.RemoveDisk(true);
    std::filesystem::remove(p + ".plixabpb");
  }
}

// Write-back reaches the file behind a symbolic link and every name of a hard-linked file,
// and keeps its mode; the fresh bytes are synced before they take the old ones' place.
TEST_F(FloppyWriteBackFaults, WriteBackKeepsLinksAndMode)
{
  const Bytes msa = msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79);
  for (const char* how : {"symbolic", "hard", "mode"}) {
    SCOPED_TRACE(how);
    std::string real = make("real.msa", msa), name = path("named.msa");
    std::filesystem::remove(name);
    if (std::string(how) == "symbolic") {
      ASSERT_EQ(symlink(real.c_str(), name.c_str()), 0);
    } else if (std::string(how) == "hard") {
      ASSERT_EQ(link(real.c_str(), name.c_str()), 0);
    } else {
      name = real;
    }
    chmod(real.c_str(), 0600);
    TFloppyImage& d = FloppyDrive[0];
    ASSERT_EQ(d.SetDisk(name.c_str()), 0);
    ASSERT_EQ(d.SeekSector(0, 7, 3, false), 0);
    Bytes mark(512, 0x5C);
    ASSERT_EQ(std::fwrite(mark.data(), 1, 512, d.ImageStream), 512u);
    d.Changed = true;
    ASSERT_TRUE(d.RemoveDisk(false));
    const size_t at = 10 + (size_t(7) * 2) * (2 + 9 * 512) + 2 + 2 * 512;
    for (const std::string& p : {real, name}) {
      Bytes file = read_file(p);
      ASSERT_GT(file.size(), at + 512) << p;
      EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + 512), mark) << p;
    }
    struct stat st, lst;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(lstat(name.c_str(), &lst), 0);
    EXPECT_EQ(S_ISLNK(lst.st_mode), std::string(how) == "symbolic");
    if (std::string(how) == "hard") {
      EXPECT_EQ(st.st_nlink, 2u);
    }
    std::filesystem::remove(name);
  }
}

// The MSA file on disk changed under the drive to a header the reader refuses: it is never
// packed with that header, the file stays and the failure is reported.
TEST_F(FloppyWriteBackFaults, AnMsaHeaderItsReaderRefusesIsNeverWritten)
{
  std::string p = make("disk.msa", msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79));
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  d.Changed = true;
  Bytes bad = read_file(p);
  put_be16(bad, 2, 0);  // no sectors a track
  write_file(p, bad);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(d.RemoveDisk(false));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Error writing to disk image"), std::string::npos);
  EXPECT_EQ(read_file(p), bad);
  EXPECT_EQ(temp_files(), 0);
}

}  // namespace
