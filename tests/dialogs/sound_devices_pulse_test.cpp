// The Sound page's device list from the real audio library: RtAudio on ALSA, whose default
// device the pulse fixture routes to a PulseAudio null sink.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogs/dialogs.h"
#include "sound/sound.h"

namespace {

TEST(SoundDevices, TheLibraryListsOutputDevicesAndAStoredNameIsFoundInAnyCase) {
  const char* dir = getenv("PLIXA_PULSE_DIR");
  if (!dir) GTEST_SKIP() << "PLIXA_PULSE_DIR is not set (run through ctest)";
  const std::string pulse = dir;
  setenv("ALSA_CONFIG_PATH", ("/usr/share/alsa/alsa.conf:" + pulse + "/asoundrc").c_str(), 1);
  setenv("PULSE_SERVER", ("unix:" + pulse + "/run/native").c_str(), 1);
  setenv("PULSE_RUNTIME_PATH", (pulse + "/run").c_str(), 1);
  setenv("HOME", pulse.c_str(), 1);

  sound_use_rtaudio();
  x_sound_lib = 2;
  sound_device_name = "";
  InitSound();
  ASSERT_EQ(UseSound, 2) << "no audio library";
  OptionBox.FillSoundDevicesDD();
  ASSERT_FALSE(OptionBox.SoundDevices.items.empty()) << "no output device listed";
  ASSERT_GE(OptionBox.SoundDevices.select, 0);
  const std::string chosen = sound_device_name.c_str();
  EXPECT_EQ(chosen, OptionBox.SoundDevices.items[size_t(OptionBox.SoundDevices.select)].first.c_str());
  EXPECT_EQ(OptionBox.SoundFormats.items.size(), 6u) << "RtAudio adds the unsigned formats";

  // The last listed device, stored in upper case, is still the one chosen.
  const auto& last = OptionBox.SoundDevices.items.back();
  sound_device_name = EasyStr(last.first).UpperCase();
  OptionBox.FillSoundDevicesDD();
  EXPECT_EQ(OptionBox.SoundDevices.items[size_t(OptionBox.SoundDevices.select)].second,
            OptionBox.SoundDevices.items.back().second);
  EXPECT_STREQ(sound_device_name.c_str(), OptionBox.SoundDevices.items.back().first.c_str());

  SoundRelease();
  sound_library = nullptr;
}

}  // namespace
