// The WD1772's type I status as a program reads it: bit 5 (spin-up) shows that the motor is up
// to speed. It is clear while a command started with the motor off waits out the spin-up (or,
// with h set, runs during it) and set once the spin-up is over, and set throughout a command
// given while the motor already turns.
#include "tests/storage/fdc_fixture.h"

namespace {

using namespace floppy_fixture;

using FdcStatus = FdcTest;

TEST_F(FdcStatus, TypeOneSpinUpBitShowsTheMotorUpToSpeed)
{
  const struct Case {
    const char* what;
    bool accurate;
    uint8_t command;    // a Restore; with bit 3 (h) it does not wait for the spin-up
    bool motor_on;      // the motor already turns when the command is written
    bool spun_up_busy;  // bit 5 while the command is busy
    bool spun_up_done;  // bit 5 at the command's interrupt
  } cases[] = {
      {"motor off, waiting for the spin-up", true, 0x00, false, false, true},
      {"motor off, waiting, instant timing", false, 0x00, false, false, true},
      {"motor off, h set: the command runs during the spin-up", true, 0x08, false, false, false},
      {"motor on: no spin-up", true, 0x00, true, true, true},
  };
  const int rotation = TSF314::HblsPerRotation();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    power_on_fdc();
    agenda_clear();
    set_accurate(c.accurate);
    if (c.motor_on) {
      ASSERT_GE(command(0x00), 0);  // ends after the spin-up
      fdc_read(0);
      ASSERT_EQ(WD1772.STR & FDC_STR_MOTOR, FDC_STR_MOTOR);
    }
    floppy_head_track[0] = 10;  // the Restore steps out ten cylinders
    WD1772.TR = 10;
    fdc_write(0, c.command);
    run_hbls(2);
    const uint8_t busy = fdc_read(0);
    ASSERT_EQ(busy & (FDC_STR_MOTOR | FDC_STR_BUSY), FDC_STR_MOTOR | FDC_STR_BUSY) << int(busy);
    EXPECT_EQ((busy & FDC_STR_SPINUP_RT) != 0, c.spun_up_busy) << "busy: status " << int(busy);
    ASSERT_GE(run_to_irq(), 0);
    const uint8_t done = fdc_read(0);
    EXPECT_EQ(done & FDC_STR_BUSY, 0);
    EXPECT_EQ((done & FDC_STR_SPINUP_RT) != 0, c.spun_up_done) << "done: status " << int(done);
    run_hbls(7 * rotation);  // the spin-up is over in every case
    EXPECT_EQ(fdc_read(0) & FDC_STR_SPINUP_RT, FDC_STR_SPINUP_RT) << "after the spin-up";
  }
}

}  // namespace
