// Not yet built: the frame end's drawing, per-frame device work and pacing to real time.
// Frames run unpaced; pending host events are still handled so the user can stop a run.
#include "core/core.h"
#include "core/core_internal.h"

uint32_t timer;

void frame_pacing_run_start()
{
  timer = timeGetTime();
  osd_init_run(true);
}

void frame_end_show_frame() {}

void frame_end_device_work() {}

void frame_end_pacing()
{
  for (int j = 0; j <= 16; j++)
    if (PeekEvent() == 2) break;
}

void frame_end_next_drawn_frame() {}
