// Side outputs of the sound: WAV recording of the final mix, captures of every YM2149
// register change with its CPU time, and the loudest YM tone on the PC's internal speaker.
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "core/core.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "sound/sound_internal.h"
#include "support/host.h"
#include "support/safe_file.h"

// Each output here is switched by its own state: wav_file and psg_capture_file are null while
// idle, and console_device is -1 while closed. The mixer hands each frame to sound_record_to_wav
// before consuming it, register writes arrive through psg_capture_record, and the frame end drives
// the speaker and the capture's time markers. The streams come from the two SafeFileWriter
// objects, so a file is finished with Commit rather than closed through its pointer.
bool sound_record = false;
uint32_t sound_record_start_time = 0;
EasyStr WAVOutputFile = "st.wav";  // the shell puts it in the write folder
FILE* wav_file = nullptr;
void (*sound_record_ended)() = nullptr;

bool psg_always_capture_on_start = false;
FILE* psg_capture_file = nullptr;
int psg_capture_cycle_base = 0;

bool sound_internal_speaker = false;
int console_device = -1;

double speaker_last_count = 0;

namespace {

// Recordings replace their file only once complete.
SafeFileWriter wav_writer, psg_capture_writer;

// Writes the low byte first whatever the host's byte order: 0x2149 goes out as 49 21.
void put16(FILE* f, unsigned v)
{
  fputc(int(v & 0xFF), f);
  fputc(int((v >> 8) & 0xFF), f);
}

void put32(FILE* f, uint32_t v)
{
  put16(f, v & 0xFFFF);
  put16(f, v >> 16);
}

}  // namespace

// WAV recording -------------------------------------------------------------------------------

void sound_record_open_file()
{
  if (wav_file) return;
  wav_file = wav_writer.Open(WAVOutputFile.c_str()) ? wav_writer.Stream() : nullptr;
  if (!wav_file) {
    Alert(Translation("Could not open WAV file for writing").c_str(),
          Translation("WAV Recording Error").c_str(), MB_ICONEXCLAMATION);
    // Cleared before the hook runs, since the record button reads it there.
    sound_record = false;
    if (sound_record_ended) sound_record_ended();
    return;
  }
  // The sizes and the format are filled in at close.
  static const uint8_t header[44] = {'R', 'I', 'F', 'F', ' ', ' ', ' ', ' ', 'W', 'A', 'V',
                                     'E', 'f', 'm', 't', ' ', 16,  0,   0,   0,   1,   0,
                                     0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                     0,   0,   0,   'd', 'a', 't', 'a', ' ', ' ', ' ', ' '};
  fwrite(header, 1, sizeof header, wav_file);
}

bool sound_record_close_file()
{
  if (!wav_file) return true;
  fflush(wav_file);
  long size = ftell(wav_file);
  // Covers a failed ftell, whose -1 would otherwise wrap in the unsigned sizes below.
  if (size < 44) size = 44;
  fseek(wav_file, 4, SEEK_SET);
  // The RIFF size leaves out its own first 8 bytes and the data size the whole 44-byte header: a
  // 100044-byte file stores 100036 here and 100000 at offset 40.
  put32(wav_file, uint32_t(size - 8));
  fseek(wav_file, 22, SEEK_SET);
  // The format is read at close, so rate, channels and sample width must not change while a
  // recording is open.
  put16(wav_file, unsigned(sound_num_channels));
  put32(wav_file, uint32_t(sound_freq));
  put32(wav_file, uint32_t(sound_freq * sound_bytes_per_sample));
  put16(wav_file, unsigned(sound_bytes_per_sample));
  put16(wav_file, unsigned(sound_num_bits));
  fseek(wav_file, 40, SEEK_SET);
  put32(wav_file, uint32_t(size - 44));
  // Reset before the hook and the commit, so a second close returns at once.
  wav_file = nullptr;
  sound_record = false;
  if (sound_record_ended) sound_record_ended();
  if (wav_writer.Commit()) return true;
  Alert(Translation("Could not write the WAV file; an older one is left as it was").c_str(),
        Translation("WAV Recording Error").c_str(), MB_ICONEXCLAMATION);
  return false;
}

void sound_record_to_wav(int samples, uint32_t, int model, const int* source)
{
  // The signed difference holds across a wrap of the millisecond timer. Sound_Start sets the start
  // time 200 ms ahead, and frames before it are dropped.
  if (!wav_file || int32_t(timer - sound_record_start_time) < 0) return;
  // The same model, gain and filters as the output mix, from copies of its state.
  int v = psg_voltage, dv = psg_dv;
  const uint16_t* dma = dma_sound_channel_buf;
  const uint16_t* dma_end = dma_sound_channel_buf + (dma_sound_channel_buf_last_write_t > 2
                                                         ? dma_sound_channel_buf_last_write_t
                                                         : 2);
  for (int i = 0; i < samples && i < PSG_BUF_LENGTH; i++) {
    AlterV(model, v, dv, source + i);
    int level = sound_psg_level(v);
    for (int ch = 0; ch < sound_num_channels; ch++) {
      int value = sound_channel_value(level, dma, ch);
      if (sound_num_bits == 8) {
        fputc(value >> 8, wav_file);
      } else {
        put16(wav_file, unsigned(value ^ 0x8000));
      }
    }
    if (dma + 2 < dma_end) dma += 2;
  }
}

// YM register capture ---------------------------------------------------------------------------

bool psg_capture(bool start, EasyStr file)
{
  bool ok = true;
  // One writer serves all captures, so the running one is committed before the next is opened.
  if (psg_capture_file) {
    psg_capture_file = nullptr;
    ok = psg_capture_writer.Commit();
    if (!ok) printf("Could not write the YM capture file; an older one is left as it was\n");
  }
  if (!start) return ok;
  if (!psg_capture_writer.Open(file.c_str())) return false;
  psg_capture_file = psg_capture_writer.Stream();
  put16(psg_capture_file, 0x2149);
  put32(psg_capture_file, 22);
  put16(psg_capture_file, 1);
  // The starting values of registers 0-13, on which the recorded changes build. They bring the
  // header to 2 + 4 + 2 + 14 = 22 bytes.
  fwrite(psg_reg, 1, 14, psg_capture_file);
  psg_capture_cycle_base = time_now();
  // May be false although the new capture is running, when the one before it could not be written.
  return ok;
}

void psg_capture_check_boundary()
{
  if (!psg_capture_file) return;
  if (time_diff(time_now(), psg_capture_cycle_base) >= int(n_cpu_cycles_per_second)) {
    // The base moves by exactly one second, not to the current time, so lateness does not add up.
    // The marker has the 6 bytes of an ordinary record, with 0xFF where a register number would
    // be.
    psg_capture_cycle_base = time_add(psg_capture_cycle_base, int(n_cpu_cycles_per_second));
    put32(psg_capture_file, 0);
    fputc(0xFF, psg_capture_file);
    fputc(0xFF, psg_capture_file);
  }
}

void psg_capture_record(int reg, uint8_t value)
{
  if (!psg_capture_file) return;
  // Checked first so that a due marker precedes the record: at 8000000 cycles a second, a write
  // 8000100 cycles after the base gives a marker, then a time of 100.
  psg_capture_check_boundary();
  uint32_t t = uint32_t(time_diff(time_now(), psg_capture_cycle_base));
  // Times are kept on an 8 MHz clock.
  if (n_millions_cycles_per_sec != 8 && n_millions_cycles_per_sec > 0)
    t = t * 8 / uint32_t(n_millions_cycles_per_sec);
  put32(psg_capture_file, t);
  fputc(reg, psg_capture_file);
  fputc(value, psg_capture_file);
}

// Internal speaker ------------------------------------------------------------------------------

void internal_speaker_sound_by_period(int count)
{
  if (console_device >= 0) ioctl(console_device, KIOCSOUND, count);
}

void SoundStopInternalSpeaker() { internal_speaker_sound_by_period(0); }

void sound_internal_speaker_start()
{
  if (!sound_internal_speaker || console_device >= 0) return;
  console_device = open("/dev/console", O_RDONLY | O_NONBLOCK);
  if (console_device < 0) {
    printf("Couldn't open console for internal speaker output\n");
    // With the option off, later starts do not try the console again.
    sound_internal_speaker = false;
    GUIUpdateInternalSpeakerBut();
  }
}

void sound_internal_speaker_vbl()
{
  if (!sound_internal_speaker) return;
  // The loudest enabled tone; the first channel wins a tie.
  int best = -1, best_level = 0;
  for (int c = 0; c < 3; c++) {
    // A set bit in register 7 turns that channel's tone off.
    if (psg_reg[7] & (1 << c)) continue;
    // Bit 4, the envelope switch, is masked out, so a channel set to 16 counts as level 0 and is
    // not chosen.
    int level = psg_reg[8 + c] & 15;
    if (level > best_level) best = c, best_level = level;
  }
  if (best < 0) {
    SoundStopInternalSpeaker();
    speaker_last_count = 0;
    return;
  }
  // The PC timer's 1.193 MHz against the YM's 125 kHz tone clock.
  double count = ((psg_reg[2 * best + 1] & 15) * 256 + psg_reg[2 * best]) * 9.545448;
  if (count != speaker_last_count) {
    speaker_last_count = count;
    internal_speaker_sound_by_period(int(count));
  }
}
