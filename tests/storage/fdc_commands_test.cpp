// The WD1772's head movement, sector and Force Interrupt commands, driven through the DMA
// chip's registers in both timing modes: the data in ST RAM and on the host file, the status
// bits, the interrupt on MFP GPIP 5 and how long each command takes.
#include "tests/storage/fdc_fixture.h"

namespace {

using namespace floppy_fixture;

using FdcCommands = FdcTest;

constexpr uint32_t kBuffer = 0x10000;

// Seeks drive A to a cylinder and reads one sector of it.
struct SectorRead {
  int hbls;        // from the command write to the interrupt
  uint8_t status;
};

TEST_F(FdcCommands, ReadSectorLandsInRamInEitherTimingMode)
{
  for (bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "accurate" : "instant");
    power_on_fdc();
    set_accurate(accurate);
    select(0, 1);
    fdc_write(3, 40);
    const int seek = command(0x10);  // Seek, 6 ms steps, no verify
    ASSERT_GE(seek, 0);
    EXPECT_EQ(floppy_head_track[0], 40);
    EXPECT_EQ(WD1772.TR, 40);
    EXPECT_EQ(fdc_read(0) & 0x81, 0x80) << "motor on, not busy";
    EXPECT_FALSE(irq_asserted()) << "reading the status acknowledges the interrupt";

    fill_ram(kBuffer, Bytes(512, 0));
    dma_setup(kBuffer, 1, false);
    fdc_write(2, 3);
    const int read = command(0x80);
    ASSERT_GE(read, 0);
    EXPECT_EQ(ram(kBuffer, 512), image_sector(1, 40, 3));
    EXPECT_EQ(fdc_read(0) & 0xFD, 0x80);
    EXPECT_EQ(word_read(0xFF8606) & 7, 1) << "no DMA error, count now zero";
    EXPECT_EQ(Dma.BaseAddress, kBuffer + 512);
    if (accurate) {
      // A sector takes 32 chunks at 7 scanlines each, after the sector has come round.
      EXPECT_GT(read, 32 * 7);
      EXPECT_LT(read, TSF314::HblsPerRotation() + 32 * 7 + 200);
    } else {
      EXPECT_LT(read, 200);
    }
  }
}

TEST_F(FdcCommands, SpinUpWaitsForSixIndexPulsesUnlessHIsSet)
{
  set_accurate(true);
  const int rotation = TSF314::HblsPerRotation();
  EXPECT_EQ(rotation, 3133);
  const int with_wait = command(0x00);  // Restore on cylinder 0, motor off
  EXPECT_GE(with_wait, 5 * rotation);
  EXPECT_LE(with_wait, 6 * rotation + 10);
  run_hbls(11 * rotation);
  EXPECT_EQ(WD1772.STR & 0x80, 0) << "the motor stops ten index pulses after the command";
  fdc_read(0);
  EXPECT_LT(command(0x08), 10) << "h set: no spin-up wait";
}

TEST_F(FdcCommands, WriteSectorReachesTheHostFile)
{
  for (bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "accurate" : "instant");
    set_accurate(accurate);
    Bytes data(512);
    for (int i = 0; i < 512; ++i) data[size_t(i)] = uint8_t(i * 7 + accurate);
    fill_ram(kBuffer, data);
    fdc_write(3, 10);
    ASSERT_GE(command(0x10), 0);
    dma_setup(kBuffer, 1, true);
    fdc_write(2, 5, true);
    ASSERT_GE(command(0xA0, true), 0);
    EXPECT_EQ(fdc_read(0, true) & 0xFD, 0x80);
    EXPECT_TRUE(FloppyDrive[0].Changed);
    std::fflush(FloppyDrive[0].ImageStream);
    Bytes file = read_file(image_path);
    const size_t at = (size_t(10) * 2 * 9 + 4) * 512;
    EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + 512), data);
  }
}

TEST_F(FdcCommands, MultipleSectorsRunToTheEndOfTheTrack)
{
  for (bool accurate : {false, true}) {
    SCOPED_TRACE(accurate ? "accurate" : "instant");
    power_on_fdc();
    set_accurate(accurate);
    fdc_write(2, 7);
    dma_setup(kBuffer, 3, false);
    ASSERT_GE(command(0x90), 0);
    EXPECT_EQ(fdc_read(0) & 0xFD, 0x90) << "record not found past the last sector";
    EXPECT_EQ(WD1772.SR, 10);
    EXPECT_EQ(ram(kBuffer + 1024, 512), image_sector(0, 0, 9));
  }
}

TEST_F(FdcCommands, RecordNotFoundEndsAfterFiveRevolutions)
{
  const struct {
    const char* what;
    int sector;
    bool empty;
  } cases[] = {{"sector 10 of 9", 10, false}, {"sector 0", 0, false}, {"no disk", 1, true}};
  for (bool accurate : {false, true}) {
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (accurate ? " accurate" : " instant"));
      power_on_fdc();
      agenda_clear();
      set_accurate(accurate);
      if (c.empty) FloppyDrive[0].RemoveDisk(true);
      fdc_write(2, uint8_t(c.sector));
      dma_setup(kBuffer, 1, false);
      const int hbls = command(0x88);
      EXPECT_GE(hbls, 5 * TSF314::HblsPerRotation());
      EXPECT_EQ(WD1772.STR & 0xFD, 0x90);
      if (c.empty) {
        ASSERT_EQ(FloppyDrive[0].SetDisk(image_path.c_str()), 0);
      }
    }
  }
}

// A read-only disk, and any disk while it is going in (the write-protect pulses of the
// change), refuses a write; between the pulses the disk is in and takes it.
TEST_F(FdcCommands, WriteToReadOnlyDiskIsRefusedWithWriteProtect)
{
  const struct {
    bool read_only;
    int mediach;
    bool refused;
  } cases[] = {{true, 0, true}, {false, 25, true}, {false, 5, true}, {false, 15, false}};
  for (auto& c : cases) {
    SCOPED_TRACE("read-only " + std::to_string(c.read_only) + " count " + std::to_string(c.mediach));
    FloppyDrive[0].ReadOnly = c.read_only;
    floppy_mediach[0] = uint8_t(c.mediach);
    FDCCantWriteDisplayTimer = 0;
    fill_ram(kBuffer, Bytes(512, 0x5A));
    dma_setup(kBuffer, 1, true);
    fdc_write(2, 1, true);
    ASSERT_GE(command(0xA8, true), 0);
    EXPECT_EQ(WD1772.STR & 0xFD, c.refused ? 0xC0 : 0x80);
    EXPECT_EQ(FloppyDrive[0].Changed, !c.refused);
    if (c.refused) {
      EXPECT_EQ(read_file(image_path), image);
    }
    EXPECT_EQ(FDCCantWriteDisplayTimer > timer, c.read_only) << "the hint is for a read-only disk";
  }
}

TEST_F(FdcCommands, ForceInterruptEndsARunningRead)
{
  set_accurate(true);
  ASSERT_GE(command(0x08), 0);  // motor up
  fdc_read(0);
  dma_setup(kBuffer, 1, false);
  fdc_write(2, 9);
  fdc_write(0, 0x88);
  run_hbls(20);
  ASSERT_GE(agenda_get_queue_pos(agenda_floppy_readwrite_sector), 0);
  fdc_write(0, 0xD0);
  EXPECT_LT(agenda_get_queue_pos(agenda_floppy_readwrite_sector), 0);
  EXPECT_EQ(WD1772.STR, 0x80);
  EXPECT_FALSE(irq_asserted());
  EXPECT_EQ(floppy_type1_command_active, 0);
  fdc_write(0, 0xD0);
  EXPECT_EQ(floppy_type1_command_active, 2) << "nothing ran: the type I status comes back";

  // $D8 interrupts at once; $D4 at every index pulse until the next command.
  fdc_write(0, 0xD8);
  EXPECT_TRUE(irq_asserted());
  fdc_read(0);
  fdc_write(0, 0xD4);
  int first = run_to_irq(4000);
  ASSERT_GE(first, 0);
  EXPECT_LE(first, TSF314::HblsPerRotation());
  for (int pulse = 0; pulse < 3; ++pulse) {
    const int at = hbl_count;
    fdc_read(0);
    ASSERT_GE(run_to_irq(4000), 0);
    EXPECT_NEAR(hbl_count - at, TSF314::HblsPerRotation(), 1);
  }
  fdc_write(0, 0x08);
  fdc_read(0);
  run_to_irq(100);
  fdc_read(0);
  EXPECT_LT(run_to_irq(4000), 0) << "the next command ends the index interrupts";
}

TEST_F(FdcCommands, BusyControllerIgnoresCommandsAndDriveBNeedsTwoDrives)
{
  fdc_write(3, 30);
  fdc_write(0, 0x10);
  fdc_write(0, 0x80);
  EXPECT_EQ(WD1772.CR, 0x10);
  ASSERT_GE(run_to_irq(), 0);
  EXPECT_EQ(floppy_head_track[0], 30);

  num_connected_floppies = 1;
  select(1, 0);
  ASSERT_TRUE(irq_asserted());
  fdc_write(0, 0x00);
  EXPECT_FALSE(irq_asserted()) << "the pending interrupt is released first";
  EXPECT_EQ(WD1772.CR, 0x10);
  EXPECT_LT(run_to_irq(5000), 0);
}

TEST_F(FdcCommands, HeadMovement)
{
  struct Case {
    const char* what;
    bool accurate;
    int start_cyl, tr, dr;
    std::vector<uint8_t> commands;
    int cyl, end_tr;
    uint8_t status_mask, status;
  };
  const Case cases[] = {
      {"seek to 90 stops the head at 85", true, 0, 0, 90, {0x10}, 85, 90, 0x10, 0x00},
      {"and the verify then fails", true, 0, 0, 90, {0x14}, 85, 90, 0x10, 0x10},
      {"instant seek to 90 fails its verify", false, 0, 0, 90, {0x14}, 90, 90, 0x10, 0x10},
      {"restore from 10 reaches track 0", true, 10, 10, 0, {0x00}, 0, 0, 0x14, 0x04},
      {"instant restore", false, 10, 10, 0, {0x00}, 0, 0, 0x14, 0x04},
      {"verify on the image", true, 0, 0, 79, {0x14}, 79, 79, 0x10, 0x00},
      {"verify beyond the image", false, 0, 0, 80, {0x14}, 80, 80, 0x10, 0x10},
      {"step after power-on goes out", false, 5, 5, 0, {0x30}, 4, 4, 0x00, 0x00},
      {"step after step-in goes in", false, 5, 5, 0, {0x50, 0x30}, 7, 7, 0x00, 0x00},
      {"step-out on 0 stays", true, 0, 3, 0, {0x70}, 0, 0, 0x04, 0x04},
      {"step without u keeps TR", false, 5, 5, 0, {0x60}, 4, 5, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    power_on_fdc();
    agenda_clear();
    set_accurate(c.accurate);
    floppy_head_track[0] = uint8_t(c.start_cyl);
    fdc_write(1, uint8_t(c.tr));
    fdc_write(3, uint8_t(c.dr));
    for (uint8_t cr : c.commands) {
      ASSERT_GE(command(cr), 0) << "command " << int(cr);
      fdc_read(0);
    }
    EXPECT_EQ(floppy_head_track[0], c.cyl);
    EXPECT_EQ(WD1772.TR, c.end_tr);
    EXPECT_EQ(WD1772.STR & c.status_mask, c.status);
  }
}

// Bits r1r0 of a type I command pick the step time: 6, 12, 2 or 3 ms. Two seeks four cylinders
// apart differ by four step times, whatever the command costs before the first step and after
// the last.
TEST_F(FdcCommands, EachStepRateCodeHasItsOwnStepTime)
{
  set_accurate(true);
  ASSERT_GE(command(0x08), 0);  // motor up
  fdc_read(0);
  const double step_ms[4] = {6, 12, 2, 3};
  for (int rate = 0; rate < 4; ++rate) {
    int took[2];
    for (int far = 0; far < 2; ++far) {
      floppy_head_track[0] = 10;
      fdc_write(1, 10);
      fdc_write(3, uint8_t(far ? 16 : 12));
      took[far] = command(uint8_t(0x18 | rate));  // Seek, motor on
      ASSERT_GE(took[far], 0) << "rate code " << rate;
      fdc_read(0);
      EXPECT_EQ(floppy_head_track[0], far ? 16 : 12);
    }
    // In scanlines of 64 us, give or take the rounding up to whole lines and the line the
    // agenda takes to run a due step.
    const double lines_per_step = (took[1] - took[0]) / 4.0;
    EXPECT_NEAR(lines_per_step, step_ms[rate] / 0.064, 2.0) << "rate code " << rate;
  }
}

TEST_F(FdcCommands, RestoreStepsOneCylinderAtATime)
{
  set_accurate(true);
  ASSERT_GE(command(0x08), 0);  // motor up
  fdc_read(0);
  floppy_head_track[0] = 10;
  fdc_write(0, 0x0B);  // Restore at 3 ms a step
  int steps = 0;
  for (int i = 0; i < 2000 && !irq_asserted(); ++i) {
    if (agenda_get_queue_pos(agenda_floppy_seek) >= 0 && agenda[agenda_get_queue_pos(agenda_floppy_seek)].time == hbl_count)
      ++steps;
    run_hbls(1);
  }
  EXPECT_TRUE(irq_asserted());
  EXPECT_EQ(steps, 11) << "ten cylinders and the step that finds TR equal to DR";
  EXPECT_EQ(WD1772.TR, 0);
}

TEST_F(FdcCommands, FileErrorRecoveryIsTriedOnceInTwoSeconds)
{
  Dma.BaseAddress = kBuffer;
  Dma.Counter = 1;
  EXPECT_FALSE(floppy_handle_file_error(0, false, 2, 3, false)) << "the image re-opens";
  EXPECT_EQ(machine::PeekB(kBuffer), image_sector(0, 0, 2)[3]);
  timer += 1000;
  EXPECT_TRUE(floppy_handle_file_error(0, false, 2, 3, false));
  timer += 2000;
  EXPECT_FALSE(floppy_handle_file_error(0, false, 2, 3, false));
}

}  // namespace

namespace {

using namespace floppy_fixture;

using FdcMotor = FdcTest;

TEST_F(FdcMotor, InstantMotorStopsAfterTheLastAccess)
{
  ASSERT_GE(command(0x00), 0);
  EXPECT_EQ(WD1772.STR & 0x80, 0x80);
  run_hbls(MILLISECONDS_TO_HBLS(1800) - 100);
  EXPECT_EQ(WD1772.STR & 0x80, 0x80);
  run_hbls(200);
  EXPECT_EQ(WD1772.STR & 0x80, 0);
}

TEST_F(FdcMotor, ACommandWrittenDuringSpinUpReplacesTheWaitingOne)
{
  set_accurate(true);
  fdc_write(3, 20);
  fdc_write(0, 0x10);  // Seek, waiting for spin-up
  run_hbls(100);
  ASSERT_EQ(fdc_spinning_up, 2);
  fdc_write(0, 0x00);  // Restore instead
  EXPECT_EQ(WD1772.CR, 0x00);
  ASSERT_GE(run_to_irq(), 0);
  EXPECT_EQ(floppy_head_track[0], 0) << "the seek never ran";
  EXPECT_EQ(WD1772.TR, 0);

  // Without accurate timing the second command is ignored.
  set_accurate(false);
  fdc_read(0);
  agenda_clear();
  WD1772.STR = 0;
  fdc_write(0, 0x10);
  fdc_write(0, 0x00);
  EXPECT_EQ(WD1772.CR, 0x10);
}

}  // namespace
