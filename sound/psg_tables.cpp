// YM2149 output levels: the sixteen fixed levels, the envelope's 32-step ramps by shape, and
// the combined output of three channels at fixed levels used for sample playback.
#include <cstdint>

#include "sound/sound_internal.h"

// The chip's DAC is logarithmic, about 3 dB a step; full scale is 15360 per channel.
const int psg_flat_volume_level[16] = {0,    61,   122,  184,  261,  368,  537,   737,
                                       1059, 1459, 2135, 2933, 4408, 6251, 9953, 15360};
// Levels from the maker's documented curve.
const int psg_flat_volume_level2[16] = {0,    46,   138,  199,  337,  476,  629,   967,
                                        1367, 1920, 2718, 3840, 5437, 7680, 10859, 15360};

int psg_envelope_level[8][64];
int psg_envelope_level2[8][64];
uint16_t fixed_vol_3voices[16][16][16];

namespace {

// The envelope's decay ramp (32 steps of the YM2149; the AY-3-8910 has 16).
const int psg_decay[32] = {15360, 12917, 10859, 9062, 7833, 6451, 5437, 4454, 3840, 3225, 2734,
                           2288,  1920,  1689,  1536, 1351, 1228, 1075, 998,  844,  768,  460,
                           307,   153,   76,    46,   30,   15,   0,    0,    0,    0};
// The documented ramp; its step 17 is lower than step 18 on the measured chip.
const int psg_decay2[32] = {15360, 12810, 10813, 9185, 7787, 6528, 5452, 4608, 3932, 3256, 2749,
                            2334,  1996,  1643,  1397, 1244, 1013, 829,  998,  706,  614,  537,
                            445,   337,   245,   230,  184,  138,  107,  61,   30,   0};

// Each shape (register 13 AND 7) is two 32-step halves: D decay, A attack, 0 or top held.
enum Half { D, A, ZERO, TOP };
const Half envelope_halves[8][2] = {{D, D}, {D, ZERO}, {D, A}, {D, TOP},
                                    {A, A}, {A, TOP},  {A, D}, {A, ZERO}};

void build_envelope(int (&table)[8][64], const int (&decay)[32])
{
  for (int s = 0; s < 8; s++) {
    for (int h = 0; h < 2; h++) {
      for (int i = 0; i < 32; i++) {
        int v = 0;
        switch (envelope_halves[s][h]) {
          case D: v = decay[i]; break;
          case A: v = decay[31 - i]; break;
          case ZERO: v = 0; break;
          case TOP: v = PSG_CHANNEL_FULL; break;
        }
        table[s][h * 32 + i] = v;
      }
    }
  }
}

// Three channels at fixed levels, as measured at the chip's output: one channel alone, and
// all three at the same level.
const int one_channel[16] = {0,    120,  251,  385,  598,  840,   1258,  1725,
                             2536, 3483, 5151, 7054, 10367, 14634, 22931, 34469};
const int three_equal[16] = {0,    453,   863,   1276,  1916,  2640,  3854,  5177,
                             7432, 9829,  14111, 18672, 26557, 35434, 49971, 65119};

// The mixing model: the three channel outputs are tied together into one load, so each level
// n drives a current g(n) and the output is a single rising curve F of the summed current:
// out(a, b, c) = F(g(a) + g(b) + g(c)). That makes the table symmetric in its indices and
// rising in each. F is the saturating output stage, taken as the straight-line curve through
// the measured points: (g(n), one_channel[n]) and (3 g(n), three_equal[n]). The currents g
// follow the DAC's roughly 3 dB steps, fitted so that those 31 points keep the order of their
// outputs (the curve must rise); g(12), for instance, exceeds 3 g(9) because three channels
// at 9 measure below one at 12.
const int64_t drive[16] = {0,      13525,  28179,  39260,  60036,   81796,   113962,  174270,
                           237431, 330800, 489594, 689201, 1048361, 1517997, 2293100, 3446900};

struct Knot {
  int64_t x;
  int64_t y;
};

void build_fixed_volume()
{
  // The 31 knots of F in rising order (one channel alone, three equal, merged).
  Knot knots[31];
  int n = 0, i = 0, j = 1;
  knots[n++] = {0, 0};
  while (i < 15 || j < 16) {
    bool take_one = j >= 16 || (i < 15 && drive[i + 1] < 3 * drive[j]);
    if (take_one) {
      i++;
      knots[n++] = {drive[i], one_channel[i]};
    } else {
      knots[n++] = {3 * drive[j], three_equal[j]};
      j++;
    }
  }
  for (int c = 0; c < 16; c++) {
    for (int b = 0; b < 16; b++) {
      for (int a = 0; a < 16; a++) {
        int64_t x = drive[a] + drive[b] + drive[c];
        int k = 1;
        while (k < n - 1 && knots[k].x < x) k++;
        const Knot& lo = knots[k - 1];
        const Knot& hi = knots[k];
        int64_t y = lo.y + (hi.y - lo.y) * (x - lo.x) / (hi.x - lo.x);
        fixed_vol_3voices[c][b][a] = uint16_t(y);
      }
    }
  }
}

struct TPsgTables {
  TPsgTables()
  {
    build_envelope(psg_envelope_level, psg_decay);
    build_envelope(psg_envelope_level2, psg_decay2);
    // The documented curve starts shape 6's attack one step lower.
    psg_envelope_level2[6][2] = 0;
    build_fixed_volume();
  }
};
const TPsgTables psg_tables;

}  // namespace
