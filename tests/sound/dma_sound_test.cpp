// STE DMA sound: the fetch per scanline at every rate in mono and stereo, frame ends with and
// without loop, the timer A event and MFP input 7, the channel buffer's bound; the Microwire
// commands through the I/O map and the filters that apply them.
#include <cmath>
#include <vector>

#include "cpu/neighbours.h"
#include "harness/machine.h"
#include "shell/memory.h"
#include "sound_fixture.h"

namespace {

// Base address in emulated RAM where LoadFrame pokes its samples; fetch progress is measured from
// it.
constexpr uint32_t kFrame = 0x10000;

// Puts an STE at 50066 Hz stereo output into a known state. A test picks a mode, calls LoadFrame
// to start a frame, steps scanlines with Lines and reads the result through Distinct.
class DmaFetch : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    machine::Reset();
    VQXOption.STModel = VQ_STE;
    sound_freq = 50066;
    sound_num_channels = 2;
    // At 8 MHz a line of 512 cycles lasts 64 µs, about 3.2 output samples; the expected counts in
    // the tests rest on this.
    scanline_time_in_cpu_cycles_at_start_of_vbl = 512;
    dma_sound_control = 0;
    dma_sound_internal_buf_len = 0;
    dma_sound_samples_countdown = dma_sound_output_countdown = 0;
    dma_sound_l_top_val = dma_sound_r_top_val = 128;
    tos_version = 0x0104;
    for (int i = 0; i < 24; i++) mfp_reg[i] = 0;
  }
  // These are globals that outlive the fixture, so a sound left playing would carry over into the
  // next test.
  void TearDown() override {
    dma_sound_control = 0;
    dma_sound_set_mode(0x80);
    dma_sound_internal_buf_len = 0;
    dma_sound_channel_buf_last_write_t = 0;
    dma_sound_on_this_screen = 0;
    SoundTest::TearDown();
  }
  // A frame of BYTES signed samples 1, 2, 3 ... at kFrame.
  static void LoadFrame(int bytes, bool loop) {
    // Neighbouring bytes differ, even where 100 is followed by 1, so folding repeats in Distinct
    // never merges two real samples. No byte is 0, which would look like silence.
    for (int i = 0; i < bytes; i++) machine::PokeB(kFrame + uint32_t(i), uint8_t(1 + (i % 100)));
    // Start and end go in before the control write, because starting the sound copies them into
    // the frame being played.
    next_dma_sound_start = kFrame;
    next_dma_sound_end = kFrame + uint32_t(bytes);
    dma_sound_on_this_screen = 1;
    dma_sound_set_control(loop ? 3 : 1);
  }
  static void Lines(int n) {
    for (int i = 0; i < n; i++) dma_sound_fetch();
  }
  // The channel's output values with repeats folded, after the silence before the first word.
  static std::vector<int> Distinct(int channel) {
    std::vector<int> out;
    for (int i = channel; i < dma_sound_channel_buf_last_write_t; i += 2) {
      int v = dma_sound_channel_buf[i];
      // 0x80 * 64 is a sample of 0, treated as silence until the first other value. Folding makes
      // the result independent of the rate: a 6258 Hz sample fills about eight output pairs, a
      // 50066 Hz one a single pair.
      if (v == 0x80 * 64 && out.empty()) continue;
      if (out.empty() || out.back() != v) out.push_back(v);
    }
    return out;
  }
  // Signed samples are shifted to 0..255 and scaled by 64: 1 becomes 129 * 64 = 8256.
  static int Out(int sample) { return (sample + 128) * 64; }
};

TEST_F(DmaFetch, EveryRateInMonoAndStereoResamplesToTheOutputRate) {
  for (int rate = 0; rate < 4; rate++) {
    for (bool mono : {false, true}) {
      // The fixture is set up once per test, so each pass resets the buffer, FIFO and countdowns
      // itself.
      SetUp();
      dma_sound_set_mode(uint8_t(rate | (mono ? 0x80 : 0)));
      LoadFrame(4000, false);
      Lines(200);
      // 200 lines of 512 cycles at 8 MHz are 12.8 ms of output at 50066 Hz, give or take
      // the sample clock's first tick and the FIFO's first fill.
      int pairs = dma_sound_channel_buf_last_write_t / 2;
      // Output pairs per FIFO word: 50066 / 6258 is about 8 in stereo, and 16 in mono, where a
      // word holds two samples. A slow rate therefore gets a wider tolerance.
      double per_tick = 50066.0 / dma_sound_mode_to_freq[rate] * (mono ? 2 : 1);
      EXPECT_NEAR(pairs, 640.8, per_tick + 2) << "rate " << rate << " mono " << mono;
      int fetched = int(dma_sound_fetch_address - kFrame);
      double samples = dma_sound_mode_to_freq[rate] * 0.0128;
      // Two bytes for each word still in the FIFO are taken off, leaving the bytes played: about
      // 641 in mono and 1282 in stereo at 50066 Hz. The 4000-byte frame thus never ends within the
      // 200 lines.
      EXPECT_NEAR(fetched - 2 * dma_sound_internal_buf_len, samples * (mono ? 1 : 2), 10)
          << "rate " << rate << " mono " << mono;
      std::vector<int> left = Distinct(0), right = Distinct(1);
      ASSERT_GE(left.size(), 10u);
      for (int k = 0; k < 10; k++) {
        // Mono: both channels play every byte, high byte first. Stereo: high left, low right.
        int l = mono ? 1 + k : 1 + 2 * k, r = mono ? 1 + k : 2 + 2 * k;
        EXPECT_EQ(left[k], Out(l)) << "rate " << rate << " mono " << mono << " sample " << k;
        EXPECT_EQ(right[k], Out(r)) << "rate " << rate << " mono " << mono << " sample " << k;
      }
    }
  }
}

TEST_F(DmaFetch, StereoStreamOnMonoOutputSumsBothChannels) {
  sound_num_channels = 1;
  dma_sound_set_mode(3);
  LoadFrame(400, false);
  Lines(20);
  std::vector<int> left = Distinct(0);
  ASSERT_GE(left.size(), 3u);
  // Each half of the word counts at half scale, so the sum keeps the range of a single channel.
  EXPECT_EQ(left[0], (129 + 130) * 32);
  EXPECT_EQ(left[1], (131 + 132) * 32);
  EXPECT_EQ(dma_sound_channel_buf[1], 0) << "the right channel stays silent";
}

TEST_F(DmaFetch, FrameEndStopsWithoutLoopAndRestartsWithIt) {
  dma_sound_set_mode(3);
  mfp_reg[MFPR_TACR] = 8;  // timer A counts events
  mfp_reg[MFPR_TADR] = 3;
  // The registers are poked directly here, so the running counter, held as the data value times
  // 64, has to be loaded by hand as well.
  mfp_timer_counter[0] = 3 * 64;
  mfp_interrupt_enabled[MFP_INT_TIMER_A] = true;
  LoadFrame(16, true);
  // Eight stereo words last about 2.5 lines at 50066 Hz, so 40 lines pass some 16 frame ends.
  Lines(40);
  EXPECT_EQ(dma_sound_control, 3) << "looping keeps playing";
  EXPECT_GE(dma_sound_fetch_address, kFrame);
  EXPECT_LE(dma_sound_fetch_address, kFrame + 16);
  EXPECT_TRUE(mfp_reg[MFPR_IPRA] & 0x20) << "three frame ends expire timer A";
  EXPECT_GT(mfp_timer_counter[0], 0);

  SetUp();
  dma_sound_set_mode(3);
  // Set after SetUp, which puts 0x0104 back, and before LoadFrame, since input 7 is checked right
  // after the start.
  tos_version = 0x0106;
  mfp_gpip_no_interrupt = 0x80;  // colour monitor
  LoadFrame(16, false);
  EXPECT_FALSE(mfp_reg[MFPR_GPIP] & 0x80) << "playing drives input 7 low on a colour monitor";
  Lines(40);
  EXPECT_EQ(dma_sound_control, 0) << "the frame end stops the sound";
  EXPECT_TRUE(mfp_reg[MFPR_GPIP] & 0x80);
  EXPECT_EQ(dma_sound_fetch_address, kFrame) << "ready at the next frame";
  std::vector<int> left = Distinct(0);
  ASSERT_GE(left.size(), 8u);
  EXPECT_EQ(left[7], Out(15)) << "the words in the FIFO still play";
  // The XOR turns both signed bytes into unsigned ones: 0x0F10 becomes 0x8F90.
  EXPECT_EQ(dma_sound_last_word, ((15 << 8) | 16) ^ 0x8080);
}

// Timer A in event-count mode counts the frame ends: with data N it expires at exactly every
// N-th one, whether the frame loops or the program starts it again after each end.
TEST_F(DmaFetch, TimerAEventCountExpiresAtEveryNthFrameEnd) {
  for (int data : {1, 2, 5}) {
    for (bool loop : {false, true}) {
      SCOPED_TRACE(testing::Message() << "data " << data << (loop ? ", looping" : ", play once"));
      SetUp();
      dma_sound_set_mode(3);
      mfp_write_reg(MFPR_IERA, 0x20);
      mfp_write_reg(MFPR_TADR, uint8_t(data));
      mfp_write_reg(MFPR_TACR, 8);
      LoadFrame(16, loop);
      std::vector<int> expired_at;
      int ends = 0;
      for (int line = 0; line < 2000 && ends < 3 * data; line++) {
        const uint32_t before = dma_sound_fetch_address;
        Lines(1);
        // A looping frame shows its end by the address falling back, a single one by the play bit
        // clearing. One line plays about 3.2 of the frame's 8 words, so stepping line by line
        // keeps successive ends apart.
        const bool ended = loop ? dma_sound_fetch_address < before : !(dma_sound_control & 1);
        if (!ended) {
          EXPECT_FALSE(mfp_reg[MFPR_IPRA] & 0x20) << "between frame ends, after " << ends;
          continue;
        }
        ends++;
        if (mfp_reg[MFPR_IPRA] & 0x20) expired_at.push_back(ends);
        // Clearing the pending bit lets the next expiry show up as a new one and keeps the check
        // between frame ends meaningful.
        mfp_reg[MFPR_IPRA] = 0;
        if (!loop) LoadFrame(16, false);
      }
      EXPECT_EQ(expired_at, (std::vector<int>{data, 2 * data, 3 * data}));
    }
  }
}

TEST_F(DmaFetch, ChannelBufferNeverExceedsItsLength) {
  dma_sound_set_mode(3);
  LoadFrame(60000, false);
  dma_sound_channel_buf[DMA_SOUND_BUFFER_LENGTH] = 0x1234;
  // 2000 lines yield about 6400 pairs, or 12800 values, which has to exceed the buffer length for
  // the bound to be reached. The entry just past it holds a marker.
  Lines(2000);
  EXPECT_EQ(dma_sound_channel_buf_last_write_t, DMA_SOUND_BUFFER_LENGTH);
  EXPECT_EQ(dma_sound_channel_buf[DMA_SOUND_BUFFER_LENGTH], 0x1234);
}

TEST_F(DmaFetch, LastSampleByModeAndOutputChannels) {
  // In mono the low byte, played last, goes to both channels. Stereo on one output gives (0x12 +
  // 0x34) * 32 = 2240 and leaves the right value 0.
  const struct {
    uint8_t mode;
    int channels;
    uint16_t left, right;
  } cases[] = {
      {0x80, 2, 0x34 * 64, 0x34 * 64},
      {0x80, 1, 0x34 * 64, 0x34 * 64},
      {0x00, 2, 0x12 * 64, 0x34 * 64},
      {0x00, 1, (0x12 + 0x34) * 32, 0},
  };
  dma_sound_last_word = 0x1234;
  for (const auto& c : cases) {
    dma_sound_mode = c.mode;
    sound_num_channels = c.channels;
    uint16_t l, r;
    dma_sound_get_last_sample(&l, &r);
    EXPECT_EQ(l, c.left) << int(c.mode) << " " << c.channels;
    EXPECT_EQ(r, c.right) << int(c.mode) << " " << c.channels;
  }
}

TEST_F(DmaFetch, ControlKeepsTwoBitsAndAMidFrameStartCatchesUp) {
  dma_sound_set_mode(3);
  next_dma_sound_start = kFrame;
  next_dma_sound_end = kFrame + 100;
  dma_sound_on_this_screen = 0;
  scan_y = 100;
  shifter_freq_at_start_of_vbl = 50;
  dma_sound_set_control(0xFF);
  EXPECT_EQ(dma_sound_control, 3);
  EXPECT_EQ(dma_sound_on_this_screen, 1);
  // Lines -63 to 99 passed: 163 lines of the last sample.
  EXPECT_NEAR(dma_sound_channel_buf_last_write_t / 2, 163 * 512 / 8e6 * 50066, 3);
  // The fill of about 522 pairs repeats dma_sound_last_word, 0x8080 from the base SetUp, and
  // leaves the fetch address where the frame starts.
  EXPECT_EQ(dma_sound_channel_buf[0], 0x80 * 64);
  EXPECT_EQ(dma_sound_fetch_address, kFrame);
}

// Microwire commands as the CPU writes them, 200 cycles apart.
class MicrowireCommands : public DmaFetch {
protected:
  void SetUp() override {
    DmaFetch::SetUp();
    microwire_reset();
    cpu_timer = 100000;
    cpu_cycles = 0;
    dma_sound_volume = 40, dma_sound_l_volume = dma_sound_r_volume = 20;
    dma_sound_bass = dma_sound_treble = 6;
    dma_sound_mixer = 1;
  }
  static void Command(uint16_t mask, uint16_t data, int wait = 200) {
    // Time is cpu_timer - cpu_cycles, so subtracting moves it forward. The mask is written first
    // so that it is in place when the data arrives.
    cpu_cycles -= wait;
    io_write_b(0xFF8924, uint8_t(mask >> 8));
    io_write_b(0xFF8925, uint8_t(mask));
    io_write_b(0xFF8922, uint8_t(data >> 8));
    io_write_b(0xFF8923, uint8_t(data));
  }
};

TEST_F(MicrowireCommands, DecodeVolumeBassTrebleAndMixer) {
  // Bits 10-9 hold the device address, 8-6 the function and the rest the value. Volume 47 is held
  // at 40 while 48 gives 0, and bass 13 gives the middle value 6. Successive cases for one field
  // expect different values, so a leftover cannot pass.
  const struct {
    uint16_t data;
    int* field;
    int expected;
  } cases[] = {
      {0x4C0 | 40, &dma_sound_volume, 40}, {0x4C0 | 20, &dma_sound_volume, 20},
      {0x4C0 | 47, &dma_sound_volume, 40}, {0x4C0 | 48, &dma_sound_volume, 0},
      {0x540 | 14, &dma_sound_l_volume, 14}, {0x540 | 23, &dma_sound_l_volume, 20},
      {0x540 | 24, &dma_sound_l_volume, 0}, {0x500 | 7, &dma_sound_r_volume, 7},
      {0x440 | 0, &dma_sound_bass, 0},      {0x440 | 12, &dma_sound_bass, 12},
      {0x440 | 13, &dma_sound_bass, 6},     {0x480 | 3, &dma_sound_treble, 3},
      {0x480 | 15, &dma_sound_treble, 6},   {0x400 | 2, &dma_sound_mixer, 2},
  };
  for (const auto& c : cases) {
    Command(0x07FF, c.data);
    EXPECT_EQ(*c.field, c.expected) << std::hex << c.data;
  }
}

TEST_F(MicrowireCommands, CommandsWithinTheTransferTimeAndOtherAddressesAreIgnored) {
  Command(0x07FF, 0x4C0 | 30);
  EXPECT_EQ(dma_sound_volume, 30);
  Command(0x07FF, 0x4C0 | 10, 100);
  EXPECT_EQ(dma_sound_volume, 30) << "the previous command is still shifting out";
  Command(0x07FF, 0x6C0 | 10);  // device address 11
  EXPECT_EQ(dma_sound_volume, 30);
  dma_sound_l_top_val = 50;
  Command(0x07FF, 0x4C0 | 12);
  EXPECT_EQ(dma_sound_volume, 12);
  EXPECT_EQ(dma_sound_l_top_val, 128) << "a volume command resets the fetch-time scale";
}

TEST_F(MicrowireCommands, CommandBelowBitEightIsAlignedUpwards) {
  // The mask leaves bits 9 and 8 out: the function sits one bit lower and is moved up.
  Command(0x0CFF, 0x800 | (3 << 5) | 10);
  // 0x6A moved up one bit is 0xD4: function 3 with 20 in the low six bits, hence 20 from a written
  // 10.
  EXPECT_EQ(dma_sound_volume, 20);
}

class MicrowireFilters : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    VQXOption.STModel = VQ_STE;
    VQXOption.Microwire = 1;
    dma_sound_set_mode(3);
    dma_sound_volume = 40, dma_sound_l_volume = dma_sound_r_volume = 20;
    dma_sound_bass = 6;
  }
  void TearDown() override {
    dma_sound_volume = 40, dma_sound_l_volume = dma_sound_r_volume = 20;
    dma_sound_bass = 6;
    SoundTest::TearDown();
  }
  static int Apply(int channel, int v, int times = 1) {
    int out = v;
    for (int i = 0; i < times; i++) {
      // Microwire overwrites its argument, so the input is restored on each pass; repeating it
      // lets the filter settle.
      out = v;
      Microwire(channel, out);
    }
    return out;
  }
};

TEST_F(MicrowireFilters, VolumeGainsPerChannelInDecibels) {
  // One step of any volume is 1 dB, and master and channel add up: 30 with left 10 is 10 + 10 = 20
  // dB down, or 1000 from 10000.
  const struct {
    int master, left, right, channel;
    double gain_db;
  } cases[] = {
      {40, 20, 20, 0, 0},  {40, 20, 20, 1, 0},   {34, 20, 20, 0, -6}, {34, 20, 20, 1, -6},
      {40, 20, 14, 0, 0},  {40, 20, 14, 1, -6},  {40, 8, 20, 0, -12}, {30, 10, 20, 0, -20},
  };
  for (const auto& c : cases) {
    dma_sound_volume = c.master, dma_sound_l_volume = c.left, dma_sound_r_volume = c.right;
    int expected = int(10000 * std::pow(10.0, c.gain_db / 20));
    EXPECT_NEAR(Apply(c.channel, 10000), expected, 1)
        << c.master << "/" << c.left << "/" << c.right << " channel " << c.channel;
  }
  VQXOption.Microwire = 0;
  dma_sound_volume = 0;
  EXPECT_EQ(Apply(0, 10000), 10000) << "without the option the value is untouched";
}

TEST_F(MicrowireFilters, BassShelfLiftsLowFrequenciesOnly) {
  dma_sound_bass = 12;  // +6 dB below 80 Hz
  // A constant input is the lowest frequency there is; after 5000 samples it should rest near
  // 19953.
  EXPECT_NEAR(Apply(0, 10000, 5000), 10000 * std::pow(10.0, 6 / 20.0), 20);
  // A tone at a quarter of the sample rate passes almost unchanged.
  double peak = 0;
  for (int i = 0; i < 4000; i++) {
    int v = (i % 4 == 0) ? 10000 : (i % 4 == 2) ? -10000 : 0;
    Microwire(1, v);
    // The first 3000 samples are skipped so that the start-up transient does not count as the
    // peak.
    if (i > 3000) peak = std::max(peak, std::fabs(double(v)));
  }
  EXPECT_NEAR(peak, 10000, 300);
}

TEST_F(MicrowireFilters, UnchangedParametersKeepTheDesignAndAdvanceTheHistory) {
  TIirFilter f;
  double y1 = f.FilterAudio(1000, 80, 0, 6, 5);
  double b0 = f.b0, a1 = f.a1;
  double y2 = f.FilterAudio(1000, 80, 0, 6, 5);
  EXPECT_EQ(f.b0, b0);
  EXPECT_EQ(f.a1, a1);
  EXPECT_NE(y1, y2) << "the history moved";
  // x1 and x2 hold the last two inputs, so two calls are needed before both read 1000.
  EXPECT_EQ(f.x1, 1000);
  EXPECT_EQ(f.x2, 1000);
  f.FilterAudio(1000, 80, 0, -6, 5);
  EXPECT_NE(f.b0, b0) << "a new gain redesigns";
  TIirFilter off;
  EXPECT_EQ(off.FilterAudio(1000, 80, 1, 0, 9), 0) << "unknown types give silence";
}

}  // namespace
