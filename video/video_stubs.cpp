// Not yet built: emulator detection's overscan fix and the on-screen display's run hooks.
#include "video/video.h"

int bad_drawing;
bool emudetect_overscans_fixed;

void osd_init_run(bool) {}
void osd_hide() {}
bool osd_is_on(bool) { return false; }
uint32_t osd_scroller_finish_time = 0;
void osd_draw_full_stop() {}
