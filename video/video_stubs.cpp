// Not yet built: the on-screen display's run hooks.
#include "video/video.h"

int bad_drawing;

void osd_init_run(bool) {}
void osd_draw_full_stop() {}
