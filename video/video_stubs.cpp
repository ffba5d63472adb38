// Not yet built: the X11 display output, emulator detection's overscan fix and the on-screen
// display's run hooks. The least that keeps frames running headless: no display, nothing
// drawn over the picture.
#include "video/video.h"

PlixaDisplay Disp;

int bad_drawing;
bool FullScreen;
bool FSDoVsync;
bool emudetect_overscans_fixed;

void PlixaDisplay::RunStart(bool) {}
void PlixaDisplay::RunEnd(bool) {}
void PlixaDisplay::VSync() {}

void osd_init_run(bool) {}
void osd_draw_full_stop() {}
