// Disk images in the two drives: ST (raw sectors), DIM (32-byte header), MSA (unpacked to a
// copy), STT (per-track records) and images taken out of archives; the geometry comes from
// the boot sector, a guess from the file length, or the ".plixabpb" side file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "input/input.h"
#include "shell/shell.h"
#include "storage/storage_internal.h"
#include "support/config_store.h"
#include "support/debug.h"
#include "support/host.h"

TFloppyImage FloppyDrive[2];
bool enable_zip = true;
bool FloppyArchiveIsReadWrite = false;

int ExtensionIsDisk(const char* ext, bool)
{
  if (ext == nullptr) return 0;
  if (*ext == '.') ++ext;
  if (MatchesAnyString_I(ext, "ST", "STT", "DIM", "MSA", nullptr)) return 1;
  if (MatchesAnyString_I(ext, "STZ", "ZIP", nullptr)) return 2;
  return 0;
}

EasyStr floppy_extension(const EasyStr& path)
{
  const char* name = GetFileNameFromPath(path.c_str());
  const char* dot = std::strrchr(name, '.');
  return dot ? EasyStr(dot + 1) : EasyStr();
}

EasyStr floppy_bpb_file_path(const EasyStr& image, const EasyStr& entry)
{
  return image + entry + ".plixabpb";
}

TFloppyImage::~TFloppyImage() { RemoveDisk(false); }

EasyStr TFloppyImage::GetDisk() { return ImagePath; }
bool TFloppyImage::DiskInDrive() { return ImageStream != nullptr; }
bool TFloppyImage::NotEmpty() { return ImageStream != nullptr; }
bool TFloppyImage::Empty() { return ImageStream == nullptr; }
bool TFloppyImage::IsZip() { return ExtractedPath.Length() > 0; }

// Tracks and sectors per track that multiply up to TOTAL sectors; the count may lose one
// sector per retry (images padded by a sector).
static bool guess_geometry(int total, int sides, int* spt)
{
  for (;;) {
    for (int tracks = 76; tracks <= 86; ++tracks) {
      for (int s = 8; s <= 13; ++s) {
        if (tracks * s * sides == total) {
          *spt = s;
          return true;
        }
      }
    }
    if (total <= 9) return false;
    --total;
  }
}

// A side file holds four short lines; anything bigger is not one.
constexpr long SIDE_FILE_MAX_BYTES = 4096;

// A whole decimal number from a side file, false when it is not one or does not fit an int.
static bool side_file_number(ConfigStoreFile& csf, const char* key, int def, int32_t* out)
{
  EasyStr text = csf.GetStr("BPB", key, "");
  if (text.Empty()) {
    *out = def;
    return true;
  }
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(p, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (end == p || (end && *end) || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *out = int32_t(v);
  return true;
}

// The geometry side file: 0 when there is none, 1 read into *B, -1 when it is damaged.
static int read_side_file(const EasyStr& path, BPBINFO* b)
{
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return 0;
  if (!S_ISREG(st.st_mode) || st.st_size > SIDE_FILE_MAX_BYTES) return -1;
  ConfigStoreFile csf(path.c_str());
  int32_t sides;
  if (!side_file_number(csf, "Sides", 0, &sides)) return -1;
  if (sides == 0) return 0;
  BPBINFO v;
  v.Sides = sides;
  if (!side_file_number(csf, "SectorsPerTrack", 9, &v.SecsPerTrack) ||
      !side_file_number(csf, "BytesPerSector", 512, &v.BytesPerSector) ||
      !side_file_number(csf, "Sectors", 1440, &v.Sectors))
    return -1;
  *b = v;
  return 1;
}

namespace {
// The files SetDisk makes on its way; removed unless the disk goes in.
struct SetDiskTemps {
  EasyStr extracted, unpacked;
  FILE* f = nullptr;
  bool keep = false;
  ~SetDiskTemps()
  {
    if (keep) return;
    if (f) std::fclose(f);
    if (extracted.Length()) DeleteFile(extracted.c_str());
    if (unpacked.Length()) DeleteFile(unpacked.c_str());
  }
};
}  // namespace

int TFloppyImage::SetDisk(EasyStr File, EasyStr CompressedDiskName, BPBINFO* pDetectBPB,
                          BPBINFO* pFileBPB)
{
  const int drive = floppy_drive_of(this);
  SF314[drive].MotorOn = false;
  TRACE_LOG(LOGSECTION_IMAGE_INFO, "SetDisk %s %s\n", File.c_str(), CompressedDiskName.c_str());

  if (ImageStream && File.CompareNoCase(ImagePath.c_str()) == 0 &&
      CompressedDiskName.CompareNoCase(DiskInZip.c_str()) == 0)
    return FIMAGE_OK;
  uint32_t attrs = GetFileAttributes(File.c_str());
  if (attrs == HOST_ATTR_INVALID || (attrs & HOST_ATTR_DIRECTORY)) return FIMAGE_FILEDOESNTEXIST;
  struct stat st;
  // A FIFO or device would block or never end.
  if (stat(File.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FIMAGE_WRONGFORMAT;

  bool read_only = (attrs & HOST_ATTR_READONLY) != 0;
  EasyStr ext = floppy_extension(File);
  SetDiskTemps temps;
  EasyStr open_path = File, entry_opened;
  switch (ExtensionIsDisk(ext.c_str())) {
    case 1: break;
    case 2: {
      if (!enable_zip) return FIMAGE_WRONGFORMAT;
      int err = floppy_extract_from_archive(File, CompressedDiskName, &temps.extracted,
                                            &entry_opened);
      if (err) {
        TRACE_LOG(LOGSECTION_IMAGE_INFO, "Failed to extract%s\n", File.c_str());
        return err;
      }
      ext = floppy_extension(entry_opened);
      open_path = temps.extracted;
      read_only = !FloppyArchiveIsReadWrite;
      break;
    }
    default: TRACE_LOG(LOGSECTION_IMAGE_INFO, "Disk type 0\n"); return FIMAGE_WRONGFORMAT;
  }
  const bool msa = ext.CompareNoCase("MSA") == 0, stt = ext.CompareNoCase("STT") == 0,
             dim = ext.CompareNoCase("DIM") == 0;

  temps.f = std::fopen(open_path.c_str(), (msa || read_only) ? "rb" : "r+b");
  if (!temps.f) {
    TRACE_LOG(LOGSECTION_IMAGE_INFO, "Error opening %s\n", open_path.c_str());
    return FIMAGE_CANTOPEN;
  }
  int64_t file_len = GetFileLength(temps.f);
  TRACE_LOG(LOGSECTION_IMAGE_INFO, "File length of %s = %lld\n", open_path.c_str(), (long long)file_len);
  // An MSA file packs a blank disk into far less; its unpacked copy is checked instead.
  if (file_len <= 511 && !msa) return FIMAGE_WRONGFORMAT;

  int msa_spt = 0, msa_sides = 0, msa_last = 0;
  if (msa) {
    uint8_t h[10];
    if (std::fread(h, 1, 10, temps.f) != 10) return FIMAGE_WRONGFORMAT;
    msa_spt = floppy_be16(h + 2);
    msa_sides = floppy_be16(h + 4) + 1;
    msa_last = floppy_be16(h + 8);
    char tmp[2000];
    if (GetTempFileName(WriteDir.c_str(), "MSA", 0, tmp) == 0) return FIMAGE_CANTOPEN;
    temps.unpacked = tmp;
    FILE* out = std::fopen(tmp, "wb");
    if (!out) return FIMAGE_CANTOPEN;
    int err = msa_unpack(temps.f, out);
    std::fclose(out);
    if (err) return err;
    std::fclose(temps.f);
    SetFileAttributes(tmp, HOST_ATTR_NORMAL);
    temps.f = std::fopen(tmp, "r+b");
    if (!temps.f) return FIMAGE_CANTOPEN;
    file_len = GetFileLength(temps.f);
    if (file_len <= 511) return FIMAGE_WRONGFORMAT;
  }

  // Longer than any disk the readers take: refused whole, never cut to a size that fits. An
  // STT image places its tracks at 32-bit offsets; the other images hold sectors only.
  if (file_len > (stt ? int64_t(UINT32_MAX) : FLOPPY_MAX_IMAGE_BYTES + (dim ? 32 : 0)))
    return FIMAGE_WRONGFORMAT;
  uint32_t data_start = 0, data_len = uint32_t(file_len);
  int16_t bps = 512, spt = 0, sides = 0, tracks = 0;
  bool valid = false;
  uint32_t stt_offset[2][FLOPPY_TRACKS] = {};
  uint16_t stt_length[2][FLOPPY_TRACKS] = {};

  if (stt) {
    uint8_t h[14];
    if (std::fseek(temps.f, 0, SEEK_SET) || std::fread(h, 1, 14, temps.f) != 14 ||
        std::memcmp(h, "PLIX", 4) != 0 || floppy_le16(h + 4) != 1 || !(floppy_le16(h + 8) & 1))
      return FIMAGE_WRONGFORMAT;
    int n_tracks = floppy_le16(h + 10), n_sides = floppy_le16(h + 12);
    // The track tables hold two sides of 86 tracks; a header naming more is not one of ours.
    if (n_sides > 2 || n_tracks > FLOPPY_TRACKS) return FIMAGE_WRONGFORMAT;
    for (int s = 0; s < n_sides; ++s) {
      for (int t = 0; t < n_tracks; ++t) {
        uint8_t e[6];
        if (std::fread(e, 1, 6, temps.f) != 6) return FIMAGE_WRONGFORMAT;
        stt_offset[s][t] = floppy_le32(e);
        stt_length[s][t] = floppy_le16(e + 4);
      }
    }
    spt = FLOPPY_STT_SECTORS;
    sides = int16_t(n_sides);
    tracks = int16_t(n_tracks);
    valid = true;
  } else {
    if (dim) {
      uint8_t h[4];
      data_start = 32;
      data_len = uint32_t(file_len) - 32;
      if (std::fseek(temps.f, 0, SEEK_SET) || std::fread(h, 1, 4, temps.f) != 4)
        return FIMAGE_WRONGFORMAT;
      if (floppy_le16(h) != 0x4242) return FIMAGE_DIMNOMAGIC;
      if (h[3] != 0) return FIMAGE_DIMTYPENOTSUPPORTED;
    }
    uint8_t boot[32];
    if (std::fseek(temps.f, long(data_start), SEEK_SET) || std::fread(boot, 1, 32, temps.f) != 32)
      return FIMAGE_WRONGFORMAT;
    BPBINFO b;
    b.BytesPerSector = msa ? 512 : floppy_le16(boot + 11);
    b.Sectors = floppy_le16(boot + 19);
    b.SecsPerTrack = floppy_le16(boot + 24);
    b.Sides = floppy_le16(boot + 26);
    if (pFileBPB) *pFileBPB = b;
    bool ok = (b.BytesPerSector == 128 || b.BytesPerSector == 256 || b.BytesPerSector == 512 ||
               b.BytesPerSector == 1024) &&
              b.SecsPerTrack >= 1 && b.SecsPerTrack <= 26 && b.Sides >= 1 && b.Sides <= 2;
    if (!ok) b.BytesPerSector = 512;
    // A boot sector naming more tracks than a disk has is as wrong as one with bad fields.
    valid = ok && uint32_t(b.Sectors) * uint32_t(b.BytesPerSector) == data_len &&
            b.Sectors / b.SecsPerTrack / b.Sides <= FLOPPY_TRACKS;

    BPBINFO side_bpb;
    const int side_file = read_side_file(floppy_bpb_file_path(File, entry_opened), &side_bpb);
    if (side_file < 0) return FIMAGE_WRONGFORMAT;
    const bool has_side_file = side_file > 0;
    bool matched = true;
    if (!valid) {
      if (msa) {
        b.SecsPerTrack = msa_spt;
        b.Sides = msa_sides;
        b.Sectors = msa_spt * msa_sides * (msa_last + 1);
      } else {
        b.Sectors = int(data_len / uint32_t(b.BytesPerSector));
        b.Sides = b.Sectors > 1099 ? 2 : 1;
        int s = 0;
        matched = guess_geometry(b.Sectors, b.Sides, &s);
        b.SecsPerTrack = s;
      }
    }
    if (!matched && !has_side_file) return FIMAGE_WRONGFORMAT;
    if (pDetectBPB) *pDetectBPB = b;
    if (has_side_file) b = side_bpb;
    // Zero sides or sectors would divide by zero below, and a geometry beyond what a disk holds
    // would have write-back build an image of gigabytes; such a disk is not taken.
    if (b.Sectors < 0 || !floppy_geometry_fits(b.BytesPerSector, b.SecsPerTrack, b.Sides, 0) ||
        !floppy_geometry_fits(b.BytesPerSector, b.SecsPerTrack, b.Sides,
                              b.Sectors / b.SecsPerTrack / b.Sides))
      return FIMAGE_WRONGFORMAT;
    bps = int16_t(b.BytesPerSector);
    spt = int16_t(b.SecsPerTrack);
    sides = int16_t(b.Sides);
    tracks = int16_t(b.Sectors / b.SecsPerTrack / b.Sides);
  }

  RemoveDisk(false);
  std::fseek(temps.f, long(data_start), SEEK_SET);
  ImageStream = temps.f;
  temps.f = nullptr;
  temps.keep = true;
  UnpackedPath = temps.unpacked;
  ExtractedPath = temps.extracted;
  BytesPerSector = bps;
  SectorsPerTrack = spt;
  Sides = sides;
  TracksPerSide = tracks;
  IsSTT = stt;
  IsDIM = dim;
  std::memcpy(STTRecordOffset, stt_offset, sizeof(stt_offset));
  std::memcpy(STTRecordLength, stt_length, sizeof(stt_length));
  GeometryValid = valid;
  DataLength = data_len;
  ReadOnly = read_only;
  DiskInZip = CompressedDiskName;
  ImagePath = File;
  Changed = false;

  floppy_mediach[drive] = 30;
  floppy_mediach_seen[drive] = false;
  floppy_mediach_waited[drive] = 0;
  if (disable_input_vbl_count < 30) disable_input_vbl_count = 30;
  return FIMAGE_OK;
}

bool TFloppyImage::ReinsertDisk()
{
  if (ImagePath.Length() == 0) return false;
  if (ImageStream) std::fclose(ImageStream);
  ImageStream = nullptr;
  if (IsZip()) ReadOnly = !FloppyArchiveIsReadWrite;
  if (UnpackedPath.Length()) {
    ImageStream = std::fopen(UnpackedPath.c_str(), "r+b");
  } else {
    const EasyStr& path = IsZip() ? ExtractedPath : ImagePath;
    ImageStream = std::fopen(path.c_str(), ReadOnly ? "rb" : "r+b");
  }
  if (ImageStream) return true;
  // The disk manager's eject: temporary files go with the disk.
  RemoveDisk(false);
  return false;
}
