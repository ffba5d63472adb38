// The LMC1992's volume and bass controls on the STE's sound output, as biquad filters (the
// Audio EQ Cookbook designs, shelves with slope 1). The chip's treble control is decoded but
// not applied. Filters redesign only when their parameters change.
#include <cmath>

#include "core/core.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"

// Index 0 is the left channel and 1 the right. Each object keeps its own sample history and cached
// parameters, so the channels cannot share one.
TIirVolume MicrowireVolume[2];
TIirLowShelf MicrowireBass[2];
TIirHighShelf MicrowireTreble[2];
TIirVolume PsgGain;

// Call once per sample, in order, since the output depends on the two previous inputs and outputs
// held in the object.
double TIirFilter::FilterAudio(double x, double f, double qv, double gain_db, unsigned long t)
{
  // Any difference redesigns, a NaN included (it never compares equal).
  if (!(f == freq) || !(qv == q) || !(gain_db == gain) || unsigned(t) != type) {
    freq = f;
    q = qv;
    gain = gain_db;
    type = unsigned(t);
    const double w = 2 * M_PI * f / SampleRate;
    const double cw = std::cos(w), sw = std::sin(w);
    const double alpha = sw / (2 * qv);
    // g is the full amplitude gain, a its square root: at -20 dB g is 0.1 and a about 0.316. The
    // shelves and type 7 are built from a.
    const double g = std::pow(10.0, gain_db / 20);
    const double a = std::pow(10.0, gain_db / 40);
    // With slope 1 this reduces to sqrt(2a), so the root is real at every gain.
    const double beta = std::sqrt((a * a + 1) / 1 - (a - 1) * (a - 1));
    double a0 = 1 + alpha;
    // Types 1 to 4 keep this denominator; type 7 keeps only a1.
    a1 = -2 * cw;
    a2 = 1 - alpha;
    b0 = b1 = b2 = 0;
    switch (type) {
      case 0: b0 = g; a0 = 1; a1 = a2 = 0; break;
      case 1: b0 = b2 = (1 - cw) / 2 * g; b1 = (1 - cw) * g; break;
      case 2: b0 = b2 = (1 + cw) / 2 * g; b1 = -(1 + cw) * g; break;
      case 3: b0 = alpha * g; b1 = 0; b2 = -b0; break;
      case 4: b0 = b2 = g; b1 = -2 * cw * g; break;
      case 5:
        b0 = a * ((a + 1) - (a - 1) * cw + beta * sw);
        b1 = 2 * a * ((a - 1) - (a + 1) * cw);
        b2 = a * ((a + 1) - (a - 1) * cw - beta * sw);
        a0 = (a + 1) + (a - 1) * cw + beta * sw;
        a1 = -2 * ((a - 1) + (a + 1) * cw);
        a2 = (a + 1) + (a - 1) * cw - beta * sw;
        break;
      case 6:
        b0 = a * ((a + 1) + (a - 1) * cw + beta * sw);
        b1 = -2 * a * ((a - 1) + (a + 1) * cw);
        b2 = a * ((a + 1) + (a - 1) * cw - beta * sw);
        a0 = (a + 1) - (a - 1) * cw + beta * sw;
        a1 = 2 * ((a - 1) - (a + 1) * cw);
        a2 = (a + 1) - (a - 1) * cw - beta * sw;
        break;
      case 7:
        b0 = 1 + alpha * a;
        b1 = -2 * cw;
        b2 = 1 - alpha * a;
        a0 = 1 + alpha / a;
        a2 = 1 - alpha / a;
        break;
      default: a0 = 1; break;
    }
    // Dividing by a0 here spares the per-sample recurrence a division.
    a0i = 1 / a0;
    b0 *= a0i;
    b1 *= a0i;
    b2 *= a0i;
    a1 *= a0i;
    a2 *= a0i;
  }
  double y;
  if (type == 0) y = b0 * x;
  else if (type > 7) y = 0;
  else y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older values must move first. History is updated for every type and survives a redesign,
  // so the signal continues across a parameter change.
  y2 = y1;
  y1 = y;
  x2 = x1;
  x1 = x;
  return y;
}

void Microwire(int channel, int& value)
{
  if (!VQXOption.Microwire || VQXOption.STModel != VQ_STE) return;
  double v = value;
  // A bass setting of 6 means 0 dB, so the filter is skipped.
  if (dma_sound_bass != 6) v = MicrowireBass[channel].FilterAudio(v, 80, dma_sound_bass - 6);
  int ch_volume = channel ? dma_sound_r_volume : dma_sound_l_volume;
  // Master 40 and channel 20 are full volume. Attenuations add in dB: 30 and 18 give -10 - 2 = -12
  // dB, about a quarter of the amplitude.
  if (dma_sound_volume < 40 || ch_volume < 20)
    v = MicrowireVolume[channel].FilterAudio(v, (dma_sound_volume - 40) + (ch_volume - 20));
  value = int(v);
}
