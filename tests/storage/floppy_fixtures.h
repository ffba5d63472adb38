// Disk images made by the tests: FAT12 boot sectors over sectors that name their own place,
// their MSA, DIM and STT forms, and a scratch folder that is the write folder while a test
// runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "storage/storage.h"

namespace floppy_fixture {

using Bytes = std::vector<uint8_t>;

inline void put_le16(Bytes& b, size_t at, int v)
{
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void put_be16(Bytes& b, size_t at, int v)
{
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}

// The first bytes of every sector: 'S', side, track, sector; the rest one value, so that MSA
// packs it into runs.
inline uint8_t sector_fill(int side, int track, int sector) { return uint8_t(side * 37 + track * 3 + sector); }

// A blank FAT12 disk image in ST order with a valid boot sector.
inline Bytes fat12_image(int tracks, int spt, int sides, int bps = 512)
{
  Bytes img(size_t(tracks) * spt * sides * bps);
  for (int t = 0; t < tracks; ++t)
    for (int s = 0; s < sides; ++s)
      for (int n = 1; n <= spt; ++n) {
        size_t at = ((size_t(t) * sides + s) * spt + n - 1) * bps;
        std::fill_n(img.begin() + at, bps, sector_fill(s, t, n));
        img[at] = 'S';
        img[at + 1] = uint8_t(s);
        img[at + 2] = uint8_t(t);
        img[at + 3] = uint8_t(n);
      }
  std::fill_n(img.begin(), 32, 0);
  put_le16(img, 11, bps);
  img[13] = 2;
  put_le16(img, 14, 1);
  img[16] = 2;
  put_le16(img, 17, 112);
  put_le16(img, 19, tracks * spt * sides);
  img[21] = 0xF9;
  put_le16(img, 22, 3);
  put_le16(img, 24, spt);
  put_le16(img, 26, sides);
  return img;
}

// Run-length packs one track as MSA does; raw when packing does not make it shorter.
inline Bytes msa_pack_track(const uint8_t* p, size_t n)
{
  Bytes out;
  for (size_t i = 0; i < n;) {
    size_t run = 1;
    while (i + run < n && p[i + run] == p[i]) ++run;
    if (run >= 4 || p[i] == 0xE5) {
      out.insert(out.end(), {0xE5, p[i], uint8_t(run >> 8), uint8_t(run)});
      i += run;
    } else {
      out.push_back(p[i++]);
    }
  }
  if (out.size() >= n) out.assign(p, p + n);
  return out;
}

// An MSA file of a sector image, tracks FIRST to LAST stored.
inline Bytes msa_image(const Bytes& img, int spt, int sides, int first, int last)
{
  Bytes out(10);
  put_be16(out, 0, 0x0E0F);
  put_be16(out, 2, spt);
  put_be16(out, 4, sides - 1);
  put_be16(out, 6, first);
  put_be16(out, 8, last);
  const size_t track = size_t(spt) * 512;
  for (int t = first; t <= last; ++t)
    for (int s = 0; s < sides; ++s) {
      Bytes packed = msa_pack_track(img.data() + (size_t(t) * sides + s) * track, track);
      out.push_back(uint8_t(packed.size() >> 8));
      out.push_back(uint8_t(packed.size()));
      out.insert(out.end(), packed.begin(), packed.end());
    }
  return out;
}

inline Bytes dim_image(const Bytes& img)
{
  Bytes out(32 + img.size(), 0);
  out[0] = out[1] = 0x42;
  std::copy(img.begin(), img.end(), out.begin() + 32);
  return out;
}

// One STT sector: its ID and data.
struct SttSector {
  uint8_t track, side, sector, code;
  Bytes data;
};

// An STT image with the given sectors on each (side, track); empty tracks have no record.
inline Bytes stt_image(int tracks, int sides,
                       const std::vector<std::vector<std::vector<SttSector>>>& by_side_track)
{
  Bytes out(14 + size_t(tracks) * sides * 6, 0);
  std::copy_n("PLIX", 4, out.begin());
  put_le16(out, 4, 1);
  put_le16(out, 8, 1);
  put_le16(out, 10, tracks);
  put_le16(out, 12, sides);
  for (int s = 0; s < sides; ++s)
    for (int t = 0; t < tracks; ++t) {
      const auto& secs = by_side_track[s][t];
      if (secs.empty()) continue;
      const size_t rec = out.size();
      Bytes r(12 + secs.size() * 10, 0);
      std::copy_n("TRCK", 4, r.begin());
      put_le16(r, 4, 1);
      put_le16(r, 10, int(secs.size()));
      size_t data_at = r.size();
      for (size_t i = 0; i < secs.size(); ++i) {
        uint8_t* e = r.data() + 12 + i * 10;
        e[0] = secs[i].track;
        e[1] = secs[i].side;
        e[2] = secs[i].sector;
        e[3] = secs[i].code;
        put_le16(r, 12 + i * 10 + 6, int(data_at));
        put_le16(r, 12 + i * 10 + 8, int(secs[i].data.size()));
        data_at += secs[i].data.size();
      }
      for (const auto& sec : secs) r.insert(r.end(), sec.data.begin(), sec.data.end());
      out.insert(out.end(), r.begin(), r.end());
      const size_t entry = 14 + (size_t(s) * tracks + t) * 6;
      out[entry] = uint8_t(rec);
      out[entry + 1] = uint8_t(rec >> 8);
      out[entry + 2] = uint8_t(rec >> 16);
      out[entry + 3] = uint8_t(rec >> 24);
      put_le16(out, entry + 4, int(r.size()));
    }
  return out;
}

inline void write_file(const std::string& path, const Bytes& b)
{
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!b.empty()) {
    ASSERT_EQ(std::fwrite(b.data(), 1, b.size(), f), b.size());
  }
  std::fclose(f);
}

inline Bytes read_file(const std::string& path)
{
  Bytes b;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b;
  int c;
  while ((c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
  std::fclose(f);
  return b;
}

// A scratch folder as the write folder; both drives emptied before and after.
class FloppyTest : public ::testing::Test {
protected:
  std::string dir;
  EasyStr saved_write_dir;

  void SetUp() override
  {
    char tmpl[] = "/tmp/plixa_fdc_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    saved_write_dir = WriteDir;
    WriteDir = dir.c_str();
    for (auto& d : FloppyDrive) d.RemoveDisk(true);
    floppy_mediach[0] = floppy_mediach[1] = 0;
  }
  void TearDown() override
  {
    for (auto& d : FloppyDrive) d.RemoveDisk(true);
    WriteDir = saved_write_dir;
    std::filesystem::remove_all(dir);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string make(const std::string& name, const Bytes& b)
  {
    write_file(path(name), b);
    return path(name);
  }
  // Files in the scratch folder other than the test's own.
  int temp_files() const
  {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().extension() == ".TMP") ++n;
    return n;
  }
};

// The bytes of a sector through the image's own positioning.
inline Bytes read_sector(TFloppyImage& d, int side, int track, int sector, int len = 512)
{
  Bytes b(static_cast<size_t>(len));
  if (d.SeekSector(side, track, sector, false)) return Bytes();
  if (std::fread(b.data(), 1, b.size(), d.ImageStream) != b.size()) return Bytes();
  return b;
}

}  // namespace floppy_fixture
