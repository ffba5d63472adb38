// Not yet built: the on-screen display's scrolling notices. Notices posted by the processor's
// crash handler are dropped.
#include "cpu/neighbours.h"

void osd_start_scroller(char*) {}
