// Finding data in an image: sector positions, the IDs of a track as the controller sees them,
// STT track records, and the format file that collects what Write Track lays down.
#include <cstring>
#include <vector>

#include "shell/shell.h"
#include "storage/storage_internal.h"
#include "support/host.h"

// Format file: 2 sides x 86 tracks x 26 slots of 512 bytes.
constexpr int FORMAT_SLOTS = 2 * FLOPPY_TRACKS * 26;

// Seeks to an STT track record and reads its mark and flags; false when there is none.
static bool stt_record(TFloppyImage* f, int side, int track, uint32_t* offset, uint16_t* flags)
{
  if (side < 0 || side > 1 || track < 0 || track > FLOPPY_MAX_TRACK) return false;
  *offset = f->STTRecordOffset[side][track];
  if (*offset == 0) return false;
  uint8_t h[6];
  if (std::fseek(f->ImageStream, long(*offset), SEEK_SET) || std::fread(h, 1, 6, f->ImageStream) != 6) {
    if (!f->ReinsertDisk()) return false;
    if (std::fseek(f->ImageStream, long(*offset), SEEK_SET) ||
        std::fread(h, 1, 6, f->ImageStream) != 6)
      return false;
  }
  if (std::memcmp(h, "TRCK", 4) != 0) return false;
  *flags = floppy_le16(h + 4);
  return true;
}

int TFloppyImage::GetLogicalSector(int Side, int Track, int Sector, bool Format)
{
  if (Empty()) return 0;
  if (Format && FormatStream) return Sector - 1 + Track * 52 + Side * 26;
  return (Side + Track * Sides) * SectorsPerTrack + Sector - 1;
}

int TFloppyImage::SeekSector(int Side, int Track, int Sector, bool Format)
{
  if (!FormatStream) Format = false;
  if (Empty() || Side < 0 || Track < 0 || Side > 1) return 1;
  if (Side >= (Format ? 2 : Sides) || Track >= (Format ? FLOPPY_TRACKS : TracksPerSide)) return 1;
  if (IsSTT) {
    uint32_t rec;
    uint16_t flags;
    if (!stt_record(this, Side, Track, &rec, &flags) || !(flags & 1)) return 1;
    uint8_t h[6];
    if (std::fread(h, 1, 6, ImageStream) != 6) return 1;
    const int count = floppy_le16(h + 4);
    const int side_now = floppy_current_side();
    for (int i = 0; i < count; ++i) {
      uint8_t e[10];
      if (std::fread(e, 1, 10, ImageStream) != 10) return 1;
      const int len = floppy_le16(e + 8);
      if (e[0] == Track && e[1] == side_now && e[2] == Sector && len != 0) {
        if (std::fseek(ImageStream, long(rec + floppy_le16(e + 6)), SEEK_SET)) return 1;
        BytesPerSector = int16_t(len);
        return 0;
      }
    }
    return 1;
  }
  if (Sector < 1 || Sector > (Format ? 26 : SectorsPerTrack)) return 1;
  if (Format) {
    return std::fseek(FormatStream, long(GetLogicalSector(Side, Track, Sector, true)) * 512,
                      SEEK_SET) ? 1 : 0;
  }
  long at = long(GetLogicalSector(Side, Track, Sector, false)) * BytesPerSector + (IsDIM ? 32 : 0);
  return std::fseek(ImageStream, at, SEEK_SET) ? 1 : 0;
}

// The ID field's CRC as the controller checks it: over A1 A1 A1 FE and the four ID bytes.
static void id_crc(FDC_IDField& id)
{
  uint16_t crc = 0xFFFF;
  const uint8_t bytes[8] = {0xA1, 0xA1, 0xA1, 0xFE, id.Track, id.Side, id.SectorNum, id.SectorLen};
  for (uint8_t b : bytes) fdc_add_to_crc(crc, b);
  id.CRC1 = uint8_t(crc >> 8);
  id.CRC2 = uint8_t(crc);
}

int TFloppyImage::GetIDFields(int Side, int Track, FDC_IDField* IDList)
{
  if (Empty() || Side < 0 || Side > 1 || Track < 0) return 0;
  if (IsSTT) {
    uint32_t rec;
    uint16_t flags;
    if (!stt_record(this, Side, Track, &rec, &flags) || !(flags & 1)) return 0;
    uint8_t h[6];
    if (std::fread(h, 1, 6, ImageStream) != 6) return 0;
    const int count = floppy_le16(h + 4);
    if (count > FLOPPY_MAX_ID_FIELDS) return 0;  // more than any caller has room for
    for (int i = 0; i < count; ++i) {
      uint8_t e[10];
      if (std::fread(e, 1, 10, ImageStream) != 10) return 0;
      IDList[i] = {e[0], e[1], e[2], e[3], e[4], e[5]};
    }
    return count;
  }
  const bool formatted = Track <= FLOPPY_MAX_TRACK && TrackRewritten[Side][Track];
  if (Side >= (formatted ? 2 : Sides) || Track >= (formatted ? FLOPPY_TRACKS : TracksPerSide))
    return 0;
  int count = formatted ? FormatSectorCount : SectorsPerTrack;
  if (count > FLOPPY_MAX_ID_FIELDS) count = FLOPPY_MAX_ID_FIELDS;
  const int size = formatted ? FormatSectorSize : BytesPerSector;
  const uint8_t code = size == 128 ? 0 : size == 256 ? 1 : size == 1024 ? 3 : 2;
  for (int j = 0; j < count; ++j) {
    // Eleven-sector tracks are interleaved so that TOS can read a whole track in one turn.
    const int sector = count == 11 ? (j * 6 % 11) + 1 : j + 1;
    IDList[j] = {uint8_t(Track), uint8_t(Side), uint8_t(sector), code, 0, 0};
    id_crc(IDList[j]);
  }
  return count;
}

int TFloppyImage::GetRawTrackData(int Side, int Track)
{
  if (Empty() || !IsSTT) return 0;
  uint32_t rec;
  uint16_t flags;
  if (!stt_record(this, Side, Track, &rec, &flags)) return 0;
  if (flags & 1) {
    uint8_t h[2];
    if (std::fread(h, 1, 2, ImageStream) != 2) return 0;
    if (std::fseek(ImageStream, long(rec + floppy_le16(h)), SEEK_SET)) return 0;
  }
  if (!(flags & 2)) return 0;
  uint8_t r[8];
  if (std::fread(r, 1, 8, ImageStream) != 8) return 0;
  if (std::fseek(ImageStream, long(rec + floppy_le16(r + 4)), SEEK_SET)) return 0;
  return floppy_le16(r + 6);
}

bool TFloppyImage::OpenFormatFile()
{
  if (Empty() || ReadOnly || IsSTT || FormatStream) return false;
  char tmp[2000];
  if (GetTempFileName(WriteDir.c_str(), "FMT", 0, tmp) == 0) return false;
  FILE* f = std::fopen(tmp, "wb");
  if (f) std::fclose(f);
  SetFileAttributes(tmp, HOST_ATTR_NORMAL);
  FormatStream = f ? std::fopen(tmp, "r+b") : nullptr;
  bool ok = FormatStream != nullptr;
  std::vector<uint8_t> zero(512, 0);
  for (int i = 0; ok && i < FORMAT_SLOTS; ++i) ok = std::fwrite(zero.data(), 1, 512, FormatStream) == 512;
  if (ok) ok = std::fflush(FormatStream) == 0;
  if (ok) {
    FormatPath = tmp;
    return true;
  }
  // A host disk too full (or a file-size limit too low) for the whole file: no format at all.
  std::printf("Error creating the format file in %s: the disk cannot be formatted\n", WriteDir.c_str());
  if (FormatStream) std::fclose(FormatStream);
  FormatStream = nullptr;
  DeleteFile(tmp);
  return false;
}

bool TFloppyImage::ReopenFormatFile()
{
  if (!FormatStream || Empty() || ReadOnly) return false;
  std::fclose(FormatStream);
  FormatStream = std::fopen(FormatPath.c_str(), "r+b");
  return FormatStream != nullptr;
}
