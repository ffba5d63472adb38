// A macro recorded from a running machine plays back on a fresh one exactly: a 68000 program
// logs every keyboard-processor byte with its frame, and the sticks are noted each frame.
#include <gtest/gtest.h>

#include <linux/joystick.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "harness/frames.h"
#include "harness/test_paths.h"
#include "input/host_keyboards.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "tests/shell/ikbd_log.h"

namespace fs = std::filesystem;

namespace {

using ikbdlog::LOG;
using ikbdlog::LOG_COUNT;
constexpr int HOST_KEY_A = 38;
constexpr int JOY0_UP = 0x0B02;  // host joystick 0, the negative side of its Y axis

// A host joystick fed through the device calls: two axes, two buttons, one event per read.
std::deque<js_event> joy_events;
int fake_open(const char*, int) { return 95; }
int fake_ioctl(int, unsigned long request, void* arg)
{
  if (request == JSIOCGVERSION) *static_cast<int*>(arg) = 0x020100;
  else if (request == JSIOCGAXES || request == JSIOCGBUTTONS) *static_cast<uint8_t*>(arg) = 2;
  else return -1;
  return 0;
}
long fake_read(int, void* buf, unsigned long n)
{
  if (joy_events.empty() || n < sizeof(js_event)) return -1;
  memcpy(buf, &joy_events.front(), sizeof(js_event));
  joy_events.pop_front();
  return long(sizeof(js_event));
}
int fake_close(int) { return 0; }
void stick_y(int16_t value) { joy_events.push_back(js_event{0, value, JS_EVENT_AXIS, 1}); }

struct Frames {
  std::vector<std::pair<int, int>> bytes;  // (frame, byte) as the ST program logged them
  std::vector<uint8_t> sticks;             // stick[1] after each frame
  int first_vbl = 0;                        // the VBL count at the first frame
};

std::vector<std::pair<int, int>> logged()
{
  std::vector<std::pair<int, int>> out;
  const uint32_t n = frames::read_ram_long(LOG_COUNT);
  auto word = [](uint32_t a) {
    return int(Mem_End_minus_1[-int64_t(a)]) << 8 | Mem_End_minus_1[-int64_t(a + 1)];
  };
  for (uint32_t i = 0; i < n && i < 0x800; i++) out.emplace_back(word(LOG + 4 * i), word(LOG + 4 * i + 2));
  return out;
}

class MacroMachine : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    hostkeys::use(hostkeys::uk(), 0);
  }
  void TearDown() override
  {
    macro_end(3);
    stop();
    hostkeys::release();
    fs::remove_all(dir);
  }
  void start()
  {
    ikbdlog::start_machine();
    for (int16_t& k : KeyState) k = 0;
    // Stick 1's up on host joystick 0.
    joy_events.clear();
    joy_device_calls = {fake_open, fake_ioctl, fake_read, fake_close};
    JoyInfo[0].Range = 65535;
    JoyInitCalibration(0);
    JoyInfo[0].DeviceFile = "/dev/input/js0";
    JoyInfo[0].On = true;
    XOpenJoystick(0);
    ASSERT_TRUE(JoyExists[0]);
    Joy[1] = TJoystick();
    Joy[1].ToggleKey = 1;
    Joy[1].DirID[0] = JOY0_UP;
    plix_mousemode = 1;
    window_mouse_centre_x = window_mouse_centre_y = 100;
    host_pointer_x = host_pointer_y = 100;
    frames::run_frames(2);  // the keyboard processor's reset reply is read
  }
  void stop()
  {
    plix_mousemode = 0;
    Joy[1] = TJoystick();
    FreeJoysticks();
    JoyInitCalibration(0);
    joy_device_calls = joy_device_calls_system;
    ikbdlog::stop_machine();
  }
  // N frames; INPUT(f) gives the host's input of frame f where the program takes it, in the
  // host events handled at the frame's end before the keyboard processor's frame work.
  static inline void (*input)(int) = nullptr;
  static inline int frame = 0;
  static int peek_event()
  {
    if (input && frame >= 0) input(frame);
    frame = -1;  // once per frame
    return 2;
  }
  Frames run(int n, void (*in)(int))
  {
    Frames r;
    const size_t before = logged().size();
    r.first_vbl = int(frames::read_ram_long(0x200) & 0xFFFF);
    input = in;
    shell_x.PeekEvent = peek_event;
    for (int f = 0; f < n; f++) {
      frame = f;
      frames::run_frames(1);
      r.sticks.push_back(stick[1]);
    }
    shell_x.PeekEvent = nullptr;
    input = nullptr;
    auto all = logged();
    r.bytes.assign(all.begin() + long(before), all.end());
    return r;
  }
};

// Keys, pointer motion and the stick, spread over 20 frames once the ST has read the packets
// that drive its pointer home (until then the frame work waits, and input would all go into
// the first frame).
void script(int f)
{
  if (f == 15) HostKeyEvent(HOST_KEY_A, false);
  if (f == 17) HostKeyEvent(HOST_KEY_A, true);
  if (f >= 20 && f < 24) HostPointerMoved(100 + 3 * (f - 19), 100 - (f - 19));
  if (f == 26) stick_y(-32767);
  if (f == 30) stick_y(0);
  if (f == 34) HostPointerMoved(90, 104);
}

// Host input that a playing macro must keep from the ST.
void host_noise(int f)
{
  if (f % 3 == 0) HostPointerMoved(100 + f % 7, 100 - f % 5);
  stick_y(f % 4 < 2 ? -32767 : 0);
}

// From the first frame in which anything but the home packets arrived, as offsets.
std::vector<std::pair<int, int>> from_first_input(const Frames& r, size_t home_bytes)
{
  std::vector<std::pair<int, int>> out;
  if (r.bytes.size() <= home_bytes) return out;
  const int first = r.bytes[home_bytes].first;
  for (size_t i = home_bytes; i < r.bytes.size(); i++) out.emplace_back(r.bytes[i].first - first, r.bytes[i].second);
  return out;
}

TEST_F(MacroMachine, ARecordingPlaysBackExactly)
{
  const std::string path = dir + "/round.stmac";
  start();
  macro_record_file = path.c_str();
  const int home_before = keyboard_buffer_length;
  macro_advance(1);
  const size_t home_bytes = size_t(keyboard_buffer_length - home_before);
  ASSERT_GT(home_bytes, 0u) << "the pointer is driven home first";
  const Frames recorded = run(50, script);
  macro_end(1);
  ASSERT_TRUE(fs::exists(path));
  stop();

  // Delay 0: every frame as recorded.
  MACROFILEOPTIONS o;
  ASSERT_TRUE(macro_file_options(0, path.c_str(), &o, nullptr));
  o.playback_event_delay = 0;
  ASSERT_TRUE(macro_file_options(1, path.c_str(), &o, nullptr));

  start();
  macro_play_file = path.c_str();
  macro_advance(2);
  ASSERT_NE(macro_play, 0);
  const Frames played = run(60, host_noise);
  EXPECT_EQ(macro_play, 0) << "playback ended";

  const auto rec = from_first_input(recorded, home_bytes), play = from_first_input(played, home_bytes);
  ASSERT_FALSE(rec.empty());
  // Once the macro is over the host's own input reaches the ST again.
  ASSERT_GE(play.size(), rec.size());
  EXPECT_EQ(decltype(play)(play.begin(), play.begin() + long(rec.size())), rec)
      << "the ST got other bytes, or in other frames";
  ASSERT_GE(played.bytes.size(), home_bytes);
  for (size_t i = 0; i < home_bytes; i++)
    EXPECT_EQ(played.bytes[i].second, recorded.bytes[i].second) << "home packet byte " << i;

  // The sticks, from the frame the first macro byte arrived in, frame by frame.
  auto stick_run = [](const Frames& r, size_t home) {
    std::vector<uint8_t> s;
    if (r.bytes.size() <= home) return s;
    for (size_t f = size_t(r.bytes[home].first - r.first_vbl); f < r.sticks.size(); f++) s.push_back(r.sticks[f]);
    return s;
  };
  std::vector<uint8_t> rs = stick_run(recorded, home_bytes), ps = stick_run(played, home_bytes);
  // As long as the macro lasts: its frame count is the file's fourth word.
  const int count = [&] {
    FILE* f = fopen(path.c_str(), "rb");
    int32_t head[4] = {};
    if (f) {
      if (fread(head, 4, 4, f) != 4) head[3] = 0;
      fclose(f);
    }
    return head[3];
  }();
  ASSERT_GT(count, 15);
  ASSERT_GE(rs.size(), size_t(count));
  ASSERT_GE(ps.size(), size_t(count));
  // The log's frames count from the byte's arrival, a frame after the keyboard processor's
  // frame work that sent it: the last recorded frame lies one before.
  rs.resize(size_t(count - 1));
  ps.resize(size_t(count - 1));
  EXPECT_NE(std::find(rs.begin(), rs.end(), 1), rs.end()) << "the recording moved the stick";
  EXPECT_EQ(ps, rs) << "the stick as recorded, whatever the host's stick does";
}

}  // namespace
