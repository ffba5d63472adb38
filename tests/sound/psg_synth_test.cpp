// YM2149 synthesis into the frame's channel sums: tone periods, noise, mixer, envelopes,
// fixed levels and the combined table, and how register writes split a frame.
#include <vector>

#include "sound_fixture.h"

namespace {

// The falling envelope ramp, from full level to 0 in 32 steps; reading it backwards as 31 - j
// gives the rising one. 15360 is also the fixed level 15.
const int kDecay[32] = {15360, 12917, 10859, 9062, 7833, 6451, 5437, 4454, 3840, 3225, 2734,
                        2288,  1920,  1689,  1536, 1351, 1228, 1075, 998,  844,  768,  460,
                        307,   153,   76,    46,   30,   15,   0,    0,    0,    0};

// The level of envelope SHAPE at step J from the chip's shape bits: continue, attack,
// alternate, hold.
int EnvelopeLevel(int shape, int j) {
  bool cont = shape & 8, att = shape & 4, alt = shape & 2, hold = shape & 1;
  // The first ramp depends on the attack bit alone; the other three bits matter from step 32 on.
  if (j < 32) return att ? kDecay[31 - j] : kDecay[j];
  if (!cont) return 0;
  // With hold, alternate flips the resting level: shape 11 falls and then rests at 15360, shape 15
  // rises and then rests at 0.
  if (hold) return (att != alt) ? 15360 : 0;
  // Alternate reverses every odd ramp. For shape 10, step 40 lies in ramp 1, so it rises and reads
  // kDecay[31 - 8].
  bool up = att != (alt && ((j / 32) & 1));
  return up ? kDecay[31 - (j & 31)] : kDecay[j & 31];
}

using PsgSynth = SoundTest;

TEST_F(PsgSynth, TonePeriodMatchesTwoMegahertzOverSixteenTimesPeriod) {
  // Period p lasts p x sound_freq / 125000 samples; the gate opens in the second half. The
  // periods reach every bit of the 12; the coarse register's upper four bits are not wired.
  const struct {
    // At 50000 Hz one unit of period is 0.4 samples, so 12 gives 4.8 samples and 4095 gives 1638.
    // The last case writes 0xF1F4 and expects the timing of 0x1F4.
    int written, p;
  } cases[] = {{12, 12}, {100, 100}, {284, 284}, {1000, 1000}, {1563, 1563}, {2100, 2100},
               {4095, 4095}, {0xF1F4, 0x1F4}};
  for (const auto& c : cases) {
    const int p = c.p;
    // Puts the write pointer back to 0 and clears the sums; without it the next render would carry
    // on where the last one stopped. The registers keep their values.
    ResetSynthesis();
    SetTone(0, c.written);
    psg_reg[7] = 0x3E;  // tone A only
    psg_reg[8] = 15;
    psg_write_buffer(0, 8192);
    EXPECT_EQ(psg_channels_buf[0], 0) << "period " << p << " starts with the gate closed";
    std::vector<int> rises;
    for (int i = 1; i < 8192; i++)
      if (psg_channels_buf[i] && !psg_channels_buf[i - 1]) rises.push_back(i);
    ASSERT_GE(rises.size(), 2u) << "period " << p;
    double expected = p * 50000.0 / 125000.0;
    // Single gaps are whole samples, 4 or 5 for a period of 4.8, so the average over all rises is
    // what can be compared to 0.05.
    double measured = double(rises.back() - rises.front()) / double(rises.size() - 1);
    EXPECT_NEAR(measured, expected, 0.05) << "period " << p;
    EXPECT_NEAR(rises.front(), expected / 2, 1.0) << "period " << p;
    for (int i = 0; i < 8192; i++)
      ASSERT_TRUE(psg_channels_buf[i] == 0 || psg_channels_buf[i] == 15360) << i;
  }
}

TEST_F(PsgSynth, ShortPeriodsAndDisabledTonesPlayTheLevelConstantly) {
  // Period 9 would last 3.6 samples and plays as a steady level, while 12 in the test above still
  // toggles. The last case has an audible period but its tone is switched off in the mixer.
  const struct {
    int period;
    uint8_t mixer;
  } cases[] = {{0, 0x3E}, {5, 0x3E}, {9, 0x3E}, {500, 0x3F}};
  for (const auto& c : cases) {
    ResetSynthesis();
    SetTone(0, c.period);
    psg_reg[7] = c.mixer;
    psg_reg[8] = 12;
    psg_write_buffer(0, 1000);
    for (int i = 0; i < 1000; i++)
      ASSERT_EQ(psg_channels_buf[i], 4408) << "period " << c.period << " sample " << i;
  }
}

TEST_F(PsgSynth, NoiseFollowsTheRandomBitsAtItsStepLength) {
  for (int np : {0, 1, 7, 31}) {
    ResetSynthesis();
    psg_reg[6] = uint8_t(np);
    psg_reg[7] = 0x37;  // noise A only
    psg_reg[8] = 15;
    psg_write_buffer(0, 8192);
    // Step length (np + 1) x 16 cycles of 2 MHz, in samples; period 0 acts as 1.
    double step = (np + 1) * 50000.0 / 125000.0;
    int mismatches = 0, ones = 0;
    for (int i = 0; i < 8192; i++) {
      // The noise table has 0x2000 entries and wraps: at 0.4 samples a step, 8192 samples run
      // through 20480 steps.
      int k = int(i / step) & 0x1FFF;
      bool open = psg_noise[k] == 0;
      // Allow the rounding at step boundaries.
      double frac = i / step - int(i / step);
      // With noise period 1 the step is 0.8 samples, so sample 4 sits exactly on step 5 and
      // floating-point rounding could pick step 4. Such samples are left out.
      if (frac > 1e-6 && frac < 1 - 1e-6 && open != (psg_channels_buf[i] == 15360)) mismatches++;
      if (psg_channels_buf[i]) ones++;
    }
    EXPECT_EQ(mismatches, 0) << "noise period " << np;
    // A constant noise table could still match itself without mismatches; these bounds demand that
    // the gate really opens and closes.
    EXPECT_GT(ones, 1000) << "noise period " << np;
    EXPECT_LT(ones, 7000) << "noise period " << np;
  }
}

TEST_F(PsgSynth, ToneAndNoiseTogetherNeedBothGatesOpen) {
  SetTone(0, 100);
  psg_reg[6] = 3;
  psg_reg[7] = 0x36;  // tone and noise on A
  psg_reg[8] = 15;
  psg_write_buffer(0, 4000);
  // Copied because the next ResetSynthesis clears the buffer.
  std::vector<int> both(psg_channels_buf, psg_channels_buf + 4000);

  // The tone period, noise period and level registers survive the reset, and both generators
  // restart at time 0. The separate renders therefore line up with the combined one sample by
  // sample.
  ResetSynthesis();
  psg_reg[7] = 0x3E;
  psg_write_buffer(0, 4000);
  std::vector<int> tone(psg_channels_buf, psg_channels_buf + 4000);

  ResetSynthesis();
  psg_reg[7] = 0x37;
  psg_write_buffer(0, 4000);
  for (int i = 0; i < 4000; i++) {
    int expect = (tone[i] && psg_channels_buf[i]) ? 15360 : 0;
    ASSERT_EQ(both[i], expect) << i;
  }
}

TEST_F(PsgSynth, ChannelsAddTheirFixedLevels) {
  const int flat[16] = {0, 61, 122, 184, 261, 368, 537, 737, 1059, 1459, 2135, 2933, 4408,
                        6251, 9953, 15360};
  const int mod[16] = {0, 46, 138, 199, 337, 476, 629, 967, 1367, 1920, 2718, 3840, 5437,
                       7680, 10859, 15360};
  // SetUp leaves the mixer at 0x3F, so each channel plays a steady level. B adds 15360 and C adds
  // 0: level 12 gives 4408 + 15360 without PsgMod and 5437 + 15360 with it.
  for (int use_mod = 0; use_mod < 2; use_mod++) {
    VQXOption.PsgMod = use_mod;
    for (int level = 0; level < 16; level++) {
      ResetSynthesis();
      psg_reg[8] = uint8_t(level);
      psg_reg[9] = 15;
      psg_reg[10] = 0;
      RenderAll(10);
      const int* table = use_mod ? mod : flat;
      EXPECT_EQ(psg_channels_buf[5], table[level] + 15360) << "level " << level << " mod " << use_mod;
    }
  }
}

TEST_F(PsgSynth, EveryShapeStepsThroughItsLevelSequence) {
  // sound_freq 50000 and period 50 make each step 8 x 50 cycles = exactly 10 samples.
  psg_reg[11] = 50;
  psg_reg[8] = 0x10;
  for (int shape = 0; shape < 16; shape++) {
    ResetSynthesis();
    psg_reg[13] = uint8_t(shape);
    // Must follow ResetSynthesis, which marks the envelope as not started.
    psg_envelope_start_time = 0;
    psg_write_buffer(0, 8192);
    // 96 steps cover three ramps, enough to see an alternating shape turn round and come back.
    for (int j = 0; j < 96; j++) {
      ASSERT_EQ(psg_channels_buf[j * 10 + 5], EnvelopeLevel(shape, j))
          << "shape " << shape << " step " << j;
      ASSERT_EQ(psg_channels_buf[j * 10 + 2], psg_channels_buf[j * 10 + 9])
          << "shape " << shape << " step " << j << " holds for its whole length";
    }
  }
}

TEST_F(PsgSynth, EnvelopeBeforeItsFirstStartHoldsTheShapesEndValue) {
  psg_reg[8] = 0x10;
  psg_reg[11] = 3;
  // These are the shapes that come to rest, each with the level it has after its first ramp.
  // Checking both the first and last sample shows that time does not move an envelope that was
  // never started.
  const struct {
    int shape, level;
  } cases[] = {{0, 0}, {4, 0}, {9, 0}, {11, 15360}, {13, 15360}, {15, 0}};
  for (const auto& c : cases) {
    ResetSynthesis();
    psg_reg[13] = uint8_t(c.shape);
    psg_write_buffer(0, 2000);
    EXPECT_EQ(psg_channels_buf[0], c.level) << "shape " << c.shape;
    EXPECT_EQ(psg_channels_buf[1999], c.level) << "shape " << c.shape;
  }
}

TEST_F(PsgSynth, EnvelopePeriodZeroActsAsOne) {
  psg_reg[8] = 0x10;
  psg_reg[13] = 10;
  psg_envelope_start_time = 0;
  psg_write_buffer(0, 3000);
  std::vector<int> zero(psg_channels_buf, psg_channels_buf + 3000);
  ResetSynthesis();
  // The first render ran with both period registers at 0 from SetUp; this one differs in the low
  // byte alone.
  psg_reg[11] = 1;
  psg_envelope_start_time = 0;
  psg_write_buffer(0, 3000);
  EXPECT_EQ(zero, std::vector<int>(psg_channels_buf, psg_channels_buf + 3000));
}

TEST_F(PsgSynth, CombinedFixedVolumeTableKeepsItsMeasuredRowsAndShape) {
  const int one[16] = {0, 120, 251, 385, 598, 840, 1258, 1725, 2536, 3483, 5151, 7054, 10367,
                       14634, 22931, 34469};
  const int three[16] = {0, 453, 863, 1276, 1916, 2640, 3854, 5177, 7432, 9829, 14111, 18672,
                         26557, 35434, 49971, 65119};
  for (int n = 0; n < 16; n++) {
    EXPECT_EQ(fixed_vol_3voices[0][0][n], one[n]) << n;
    EXPECT_EQ(fixed_vol_3voices[0][n][0], one[n]) << n;
    EXPECT_EQ(fixed_vol_3voices[n][0][0], one[n]) << n;
    // Three equal voices come out well below three times one voice: 65119 at level 15 against 3 *
    // 34469 = 103407.
    EXPECT_EQ(fixed_vol_3voices[n][n][n], three[n]) << n;
  }
  for (int c = 0; c < 16; c++)
    for (int b = 0; b < 16; b++)
      for (int a = 0; a < 16; a++) {
        int v = fixed_vol_3voices[c][b][a];
        // This swap and the two rotations below together cover every order of the three levels.
        ASSERT_EQ(v, fixed_vol_3voices[a][b][c]) << c << b << a;
        ASSERT_EQ(v, fixed_vol_3voices[b][c][a]) << c << b << a;
        ASSERT_EQ(v, fixed_vol_3voices[c][a][b]) << c << b << a;
        // Raising one voice must never lower the result; the guard keeps the index + 1 inside the
        // table.
        if (a < 15) {
          ASSERT_LE(v, fixed_vol_3voices[c][b][a + 1]) << c << b << a;
        }
        if (b < 15) {
          ASSERT_LE(v, fixed_vol_3voices[c][b + 1][a]) << c << b << a;
        }
        if (c < 15) {
          ASSERT_LE(v, fixed_vol_3voices[c + 1][b][a]) << c << b << a;
        }
      }
}

TEST_F(PsgSynth, SamplePlaybackSetsTheCombinedValueWhicheverChannelRendersLast) {
  VQXOption.PsgFixedVolume = 1;
  psg_reg[7] = 0x3F;
  psg_reg[8] = 3, psg_reg[9] = 9, psg_reg[10] = 14;
  for (int order : {0, 1}) {
    ResetSynthesis();
    if (order) {
      for (int c = 2; c >= 0; c--) psg_write_buffer(c, 100);
    } else {
      RenderAll(100);
    }
    // The table is indexed C, B, A. The value has to replace the channel sum, not be added once
    // per channel.
    EXPECT_EQ(psg_channels_buf[50], fixed_vol_3voices[14][9][3]);
  }
}

TEST_F(PsgSynth, RenderingStopsAtTheEndOfTheFrameBuffer) {
  psg_reg[8] = 15;
  psg_channels_buf[PSG_BUF_LENGTH] = 77;
  psg_write_buffer(0, 20000);
  EXPECT_EQ(psg_buf_pointer[0], PSG_BUF_LENGTH);
  EXPECT_EQ(psg_channels_buf[PSG_BUF_LENGTH - 1], 15360);
  EXPECT_EQ(psg_channels_buf[PSG_BUF_LENGTH], 77) << "the spare entries stay untouched";
  // A second pass over the last entry would have added the level again and left 30720.
  psg_write_buffer(0, 30000);
  EXPECT_EQ(psg_channels_buf[PSG_BUF_LENGTH - 1], 15360) << "nothing rendered twice";
}

// Register writes through psg_set_reg while output plays: the CPU time of the write maps onto
// the frame's samples (here 1000 samples over 160000 cycles).
class PsgWrites : public SoundTest {
protected:
  void SetUp() override {
    // psg_set_reg renders only while output runs, hence Playing. With both CPU times at 0, 160
    // cycles make one sample.
    SoundTest::SetUp();
    Playing();
    cpu_time_of_last_vbl = 0;
    cpu_timer = 0;
  }
  static void WriteAt(int cycles, int reg, uint8_t v) {
    cpu_cycles = -cycles;  // now = cpu_timer - cpu_cycles
    uint8_t value = v;
    // psg_set_reg masks the value in place and renders the samples up to now, so the register must
    // still hold the old value during the call; the masked one is stored afterwards.
    psg_set_reg(reg, psg_reg[reg], value);
    psg_reg[reg] = value;
  }
};

TEST_F(PsgWrites, LevelWriteSplitsTheFrameAtTheWriteTime) {
  WriteAt(0, 8, 15);
  WriteAt(80000, 8, 10);  // half way through the frame: sample 500
  EXPECT_EQ(psg_buf_pointer[0], 500);
  RenderAll(1000);
  EXPECT_EQ(psg_channels_buf[499], 15360);
  EXPECT_EQ(psg_channels_buf[500], 2135);
}

TEST_F(PsgWrites, UnchangedValuesChangeNothingButTheShapeRestartsTheEnvelope) {
  psg_reg[8] = 5;
  // Cycle 16000 is sample 100, so a pointer still at 0 shows that the write was skipped.
  WriteAt(16000, 8, 5);
  EXPECT_EQ(psg_buf_pointer[0], 0) << "an unchanged level renders nothing";
  psg_reg[13] = 8;
  WriteAt(32000, 13, 8);
  EXPECT_EQ(psg_envelope_start_time, 200u);
  EXPECT_EQ(psg_buf_pointer[0], 200);
  WriteAt(48000, 13, 8);
  EXPECT_EQ(psg_envelope_start_time, 300u) << "the same shape restarts the envelope";
}

TEST_F(PsgWrites, ToneChangeWaitsForTheEndOfThePeriodInProgress) {
  SetTone(0, 250);  // 100 samples a period
  psg_reg[7] = 0x3E;
  psg_reg[8] = 15;
  WriteAt(40000, 0, 200);  // sample 250: the new period starts at 200
  EXPECT_EQ(psg_tone_start_time[0], 200u);
  // Rendering stops at 200, the last boundary of the 100-sample period before sample 250, so
  // everything from there on is still free to use the new period.
  EXPECT_EQ(psg_buf_pointer[0], 200);
  psg_write_buffer(0, 1000);
  // Period 200 (80 samples) from sample 200: closed for 40 samples, then open.
  EXPECT_EQ(psg_channels_buf[199], 15360) << "the old period ran to its end";
  EXPECT_EQ(psg_channels_buf[210], 0);
  EXPECT_EQ(psg_channels_buf[250], 15360);
}

TEST_F(PsgWrites, EnvelopePeriodChangeKeepsTheCurrentStep) {
  psg_reg[11] = 100;  // 20 samples a step
  psg_reg[8] = 0x10;
  psg_reg[13] = 8;
  psg_envelope_start_time = 0;
  WriteAt(80000, 11, 200);  // at sample 500: step 25, now 40 samples a step
  // Step 25 at 40 samples a step puts the start 1000 samples before sample 500. The result is
  // negative and wraps as unsigned; the difference to a later time still comes out right, as (505
  // + 500) / 40 gives step 25.
  EXPECT_EQ(psg_envelope_start_time, 500u - 1000u);
  psg_write_buffer(0, 1000);
  EXPECT_EQ(psg_channels_buf[499], kDecay[24]);
  EXPECT_EQ(psg_channels_buf[505], kDecay[25]);
  EXPECT_EQ(psg_channels_buf[545], kDecay[26]);
}

TEST_F(PsgWrites, NothingIsRenderedWhileOutputIsStopped) {
  rt_started = false;
  psg_reg[8] = 15;
  WriteAt(80000, 8, 3);
  EXPECT_EQ(psg_buf_pointer[0], 0);
}

}  // namespace
