// Not yet built: emulator detection's overscan fix and the on-screen display's run hooks.
#include "video/video.h"

int bad_drawing;
bool emudetect_overscans_fixed;

void osd_init_run(bool) {}
void osd_draw_full_stop() {}
