// An audio library with a fixed device list, in place of the host's: it counts the output's
// starts and stops. Install it with sound_library = &fake_sound::library, then InitSound().
#pragma once

#include <vector>

#include "sound/sound.h"

namespace fake_sound {

inline std::vector<SoundOutputDevice> devices;
inline int starts = 0, stops = 0;

inline int Init()
{
  UseSound = 2;
  return 0;
}
inline void Release() {}
inline int Start(int, int)
{
  starts++;
  return 0;
}
inline void Free(bool) { stops++; }
inline std::vector<SoundOutputDevice> List() { return devices; }
inline const TSoundLibrary library = {Init, Release, Start, Free, List};

}  // namespace fake_sound
