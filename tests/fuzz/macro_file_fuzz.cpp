// Fuzz target: macro files, through the byte entry of playback, then played frame by frame.
#include <cstring>

#include "fuzz/fuzz.h"
#include "input/ikbd_internal.h"
#include "shell/shell.h"

namespace {

// Builds small macro files as seeds, and plays any input through the engine's playback calls. A
// seed is a 28-byte header and six 60-byte records, with numbers stored low byte first. The target
// starts playback from a scratch file, then each turn sends keys, motion and joystick state before
// macro_advance(0) steps on.
void put32(fuzz::Bytes& b, size_t at, int32_t v)
{
  for (int i = 0; i < 4; i++) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

}  // namespace

void fuzz::seeds(Seeds& out)
{
  for (int delay : {0, 1, 4}) {
    Bytes b(28 + 6 * 60, 0);
    const int32_t head[7] = {2, 60, 28, 6, 1, 15, delay};
    for (int i = 0; i < 7; i++) put32(b, 4 * i, head[i]);
    for (int f = 0; f < 6; f++) {
      uint8_t* r = &b[28 + 60 * f];
      put32(b, 28 + 60 * f, f * 3 - 4);
      r[8] = uint8_t(f & 2 ? 0x81 : 0);
      if (f % 3 == 0) {
        r[16] = 0x1E;
        put32(b, 28 + 60 * f + 48, 1);
      }
    }
    out.push_back(b);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  macro_play_file = fuzz::scratch_file("fuzz.stmac", data, size).c_str();
  macro_advance(2);
  macro_start_after_ikbd_read_count = 0;
  // Every played frame comes from at least one record of at least one byte.
  fuzz::check(macro_play_until >= 0 && size_t(macro_play_until) <= size, "more frames than bytes");
  // The guard allows macro_play_until + 1 turns, so playback that never stops fails the check
  // below instead of hanging.
  for (int guard = 0; macro_play && guard <= macro_play_until; guard++) {
    // Emptied each turn so that the 32-byte limit measures one frame.
    keyboard_buffer_length = 0;
    macro_play_keys();
    fuzz::check(keyboard_buffer_length <= 32, "a frame sent more than 32 bytes");
    int x = 0, y = 0;
    macro_play_mouse(x, y);
    fuzz::check(x >= -32767 && x <= 32767 && y >= -32767 && y <= 32767, "unbounded motion");
    macro_play_joy();
    macro_advance(0);
  }
  fuzz::check(macro_play == 0, "playback did not end after its last frame");
  macro_end(3);
  keyboard_buffer_length = 0;
  return 0;
}
