// Sound: the YM2149, STE DMA sound with its Microwire controls, the output stream and recording.
#pragma once

#include <cstdint>
#include <vector>

#include "support/easystr.h"

// Run control -------------------------------------------------------------------------------

// Starts output for a run: the internal-speaker device when enabled, then the output stream
// unless it is already playing, in fast forward or slow motion, or emulation is not running.
// 0 when started, not wanted or already playing; 1 when it cannot start now.
int Sound_Start();
// Stops output: closes a WAV recording, silences the internal speaker, stops the stream.
void Sound_Stop(bool quitting);
// Once per emulated frame, from the VBL event: speaker tone, YM capture, the frame's YM
// samples into the output ring, DMA sound padding. 1 when no library is in use.
int Sound_VBL();

// YM register capture: closes any open capture; with start set opens FILE and begins one.
// False when the capture that ends could not be written (an older file of its name is left as it
// was) or the new one cannot be made.
bool psg_capture(bool start, EasyStr file);
extern bool psg_always_capture_on_start;  // capture every run to "test.stym"
extern bool sound_record;                 // output is being recorded to a WAV file

// YM2149 --------------------------------------------------------------------------------------

extern uint8_t psg_reg[16];    // registers as last written, masked to their width
extern int psg_reg_select;     // selected register; above 15 selects nothing
extern uint8_t psg_reg_data;   // what a read of the data port returns

// For every data write with REG 0-15, before VALUE is stored in psg_reg[REG]: masks VALUE in
// place to the register's width (1, 3, 5, 13: 4 bits; 6, 8, 9, 10: 5 bits); for registers
// 0-13 that change (13 always) records the write in a capture and brings the samples up to now.
void psg_set_reg(int reg, uint8_t old, uint8_t& value);

// STE DMA sound and Microwire ------------------------------------------------------------------

// FF8901 write (bit 0 play, bit 1 loop). A start or stop reloads the frame being played from
// the next-frame registers.
void dma_sound_set_control(uint8_t control);
// FF8921 write: mode AND 0x8F (bit 7 mono, bits 0-1 rate), sets dma_sound_freq and SampleRate.
void dma_sound_set_mode(uint8_t mode);
// Once per scanline while dma_sound_on_this_screen: runs the sample clock for one line and
// moves samples from the FIFO into the frame's channel buffer.
void dma_sound_fetch();

extern const int dma_sound_mode_to_freq[4];  // 6258, 12517, 25033, 50066 Hz

extern uint8_t dma_sound_control;  // bit 0 playing, bit 1 loop
extern uint8_t dma_sound_mode;     // as kept: written value AND 0x8F; 0x80 after reset
// 24-bit ST addresses: the frame as written, the frame being played, the next word to fetch.
extern uint32_t next_dma_sound_start, next_dma_sound_end;
extern uint32_t dma_sound_start, dma_sound_end;
extern uint32_t dma_sound_fetch_address;
extern int dma_sound_freq;  // Hz
extern double SampleRate;   // the rate the Microwire filters are designed for

// LMC1992 settings decoded from Microwire commands.
extern int dma_sound_mixer;                          // 0-3
extern int dma_sound_volume;                         // master, 0-40
extern int dma_sound_l_volume, dma_sound_r_volume;   // 0-20
extern int dma_sound_l_top_val, dma_sound_r_top_val; // fetch-time scale out of 128
extern int dma_sound_bass, dma_sound_treble;         // 0-12, 6 is flat
extern uint16_t MicroWire_Mask, MicroWire_Data;

// The sample pair being output, high byte left, low byte right, stored unsigned.
extern uint16_t dma_sound_last_word;
// The four-word sample FIFO.
extern uint16_t dma_sound_internal_buf[4];
extern int dma_sound_internal_buf_len;

// Per-frame DMA state.
extern int dma_sound_on_this_screen;  // DMA sound is active in this frame
extern int dma_sound_output_countdown;
extern int dma_sound_samples_countdown;
extern int dma_sound_channel_buf_last_write_t;

// The current DMA output pair (0..16320 each) as the mixer adds it.
void dma_sound_get_last_sample(uint16_t* left, uint16_t* right);
// Microwire bass and volume on an output VALUE of CHANNEL (0 left, 1 right), when enabled.
void Microwire(int channel, int& value);

// Sound output ----------------------------------------------------------------------------------

// sound_output.cpp
extern int x_sound_lib;   // library from the settings: 0 none, 2 RtAudio (1 starts none)
extern int UseSound;      // library in use: 0 none, 2 RtAudio
extern int sound_last_mode;  // the mode the mute toggle returns to
extern int sound_mode;    // 0 mute, 1 monitor speaker, 2 direct, 3 sharp STFM samples (4 too)
extern int sound_last_mode;    // the non-zero mode the mute toggle returns to
extern int sound_time_method;  // 0 write cursor, 2 clock (stored only)
extern int sound_freq;    // output rate in Hz
extern int sound_chosen_freq;   // requested rate
extern int sound_num_bits;      // 8 or 16
extern int sound_num_channels;  // 1 or 2
extern int sound_bytes_per_sample;  // bytes per frame
extern bool sound_low_quality;      // sound_freq < 35000
extern int sound_buffer_length;     // frames in the ring
extern int psg_write_n_screens_ahead;  // emulated frames written ahead of the play position
extern EasyStr sound_device_name;      // empty: the default output device
extern int rt_buffer_size;             // frames per callback requested
extern bool rt_unsigned_8bit;          // pass 8-bit frames unsigned

constexpr int X_SOUND_BUF_LEN_BYTES = 200000;
extern uint8_t x_sound_buf[X_SOUND_BUF_LEN_BYTES + 16];

// Releases any library, then creates the one x_sound_lib names. Returns 1.
int InitSound();
void SoundRelease();
// Opens the output and fills the ring with the two fill bytes; 0 on success.
int SoundStartBuffer(int fill_left, int fill_right);
void XSoundInitBuffer(int fill_left, int fill_right);
bool SoundActive();
uint32_t SoundGetTime();  // frames the device has consumed since the stream started
// Releases the library and returns CODE; the message is not shown.
unsigned int SoundError(const char* message, unsigned int code);
// Copies FRAMES frames from the ring at the play position to OUT and advances the play
// counter: the body of the audio callback.
void sound_ring_copy_out(uint8_t* out, unsigned int frames);

// Why no output mix runs, and so nothing can be recorded: a text to translate, or null when
// the output plays or can start (a device is there and the output type is not mute).
const char* sound_output_missing();

// One output device of the audio library: its index, name and whether it is the default output.
struct SoundOutputDevice {
  int index;
  EasyStr name;
  bool is_default;
};
// The devices of the library in use that have output channels, in index order; a device the
// library cannot describe is left out. Empty while no library is in use.
std::vector<SoundOutputDevice> SoundListOutputDevices();

// The host audio library behind the output. The headless library has none (sound output
// never starts); the program installs the RtAudio back end at start-up.
struct TSoundLibrary {
  int (*Init)();                            // 0 when a device was found and opened
  void (*Release)();
  int (*StartBuffer)(int fill_left, int fill_right);  // 0 when the stream runs
  void (*FreeBuffer)(bool all);
  std::vector<SoundOutputDevice> (*ListDevices)();  // may be null: no devices
};
extern const TSoundLibrary* sound_library;  // null: no library

// sound_rtaudio.cpp, the RtAudio back end (host library only). Rt_Callback is the library's
// callback, on its own thread.
void sound_use_rtaudio();  // installs the back end as sound_library
int Rt_Init();
void Rt_Release();
int Rt_StartBuffer(int fill_left, int fill_right);
void Rt_FreeBuffer(bool all);
std::vector<SoundOutputDevice> Rt_ListDevices();
int Rt_Callback(void* out, void* in, unsigned int frames, double time, unsigned int status,
                void* user);

// Recording and the internal speaker --------------------------------------------------------

// sound_record.cpp
extern EasyStr WAVOutputFile;
extern uint32_t sound_record_start_time;  // timeGetTime ms from which samples are written
extern bool sound_internal_speaker;
extern int console_device;                // /dev/console, -1 when not open
// Called whenever a recording ends or fails to start (the record button follows sound_record).
extern void (*sound_record_ended)();
void sound_record_open_file();
// The shell's hook: the internal-speaker option went off because the console cannot be opened.
void GUIUpdateInternalSpeakerBut();
bool sound_record_close_file();  // false: not written, an older file is left as it was
void internal_speaker_sound_by_period(int count);
void SoundStopInternalSpeaker();
