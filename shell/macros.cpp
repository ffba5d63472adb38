// Input macros: what the ST received from its keyboard processor, one record per frame. The
// keyboard processor's frame work (IKBD_VBL) fills the current record while recording and
// takes its input from the current record while playing; macro_advance, at the end of that
// work, moves both on by one frame. A start first drives the ST pointer into the top-left
// corner, and the frame work waits until the ST has read those packets, so that recorded
// motion replays from the same place.
#include <cstdio>
#include <cstring>

#include "dialogs/dialogs.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"
#include "support/dynamic_array.h"
#include "support/safe_file.h"
#include "video/video.h"

// Records and replays input one frame at a time from two arrays, one for each direction, which may
// both be active. macro_advance starts and steps them, macro_end stops them and saves a recording,
// and the small functions at the end copy between the current frame and the live input state. The
// counters macro_record and macro_play double as on/off flags, with 0 meaning idle. Playing works
// on a list prepared by macro_play_load, which can shorten idle stretches, so its length may
// differ from the file's frame count.
int macro_record = 0;
EasyStr macro_record_file, macro_play_file;
// macro_play is the index of the next frame to play, so it is already 1 while frame 0 is current.
// macro_play_until is the number of prepared frames.
int macro_play = 0, macro_play_until = 0;
bool macro_play_has_mouse = false, macro_play_has_keys = false, macro_play_has_joys = false;
int macro_play_max_mouse_speed = 15;
uint32_t macro_jagpad[2] = {};
int macro_start_after_ikbd_read_count = 0;

namespace {

DynamicArray<MACROVBLINFO> macro_record_store, macro_play_store;
// Both pointers point into the stores and are null when idle. The record and play functions test
// them, so they can be called at any time.
MACROVBLINFO* mrsc = nullptr;  // the frame being recorded
MACROVBLINFO* mpsc = nullptr;  // the frame being played

// Frames of room the record store gains at a time: 20 seconds.
int record_step() { return (shifter_freq > 0 ? shifter_freq : 50) * 20; }

// Moves by twice the screen size up and left, so the corner is reached from anywhere. The buffer
// length is read after the move so that it counts the move's own packets.
void drive_mouse_home(int speed)
{
  mousek = 0;
  ikbd_mouse_move(-2 * shifter_x, -2 * shifter_y, 0, speed);
  macro_start_after_ikbd_read_count = keyboard_buffer_length;
}

// Recording: the next frame's record.
void record_step_frame(int& home_speed)
{
  // The first call empties the store and falls through to add frame 1. The home speed comes from
  // the options in the file about to be recorded over, or the defaults if it cannot be opened.
  if (!macro_record) {
    macro_record_store.DeleteAll(true);
    macro_record_store.Resize(record_step());
    MACROFILEOPTIONS o;
    macro_file_options(0, macro_record_file, &o, nullptr);
    home_speed = o.max_mouse_speed;
  } else if (macro_record == 1 && macro_mvi_blank(mrsc)) {
    // Nothing is recorded before the first frame with any input.
    mrsc->nkeys = 0;
    // 0xFFFF marks a frame whose motion has not been filled in yet. macro_end uses it to drop a
    // last frame that never received input.
    mrsc->xdiff = 0xFFFF;
    return;
  } else if (macro_record >= macro_record_store.GetSize()) {
    macro_record_store.Resize(macro_record_store.GetSize() + record_step());
  }
  MACROVBLINFO blank{};
  // Add must append at index macro_record, so the item count is set first. The pointer is taken
  // again afterwards because growing the store can move its contents.
  macro_record_store.NumItems = macro_record;
  macro_record_store.Add(blank);
  macro_record++;
  mrsc = &macro_record_store[macro_record - 1];
  mrsc->nkeys = 0;
  mrsc->xdiff = 0xFFFF;
}

int32_t get32(const uint8_t* p)
{
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void put32(uint8_t* p, int32_t v)
{
  for (int i = 0; i < 4; i++) p[i] = uint8_t(uint32_t(v) >> (8 * i));
}

// Motion of one played frame: more than the keyboard processor's buffer can carry is lost
// anyway, and an unbounded value would keep the packet loop going for minutes.
constexpr int32_t MACRO_MOTION_LIMIT = 32767;
// Takes 64 bits because the motion of many merged frames is summed before it is clamped.
int32_t clamp_motion(int64_t v)
{
  return int32_t(v < -MACRO_MOTION_LIMIT ? -MACRO_MOTION_LIMIT : v > MACRO_MOTION_LIMIT ? MACRO_MOTION_LIMIT : v);
}

// Files larger than this are not macros: a frame is 60 bytes, so this is hours of input.
constexpr long MACRO_MAX_FILE = 64L * 1024 * 1024;

// The options are read from the old file first, since replacing the whole file would otherwise
// lose them. The header is seven 4-byte values: 50 frames make 28 + 50 x 60 = 3028 bytes. The 60
// must match sizeof(MACROVBLINFO), because the loader steps by it.
bool write_recording(const EasyStr& path, const MACROVBLINFO* frames, int n)
{
  MACROFILEOPTIONS o;
  macro_file_options(0, path, &o, nullptr);
  const size_t size = 28 + size_t(n) * sizeof(MACROVBLINFO);
  uint8_t* out = new uint8_t[size];
  const int32_t head[7] = {2, 60, 28, n, o.reserved, o.max_mouse_speed, o.playback_event_delay};
  for (int i = 0; i < 7; i++) put32(out + 4 * i, head[i]);
  std::memcpy(out + 28, frames, size_t(n) * sizeof(MACROVBLINFO));
  const bool ok = safe_replace_file(path, out, size);
  delete[] out;
  return ok;
}

}  // namespace

bool macro_mvi_blank(const MACROVBLINFO* mvi)
{
  // A null frame and one still marked 0xFFFF both count as not blank.
  if (!mvi || mvi->xdiff || mvi->ydiff || mvi->nkeys || mvi->jagpad[0] || mvi->jagpad[1]) return false;
  for (uint8_t s : mvi->stick)
    if (s) return false;
  return true;
}

// Bit 0 of flags starts recording and bit 1 starts playing; with 0 it only moves on whatever is
// active.
void macro_advance(int flags)
{
  int home_speed = 0;
  if (macro_record || (flags & 1)) record_step_frame(home_speed);
  if (macro_play || (flags & 2)) {
    if (!macro_play) {
      if (!macro_play_start()) return;
      if (macro_play_has_mouse) home_speed = macro_play_max_mouse_speed;
    }
    // Reached at the end of the macro, or at once for a macro without frames. Only playing stops;
    // a recording goes on.
    if (macro_play >= macro_play_until) {
      macro_end(2);
      return;
    }
    mpsc = &macro_play_store[macro_play];
    macro_play++;
  }
  if (home_speed) drive_mouse_home(home_speed);
  if (flags) OptionBox.UpdateMacroRecordAndPlay("", 0);
}

void macro_end(int flags)
{
  if (macro_record && (flags & 1)) {
    int n = macro_record;
    // Cuts the unfilled frame and then the idle tail. Of 10 frames with the last unfilled and the
    // three before it blank, 6 are written.
    if (n > 0 && macro_record_store[n - 1].xdiff == 0xFFFF) n--;
    while (n > 0 && macro_mvi_blank(&macro_record_store[n - 1])) n--;
    // Without a frame the file is left as it was.
    if (n > 0 && !write_recording(macro_record_file, macro_record_store.Data, n)) {
      Alert(Translation("Could not write the macro file") + " " + macro_record_file + ". " +
                Translation("It has been left as it was."),
            Translation("Macro Not Saved"), MB_ICONEXCLAMATION);
    }
    macro_record = 0;
    mrsc = nullptr;
    macro_record_store.DeleteAll(true);
  }
  if (flags & 2) {
    macro_play = 0;
    macro_play_until = 0;
    mpsc = nullptr;
    macro_play_store.DeleteAll(true);
    macro_play_has_mouse = macro_play_has_keys = macro_play_has_joys = false;
  }
  if (!macro_record && !macro_play) macro_start_after_ikbd_read_count = 0;
  OptionBox.UpdateMacroRecordAndPlay("", 0);
}

// Mode 0 reads the options and mode 1 writes them, leaving the frames alone. With a path the file
// is opened and closed here; a FILE passed in stays open. In mode 0 the defaults are set before
// opening, so options is usable even when false is returned.
bool macro_file_options(int mode, const char* path, MACROFILEOPTIONS* options, FILE* file)
{
  if (mode == 0) *options = MACROFILEOPTIONS{};
  FILE* f = file;
  if (path) {
    if (mode == 0) f = fopen(path, "rb");
    else if ((f = fopen(path, "r+b")) == nullptr) f = fopen(path, "wb");
  }
  if (!f) return false;
  bool ok = true;
  // A new file gets a 16-byte header so that the options land at offset 16. Its record size is 0,
  // so macro_play_load refuses it until something is recorded.
  if (mode == 1 && fseek(f, 0, SEEK_END) == 0 && ftell(f) == 0) {
    uint8_t head[16] = {2};
    ok = fwrite(head, 1, 16, f) == 16;
  }
  uint8_t b[12] = {2, 0, 0, 0};
  fseek(f, 0, SEEK_SET);
  if (fread(b, 1, 4, f) != 4) put32(b, 2);
  // Version 1 has no option fields and is left untouched. The seek is also what C requires between
  // reading and writing the same stream.
  if (uint32_t(get32(b)) > 1 && fseek(f, 16, SEEK_SET) == 0) {
    int32_t* fields[3] = {&options->reserved, &options->max_mouse_speed, &options->playback_event_delay};
    if (mode == 0) {
      const size_t got = fread(b, 1, 12, f);
      // A field cut off by the end of the file keeps its default: 8 bytes read fill the first two.
      for (size_t i = 0; i < 3; i++)
        if (got >= 4 * (i + 1)) *fields[i] = get32(b + 4 * i);
    } else {
      for (int i = 0; i < 3; i++) put32(b + 4 * i, *fields[i]);
      ok = fwrite(b, 1, 12, f) == 12 && ok;
    }
  }
  if (path) ok = fclose(f) == 0 && ok;
  return ok;
}

bool macro_play_load(const uint8_t* data, size_t len, const char* name)
{
  macro_play_store.DeleteAll(true);
  if (len < 16) return false;
  const int32_t version = get32(data), rec_size = get32(data + 4), first = get32(data + 8);
  int32_t count = get32(data + 12);
  if (version == 0 || rec_size <= 0 || first <= 0 || count < 0) return false;
  MACROFILEOPTIONS o;
  if (uint32_t(version) > 1) {
    if (len >= 20) o.reserved = get32(data + 16);
    if (len >= 24) o.max_mouse_speed = get32(data + 20);
    if (len >= 28) o.playback_event_delay = get32(data + 24);
  }
  // Counts the whole records really there, which keeps the copies below inside the data. With 3028
  // bytes, a start of 28 and records of 60, a header claiming 80 frames is cut to 50.
  const size_t present = size_t(first) <= len ? (len - size_t(first)) / size_t(rec_size) : 0;
  if (size_t(count) > present) {
    printf("%s: the macro file holds %zu of its %d frames; only those play.\n", name, present, int(count));
    count = int32_t(present);
  }
  macro_play_has_mouse = macro_play_has_keys = macro_play_has_joys = false;
  // The step limit of played motion: a packet moves at least 1 and at most 127.
  macro_play_max_mouse_speed = o.max_mouse_speed < 1 ? 1 : o.max_mouse_speed > 127 ? 127 : o.max_mouse_speed;
  const int d = o.playback_event_delay;
  macro_play_store.Resize(count + 16);
  macro_play_store.NumItems = macro_play_store.GetSize();
  // Shorter records leave the remaining fields zero; the extra bytes of longer ones are skipped.
  const size_t take = size_t(rec_size) < sizeof(MACROVBLINFO) ? size_t(rec_size) : sizeof(MACROVBLINFO);

  // run counts frames since keys or sticks last changed. It starts high so that an idle beginning
  // is merged at once instead of after d frames.
  int o_idx = 0, run = 65535, merged = 0;
  int64_t sx = 0, sy = 0;
  uint8_t prev_stick[8] = {};
  int32_t prev_pad[2] = {};
  MACROVBLINFO remembered{};
  for (int i = 0; i < count; i++) {
    MACROVBLINFO rec{};
    std::memcpy(&rec, data + first + size_t(i) * size_t(rec_size), take);
    if (rec.nkeys < 0 || rec.nkeys > 32) rec.nkeys = 0;  // that frame plays without keys
    rec.xdiff = clamp_motion(rec.xdiff);
    rec.ydiff = clamp_motion(rec.ydiff);
    bool changed = false;
    if (rec.nkeys) changed = macro_play_has_keys = true;
    if (std::memcmp(prev_stick, rec.stick, 8) || prev_pad[0] != rec.jagpad[0] || prev_pad[1] != rec.jagpad[1]) {
      changed = macro_play_has_joys = true;
      std::memcpy(prev_stick, rec.stick, 8);
      prev_pad[0] = rec.jagpad[0];
      prev_pad[1] = rec.jagpad[1];
    }
    bool merge = false;
    // With d = 3, the changed frame and the next two are kept, and merging starts at the third
    // frame after the change. Mouse motion does not count as a change.
    if (d > 0) {
      if (changed) run = 0;
      else if (++run >= d) merge = true;
    }
    if (merge) {
      sx += rec.xdiff;
      sy += rec.ydiff;
      remembered = rec;
      merged++;
      continue;
    }
    if (sx || sy || rec.xdiff || rec.ydiff) macro_play_has_mouse = true;
    // A merged stretch comes back as at most d frames, the first carrying all its motion. With d =
    // 3, 40 frames of 1 step right become 3 frames, with 40 in the first.
    if (d > 0 && merged > 0) {
      const int k = merged < d ? merged : d;
      for (int t = 0; t < k; t++) {
        MACROVBLINFO m = remembered;
        m.xdiff = t == 0 ? clamp_motion(sx) : 0;
        m.ydiff = t == 0 ? clamp_motion(sy) : 0;
        macro_play_store[o_idx++] = m;
      }
      sx = sy = 0;
    }
    macro_play_store[o_idx++] = rec;
    merged = 0;
  }
  // An idle end is dropped unless it held motion, which then plays in one last frame.
  if (sx || sy) {
    macro_play_has_mouse = true;
    remembered.xdiff = clamp_motion(sx);
    remembered.ydiff = clamp_motion(sy);
    macro_play_store[o_idx++] = remembered;
  }
  macro_play_store.NumItems = o_idx;
  macro_play_until = o_idx;
  return true;
}

bool macro_play_start()
{
  FILE* f = fopen(macro_play_file, "rb");
  if (!f) return false;
  long len = -1;
  if (fseek(f, 0, SEEK_END) == 0) len = ftell(f);
  if (len < 0 || len > MACRO_MAX_FILE || fseek(f, 0, SEEK_SET) != 0) {
    if (len > MACRO_MAX_FILE) printf("%s: too large for a macro file\n", macro_play_file.c_str());
    fclose(f);
    return false;
  }
  uint8_t* data = new uint8_t[size_t(len) + 1];
  const size_t got = fread(data, 1, size_t(len), f);
  fclose(f);
  // Passes the bytes actually read, so a short read is treated like a shorter file.
  const bool ok = macro_play_load(data, got, macro_play_file);
  delete[] data;
  return ok;
}

void macro_record_key(uint8_t byte)
{
  if (!mrsc) return;
  // A frame holds 32 key bytes; further ones in the same frame are dropped.
  if (mrsc->nkeys >= 0 && mrsc->nkeys <= 31) mrsc->keycode[mrsc->nkeys++] = byte;
}

void macro_record_mouse(int x, int y)
{
  if (!mrsc) return;
  mrsc->xdiff = x;
  mrsc->ydiff = y;
}

void macro_record_joy()
{
  if (!mrsc) return;
  std::memcpy(mrsc->stick, stick, 8);
  mrsc->jagpad[0] = int32_t(macro_jagpad[0]);
  mrsc->jagpad[1] = int32_t(macro_jagpad[1]);
}

void macro_play_joy()
{
  if (!mpsc) return;
  std::memcpy(stick, mpsc->stick, 8);
  macro_jagpad[0] = uint32_t(mpsc->jagpad[0]);
  macro_jagpad[1] = uint32_t(mpsc->jagpad[1]);
}

void macro_play_mouse(int& x, int& y)
{
  if (!mpsc) {
    x = 0xFFFF;
    y = 0;
    return;
  }
  x = mpsc->xdiff;
  y = mpsc->ydiff;
}

void macro_play_keys()
{
  if (!mpsc) return;
  for (int i = 0; i < mpsc->nkeys && i < 32; i++) keyboard_buffer_write(mpsc->keycode[i]);
}
