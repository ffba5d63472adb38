// The WD1772's register file as the DMA chip passes it on: status, track, sector and data.
// Reading the status acknowledges the controller's interrupt on MFP GPIP 5.
#include "core/core.h"
#include "storage/storage_internal.h"
#include "support/debug.h"

TWD1772 WD1772 = {0, 0, 0, 0, 0, 0, 0};

int TWD1772::CommandType(int cr)
{
  if (cr < 0) cr = WD1772.CR;
  if (!(cr & 0x80)) return 1;
  if (!(cr & 0x40)) return 2;
  if ((cr & 0xF0) == 0xD0) return 4;
  return 3;
}

bool floppy_mediach_seen[2] = {false, false};
uint8_t floppy_mediach_waited[2] = {0, 0};

// A disk change shows as two write-protect pulses, counts 30-20 and 9-1 (see the status read
// below). The countdown waits at the last frame of each pulse until a status read has shown
// that pulse: TOS looks at each drive only every 16th frame, and without the wait one poll
// could fall just before a pulse and the next just after it, and the change would go unseen.
// Writes fail during a pulse, so the wait ends once a poll that often has had its chance:
// a program that never looks is refused for 70 frames at most.
void floppy_count_mediach()
{
  for (int d = 0; d < 2; d++) {
    uint8_t& m = floppy_mediach[d];
    if (!m) continue;
    const bool pulse_end = m == 20 || m == 1;
    if (pulse_end && !floppy_mediach_seen[d] && floppy_mediach_waited[d] < FDC_MEDIACH_MAX_WAIT) {
      ++floppy_mediach_waited[d];
      continue;
    }
    if (pulse_end) floppy_mediach_seen[d] = false;
    floppy_mediach_waited[d] = 0;
    --m;
  }
}

bool floppy_disk_moving(int drive)
{
  const int m = floppy_mediach[drive];
  return m != 0 && (m < 10 || m > 19);
}

bool floppy_write_protected(int drive) { return FloppyDrive[drive].ReadOnly || floppy_disk_moving(drive); }

uint8_t TWD1772::IORead(int line)
{
  switch (line & 3) {
    case 0: {
      STR = uint8_t((STR & ~FDC_STR_INDEX_DRQ) | (floppy_track_index_pulse_active() ? 2 : 0));
      if (floppy_type1_command_active) {
        // Write protect shows while the disk is going in or out; a read-only disk shows it
        // for the whole change.
        const int drive = floppy_current_drive();
        const bool wp = floppy_mediach[drive] != 0 && floppy_write_protected(drive);
        STR = uint8_t((STR & ~FDC_STR_WP) | (wp ? FDC_STR_WP : 0));
        if (wp) floppy_mediach_seen[drive] = true;
        STR = uint8_t((STR & ~FDC_STR_SPINUP_RT) | (fdc_spinning_up ? 0 : FDC_STR_SPINUP_RT));
      }
      if (!(mfp_reg[MFPR_GPIP] & 0x20)) {
        floppy_irq_flag = 0;
        mfp_gpip_set_bit(5, true);
      }
      return STR;
    }
    case 1: return TR;
    case 2: return SR;
    default: return DR;
  }
}

void TWD1772::IOWrite(int line, uint8_t byte)
{
  switch (line & 3) {
    case 0:
      DEBUG_ONLY({
        TSF314& d = SF314[floppy_current_drive()];
        if (d.BootSectorChecksum) {
          TRACE_LOG(LOGSECTION_FDC, "%c: bootsector checksum=$%X\n", 'A' + d.Id, d.BootSectorChecksum);
          d.BootSectorChecksum = 0;
        }
      })
      floppy_fdc_command(byte);
      break;
    case 1:
      if (!(STR & FDC_STR_BUSY) || TSF314::Adat()) TR = byte;
      break;
    case 2:
      if (!(STR & FDC_STR_BUSY) || TSF314::Adat()) SR = byte;
      break;
    default: DR = byte; break;
  }
}

void TWD1772::Reset(bool)
{
  STR = 2;
  InterruptCondition = 0;
  IndexCounter = 0;
}

bool TWD1772::WritingToDisk() { return (CR & 0xE0) == 0xA0 || (CR & 0xF0) == 0xF0; }

void TWD1772::TraceStatus()
{
  DEBUG_ONLY({
    static const char* const type1[8] = {"BSY", "IP", "T0", "CRC", "SE", "SU", "WP", "MO"};
    static const char* const other[8] = {"BSY", "DRQ", "LD", "CRC", "RNF", "RT", "WP", "MO"};
    const char* const* names = CommandType() == 1 ? type1 : other;
    for (int b = 7; b >= 0; --b)
      if (STR & (1 << b)) TRACE_LOG(LOGSECTION_FDC, " %s", names[b]);
    TRACE_LOG(LOGSECTION_FDC, "\n");
  })
}
