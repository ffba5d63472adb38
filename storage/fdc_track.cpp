// The type III commands: Read Address (the next ID to pass the head), Read Track (the whole
// track as the controller sees it, gaps, marks and CRCs included, or an STT image's raw
// track) and Write Track (formatting: the ST's track image is parsed for ID and data marks and
// the sector data kept in the format file until the disk leaves the drive).
#include <cstdlib>

#include <initializer_list>

#include "core/core.h"
#include "shell/memory.h"
#include "storage/storage_internal.h"
#include "support/debug.h"

// Read Address ------------------------------------------------------------------------------

void fdc_read_address_start()
{
  const int drive = floppy_current_drive();
  TRACE_LOG(LOGSECTION_FDC, "Read address TR %d SR %d byte %d\n", WD1772.TR, WD1772.SR,
            TSF314::BytePosition());
  floppy_irq_flag = 0;
  if (FloppyDrive[drive].Empty()) return;  // no step and no interrupt: only $Dx ends it
  FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
  if (FloppyDrive[drive].GetIDFields(floppy_current_side(), floppy_head_track[drive], ids) == 0) {
    WD1772.STR = 0x91;
    return;
  }
  uint8_t idx;
  uint16_t hbls;
  SF314[drive].NextID(idx, hbls);
  agenda_delete(agenda_floppy_read_address);
  agenda_add(agenda_floppy_read_address, hbls, idx);
  WD1772.STR = 0x81;
}

void agenda_floppy_read_address(int idx)
{
  const int drive = floppy_current_drive();
  FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
  const int n = FloppyDrive[drive].GetIDFields(floppy_current_side(), floppy_head_track[drive], ids);
  if (idx < 0 || idx >= n) return;
  const FDC_IDField& id = ids[idx];
  for (uint8_t b : {id.Track, id.Side, id.SectorNum, id.SectorLen, id.CRC1, id.CRC2}) Dma.AddToFifo(b);
  TRACE_LOG(LOGSECTION_FDC, "Read address T%d S%d s#%d t%d CRC %X %X\n", id.Track, id.Side,
            id.SectorNum, id.SectorLen, id.CRC1, id.CRC2);
  WD1772.STR = uint8_t((WD1772.STR & ~FDC_STR_WP) | FDC_STR_MOTOR);
  if (TSF314::Adat()) WD1772.SR = id.Track;
  agenda_fdc_finished(0);
  if (!TSF314::Adat()) fdc_requeue_motor_off();
}

// Read Track --------------------------------------------------------------------------------

void fdc_read_track_start()
{
  TRACE_LOG(LOGSECTION_FDC, "read track TR %d CYL %d\n", WD1772.TR,
            floppy_head_track[floppy_current_drive()]);
  WD1772.STR = 0x81;
  floppy_irq_flag = 0;
  if (fdc_disk().Empty()) return;
  agenda_delete(agenda_floppy_read_track);
  agenda_add(agenda_floppy_read_track, TSF314::HblsNextIndex(), 0);
}

static uint32_t read_track_bytes_read = 0;  // bytes delivered by the running Read Track
static uint16_t read_track_crc = 0;         // CRC of the sector data being delivered

// One byte into ST RAM at the DMA address, as the controller's data register hands it on.
static void deliver(int b) { write_to_dma(b, 1); }

// Raw track of an STT image: up to 16 bytes. False when the command must stop.
static bool read_raw_chunk(TFloppyImage& disk, int side, int head, int raw_len)
{
  std::fseek(disk.ImageStream, long(read_track_bytes_read), SEEK_CUR);
  int failures = 0;
  for (int i = 0; i < 16 && read_track_bytes_read < uint32_t(raw_len);) {
    int b = std::fgetc(disk.ImageStream);
    if (b == EOF) {
      if (++failures >= 4 || !disk.ReinsertDisk()) return false;
      raw_len = disk.GetRawTrackData(side, head);
      std::fseek(disk.ImageStream, long(read_track_bytes_read), SEEK_CUR);
      continue;
    }
    const uint32_t ad = Dma.BaseAddress & 0xFFFFFF;
    if (ad >= 8 && ad < himem && Dma.Counter) *(Mem_End_minus_1 - ad) = uint8_t(b);
    Dma.IncAddress();
    ++read_track_bytes_read;
    ++i;
  }
  return true;
}

// Chunk N of the synthesised track: part of ID record N / 154. False when the command stops.
static bool read_record_chunk(TFloppyImage& disk, int drive, int side, int head,
                              const FDC_IDField& id, bool many_ids, int* chunk)
{
  const int zeros1 = many_ids ? 3 : 12;
  const int header = many_ids ? 73 : 82;
  const int data_len = 128 << (id.SectorLen & 3);
  const int gap = many_ids ? 1 : 24;
  const int record = header + data_len + 2 + gap;
  const bool format = fdc_track_formatted(disk, side, head);
  int pos = (*chunk % 154) * 16;
  const uint8_t id_bytes[6] = {id.Track, id.Side, id.SectorNum, id.SectorLen, id.CRC1, id.CRC2};
  int seek_state = 0;  // data stream: 0 not yet positioned, 1 positioned, -1 cannot be
  for (int delivered = 0; delivered < 16 && pos < record; ++delivered, ++pos) {
    int b;
    if (pos < header) {
      const int id_at = 22 + zeros1 + 4;  // after the gap, zeros, 3 x A1 and FE
      if (pos < 22) b = 0x4E;
      else if (pos < 22 + zeros1) b = 0x00;
      else if (pos < 22 + zeros1 + 3) b = 0xA1;
      else if (pos < id_at) b = 0xFE;
      else if (pos < id_at + 6) b = id_bytes[pos - id_at];
      else if (pos < id_at + 6 + 22) b = 0x4E;
      else if (pos < id_at + 6 + 22 + 12) b = 0x00;
      else if (pos < header - 1) b = 0xA1;
      else b = 0xFB;
      deliver(b);
    } else if (pos < header + data_len) {
      const int offset = pos - header;
      if (offset == 0) {
        read_track_crc = 0xFFFF;
        for (uint8_t m : {0xA1, 0xA1, 0xA1, 0xFB}) fdc_add_to_crc(read_track_crc, m);
      }
      if (seek_state == 0) {
        FILE* f = format ? disk.FormatStream : disk.ImageStream;
        seek_state = disk.SeekSector(side, head, id.SectorNum, format) == 0 &&
                             std::fseek(f, offset, SEEK_CUR) == 0 ? 1 : -1;
        if (seek_state < 0) TRACE_LOG(LOGSECTION_FDC, "Argh! Can't seek to sector!\n");
      }
      b = 0;  // a sector that cannot be positioned reads as zeros
      if (seek_state > 0) {
        b = std::fgetc(format ? disk.FormatStream : disk.ImageStream);
        // The recovery leaves the stream just after the byte it read.
        if (b == EOF) {
          uint8_t v = 0;
          if (fdc_file_error_retry(drive, false, id.SectorNum, offset, format, &v, 1)) return false;
          b = v;
        }
      }
      fdc_add_to_crc(read_track_crc, uint8_t(b));
      deliver(b);
    } else if (pos < header + data_len + 2) {
      deliver(pos == header + data_len ? read_track_crc >> 8 : read_track_crc & 0xFF);
    } else {
      deliver(0x4E);
      if (pos == record - 1) *chunk = (*chunk / 154) * 154 + 153;
    }
    ++read_track_bytes_read;
  }
  return true;
}

void agenda_floppy_read_track(int chunk)
{
  const int drive = floppy_current_drive(), side = floppy_current_side();
  const int head = floppy_head_track[drive];
  TFloppyImage& disk = FloppyDrive[drive];
  if (disk.Empty()) return;
  if (chunk == 0) read_track_bytes_read = 0;
  WD1772.STR |= FDC_STR_BUSY;
  if (floppy_access_ff) floppy_access_ff_counter = 20;
  if (!TSF314::Adat()) fdc_requeue_motor_off();

  bool go_on = true;
  uint32_t track_len;
  const int raw_len = head <= FLOPPY_MAX_TRACK ? disk.GetRawTrackData(side, head) : 0;
  if (raw_len) {
    track_len = uint32_t(raw_len);
    go_on = read_raw_chunk(disk, side, head, raw_len);
  } else {
    FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
    const int n = disk.GetIDFields(side, head, ids);
    track_len = uint32_t(392 - head / 25) * 16;
    const int r = chunk / 154;
    if (n == 0) {
      // An unformatted track reads as noise.
      for (int i = 0; i < 16; ++i) deliver(std::rand() & 0xFF);
      read_track_bytes_read += 16;
    } else if (r < n) {
      ++Dma.ChunkCount;
      if (!read_record_chunk(disk, drive, side, head, ids[r], n > 10, &chunk)) {
        WD1772.STR = 0x91;
        go_on = false;
      }
    } else {
      int gap = SF314[drive].PreIndexGap();
      // Tracks without a pre-index gap in the layout (fewer than 9 sectors) would never reach
      // the track length: the gap then runs to the index.
      if (gap == 0) gap = int(track_len - read_track_bytes_read);
      write_to_dma(0x4E, gap);
      read_track_bytes_read += uint32_t(gap);
      TRACE_LOG(LOGSECTION_FDC, "end of track %d bytes\n", int(read_track_bytes_read));
    }
  }
  ++chunk;
  if (read_track_bytes_read >= track_len) {
    WD1772.STR = 0x80;
    agenda_fdc_finished(0);
  } else if (go_on) {
    agenda_add(agenda_floppy_read_track, fdc_hbls_per_chunk(), chunk);
  }
}

// Write Track -------------------------------------------------------------------------------

uint16_t floppy_write_track_bytes_done = 0;  // bytes taken from ST RAM by the running command
static int write_track_sector = -1;  // sector of the last ID field parsed; -1 none pending
static int write_track_sector_len = 0;

void fdc_write_track_start()
{
  const int drive = floppy_current_drive();
  TFloppyImage& disk = FloppyDrive[drive];
  TRACE_LOG(LOGSECTION_FDC, "write track TR %d CYL %d\n", WD1772.TR, floppy_head_track[drive]);
  floppy_irq_flag = 0;
  WD1772.STR = 0x81;
  if (disk.Empty() || floppy_head_track[drive] > FLOPPY_MAX_TRACK) return;
  if (floppy_write_protected(drive) || disk.IsSTT) {
    agenda_add(agenda_floppy_write_track, TSF314::HblsNextIndex(), 0);
    return;
  }
  if (!disk.FormatStream) disk.OpenFormatFile();
  if (!disk.FormatStream) return;
  agenda_delete(agenda_floppy_write_track);
  agenda_add(agenda_floppy_write_track, TSF314::HblsNextIndex(), 0);
  floppy_write_track_bytes_done = 0;
}

static int take_from_dma()
{
  int b = read_from_dma();
  ++Dma.BaseAddress;
  ++floppy_write_track_bytes_done;
  return b;
}

static bool is_mark(int b) { return b == 0xA1 || b == 0xF5 || b == 0xC2 || b == 0xF6; }

void agenda_floppy_write_track(int a)
{
  const int drive = floppy_current_drive(), side = floppy_current_side();
  const int head = floppy_head_track[drive];
  TFloppyImage& disk = FloppyDrive[drive];
  if (disk.NotEmpty() && (floppy_write_protected(drive) || disk.IsSTT)) {
    WD1772.STR = 0xC0;
    agenda_fdc_finished(0);
    return;
  }
  if (disk.Empty() || !disk.FormatStream || head > FLOPPY_MAX_TRACK) {
    WD1772.STR = 0x91;
    return;
  }
  disk.Changed = true;
  WD1772.STR |= FDC_STR_BUSY;
  if (floppy_access_ff) floppy_access_ff_counter = 20;
  if (!TSF314::Adat()) fdc_requeue_motor_off();

  bool write_error = false;
  if (a == 0) {
    for (int i = 0; i < 16; ++i) {
      int b = take_from_dma();
      if (!is_mark(b)) continue;
      for (int extra = 0; extra < 10 && is_mark(b); ++extra) b = take_from_dma();
      if (b == 0xFE) {
        const uint32_t ad = Dma.BaseAddress & 0xFFFFFF;
        if (ad + 4 < himem) {
          write_track_sector = *(Mem_End_minus_1 - (ad + 2));
          const int code = *(Mem_End_minus_1 - (ad + 3));
          if (code < 3) write_track_sector_len = 128 << code;
          DEBUG_ONLY(if (code == 3) TRACE_LOG(LOGSECTION_FDC, "Format 1024!\n");)
        }
      } else if (b == 0xFB) {
        a = 1;
        break;
      }
    }
  } else if (write_track_sector < 0 ||
             disk.SeekSector(side, head, write_track_sector, true) != 0) {
    Dma.BaseAddress += uint32_t(write_track_sector_len);
    floppy_write_track_bytes_done = uint16_t(floppy_write_track_bytes_done + write_track_sector_len);
    write_track_sector = -1;
    a = 0;
  } else {
    std::fseek(disk.FormatStream, (a - 1) * 16, SEEK_CUR);
    if (write_track_sector > disk.FormatSectorCount) disk.FormatSectorCount = write_track_sector;
    if (write_track_sector_len > disk.FormatSectorSize) disk.FormatSectorSize = write_track_sector_len;
    disk.TrackRewritten[side][head] = true;
    for (int j = 0; j < 16; ++j) {
      int b = take_from_dma();
      if (b < 0) b = 0;
      if (std::fputc(b, disk.FormatStream) != EOF) continue;
      if (!disk.ReopenFormatFile() || disk.SeekSector(side, head, write_track_sector, true) ||
          std::fseek(disk.FormatStream, (a - 1) * 16 + j, SEEK_CUR) ||
          std::fputc(b, disk.FormatStream) == EOF) {
        write_error = true;
        break;
      }
    }
    if (a * 16 < write_track_sector_len) {
      ++a;
    } else {
      write_track_sector = -1;
      a = 0;
    }
  }

  if (floppy_write_track_bytes_done > 6448) {
    WD1772.STR = 0x80;
    agenda_fdc_finished(0);
    std::fflush(disk.FormatStream);
  } else if (write_error) {
    WD1772.STR = 0x91;
  } else {
    agenda_add(agenda_floppy_write_track, fdc_hbls_per_chunk(), a);
  }
}
