// WAV recordings of the final mix and YM2149 register captures.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound_fixture.h"

namespace {

// Checks what the sound code writes by reading its finished files back byte by byte, first WAV
// recordings and then YM2149 register captures, and ends with the tone chosen for the internal
// speaker. The fixtures pick a file name and set the emulated time; a test sets the sound globals,
// drives Sound_VBL or register writes, closes the file and decodes it with the little-endian
// readers. Closing comes before the final read, because the WAV header gets its sizes and format
// at that point. The code under test lives in globals, so the fixtures close open files and delete
// them after each test.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}
// Does no bounds check, so callers assert the size first. The top byte is made unsigned before the
// shift, because a byte of 0x80 or more shifted by 24 does not fit an int.
uint32_t U32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (uint32_t(d[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& d, size_t at) { return uint16_t(d[at] | (d[at + 1] << 8)); }

class WavRecording : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The process id keeps test processes that run at the same time from sharing one file.
    path = testing::TempDir() + "plixa_sound_" + std::to_string(getpid()) + ".wav";
    WAVOutputFile = path.c_str();
    // Lies between the two start times used below: 4000 has already passed, 6000 is still to come.
    timer = 5000;
  }
  void TearDown() override {
    // Runs also after a test that closed the file itself, and covers one that left early on a
    // failed assertion.
    sound_record_close_file();
    unlink(path.c_str());
    SoundTest::TearDown();
  }
  std::string path;
};

TEST_F(WavRecording, HeaderIsWrittenWithBlanksAndCompletedAtClose) {
  sound_record = true;
  sound_record_open_file();
  ASSERT_NE(wav_file, nullptr);
  // The header may still sit in the stdio buffer; without the flush the read through /proc could
  // see an empty file.
  fflush(wav_file);
  // The recording goes to a new file that takes the name once complete.
  std::vector<uint8_t> open = ReadFile("/proc/self/fd/" + std::to_string(fileno(wav_file)));
  // 12 bytes of RIFF and WAVE, 24 of the fmt chunk and 8 of the data chunk's head.
  ASSERT_EQ(open.size(), 44u);
  EXPECT_EQ(std::string(open.begin(), open.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(open.begin() + 4, open.begin() + 8), "    ");
  EXPECT_EQ(std::string(open.begin() + 8, open.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(open, 16), 16u);
  EXPECT_EQ(U16(open, 20), 1);
  // Channels, rate, bytes per second, frame size and bits stay zero until the close. The format is
  // set below only after the file was opened, so the values found later must have been taken at
  // the close.
  for (int i = 22; i < 36; i++) EXPECT_EQ(open[i], 0) << i;
  EXPECT_EQ(std::string(open.begin() + 36, open.begin() + 44), "data    ");

  // A run stopped before the start time leaves no samples.
  sound_freq = 44100, sound_num_bits = 16, sound_num_channels = 2, sound_bytes_per_sample = 4;
  Sound_Stop(false);
  EXPECT_EQ(wav_file, nullptr);
  EXPECT_FALSE(sound_record);
  std::vector<uint8_t> d = ReadFile(path);
  ASSERT_EQ(d.size(), 44u);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 with no samples.
  EXPECT_EQ(U32(d, 4), 36u);
  EXPECT_EQ(U16(d, 22), 2);
  EXPECT_EQ(U32(d, 24), 44100u);
  EXPECT_EQ(U32(d, 28), 44100u * 4);
  EXPECT_EQ(U16(d, 32), 4);
  EXPECT_EQ(U16(d, 34), 16);
  EXPECT_EQ(U32(d, 40), 0u);
}

TEST_F(WavRecording, FrameRecordsItsFinalSamplesInTheOutputFormat) {
  const struct {
    int bits, channels;
  } formats[] = {{8, 1}, {8, 2}, {16, 1}, {16, 2}};
  for (const auto& f : formats) {
    // Each format starts from the same synthesis state, so the expected level is the same in all
    // four passes.
    ResetSynthesis();
    Playing();
    sound_mode = 2;
    psg_reg[8] = 15;
    sound_num_bits = f.bits, sound_num_channels = f.channels;
    sound_bytes_per_sample = f.bits / 8 * f.channels;
    sound_buffer_length = X_SOUND_BUF_LEN_BYTES / sound_bytes_per_sample;
    psg_write_n_screens_ahead = 1;  // the target is one frame, 1000 samples, ahead
    sound_record = true;
    sound_record_start_time = 4000;
    sound_record_open_file();
    Sound_VBL();
    sound_record_close_file();
    std::vector<uint8_t> d = ReadFile(path);
    // For 16-bit stereo this is 1000 * 4 = 4000 bytes, so the file has 4044.
    const uint32_t data = 1000u * uint32_t(sound_bytes_per_sample);
    ASSERT_EQ(d.size(), 44 + data) << f.bits << " bits " << f.channels << " channels";
    EXPECT_EQ(U32(d, 4), 36 + data);
    EXPECT_EQ(U32(d, 40), data);
    EXPECT_EQ(U16(d, 22), f.channels);
    EXPECT_EQ(U16(d, 34), f.bits);
    // The same level of 15360 in both sizes: 8-bit output keeps the high byte, 15360 / 256 = 60,
    // while 16-bit output flips the top bit, which reads as -17408 when signed.
    if (f.bits == 8) {
      EXPECT_EQ(d[44], 60);
      EXPECT_EQ(d.back(), 60);
    } else {
      EXPECT_EQ(int16_t(U16(d, 44)), 15360 - 32768);
      EXPECT_EQ(int16_t(U16(d, d.size() - 2)), 15360 - 32768);
    }
  }
}

TEST_F(WavRecording, NothingIsWrittenBeforeTheStartTime) {
  Playing();
  psg_reg[8] = 15;
  sound_record = true;
  sound_record_start_time = 6000;
  sound_record_open_file();
  Sound_VBL();
  sound_record_close_file();
  EXPECT_EQ(ReadFile(path).size(), 44u);
}

TEST_F(WavRecording, UnwritableFileTurnsRecordingOff) {
  WAVOutputFile = "/nonexistent-folder/st.wav";
  sound_record = true;
  // A failed open must clear the request as well as leave no handle.
  sound_record_open_file();
  EXPECT_EQ(wav_file, nullptr);
  EXPECT_FALSE(sound_record);
}

class PsgCapture : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    path = testing::TempDir() + "plixa_capture_" + std::to_string(getpid()) + ".stym";
    cpu_timer = 1000000;
    cpu_cycles = 0;
  }
  void TearDown() override {
    psg_capture(false, "");
    unlink(path.c_str());
    SoundTest::TearDown();
  }
  // cpu_cycles counts down, so subtracting moves the emulated time forward. The register takes
  // what the local variable holds after psg_set_reg, as the real write path may mask it.
  static void Write(int after_cycles, int reg, uint8_t v) {
    cpu_cycles -= after_cycles;
    uint8_t value = v;
    psg_set_reg(reg, psg_reg[reg], value);
    psg_reg[reg] = value;
  }
  std::vector<uint8_t> Close() {
    psg_capture(false, "");
    return ReadFile(path);
  }
  std::string path;
};

TEST_F(PsgCapture, HeaderHoldsTheRegistersAndRecordsOnlyChanges) {
  // Register 13 gets 14 here, which makes the later write of 14 to it a write of an unchanged
  // value.
  for (int i = 0; i < 14; i++) psg_reg[i] = uint8_t(i + 1);
  psg_capture(true, path.c_str());
  ASSERT_NE(psg_capture_file, nullptr);
  Write(100, 0, 0x55);
  Write(100, 0, 0x55);   // unchanged: not recorded
  Write(100, 13, 14);    // the shape with its own value: recorded
  Write(100, 14, 0x12);  // ports: never recorded
  Write(100, 1, 0xFF);   // recorded as masked
  std::vector<uint8_t> d = Close();
  // The header is 2 + 4 + 2 + 14 = 22 bytes; a record is a 4-byte time, a register and a value.
  // Three of the five writes are kept.
  ASSERT_EQ(d.size(), 22u + 3 * 6);
  EXPECT_EQ(U16(d, 0), 0x2149);
  EXPECT_EQ(U32(d, 2), 22u);
  EXPECT_EQ(U16(d, 6), 1);
  for (int i = 0; i < 14; i++) EXPECT_EQ(d[8 + i], i + 1) << "register " << i;
  const struct {
    // Counted from the start of the capture. Skipped writes still let time pass, so the third
    // record stands at 5 * 100 = 500.
    uint32_t time;
    uint8_t reg, value;
  } records[] = {{100, 0, 0x55}, {300, 13, 14}, {500, 1, 0x0F}};
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(U32(d, 22 + 6 * k), records[k].time) << k;
    EXPECT_EQ(d[26 + 6 * k], records[k].reg) << k;
    EXPECT_EQ(d[27 + 6 * k], records[k].value) << k;
  }
}

TEST_F(PsgCapture, SecondMarksAndTimesOnAnEightMegahertzClock) {
  n_cpu_cycles_per_second = 16000000;
  n_millions_cycles_per_sec = 16;
  psg_capture(true, path.c_str());
  Write(1000, 8, 3);              // 1000 cycles at 16 MHz: 500 at 8 MHz
  Write(16000000, 8, 4);          // a second later: mark, then 1000 cycles into the second
  cpu_cycles -= 16000000;
  Sound_VBL();                    // the frame end marks a second too
  std::vector<uint8_t> d = Close();
  // Write, second mark, write, second mark. A mark has time 0 and 0xFF as both register and value,
  // and the times after it count from the new second: 16001000 - 16000000 = 1000 cycles, halved to
  // 500.
  ASSERT_EQ(d.size(), 22u + 4 * 6);
  EXPECT_EQ(U32(d, 22), 500u);
  EXPECT_EQ(U32(d, 28), 0u);
  EXPECT_EQ(d[32], 0xFF);
  EXPECT_EQ(d[33], 0xFF);
  EXPECT_EQ(U32(d, 34), 500u);
  EXPECT_EQ(d[38], 8);
  EXPECT_EQ(d[39], 4);
  EXPECT_EQ(d[44], 0xFF) << "the frame end's second mark";
}

TEST_F(PsgCapture, UnopenableFileCapturesNothing) {
  psg_capture(true, "/nonexistent-folder/test.stym");
  EXPECT_EQ(psg_capture_file, nullptr);
  Write(10, 8, 9);
  EXPECT_EQ(psg_reg[8], 9);
}

using InternalSpeaker = SoundTest;

// A set low bit in the mixer turns that channel's tone off: 0x39 silences A, so C at 12 beats B at
// 9. A level of 0x10 has just the envelope bit and does not count as 16, so B at 3 wins there with
// period 200.
TEST_F(InternalSpeaker, SoundsTheLoudestEnabledToneFirstChannelWinningTies) {
  sound_internal_speaker = true;
  SetTone(0, 100);
  SetTone(1, 200);
  SetTone(2, 300);
  const struct {
    uint8_t mixer, a, b, c;
    int period;  // 0: silent
  } cases[] = {
      {0x38, 5, 9, 2, 200},  {0x38, 9, 9, 9, 100}, {0x39, 9, 9, 12, 300},
      {0x3F, 15, 15, 15, 0}, {0x38, 0, 0, 0, 0},   {0x38, 0x10, 3, 0, 200},
  };
  for (const auto& c : cases) {
    psg_reg[7] = c.mixer, psg_reg[8] = c.a, psg_reg[9] = c.b, psg_reg[10] = c.c;
    Sound_VBL();
    EXPECT_DOUBLE_EQ(speaker_last_count, c.period * 9.545448)
        << "mixer " << int(c.mixer) << " levels " << int(c.a) << int(c.b) << int(c.c);
  }
  sound_internal_speaker = false;
}

}  // namespace
