// Not yet built: emulator detection's overscan fix.
#include "video/video.h"

int bad_drawing;
bool emudetect_overscans_fixed;

