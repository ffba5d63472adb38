// The zip reader, and disks put into a drive straight from an archive.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "tests/storage/fdc_fixture.h"
#include "tests/storage/zip_fixture.h"

// Builds small archives on the spot and checks them at three levels: the reader's listing and
// extraction, a drive that takes its disk from an archive, and sector writes through the floppy
// controller to such a disk. The reader's calls return true on failure, so EXPECT_FALSE marks
// success throughout. A drive works on an extracted copy, which is why the tests follow that copy
// from insertion to eject and compare the archive's bytes before and after. Damaged archives are
// made by patching bytes in good ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace floppy_fixture {
namespace {

// Overwrites the first copy of NEEDLE in the file with REPLACEMENT (same length).
void patch_file(const std::string& path, const Bytes& needle, const Bytes& replacement)
{
  Bytes b = read_file(path);
  auto at = std::search(b.begin(), b.end(), needle.begin(), needle.end());
  // A failed ASSERT leaves only this helper, and the calling test carries on.
  ASSERT_NE(at, b.end());
  std::copy(replacement.begin(), replacement.end(), at);
  write_file(path, b);
}

// The central directory entry's uncompressed size of the first member set to SIZE.
void patch_declared_size(const std::string& path, uint32_t size)
{
  Bytes b = read_file(path);
  // This signature starts a central directory entry; the local headers in front of the data use 3,
  // 4 instead.
  const Bytes sig = {'P', 'K', 1, 2};
  auto at = std::search(b.begin(), b.end(), sig.begin(), sig.end());
  ASSERT_NE(at, b.end());
  // The uncompressed size is four bytes at offset 24 of the entry, low byte first: 0x7FFFFFFF is
  // stored as FF FF FF 7F.
  const size_t off = size_t(at - b.begin()) + 24;
  for (int i = 0; i < 4; i++) b[off + i] = uint8_t(size >> (8 * i));
  write_file(path, b);
}

using ZipReader = ZipTest;

TEST_F(ZipReader, ListsMembersInOrderWithIndexAndCrc)
{
  const std::string zip = path("a.zip");
  write_zip(zip, {{"readme.txt", text_bytes("hello")}, {"games/one.st", fat12_image(80, 9, 2)},
                  {"two.MSA", Bytes(600, 1)}});
  EasyStringList all(eslNoSort, eslNoSort), disks(eslNoSort, eslNoSort);
  EXPECT_FALSE(zippy.list_contents(zip.c_str(), &all, false));
  ASSERT_EQ(all.NumStrings, 3);
  EXPECT_STREQ(all[1].String, "games/one.st");
  // Data[0] holds the member's index in the archive and Data[2] its CRC.
  EXPECT_EQ(all[2].Data[0], 2);
  EXPECT_EQ(uint32_t(all[0].Data[2]), uint32_t(crc32(0, (const Bytef*)"hello", 5)));
  zippy.list_contents(zip.c_str(), &disks, true);
  ASSERT_EQ(disks.NumStrings, 2);
  EXPECT_STREQ(disks[0].String, "games/one.st");
  // The filtered list keeps archive indexes: the second disk is member 2, although it stands at
  // position 1 here.
  EXPECT_EQ(disks[1].Data[0], 2);

  EXPECT_FALSE(zippy.first(zip.c_str()));
  EXPECT_FALSE(zippy.next());
  EXPECT_FALSE(zippy.next());
  EXPECT_TRUE(zippy.next()) << "past the last member";
  EXPECT_STREQ(zippy.filename_in_zip(), "two.MSA") << "the last member stays current";
  EXPECT_FALSE(zippy.close());
  EXPECT_TRUE(zippy.close()) << "nothing open";
}

TEST_F(ZipReader, OnlyZipNamesAreOpened)
{
  // The same valid bytes go under every name, so only the name can decide whether the archive
  // opens.
  const Bytes real = [&] {
    write_zip(path("x.zip"), {{"a.st", Bytes(1024, 7)}});
    return read_file(path("x.zip"));
  }();
  const struct {
    const char* name;
    bool opens;
  } cases[] = {{"game.zip", true}, {"GAME.Zip", true}, {"game", true},
               {"game.stz", false}, {"game.rar", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = make(c.name, real);
    EXPECT_EQ(zippy.first(p.c_str()), !c.opens);
    zippy.close();
  }
}

TEST_F(ZipReader, ExtractFileChecksIndexNameAndCrc)
{
  const std::string zip = path("a.zip");
  const Bytes data = text_bytes("SIGNATURE-OF-THE-MEMBER-DATA");
  // Stored without compression, so that patch_file can find the text in the archive later.
  write_zip(zip, {{"sub/file.bin", data, true}});
  ASSERT_FALSE(zippy.first(zip.c_str()));
  zippy.close();

  // The archive has one member, so index 0 is the only valid one.
  EXPECT_TRUE(zippy.extract_file(zip.c_str(), 1, path("out").c_str()));
  EXPECT_STREQ(zippy.ErrorText.c_str(), "too few files in zip");
  // The member's folder is dropped: sub/file.bin lands directly in the scratch folder.
  EXPECT_FALSE(zippy.extract_file(zip.c_str(), 0, (dir + "/").c_str()));
  EXPECT_EQ(read_file(path("file.bin")), data) << "a trailing / takes the member's own name";

  // The length stays the same, so the checksum alone gives the change away.
  patch_file(zip, data, text_bytes("SIGNATURE-OF-THE-MEMBER-DAT!"));
  EXPECT_TRUE(zippy.extract_file(zip.c_str(), 0, path("bad").c_str())) << "CRC mismatch";
}

TEST_F(ZipReader, NothingIsWrittenThroughALink)
{
  const std::string zip = path("a.zip");
  write_zip(zip, {{"file.bin", text_bytes("payload")}});
  write_file(path("victim"), text_bytes("keep"));
  ASSERT_EQ(symlink(path("victim").c_str(), path("link").c_str()), 0);
  ASSERT_FALSE(zippy.first(zip.c_str()));
  EXPECT_TRUE(zippy.extract_file(zip.c_str(), 0, path("link").c_str()));
  EXPECT_EQ(read_file(path("victim")), text_bytes("keep"));
}

TEST_F(ZipReader, ArchiveSupportOffFailsEverything)
{
  const std::string zip = path("a.zip");
  write_zip(zip, {{"a.st", Bytes(1024, 7)}});
  EasyStringList list(eslNoSort, eslNoSort);
  // An entry already in the list shows that the failed call neither clears nor adds anything.
  list.Add("kept");
  enable_zip = false;
  EXPECT_TRUE(zippy.list_contents(zip.c_str(), &list, false));
  EXPECT_EQ(list.NumStrings, 1);
  EXPECT_TRUE(zippy.first(zip.c_str()));
  EXPECT_EQ(FloppyDrive[0].SetDisk(zip.c_str()), FIMAGE_WRONGFORMAT);
  enable_zip = true;
}

TEST_F(ZipReader, SetDiskTakesTheImageOutOfTheArchive)
{
  // Different sectors per track let the geometry tell which image was taken.
  const Bytes st = fat12_image(80, 9, 2), other = fat12_image(80, 10, 2);
  const std::string msa_zip = path("msa.zip");
  write_zip(msa_zip, {{"note.txt", text_bytes("x")}, {"disk.msa", msa_image(st, 9, 2, 0, 79)}});
  const std::string two = path("two.zip");
  write_zip(two, {{"first.st", st}, {"second.st", other}});
  // SECOND.ST finds second.st, so members are matched without regard to case. The MSA row expects
  // the unpacked sectors.
  const struct {
    const char* what;
    std::string archive, entry;
    const Bytes* img;
    int spt;
  } cases[] = {{"first image", two, "", &st, 9}, {"named member", two, "SECOND.ST", &other, 10},
               {"MSA inside", msa_zip, "", &st, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFloppyImage& d = FloppyDrive[0];
    const Bytes before = read_file(c.archive);
    ASSERT_EQ(d.SetDisk(c.archive.c_str(), c.entry.c_str()), FIMAGE_OK);
    EXPECT_TRUE(d.IsZip());
    EXPECT_TRUE(d.ReadOnly);
    EXPECT_EQ(d.SectorsPerTrack, c.spt);
    // Track 5, side 1, sector 3 on a two-sided disk. With 9 sectors per track, (5 x 2 + 1) x 9 + 2
    // = 101 sectors come before it, giving offset 51712. Sectors count from 1, hence the 2.
    const size_t at = ((size_t(5) * 2 + 1) * size_t(c.spt) + 2) * 512;
    EXPECT_EQ(read_sector(d, 1, 5, 3), Bytes(c.img->begin() + long(at), c.img->begin() + long(at) + 512));
    // The path is saved now because the check after the eject still needs it.
    const std::string copy = d.ExtractedPath.c_str();
    struct stat st_copy;
    ASSERT_EQ(stat(copy.c_str(), &st_copy), 0);
    EXPECT_EQ(st_copy.st_mode & 0777, 0600u) << "the copy is the user's alone";
    d.RemoveDisk(false);
    EXPECT_NE(access(copy.c_str(), F_OK), 0) << "the copy goes at eject";
    EXPECT_EQ(temp_files(), 0);
    EXPECT_EQ(read_file(c.archive), before);
  }
}

TEST_F(ZipReader, SetDiskRefusesArchivesWithoutAUsableImage)
{
  write_zip(path("text.zip"), {{"readme.txt", text_bytes("no disk here")}});
  write_zip(path("empty.zip"), {});
  // It begins like a local header but has no central directory behind it.
  make("damaged.zip", text_bytes("PK\3\4 not really an archive"));
  write_zip(path("missing.zip"), {{"a.st", fat12_image(80, 9, 2)}});
  write_zip(path("crc.zip"), {{"a.st", fat12_image(80, 9, 2), true}});
  // The image is stored uncompressed so that these bytes can be found. One changed byte makes the
  // data disagree with the recorded CRC.
  patch_file(path("crc.zip"), {'S', 1, 5, 3}, {'S', 1, 5, 4});
  write_zip(path("huge.zip"), {{"a.st", fat12_image(80, 9, 2)}});
  // The directory now promises almost 2 GB for a small floppy image.
  patch_declared_size(path("huge.zip"), 0x7FFFFFFF);
  const struct {
    const char* name;
    const char* entry;
    int result;
  } cases[] = {{"text.zip", "", FIMAGE_NODISKSINZIP}, {"missing.zip", "b.st", FIMAGE_NODISKSINZIP},
               {"empty.zip", "", FIMAGE_CORRUPTZIP},  {"damaged.zip", "", FIMAGE_CORRUPTZIP},
               {"crc.zip", "", FIMAGE_WRONGFORMAT},   {"huge.zip", "", FIMAGE_WRONGFORMAT}};
  const std::string plain = make("plain.st", fat12_image(80, 9, 2));
  // A good disk goes in first, so each refusal can be shown to leave it in place.
  ASSERT_EQ(FloppyDrive[0].SetDisk(plain.c_str()), FIMAGE_OK);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FloppyDrive[0].SetDisk(path(c.name).c_str(), c.entry), c.result);
    EXPECT_STREQ(FloppyDrive[0].GetDisk().c_str(), plain.c_str()) << "the old disk stays";
    EXPECT_EQ(temp_files(), 0) << "no copy is left behind";
  }
}

TEST_F(ZipReader, FuzzTargetSeedsRunClean)
{
  write_zip(path("seed.zip"), {{"a.st", fat12_image(10, 9, 1)}, {"b/c.txt", text_bytes("c")}});
  const Bytes seed = read_file(path("seed.zip"));
  // Besides the whole archive: one cut in half, an empty input and a bare end-of-directory
  // signature.
  std::vector<Bytes> seeds = {seed, Bytes(seed.begin(), seed.begin() + long(seed.size() / 2)),
                              Bytes(), text_bytes("PK\5\6")};
  Bytes flipped = seed;
  // Flips bytes 30, 127, 224 and so on, which leaves the fixed 30-byte part of the first local
  // header intact.
  for (size_t i = 30; i < flipped.size(); i += 97) flipped[i] ^= 0x5A;
  seeds.push_back(flipped);
  for (const auto& s : seeds) EXPECT_EQ(LLVMFuzzerTestOneInput(s.data(), s.size()), 0);
}

class ArchivedDiskWrites : public FdcTest {
protected:
  void TearDown() override
  {
    FloppyArchiveIsReadWrite = false;
    FdcTest::TearDown();
  }
  // Writes one sector of 0x77 at side 0, track 0, sector 2; the status afterwards.
  uint8_t write_sector()
  {
    fill_ram(0x10000, Bytes(512, 0x77));
    // Register 3 holds the target track for the seek, so it is written before command 0x10.
    fdc_write(3, 0);
    EXPECT_GE(command(0x10), 0);
    // The DMA transfer and the sector register must be ready before 0xA0 starts the write, as the
    // controller takes its data from there.
    dma_setup(0x10000, 1, true);
    fdc_write(2, 2, true);
    EXPECT_GE(command(0xA0, true), 0);
    return fdc_read(0, true);
  }
};

TEST_F(ArchivedDiskWrites, RefusedWhileReadOnlyKeptInTheCopyWhileWritableLostAtEject)
{
  const std::string zip = path("game.zip");
  write_zip(zip, {{"game.st", image}});
  const Bytes archive = read_file(zip);
  for (bool writable : {false, true}) {
    SCOPED_TRACE(writable ? "writable" : "read-only");
    // Set before the disk goes in, so that the insertion already sees the mode under test.
    FloppyArchiveIsReadWrite = writable;
    FDCCantWriteDisplayTimer = 0;
    ASSERT_EQ(FloppyDrive[0].SetDisk(zip.c_str()), FIMAGE_OK);
    floppy_mediach[0] = 0;  // all the way in
    const uint8_t status = write_sector();
    if (writable) {
      EXPECT_EQ(status & FDC_STR_WP, 0);
      // Pushes the sector out of the stream's buffer before it is read back.
      std::fflush(FloppyDrive[0].ImageStream);
      EXPECT_EQ(read_sector(FloppyDrive[0], 0, 0, 2), Bytes(512, 0x77)) << "kept in the copy";
    } else {
      EXPECT_NE(status & FDC_STR_WP, 0);
      EXPECT_GT(FDCCantWriteDisplayTimer, timer) << "the refusal is shown";
      EXPECT_EQ(read_sector(FloppyDrive[0], 0, 0, 2), image_sector(0, 0, 2));
    }
    FloppyDrive[0].RemoveDisk(false);
    EXPECT_EQ(read_file(zip), archive) << "the archive never changes";
    // A second insertion extracts the member afresh, so the sector written to the first copy must
    // be gone.
    ASSERT_EQ(FloppyDrive[0].SetDisk(zip.c_str()), FIMAGE_OK);
    EXPECT_EQ(read_sector(FloppyDrive[0], 0, 0, 2), image_sector(0, 0, 2)) << "lost at eject";
    FloppyDrive[0].RemoveDisk(false);
  }
}

}  // namespace
}  // namespace floppy_fixture
