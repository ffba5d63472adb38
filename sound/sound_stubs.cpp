// Sound state with its power-up values, and stand-ins for the parts of the sound chips not
// yet written.
#include "sound/sound.h"
#include "sound/sound_internal.h"

bool psg_always_capture_on_start = false;
bool sound_record = false;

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

// Not yet built: the output stream and the internal speaker.
void Sound_Start() {}

// Not yet built: the output stream, WAV recording and the internal speaker.
void Sound_Stop(bool) {}

// Not yet built: the frame's synthesis and mixing.
void Sound_VBL() {}

// Not yet built: YM register captures (no file is opened).
void psg_capture(bool, EasyStr) {}

// Not yet built: YM register captures (no capture is ever open).
void psg_capture_record(int, uint8_t) {}

// Not yet built: the output stream never plays, so no samples are rendered.
void psg_render_up_to_now(int, uint8_t) {}

void dma_sound_set_control(uint8_t control) {
  uint8_t old = dma_sound_control;
  dma_sound_control = control;
  if ((old ^ control) & 1) {
    dma_sound_start = next_dma_sound_start;
    dma_sound_end = next_dma_sound_end;
    dma_sound_fetch_address = dma_sound_start;
  }
  // Not yet built: catching up the lines of the frame already passed on a start, and the
  // MFP's sound-active input.
}

void dma_sound_set_mode(uint8_t mode) {
  dma_sound_mode = uint8_t(mode & 0x8F);
  dma_sound_freq = dma_sound_mode_to_freq[mode & 3];
  SampleRate = dma_sound_freq;
}

// Not yet built: the DMA sample clock and FIFO.
void dma_sound_fetch() {}
