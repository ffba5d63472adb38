// The Sound page's actions and WAV recording. Every change that the output must see restarts
// it: Sound_Stop closes a recording in progress, so any restart also ends the recording, and
// the record button follows through sound_record_ended.
#include <strings.h>

#include <cstring>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "support/host.h"

// Applies the Sound page's choices to the shared sound settings, fills the lists that the page
// shows, and switches WAV recording on and off. No widget is touched here: the methods change
// globals such as sound_mode and x_sound_lib, then report through the callbacks in
// options_pages_x, each tested before its call so that the code also runs with none installed.
// Setters that alter the output stop it, write the globals and start it again, in that order. The
// lists travel as OptionItems, whose select is a row position and not an item's value.
TOptionPagesX options_pages_x{};

// The first item with this value wins; -1 means that none has it, and callers then fall back to a
// row of their own choice.
int OptionItems::IndexOf(int value) const
{
  for (size_t i = 0; i < items.size(); i++) {
    if (items[i].second == value) return int(i);
  }
  return -1;
}

// A name match, ignoring case, beats the default device, and 0 is the last resort. The result is a
// device index, not a position in the vector: with "usb" at index 3 and the default at 5, the name
// "USB" gives 3 and an unknown name gives 5.
int TOptionBox::ChooseSoundDevice(const std::vector<SoundOutputDevice>& devices,
                                  const char* name)
{
  int by_name = -1, by_default = -1;
  for (const SoundOutputDevice& d : devices) {
    if (strcasecmp(d.name.c_str(), name) == 0) by_name = d.index;
    if (d.is_default) by_default = d.index;
  }
  return by_name >= 0 ? by_name : by_default >= 0 ? by_default : 0;
}

void TOptionBox::FillSoundDevicesDD()
{
  SoundDevices = OptionItems();
  if (UseSound == 2) {
    const std::vector<SoundOutputDevice> devices = SoundListOutputDevices();
    for (const SoundOutputDevice& d : devices) SoundDevices.items.push_back({d.name, d.index});
    if (!devices.empty()) {
      // The device index is turned into a row here. The last resort 0 may belong to no listed
      // device, so -1 has to be caught before it is used as a subscript.
      SoundDevices.select = SoundDevices.IndexOf(ChooseSoundDevice(devices, sound_device_name));
      if (SoundDevices.select < 0) SoundDevices.select = 0;
      // The stored name follows the row really selected, so a name that is no longer listed is
      // replaced.
      sound_device_name = SoundDevices.items[size_t(SoundDevices.select)].first;
    }
    // With no output device the list stays empty and the stored name is kept for later.
  } else {
    SoundDevices.items.push_back({Translation("None"), 0});
    SoundDevices.select = 0;
  }

  SoundFormats = OptionItems();
  // Values hold the bits per sample in the low byte and the channels in the next: 0x208 is 2 * 256
  // + 8, two channels of 8 bits. 0x10000 marks unsigned samples.
  SoundFormats.items.push_back({Translation("8-Bit Mono"), 0x108});
  SoundFormats.items.push_back({Translation("8-Bit Stereo"), 0x208});
  if (x_sound_lib == 2) {
    SoundFormats.items.push_back({Translation("8-Bit Mono Unsigned"), 0x10108});
    SoundFormats.items.push_back({Translation("8-Bit Stereo Unsigned"), 0x10208});
  }
  SoundFormats.items.push_back({Translation("16-Bit Mono"), 0x110});
  SoundFormats.items.push_back({Translation("16-Bit Stereo"), 0x210});
  const int format = sound_num_channels * 256 + sound_num_bits;
  SoundFormats.select = SoundFormats.IndexOf(format + (rt_unsigned_8bit ? 0x10000 : 0));
  // The unsigned flag can be set while no unsigned row fits, as with 16 bits or another library,
  // so the search is repeated without it.
  if (SoundFormats.select < 0) SoundFormats.select = SoundFormats.IndexOf(format);

  if (options_pages_x.SoundListsChanged) options_pages_x.SoundListsChanged();
}

void TOptionBox::SetRecord(bool on)
{
  if (!on && sound_record) {
    sound_record_close_file();
    sound_record = false;
  } else if (on && !sound_record) {
    // The button shows as on while the questions below are open; UpdateRecordBut at the end puts
    // it back if the recording is refused.
    if (options_pages_x.RecordButChanged) options_pages_x.RecordButChanged(true);
    bool go = true;
    // The recording is fed by the output mix: without it a file would only get its header.
    if (const char* missing = sound_output_missing()) {
      Alert(Translation(missing).c_str(), Translation("WAV Recording Error").c_str(),
            MB_ICONEXCLAMATION);
      go = false;
    } else if (RecordWarnOverwrite && GetFileAttributes(WAVOutputFile) != HOST_ATTR_INVALID) {
      go = Alert(WAVOutputFile + "\n\n" +
                     Translation("This file already exists, would you like to overwrite it?"),
                 Translation("Record Over?"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    if (go) {
      // The clock is read after the questions, so the time spent answering does not eat into the
      // 100 ms before the start time.
      timer = timeGetTime();
      sound_record_start_time = timer + 100;
      sound_record = true;
      sound_record_open_file();
    }
  }
  UpdateRecordBut();
}

void TOptionBox::UpdateRecordBut()
{
  if (options_pages_x.RecordButChanged) options_pages_x.RecordButChanged(sound_record);
}

void TOptionBox::SoundModeChange(int mode, bool remember, bool)
{
  Sound_Stop(true);
  sound_mode = mode;
  // Mode 0 is not remembered: going from 2 to 0 leaves sound_last_mode at 2.
  if (remember && mode != 0) sound_last_mode = mode;
  if (IsVisible() && options_pages_x.SoundModeShown) options_pages_x.SoundModeShown(sound_mode);
  Sound_Start();
}

void TOptionBox::ChangeSoundFormat(int bits, int channels)
{
  Sound_Stop(true);
  sound_num_bits = bits;
  sound_num_channels = channels;
  // This counts all channels together: 16 bits in stereo give 2 * (16 / 8) = 4 bytes.
  sound_bytes_per_sample = channels * (bits / 8);
  Sound_Start();
}

// The old library is stopped and released while x_sound_lib still names it. The lists are refilled
// before the restart because they depend on the new library and may change sound_device_name.
void TOptionBox::SoundLibraryPicked(int lib)
{
  Sound_Stop(true);
  SoundRelease();
  x_sound_lib = lib;
  InitSound();
  FillSoundDevicesDD();
  Sound_Start();
}

void TOptionBox::SoundDevicePicked(const char* name)
{
  sound_device_name = name;
  // Setting the current mode again serves only to restart the output; with remember false,
  // sound_last_mode stays as it is.
  SoundModeChange(sound_mode, false, false);
}

void TOptionBox::SoundFormatPicked(int value)
{
  // Only library 2 lists signed and unsigned 8-bit rows separately, so only there does a plain
  // value clear the flag.
  if (value & 0x10000) rt_unsigned_8bit = true;
  else if (x_sound_lib == 2) rt_unsigned_8bit = false;
  // The masks drop the flag bit: 0x10208 gives 8 bits and 2 channels.
  ChangeSoundFormat(value & 0xFF, (value >> 8) & 0xFF);
}

void TOptionBox::InternalSpeakerToggled()
{
  if (sound_internal_speaker) internal_speaker_sound_by_period(0);
  sound_internal_speaker = !sound_internal_speaker;
}

void GUIUpdateInternalSpeakerBut()
{
  if (options_pages_x.InternalSpeakerShown) options_pages_x.InternalSpeakerShown(false);
}

void TOptionBox::WAVFileChosen(const char* path)
{
  // An empty path leaves the earlier file and folder in place.
  if (!*path) return;
  WAVOutputFile = path;
  const char* slash = strrchr(path, '/');
  WAVOutputDir = slash ? EasyStr(path).Lefts(int(slash - path)) : EasyStr("");
}

OptionItems TOptionBox::FrequencyItems()
{
  OptionItems list;
  // A non-zero sound_comline_freq gets the first row. If it equals one of the fixed rates it is
  // listed twice, and IndexOf selects this first one.
  if (sound_comline_freq) list.items.push_back({EasyStr(sound_comline_freq) + "Hz",
                                                sound_comline_freq});
  for (int rate : {50066, 44100, 25033, 22050}) list.items.push_back({EasyStr(rate) + "Hz", rate});
  list.select = list.IndexOf(sound_chosen_freq);
  if (list.select < 0) list.select = 0;
  return list;
}

OptionItems TOptionBox::DelayItems()
{
  OptionItems list;
  // The text shows n * 20 but the value is n itself: 3 is listed as 60 milliseconds. A setting
  // outside 1 to 40 selects the first row without being changed.
  for (int n = 1; n <= 40; n++)
    list.items.push_back({EasyStr(n * 20) + " " + Translation("Milliseconds"), n});
  list.select = list.IndexOf(psg_write_n_screens_ahead);
  if (list.select < 0) list.select = 0;
  return list;
}
