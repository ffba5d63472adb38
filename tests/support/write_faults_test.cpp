// Every writer of a user's file, made to fail by a file-size limit (which stops root too): the
// old file stays byte for byte, nothing is left beside it, and the failure is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "harness/file_size_limit.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "storage/floppy_fixtures.h"
#include "support/config_store.h"
#include "video/draw.h"
#include "video/video.h"

namespace {

using namespace floppy_fixture;

using WriteFaults = FloppyTest;

// What Write Track leaves for track 1 of side 0: nine sectors in the format file.
void format_track_1(TFloppyImage& d)
{
  // A failed ASSERT in this helper only ends the helper. The failure is recorded, but the lambda
  // that called it and the test body carry on.
  ASSERT_TRUE(d.OpenFormatFile());
  for (int n = 1; n <= 9; ++n) {
    ASSERT_EQ(d.SeekSector(0, 1, n, true), 0);
    // Each sector is filled with its own number, so sector 3 is 512 bytes of 0x03 and no two
    // sectors look alike.
    Bytes b(512, uint8_t(n));
    ASSERT_EQ(std::fwrite(b.data(), 1, 512, d.FormatStream), 512u);
  }
  // The sectors went in through plain fwrite, so the record of the format is set by hand: the
  // track's flag, and a count and size that match the loop above (9 x 512 = 4608 bytes).
  d.TrackRewritten[0][1] = true;
  d.FormatSectorCount = 9;
  d.FormatSectorSize = 512;
  d.Changed = true;
}

TEST_F(WriteFaults, AFailedWriteLeavesTheOldFileAndIsReported)
{
  const Bytes old_text = {'o', 'l', 'd', '\n'};
  // Each row runs in two stages: prepare works without a limit and has to succeed, then write runs
  // under the limit and has to fail. A null prepare is skipped.
  const struct Case {
    const char* what;
    const char* file;
    size_t limit;  // bytes a file may grow to; the new contents are larger
    Bytes old;
    std::function<void(const std::string&)> prepare;
    std::function<bool(const std::string&)> write;  // false: reported as failed
    // An empty message turns the check off, because find("") returns position 0 and never npos.
    const char* message;  // printed with the failure, or empty
  } cases[] = {
      {"settings store", "plixa.ini", 4096, Bytes{'[', 'M', ']', '\r', '\n', 'k', '=', '1', '\r', '\n'}, nullptr,
       [](const std::string& p) { return WriteCSFStr("M", "k", std::string(5000, 'v').c_str(), p.c_str()); }, ""},
      {"MSA written back after a sector write", "disk.msa", 4096, msa_image(fat12_image(80, 9, 2), 9, 2, 0, 79),
       [](const std::string& p) {
         ASSERT_EQ(FloppyDrive[0].SetDisk(p.c_str()), 0);
         // No sector is written here; the flag alone makes the disk count as modified.
         FloppyDrive[0].Changed = true;
       },
       [](const std::string&) { return FloppyDrive[0].RemoveDisk(false); }, "Error writing to disk image"},
      {"ST image rebuilt after a format", "disk.st", 4096, fat12_image(80, 9, 2),
       [](const std::string& p) {
         ASSERT_EQ(FloppyDrive[0].SetDisk(p.c_str()), 0);
         format_track_1(FloppyDrive[0]);
       },
       [](const std::string&) { return FloppyDrive[0].RemoveDisk(false); },
       "Error writing to disk image after format! The disk image is unchanged."},
      {"screenshot", "shot.bmp", 4096, old_text,
       [](const std::string&) {
         ASSERT_TRUE(mem_display_init(4));
         draw_blit_source_rect = {0, 0, 320, 200};
       },
       [](const std::string& p) {
         // The result is kept in a variable so that the display can be released whether or not the
         // write worked.
         const bool ok = screenshot_write_bmp(p.c_str()) == 0;
         mem_display_release();
         return ok;
       },
       ""},
      {"WAV recording", "st.wav", 16, old_text,
       [](const std::string& p) {
         WAVOutputFile = p.c_str();
         sound_record = true;
         // The recording is opened before the limit applies, so the failure has to come out of
         // closing it.
         sound_record_open_file();
         ASSERT_NE(wav_file, nullptr);
       },
       [](const std::string&) { return sound_record_close_file(); }, ""},
      {"YM capture", "test.stym", 16, old_text, [](const std::string& p) { ASSERT_TRUE(psg_capture(true, p.c_str())); },
       [](const std::string&) {
         for (int i = 0; i < 10; i++) psg_capture_record(8, uint8_t(i));
         return psg_capture(false, "");
       },
       "Could not write the YM capture file; an older one is left as it was"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = make(c.file, c.old);
    if (c.prepare) c.prepare(p);
    // Capture starts after prepare, so text printed during preparation is not searched for the
    // message.
    testing::internal::CaptureStdout();
    bool written;
    {
      // The limiter lives only in this block, so the captured output and the user's file are read
      // back once it has been destroyed.
      FileSizeLimit limit(c.limit);
      written = c.write(p);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(written);
    EXPECT_EQ(read_file(p), c.old);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(out.find("All data lost"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(p + ".plixabpb"));
    // rfind with position 0 is a prefix test. For "disk.st" it catches any name starting
    // "disk.st.", while the file itself has no trailing dot and passes.
    for (auto& e : std::filesystem::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().rfind(std::string(c.file) + ".", 0), std::string::npos)
          << "left beside it: " << e.path();
    // This runs for each row, including those that inserted no disk, so that a disk still in the
    // drive cannot carry over to the next row.
    FloppyDrive[0].RemoveDisk(true);
    std::filesystem::remove(p);
  }
}

}  // namespace
