// Sound internals shared by the files of sound/.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "support/easystr.h"

// psg_synth.cpp: YM2149 rendering into the frame's channel sums ------------------------------

constexpr int PSG_BUF_LENGTH = 8192;        // samples a frame can cover
constexpr int PSG_CHANNEL_FULL = 15360;     // one channel at full level
constexpr uint32_t PSG_ENVELOPE_UNSTARTED = 0xFF000000;

extern int psg_channels_buf[PSG_BUF_LENGTH + 16];
extern int psg_buf_pointer[3];          // samples of the frame each channel has rendered
extern uint32_t psg_tone_start_time[3]; // sample time of each tone's phase 0
extern uint32_t psg_envelope_start_time;
extern uint32_t psg_time_of_last_vbl_for_writing;
extern uint32_t psg_time_of_next_vbl_for_writing;
extern uint32_t psg_n_samples_this_vbl;
extern uint8_t psg_noise[PSG_BUF_LENGTH];

void psg_write_buffer(int channel, uint32_t t);
uint32_t psg_quantize_time(int channel, uint32_t t);
uint32_t psg_adjust_envelope_start_time(uint32_t t, uint32_t new_period);
bool playing_samples();
int get_fixed_volume();
// Refills psg_noise from rand().
void psg_fill_noise();
// The capture record of a register write (the value as masked), when a capture is open.
void psg_capture_record(int reg, uint8_t value);
// While output plays, renders the channels a register write affects up to the write's
// sample time, then lets the new value take effect (tone phase, envelope restart).
void psg_render_up_to_now(int reg, uint8_t value);
// The fixed level of channel C (register 8+C) or, on the envelope, its resting level.
int psg_channel_resting_level(int c);

// psg_tables.cpp
extern const int psg_flat_volume_level[16];
extern const int psg_flat_volume_level2[16];
extern int psg_envelope_level[8][64];
extern int psg_envelope_level2[8][64];
extern uint16_t fixed_vol_3voices[16][16][16];  // [level C][level B][level A]

// sound_mix.cpp: the frame's mix into the output ring ---------------------------------------

extern int psg_voltage, psg_dv;  // output model state carried between frames
extern bool sound_first_vbl;

enum { SOUND_MODEL_CHIP = 1, SOUND_MODEL_CHIP_25KHZ = 2, SOUND_MODEL_EMU = 3 };

void AlterV(int model, int& v, int& dv, const int* target);
// Writes COUNT frames to DEST from the channel sums at SOURCE and the DMA pairs at DMA (held
// at the last pair before DMA_END), advancing all three.
void WriteSoundLoop(int model, uint8_t*& dest, int bytes_per_channel, int count, int& v,
                    int& dv, int*& source, uint16_t*& dma, const uint16_t* dma_end);
// The model the frame is mixed with, from sound_mode and the mixer register.
int sound_mix_model();
// One output value of CHANNEL from the model's level V and the DMA pair: DMA added and
// filtered, clamped to 0..0xFF00.
int sound_channel_value(int v, const uint16_t* pair, int channel);
// The YM level with the -6 dB gain of the Microwire's mix while DMA sound plays.
int sound_psg_level(int v);
int SoundLockBuffer(uint32_t start, uint32_t length, void** p1, uint32_t* l1, void** p2,
                    uint32_t* l2);
void SoundUnlock(void*, uint32_t, void*, uint32_t);

// dma_sound.cpp ----------------------------------------------------------------------------

constexpr int DMA_SOUND_BUFFER_LENGTH = 5200;
extern uint16_t dma_sound_channel_buf[DMA_SOUND_BUFFER_LENGTH + 16];

// microwire_filters.cpp: biquads of the Microwire tone and volume controls -------------------

struct TIirFilter {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double a0i = 1, a1 = 0, a2 = 0, b0 = 1, b1 = 0, b2 = 0;
  double freq = -1, q = -1, gain = -1;
  unsigned type = 0xFFFFFFFF;
  double FilterAudio(double x, double freq, double q, double gain_db, unsigned long type);
};
struct TIirVolume {
  TIirFilter f;
  double FilterAudio(double x, double gain_db) { return f.FilterAudio(x, 0, 0, gain_db, 0); }
};
struct TIirLowShelf {
  TIirFilter f;
  double FilterAudio(double x, double freq, double gain_db) {
    return f.FilterAudio(x, freq, 0, gain_db, 5);
  }
};
struct TIirHighShelf {
  TIirFilter f;
  double FilterAudio(double x, double, double) { return x; }
};
struct TIirLowPass {
  TIirFilter f;
  double FilterAudio(double x, double freq, double gain_db) {
    return f.FilterAudio(x, freq, 1.0, gain_db, 1);
  }
};
extern TIirVolume MicrowireVolume[2];
extern TIirLowShelf MicrowireBass[2];
extern TIirHighShelf MicrowireTreble[2];
extern TIirVolume PsgGain;
// Mixer and recording add DMA sound (and its filters) this frame.
bool sound_microwire_active();

// sound_output.cpp
extern bool rt_started;  // a stream is open and started
// Frames the callback has delivered since the stream started (written by its thread only).
extern std::atomic<uint32_t> rt_sound_buf_pointer;
void sound_reset_play_counter();

// sound_record.cpp ---------------------------------------------------------------------------

extern FILE* wav_file;
extern FILE* psg_capture_file;
extern int psg_capture_cycle_base;
void sound_record_to_wav(int samples, uint32_t start_time, int model, const int* source);
void psg_capture_check_boundary();
extern double speaker_last_count;  // the speaker count last sent, 0 after silence
// At every frame end: the internal speaker's tone.
void sound_internal_speaker_vbl();
// At every output start: opens the console for the speaker when wanted.
void sound_internal_speaker_start();
