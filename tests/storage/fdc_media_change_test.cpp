// The media-change countdown of each drive as the type I status shows it: the two
// write-protect pulses of a disk change, and how long they last against a program that polls.
#include "tests/storage/fdc_fixture.h"

namespace {

using namespace floppy_fixture;

using FdcMediaChange = FdcTest;

constexpr uint32_t kBuffer = 0x10000;

TEST_F(FdcMediaChange, WriteProtectShowsDuringADiskChange)
{
  const struct {
    int mediach;
    bool read_only, wp;
  } cases[] = {{30, false, true}, {20, false, true}, {19, false, false}, {10, false, false},
               {9, false, true},  {1, false, true},  {0, false, false}, {15, true, true},
               {0, true, false}};
  for (auto& c : cases) {
    floppy_type1_command_active = 2;
    floppy_mediach[0] = uint8_t(c.mediach);
    FloppyDrive[0].ReadOnly = c.read_only;
    EXPECT_EQ((fdc_read(0) & 0x40) != 0, c.wp) << "count " << c.mediach << " read-only " << c.read_only;
  }
  floppy_type1_command_active = 0;
  floppy_mediach[0] = 30;
  EXPECT_EQ(fdc_read(0) & 0x40, 0) << "only the type I status shows it";
}

// TOS reads the type I status of each drive every 16th frame (every 8th, the two drives in
// turn). Whatever the phase of its polls against the change, it sees write protect come and go.
TEST_F(FdcMediaChange, ADiskChangeIsSeenByAPollEvery16Frames)
{
  FloppyDrive[0].ReadOnly = false;
  floppy_type1_command_active = 2;
  for (int phase = 0; phase < 16; ++phase) {
    floppy_mediach[0] = 30;
    floppy_mediach_seen[0] = false;
    bool seen_wp = false, last_wp = true;
    int frames = 0;
    for (; floppy_mediach[0] && frames < 200; ++frames) {
      if (frames % 16 == phase) {
        last_wp = (fdc_read(0) & 0x40) != 0;
        seen_wp = seen_wp || last_wp;
      }
      floppy_count_mediach();
    }
    EXPECT_TRUE(seen_wp) << "phase " << phase;
    EXPECT_EQ(floppy_mediach[0], 0) << "phase " << phase << ": the change never ends";
    EXPECT_LE(frames, 30 + 2 * 16) << "phase " << phase;
    EXPECT_EQ(fdc_read(0) & 0x40, 0) << "phase " << phase;
  }
  // Polled every frame, the change takes its 30 frames.
  floppy_mediach[0] = 30;
  floppy_mediach_seen[0] = false;
  int frames = 0;
  for (; floppy_mediach[0]; ++frames) {
    fdc_read(0);
    floppy_count_mediach();
  }
  EXPECT_EQ(frames, 30);
  // Never polled, the change still ends, late at each pulse by the wait for a poll.
  floppy_mediach[0] = 30;
  floppy_mediach_seen[0] = false;
  frames = 0;
  for (; floppy_mediach[0] && frames < 1000; ++frames) floppy_count_mediach();
  EXPECT_EQ(frames, 30 + 2 * FDC_MEDIACH_MAX_WAIT);
}

// A program that never reads the type I status (a game saving to the disk it asked for) is
// refused its writes while the disk goes in, and from 80 frames after the change on never.
TEST_F(FdcMediaChange, AProgramThatNeverLooksWritesAgainSoonAfterADiskChange)
{
  FloppyDrive[0].ReadOnly = false;
  ASSERT_EQ(FloppyDrive[0].SetDisk(make("other.st", image).c_str()), 0);
  ASSERT_EQ(floppy_mediach[0], 30);
  int first_refused = -1, last_refused = -1;
  for (int frame = 0; frame < 200; ++frame) {
    fill_ram(kBuffer, Bytes(512, 0x5A));
    dma_setup(kBuffer, 1, true);
    fdc_write(2, 1, true);
    ASSERT_GE(command(0xA8, true), 0);
    if (WD1772.STR & FDC_STR_WP) {
      if (first_refused < 0) first_refused = frame;
      last_refused = frame;
    }
    floppy_count_mediach();
  }
  EXPECT_EQ(first_refused, 0) << "a write at once goes to a disk TOS has not seen";
  EXPECT_LT(last_refused, 80) << "writes are refused that long after the change";
  EXPECT_TRUE(FloppyDrive[0].Changed);
}

}  // namespace
