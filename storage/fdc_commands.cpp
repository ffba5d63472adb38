// The WD1772's command engine: a command byte starts the motor (and waits for spin-up unless
// h is set), then runs as a chain of agenda steps timed in scanlines. Type I commands move the
// head, type II move sectors (fdc_sectors.cpp), type III whole tracks (fdc_track.cpp), and
// Force Interrupt ends whatever runs. The interrupt goes to the MFP on GPIP 5, active low.
//
// With accurate timing each step lands where the disk under the head puts it; without it
// seeks run 32 times faster and a sector moves in one step.
#include <initializer_list>

#include "core/core.h"
#include "storage/storage_internal.h"
#include "support/debug.h"
#include "video/video.h"

// A command passes from floppy_fdc_command, which accepts or drops it and deals with the motor, to
// fdc_execute, which calls the routine for its type. The work then goes on in agenda callbacks
// that queue one another until agenda_fdc_finished raises the interrupt and clears busy. The
// callbacks are not told which command they serve: they read it from WD1772.CR, so replacing CR
// changes what a held command does. floppy_irq_flag tells fdc_execute who ends the command: 9
// queues the normal interrupt, 10 queues one five revolutions later, 0 leaves it to a later step,
// and 11 means it has been raised.
uint8_t floppy_irq_flag = 0;
uint8_t floppy_type1_command_active = 2;
// 2 while a command is held back for spin-up, 1 when the motor is speeding up but the command was
// run at once, 0 when up to speed.
uint8_t fdc_spinning_up = 0;
bool fdc_last_step_inwards_flag = false;
uint8_t fdc_step_time_to_hbls[4] = {94, 188, 32, 47};  // 6, 12, 2 and 3 ms
bool floppy_access_ff = false;
uint8_t floppy_access_ff_counter = 0;
bool floppy_access_started_ff = false;
uint32_t FDCCantWriteDisplayTimer = 0;
uint8_t floppy_mediach[2] = {0, 0};
char num_connected_floppies = 2;

static int fdc_irq_delay = 64;  // scanlines from the end of a command part to its interrupt

static void fdc_irq_line(bool asserted) { mfp_gpip_set_bit(5, !asserted); }

void fdc_requeue_motor_off()
{
  // The old entry goes first, so that the delay counts from the latest command and an earlier
  // deadline cannot stop the motor.
  agenda_delete(agenda_fdc_motor_flag_off);
  agenda_add(agenda_fdc_motor_flag_off, MILLISECONDS_TO_HBLS(1800), 0);
}

int fdc_hbls_per_chunk()
{
  // Clock divided by cycles per line gives lines per second. At 8,000,000 Hz and 512 cycles that
  // is 15625, and 15625 / 1959 rounds down to 7.
  int cycles = Shifter.CurrentScanline.Cycles > 0 ? Shifter.CurrentScanline.Cycles : 512;
  return int(CpuNormalHz / uint32_t(cycles)) / 1959;
}

bool fdc_track_formatted(const TFloppyImage& disk, int side, int track)
{
  // The range tests must come before the array access, because the head can stand beyond
  // FLOPPY_MAX_TRACK.
  return side >= 0 && side <= 1 && track >= 0 && track <= FLOPPY_MAX_TRACK &&
         disk.TrackRewritten[side][track];
}

void floppy_fdc_command(uint8_t cr)
{
  const bool adat = TSF314::Adat();
  const bool force = (cr & 0xF0) == 0xD0;
  if (adat && YM2149.Drive() == TYM2149::NO_VALID_DRIVE && !force) {
    TRACE_LOG(LOGSECTION_FDC, "CR %X no drive selected\n", cr);
    return;
  }
  if (WD1772.STR & FDC_STR_BUSY) {
    TRACE_LOG(LOGSECTION_FDC, "Command while FDC busy\n");
    // A command still held for spin-up may be replaced by a different one. Otherwise only Force
    // Interrupt gets through while busy.
    if (adat && fdc_spinning_up && !(WD1772.CR & 8) && !force && cr != WD1772.CR) {
      TRACE_LOG(LOGSECTION_FDC, "CR %X->%X during spin-up\n", WD1772.CR, cr);
    } else if (!force) {
      TRACE_LOG(LOGSECTION_FDC, "Command %X ignored\n", cr);
      return;
    }
  }
  if (adat && WD1772.InterruptCondition == 4) WD1772.InterruptCondition = 0;
  // With accurate timing, the interrupt of $D8 stays asserted through later commands until $D0
  // releases it in fdc_force_interrupt.
  if (!(adat && WD1772.InterruptCondition == 8)) fdc_irq_line(false);
  // Without this, the previous command's interrupt, or the repeating one of $D4, could land in the
  // new command.
  agenda_delete(agenda_fdc_finished);
  floppy_irq_flag = 0;
  if (floppy_current_drive() == 1 && num_connected_floppies <= 1) return;

  const bool was_busy = (WD1772.STR & FDC_STR_BUSY) != 0;
  WD1772.CR = cr;
  agenda_delete(agenda_fdc_motor_flag_off);
  if (adat && was_busy && !force) return;  // the running spin-up starts the new command

  TSF314& drive = fdc_drive();
  if (WD1772.STR & FDC_STR_MOTOR) {
    drive.MotorOn = true;
    fdc_execute();
    return;
  }
  // $00 (Restore, h clear) is held until spin-up ends; $08 runs at once while the motor speeds up.
  const bool wait = !force && !(cr & 8);
  WD1772.STR = FDC_STR_MOTOR | FDC_STR_BUSY;
  fdc_spinning_up = wait ? 2 : 1;
  if (adat) {
    drive.MotorOn = true;
    drive.MotorStartHbl = uint32_t(hbl_count);
  }
  TRACE_LOG(LOGSECTION_FDC, "Motor on drive %c\n", 'A' + floppy_current_drive());
  if (adat) {
    WD1772.IndexCounter = 0;
    // The wait flag becomes the callback's exec argument, so a command already run below is not
    // run again. Queueing must come before that run, since Force Interrupt deletes the entry.
    agenda_add(agenda_fdc_spun_up, TSF314::HblsNextIndex(), wait);
  } else {
    agenda_add(agenda_fdc_spun_up, MILLISECONDS_TO_HBLS(100), wait);
  }
  if (!wait) fdc_execute();
}

void agenda_fdc_spun_up(int exec)
{
  if (TSF314::Adat()) {
    // Up to speed at the sixth index pulse the selected drive sends.
    if (YM2149.Drive() != TYM2149::NO_VALID_DRIVE) ++WD1772.IndexCounter;
    if (WD1772.IndexCounter < 6) {
      // With no drive selected the count stands still and this repeats each revolution. Otherwise
      // five revolutions follow the first pulse, one second in all.
      agenda_add(agenda_fdc_spun_up, TSF314::HblsPerRotation(), exec);
      return;
    }
  }
  fdc_spinning_up = 0;
  TRACE_LOG(LOGSECTION_FDC, "Spin up - exec:%d\n", exec);
  if (exec) fdc_execute();
}

void agenda_fdc_motor_flag_off(int now)
{
  // A nonzero argument, as $D0 passes, skips the pulse count and stops the motor at once.
  if (TSF314::Adat() && !now) {
    // Off at the tenth index pulse after the command; a drive without a disk sends none.
    if (YM2149.Drive() != TYM2149::NO_VALID_DRIVE && fdc_disk().NotEmpty()) ++WD1772.IndexCounter;
    if (WD1772.IndexCounter < 10) {
      agenda_add(agenda_fdc_motor_flag_off, TSF314::HblsPerRotation(), 0);
      return;
    }
  }
  WD1772.STR &= uint8_t(~FDC_STR_MOTOR);
  SF314[0].MotorOn = SF314[1].MotorOn = false;
}

// Type I: Restore, Seek, Step, Step-in, Step-out.
static void fdc_type1_start()
{
  const bool adat = TSF314::Adat();
  const uint8_t cr = WD1772.CR;
  const int drive = floppy_current_drive();
  uint8_t& head = floppy_head_track[drive];
  // For commands that leave floppy_irq_flag at 9, one step time is also the delay to the
  // interrupt: rate bits 3 give 47 lines.
  fdc_irq_delay = fdc_step_time_to_hbls[cr & 3];
  if (cr < 0x10) {
    TRACE_LOG(LOGSECTION_FDC, "Restore (TR %d CYL %d)\n", WD1772.TR, head);
    if ((cr & 4) && FloppyDrive[drive].Empty()) {
      WD1772.STR = 0x91;
      return;
    }
    floppy_type1_command_active = 1;
    if (head == 0) {
      if (adat) {
        WD1772.TR = 0;
        // agenda_fdc_finished sets the flag to 11 straight after, so fdc_execute does not queue a
        // second interrupt.
        floppy_irq_flag = 0;
        agenda_fdc_finished(0);
        return;
      }
      fdc_irq_delay = 2;
    } else if (!adat) {
      head = 0;
    }
    if (adat) {
      // TR starts high so that the seek keeps stepping out until the head reaches cylinder 0,
      // where agenda_floppy_seek zeroes TR to match DR. From cylinder 3, TR goes 254, 253, 252 and
      // then 0.
      WD1772.TR = 255;
      WD1772.DR = 0;
      floppy_irq_flag = 0;
      agenda_add(agenda_floppy_seek, 2, 0);
    } else {
      WD1772.TR = 0;
    }
    WD1772.STR = 0x81;
  } else if (cr < 0x20) {
    agenda_add(agenda_floppy_seek, 2, 0);
    WD1772.STR = 0x81;
    floppy_irq_flag = 0;
    floppy_type1_command_active = 1;
  } else {
    if (adat) floppy_irq_flag = 0;
    WD1772.STR = 0x81;
    if (FloppyDrive[drive].Empty()) {
      if (cr & 4) WD1772.STR |= FDC_STR_RNF_SEEK;
      return;
    }
    int dir = 1;
    // $60 and above step out, $40 to $5F step in, and $20 to $3F repeat the last direction, which
    // is outwards until a step in has been made.
    if (cr >= 0x60 || (cr < 0x40 && !fdc_last_step_inwards_flag)) dir = -1;
    fdc_last_step_inwards_flag = dir == 1;
    // Bit 4 decides whether TR follows the head. Without it the two drift apart, except that a
    // step out on cylinder 0 always zeroes TR.
    if (cr & 0x10) WD1772.TR = uint8_t(WD1772.TR + dir);
    if (dir == -1 && head == 0) {
      WD1772.TR = 0;
    } else if (head < 255) {  // nothing stops the head stepping in but the 8-bit count
      head = uint8_t(head + dir);
    }
    // Stepping out on cylinder 0 still ends through the verify step: the command completes.
    fdc_type1_check_verify();
    floppy_type1_command_active = 1;
    TRACE_LOG(LOGSECTION_FDC, "Step %d (TR %d CYL %d)\n", dir, WD1772.TR, head);
  }
}

// The head's track lies outside what the image holds and was not formatted since.
static bool fdc_track_missing(int drive)
{
  TFloppyImage& disk = FloppyDrive[drive];
  const int head = floppy_head_track[drive], side = floppy_current_side();
  if (fdc_track_formatted(disk, side, head)) return false;
  return head >= disk.TracksPerSide || side >= disk.Sides;
}

// Makes one step per call and queues itself again. With accurate timing TR is driven towards DR
// and the head merely moves along, so an earlier mismatch survives: TR 5, head 4 and DR 7 end as
// TR 7 and head 6, which a verify reports. Otherwise the head itself is driven to DR, and TR is
// set on arrival.
void agenda_floppy_seek(int)
{
  const int drive = floppy_current_drive();
  uint8_t& head = floppy_head_track[drive];
  const int rate = fdc_step_time_to_hbls[WD1772.CR & 3];
  if (TSF314::Adat()) {
    if (WD1772.TR == WD1772.DR) {
      if (head == WD1772.TR) {
        TRACE_LOG(LOGSECTION_FDC, "Seek completed TR=%d\n", WD1772.TR);
      } else {
        TRACE_LOG(LOGSECTION_FDC, "!Seek: DR %d TR%d CYL %d\n", WD1772.DR, WD1772.TR, head);
      }
      fdc_type1_check_verify();
      return;
    }
    if (WD1772.TR > WD1772.DR) {
      --WD1772.TR;
      if (head > 0) --head;
      if (head == 0) {
        if (WD1772.CR < 0x10) WD1772.TR = 0;
        WD1772.STR |= FDC_STR_T0_LOST;
      }
    } else {
      ++WD1772.TR;
      // The head stops at FLOPPY_MAX_TRACK while TR counts on to DR, so a seek beyond it ends with
      // the two unequal.
      if (head <= FLOPPY_MAX_TRACK - 1) ++head;
    }
    // Queued even when TR has just reached DR, so the last step also takes its full time before
    // the seek ends.
    agenda_add(agenda_floppy_seek, rate, 0);
  } else {
    if (head == WD1772.DR) {
      WD1772.TR = WD1772.DR;
      // Without accurate timing this only sets the error bit, so it must come before the call that
      // raises the interrupt.
      fdc_type1_check_verify();
      agenda_fdc_finished(0);
      return;
    }
    head = uint8_t(head < WD1772.DR ? head + 1 : head - 1);
    // The shift divides the step time by 32: 94 lines become 2, and 188 become 5.
    agenda_add(agenda_floppy_seek, rate >> 5, 0);
  }
}

// With accurate timing this queues agenda_fdc_verify, which ends the command even when no verify
// was asked for. Without it, only the status changes here and ending the command is left to the
// caller.
void fdc_type1_check_verify()
{
  const bool verify = (WD1772.CR & 4) != 0;
  const int drive = floppy_current_drive();
  if (TSF314::Adat()) {
    if (!verify) {
      agenda_add(agenda_fdc_verify, 2, 1);
      return;
    }
    uint8_t idx;
    uint16_t hbls;
    SF314[drive].NextID(idx, hbls);
    // The wait covers the time to the next ID, 6 bytes of it and 15 ms. With 3125 lines a
    // revolution, the 6 bytes take 2 lines.
    uint16_t n = uint16_t(hbls + TSF314::BytesToHbls(6) + MILLISECONDS_TO_HBLS(15));
    if (VQXOption.SpecificHacks && FloppyDrive[drive].Empty()) {
      TRACE_LOG(LOGSECTION_FDC, "No disk %c verify times out\n", 'A' + drive);
      // Nothing is queued, so the command stays busy; a Force Interrupt can still end it.
      return;
    }
    agenda_add(agenda_fdc_verify, n, 1);
  } else if (verify) {
    if (floppy_head_track[drive] > FLOPPY_MAX_TRACK || FloppyDrive[drive].Empty() ||
        fdc_track_missing(drive))
      WD1772.STR |= FDC_STR_RNF_SEEK;
  }
}

void agenda_fdc_verify(int)
{
  const int drive = floppy_current_drive();
  if (floppy_type1_command_active && (WD1772.CR & 4)) {
    TRACE_LOG(LOGSECTION_FDC, "Verify\n");
    const int head = floppy_head_track[drive];
    if (head > FLOPPY_MAX_TRACK || head != WD1772.TR || fdc_track_missing(drive)) {
      WD1772.STR |= FDC_STR_RNF_SEEK;
      TRACE_LOG(LOGSECTION_FDC, "Verify error TR %d CYL %d\n", WD1772.TR, head);
    }
  }
  agenda_fdc_finished(0);
}

// Force Interrupt: $D8 at once, $D4 at each index pulse, $D0 none.
static void fdc_force_interrupt()
{
  // Must be read before the loop below empties the agenda.
  const bool busy = agenda_get_queue_pos(agenda_floppy_readwrite_sector) >= 0 ||
                    agenda_get_queue_pos(agenda_floppy_read_address) >= 0 ||
                    agenda_get_queue_pos(agenda_floppy_read_track) >= 0 ||
                    agenda_get_queue_pos(agenda_floppy_write_track) >= 0;
  for (auto h : {agenda_floppy_seek, agenda_floppy_readwrite_sector, agenda_floppy_read_address,
                 agenda_floppy_read_track, agenda_floppy_write_track, agenda_fdc_verify,
                 agenda_fdc_spun_up, agenda_fdc_finished})
    agenda_delete(h);
  WD1772.STR &= FDC_STR_MOTOR;
  TRACE_LOG(LOGSECTION_FDC, "Force Interrupt\n");
  if (WD1772.CR & 8) {
    WD1772.InterruptCondition = 8;
    TRACE_LOG(LOGSECTION_FDC, "Immediate IRQ\n");
    agenda_fdc_finished(0);
  } else if (WD1772.CR & 4) {
    WD1772.InterruptCondition = 4;
    floppy_irq_flag = 0;
    int delay = TSF314::HblsNextIndex();
    TRACE_LOG(LOGSECTION_FDC, "IP IRQ in %d HBL (%d)\n", delay, hbl_count + delay);
    agenda_add(agenda_fdc_finished, delay, 0);
  } else {
    // Nine revolutions are 1.8 seconds. Without accurate timing, fdc_execute then replaces this
    // entry with its own.
    agenda_add(agenda_fdc_motor_flag_off, 9 * TSF314::HblsPerRotation(), 1);
    WD1772.InterruptCondition = 0;
    floppy_irq_flag = 0;
    fdc_irq_line(false);
  }
  // fdc_execute has already set this to 0. Going back to 2 when no transfer was cut short lets a
  // later index interrupt report track 0.
  floppy_type1_command_active = busy ? 0 : 2;
}

int fdc_execute()
{
  floppy_irq_flag = 9;
  fdc_irq_delay = 64;
  Dma.ChunkCount = 0;
  if (WD1772.CR & 0x80) {
    floppy_type1_command_active = 0;
    WD1772.STR &= uint8_t(~FDC_STR_WP);
  }
  switch (TWD1772::CommandType()) {
    case 1: fdc_type1_start(); break;
    case 2: fdc_type2_start(); break;
    case 4: fdc_force_interrupt(); break;
    default:
      if ((WD1772.CR & 0xF0) == 0xC0) fdc_read_address_start();
      else if ((WD1772.CR & 0xF0) == 0xE0) fdc_read_track_start();
      else fdc_write_track_start();
      break;
  }
  // Comes after the command has started, because the start routines rewrite the status and may
  // queue a motor-off of their own.
  if (!TSF314::Adat() && (WD1772.STR & FDC_STR_MOTOR)) fdc_requeue_motor_off();
  if (floppy_irq_flag == 10) {
    int delay = 5 * TSF314::HblsPerRotation();
    TRACE_LOG(LOGSECTION_FDC, "Error - 5REV - IRQ in %d HBLs\n", delay);
    agenda_add(agenda_fdc_finished, delay, 0);
  } else if (floppy_irq_flag == 9) {
    TRACE_LOG(LOGSECTION_FDC, "IRQ in %d HBLs\n", fdc_irq_delay);
    agenda_add(agenda_fdc_finished, fdc_irq_delay, 0);
  }
  return 0;
}

void agenda_fdc_finished(int)
{
  floppy_irq_flag = 11;
  fdc_irq_line(true);
  WD1772.STR &= uint8_t(~(FDC_STR_BUSY | FDC_STR_T0_LOST));
  if (floppy_type1_command_active) {
    if (floppy_head_track[floppy_current_drive()] == 0) WD1772.STR |= FDC_STR_T0_LOST;
    floppy_type1_command_active = 2;
  }
  if (TSF314::Adat() && WD1772.InterruptCondition == 4) {
    TRACE_LOG(LOGSECTION_FDC, "D4 prepare next IP at %d\n", hbl_count + TSF314::HblsPerRotation());
    // Repeats the interrupt every revolution until a new command deletes the entry.
    agenda_add(agenda_fdc_finished, TSF314::HblsPerRotation(), 0);
  } else if (TSF314::Adat()) {
    // The motor's idle count starts afresh from the end of the command, with the next index pulse
    // as the first of ten.
    WD1772.IndexCounter = 0;
    agenda_delete(agenda_fdc_motor_flag_off);
    agenda_add(agenda_fdc_motor_flag_off, TSF314::HblsNextIndex(), 0);
  }
}
