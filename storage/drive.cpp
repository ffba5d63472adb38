// The two drive mechanisms: selection through the sound chip's port A, the heads, the disk
// turning at 5 revolutions a second under them, and where the sector IDs pass on a track.
// Positions are in bytes of a 6270-byte track, times in scanlines (the agenda's unit).
#include "core/core.h"
#include "sound/sound.h"
#include "storage/storage_internal.h"
#include "video/video.h"

TYM2149 YM2149;
TSF314 SF314[2] = {{0, false, 0, 0}, {1, false, 0, 0}};
uint8_t floppy_head_track[2] = {0, 0};
bool floppy_instant_sector_access = true;

constexpr int TRACK_BYTES = 6270;
constexpr int REVOLUTIONS_PER_SECOND = 5;

uint8_t TYM2149::PortA() { return psg_reg[14]; }

uint8_t TYM2149::Drive()
{
  if (!(PortA() & 2)) return 0;
  if (!(PortA() & 4)) return 1;
  return NO_VALID_DRIVE;
}

uint8_t TYM2149::Side() { return (PortA() & 1) ? 0 : 1; }

int floppy_current_drive() { return (psg_reg[14] & 6) == 2 ? 1 : 0; }

char floppy_current_side() { return (psg_reg[14] & 1) ? 0 : 1; }

bool TSF314::Adat() { return !floppy_instant_sector_access; }

int TSF314::HblsPerRotation()
{
  // No line timed yet counts as the 50 Hz line, as the agenda's own conversion does.
  int cycles = Shifter.CurrentScanline.Cycles > 0 ? Shifter.CurrentScanline.Cycles : 512;
  int hbls = int(CpuNormalHz / uint32_t(cycles) / REVOLUTIONS_PER_SECOND);
  return hbls > 0 ? hbls : 1;
}

int TSF314::BytesToHbls(int bytes) { return bytes * HblsPerRotation() / TRACK_BYTES; }
int TSF314::HblsToBytes(int hbls) { return hbls * TRACK_BYTES / HblsPerRotation(); }

// hbl_count counts up from the timing start and never goes negative in a session; the modulo
// of an unsigned view keeps the result in range should it wrap.
static int hbl_in_rotation() { return int(uint32_t(hbl_count) % uint32_t(TSF314::HblsPerRotation())); }

int TSF314::BytePosition() { return HblsToBytes(hbl_in_rotation()); }
int TSF314::HblsNextIndex() { return HblsPerRotation() - hbl_in_rotation(); }
int TSF314::HblsAtIndex() { return hbl_count - hbl_in_rotation(); }

int TSF314::Track() { return floppy_head_track[Id & 1]; }

int TSF314::nSectors()
{
  TFloppyImage& disk = FloppyDrive[Id & 1];
  if (disk.IsSTT) {
    FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
    return disk.GetIDFields(floppy_current_side(), Track(), ids);
  }
  return disk.SectorsPerTrack;
}

int TSF314::PostIndexGap() { return nSectors() <= 10 ? 60 : 10; }
int TSF314::BytePositionOfFirstId() { return nSectors() <= 10 ? 60 + 16 : 10 + 7; }
int TSF314::RecordLength() { return nSectors() <= 10 ? 614 : 566; }

int TSF314::PreDataGap()
{
  int n = nSectors();
  if (n <= 10) return n >= 9 ? 60 : 0;
  return n == 11 ? 51 : 0;
}

int TSF314::PostDataGap() { return nSectors() <= 10 ? 40 : 1; }

int TSF314::PreIndexGap()
{
  int n = nSectors();
  if (n <= 10) return n == 9 ? 664 : n == 10 ? 50 : 0;
  return n == 11 ? 20 : 0;
}

int TSF314::SectorGap() { return PostDataGap() + PreDataGap(); }
int TSF314::TrackGap() { return PreIndexGap() + PostIndexGap(); }

void TSF314::NextID(uint8_t& RecordIdx, uint16_t& nHbls)
{
  RecordIdx = 0;
  nHbls = 0;
  if (FloppyDrive[Id & 1].Empty()) return;
  const int first = BytePositionOfFirstId(), n = nSectors(), len = RecordLength();
  const int p = BytePosition();
  int distance;
  if (p < first) {
    distance = first - p;
  } else if (n > 0 && p < first + len * (n - 1)) {
    int k = (p - first) / len + 1;
    RecordIdx = uint8_t(k);
    distance = first + k * len - p;
  } else {
    distance = first - p + TRACK_BYTES;
  }
  nHbls = uint16_t(BytesToHbls(distance));
}

bool floppy_track_index_pulse_active()
{
  const int rot = TSF314::HblsPerRotation(), at = hbl_in_rotation();
  if (TSF314::Adat()) return at <= rot / 50;
  if (!floppy_type1_command_active) return false;
  return at >= rot - rot / 20;
}
