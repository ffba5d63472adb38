// YM2149 synthesis: the tone, noise and envelope generators of the three channels, rendered
// at the host output rate into one buffer of channel sums per emulated frame.
//
// Nothing is computed per CPU cycle. A register write first renders the channels it affects
// up to the output sample of the write's CPU time with the old values; the frame end renders
// the rest. Each generator runs on an integer countdown in fixed point (2^21 units a sample
// for the tone, 2^20 for noise, 2^17 for the envelope); floating point only finds a
// generator's phase at the start of a run. The chip is clocked at 2 MHz: a tone of period p
// is 2 MHz / (16 p), a noise step lasts 16 p cycles, an envelope step 8 E cycles.
#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "support/debug.h"
#include "video/video.h"

int psg_channels_buf[PSG_BUF_LENGTH + 16];
int psg_buf_pointer[3];
uint32_t psg_tone_start_time[3];
uint32_t psg_envelope_start_time = PSG_ENVELOPE_UNSTARTED;
uint32_t psg_time_of_last_vbl_for_writing;
uint32_t psg_time_of_next_vbl_for_writing;
uint32_t psg_n_samples_this_vbl = 1000;
uint8_t psg_noise[PSG_BUF_LENGTH];

namespace {

int tone_period(int c) { return (psg_reg[2 * c + 1] & 15) * 256 + psg_reg[2 * c]; }

int envelope_period()
{
  int e = psg_reg[12] * 256 + psg_reg[11];
  return e ? e : 1;
}

const int* flat_levels() { return VQXOption.PsgMod ? psg_flat_volume_level2 : psg_flat_volume_level; }

// Shapes 8, 10, 12 and 14 repeat; the others stop after step 31 and hold their end value.
bool envelope_repeats(int shape) { return (shape & 8) && !(shape & 1); }
int envelope_hold(int shape) { return (shape == 11 || shape == 13) ? PSG_CHANNEL_FULL : 0; }

}  // namespace

bool playing_samples() { return (psg_reg[7] & 0x3F) == 0x3F; }

int get_fixed_volume()
{
  ASSERT(playing_samples());
  return fixed_vol_3voices[psg_reg[10] & 15][psg_reg[9] & 15][psg_reg[8] & 15];
}

int psg_channel_resting_level(int c)
{
  uint8_t level = psg_reg[8 + c];
  if (level & 0x10) return envelope_hold(psg_reg[13] & 15);
  return flat_levels()[level & 15];
}

void psg_fill_noise()
{
  for (int i = PSG_BUF_LENGTH - 1; i >= 0; i--) psg_noise[i] = uint8_t(rand() % 2);
}

void psg_write_buffer(int c, uint32_t t)
{
  uint32_t base = psg_time_of_last_vbl_for_writing;
  int done = psg_buf_pointer[c];
  // Where t lies in the frame, kept within what this channel still has to render.
  int32_t rel = int32_t(t - base);
  if (rel < done) rel = done;
  if (rel > PSG_BUF_LENGTH) rel = PSG_BUF_LENGTH;
  int n = rel - done;
  if (n <= 0) return;
  uint32_t start = base + uint32_t(done);
  const double freq = sound_freq;

  // Tone: the gate is closed in the first half of each period, open in the second.
  int p = tone_period(c);
  bool tone_on = !(psg_reg[7] & (1 << c)) && p > 9;
  bool tone_open = true;
  int64_t tone_half = 0, tone_count = 0;
  if (tone_on) {
    double h = p * freq * 8.388608;
    tone_half = int64_t(h);
    double phase = std::fmod(double(uint32_t(start - psg_tone_start_time[c])) * 2097152.0, 2 * h);
    if (phase - h >= 0) {
      tone_open = true;
      phase -= h;
    } else {
      tone_open = false;
    }
    tone_count = tone_half - int64_t(phase);
  }

  // Noise: one of 8192 random bits per step, its phase absolute in sample time.
  bool noise_on = !(psg_reg[7] & (8 << c));
  int noise_k = 0;
  int64_t noise_step = 0, noise_count = 0;
  if (noise_on) {
    double nl = ((psg_reg[6] & 31) + 1) * freq * 8.388608;
    noise_step = int64_t(nl);
    double tt = double(start) * 1048576.0;
    noise_k = int(int64_t(std::floor(tt / nl)) & 0x1FFF);
    noise_count = noise_step - int64_t(std::fmod(tt, nl));
  }

  // Level: fixed, the combined table for sample playback, or the envelope.
  bool on_envelope = psg_reg[8 + c] & 0x10;
  bool set_combined = false;
  int level = 0;
  int shape = psg_reg[13] & 15;
  const int* env_row = nullptr;
  int64_t env_j = 0, env_step = 0, env_count = 0;
  if (!on_envelope) {
    if (VQXOption.PsgFixedVolume && playing_samples()) {
      level = get_fixed_volume();
      set_combined = true;
    } else {
      level = flat_levels()[psg_reg[8 + c] & 15];
    }
  } else {
    env_row = (VQXOption.PsgMod ? psg_envelope_level2 : psg_envelope_level)[shape & 7];
    double s = envelope_period() * freq * 0.524288;
    env_step = int64_t(s);
    double u = double(uint32_t(start - psg_envelope_start_time)) * 131072.0;
    env_j = int64_t(std::floor(u / s));
    env_count = env_step - int64_t(std::fmod(u, s));
  }
  const bool repeats = envelope_repeats(shape);
  const int hold = envelope_hold(shape);
  auto envelope_level = [&]() {
    return (env_j <= 31 || repeats) ? env_row[env_j & 63] : hold;
  };
  if (on_envelope) level = envelope_level();

  int* out = psg_channels_buf + done;
  for (int i = 0; i < n; i++) {
    bool open = (!tone_on || tone_open) && (!noise_on || psg_noise[noise_k] == 0);
    if (open) {
      if (set_combined) out[i] = level;
      else out[i] += level;
    }
    if (tone_on) {
      tone_count -= 2097152;
      while (tone_count < 0) {
        tone_count += tone_half;
        tone_open = !tone_open;
      }
    }
    if (noise_on) {
      noise_count -= 1048576;
      while (noise_count < 0) {
        noise_count += noise_step;
        noise_k = (noise_k + 1) & 0x1FFF;
      }
    }
    if (on_envelope) {
      env_count -= 131072;
      if (env_count < 0) {
        while (env_count < 0) {
          env_count += env_step;
          env_j++;
        }
        level = envelope_level();
      }
    }
  }
  psg_buf_pointer[c] = rel;
}

uint32_t psg_quantize_time(int c, uint32_t t)
{
  int p = tone_period(c);
  if (p <= 1) return t;
  double period = p * double(sound_freq) / 125000.0;
  double d = double(uint32_t(t - psg_tone_start_time[c]));
  return psg_tone_start_time[c] + uint32_t(uint64_t(d - std::fmod(d, period)));
}

uint32_t psg_adjust_envelope_start_time(uint32_t t, uint32_t new_period)
{
  double old_period = envelope_period();
  double d = double(uint32_t(t - psg_envelope_start_time));
  return uint32_t(int64_t(double(t) - d * double(new_period) / old_period));
}

void psg_render_up_to_now(int reg, uint8_t value)
{
  if (!SoundActive()) return;
  // The write's CPU time within the frame, mapped onto the frame's planned samples. A write
  // dated before the frame start (a time base reset) counts as the frame start.
  int since_vbl = time_diff(time_now(), cpu_time_of_last_vbl);
  if (since_vbl < 0) since_vbl = 0;
  uint32_t cycles_per_frame = n_cpu_cycles_per_second / uint32_t(shifter_freq);
  if (!cycles_per_frame) cycles_per_frame = 1;
  uint64_t q = uint64_t(uint32_t(since_vbl)) * psg_n_samples_this_vbl / cycles_per_frame;
  uint32_t t = psg_time_of_last_vbl_for_writing + uint32_t(q);

  auto render_all = [t] {
    for (int c = 0; c < 3; c++) psg_write_buffer(c, t);
  };
  switch (reg) {
    case 0: case 1: case 2: case 3: case 4: case 5: {
      // A new period starts at the end of the period in progress.
      int c = reg / 2;
      if (int32_t(psg_tone_start_time[c] - t) < 0) {
        uint32_t tq = psg_quantize_time(c, t);
        psg_write_buffer(c, tq);
        psg_tone_start_time[c] = tq;
      }
      break;
    }
    case 6: case 7: render_all(); break;
    case 8: case 9: case 10:
      if (VQXOption.PsgFixedVolume && playing_samples()) render_all();
      else psg_write_buffer(reg - 8, t);
      break;
    case 11: case 12: {
      render_all();
      uint32_t p = reg == 11 ? psg_reg[12] * 256u + value : value * 256u + psg_reg[11];
      if (!p) p = 1;
      psg_envelope_start_time = psg_adjust_envelope_start_time(t, p);
      break;
    }
    case 13:
      render_all();
      psg_envelope_start_time = t;
      break;
    default: break;
  }
}
