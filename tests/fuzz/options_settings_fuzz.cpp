// The options window's settings: any settings file loads into values the pages and the
// emulation can use, and saved settings load back to the same values.
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/options.h"
#include "dialogs/dialogs.h"
#include "fuzz/fuzz.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"
#include "support/config_store.h"
#include "video/draw.h"

// Turns each input into a settings file, loads it through TOptionBox and checks the result, then
// tests that saving is stable. Loading fills both the box's own members and engine globals, so
// current() gathers the two into one Values. The range checks read that copy or the globals
// directly. Afterwards the same box is saved and reloaded twice, and the two reloads are compared.
void fuzz::seeds(Seeds& out)
{
  const char* texts[] = {
      "[Options]\nCPUBoost=16000000\nRunSpeed=500\nSlowMotionSpeed=200\nMaxFastForward=100\n"
      "NewMemConf0=2\nNewMemConf1=2\nNewMonitorSel=1\nTOSSort=-3\nBrightness=20\nFrameSkip=2\n"
      "AutoSnapShotName=auto\n[Machine]\nSTType=1\nKeyboardLanguage=65537\nExMon=0\n"
      "[Sound]\nBits=16\nChannels=2\nWriteAhead=5\n[MIDI]\nPort_1_Type=4\nInSpeed=50\n",
      "[Options]\nNewMemConf0=9\nNewMonitorSel=-4\nTOSSort=7\nRunSpeed=0\nContrast=9999\n"
      "SoundLowQuality=1\nAutoSnapShotName=../up\n[Machine]\nSTType=300\nCart_Dir=/c\n"
      "[Sound]\nBits=0\nChannels=0\n[MIDI]\nPort_0_Type=77\n",
      "[Machine]\nExMon=1\nExMonWidth=2147483647\nExMonHeight=2147483647\nExMonPlanes=2147483647\n"
      "[Options]\nCPUBoost=-2147483648\nFrameSkip=2147483647\nRunSpeed=-2147483648\n",
      "[Machine]\nExMon=-2147483648\nExMonWidth=100000\nExMonHeight=3\nExMonPlanes=0\n"
      "[Sound]\nWriteAhead=2147483647\nBits=-2147483648\n",
      "[Machine]\nExMon=3\nExMonWidth=319\nExMonHeight=2049\nExMonPlanes=9\n",
  };
  for (const char* t : texts) out.push_back(Bytes(t, t + std::char_traits<char>::length(t)));
}

namespace {

// The strings are owned copies, so a snapshot stays unchanged when a later load overwrites the
// globals. The defaulted comparison covers every member, including ones added later.
struct Values {
  int boost, run, slow, ff, frameskip, bright, cont, ahead, bits, channels, model, sort;
  int mem0, mem1, mon, ports[3];
  std::string name, rom;
  bool operator==(const Values&) const = default;
};

// The braces fill Values by position, so the order here must follow the declaration order.
// Swapping two integers would still compile and make a check test the wrong setting.
Values current(const TOptionBox& box)
{
  return Values{int(n_cpu_cycles_per_second), run_speed_ticks_per_second, slow_motion_speed,
                fast_forward_max_speed, frameskip, brightness, contrast,
                psg_write_n_screens_ahead, sound_num_bits, sound_num_channels,
                VQXOption.STModel, box.TOSSort, box.NewMemConf0, box.NewMemConf1,
                box.NewMonitorSel, {STPort[0].Type, STPort[1].Type, STPort[2].Type},
                AutoSnapShotName.c_str(), box.NewROMFile.c_str()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  RunDir = WriteDir = fuzz::scratch_dir().c_str();
  const std::string path = fuzz::scratch_file("plixa.ini", data, size);
  TOptionBox box;
  {
    ConfigStoreFile store(path.c_str());
    box.LoadData(true, &store, nullptr);
  }
  const Values v = current(box);
  fuzz::check(v.run >= 100 && v.run <= 2000 && v.slow >= 10 && v.slow <= 800 && v.ff >= 0,
              "a speed outside its slider");
  fuzz::check(v.frameskip >= 1 && v.frameskip <= 8 && v.ahead >= 1 && v.ahead <= 40,
              "frame skip or write-ahead out of range");
  fuzz::check(v.bright >= -128 && v.bright <= 128 && v.cont >= -128 && v.cont <= 128,
              "brightness or contrast out of range");
  fuzz::check(sound_bytes_per_sample > 0, "frames of no bytes");
  fuzz::check(v.model <= 3, "no such machine model");
  fuzz::check(v.sort == 0 || v.sort == 1 || v.sort == 2 || v.sort == -3, "no such TOS sort");
  // A mem0 of -1 stands for no pending change and leaves mem1 unchecked. Otherwise both must be 0
  // to 4, so the second seed's NewMemConf0=9 must not survive loading.
  fuzz::check((v.mem0 == -1 || (v.mem0 <= 4 && v.mem1 >= 0 && v.mem1 <= 4)) && v.mon >= -1 &&
                  v.mon <= 8,
              "a pending change outside its table");
  // A slash could lead out of the folder, as in the seed's "../up", and an empty name would leave
  // no file to write.
  fuzz::check(std::strchr(AutoSnapShotName.c_str(), '/') == nullptr && AutoSnapShotName.NotEmpty(),
              "the automatic state leaves the write folder");
  fuzz::check(n_cpu_cycles_per_second >= CpuNormalHz && n_cpu_cycles_per_second <= 128000000,
              "CPU clock out of range");
  // The size limits hold even when extended_monitor is 0. The last seed sits just past them, with
  // width 319, height 2049 and 9 planes.
  fuzz::check(extended_monitor >= 0 && extended_monitor <= 2 && em_width >= 320 && em_width <= 2048 &&
                  em_height >= 200 && em_height <= 2048 && em_planes >= 1 && em_planes <= 8,
              "an extended monitor the picture cannot hold");

  // A save loads back to itself. (The first one may still move: [Options] StType sets the
  // model without the switch that [Machine] STType makes, and the save writes both alike.)
  const std::string copy = fuzz::scratch_path("saved.ini");
  // This empty value is never compared: round 0 only replaces it with the first reload.
  Values last{};
  for (int round = 0; round < 2; round++) {
    // Without the removal, a key that SaveData fails to write could still be found from the round
    // before, hiding the loss.
    std::remove(copy.c_str());
    {
      ConfigStoreFile store(copy.c_str());
      box.SaveData(true, &store);
      // Closed before the second store opens the same path, so that the reload comes from the file
      // and not from this store's memory.
      store.Close();
    }
    ConfigStoreFile store(copy.c_str());
    box.LoadData(true, &store, nullptr);
    if (round == 1) fuzz::check(current(box) == last, "saved settings load back otherwise");
    last = current(box);
  }
  return 0;
}
