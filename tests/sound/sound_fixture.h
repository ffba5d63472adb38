// Sound state for headless tests: the YM2149 and the frame mix reset, output "playing" into
// the ring without a device (the play counter moves only when a test copies frames out).
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/core.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "video/video.h"

class SoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    VQXOption.Init();
    VQXOption.Microwire = 0;
    for (int i = 0; i < 16; i++) psg_reg[i] = 0;
    psg_reg[7] = 0x3F;
    sound_freq = 50000;
    sound_num_bits = 8;
    sound_num_channels = 1;
    sound_bytes_per_sample = 1;
    sound_buffer_length = X_SOUND_BUF_LEN_BYTES;
    sound_low_quality = false;
    sound_mode = 1;
    psg_write_n_screens_ahead = 10;
    rt_unsigned_8bit = false;
    shifter_freq = shifter_freq_at_start_of_vbl = 50;
    n_cpu_cycles_per_second = 8000000;
    n_millions_cycles_per_sec = 8;
    psg_fill_noise();
    ResetSynthesis();
    dma_sound_on_this_screen = 0;
    dma_sound_channel_buf_last_write_t = 0;
    dma_sound_last_word = 0x8080;
    dma_sound_mode = 0x80;
    UseSound = 0;
    rt_started = false;
    sound_first_vbl = false;
    sound_reset_play_counter();
  }
  void TearDown() override {
    UseSound = 0;
    rt_started = false;
    VQXOption.Init();
    psg_reg[14] = 0xFF;
  }

  // The frame and generators restart; the noise bits stay.
  static void ResetSynthesis() {
    psg_time_of_last_vbl_for_writing = psg_time_of_next_vbl_for_writing = 0;
    psg_n_samples_this_vbl = 1000;
    for (int c = 0; c < 3; c++) psg_buf_pointer[c] = 0, psg_tone_start_time[c] = 0;
    std::memset(psg_channels_buf, 0, sizeof psg_channels_buf);
    psg_envelope_start_time = PSG_ENVELOPE_UNSTARTED;
    psg_voltage = psg_dv = 0;
  }
  // Output as if a stream were playing.
  static void Playing() {
    UseSound = 2;
    rt_started = true;
  }
  static void SetTone(int c, int period) {
    psg_reg[2 * c] = uint8_t(period & 0xFF);
    psg_reg[2 * c + 1] = uint8_t(period >> 8);
  }
  static void RenderAll(uint32_t t) {
    for (int c = 0; c < 3; c++) psg_write_buffer(c, t);
  }
};
