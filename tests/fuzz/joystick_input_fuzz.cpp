// Joystick input from outside: device records of either driver fed to the reader, and
// direction IDs as settings and shortcut files give them, pressed and named.
#include <linux/joystick.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz.h"
#include "input/input.h"

namespace {

const uint8_t* feed = nullptr;
size_t feed_left = 0;

int fuzz_open(const char*, int) { return 3; }
int fuzz_ioctl(int, unsigned long request, void* arg)
{
  // The first byte decides which driver answers and how many axes and buttons it has.
  if (!feed_left) return -1;
  const uint8_t b = feed[0];
  if (b & 0x80) return -1;  // the old driver
  if (request == JSIOCGVERSION) *static_cast<int*>(arg) = 0x020100;
  else if (request == JSIOCGAXES) *static_cast<uint8_t*>(arg) = uint8_t(b & 7);
  else if (request == JSIOCGBUTTONS) *static_cast<uint8_t*>(arg) = uint8_t(b * 3);
  return 0;
}
long fuzz_read(int, void* buf, unsigned long n)
{
  if (!feed_left) {
    errno = EAGAIN;
    return -1;
  }
  // A record, or a short one when the feed runs out.
  size_t k = feed_left < n ? feed_left : n;
  memcpy(buf, feed, k);
  feed += k;
  feed_left -= k;
  return long(k);
}
int fuzz_close(int) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  joy_device_calls = {fuzz_open, fuzz_ioctl, fuzz_read, fuzz_close};
  feed = data;
  feed_left = size;
  for (int n = 0; n < MAX_PC_JOYS; n++) {
    JoyInfo[n].Range = 65535;
    JoyInitCalibration(n);
  }
  JoyInfo[0].On = true;
  JoyInfo[0].DeviceFile = "/dev/input/js0";
  InitJoysticks(0);
  if (feed_left) {
    feed++;
    feed_left--;
  }
  // Half the rest as device records, the other half as direction IDs.
  const uint8_t* ids = feed + feed_left / 2;
  size_t id_bytes = feed_left - feed_left / 2;
  feed_left /= 2;
  for (int i = 0; i < 64 && feed_left; i++) JoyGetPoses();
  for (size_t i = 0; i + 1 < id_bytes; i += 2) {
    const int id = ids[i] << 8 | ids[i + 1];
    IsDirIDPressed(id, 50, (ids[i] & 1) != 0, (ids[i + 1] & 1) != 0);
    DirID_to_text(id, (ids[i] & 2) != 0);
    Joy[0].DirID[i / 2 % 6] = id;
  }
  CreateJoyAnyButtonMasks();
  Joy[0].ToggleKey = 1;
  joy_read_buttons();
  joy_get_pos(0);
  FreeJoysticks();
  Joy[0] = TJoystick();
  joy_device_calls = joy_device_calls_system;
  return 0;
}

// Event and old-driver records, short reads, and direction IDs of every class, in range and
// out of it.
void fuzz::seeds(fuzz::Seeds& out)
{
  out = {
      {},
      {0x06},
      // event driver: an axis at -32768, a button 200, then IDs $0B02, $FFFF, $5A64, $0AD7
      {0x06, 0, 0, 0, 0, 0x00, 0x80, 2, 0, 0, 0, 0, 0, 1, 0, 1, 200, 0x0B, 0x02, 0xFF, 0xFF,
       0x5A, 0x64, 0x0A, 0xD7, 0x00, 0x41, 0x02, 0x01},
      // old driver: one record and a short one, IDs of hats and buttons past 31
      {0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3,
       0x0A, 0xC8, 0x0A, 0xCF, 0x0A, 0x83, 0x0B, 0x64, 0x14, 0xFF},
  };
}
