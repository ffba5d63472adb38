// The headless library has no audio device: with no library installed, sound output never
// starts.
#include "sound/sound.h"

const TSoundLibrary* sound_library = nullptr;
