// The RtAudio back end on ALSA: picks the output device and rate, opens one stream of signed
// 8- or 16-bit frames and plays the output ring from the library's callback thread.
#include <cstdio>
#include <cstdlib>

#include <rtaudio/RtAudio.h>
#include <strings.h>

#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "support/debug.h"

namespace {

// Wraps one RtAudio object in the five functions of a TSoundLibrary table. Rt_Init creates the
// object and, when no device name is set, adopts the default output's name. Rt_StartBuffer looks
// that name up, opens and starts a stream, and Rt_Callback then feeds it from the output ring on
// the library's thread. A new start goes through Rt_FreeBuffer first, so an earlier stream is
// closed before the next one opens. A null rt_audio means not initialised, and rt_started is set
// once a stream runs.
RtAudio* rt_audio = nullptr;

// The supported rate nearest to the requested one; a tie keeps the one listed first.
unsigned int nearest_rate(const std::vector<unsigned int>& rates, int wanted)
{
  // The list is empty when there is no device or its query threw; 44100 is then tried blind.
  if (rates.empty()) return 44100;
  unsigned int best = rates[0];
  for (unsigned int r : rates) {
    // The casts keep the differences signed: in unsigned arithmetic 44100 - 48000 would wrap to a
    // huge distance.
    if (std::labs(long(r) - wanted) < std::labs(long(best) - wanted)) best = r;
  }
  return best;
}

}  // namespace

int Rt_Init()
{
  try {
    rt_audio = new RtAudio(RtAudio::LINUX_ALSA);
  } catch (RtAudioError& error) {
    error.printMessage();
    rt_audio = nullptr;
    return 1;
  }
  UseSound = 2;
  if (sound_device_name.Empty()) {
    unsigned int n = rt_audio->getDeviceCount();
    fprintf(stderr, "There are %u devices\n", n);
    for (unsigned int i = 0; i < n; i++) {
      fprintf(stderr, "getting info for device %u\n", i);
      // Caught per device, so one that cannot be described does not end the scan.
      try {
        RtAudio::DeviceInfo info = rt_audio->getDeviceInfo(i);
        if (info.probed && info.outputChannels > 0 && info.isDefaultOutput)
          sound_device_name = info.name.c_str();
      } catch (RtAudioError& error) {
        error.printMessage();
      }
    }
  }
  return 0;
}

void Rt_FreeBuffer(bool)
{
  if (!rt_audio || !rt_started) return;
  try {
    rt_audio->stopStream();
  } catch (RtAudioError& error) {
    error.printMessage();
  }
  // Reached even when stopStream threw, so that the next openStream does not meet a stream still
  // open.
  if (rt_audio->isStreamOpen()) rt_audio->closeStream();
  rt_started = false;
}

void Rt_Release()
{
  // The stream ends before the object is deleted, while the callback can still be stopped in
  // order.
  Rt_FreeBuffer(true);
  delete rt_audio;
  rt_audio = nullptr;
}

int Rt_Callback(void* out, void*, unsigned int frames, double, unsigned int, void*)
{
  sound_ring_copy_out(static_cast<uint8_t*>(out), frames);
  // Zero tells RtAudio to go on calling; a nonzero value would end the stream.
  return 0;
}

int Rt_StartBuffer(int fill_left, int fill_right)
{
  if (!rt_audio) return 1;
  Rt_FreeBuffer(true);
  RtAudioFormat format = sound_num_bits == 16 ? RTAUDIO_SINT16 : RTAUDIO_SINT8;

  // Device 0 stays chosen when no name matches.
  unsigned int n = 0, device = 0;
  RtAudio::DeviceInfo info;
  try {
    n = rt_audio->getDeviceCount();
    for (unsigned int i = 0; i < n; i++) {
      RtAudio::DeviceInfo d = rt_audio->getDeviceInfo(i);
      if (strcasecmp(d.name.c_str(), sound_device_name.c_str()) == 0) {
        device = i;
        break;
      }
    }
    if (n) info = rt_audio->getDeviceInfo(device);
  } catch (RtAudioError& error) {
    error.printMessage();
  }
  sound_freq = int(nearest_rate(info.sampleRates, sound_chosen_freq));
  // Bytes of a whole frame across the channels: 2 channels of 16 bits give 2 * 16 / 8 = 4.
  sound_bytes_per_sample = sound_num_channels * sound_num_bits / 8;

  RtAudio::StreamParameters params;
  params.deviceId = device;
  params.nChannels = unsigned(sound_num_channels);
  params.firstChannel = 0;
  // In and out: openStream may replace the requested size with the one granted, which is stored
  // back below.
  unsigned int frames = unsigned(rt_buffer_size);
  try {
    ASSERT(device == rt_audio->getDefaultOutputDevice());
    rt_audio->openStream(&params, nullptr, format, unsigned(sound_freq), &frames, Rt_Callback,
                         nullptr, nullptr);
  } catch (RtAudioError& error) {
    if (rt_audio->isStreamOpen()) rt_audio->closeStream();
    error.printMessage();
    return 1;
  }
  rt_buffer_size = int(frames);
  sound_buffer_length = X_SOUND_BUF_LEN_BYTES / sound_bytes_per_sample;
  // Ring and counter are set up before startStream, because the callback may run at once.
  XSoundInitBuffer(fill_left, fill_right);
  sound_reset_play_counter();
  try {
    rt_audio->startStream();
  } catch (RtAudioError& error) {
    try {
      rt_audio->stopStream();
    } catch (RtAudioError&) {
    }
    // Closed here because rt_started is still false, and Rt_FreeBuffer would return without
    // touching the stream.
    if (rt_audio->isStreamOpen()) rt_audio->closeStream();
    error.printMessage();
    return 1;
  }
  rt_started = true;
  sound_low_quality = sound_freq < 35000;
  return 0;
}

std::vector<SoundOutputDevice> Rt_ListDevices()
{
  std::vector<SoundOutputDevice> list;
  if (!rt_audio) return list;
  unsigned int n = 0;
  try {
    n = rt_audio->getDeviceCount();
  } catch (RtAudioError& error) {
    error.printMessage();
  }
  for (unsigned int i = 0; i < n; i++) {
    try {
      RtAudio::DeviceInfo info = rt_audio->getDeviceInfo(i);
      if (info.outputChannels > 0)
        list.push_back({int(i), EasyStr(info.name.c_str()), info.isDefaultOutput});
    } catch (RtAudioError& error) {
      error.printMessage();  // a device that cannot be described is not listed
    }
  }
  return list;
}

void sound_use_rtaudio()
{
  // Static, since sound_library keeps a pointer to it after the return.
  static const TSoundLibrary rtaudio = {Rt_Init, Rt_Release, Rt_StartBuffer, Rt_FreeBuffer,
                                        Rt_ListDevices};
  sound_library = &rtaudio;
}
