// The frame mix: once per emulated frame the YM2149's channel sums pass through a model of
// the chip's output stage, the STE's DMA sound is added and filtered, and the result goes into
// the output ring a fixed number of frames ahead of what the audio callback plays.
//
// Samples written beyond the frame's target are provisional: the next frame starts at the
// target and writes over them, so a late frame end still leaves sound in the ring.
#include <cstdio>

#include "core/core.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "support/host.h"
#include "video/video.h"

// Turns one emulated frame of YM level sums and DMA pairs into finished samples in the output
// ring. Sound_Start seeds the ring and the output model with the resting level and zeroes the
// sample times. After that, Sound_VBL derives a target time from the play counter, has the
// channels rendered past it and sends the sums through WriteSoundLoop. The model state in
// psg_voltage and psg_dv is saved at the target, where the next frame resumes. Sample times are
// unsigned frame counts, reduced modulo sound_buffer_length only to address the ring.
int psg_voltage, psg_dv;
bool sound_first_vbl;

namespace {

uint32_t umax(uint32_t a, uint32_t b) { return a > b ? a : b; }

}  // namespace

void AlterV(int model, int& v, int& dv, const int* target)
{
  const int t = *target;
  switch (model) {
    case SOUND_MODEL_CHIP:
    case SOUND_MODEL_CHIP_25KHZ:
      if (VQXOption.PsgFilter) {
        // With this filter dv holds the previous output, not a slope, so each sample covers half
        // the remaining distance: from 0 towards 8000 it gives 4000, 6000, 7000.
        v = dv = (t + dv) / 2;
      } else if (v != t || dv != 0) {
        // A damped second-order step towards the level, tuned per output rate.
        v += dv;
        if (model == SOUND_MODEL_CHIP) {
          // The slope gains an eighth of the remaining distance, then keeps 13/16 of itself. From
          // rest at 0 with a target of 8000, dv becomes 1000, then 812, so the next sample is 812
          // and the one after it 2202.
          dv -= (v - t) >> 3;
          dv = (dv * 13) >> 4;
        } else {
          dv -= ((v - t) * 3) >> 3;
          dv = (dv * 3) >> 2;
        }
      }
      break;
    default:
      v = t;
      break;
  }
}

bool sound_microwire_active()
{
  return VQXOption.Microwire && VQXOption.STModel == VQ_STE && dma_sound_on_this_screen;
}

int sound_psg_level(int v)
{
  if (sound_microwire_active()) return int(PsgGain.FilterAudio(v, -6));
  return v;
}

int sound_channel_value(int v, const uint16_t* pair, int channel)
{
  int value = v;
  if (dma_sound_on_this_screen) {
    value += pair[channel];
    Microwire(channel, value);
  }
  // Three full channels and a full DMA output add up to 3 * 15360 + 16320 = 62400, but the value
  // may also have been through the Microwire stage. The clamp keeps value >> 8 within one byte.
  if (value < 0) value = 0;
  if (value > 0xFF00) value = 0xFF00;
  return value;
}

void WriteSoundLoop(int model, uint8_t*& dest, int bytes_per_channel, int count, int& v,
                    int& dv, int*& source, uint16_t*& dma, const uint16_t* dma_end)
{
  const bool stereo = sound_num_channels == 2;
  for (; count > 0; count--) {
    AlterV(model, v, dv, source);
    // Taken once per frame, outside the channel loop, so that both channels share one YM level and
    // the gain filter advances one step per sample.
    int level = sound_psg_level(v);
    for (int ch = 0; ch < (stereo ? 2 : 1); ch++) {
      int value = sound_channel_value(level, dma, ch);
      if (bytes_per_channel == 1) {
        *dest++ = uint8_t(value >> 8);
      } else {
        // 16-bit output is signed: flipping the top bit turns 0 into -32768 and 0x8000 into 0.
        uint16_t w = uint16_t(value ^ 0x8000);
        *dest++ = uint8_t(w);
        *dest++ = uint8_t(w >> 8);
      }
    }
    *source++ = 0;
    if (dma + 2 < dma_end) dma += 2;
  }
}

int sound_mix_model()
{
  bool chip = sound_mode != 2;
  if (sound_mode == 3) chip = !playing_samples();
  if (sound_mode == 4) chip = playing_samples();
  if (!chip) return SOUND_MODEL_EMU;
  return sound_low_quality ? SOUND_MODEL_CHIP_25KHZ : SOUND_MODEL_CHIP;
}

int SoundLockBuffer(uint32_t start, uint32_t length, void** p1, uint32_t* l1, void** p2,
                    uint32_t* l2)
{
  if (!SoundActive()) return 1;
  *p1 = x_sound_buf + start;
  *l1 = length;
  // A start of 199000 and a length of 1302 give a first span of 1000 bytes and a second of 302
  // from the beginning of the ring.
  if (start + length <= uint32_t(X_SOUND_BUF_LEN_BYTES)) {
    *p2 = nullptr;
    *l2 = 0;
  } else {
    *p2 = x_sound_buf;
    *l2 = start + length - X_SOUND_BUF_LEN_BYTES;
    *l1 -= *l2;
  }
  return 0;
}

void SoundUnlock(void*, uint32_t, void*, uint32_t) {}

int Sound_Start()
{
  sound_internal_speaker_start();
  if (sound_mode == 0) return 0;
  if (UseSound == 0) return 1;
  if (SoundActive()) return 0;
  if (fast_forward || slow_motion || runstate) return 1;
  sound_first_vbl = true;

  int level = 0;
  if (VQXOption.PsgFixedVolume && playing_samples()) {
    level = get_fixed_volume();
  } else {
    for (int c = 0; c < 3; c++) level += psg_channel_resting_level(c);
  }
  psg_voltage = level;
  psg_dv = 0;

  // The ring starts filled with the current level, clamped as the mix clamps.
  uint16_t l, r;
  dma_sound_get_last_sample(&l, &r);
  int bl = (level >> 8) + (l >> 8), br = (level >> 8) + (r >> 8);
  if (bl > 255) bl = 255;
  if (br > 255) br = 255;
  // Only the high byte of a 16-bit sample is filled, so the sign flip applies to it alone.
  if (sound_num_bits == 16) {
    bl ^= 0x80;
    br ^= 0x80;
  }
  if (SoundStartBuffer(bl, br)) return 1;

  psg_fill_noise();
  psg_time_of_last_vbl_for_writing = psg_time_of_next_vbl_for_writing = 0;
  for (int c = 0; c < 3; c++) psg_buf_pointer[c] = 0, psg_tone_start_time[c] = 0;
  for (int i = 0; i < PSG_BUF_LENGTH; i++) psg_channels_buf[i] = 0;
  psg_envelope_start_time = PSG_ENVELOPE_UNSTARTED;

  if (sound_record) {
    sound_record_start_time = timeGetTime() + 200;
    sound_record_open_file();
  }
  return 0;
}

int Sound_VBL()
{
  // The speaker and the capture come before the early returns because they work without an output
  // stream.
  sound_internal_speaker_vbl();
  if (psg_capture_file) psg_capture_check_boundary();
  if (sound_first_vbl) {
    sound_first_vbl = false;
    return 0;
  }
  if (sound_mode == 0) return 0;
  if (UseSound == 0) return 1;
  if (!SoundActive()) return 0;

  const uint32_t spf = uint32_t(sound_freq / shifter_freq);
  const uint32_t play = SoundGetTime();
  const uint32_t start = psg_time_of_last_vbl_for_writing;
  const uint32_t ahead = uint32_t(psg_write_n_screens_ahead);

  uint32_t end = umax(play + spf + 300, start + spf + 300);
  // A frame cannot use more samples than psg_channels_buf holds.
  if (end - start > uint32_t(PSG_BUF_LENGTH)) end = start + PSG_BUF_LENGTH;
  uint32_t target = umax(ahead * spf + play, psg_time_of_next_vbl_for_writing);
  // Bounds the lead over the play position. At 50066 Hz and 50 frames a second spf is 1001, so
  // with 10 screens ahead the target stays within 12012 frames of play.
  if ((ahead + 2) * spf + play < target) target = (ahead + 2) * spf + play;

  for (int c = 2; c >= 0; c--) psg_write_buffer(c, target + 300);

  // Pad the frame's DMA sound by repeating its last pair, so the provisional samples past
  // the target hold the level instead of jumping.
  int& count = dma_sound_channel_buf_last_write_t;
  if (dma_sound_on_this_screen) {
    if (count < 2) {
      dma_sound_get_last_sample(&dma_sound_channel_buf[0], &dma_sound_channel_buf[1]);
      count = 2;
    }
    for (int i = 0; i < 300 && count <= DMA_SOUND_BUFFER_LENGTH - 1; i++) {
      dma_sound_channel_buf[count] = dma_sound_channel_buf[count - 2];
      dma_sound_channel_buf[count + 1] = dma_sound_channel_buf[count - 1];
      count += 2;
    }
  } else {
    dma_sound_get_last_sample(&dma_sound_channel_buf[0], &dma_sound_channel_buf[1]);
    count = 0;
  }

  const uint32_t bps = uint32_t(sound_bytes_per_sample);
  void *p1, *p2;
  uint32_t l1, l2;
  if (SoundLockBuffer((start % uint32_t(sound_buffer_length)) * bps, bps * (end - start + 1), &p1,
                      &l1, &p2, &l2)) {
    printf("SOUND: Lock totally failed, disaster!\n");
    return int(SoundError("Lock for PSG Buffer Failed", 1));
  }

  const int model = sound_mix_model();
  int v = psg_voltage, dv = psg_dv;
  int* source = psg_channels_buf;
  uint16_t* dma = dma_sound_channel_buf;
  const uint16_t* dma_end = dma_sound_channel_buf + (count > 2 ? count : 2);
  int available = PSG_BUF_LENGTH;
  // The signed difference stays right when the sample times wrap, and a target behind the start
  // counts as no samples.
  int to_target = int32_t(target - start) > 0 ? int(target - start) : 0;
  // Recording must come before the mix, which zeroes the channel sums as it reads them. It gets
  // only the samples up to the target, so provisional ones stay out of the file.
  if (sound_record) sound_record_to_wav(to_target, start, model, psg_channels_buf);

  const int bpc = sound_num_bits / 8;
  void* spans[2] = {p1, p2};
  uint32_t lens[2] = {l1, l2};
  for (int s = 0; s < 2; s++) {
    if (!spans[s]) continue;
    uint8_t* dest = static_cast<uint8_t*>(spans[s]);
    int frames = int(lens[s] / bps);
    int n = frames < available ? frames : available;
    // The target lies in this span, or right at its start: the model state is saved there, and the
    // provisional rest runs on in the local copies. The huge to_target then keeps the second span
    // from saving it again.
    if (n > to_target) {
      WriteSoundLoop(model, dest, bpc, to_target, v, dv, source, dma, dma_end);
      psg_voltage = v;
      psg_dv = dv;
      WriteSoundLoop(model, dest, bpc, n - to_target, v, dv, source, dma, dma_end);
      to_target = 0x7FFFFFFF;
    } else {
      WriteSoundLoop(model, dest, bpc, n, v, dv, source, dma, dma_end);
    }
    to_target -= frames;
    if (to_target < 0) to_target = 0;
    available -= frames;
    if (available < 0) available = 0;
  }
  SoundUnlock(p1, l1, p2, l2);
  for (int* p = source; p < psg_channels_buf + PSG_BUF_LENGTH; p++) *p = 0;

  for (int c = 0; c < 3; c++) psg_buf_pointer[c] = 0;
  psg_time_of_last_vbl_for_writing = target;
  uint32_t next = umax(target + spf, (ahead + 1) * spf + play);
  uint32_t limit = play + uint32_t(sound_buffer_length) / 2;
  if (next > limit) next = limit;
  psg_time_of_next_vbl_for_writing = next;
  psg_n_samples_this_vbl = next - target;
  return 0;
}
