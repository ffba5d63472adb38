// Not yet built: the on-screen display. Its frame hooks do nothing until it exists.
#include "video/draw.h"

void osd_draw_begin() {}
void osd_draw() {}
void osd_draw_end() {}
void osd_init_draw_static() {}
