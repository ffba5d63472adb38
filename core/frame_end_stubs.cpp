// Not yet built: the frame end's drawing, per-frame device work and pacing to real time.
// Frames run unpaced; pending host events are still handled so the user can stop a run.
#include "core/core.h"
#include "core/core_internal.h"

uint32_t timer;

// Not yet built: frame skip and speed measurement state.
void frame_pacing_run_start()
{
  timer = timeGetTime();
  osd_init_run(true);
}

// Not yet built: ending the locked frame and blitting it to the display.
void frame_end_show_frame() {}

// Not yet built: disk-change counters, automatic borders, resolution changes, shortcuts.
void frame_end_device_work() {}

// Up to 17 pending host events a frame; the frame-time limit is not yet built.
void frame_end_host_events()
{
  for (int j = 0; j <= 16; j++)
    if (PeekEvent() == 2) break;
}

// Not yet built: sleeping and busy-waiting until the frame's time, pause when inactive,
// disk-access fast forward.
void frame_end_wait() {}

// Not yet built: choosing the next drawn frame and restarting drawing.
void frame_end_next_drawn_frame() {}
