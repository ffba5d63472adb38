// STE DMA sound: 8-bit signed PCM fetched from ST RAM into a four-word FIFO, one scanline at
// a time, and resampled from its own rate (6258-50066 Hz) to the output rate into the
// frame's channel buffer. The end of each sample frame clocks MFP timer A in event-count mode
// and, with TOS above 1.05, drives MFP input 7 (which also carries the monitor type).
#include "core/core.h"
#include "shell/memory.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "support/debug.h"
#include "video/video.h"

const int dma_sound_mode_to_freq[4] = {6258, 12517, 25033, 50066};

uint8_t dma_sound_control = 0;
uint8_t dma_sound_mode = 0x80;
uint32_t next_dma_sound_start = 0, next_dma_sound_end = 0;
uint32_t dma_sound_start = 0, dma_sound_end = 0;
uint32_t dma_sound_fetch_address = 0;
int dma_sound_freq = 6258;
double SampleRate = 4096.0;

int dma_sound_mixer = 1;
int dma_sound_volume = 40;
int dma_sound_l_volume = 20, dma_sound_r_volume = 20;
int dma_sound_l_top_val = 128, dma_sound_r_top_val = 128;
int dma_sound_bass = 6, dma_sound_treble = 6;
uint16_t MicroWire_Mask = 0x07FF, MicroWire_Data = 0;

uint16_t dma_sound_last_word = 0x8080;
uint16_t dma_sound_internal_buf[4] = {};
int dma_sound_internal_buf_len = 0;

int dma_sound_on_this_screen = 0;
int dma_sound_output_countdown = 0;
int dma_sound_samples_countdown = 0;
int dma_sound_channel_buf_last_write_t = 0;
uint16_t dma_sound_channel_buf[DMA_SOUND_BUFFER_LENGTH + 16];

namespace {

bool mono() { return dma_sound_mode & 0x80; }

void drive_mfp_sound_line()
{
  if (tos_version > 0x105)
    mfp_gpip_set_bit(7, ((dma_sound_control & 1) ^ (mfp_gpip_no_interrupt >> 7)) & 1);
}

void append_pair(int l, int r)
{
  int& n = dma_sound_channel_buf_last_write_t;
  dma_sound_channel_buf[n] = uint16_t(l);
  dma_sound_channel_buf[n + 1] = uint16_t(r);
  n += 2;
}

bool buffer_has_room() { return dma_sound_channel_buf_last_write_t <= DMA_SOUND_BUFFER_LENGTH - 1; }

// Resamples one DMA sample period to the output rate. With SAMPLE the pair comes from
// dma_sound_last_word, otherwise every output sample holds the last value.
void output_one_dma_sample(bool catch_up)
{
  int hi = int(dma_sound_last_word >> 8), lo = int(dma_sound_last_word & 0xFF);
  dma_sound_output_countdown += sound_freq;
  if (catch_up) {
    uint16_t l, r;
    dma_sound_get_last_sample(&l, &r);
    while (dma_sound_output_countdown >= 0 && buffer_has_room()) {
      append_pair(l, r);
      dma_sound_output_countdown -= dma_sound_freq;
    }
    return;
  }
  if (mono()) {
    // One word holds two mono samples, high byte first.
    while (dma_sound_output_countdown >= 0 && buffer_has_room()) {
      append_pair(hi * 64, hi * 64);
      dma_sound_output_countdown -= dma_sound_freq;
    }
    dma_sound_output_countdown += sound_freq;
    while (dma_sound_output_countdown >= 0 && buffer_has_room()) {
      append_pair(lo * 64, lo * 64);
      dma_sound_output_countdown -= dma_sound_freq;
    }
    return;
  }
  int l = hi * 64, r = lo * 64;
  if (sound_num_channels == 1) l = (lo + hi) * 32, r = 0;
  while (dma_sound_output_countdown >= 0 && buffer_has_room()) {
    int n = dma_sound_channel_buf_last_write_t;
    if (VQXOption.Microwire && n > 3) {
      // A light low-pass on the Microwire path.
      append_pair((l + dma_sound_channel_buf[n - 2]) / 2, (r + dma_sound_channel_buf[n - 1]) / 2);
    } else {
      append_pair(l, r);
    }
    dma_sound_output_countdown -= dma_sound_freq;
  }
}

// Takes the next FIFO word as the output pair, scaled by the fetch-time top values.
void take_fifo_word(int left_scale, int right_scale)
{
  if (!dma_sound_internal_buf_len) return;
  uint16_t w = dma_sound_internal_buf[0];
  for (int i = 0; i < 3; i++) dma_sound_internal_buf[i] = dma_sound_internal_buf[i + 1];
  dma_sound_internal_buf_len--;
  int hi = int8_t(w >> 8), lo = int8_t(w & 0xFF);
  if (left_scale <= 127) hi = hi * left_scale / 128;
  if (right_scale <= 127) lo = lo * right_scale / 128;
  dma_sound_last_word = uint16_t(((uint8_t(hi) << 8) | uint8_t(lo)) ^ 0x8080);
}

// The frame end counts one event on timer A while it is in event-count mode.
void count_timer_a_event()
{
  if (mfp_reg[MFPR_TACR] != 8) return;
  mfp_timer_counter[0] -= 64;
  if (mfp_timer_counter[0] <= 0) {
    mfp_timer_counter[0] = (((mfp_reg[MFPR_TADR] - 1) & 255) + 1) * 64;
    if (mfp_interrupt_enabled[MFP_INT_TIMER_A]) mfp_set_pending(MFP_INT_TIMER_A, time_now());
  }
}

void refill_fifo()
{
  if (!(dma_sound_control & 1) || dma_sound_internal_buf_len > 3 ||
      dma_sound_fetch_address >= himem)
    return;
  for (int i = 0; i < 4; i++) {
    if (dma_sound_fetch_address >= dma_sound_end) {
      dma_sound_start = next_dma_sound_start;
      dma_sound_end = next_dma_sound_end;
      dma_sound_fetch_address = dma_sound_start;
      dma_sound_control &= uint8_t(~1);
      count_timer_a_event();
      drive_mfp_sound_line();
      if (!(dma_sound_control & 2)) return;
      dma_sound_control |= 1;
      drive_mfp_sound_line();
    }
    if (dma_sound_fetch_address >= himem) return;
    uint16_t w = uint16_t((*(Mem_End_minus_1 - dma_sound_fetch_address) << 8) |
                          *(Mem_End_minus_1 - (dma_sound_fetch_address + 1)));
    dma_sound_internal_buf[dma_sound_internal_buf_len++] = w;
    dma_sound_fetch_address += 2;
    if (dma_sound_internal_buf_len >= 4) return;
  }
}

// One scanline of the sample clock; CATCH_UP outputs the last sample instead of the FIFO.
void run_sample_clock(bool catch_up)
{
  int add = dma_sound_freq * scanline_time_in_cpu_cycles_at_start_of_vbl;
  if (mono()) add /= 2;
  dma_sound_samples_countdown += add;
  int left = dma_sound_l_top_val, right = dma_sound_r_top_val;
  if (mono()) left = right = (left >> 1) + (right >> 1);
  while (dma_sound_samples_countdown >= 0) {
    if (!catch_up) take_fifo_word(left, right);
    output_one_dma_sample(catch_up);
    dma_sound_samples_countdown -= int(n_cpu_cycles_per_second);
  }
}

}  // namespace

void dma_sound_get_last_sample(uint16_t* left, uint16_t* right)
{
  int hi = dma_sound_last_word >> 8, lo = dma_sound_last_word & 0xFF;
  if (mono()) {
    *left = *right = uint16_t(lo * 64);
  } else if (sound_num_channels == 1) {
    *left = uint16_t((lo + hi) * 32);
    *right = 0;
  } else {
    *left = uint16_t(hi * 64);
    *right = uint16_t(lo * 64);
  }
}

void dma_sound_set_control(uint8_t control)
{
  // Bits 2-7 do not exist on the STE: a program may write anything there.
  uint8_t old = dma_sound_control;
  if ((old ^ control) & 1) {
    dma_sound_start = next_dma_sound_start;
    dma_sound_end = next_dma_sound_end;
    dma_sound_fetch_address = dma_sound_start;
    if ((control & 1) && !dma_sound_on_this_screen) {
      // Started mid-frame: the lines already passed hold the last output value.
      int idx = shifter_freq_at_start_of_vbl == 60 ? 1 : shifter_freq_at_start_of_vbl == 72 ? 2 : 0;
      for (int y = -scanlines_above_screen[idx]; y < scan_y; y++) run_sample_clock(true);
      dma_sound_on_this_screen = 1;
    }
  }
  dma_sound_control = uint8_t(control & 3);
  drive_mfp_sound_line();
}

void dma_sound_set_mode(uint8_t mode)
{
  dma_sound_mode = uint8_t(mode & 0x8F);
  dma_sound_freq = dma_sound_mode_to_freq[mode & 3];
  SampleRate = dma_sound_freq;
}

void dma_sound_fetch()
{
  run_sample_clock(false);
  refill_fifo();
}
