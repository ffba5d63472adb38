// The disk image fuzz targets: the input is a geometry side file (its length in the first two
// bytes, little-endian; 0 for none) followed by the image. The image is inserted, every ID,
// sector and raw track is read, and the disk ejected: an image not written to must come back
// byte for byte. Then it is inserted again, a track is formatted and it is ejected: the file
// then either is as it was (the write-back failed and said so) or is one the reader takes,
// no larger than a disk can hold.
#pragma once

#include <cstring>

#include "fuzz/fuzz.h"
#include "shell/shell.h"
#include "storage/floppy_fixtures.h"
#include "storage/storage.h"
#include "storage/storage_internal.h"

namespace fuzz {

// Side file and image as one input.
inline Bytes floppy_input(const Bytes& image, const std::string& side_file = "")
{
  Bytes out(2 + side_file.size() + image.size());
  out[0] = uint8_t(side_file.size());
  out[1] = uint8_t(side_file.size() >> 8);
  std::copy(side_file.begin(), side_file.end(), out.begin() + 2);
  std::copy(image.begin(), image.end(), out.begin() + 2 + std::ptrdiff_t(side_file.size()));
  return out;
}

inline void read_everything(TFloppyImage& d)
{
  static uint8_t buf[65536];
  for (int side = 0; side < 2; side++) {
    for (int track = 0; track < FLOPPY_TRACKS; track++) {
      FDC_IDField ids[FLOPPY_MAX_ID_FIELDS];
      const int n = d.GetIDFields(side, track, ids);
      check(n >= 0 && n <= FLOPPY_MAX_ID_FIELDS, "more IDs than the list holds");
      for (int i = 0; i < n; i++) {
        if (d.SeekSector(side, track, ids[i].SectorNum, false) != 0) continue;
        const size_t len = size_t(uint16_t(d.BytesPerSector));
        if (std::fread(buf, 1, len, d.ImageStream) > len) fail("read past the buffer");
      }
      const int raw = d.GetRawTrackData(side, track);
      if (raw > 0 && std::fread(buf, 1, size_t(raw), d.ImageStream) > size_t(raw)) fail("raw read");
    }
  }
}

inline int fuzz_floppy(const uint8_t* data, size_t size, const char* ext)
{
  if (size < 2) return 0;
  const size_t side_len = size_t(data[0] | data[1] << 8);
  if (side_len > size - 2) return 0;
  WriteDir = scratch_dir().c_str();
  const std::string image = scratch_path(std::string("disk.") + ext);
  const std::string side = image + ".plixabpb";
  std::remove(side.c_str());
  if (side_len) scratch_file(std::string("disk.") + ext + ".plixabpb", data + 2, side_len);
  const Bytes original(data + 2 + side_len, data + size);
  scratch_file(std::string("disk.") + ext, original.data(), original.size());

  TFloppyImage& d = FloppyDrive[0];
  d.RemoveDisk(true);
  if (d.SetDisk(image.c_str()) != FIMAGE_OK) {
    check(d.Empty(), "a refused image left in the drive");
    check(read_file(image) == original, "a refused image was changed");
    return 0;
  }
  read_everything(d);
  check(d.RemoveDisk(false), "an unchanged disk failed to come out");
  check(read_file(image) == original, "an image not written to came back changed");

  // Track 1 of side 0 formatted with nine sectors, as Write Track leaves it.
  if (d.SetDisk(image.c_str()) != FIMAGE_OK) fail("an image taken once was refused the second time");
  if (d.OpenFormatFile()) {
    for (int n = 1; n <= 9; n++) {
      if (d.SeekSector(0, 1, n, true) != 0) fail("a format slot cannot be positioned");
      uint8_t sector[512];
      std::memset(sector, 0x40 + n, sizeof sector);
      if (std::fwrite(sector, 1, sizeof sector, d.FormatStream) != sizeof sector) fail("format file");
    }
    d.TrackRewritten[0][1] = true;
    d.FormatSectorCount = 9;
    d.FormatSectorSize = 512;
    d.Changed = true;
  }
  const bool formatted = d.FormatStream != nullptr;
  const bool written = d.RemoveDisk(false);
  check(d.Empty(), "the drive is not empty after an eject");
  const Bytes after = read_file(image);
  if (!formatted || !written) {
    check(after == original, "a failed write-back changed the image");
  } else {
    check(after.size() <= 32 + size_t(FLOPPY_TRACKS) * 2 * FLOPPY_MAX_SECTORS * FLOPPY_MAX_SECTOR_BYTES,
          "write-back made an image larger than a disk");
    check(d.SetDisk(image.c_str()) == FIMAGE_OK, "write-back made an image its reader refuses");
    read_everything(d);
    d.RemoveDisk(true);
  }
  return 0;
}

}  // namespace fuzz
