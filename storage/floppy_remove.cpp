// Taking a disk out of a drive: a disk that Write Track reformatted is rebuilt from the format
// file in its new geometry, a changed MSA image is packed back, and the temporary files go.
// The user's file is only ever replaced whole: the new contents go to a file beside it, which
// is renamed over it once completely written.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "storage/storage_internal.h"
#include "support/config_store.h"
#include "support/host.h"
#include "support/safe_file.h"

// Replaces PATH whole with DATA. False, with PATH untouched and the failure printed, when the
// new contents could not be written completely.
static bool replace_file(const EasyStr& path, const std::vector<uint8_t>& data, bool after_format)
{
  SafeFileWriter w;
  if (!w.Open(path.c_str())) {
    std::printf(after_format ? "Error opening disk image after format! The disk image is unchanged.\n"
                             : "Error opening disk image for writing\n");
    return false;
  }
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), w.Stream()) != data.size()) w.Abort();
  if (w.Commit()) return true;
  std::printf(after_format ? "Error writing to disk image after format! The disk image is unchanged.\n"
                           : "Error writing to disk image\n");
  return false;
}

// The open file F has no name left on the host.
static bool image_file_deleted(FILE* f)
{
  struct stat st;
  return f && fstat(fileno(f), &st) == 0 && st.st_nlink == 0;
}

// Reads COUNT bytes at the stream's position; false on a short read.
static bool read_exact(FILE* f, uint8_t* out, int count)
{
  return f && std::fread(out, 1, size_t(count), f) == size_t(count);
}

namespace {
struct Geometry {
  int bps, spt, tracks, sides;
};
}  // namespace

// The image as a sequence of sectors in the new geometry: 1 built, 0 nothing was formatted
// beyond track 0, -1 failed (reported; the user's file stays as it was).
static int rebuild_after_format(TFloppyImage* f, Geometry* g, std::vector<uint8_t>* image)
{
  int last = 0;
  for (int t = FLOPPY_MAX_TRACK; t >= 1 && !last; --t)
    if (f->TrackRewritten[0][t] || f->TrackRewritten[1][t]) last = t;
  if (last == 0) return 0;

  bool whole = last >= 70, side1 = false, both = true;
  for (int t = 1; t <= last; ++t) whole = whole && f->TrackRewritten[0][t];
  for (int t = 0; t <= last; ++t) {
    side1 = side1 || f->TrackRewritten[1][t];
    both = both && f->TrackRewritten[1][t];
  }
  both = both && whole;
  const Geometry old = {f->BytesPerSector, f->SectorsPerTrack, f->TracksPerSide, f->Sides};
  *g = {f->FormatSectorSize, f->FormatSectorCount, last + 1, side1 ? 2 : 1};
  if (!whole) {
    g->sides = std::max(g->sides, old.sides);
    g->tracks = std::max(g->tracks, old.tracks);
    g->spt = std::max(g->spt, old.spt);
  }
  if (!both) g->bps = std::max(g->bps, old.bps);
  if (g->spt < 1) g->spt = 1;
  if (f->UnpackedPath.NotEmpty()) g->bps = 512;  // MSA holds nothing else
  // Never more than a disk holds, whatever the old geometry claimed.
  if (!floppy_geometry_fits(g->bps, g->spt, g->sides, g->tracks)) {
    std::printf("Error writing to disk image after format! The disk image is unchanged.\n");
    return -1;
  }

  const size_t header = f->IsDIM ? 32 : 0;
  image->assign(header + size_t(g->bps) * g->spt * g->tracks * g->sides, 0);
  if (header) {
    std::fseek(f->ImageStream, 0, SEEK_SET);
    if (std::fread(image->data(), 1, header, f->ImageStream) != header) std::fill_n(image->data(), header, 0);
  }
  for (int t = 0; t < g->tracks; ++t) {
    for (int s = 0; s < g->sides; ++s) {
      uint8_t* track = image->data() + header + size_t(g->bps) * g->spt * (size_t(t) * g->sides + s);
      const bool marked = t <= FLOPPY_MAX_TRACK && f->TrackRewritten[s][t];
      const bool inside_old = s < old.sides && t < old.tracks;
      const int n = marked ? g->spt : std::min(g->spt, old.spt);
      const int size = marked ? std::min(g->bps, 512) : std::min(g->bps, old.bps);
      if (!marked && !inside_old) continue;
      int retries = 3;
      for (int sec = 1; sec <= n; ++sec) {
        uint8_t* dest = track + size_t(sec - 1) * g->bps;
        if (f->SeekSector(s, t, sec, marked) == 0 && read_exact(marked ? f->FormatStream : f->ImageStream, dest, size))
          continue;
        std::memset(dest, 0, size_t(size));
        if (retries-- > 0 && (marked ? f->ReopenFormatFile() : f->ReinsertDisk())) --sec;
        if (f->Empty()) {
          std::printf("Error writing to disk image after format! The disk image is unchanged.\n");
          return -1;
        }
      }
    }
  }
  return 1;
}

// An MSA file with every track stored raw, from the unpacked copy in STREAM. False, with
// nothing packed, when the header would be one that the reader refuses.
static bool pack_msa(TFloppyImage* f, const uint8_t header[10], const Geometry* g,
                     std::vector<uint8_t>* msa)
{
  uint8_t h[10];
  std::memcpy(h, header, 10);
  auto be = [&h](int at, int v) {
    h[at] = uint8_t(v >> 8);
    h[at + 1] = uint8_t(v);
  };
  if (g) {
    be(2, g->spt);
    be(4, g->sides - 1);
    be(8, g->tracks - 1);
  }
  be(6, 0);
  const int spt = floppy_be16(h + 2), sides = floppy_be16(h + 4) + 1, last = floppy_be16(h + 8);
  if (!msa_header_ok(spt, sides, 0, last)) return false;
  std::vector<uint8_t>& out = *msa;
  out.assign(h, h + 10);
  std::vector<uint8_t> sector(512);
  int retries = 5;
  for (int t = 0; t <= last; ++t) {
    for (int s = 0; s < sides; ++s) {
      out.push_back(uint8_t((spt * 512) >> 8));
      out.push_back(uint8_t(spt * 512));
      for (int n = 0; n < spt; ++n) {
        long at = (long(s + t * sides) * spt + n) * 512;
        bool ok = std::fseek(f->ImageStream, at, SEEK_SET) == 0 && read_exact(f->ImageStream, sector.data(), 512);
        while (!ok && retries > 0) {
          --retries;
          ok = f->ReinsertDisk() && std::fseek(f->ImageStream, at, SEEK_SET) == 0 &&
               read_exact(f->ImageStream, sector.data(), 512);
        }
        if (!ok) std::fill(sector.begin(), sector.end(), 0);
        out.insert(out.end(), sector.begin(), sector.end());
      }
    }
  }
  return true;
}

bool TFloppyImage::RemoveDisk(bool LoseChanges)
{
  static bool removing = false;
  if (removing) return true;
  if (!ImageStream && ImagePath.Empty() && UnpackedPath.Empty() && ExtractedPath.Empty() &&
      FormatPath.Empty())
    return true;
  removing = true;
  bool ok = true;

  const bool write_back = ImageStream && !ReadOnly && !LoseChanges && Changed && !IsZip();
  const bool msa = UnpackedPath.NotEmpty();
  Geometry g{};
  bool rebuilt = false;
  if (write_back && FormatStream && FormatSectorSize > 0) {
    std::vector<uint8_t> image;
    const int built = rebuild_after_format(this, &g, &image);
    if (built > 0) {
      const EasyStr target = msa ? UnpackedPath : ImagePath;
      if (replace_file(target, image, true)) {
        rebuilt = true;
        // The stream still reads the replaced file; the MSA packing below needs the new one.
        if (ImageStream) std::fclose(ImageStream);
        ImageStream = std::fopen(target.c_str(), "rb");
      } else {
        ok = false;
      }
    } else if (built < 0) {
      ok = false;
    }
  }
  // Sectors of a plain image are written straight into its file: when the host deleted that
  // file while the disk was in, they went to a file nobody can find again.
  if (write_back && !msa && !rebuilt && image_file_deleted(ImageStream)) {
    std::printf("Error writing to disk image: %s was deleted, the disk's changes are lost\n",
                ImagePath.c_str());
    ok = false;
  }
  if (write_back && msa && ok && ImageStream) {
    uint8_t header[10] = {0x0E, 0x0F};
    FILE* old = std::fopen(ImagePath.c_str(), "rb");
    bool have_header = old && std::fread(header, 1, 10, old) == 10;
    if (old) std::fclose(old);
    std::vector<uint8_t> packed;
    if ((have_header || rebuilt) && pack_msa(this, header, rebuilt ? &g : nullptr, &packed)) {
      ok = replace_file(ImagePath, packed, false);
    } else {
      std::printf("Error writing to disk image\n");
      ok = false;
    }
  }
  // The side file describes the new image only once that is in place.
  if (rebuilt && ok) {
    BytesPerSector = int16_t(g.bps);
    SectorsPerTrack = int16_t(g.spt);
    TracksPerSide = int16_t(g.tracks);
    Sides = int16_t(g.sides);
    ConfigStoreFile csf(floppy_bpb_file_path(ImagePath, EasyStr()).c_str());
    csf.SetInt("BPB", "Sides", g.sides);
    csf.SetInt("BPB", "SectorsPerTrack", g.spt);
    csf.SetInt("BPB", "BytesPerSector", g.bps);
    csf.SetInt("BPB", "Sectors", g.spt * g.tracks * g.sides);
    if (!csf.Close()) {
      std::printf("Error writing the geometry file of the disk image\n");
      ok = false;
    }
  }

  if (ImageStream) std::fclose(ImageStream);
  if (FormatStream) std::fclose(FormatStream);
  ImageStream = FormatStream = nullptr;
  if (ExtractedPath.NotEmpty()) DeleteFile(ExtractedPath.c_str());
  if (UnpackedPath.NotEmpty()) DeleteFile(UnpackedPath.c_str());
  if (FormatPath.NotEmpty()) DeleteFile(FormatPath.c_str());
  ImagePath = UnpackedPath = ExtractedPath = FormatPath = DiskName = "";
  ReadOnly = true;
  BytesPerSector = Sides = SectorsPerTrack = TracksPerSide = 0;
  std::memset(TrackRewritten, 0, sizeof(TrackRewritten));
  FormatSectorCount = FormatSectorSize = 0;
  IsSTT = IsDIM = false;
  removing = false;
  return ok;
}
