// Read Address, Read Track and Write Track: what lands in the FIFO and in ST RAM, and what a
// format leaves in the format file and, after the disk leaves the drive, in the image.
#include "tests/storage/fdc_fixture.h"

namespace {

using namespace floppy_fixture;

using FdcTrack = FdcTest;

// RAM for the transfers. Up to 14 DMA sectors, 0x1C00 bytes, start here, so a second buffer at
// +0x4000 stays clear of them.
constexpr uint32_t kBuffer = 0x20000;

TEST_F(FdcTrack, ReadAddressDeliversTheNextIdToPassTheHead)
{
  for (bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "accurate" : "instant");
    power_on_fdc();
    set_accurate(accurate);
    select(0, 1);
    floppy_head_track[0] = 12;
    // Half way between the IDs of sectors 3 and 4.
    hbl_count = 10 * TSF314::HblsPerRotation() + TSF314::BytesToHbls(76 + 614 * 2 + 300);
    dma_setup(kBuffer, 1, false);
    // The track register deliberately disagrees with the head, which is on cylinder 12, so the
    // track byte checked below can only come from the ID on the disk.
    fdc_write(1, 77);
    ASSERT_GE(command(0xC8), 0);
    // The ID field is six bytes: track, side, sector, length code and two CRC bytes. They are
    // checked in the FIFO, not in RAM.
    ASSERT_EQ(Dma.Fifo_idx, 6);
    EXPECT_EQ(Dma.Fifo[0], 12);
    EXPECT_EQ(Dma.Fifo[1], 1);
    EXPECT_EQ(Dma.Fifo[2], 4);
    EXPECT_EQ(Dma.Fifo[3], 2);
    // The CRC starts at 0xFFFF and covers the three sync bytes and the address mark as well as the
    // ID. Running it on over the stored CRC leaves zero when they agree.
    uint16_t check = 0xFFFF;
    for (uint8_t b : {0xA1, 0xA1, 0xA1, 0xFE}) fdc_add_to_crc(check, b);
    for (int i = 0; i < 6; ++i) fdc_add_to_crc(check, Dma.Fifo[i]);
    EXPECT_EQ(check, 0) << "the ID's CRC checks";
    // With accurate timing the command copies the ID's track number into the sector register; in
    // instant mode the register keeps its power-on 0.
    EXPECT_EQ(WD1772.SR, accurate ? 12 : 0);
  }
}

TEST_F(FdcTrack, NextIdWrapsToTheNextRevolution)
{
  const int rot = TSF314::HblsPerRotation();
  // IDs lie at byte 76 + 614 * n of a 6270-byte turn. A head exactly on an ID has already missed
  // it: byte 76 gives index 1, 614 bytes on. From the ninth ID at 4988 the next is index 0, 6270 -
  // 4988 + 76 = 1358 bytes away.
  const struct {
    int byte;
    int idx, distance;
  } cases[] = {{0, 0, 76}, {76, 1, 614}, {76 + 614 * 7 + 1, 8, 613}, {76 + 614 * 8, 0, 6270 - 76 - 614 * 8 + 76},
               {6000, 0, 270 + 76}};
  for (auto& c : cases) {
    // The division rounds down to a whole scanline; the extra one puts the head at or just past
    // the wanted byte, never before it.
    hbl_count = 7 * rot + c.byte * rot / 6270 + 1;
    const int p = TSF314::BytePosition();
    uint8_t idx;
    uint16_t hbls;
    SF314[0].NextID(idx, hbls);
    EXPECT_EQ(idx, c.idx) << "byte " << c.byte;
    // A scanline spans more than one byte, so the distance is shortened by how far the real
    // position p lies beyond the byte asked for.
    EXPECT_NEAR(hbls, TSF314::BytesToHbls(c.distance - (p - c.byte)), 1) << "byte " << c.byte;
  }
}

TEST_F(FdcTrack, ReadTrackOfANineSectorTrack)
{
  select(0, 0);
  floppy_head_track[0] = 3;
  dma_setup(kBuffer, 14, false);
  ASSERT_GE(command(0xE8), 0);
  // Bit 1 is masked out. What remains must be the motor bit alone: not busy and no error.
  EXPECT_EQ(WD1772.STR & 0xFD, 0x80);
  const uint32_t total = Dma.BaseAddress - kBuffer;
  // That is 6908 bytes, which fits in the 14 * 512 = 7168 that the DMA was set up for.
  EXPECT_EQ(total, 9u * 620 + 2 * 664);
  for (int r = 0; r < 9; ++r) {
    Bytes rec = ram(kBuffer + uint32_t(r) * 620, 620);
    SCOPED_TRACE(r);
    EXPECT_EQ(Bytes(rec.begin(), rec.begin() + 22), Bytes(22, 0x4E));
    EXPECT_EQ(Bytes(rec.begin() + 34, rec.begin() + 38), Bytes({0xA1, 0xA1, 0xA1, 0xFE}));
    EXPECT_EQ(rec[38], 3);
    EXPECT_EQ(rec[40], r + 1);
    EXPECT_EQ(rec[81], 0xFB);
    EXPECT_EQ(Bytes(rec.begin() + 82, rec.begin() + 82 + 512), image_sector(0, 3, r + 1));
    uint16_t crc = 0xFFFF;
    // Sync bytes start at 78, the data mark is at 81, data fills 82 to 593 and the CRC 594 to 595;
    // all of them go into the sum.
    for (int i = 78; i < 82 + 512 + 2; ++i) fdc_add_to_crc(crc, rec[size_t(i)]);
    EXPECT_EQ(crc, 0) << "data CRC";
  }
}

TEST_F(FdcTrack, ReadTrackOfElevenSectorsAndOfAnUnformattedTrack)
{
  FloppyDrive[0].RemoveDisk(true);
  image = fat12_image(80, 11, 2);
  ASSERT_EQ(FloppyDrive[0].SetDisk(make("eleven.st", image).c_str()), 0);
  dma_setup(kBuffer, 14, false);
  ASSERT_GE(command(0xE8), 0);
  uint32_t total = Dma.BaseAddress - kBuffer;
  EXPECT_GE(total, 6272u);
  EXPECT_LT(total, 6272u + 16);
  Bytes rec = ram(kBuffer + 588, 588);
  EXPECT_EQ(rec[22 + 3 + 3 + 1 + 2], 7) << "the second ID is sector 7";
  EXPECT_EQ(rec[72], 0xFB);
  // Data from 73 to 584 and the CRC at 585 and 586 leave a single gap byte at the end of the
  // 588-byte record.
  EXPECT_EQ(rec[587], 0x4E);

  // Reading the status releases the interrupt line. If it were still low, run_to_irq would return
  // at once, before the next command had done anything.
  fdc_read(0);
  floppy_head_track[0] = 82;  // beyond the image: no IDs
  dma_setup(kBuffer, 14, false);
  ASSERT_GE(command(0xE8), 0);
  EXPECT_EQ(Dma.BaseAddress - kBuffer, uint32_t(392 - 82 / 25) * 16);
}

TEST_F(FdcTrack, ReadTrackOfAShortTrackEndsAtTheIndex)
{
  FloppyDrive[0].RemoveDisk(true);
  ASSERT_EQ(FloppyDrive[0].SetDisk(make("eight.st", fat12_image(80, 8, 2)).c_str()), 0);
  dma_setup(kBuffer, 14, false);
  ASSERT_GE(command(0xE8), 0);
  EXPECT_EQ(Dma.BaseAddress - kBuffer, 6272u);
  EXPECT_EQ(ram(kBuffer + 6271, 1), Bytes({0x4E}));
}

// A standard 9-sector track as TOS's format routine lays it out.
static Bytes format_track(int track, int side, uint8_t fill)
{
  Bytes t;
  auto put = [&t](int n, uint8_t v) { t.insert(t.end(), size_t(n), v); };
  put(60, 0x4E);
  for (int s = 1; s <= 9; ++s) {
    put(12, 0x00);
    // In Write Track data 0xF5 writes an 0xA1 sync byte and 0xF7 writes two CRC bytes, so the 612
    // bytes put here per sector take 614 on the disk.
    put(3, 0xF5);
    put(1, 0xFE);
    t.insert(t.end(), {uint8_t(track), uint8_t(side), uint8_t(s), 2});
    put(1, 0xF7);
    put(22, 0x4E);
    put(12, 0x00);
    put(3, 0xF5);
    put(1, 0xFB);
    // Each sector gets its own value, so a test can tell which one it read: with fill 0x60, sector
    // 4 holds 0x64.
    put(512, uint8_t(fill + s));
    put(1, 0xF7);
    put(40, 0x4E);
  }
  // The closing gap makes the buffer longer than one turn of the disk, so the data does not run
  // out before the index pulse.
  put(1401, 0x4E);
  return t;
}

TEST_F(FdcTrack, WriteTrackFormatsTheTrackAndEjectingWritesItBack)
{
  floppy_head_track[0] = 1;
  fill_ram(kBuffer, format_track(1, 0, 0x60));
  dma_setup(kBuffer, 14, true);
  ASSERT_GE(command(0xF0, true), 0);
  EXPECT_EQ(WD1772.STR & 0xFD, 0x80);
  TFloppyImage& d = FloppyDrive[0];
  // Indexed by side, then track: only side 0 of track 1 was formatted.
  EXPECT_TRUE(d.TrackRewritten[0][1]);
  EXPECT_FALSE(d.TrackRewritten[1][1]);
  EXPECT_EQ(d.FormatSectorCount, 9);
  EXPECT_EQ(d.FormatSectorSize, 512);
  EXPECT_GT(floppy_write_track_bytes_done, 6448);

  // The formatted track now reads from the format file.
  fdc_read(0, true);
  dma_setup(kBuffer + 0x4000, 1, false);
  // The track register must match the track number in the ID, or the sector is not found.
  fdc_write(1, 1);
  fdc_write(2, 4);
  ASSERT_GE(command(0x80), 0);
  EXPECT_EQ(ram(kBuffer + 0x4000, 512), Bytes(512, 0x64));

  ASSERT_TRUE(d.RemoveDisk(false));
  Bytes file = read_file(image_path);
  ASSERT_EQ(file.size(), image.size()) << "formatting one track keeps the old geometry";
  // Both sides of track 0 come first in the image, so side 0 of track 1 starts at 9216.
  const size_t track1 = size_t(1) * 2 * 9 * 512;
  EXPECT_EQ(Bytes(file.begin() + track1 + 8 * 512, file.begin() + track1 + 9 * 512), Bytes(512, 0x69));
  EXPECT_EQ(Bytes(file.begin(), file.begin() + track1), Bytes(image.begin(), image.begin() + track1));
  EXPECT_EQ(temp_files(), 0);
}

// Refused on a read-only disk and on a disk still going in.
TEST_F(FdcTrack, WriteTrackOnAReadOnlyDiskIsRefused)
{
  for (bool read_only : {true, false}) {
    SCOPED_TRACE(read_only ? "read-only" : "going in");
    FloppyDrive[0].ReadOnly = read_only;
    // A count of 25 lies in the first write-protect pulse of a disk change, so a writable disk
    // refuses too.
    floppy_mediach[0] = read_only ? 0 : 25;
    fill_ram(kBuffer, format_track(0, 0, 0));
    dma_setup(kBuffer, 14, true);
    ASSERT_GE(command(0xF0, true), 0);
    EXPECT_EQ(WD1772.STR & 0xFD, 0xC0);
    EXPECT_FALSE(FloppyDrive[0].TrackRewritten[0][0]);
    // The refusal must come before a format file is opened.
    EXPECT_EQ(FloppyDrive[0].FormatStream, nullptr);
  }
}

TEST_F(FdcTrack, WriteTrackLengthCode3KeepsThePreviousLength)
{
  Bytes t = format_track(0, 0, 0x10);
  // Second ID: length code 3.
  const size_t second_id = 60 + 614 + 12 + 3 + 1;
  t[second_id + 3] = 3;
  floppy_head_track[0] = 0;
  fill_ram(kBuffer, t);
  dma_setup(kBuffer, 14, true);
  ASSERT_GE(command(0xF0, true), 0);
  EXPECT_EQ(FloppyDrive[0].FormatSectorSize, 512);
  EXPECT_EQ(FloppyDrive[0].FormatSectorCount, 9);
}

}  // namespace

namespace {

using namespace floppy_fixture;

using FdcHostile = FdcTest;

// A head driven past the last cylinder (a Step-in has no limit) must never reach past the
// per-track tables, whatever the command, the image type or the timing mode.
TEST_F(FdcHostile, HeadBeyondTheTablesIsHarmless)
{
  std::vector<std::vector<std::vector<SttSector>>> tracks(2, std::vector<std::vector<SttSector>>(86));
  // The one sector sits on the last cylinder, 85, so an index wrongly clamped to the end of a
  // table would find real data.
  tracks[0][85] = {{85, 0, 1, 2, Bytes(512, 7)}};
  const std::string stt = make("p.stt", stt_image(86, 2, tracks));
  for (bool use_stt : {false, true}) {
    if (use_stt) {
      ASSERT_EQ(FloppyDrive[0].SetDisk(stt.c_str()), 0);
    }
    for (bool accurate : {false, true}) {
      for (uint8_t cr : {0x80, 0xA0, 0xC0, 0xE0, 0xF0, 0x14, 0x54}) {
        SCOPED_TRACE(testing::Message() << "command " << std::hex << int(cr) << (use_stt ? " stt" : "")
                                        << (accurate ? " accurate" : ""));
        power_on_fdc();
        agenda_clear();
        set_accurate(accurate);
        // Commands with bit 6 set start at 255, the highest value a byte holds; the others start
        // at 126. Both lie beyond cylinder 85.
        floppy_head_track[0] = 86 + (cr & 0x40 ? 169 : 40);
        dma_setup(kBuffer, 14, (cr & 0x20) != 0);
        fdc_write(1, floppy_head_track[0]);
        fdc_write(2, 1);
        fdc_write(0, cr, (cr & 0x20) != 0);
        // A fixed twelve turns are run instead of waiting for an interrupt, so the case does not
        // depend on how the command ends.
        run_hbls(12 * TSF314::HblsPerRotation());
        // Force Interrupt stops whatever is still running before the next case.
        fdc_write(0, 0xD0);
        EXPECT_FALSE(FloppyDrive[0].TrackRewritten[0][85]);
      }
    }
  }
}

}  // namespace
