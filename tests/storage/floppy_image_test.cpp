// Disk images: the four formats, how their geometry is found, the side file, and hostile
// files that must be refused without reading or writing outside their buffers.
#include <sys/stat.h>

#include <array>

#include "storage/storage_internal.h"
#include "support/config_store.h"
#include "tests/storage/floppy_fixtures.h"

namespace {

using namespace floppy_fixture;

using FloppyImage = FloppyTest;

// Each test builds an image in memory, writes it to a file and inserts it with SetDisk into an
// entry of the global FloppyDrive table. It then checks the result code, the geometry fields and
// often the bytes of single sectors. The fixture's sectors carry their own side, track and number,
// so a wrong offset shows up as a wrong stamp. Damaged files start from a good image with one
// field changed, so that the refusal can be put down to that field. A path already in the drive
// counts as the same disk, so tests that rewrite a file or its side file under one name call
// RemoveDisk first.
TEST_F(FloppyImage, GeometryFromBootSectorOrGuessedFromLength)
{
  struct Case {
    const char* what;
    Bytes image;
    int result, tracks, spt, sides;
    bool valid;
  };
  // 737280 is 80 tracks * 9 sectors * 2 sides * 512 and 368640 is the same with one side. The
  // padded image is one sector longer, 1441 sectors, which no whole number of tracks gives, yet it
  // must still be taken as 80/9/2.
  Bytes zeroed720(737280, 0), zeroed360(368640, 0), padded(737792, 0);
  Bytes one_sector = fat12_image(1, 1, 1);
  // With a zeroed boot sector only the length is left to go by, so valid is false even where the
  // guess is right. The shortest image accepted is one whole sector. 511 bytes fall short of that,
  // and seven sectors match no known layout.
  const Case cases[] = {
      {"720 KB", fat12_image(80, 9, 2), 0, 80, 9, 2, true},
      {"360 KB", fat12_image(80, 9, 1), 0, 80, 9, 1, true},
      {"zeroed 720 KB", zeroed720, 0, 80, 9, 2, false},
      {"zeroed 360 KB", zeroed360, 0, 80, 9, 1, false},
      {"one sector too many", padded, 0, 80, 9, 2, false},
      {"one valid sector", one_sector, 0, 1, 1, 1, true},
      {"511 bytes", Bytes(511, 0), 1, 0, 0, 0, false},
      {"no geometry fits", Bytes(512 * 7, 0), 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFloppyImage& d = FloppyDrive[0];
    // Every case reuses the name disk.st, and setting the path that is already in the drive is no
    // media change, so the drive is emptied before the file is replaced.
    d.RemoveDisk(true);
    std::string p = make("disk.st", c.image);
    ASSERT_EQ(d.SetDisk(p.c_str()), c.result);
    // The drive was empty before, so a refusal must leave it empty. The geometry columns of such a
    // case mean nothing and are skipped.
    if (c.result) {
      EXPECT_TRUE(d.Empty());
      continue;
    }
    EXPECT_EQ(d.TracksPerSide, c.tracks);
    EXPECT_EQ(d.SectorsPerTrack, c.spt);
    EXPECT_EQ(d.Sides, c.sides);
    EXPECT_EQ(d.BytesPerSector, 512);
    EXPECT_EQ(d.GeometryValid, c.valid);
  }
}

// Inserting a new disk starts the media change count of its drive at 30. Setting the same path
// again must not restart it, or a program would be told of a swap that did not happen.
TEST_F(FloppyImage, SameDiskAgainIsNoMediaChangeAndFailureKeepsThePreviousDisk)
{
  std::string good = make("a.st", fat12_image(80, 9, 2));
  TFloppyImage& d = FloppyDrive[1];
  ASSERT_EQ(d.SetDisk(good.c_str()), 0);
  EXPECT_EQ(floppy_mediach[1], 30);
  // Cleared by hand, so that a second start of the count would show as something other than 0.
  floppy_mediach[1] = 0;
  EXPECT_EQ(d.SetDisk(good.c_str()), 0);
  EXPECT_EQ(floppy_mediach[1], 0);

  // Three ways to fail: no file, a good image under an extension that is not a disk format, and a
  // .st file shorter than one sector. None may throw out the disk that is already in.
  EXPECT_EQ(d.SetDisk(path("missing.st").c_str()), FIMAGE_FILEDOESNTEXIST);
  EXPECT_EQ(d.SetDisk(make("b.txt", fat12_image(80, 9, 2)).c_str()), FIMAGE_WRONGFORMAT);
  EXPECT_EQ(d.SetDisk(make("short.st", Bytes(100)).c_str()), FIMAGE_WRONGFORMAT);
  EXPECT_STREQ(d.GetDisk().c_str(), good.c_str());
  EXPECT_TRUE(d.DiskInDrive());
}

TEST_F(FloppyImage, DimHeaderIsCheckedAndSectorsFollowIt)
{
  Bytes dim = dim_image(fat12_image(80, 9, 2));
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(make("good.dim", dim).c_str()), 0);
  EXPECT_TRUE(d.IsDIM);
  // DataLength leaves out the header: 737280 is the bare 720 KB of sectors.
  EXPECT_EQ(d.DataLength, 737280u);
  Bytes s = read_sector(d, 1, 40, 7);
  ASSERT_EQ(s.size(), 512u);
  // The stamp reads 'S', side, track, sector. Were the header not skipped, these bytes would come
  // from another place in the file.
  EXPECT_EQ(s[0], 'S');
  EXPECT_EQ(s[1], 1);
  EXPECT_EQ(s[2], 40);
  EXPECT_EQ(s[3], 7);

  // The damaged copies go into the other drive, which keeps the good disk out of the test. Byte 0
  // belongs to the magic and byte 3 selects the type, and each has its own error code.
  Bytes bad = dim;
  bad[0] = 0x41;
  EXPECT_EQ(FloppyDrive[1].SetDisk(make("magic.dim", bad).c_str()), FIMAGE_DIMNOMAGIC);
  bad = dim;
  bad[3] = 1;
  EXPECT_EQ(FloppyDrive[1].SetDisk(make("type.dim", bad).c_str()), FIMAGE_DIMTYPENOTSUPPORTED);
}

TEST_F(FloppyImage, MsaWithRunsUnpacksToTheSameSectors)
{
  Bytes img = fat12_image(80, 9, 2);
  Bytes msa = msa_image(img, 9, 2, 0, 79);
  // Guards the test itself: if the fixture stored the tracks raw, the run decoder would not be
  // exercised and the rest would still pass.
  ASSERT_LT(msa.size(), img.size() / 4) << "the tracks should have been packed into runs";
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(make("disk.msa", msa).c_str()), 0);
  EXPECT_TRUE(d.UnpackedPath.NotEmpty());
  EXPECT_EQ(d.TracksPerSide, 80);
  EXPECT_EQ(d.Sides, 2);
  for (int t : {0, 1, 40, 79}) {
    for (int s : {0, 1}) {
      Bytes got = read_sector(d, s, t, 9);
      // Sectors lie track by track with the two sides in turn. Track 40, side 1, sector 9 is
      // sector (40 * 2 + 1) * 9 + 8 = 737 counted from 0, at byte 377344.
      size_t at = ((size_t(t) * 2 + s) * 9 + 8) * 512;
      ASSERT_EQ(got, Bytes(img.begin() + at, img.begin() + at + 512)) << "track " << t;
    }
  }
  // Copied before the disk goes out, so the check does not depend on what RemoveDisk does to the
  // field.
  const std::string unpacked = d.UnpackedPath.c_str();
  d.RemoveDisk(false);
  EXPECT_FALSE(std::filesystem::exists(unpacked)) << "the unpacked copy lives only while inserted";
}

TEST_F(FloppyImage, MsaStartingLaterGetsZeroTracksAndAMadeUpBootSector)
{
  Bytes img = fat12_image(80, 9, 2);
  TFloppyImage& d = FloppyDrive[0];
  // Only tracks 5 to 79 are stored, so the file has no boot sector of its own.
  ASSERT_EQ(d.SetDisk(make("late.msa", msa_image(img, 9, 2, 5, 79)).c_str()), 0);
  EXPECT_TRUE(d.GeometryValid);
  EXPECT_EQ(d.TracksPerSide, 80);
  Bytes boot = read_sector(d, 0, 0, 1);
  // The made-up boot sector must agree with the MSA header: 80 * 9 * 2 = 1440 sectors in all at
  // offset 19, 9 a track at 24 and 2 sides at 26.
  EXPECT_EQ(floppy_le16(boot.data() + 19), 1440);
  EXPECT_EQ(floppy_le16(boot.data() + 24), 9);
  EXPECT_EQ(floppy_le16(boot.data() + 26), 2);
  // Track 4 is the last one filled with zeros and track 5 the first one from the file, so a shift
  // by one track fails on one side of the border.
  EXPECT_EQ(read_sector(d, 1, 4, 3), Bytes(512, 0));
  EXPECT_EQ(read_sector(d, 1, 5, 3)[2], 5);
}

TEST(MsaDecoder, EveryRunAndByteIsBounded)
{
  struct Case {
    const char* what;
    Bytes in;
    int result;
  };
  // A run is E5, the value, then a count of two bytes, high byte first. E5 07 00 05 09 gives five
  // sevens and a literal 9, six bytes in all. With the limit at 16 a run of 15 passes, while one
  // of 16 already gives -1, as does input that ends inside a run.
  const Case cases[] = {
      {"literals", {1, 2, 3}, 3},
      {"a run", {0xE5, 7, 0, 5, 9}, 6},
      {"a run up to the limit less one", {0xE5, 0, 0, 15}, 15},
      {"a run reaching the limit", {0xE5, 0, 0, 16}, -1},
      {"a huge run", {0xE5, 0, 0xFF, 0xFF}, -1},
      {"runs adding up past the limit", {0xE5, 0, 0, 10, 0xE5, 0, 0, 10}, -1},
      {"a run cut off", {1, 0xE5, 7, 0}, -1},
      {"an escape at the end", {0xE5}, -1},
  };
  for (const Case& c : cases) {
    uint8_t out[24];
    // The decoder is told of 16 bytes out of 24. The last eight keep the filler 0xAA unless
    // something is written past the limit, also when the result is -1.
    std::fill(std::begin(out), std::end(out), 0xAA);
    EXPECT_EQ(msa_decode_track(c.in.data(), int(c.in.size()), out, 16, 16), c.result) << c.what;
    for (int i = 16; i < 24; ++i) ASSERT_EQ(out[i], 0xAA) << c.what << ": wrote past the buffer";
  }
}

TEST_F(FloppyImage, DamagedMsaIsRefusedAndLeavesNoTemporaryFile)
{
  Bytes img = fat12_image(80, 9, 2);
  Bytes good = msa_image(img, 9, 2, 0, 79);
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + at);
    return b;
  };
  // The first track's packed data: a run that overflows the track.
  Bytes overflow = good;
  // A run of 0xFFF0 = 65520 zeros goes in front of the first track's data, against the 9 * 512 =
  // 4608 bytes the track holds.
  overflow.insert(overflow.begin() + 12, {0xE5, 0x00, 0xFF, 0xF0});
  // The stored length grows by the four bytes put in, so the record stays consistent and the run
  // alone is wrong.
  put_be16(overflow, 10, floppy_be16(good.data() + 10) + 4);
  struct Case {
    const char* what;
    // MSA header numbers are big-endian: sectors a track at 2, sides less one at 4, first track at
    // 6, last track at 8, then the first track's length at 10. The length 0x1201 is 4609, one more
    // than a raw track of 4608.
    Bytes msa;
  } cases[] = {
      {"first after last", with(6, {0, 80})},
      {"last beyond 85", with(8, {0, 86})},
      {"27 sectors", with(2, {0, 27})},
      {"no sectors", with(2, {0, 0})},
      {"three sides", with(4, {0, 2})},
      {"zero track length", with(10, {0, 0})},
      {"track longer than raw", with(10, {0x12, 0x01})},
      {"run past the track", overflow},
      {"file ends inside a track", Bytes(good.begin(), good.begin() + 3000)},
  };
  for (auto& c : cases) {
    EXPECT_EQ(FloppyDrive[0].SetDisk(make("bad.msa", c.msa).c_str()), FIMAGE_WRONGFORMAT) << c.what;
    EXPECT_TRUE(FloppyDrive[0].Empty()) << c.what;
    // The damage may be found only after unpacking has begun, so a refusal must also clear away
    // what was unpacked so far.
    EXPECT_EQ(temp_files(), 0) << c.what;
  }
}

TEST_F(FloppyImage, SttTracksComeFromTheirRecords)
{
  std::vector<std::vector<std::vector<SttSector>>> tracks(2, std::vector<std::vector<SttSector>>(3));
  // Indexed by side, then track. Each sector gives its track, side, number, size code and data.
  // The size is 128 shifted left by the code, so 2 means 512 bytes and 1 means 256.
  tracks[0][1] = {{1, 0, 3, 2, Bytes(512, 0x33)}, {1, 0, 9, 1, Bytes(256, 0x99)}};
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(make("prot.stt", stt_image(3, 2, tracks)).c_str()), 0);
  EXPECT_TRUE(d.IsSTT);
  EXPECT_EQ(d.SectorsPerTrack, FLOPPY_STT_SECTORS);
  FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
  ASSERT_EQ(d.GetIDFields(0, 1, ids), 2);
  EXPECT_EQ(ids[1].SectorNum, 9);
  EXPECT_EQ(ids[1].SectorLen, 1);
  // Tracks without sectors are no error at insertion. They just report no ID fields.
  EXPECT_EQ(d.GetIDFields(0, 0, ids), 0);
  EXPECT_EQ(d.GetIDFields(1, 1, ids), 0);
  ASSERT_EQ(d.SeekSector(0, 1, 9, false), 0);
  // Sectors of one track can differ in size, so SeekSector sets BytesPerSector to that of the
  // sector found.
  EXPECT_EQ(d.BytesPerSector, 256);
  EXPECT_EQ(std::fgetc(d.ImageStream), 0x99);
  EXPECT_EQ(d.SeekSector(0, 1, 4, false), 1);
}

TEST_F(FloppyImage, HostileSttIsRefusedOrReadsAsNoSectors)
{
  std::vector<std::vector<std::vector<SttSector>>> tracks(2, std::vector<std::vector<SttSector>>(2));
  Bytes good = stt_image(2, 2, tracks);
  // STT fields are little-endian, unlike those of MSA.
  auto with = [&](size_t at, int v) {
    Bytes b = good;
    put_le16(b, at, v);
    return b;
  };
  struct Case {
    const char* what;
    // 86 tracks is a count the format allows, but the file was built for two, so its track table
    // ends too early. 87 is refused as a count.
    Bytes stt;
  } cases[] = {
      {"three sides", with(12, 3)},
      {"87 tracks", with(10, 87)},
      {"65535 tracks", with(10, 0xFFFF)},
      {"version 2", with(4, 2)},
      {"flag clear", with(8, 0)},
      {"table cut off", with(10, 86)},
  };
  for (auto& c : cases)
    EXPECT_EQ(FloppyDrive[0].SetDisk(make("bad.stt", c.stt).c_str()), FIMAGE_WRONGFORMAT) << c.what;

  // A record listing more sectors than any caller has room for reads as an unreadable track.
  std::vector<SttSector> many;
  // The loop runs to FLOPPY_MAX_ID_FIELDS inclusive, so the track has one sector more than the
  // limit.
  for (int i = 0; i <= FLOPPY_MAX_ID_FIELDS; ++i) many.push_back({0, 0, uint8_t(i + 1), 0, Bytes(128, 1)});
  tracks[0][0] = many;
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(make("many.stt", stt_image(2, 2, tracks)).c_str()), 0);
  // Eight spare entries keep a list that runs over inside the test's own array.
  FDC_IDField ids[FLOPPY_MAX_ID_FIELDS + 8];
  EXPECT_EQ(d.GetIDFields(0, 0, ids), 0);
  // One sector less is exactly the limit, and that must be read in full.
  tracks[0][0].pop_back();
  ASSERT_EQ(FloppyDrive[1].SetDisk(make("enough.stt", stt_image(2, 2, tracks)).c_str()), 0);
  EXPECT_EQ(FloppyDrive[1].GetIDFields(0, 0, ids), FLOPPY_MAX_ID_FIELDS);
}

TEST_F(FloppyImage, SideFileWinsOverTheBootSectorAndZeroValuesAreRefused)
{
  std::string p = make("odd.st", fat12_image(80, 9, 2));
  auto side_file = [&](int sides, int spt, int bps, int sectors) {
    ConfigStoreFile csf(floppy_bpb_file_path(p.c_str(), "").c_str());
    csf.SetInt("BPB", "Sides", sides);
    csf.SetInt("BPB", "SectorsPerTrack", spt);
    csf.SetInt("BPB", "BytesPerSector", bps);
    csf.SetInt("BPB", "Sectors", sectors);
    csf.Close();
  };
  // The track count follows from the rest: 1440 / (1 * 18) = 80. The total matches the boot
  // sector's 80 * 9 * 2, but sides and sectors a track differ, which shows whose values were used.
  side_file(1, 18, 512, 1440);
  // SetDisk reports both sources apart: detect gets what the image itself says, file what the side
  // file says, whichever of them wins.
  BPBINFO detect{}, file{};
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(p.c_str(), "", &detect, &file), 0);
  EXPECT_EQ(d.Sides, 1);
  EXPECT_EQ(d.SectorsPerTrack, 18);
  EXPECT_EQ(d.TracksPerSide, 80);
  EXPECT_EQ(detect.SecsPerTrack, 9);
  EXPECT_EQ(detect.Sides, 2);
  EXPECT_EQ(file.Sectors, 1440);
  d.RemoveDisk(true);

  // Zeros matter because the track count comes from dividing by sides and sectors a track. A bad
  // side file refuses the disk, with no falling back to the good boot sector.
  for (auto bad : {std::array<int, 4>{2, 0, 512, 1440}, std::array<int, 4>{-1, 9, 512, 1440},
                   std::array<int, 4>{2, 9, 0, 1440}, std::array<int, 4>{3, 9, 512, 1440}}) {
    side_file(bad[0], bad[1], bad[2], bad[3]);
    EXPECT_EQ(d.SetDisk(p.c_str()), FIMAGE_WRONGFORMAT) << bad[0] << " sides " << bad[1] << " sectors";
  }
}

TEST_F(FloppyImage, SectorPositionsAndIds)
{
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(make("ss.st", fat12_image(80, 9, 1)).c_str()), 0);
  // On a single-sided disk of 80 tracks with 9 sectors, these are the first and last sector, then
  // each number just outside its range and some further out. Sectors count from 1, tracks and
  // sides from 0.
  const struct {
    int side, track, sector, result;
  } seeks[] = {{0, 0, 1, 0}, {0, 79, 9, 0}, {0, 0, 0, 1}, {0, 0, 10, 1},
               {1, 0, 1, 1}, {0, 80, 1, 1}, {-1, 0, 1, 1}, {0, 200, 1, 1}};
  for (auto& s : seeks)
    EXPECT_EQ(d.SeekSector(s.side, s.track, s.sector, false), s.result)
        << s.side << "/" << s.track << "/" << s.sector;
  EXPECT_EQ(read_sector(d, 0, 12, 4)[2], 12);

  FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
  ASSERT_EQ(d.GetIDFields(0, 3, ids), 9);
  // The checks below still read the fields of track 3 from the same array, so a call that finds no
  // track must leave it as it was.
  EXPECT_EQ(d.GetIDFields(0, 85, ids), 0);
  EXPECT_EQ(d.GetIDFields(0, 250, ids), 0);
  // CRC-CCITT of A1 A1 A1 FE 03 00 01 02.
  EXPECT_EQ(ids[0].Track, 3);
  EXPECT_EQ(ids[0].SectorLen, 2);
  // The CRC starts at 0xFFFF and takes in the three A1 sync bytes and the FE mark before the four
  // ID bytes. CRC1 is its high byte.
  uint16_t crc = 0xFFFF;
  for (uint8_t b : {0xA1, 0xA1, 0xA1, 0xFE, 3, 0, 1, 2}) fdc_add_to_crc(crc, b);
  EXPECT_EQ((ids[0].CRC1 << 8) | ids[0].CRC2, crc);
  uint16_t check = 0xFFFF;
  const uint8_t field[] = {0xA1, 0xA1, 0xA1, 0xFE, 3, 0, 1, 2, ids[0].CRC1, ids[0].CRC2};
  for (uint8_t b : field) fdc_add_to_crc(check, b);
  EXPECT_EQ(check, 0) << "a field followed by its CRC checks to zero";

  d.RemoveDisk(true);
  ASSERT_EQ(d.SetDisk(make("eleven.st", fat12_image(80, 11, 2)).c_str()), 0);
  ASSERT_EQ(d.GetIDFields(1, 0, ids), 11);
  // With 11 sectors each next number sits two places on, wrapping round: 6 is in place 10, so 7 is
  // in place (10 + 2) mod 11 = 1.
  const int order[] = {1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6};
  for (int j = 0; j < 11; ++j) EXPECT_EQ(ids[j].SectorNum, order[j]);
}

}  // namespace

namespace {

using namespace floppy_fixture;

TEST_F(FloppyImage, SmallMsaImagesAreMeasuredUnpacked)
{
  // A blank 40-track single-sided disk packs to far less than a sector.
  Bytes blank(40 * 9 * 512, 0);
  const Bytes boot = fat12_image(40, 9, 1);
  // The first 32 bytes hold the geometry fields. The rest of the boot sector stays zero so that
  // the track still packs into runs.
  std::copy_n(boot.begin(), 32, blank.begin());
  const Bytes small = msa_image(blank, 9, 1, 0, 39);
  // A raw image this short would be refused, so the least size has to be measured on the unpacked
  // data.
  ASSERT_LT(small.size(), 512u);
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(make("blank.msa", small).c_str()), 0);
  EXPECT_EQ(d.TracksPerSide, 40);
  EXPECT_EQ(d.Sides, 1);
  // One stored track: first and last track the same.
  ASSERT_EQ(d.SetDisk(make("one.msa", msa_image(fat12_image(1, 10, 2), 10, 2, 0, 0)).c_str()), 0);
  EXPECT_EQ(d.TracksPerSide, 1);
  EXPECT_EQ(read_sector(d, 1, 0, 10)[3], 10);
}

// A boot sector naming more tracks than a drive has is not believed: the geometry is guessed
// from the length as for any wrong boot sector. A side file beyond what a disk holds, with a
// number that does not fit, or far too large to be one is refused.
TEST_F(FloppyImage, GeometriesBeyondADiskAreNotTaken)
{
  Bytes img = fat12_image(80, 9, 2);
  // The sector total stays 1440.
  put_le16(img, 24, 1);  // 1440 sectors of one a track: 720 tracks
  TFloppyImage& d = FloppyDrive[0];
  ASSERT_EQ(d.SetDisk(make("tall.st", img).c_str()), 0);
  EXPECT_FALSE(d.GeometryValid);
  EXPECT_EQ(d.TracksPerSide, 80);
  EXPECT_EQ(d.SectorsPerTrack, 9);
  d.RemoveDisk(true);

  const std::string p = make("disk.st", fat12_image(80, 9, 2));
  // The texts are written raw because they hold values that SetInt could not store. 1566 / (9 * 2)
  // is 87 tracks, one too many, and 4294967297 is 2^32 + 1, which would pass as 1 if cut to 32
  // bits.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"255 sectors of 1 KB on 2 sides, 2^31-1 sectors",
       "[BPB]\r\nSides=2\r\nSectorsPerTrack=255\r\nBytesPerSector=1024\r\nSectors=2147483647\r\n"},
      {"87 tracks", "[BPB]\r\nSides=2\r\nSectorsPerTrack=9\r\nBytesPerSector=512\r\nSectors=1566\r\n"},
      {"a count past 32 bits", "[BPB]\r\nSides=2\r\nSectorsPerTrack=4294967297\r\nSectors=1440\r\n"},
      {"not a number", "[BPB]\r\nSides=2\r\nSectorsPerTrack=9x\r\n"},
      {"64 KB", "[BPB]\r\nSides=2\r\nSectorsPerTrack=9\r\nSectors=1440\r\n" + std::string(65536, '#')},
  };
  for (auto& c : cases) {
    write_file(floppy_bpb_file_path(p.c_str(), "").c_str(), Bytes(c.text.begin(), c.text.end()));
    EXPECT_EQ(d.SetDisk(p.c_str()), FIMAGE_WRONGFORMAT) << c.what;
    EXPECT_TRUE(d.Empty()) << c.what;
  }
  // The largest disk there is still goes in.
  const std::string most = "[BPB]\r\nSides=2\r\nSectorsPerTrack=26\r\nBytesPerSector=1024\r\nSectors=4472\r\n";
  write_file(floppy_bpb_file_path(p.c_str(), "").c_str(), Bytes(most.begin(), most.end()));
  ASSERT_EQ(d.SetDisk(p.c_str()), 0);
  EXPECT_EQ(d.TracksPerSide, 86);
}

// A FIFO would block the open for ever (an MSA image is opened to read only), a device never
// end.
TEST_F(FloppyImage, OnlyRegularFilesAreOpened)
{
  ASSERT_EQ(mkfifo(path("pipe.msa").c_str(), 0600), 0);
  EXPECT_EQ(FloppyDrive[0].SetDisk(path("pipe.msa").c_str()), FIMAGE_WRONGFORMAT);
  EXPECT_TRUE(FloppyDrive[0].Empty());
}

}  // namespace
