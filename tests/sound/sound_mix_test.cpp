// The frame mix into the output ring, the output start, and the ring's reading side.
#include <vector>

#include "sound_fixture.h"

// A device that opens at once: records the fill bytes it was given.
namespace {
// -1 cannot be a fill byte, so it shows that the device was never started.
int fill_seen[2] = {-1, -1};

// Stands in for a real device start: it records the fill values, sets the ring length in frames,
// fills the ring, rewinds the play counter and reports success with output running.
int FakeStartBuffer(int l, int r) {
  fill_seen[0] = l, fill_seen[1] = r;
  sound_buffer_length = X_SOUND_BUF_LEN_BYTES / sound_bytes_per_sample;
  XSoundInitBuffer(l, r);
  sound_reset_play_counter();
  rt_started = true;
  return 0;
}
int FakeInit() { return 0; }
void FakeRelease() {}
void FakeFreeBuffer(bool) {}
const TSoundLibrary fake_device = {FakeInit, FakeRelease, FakeStartBuffer, FakeFreeBuffer};

class SoundMix : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    sound_library = &fake_device;
    Playing();
    runstate = 0;
    fast_forward = slow_motion = 0;
    // 0xAA marks bytes the mix has not touched; the tests find the edges of the written window by
    // it.
    std::memset(x_sound_buf, 0xAA, sizeof x_sound_buf);
  }
  void TearDown() override {
    sound_library = nullptr;
    SoundTest::TearDown();
  }
  // Frames the device has played: moves the play counter as the callback does.
  static void Play(unsigned frames) {
    // Large enough for 50000 frames of 4 bytes, the whole ring in 16-bit stereo. Longer runs are
    // copied in pieces of that size, so 199900 frames take three full pieces and one of 49900.
    static std::vector<uint8_t> sink(1 << 20);
    while (frames) {
      unsigned n = frames > 50000 ? 50000 : frames;
      sound_ring_copy_out(sink.data(), n);
      frames -= n;
    }
  }
};

TEST_F(SoundMix, FrameWritesTheLevelUpToTheTargetAndPlansTheNext) {
  sound_mode = 2;  // raw levels
  psg_reg[8] = 15;  // A at full level, tones off
  ASSERT_EQ(Sound_VBL(), 0);
  // spf 1000: the target is 10 frames ahead of the play position 0.
  EXPECT_EQ(psg_time_of_last_vbl_for_writing, 10000u);
  EXPECT_EQ(psg_time_of_next_vbl_for_writing, 11000u);
  EXPECT_EQ(psg_n_samples_this_vbl, 1000u);
  // The window runs from the frame start to a frame and 300 samples past the play position.
  EXPECT_EQ(x_sound_buf[0], 60);
  EXPECT_EQ(x_sound_buf[1300], 60);
  EXPECT_EQ(x_sound_buf[1301], 0xAA);
  // Rendering adds to these sums, so leftovers would raise the next frame's level.
  EXPECT_EQ(psg_channels_buf[100], 0) << "consumed sums are cleared";
  // The next frame starts at the target, its window a frame and 300 samples long.
  Sound_VBL();
  EXPECT_EQ(x_sound_buf[10000], 60);
  EXPECT_EQ(x_sound_buf[11299], 60);
  EXPECT_NE(x_sound_buf[11300], 0xAA);
  EXPECT_EQ(x_sound_buf[11301], 0xAA);
}

TEST_F(SoundMix, FirstFrameAfterAStartAndMutedOutputWriteNothing) {
  psg_reg[8] = 15;
  sound_first_vbl = true;
  EXPECT_EQ(Sound_VBL(), 0);
  // With the flag used up, the next call writes nothing because of the mute and not because it is
  // the first frame.
  EXPECT_FALSE(sound_first_vbl);
  EXPECT_EQ(x_sound_buf[0], 0xAA);
  sound_mode = 0;
  EXPECT_EQ(Sound_VBL(), 0);
  EXPECT_EQ(x_sound_buf[0], 0xAA);
  sound_mode = 1;
  UseSound = 0;
  EXPECT_EQ(Sound_VBL(), 1) << "no library";
}

TEST_F(SoundMix, WindowAcrossTheRingEndWrapsToItsStart) {
  sound_mode = 2;
  psg_reg[8] = 15;
  // The 1301-sample window starts 100 bytes before the end of the ring, so its last sample lands
  // at index 1200. Play counter and writer are both moved there to keep them in step.
  const uint32_t start = X_SOUND_BUF_LEN_BYTES - 100;
  Play(start);
  psg_time_of_last_vbl_for_writing = psg_time_of_next_vbl_for_writing = start;
  Sound_VBL();
  EXPECT_EQ(x_sound_buf[X_SOUND_BUF_LEN_BYTES - 100], 60);
  EXPECT_EQ(x_sound_buf[X_SOUND_BUF_LEN_BYTES - 1], 60);
  EXPECT_EQ(x_sound_buf[0], 60);
  EXPECT_EQ(x_sound_buf[1200], 60);
  EXPECT_EQ(x_sound_buf[1201], 0xAA);
  EXPECT_EQ(x_sound_buf[X_SOUND_BUF_LEN_BYTES - 101], 0xAA);
}

TEST_F(SoundMix, OvertakenWriterJumpsAheadOfThePlayPosition) {
  sound_mode = 2;
  Play(50000);
  // The writer still stands at 0 while 50000 frames have been played, so it jumps to 50000 + 10 *
  // 1000.
  Sound_VBL();
  EXPECT_EQ(psg_time_of_last_vbl_for_writing, 60000u);
  EXPECT_EQ(psg_time_of_next_vbl_for_writing, 61000u);
  // A writer far ahead is held to (ahead + 2) frames, the next start to half the ring.
  psg_time_of_next_vbl_for_writing = 200000;
  Sound_VBL();
  EXPECT_EQ(psg_time_of_last_vbl_for_writing, 62000u);
  // 40 frames of 5000 samples would be 200000, the entire ring, so the limit of half the ring
  // takes effect first.
  psg_write_n_screens_ahead = 40;
  sound_freq = 250000;  // 5000 samples a frame: half the ring is reached first
  psg_time_of_last_vbl_for_writing = psg_time_of_next_vbl_for_writing = 50000;
  Sound_VBL();
  EXPECT_EQ(psg_time_of_next_vbl_for_writing, 50000u + X_SOUND_BUF_LEN_BYTES / 2);
}

TEST_F(SoundMix, OutputClampsAtZeroAndAtFF00) {
  sound_mode = 2;
  psg_reg[8] = psg_reg[9] = psg_reg[10] = 15;  // 46080
  dma_sound_on_this_screen = 1;
  dma_sound_mode = 0x00;
  for (int bits : {8, 16}) {
    ResetSynthesis();
    sound_num_bits = bits;
    sound_num_channels = 2;
    // Bytes per stereo frame: 2 for 8 bits, 4 for 16 bits.
    sound_bytes_per_sample = bits / 4;
    sound_buffer_length = X_SOUND_BUF_LEN_BYTES / sound_bytes_per_sample;
    // 46080 from the three channels plus 30000 exceeds the limit 0xFF00. In 8 bits that stores
    // 255; in 16-bit signed form it is 0x7F00 = 32512.
    for (int i = 0; i < 100; i++) dma_sound_channel_buf[i] = 30000;
    dma_sound_channel_buf_last_write_t = 100;
    Sound_VBL();
    if (bits == 8) {
      EXPECT_EQ(x_sound_buf[0], 255);
      EXPECT_EQ(x_sound_buf[1], 255);
    } else {
      EXPECT_EQ(int16_t(x_sound_buf[0] | (x_sound_buf[1] << 8)), 32512);
      EXPECT_EQ(int16_t(x_sound_buf[2] | (x_sound_buf[3] << 8)), 32512);
    }
  }
  // And a level pulled below zero by the output model's overshoot stores 0.
  EXPECT_EQ(sound_channel_value(-500, dma_sound_channel_buf, 0), 30000 - 500);
  // With DMA sound off, its 30000 no longer lifts the sum, so -500 is held at 0.
  dma_sound_on_this_screen = 0;
  EXPECT_EQ(sound_channel_value(-500, dma_sound_channel_buf, 0), 0);
  EXPECT_EQ(sound_channel_value(70000, dma_sound_channel_buf, 0), 0xFF00);
}

TEST_F(SoundMix, DmaPaddingStartsFromTheLastSampleWhenTheFrameHasNone) {
  sound_mode = 2;
  dma_sound_on_this_screen = 1;
  dma_sound_mode = 0x80;
  dma_sound_last_word = 0x80C0;  // mono: the low byte, 0xC0 x 64
  dma_sound_channel_buf_last_write_t = 0;
  Sound_VBL();
  EXPECT_EQ(dma_sound_channel_buf[0], 0xC0 * 64);
  EXPECT_EQ(dma_sound_channel_buf[1], 0xC0 * 64);
  // One pair from the last sample comes first, then the padding, which matches the 300 samples the
  // window runs past the frame.
  EXPECT_EQ(dma_sound_channel_buf_last_write_t, 2 + 600) << "300 pairs of padding";
  EXPECT_EQ(dma_sound_channel_buf[601], 0xC0 * 64);
  EXPECT_EQ(x_sound_buf[0], 0xC0 * 64 >> 8);
  // A full buffer is padded only up to its length.
  dma_sound_channel_buf_last_write_t = DMA_SOUND_BUFFER_LENGTH - 4;
  // Just four values fit before the end, so padding has to stop after two pairs and leave this
  // marker alone.
  dma_sound_channel_buf[DMA_SOUND_BUFFER_LENGTH] = 0x4321;
  Sound_VBL();
  EXPECT_EQ(dma_sound_channel_buf_last_write_t, DMA_SOUND_BUFFER_LENGTH);
  EXPECT_EQ(dma_sound_channel_buf[DMA_SOUND_BUFFER_LENGTH], 0x4321);
}

TEST_F(SoundMix, MicrowireMixHalvesTheYmLevelWhileDmaSoundPlays) {
  sound_mode = 2;
  psg_reg[8] = 15;
  VQXOption.STModel = VQ_STE;
  dma_sound_set_mode(3);
  // Halving needs the option, a playing DMA sound and an STE all at once; the other rows each lack
  // one of them. The third row gives 7680 + 8192 = 15872.
  const struct {
    bool microwire, dma;
    int model;
    int expected;
  } cases[] = {
      {false, true, VQ_STE, 15360 + 8192}, {true, false, VQ_STE, 15360},
      {true, true, VQ_STE, 15360 / 2 + 8192}, {true, true, VQ_STF, 15360 + 8192},
  };
  for (const auto& c : cases) {
    VQXOption.Microwire = c.microwire;
    VQXOption.STModel = uint8_t(c.model);
    dma_sound_on_this_screen = c.dma;
    dma_sound_channel_buf[0] = dma_sound_channel_buf[1] = 8192;
    int level = sound_psg_level(15360);
    EXPECT_NEAR(sound_channel_value(level, dma_sound_channel_buf, 0), c.expected, 40)
        << "microwire " << c.microwire << " dma " << c.dma << " model " << c.model;
  }
}

TEST_F(SoundMix, OutputModelsStepTowardsTheLevel) {
  const int target = 10000;
  // Raw: at once. Chip models: damped steps that settle on the level.
  for (int model : {SOUND_MODEL_EMU, SOUND_MODEL_CHIP, SOUND_MODEL_CHIP_25KHZ}) {
    for (int filter : {0, 1}) {
      VQXOption.PsgFilter = filter;
      int v = 0, dv = 0;
      AlterV(model, v, dv, &target);
      if (model == SOUND_MODEL_EMU) {
        EXPECT_EQ(v, target);
      } else if (filter) {
        EXPECT_EQ(v, 5000) << "the filter halves the step";
      } else {
        EXPECT_EQ(v, 0) << "the first step only gains speed";
        EXPECT_GT(dv, 0);
      }
      // Damped steps may overshoot on the way, so the level is checked after they have had time to
      // die out.
      for (int i = 0; i < 2000; i++) AlterV(model, v, dv, &target);
      EXPECT_NEAR(v, target, 16) << "model " << model << " filter " << filter;
    }
  }
}

TEST_F(SoundMix, ModelFollowsTheSoundModeAndSamplePlayback) {
  // Mixer 0x3F means all tones and noise are off, as in sample playback. Mode 3 then switches from
  // the chip model to raw levels, and mode 4 does the reverse. The low-quality flag selects the 25
  // kHz variant in mode 1.
  const struct {
    int mode;
    uint8_t mixer;
    bool low;
    int model;
  } cases[] = {
      {1, 0x38, false, SOUND_MODEL_CHIP}, {1, 0x38, true, SOUND_MODEL_CHIP_25KHZ},
      {2, 0x38, false, SOUND_MODEL_EMU},  {3, 0x38, false, SOUND_MODEL_CHIP},
      {3, 0x3F, false, SOUND_MODEL_EMU},  {4, 0x3F, false, SOUND_MODEL_CHIP},
      {4, 0x38, false, SOUND_MODEL_EMU},
  };
  for (const auto& c : cases) {
    sound_mode = c.mode;
    psg_reg[7] = c.mixer;
    sound_low_quality = c.low;
    EXPECT_EQ(sound_mix_model(), c.model) << "mode " << c.mode << " mixer " << int(c.mixer);
  }
}

TEST_F(SoundMix, StartFillsTheRingWithTheCurrentLevelClamped) {
  UseSound = 2;
  rt_started = false;
  // Mono DMA: the low byte x 64, 0x80 giving 32 in the high byte.
  const struct {
    // The first row is 15360 + 0x80 * 64 = 23552, high byte 92. The 16-bit ring holds signed
    // values, so there the top bit is flipped and 92 becomes 220.
    uint8_t levels[3];
    bool fixed;
    uint16_t dma_word;
    int bits, left;
  } cases[] = {
      {{15, 0, 0}, false, 0x8080, 8, 60 + 32},
      {{15, 0, 0}, false, 0x8080, 16, (60 + 32) ^ 0x80},
      {{0x10, 0, 0}, false, 0x8080, 8, 32},  // envelope not started, shape 0 rests at 0
      {{15, 15, 15}, true, 0xFFFF, 8, 255},  // 254 + 63 would wrap to 61
      {{15, 15, 15}, true, 0xFFFF, 16, 255 ^ 0x80},
  };
  for (const auto& c : cases) {
    // FakeStartBuffer leaves output running, and Sound_Start returns at once in that state, so
    // without this the later rows would check old fill values.
    rt_started = false;
    VQXOption.PsgFixedVolume = c.fixed;
    sound_num_bits = c.bits;
    sound_bytes_per_sample = c.bits / 8;
    for (int ch = 0; ch < 3; ch++) psg_reg[8 + ch] = c.levels[ch];
    dma_sound_last_word = c.dma_word;
    ASSERT_EQ(Sound_Start(), 0);
    EXPECT_EQ(fill_seen[0], c.left) << int(c.levels[0]) << " " << c.dma_word;
    if (c.bits == 8) {
      EXPECT_EQ(x_sound_buf[0], c.left);
    } else {
      // 16-bit samples are stored low byte first, so the level is in the second byte.
      EXPECT_EQ(x_sound_buf[1], c.left);
      EXPECT_EQ(x_sound_buf[0], 0);
    }
    // The first Sound_VBL after a start sees this flag, clears it and writes nothing.
    EXPECT_TRUE(sound_first_vbl);
    EXPECT_EQ(psg_envelope_start_time, PSG_ENVELOPE_UNSTARTED);
  }
}

TEST_F(SoundMix, StartRefusesWithoutLibraryOrWhileNotRunning) {
  rt_started = false;
  UseSound = 0;
  EXPECT_EQ(Sound_Start(), 1);
  // UseSound is still 0 here, so mute is accepted even without a library.
  sound_mode = 0;
  EXPECT_EQ(Sound_Start(), 0) << "mute wants no output";
  sound_mode = 1;
  UseSound = 2;
  fast_forward = 1;
  EXPECT_EQ(Sound_Start(), 1);
  fast_forward = 0;
  runstate = 1;
  EXPECT_EQ(Sound_Start(), 1);
  runstate = 0;
  rt_started = true;
  EXPECT_EQ(Sound_Start(), 0) << "already playing";
}

class SoundRing : public SoundTest {};

TEST_F(SoundRing, CallbackConvertsEightBitFramesToSigned) {
  UseSound = 2;
  x_sound_buf[0] = 0x80, x_sound_buf[1] = 0xFF, x_sound_buf[2] = 0x00;
  uint8_t out[3];
  sound_ring_copy_out(out, 3);
  EXPECT_EQ(out[0], 0x00) << "the stored middle is silence";
  EXPECT_EQ(out[1], 0x7F);
  EXPECT_EQ(out[2], 0x80);
  EXPECT_EQ(SoundGetTime(), 3u);
  // A device that takes unsigned bytes gets the stored value unchanged. The counter is rewound so
  // that the copy starts at frame 0 again.
  rt_unsigned_8bit = true;
  sound_reset_play_counter();
  sound_ring_copy_out(out, 1);
  EXPECT_EQ(out[0], 0x80);
}

TEST_F(SoundRing, PlayCounterWrapsWithoutANegativeRingPosition) {
  UseSound = 2;
  sound_num_bits = 16;
  sound_num_channels = 2;
  sound_bytes_per_sample = 4;
  sound_buffer_length = X_SOUND_BUF_LEN_BYTES / 4;
  EXPECT_EQ(sound_buffer_length, 50000);
  // All four bytes of a frame carry the low byte of its number, so the output shows which frame
  // was read.
  for (int i = 0; i < X_SOUND_BUF_LEN_BYTES; i++) x_sound_buf[i] = uint8_t(i / 4);
  // Far into a long session: past 2^31 frames and across the 32-bit wrap.
  rt_sound_buf_pointer.store(0x7FFFFFFEu);
  uint8_t out[16];
  sound_ring_copy_out(out, 4);
  // The unsigned remainder is 33646. Taken as a signed value, a counter past 2^31 would give a
  // negative position.
  uint32_t pos = 0x7FFFFFFEu % 50000u;
  EXPECT_EQ(out[0], uint8_t(pos));
  EXPECT_EQ(out[12], uint8_t(pos + 3));
  EXPECT_EQ(SoundGetTime(), 0x80000002u);
  rt_sound_buf_pointer.store(0xFFFFFFFFu);
  sound_ring_copy_out(out, 2);
  EXPECT_EQ(out[0], uint8_t(0xFFFFFFFFu % 50000u));
  // 2^32 is not a multiple of 50000, so the position jumps from frame 17295 to frame 0 at the
  // wrap.
  EXPECT_EQ(out[4], 0) << "the counter wrapped to 0";
  EXPECT_EQ(SoundGetTime(), 1u);
}

TEST_F(SoundRing, NoLibraryReadsTimeZeroAndLockFailsWhenStopped) {
  UseSound = 0;
  EXPECT_EQ(SoundGetTime(), 0u);
  EXPECT_FALSE(SoundActive());
  void *p1, *p2;
  uint32_t l1, l2;
  EXPECT_EQ(SoundLockBuffer(0, 10, &p1, &l1, &p2, &l2), 1);
  Playing();
  // 30 bytes starting 10 before the end are handed out in two pieces, 10 at the end and 20 from
  // the start. The refused lock above may leave the pointers unset, so they are read only once
  // this one has succeeded.
  ASSERT_EQ(SoundLockBuffer(X_SOUND_BUF_LEN_BYTES - 10, 30, &p1, &l1, &p2, &l2), 0);
  EXPECT_EQ(p1, x_sound_buf + X_SOUND_BUF_LEN_BYTES - 10);
  EXPECT_EQ(l1, 10u);
  EXPECT_EQ(p2, x_sound_buf);
  EXPECT_EQ(l2, 20u);
}

}  // namespace
