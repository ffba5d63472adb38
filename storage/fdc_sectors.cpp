// Read Sector and Write Sector: finding the sector under the head, moving it 16 bytes at a
// time through the DMA FIFO (one chunk a step with accurate timing, the whole sector at once
// without), multiple-sector runs, and recovery from host file errors.
#include <stdio_ext.h>

#include "core/core.h"
#include "shell/memory.h"
#include "storage/storage_internal.h"
#include "support/debug.h"
#include "video/video.h"

void fdc_add_to_crc(uint16_t& crc, uint8_t byte)
{
  for (int i = 7; i >= 0; --i) {
    const bool feedback = ((crc >> 15) ^ (byte >> i)) & 1;
    crc = uint16_t(crc << 1);
    if (feedback) crc ^= 0x1021;
  }
}

int read_from_dma()
{
  const uint32_t ad = Dma.BaseAddress & 0xFFFFFF;
  if (ad >= himem) return -1;
  return *(Mem_End_minus_1 - ad);
}

static void store_at_dma(int byte)
{
  const uint32_t ad = Dma.BaseAddress & 0xFFFFFF;
  if (ad >= 8 && ad < himem) *(Mem_End_minus_1 - ad) = uint8_t(byte);
}

void write_to_dma(int byte, int count)
{
  if (count <= 0) {
    if (Dma.Counter) store_at_dma(byte);
    return;
  }
  for (int n = 0; n < count && Dma.Counter; ++n) {
    store_at_dma(byte);
    Dma.IncAddress();
  }
}

static uint32_t last_reinsert_time[2] = {0, 0};

// Bytes still in the stream's buffer after a failed write are dropped: the ST was told they
// did not arrive, so they must not reach the file later when the host has room again.
static void fdc_drop_unwritten(FILE* f)
{
  __fpurge(f);
  std::clearerr(f);
}

bool fdc_file_error_retry(int drive, bool write, int sector, int offset, bool format, uint8_t* bytes,
                          int count)
{
  std::printf("File error - re-inserting disk %c\n", drive ? 'B' : 'A');
  TFloppyImage& disk = FloppyDrive[drive];
  bool moved = false;
  const bool due = last_reinsert_time[drive] == 0 || timer - last_reinsert_time[drive] >= 2000;
  if (due && disk.ImagePath.NotEmpty()) {
    const bool open = format ? disk.ReopenFormatFile() : disk.ReinsertDisk();
    FILE* f = format ? disk.FormatStream : disk.ImageStream;
    if (open && f) {
      if (disk.SeekSector(floppy_current_side(), floppy_head_track[drive], sector, format) == 0 &&
          std::fseek(f, offset, SEEK_CUR) == 0) {
        const size_t n = size_t(count);
        // A write has moved only once the host has taken it from the stream's buffer.
        moved = write ? std::fwrite(bytes, 1, n, f) == n && std::fflush(f) == 0
                      : std::fread(bytes, 1, n, f) == n;
        if (write && !moved) fdc_drop_unwritten(f);
      }
    } else {
      GUIDiskErrorEject(drive);
    }
  }
  last_reinsert_time[drive] = timer ? timer : 1;
  return !moved;
}

bool floppy_handle_file_error(int drive, bool write, int sector, int offset, bool format)
{
  int byte = write ? read_from_dma() : 0;
  if (write && byte < 0) byte = 0;
  uint8_t b = uint8_t(byte);
  bool failed = fdc_file_error_retry(drive, write, sector, offset, format, &b, 1);
  if (!failed && Dma.Counter) store_at_dma(b);
  return failed;
}

void fdc_type2_start()
{
  const int drive = floppy_current_drive(), side = floppy_current_side();
  const int head = floppy_head_track[drive];
  TFloppyImage& disk = FloppyDrive[drive];
  if (disk.Empty() || head > FLOPPY_MAX_TRACK) {
    TRACE_LOG(LOGSECTION_FDC, "Drive empty or track %d overshoot\n", head);
    WD1772.STR = 0x91;
    floppy_irq_flag = 10;
    return;
  }
  const int param = WD1772.CR << 16;
  if (!TSF314::Adat()) {
    agenda_add(agenda_floppy_readwrite_sector, 64, param);
    WD1772.STR = 0x81;
    floppy_irq_flag = 0;
    return;
  }
  FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
  const int n = disk.GetIDFields(side, head, ids);
  int k = 0;
  while (k < n && !(ids[k].Track == WD1772.TR && ids[k].Side == side && ids[k].SectorNum == WD1772.SR))
    ++k;
  if (k >= n) {
    TRACE_LOG(LOGSECTION_FDC, "SectorIdx %d nSects %d\n", k, n);
    floppy_irq_flag = 10;
    WD1772.STR = 0x91;
    return;
  }
  TSF314& mech = SF314[drive];
  const int p = uint16_t(mech.PostIndexGap() + mech.RecordLength() * k + mech.PreDataGap());
  // Absolute scanlines stay 32-bit: hbl_count passes 65535 within seconds.
  int start = TSF314::HblsAtIndex() + TSF314::BytesToHbls(p);
  if (WD1772.CR & 4) start += MILLISECONDS_TO_HBLS(15);
  if (time_diff(start, hbl_count) < 0) start += TSF314::HblsPerRotation();
  agenda_delete(agenda_floppy_readwrite_sector);
  agenda_add(agenda_floppy_readwrite_sector, time_diff(start, hbl_count) + 2, param);
  floppy_irq_flag = 0;
  WD1772.STR = 0x81;
}

// Revolutions until a sector command gives up: 5, or 11 on a 72 Hz monitor.
static int fdc_rnf_hbls()
{
  return TSF314::HblsPerRotation() * (shifter_freq == 72 ? 11 : 5);
}

// One chunk of 16 bytes of the current sector; false when the transfer failed.
static bool fdc_move_chunk(int drive, bool write, bool format, int chunk, int* counter)
{
  TFloppyImage& disk = FloppyDrive[drive];
  const int side = floppy_current_side(), head = floppy_head_track[drive];
  // Position afresh: with accurate timing other steps may have moved the stream meanwhile.
  if (disk.SeekSector(side, head, WD1772.SR, format)) return false;
  const int len = format ? disk.FormatSectorSize : disk.BytesPerSector;  // STT: this sector's
  FILE* f = format ? disk.FormatStream : disk.ImageStream;
  int offset = (chunk - 1) * 16;
  if (std::fseek(f, offset, SEEK_CUR)) return false;
  if (write) {
    disk.Changed = true;
    if (disk.IsZip()) FDCCantWriteDisplayTimer = timer + 5000;
    uint8_t bytes[16];
    for (uint8_t& v : bytes) v = uint8_t(Dma.GetFifoByte());
    // A full or failing host disk often shows only at the flush, when the chunk leaves the buffer.
    if (std::fwrite(bytes, 1, 16, f) != 16 || std::fflush(f) != 0) {
      fdc_drop_unwritten(f);
      if (fdc_file_error_retry(drive, true, WD1772.SR, offset, format, bytes, 16)) return false;
    }
    offset += 16;
  } else {
    for (int j = 0; j < 16; ++j, ++offset) {
      int b = std::fgetc(f);
      if (b == EOF) {
        uint8_t v = 0;
        if (fdc_file_error_retry(drive, false, WD1772.SR, offset, format, &v, 1)) return false;
        b = v;
        f = format ? disk.FormatStream : disk.ImageStream;
      }
      Dma.AddToFifo(uint8_t(b));
    }
  }
  if (offset >= len) *counter += 64 - chunk;
  return true;
}

void agenda_floppy_readwrite_sector(int param)
{
  const bool adat = TSF314::Adat();
  const uint8_t cr = uint8_t(param >> 16);
  int counter = param & 0xFFFF;
  const int drive = floppy_current_drive(), side = floppy_current_side();
  TFloppyImage& disk = FloppyDrive[drive];
  const bool format = fdc_track_formatted(disk, side, floppy_head_track[drive]);
  const bool write = (cr & 0x20) != 0;
  const bool protect = write && floppy_write_protected(drive);
  const uint8_t wp = protect ? 0x40 : 0;
  if (disk.Empty()) {
    TRACE_LOG(LOGSECTION_FDC, "No disk %c\n", 'A' + drive);
    WD1772.STR = uint8_t(wp + 0x91);
    agenda_add(agenda_fdc_finished, fdc_rnf_hbls(), 0);
    return;
  }
  WD1772.STR = uint8_t(wp + 0xA1);
  floppy_irq_flag = 0;
  if (floppy_access_ff) floppy_access_ff_counter = 20;
  if (!adat) fdc_requeue_motor_off();

  for (;;) {
    const int step = counter % 71;
    if (step == 0) {
      if (disk.SeekSector(side, floppy_head_track[drive], WD1772.SR, format)) floppy_irq_flag = 10;
    } else if (step <= 64) {
      if (protect) {
        floppy_irq_flag = 11;
        if (disk.ReadOnly) FDCCantWriteDisplayTimer = timer + 3000;
      } else if (!fdc_move_chunk(drive, write, format, step, &counter)) {
        floppy_irq_flag = 10;
      }
    } else if (step == 65) {
      floppy_irq_flag = 11;
      if (cr & 0x10) {
        ++WD1772.SR;
        floppy_irq_flag = 0;
        if (adat) {
          agenda_add(agenda_floppy_readwrite_sector, SF314[drive].SectorGap(),
                     (cr << 16) | ((counter + 1) & 0xFFFF));
          return;
        }
      }
    }
    counter = (counter + 1) & 0xFFFF;
    if (floppy_irq_flag == 10) {
      TRACE_LOG(LOGSECTION_FDC, "Sector not found\n");
      WD1772.STR = uint8_t(wp + 0x91);
      agenda_add(agenda_fdc_finished, fdc_rnf_hbls(), 0);
      return;
    }
    if (floppy_irq_flag == 11) {
      WD1772.STR = uint8_t(wp + 0x80);
      if (adat) {
        const bool long_gap = uint8_t(disk.SectorsPerTrack) <= 10 && VQXOption.SpecificHacks;
        agenda_add(agenda_fdc_finished, TSF314::BytesToHbls(long_gap ? 31 : 3), 0);
      } else {
        agenda_fdc_finished(0);
      }
      return;
    }
    if (adat) {
      agenda_add(agenda_floppy_readwrite_sector, fdc_hbls_per_chunk(), (cr << 16) | counter);
      return;
    }
  }
}
