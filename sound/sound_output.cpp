// The output ring and the audio library in use: what the frame mix writes into and what the
// library's callback thread reads out of. The two threads share only the play counter.
#include <atomic>

#include "sound/sound.h"
#include "sound/sound_internal.h"

int x_sound_lib = 1;
int UseSound = 0;
int sound_mode = 1;
int sound_last_mode = 1;
int sound_time_method = 0;
int sound_freq = 50066;
int sound_chosen_freq = 50066;
int sound_num_bits = 8;
int sound_num_channels = 1;
int sound_bytes_per_sample = 1;
bool sound_low_quality = false;
int sound_buffer_length = X_SOUND_BUF_LEN_BYTES;
int psg_write_n_screens_ahead = 10;
EasyStr sound_device_name;
int rt_buffer_size = 512;
bool rt_unsigned_8bit = false;

uint8_t x_sound_buf[X_SOUND_BUF_LEN_BYTES + 16];

// Frames delivered since the stream started; the ring position of the next frame to play is
// this modulo sound_buffer_length. Unsigned, so a long session wraps instead of turning
// negative; the writer's sample time wraps at the same count.
std::atomic<uint32_t> rt_sound_buf_pointer{0};
bool rt_started = false;

void sound_reset_play_counter() { rt_sound_buf_pointer.store(0, std::memory_order_relaxed); }

int InitSound()
{
  SoundRelease();
  if (x_sound_lib == 2 && sound_library) sound_library->Init();
  return 1;
}

void SoundRelease()
{
  if (sound_library) sound_library->Release();
  UseSound = 0;
}

int SoundStartBuffer(int fill_left, int fill_right)
{
  if (UseSound == 2 && sound_library) return sound_library->StartBuffer(fill_left, fill_right);
  return 1;
}

void XSoundInitBuffer(int fill_left, int fill_right)
{
  uint8_t* p = x_sound_buf;
  for (int i = 0; i < sound_buffer_length; i++) {
    for (int ch = 0; ch < sound_num_channels; ch++) {
      int fill = (ch ? fill_right : fill_left) & 0xFF;
      if (sound_num_bits == 8) {
        *p++ = uint8_t(fill);
      } else {
        *p++ = 0;
        *p++ = uint8_t(fill);
      }
    }
  }
}

std::vector<SoundOutputDevice> SoundListOutputDevices()
{
  if (UseSound == 2 && sound_library && sound_library->ListDevices)
    return sound_library->ListDevices();
  return {};
}

bool SoundActive() { return UseSound == 2 && rt_started; }

const char* sound_output_missing()
{
  if (sound_mode == 0) return "Nothing can be recorded: the output type is None (Mute).";
  // A playing device is not asked for its list: the library may not describe it while open.
  if (SoundActive()) return nullptr;
  if (UseSound != 2 || SoundListOutputDevices().empty())
    return "Nothing can be recorded: there is no sound output, as no sound device is in use.";
  return nullptr;
}

uint32_t SoundGetTime()
{
  return UseSound == 2 ? rt_sound_buf_pointer.load(std::memory_order_relaxed) : 0;
}

unsigned int SoundError(const char*, unsigned int code)
{
  SoundRelease();
  return code;
}

void Sound_Stop(bool)
{
  sound_record_close_file();
  sound_record = false;
  if (sound_internal_speaker) SoundStopInternalSpeaker();
  if (UseSound == 2 && sound_library) sound_library->FreeBuffer(false);
}

void sound_ring_copy_out(uint8_t* out, unsigned int frames)
{
  uint32_t counter = rt_sound_buf_pointer.load(std::memory_order_relaxed);
  const int bps = sound_bytes_per_sample;
  int p = int(counter % uint32_t(sound_buffer_length)) * bps;
  const bool convert = sound_num_bits == 8 && !rt_unsigned_8bit;
  for (unsigned int f = 0; f < frames; f++) {
    // The writer's sample time wraps with the counter, and there the ring restarts at 0.
    if (uint32_t(counter + f) == 0) p = 0;
    for (int b = 0; b < bps; b++) {
      *out++ = convert ? uint8_t(x_sound_buf[p] ^ 0x80) : x_sound_buf[p];
      if (++p >= X_SOUND_BUF_LEN_BYTES) p = 0;
    }
  }
  rt_sound_buf_pointer.store(counter + frames, std::memory_order_relaxed);
}
