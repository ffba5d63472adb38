// End to end through the host's audio stack: a YM2149 tone played by the RtAudio back end on
// ALSA's default device, routed to a PulseAudio null sink whose monitor parec records.
// pulse.sh starts the server; PLIXA_PULSE_DIR names its folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sound_fixture.h"

extern char** environ;

namespace {

class PulseOutput : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    const char* dir = getenv("PLIXA_PULSE_DIR");
    if (!dir) GTEST_SKIP() << "PLIXA_PULSE_DIR is not set (run through ctest)";
    pulse_dir = dir;
    if (access((pulse_dir + "/run/native").c_str(), F_OK) != 0)
      GTEST_SKIP() << "no sound server at " << pulse_dir << "/run/native (is pulseaudio installed?)";
    std::string alsa = "/usr/share/alsa/alsa.conf:" + pulse_dir + "/asoundrc";
    setenv("ALSA_CONFIG_PATH", alsa.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + pulse_dir + "/run/native").c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (pulse_dir + "/run").c_str(), 1);
    setenv("HOME", pulse_dir.c_str(), 1);
  }
  void TearDown() override {
    Sound_Stop(false);
    SoundRelease();
    sound_library = nullptr;
    StopRecorder();
    SoundTest::TearDown();
  }

  void StartRecorder(const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char* argv[] = {"parec", "-d", "nul.monitor", "--raw", "--format=s16le",
                          "--rate=48000", "--channels=1", "--latency-msec=20", nullptr};
    int rc = posix_spawnp(&recorder, "parec", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(rc, 0) << "parec could not be started";
  }
  void StopRecorder() {
    if (recorder <= 0) return;
    kill(recorder, SIGTERM);
    int status;
    waitpid(recorder, &status, 0);
    recorder = 0;
  }

  std::string pulse_dir;
  pid_t recorder = 0;
};

TEST_F(PulseOutput, ToneReachesTheSinkAtItsFrequencyAndLevel) {
  // The back end's callback plays the ring as the headless copy does.
  x_sound_buf[0] = 0x80;
  uint8_t first = 0xAA;
  EXPECT_EQ(Rt_Callback(&first, nullptr, 1, 0, 0, nullptr), 0);
  EXPECT_EQ(first, 0);
  sound_reset_play_counter();

  const std::string file = pulse_dir + "/recorded.raw";
  StartRecorder(file);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // 16-bit mono at 48 kHz, raw levels; channel A at full level with period 284: 440.1 Hz.
  sound_use_rtaudio();
  x_sound_lib = 2;
  sound_chosen_freq = 48000;
  sound_num_bits = 16;
  sound_num_channels = 1;
  sound_bytes_per_sample = 2;
  sound_mode = 2;
  sound_device_name = "";
  InitSound();
  ASSERT_EQ(UseSound, 2) << "no audio library";
  SetTone(0, 284);
  psg_reg[7] = 0x3E;
  psg_reg[8] = 15;
  runstate = 0;
  ASSERT_EQ(Sound_Start(), 0) << "the stream did not start";
  ASSERT_TRUE(SoundActive());

  // Frame ends at the emulated 50 Hz, paced by the host clock.
  auto next = std::chrono::steady_clock::now();
  // The server may hold the stream for a second before it starts to play.
  for (int frame = 0; frame < 250; frame++) {
    next += std::chrono::milliseconds(20);
    std::this_thread::sleep_until(next);
    ASSERT_EQ(Sound_VBL(), 0);
  }
  EXPECT_GT(SoundGetTime(), uint32_t(sound_freq)) << "the device consumed at least a second";
  Sound_Stop(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  StopRecorder();

  std::ifstream in(file, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
  std::vector<int> s(raw.size() / 2);
  for (size_t i = 0; i < s.size(); i++)
    s[i] = int16_t(uint8_t(raw[2 * i]) | (uint8_t(raw[2 * i + 1]) << 8));
  ASSERT_GT(s.size(), 48000u) << "parec recorded less than a second";

  // The tone fills the longest run of 0.1 s blocks with many steps (around 88 each); the
  // recording starts and ends with silence at one level or another.
  const size_t block = 4800;
  size_t run_start = 0, run_len = 0, best = 0, best_len = 0;
  for (size_t b = 0; (b + 1) * block <= s.size(); b++) {
    int steps = 0;
    for (size_t i = b * block + 1; i < (b + 1) * block; i++)
      if (std::abs(s[i] - s[i - 1]) > 4000) steps++;
    if (steps >= 50) {
      if (!run_len) run_start = b;
      run_len++;
      if (run_len > best_len) best = run_start, best_len = run_len;
    } else {
      run_len = 0;
    }
  }
  ASSERT_GE(best_len, 12u) << "no second of tone in the recording";
  std::vector<int> w(s.begin() + long((best + 1) * block), s.begin() + long((best + 11) * block));
  std::vector<int> sorted = w;
  std::sort(sorted.begin(), sorted.end());
  int low = sorted[sorted.size() / 20], high = sorted[sorted.size() * 19 / 20];
  // Output 0..15360 stored as value XOR 0x8000: a square wave 15360 peak to peak.
  EXPECT_NEAR(high - low, 15360, 15360 * 0.15) << "low " << low << " high " << high;
  int mid = (low + high) / 2;
  std::vector<size_t> rises;
  for (size_t i = 1; i < w.size(); i++)
    if (w[i - 1] < mid && w[i] >= mid) rises.push_back(i);
  ASSERT_GE(rises.size(), 100u);
  double hz = 48000.0 * double(rises.size() - 1) / double(rises.back() - rises.front());
  EXPECT_NEAR(hz, 2000000.0 / (16 * 284), 3.0);
}

}  // namespace
