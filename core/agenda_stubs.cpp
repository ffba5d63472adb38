// Not yet built: the agenda. The queue stays empty.
#include "core/core.h"

int agenda_length = 0;
int agenda_next_time = 0x7FFFFFFF;

void agenda_process() {}
