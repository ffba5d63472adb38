// Taking a disk out of a drive: a disk that Write Track reformatted is rebuilt from the format
// file in its new geometry, a changed MSA image is packed back, and the temporary files go.
// The user's file is only ever replaced whole: the new contents go to a file beside it, which
// is renamed over it once completely written.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "storage/storage_internal.h"
#include "support/config_store.h"
#include "support/host.h"

// Writes DATA to a new file in PATH's folder and renames it over PATH. False, with PATH
// untouched, when the new file could not be written whole.
static bool replace_file(const EasyStr& path, const std::vector<uint8_t>& data, bool after_format)
{
  const char* cant_open = after_format ? "Error opening disk image after format! All data lost!\n"
                                       : "Error opening disk image for writing\n";
  EasyStr dir = path;
  RemoveFileNameFromPath(dir.c_str(), true);
  if (dir.Length() == 0 && path.c_str()[0] != '/') dir = ".";
  for (int attempt = 0; attempt < 4; ++attempt) {
    char tmp[2000];
    if (GetTempFileName(dir.c_str(), "PLX", 0, tmp) == 0) {
      std::printf("%s", cant_open);
      return false;
    }
    FILE* f = std::fopen(tmp, "wb");
    if (!f) {
      DeleteFile(tmp);
      std::printf("%s", cant_open);
      return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(tmp, path.c_str()) == 0) return true;
    DeleteFile(tmp);
  }
  std::printf(after_format ? "Error writing to disk image after format! All data lost!\n"
                          : "Error writing to disk image\n");
  return false;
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

// The image as a sequence of sectors in the new geometry. False when nothing was formatted
// beyond track 0.
static bool rebuild_after_format(TFloppyImage* f, Geometry* g, std::vector<uint8_t>* image)
{
  int last = 0;
  for (int t = FLOPPY_MAX_TRACK; t >= 1 && !last; --t)
    if (f->TrackRewritten[0][t] || f->TrackRewritten[1][t]) last = t;
  if (last == 0) return false;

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
        if (f->Empty()) return false;
      }
    }
  }
  return true;
}

// An MSA file with every track stored raw, from the unpacked copy in STREAM.
static std::vector<uint8_t> pack_msa(TFloppyImage* f, const uint8_t header[10], const Geometry* g)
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
  std::vector<uint8_t> out(h, h + 10);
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
  return out;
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
  Geometry g;
  bool rebuilt = false;
  if (write_back && FormatStream && FormatSectorSize > 0) {
    std::vector<uint8_t> image;
    if (rebuild_after_format(this, &g, &image)) {
      const EasyStr target = msa ? UnpackedPath : ImagePath;
      if (replace_file(target, image, true)) {
        rebuilt = true;
        BytesPerSector = int16_t(g.bps);
        SectorsPerTrack = int16_t(g.spt);
        TracksPerSide = int16_t(g.tracks);
        Sides = int16_t(g.sides);
        ConfigStoreFile csf(floppy_bpb_file_path(ImagePath, EasyStr()).c_str());
        csf.SetInt("BPB", "Sides", g.sides);
        csf.SetInt("BPB", "SectorsPerTrack", g.spt);
        csf.SetInt("BPB", "BytesPerSector", g.bps);
        csf.SetInt("BPB", "Sectors", g.spt * g.tracks * g.sides);
        csf.Close();
        // The stream still reads the replaced file; the MSA packing below needs the new one.
        if (ImageStream) std::fclose(ImageStream);
        ImageStream = std::fopen(target.c_str(), "rb");
      } else {
        ok = false;
      }
    }
  }
  if (write_back && msa && ok && ImageStream) {
    uint8_t header[10] = {0x0E, 0x0F};
    FILE* old = std::fopen(ImagePath.c_str(), "rb");
    bool have_header = old && std::fread(header, 1, 10, old) == 10;
    if (old) std::fclose(old);
    if (have_header || rebuilt) {
      ok = replace_file(ImagePath, pack_msa(this, header, rebuilt ? &g : nullptr), false);
    } else {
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
