// Screenshots: the picture of the current frame, as drawn into the output image, saved as an
// uncompressed 24-bit BMP in the screenshot folder.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "storage/storage.h"
#include "support/host.h"
#include "support/safe_file.h"
#include "video/draw.h"

// Chooses a file name, then copies the blit's source rectangle out of the output image, converting
// each line from the host pixel format to 24-bit colour. The name is either the one waiting here,
// which serves for a single shot, or one built from the screenshot folder and the name of the disk
// in the first drive. Pixel conversion depends on the current BytesPerPixel and channel layout, so
// the image must still be in the format those globals describe.
EasyStr ScreenShotNextFile;
int ScreenShotFormat;
bool ScreenShotUseFullName, ScreenShotAlwaysAddNum;

namespace {

// 14 bytes of file header and 40 of info header.
constexpr int BMP_HEADER_BYTES = 54;

// Stores the low byte first whatever the host's byte order, as BMP requires; higher bits of v are
// dropped, which put32 relies on.
void put16(uint8_t* p, uint32_t v)
{
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
  put16(p, v);
  put16(p + 2, v >> 16);
}

bool exists(const char* path) { return GetFileAttributes(path) != HOST_ATTR_INVALID; }

// One image line of W pixels as blue, green, red bytes.
void convert_row(const uint8_t* src, int w, uint8_t* out)
{
  for (int x = 0; x < w; x++, out += 3) {
    uint32_t b = 0, g = 0, r = 0;
    switch (BytesPerPixel) {
      case 1: {
        // Cells 0 and 255 hold black and white; the others the colours the frame allocated.
        int p = src[x];
        // A negative logpal entry is a cell without a colour and comes out black.
        uint32_t c = p == 0 ? 0 : p == 255 ? 0xFFFFFF : uint32_t(logpal[p] < 0 ? 0 : logpal[p]);
        b = c & 0xFF, g = (c >> 8) & 0xFF, r = (c >> 16) & 0xFF;
        break;
      }
      case 2: {
        uint32_t v = uint32_t(src[2 * x] | (src[2 * x + 1] << 8));
        // Channels are moved to the top of their byte and the low bits stay zero, so 565 white,
        // 0xFFFF, is saved as red F8, green FC, blue F8.
        b = (v << 3) & 0xFF;
        if (rgb555) {
          g = ((v >> 5) << 3) & 0xFF;
          r = (v >> 7) & 0xF8;
        } else {
          g = ((v >> 5) << 2) & 0xFF;
          r = (v >> 8) & 0xF8;
        }
        break;
      }
      case 3:
        b = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
        break;
      default: {
        uint32_t v;
        std::memcpy(&v, src + 4 * x, 4);
        v >>= rgb32_bluestart_bit;
        b = v & 0xFF, g = (v >> 8) & 0xFF, r = (v >> 16) & 0xFF;
        break;
      }
    }
    out[0] = uint8_t(b);
    out[1] = uint8_t(g);
    out[2] = uint8_t(r);
  }
}

}  // namespace

// Unless the full name is wanted, it ends at the first blank: "Disk One" gives "Disk". A name left
// with no characters is replaced by a fixed one.
EasyStr screenshot_base_name(const char* disk_name, bool full_name)
{
  std::string s = disk_name ? disk_name : "";
  if (!full_name) {
    size_t blank = s.find(' ');
    if (blank != std::string::npos) s.resize(blank);
  }
  // A display name comes from the disk: it must not lead out of the screenshot folder.
  for (size_t i; (i = s.find('/')) != std::string::npos;) s.erase(i, 1);
  // This has to follow the removal of slashes, since "./." turns into ".." only then. Searching
  // from the start again also catches pairs that an erasure brings together.
  for (size_t i; (i = s.find("..")) != std::string::npos;) s.erase(i, 2);
  if (s.empty()) s = "Plixa";
  return EasyStr(s.c_str());
}

// Returns 0 when the file is in place, 1 when there is no usable picture and 2 when the file could
// not be written.
int screenshot_write_bmp(const char* path)
{
  if (!draw_output || !draw_output->Pixels) return 1;
  RECT rc = draw_blit_source_rect;
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (rc.left < 0 || rc.top < 0 || rc.right > draw_output->Width ||
      rc.bottom > draw_output->Height || w <= 0 || h <= 0)
    return 1;
  // BMP lines are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
  const int row = (3 * w + 3) & ~3;
  uint8_t header[BMP_HEADER_BYTES] = {'B', 'M'};
  put32(header + 2, uint32_t(BMP_HEADER_BYTES + row * h));
  put32(header + 10, BMP_HEADER_BYTES);
  put32(header + 14, 40);
  put32(header + 18, uint32_t(w));
  // A positive height means that the bottom line comes first, which is why the loop below counts
  // down.
  put32(header + 22, uint32_t(h));
  put16(header + 26, 1);
  put16(header + 28, 24);

  // Written beside the final name and moved into place once complete.
  SafeFileWriter out;
  if (!out.Open(path)) return 2;
  FILE* f = out.Stream();
  bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
  // Zeroed once; convert_row writes just the 3 * w colour bytes, so the padding stays zero.
  std::vector<uint8_t> line(size_t(row), 0);
  for (int y = h - 1; ok && y >= 0; y--) {
    const uint8_t* src = draw_output->Pixels + size_t(rc.top + y) * size_t(draw_output->LineLength) +
                         size_t(rc.left) * size_t(BytesPerPixel);
    convert_row(src, w, line.data());
    ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  }
  if (!ok) out.Abort();
  return out.Commit() ? 0 : 2;
}

int PlixaDisplay::SaveScreenShot()
{
  EasyStr name;
  if (ScreenShotNextFile.NotEmpty()) {
    name = ScreenShotNextFile;
    // Cleared before anything is written, so a failed shot uses up the name too.
    ScreenShotNextFile = "";
  } else if (ScreenShotFormat != SCREENSHOT_NO_FILE) {
    uint32_t attr = GetFileAttributes(ScreenShotFol.c_str());
    if (attr == HOST_ATTR_INVALID || !(attr & HOST_ATTR_DIRECTORY)) return 1;
    const char* disk = FloppyDrive[0].DiskName.NotEmpty() ? FloppyDrive[0].DiskName.c_str() : "";
    EasyStr base = EasyStr(ScreenShotFol.c_str()) + "/" + screenshot_base_name(disk, ScreenShotUseFullName);
    bool numbered = true;
    if (ScreenShotUseFullName) {
      name = base + ".bmp";
      // A full name goes without a number while it is free, unless numbering is forced; a short
      // name is always numbered.
      numbered = exists(name.c_str()) || ScreenShotAlwaysAddNum;
    }
    if (numbered) {
      name = "";
      // Takes the lowest free number, so gaps are refilled: with _00001 and _00003 present, the
      // next is _00002.
      for (int n = 1; n <= 99999; n++) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "_%05d", n);
        EasyStr candidate = base + digits + ".bmp";
        if (!exists(candidate.c_str())) {
          name = candidate;
          break;
        }
      }
      if (name.Empty()) return 1;
    }
  }
  if (!draw_output || !draw_output->Pixels) return 1;
  // In this mode no file is written, and success just means that there was a picture.
  if (ScreenShotFormat == SCREENSHOT_NO_FILE) return 0;
  // A failed write is reported: nothing was saved.
  return screenshot_write_bmp(name.c_str()) == 0 ? 0 : 1;
}
