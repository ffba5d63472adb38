// An archive unpacked onto drive C by the disk manager: an ST program then reads its files
// through the host-folder drive.
#include "storage/plixdos_internal.h"
#include "tests/storage/plixdos_fixture.h"
#include "tests/storage/zip_fixture.h"

namespace {

using namespace plixdos_fixture;

using ExtractedFiles = PlixdosMachine;

TEST_F(ExtractedFiles, AnStProgramReadsTheUnpackedFilesOnC)
{
  const std::string zip = (base / "game.zip").string();
  floppy_fixture::write_zip(zip, {{"Game/GAME.PRG", floppy_fixture::text_bytes("the program")},
                                  {"Game/DATA/LEVEL.DAT", floppy_fixture::text_bytes("level one")}});
  floppy_fixture::AskLog log;
  log.answers = {{"Files Extracted", 1}};
  floppy_fixture::ask_log = &log;
  shell_alert_ask = floppy_fixture::ask_seam;
  DiskMan.ExtractArchiveToSTHardDrive(zip.c_str());
  shell_alert_ask = nullptr;
  floppy_fixture::ask_log = nullptr;
  ASSERT_TRUE(log.saw("Files Extracted")) << "the extraction did not finish";

  Run("storage/extracted_files");
  if (HasFatalFailure()) return;
  const int32_t want[] = {6, 11, 0, 6, 9, 0};  // Fopen, Fread, Fclose for each file
  for (int i = 0; i < 6; i++) EXPECT_EQ(Result(i), want[i]) << i;
  EXPECT_EQ(ram_string(0x22000).substr(0, 11), "the program");
  EXPECT_EQ(ram_string(0x22100).substr(0, 9), "level one");
}

}  // namespace
