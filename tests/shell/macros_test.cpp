// Input macros: recording frame by frame, the file, and playback with its merging of idle runs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "harness/test_paths.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Stores V with its low byte first, growing the buffer when the field would end past it. The casts
// to unsigned keep the shift of a negative value well defined: -60 is written as C4 FF FF FF.
void put32(Bytes& b, size_t at, int32_t v)
{
  if (b.size() < at + 4) b.resize(at + 4);
  for (int i = 0; i < 4; i++) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}
// The inverse of put32, but without its growth: the caller must know that four bytes exist at AT.
// Widening the top byte to uint32_t keeps its shift out of the sign bit of an int.
int32_t get32(const Bytes& b, size_t at)
{
  return int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
}

// A macro file: version 2, the options, then FRAMES as records of REC_SIZE bytes from FIRST.
Bytes macro_file(const std::vector<MACROVBLINFO>& frames, int delay, int speed = 15, int rec_size = 60,
                 int first = 28)
{
  // The seven header words fill bytes 0 to 27. With FIRST at 32 the four bytes after them stay
  // zero, so a reader that ignored the offset field would start on the wrong byte.
  Bytes b(size_t(first), 0);
  put32(b, 0, 2);
  put32(b, 4, rec_size);
  put32(b, 8, first);
  put32(b, 12, int32_t(frames.size()));
  put32(b, 16, 1);
  put32(b, 20, speed);
  put32(b, 24, delay);
  for (const MACROVBLINFO& f : frames) {
    Bytes rec(size_t(rec_size), 0xEE);  // the bytes past a record's 60 must be ignored
    // A short record takes only the front of the struct, a long one keeps its 0xEE filler at the
    // end.
    std::memcpy(rec.data(), &f, std::min<size_t>(60, size_t(rec_size)));
    b.insert(b.end(), rec.begin(), rec.end());
  }
  return b;
}

// The key list sets nkeys by its length and is not checked against the room in keycode, so it must
// stay short. Tests that need an impossible count overwrite nkeys afterwards.
MACROVBLINFO frame(int dx, int dy, std::initializer_list<uint8_t> keys = {}, uint8_t stick0 = 0)
{
  MACROVBLINFO f{};
  f.xdiff = dx;
  f.ydiff = dy;
  for (uint8_t k : keys) f.keycode[f.nkeys++] = k;
  f.stick[0] = stick0;
  return f;
}

class Macros : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    // The sticks and the ACIAs are globals that outlive a test, so both start from a known state
    // here.
    for (uint8_t& s : stick) s = 0;
    acia[0] = acia[1] = ACIA_STRUCT{};
    ACIA_Reset(NUM_ACIA_IKBD, true);
  }
  void TearDown() override
  {
    // Runs after a failed ASSERT too, so a recording (1) or playback (2) cut short does not go on
    // into the next test.
    macro_end(3);
    keyboard_buffer_length = 0;
    fs::remove_all(dir);
  }
  std::string save(const std::string& name, const Bytes& b)
  {
    const std::string path = dir + "/" + name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // caller opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return path;
  }
  static Bytes read(const std::string& path)
  {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  // One frame of the keyboard processor's work while recording.
  static void record_frame(int dx, int dy, std::initializer_list<uint8_t> keys = {})
  {
    // The order matters: keys, sticks and motion go into the current frame, and macro_advance then
    // moves on to the next.
    for (uint8_t k : keys) keyboard_buffer_write_n_record(k);
    macro_record_joy();
    macro_record_mouse(dx, dy);
    macro_advance(0);
    macro_start_after_ikbd_read_count = 0;  // as if the ST had read everything
  }
  // The frames playback feeds, one per frame, until it ends.
  static std::vector<MACROVBLINFO> play_all()
  {
    std::vector<MACROVBLINFO> out;
    // The guard turns a playback that never ends into a wrong frame count instead of a hang.
    for (int guard = 0; macro_play && guard < 100000; guard++) {
      MACROVBLINFO f{};
      // Emptied each time round, so that the length after macro_play_keys counts this frame's
      // bytes alone.
      keyboard_buffer_length = 0;
      macro_play_keys();
      f.nkeys = keyboard_buffer_length;
      // The buffer holds its oldest byte at the highest index, so it is read backwards: with two
      // keys, keycode[0] comes from keyboard_buffer[1].
      for (int i = 0; i < f.nkeys; i++) f.keycode[i] = keyboard_buffer[f.nkeys - 1 - i];
      int x = 0, y = 0;
      macro_play_mouse(x, y);
      f.xdiff = x;
      f.ydiff = y;
      macro_play_joy();
      std::memcpy(f.stick, stick, 8);
      out.push_back(f);
      // Advancing past the last frame clears macro_play, which ends the loop after that frame has
      // been stored.
      macro_advance(0);
    }
    return out;
  }
};

TEST_F(Macros, RecordingStartsAtTheFirstFrameWithInput)
{
  const std::string path = save("m.stmac", {'o', 'l', 'd'});
  macro_record_file = path.c_str();
  macro_advance(1);
  // record_frame clears this count only after its own macro_advance, so the first frame needs it
  // cleared beforehand.
  macro_start_after_ikbd_read_count = 0;
  for (int i = 0; i < 10; i++) record_frame(0, 0);
  macro_end(1);
  EXPECT_EQ(read(path), (Bytes{'o', 'l', 'd'})) << "a recording without input leaves the file";

  macro_advance(1);
  macro_start_after_ikbd_read_count = 0;
  // Fourteen frames are recorded in all: ten blank, two with input, two blank. Only the middle two
  // may reach the file.
  for (int i = 0; i < 10; i++) record_frame(0, 0);
  record_frame(5, -3);
  record_frame(0, 0, {0x1E, 0x9E});
  record_frame(0, 0);
  record_frame(0, 0);
  macro_end(1);
  const Bytes b = read(path);
  ASSERT_GE(b.size(), 28u);
  EXPECT_EQ(get32(b, 0), 2);
  EXPECT_EQ(get32(b, 4), 60);
  EXPECT_EQ(get32(b, 8), 28);
  ASSERT_EQ(get32(b, 12), 2) << "blank frames before the first input and after the last are dropped";
  ASSERT_EQ(b.size(), 28u + 2 * 60);
  EXPECT_EQ(get32(b, 28), 5);
  EXPECT_EQ(get32(b, 32), -3);
  // The second record starts at byte 88. Its key count lies 48 bytes in, at 136, and its key codes
  // from 16 bytes in, at 104.
  EXPECT_EQ(get32(b, 28 + 60 + 48), 2);
  EXPECT_EQ(b[28 + 60 + 16], 0x1E);
  EXPECT_EQ(b[28 + 60 + 17], 0x9E);
}

TEST_F(Macros, IdleRunsMergeAsThePlaybackDelaySays)
{
  // 100 frames: 0-9 and 90-99 send a key byte, 10-89 none, with 200 units of motion between.
  std::vector<MACROVBLINFO> frames;
  for (int i = 0; i < 100; i++)
    frames.push_back(i < 10 || i >= 90 ? frame(0, 0, {0x39}) : frame(i < 50 ? 5 : 0, 0));
  for (int delay : {0, 1, 3}) {
    const Bytes b = macro_file(frames, delay);
    ASSERT_TRUE(macro_play_load(b.data(), b.size(), "test")) << delay;
    if (delay == 0) {
      EXPECT_EQ(macro_play_until, 100) << "every frame as recorded";
    } else if (delay == 1) {
      // Ten key frames, one frame for the whole idle run, ten key frames.
      EXPECT_EQ(macro_play_until, 21);
    } else {
      // Two unchanged frames as recorded, then the rest of the run as at most three.
      EXPECT_EQ(macro_play_until, 10 + 2 + 3 + 10);
    }
    EXPECT_TRUE(macro_play_has_keys);
    EXPECT_TRUE(macro_play_has_mouse);
    EXPECT_FALSE(macro_play_has_joys);
  }
  macro_play_file = save("p.stmac", macro_file(frames, 1)).c_str();
  macro_advance(2);
  macro_start_after_ikbd_read_count = 0;
  const std::vector<MACROVBLINFO> played = play_all();
  ASSERT_EQ(played.size(), 21u);
  // Frames 10 to 49 moved 5 units each, and 40 * 5 = 200: merging must add the motion up, not drop
  // it.
  EXPECT_EQ(played[10].xdiff, 200) << "the eleventh frame makes the run's motion";
  EXPECT_EQ(played[10].nkeys, 0);
  EXPECT_EQ(played[11].nkeys, 1);
  EXPECT_EQ(macro_play, 0) << "playback ends after the last frame";
}

TEST_F(Macros, RecordsOfOtherSizesAndOffsetsPlay)
{
  const std::vector<MACROVBLINFO> frames = {frame(1, 2, {0x10}, 0x81), frame(3, 4, {}, 0x01)};
  // 64 leaves four filler bytes to skip, and 52 ends right after the key count, the last field
  // playback needs.
  for (int rec_size : {64, 60, 52}) {
    const Bytes b = macro_file(frames, 0, 15, rec_size, 32);
    ASSERT_TRUE(macro_play_load(b.data(), b.size(), "test")) << rec_size;
    macro_play_file = save("s.stmac", b).c_str();
    macro_advance(2);
    macro_start_after_ikbd_read_count = 0;
    const auto played = play_all();
    ASSERT_EQ(played.size(), 2u) << rec_size;
    EXPECT_EQ(played[0].xdiff, 1);
    EXPECT_EQ(played[1].ydiff, 4);
    EXPECT_EQ(played[0].stick[0], 0x81);
    EXPECT_EQ(played[1].stick[0], 0x01);
    // A record of 52 bytes has no pad words: they read as 0.
    EXPECT_EQ(played[0].nkeys, 1) << rec_size;
  }
}

TEST_F(Macros, BadFilesPlayWhatTheyHoldOrNothing)
{
  // Three records make 208 bytes. The cases change one header field (version at 0, record size at
  // 4, first offset at 8, count at 12) or cut the end off: 118 bytes hold one whole record and
  // half of the next.
  const Bytes good = macro_file({frame(1, 0, {0x10}), frame(2, 0, {0x11}), frame(3, 0, {0x12})}, 0);
  const struct {
    const char* name;
    size_t at;     // field changed (SIZE_MAX: none)
    int32_t value;
    size_t cut;    // bytes kept (0: all)
    bool plays;
    int frames;
    bool message;
  } cases[] = {
      {"as made", SIZE_MAX, 0, 0, true, 3, false},
      {"version 0", 0, 0, 0, false, 0, false},
      {"record size 0", 4, 0, 0, false, 0, false},
      {"negative record size", 4, -60, 0, false, 0, false},
      {"negative first offset", 8, -28, 0, false, 0, false},
      {"negative count", 12, -1, 0, false, 0, false},
      {"count beyond the file", 12, 1000000, 0, true, 3, true},
      {"cut in the second record", SIZE_MAX, 0, 28 + 60 + 30, true, 1, true},
      {"offset beyond the file", 8, 5000, 0, true, 0, true},
      {"header only", SIZE_MAX, 0, 12, false, 0, false},
  };
  for (const auto& c : cases) {
    Bytes b = good;
    if (c.at != SIZE_MAX) put32(b, c.at, c.value);
    if (c.cut) b.resize(c.cut);
    testing::internal::CaptureStdout();
    const bool ok = macro_play_load(b.data(), b.size(), "bad.stmac");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ok, c.plays) << c.name;
    if (ok) { EXPECT_EQ(macro_play_until, c.frames) << c.name; }
    // A refused file is refused silently. The message is for a file that loads with fewer frames
    // than its header promises.
    EXPECT_EQ(!out.empty(), c.message) << c.name << ": " << out;
    if (c.message) { EXPECT_NE(out.find("bad.stmac"), std::string::npos) << c.name; }
  }
  // A frame with more keys than a record holds plays without keys; wild motion is bounded.
  std::vector<MACROVBLINFO> frames = {frame(0x7FFFFFFF, int32_t(0x80000000u), {0x10}), frame(0, 0, {0x11})};
  // Set directly, past what a record can hold and below zero. Either count discards that frame's
  // keys, though its motion still plays.
  frames[0].nkeys = 40;
  frames[1].nkeys = -2;
  const Bytes b = macro_file(frames, 0);
  ASSERT_TRUE(macro_play_load(b.data(), b.size(), "test"));
  EXPECT_FALSE(macro_play_has_keys);
  macro_play_file = save("wild.stmac", b).c_str();
  macro_advance(2);
  macro_start_after_ikbd_read_count = 0;
  const auto played = play_all();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].nkeys, 0);
  EXPECT_LE(played[0].xdiff, 32767);
  EXPECT_GE(played[0].ydiff, -32767);
}

TEST_F(Macros, OptionsOnlyFilesDoNotPlayAndOptionChangesKeepTheRecords)
{
  const std::string empty = dir + "/e.stmac";
  MACROFILEOPTIONS o;
  // Only the speed is set, the delay keeps the struct's default.
  o.max_mouse_speed = 64;
  ASSERT_TRUE(macro_file_options(1, empty.c_str(), &o, nullptr));
  const Bytes head = read(empty);
  ASSERT_EQ(head.size(), 28u) << "setting an option on a new file writes the head and the options";
  EXPECT_EQ(get32(head, 20), 64);
  macro_play_file = empty.c_str();
  macro_advance(2);
  EXPECT_EQ(macro_play, 0) << "a file of options only does not play";

  const Bytes full = macro_file({frame(1, 0), frame(2, 0)}, 1, 15);
  const std::string path = save("f.stmac", full);
  MACROFILEOPTIONS r;
  ASSERT_TRUE(macro_file_options(0, path.c_str(), &r, nullptr));
  EXPECT_EQ(r.max_mouse_speed, 15);
  r.playback_event_delay = 7;
  ASSERT_TRUE(macro_file_options(1, path.c_str(), &r, nullptr));
  const Bytes after = read(path);
  ASSERT_EQ(after.size(), full.size());
  // Bytes 24 to 27 are the delay, the one field allowed to differ. The records and the rest of the
  // header must survive the rewrite.
  for (size_t i = 0; i < full.size(); i++)
    if (i < 24 || i >= 28) { EXPECT_EQ(after[i], full[i]) << "byte " << i; }
  EXPECT_EQ(get32(after, 24), 7);

  MACROFILEOPTIONS d;
  // A value unlike the default, to show that the failed read overwrites it.
  d.max_mouse_speed = 99;
  EXPECT_FALSE(macro_file_options(0, (dir + "/none.stmac").c_str(), &d, nullptr));
  EXPECT_EQ(d.max_mouse_speed, 15) << "a missing file reads the defaults";
}

TEST_F(Macros, ARecordingThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
  // A folder in the file's place is never replaced.
  const std::string path = dir + "/taken.stmac";
  fs::create_directory(path);
  macro_record_file = path.c_str();
  macro_advance(1);
  macro_start_after_ikbd_read_count = 0;
  // Without a frame of input macro_end would have nothing to write, and the failure would not be
  // reached.
  record_frame(4, 4);
  testing::internal::CaptureStdout();
  macro_end(1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("taken.stmac"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_directory(path));
  // A failed write still ends the recording.
  EXPECT_EQ(macro_record, 0);
}

}  // namespace
