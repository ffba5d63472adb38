// Event plans: the cycle of every scanline, video-counter reload and VBL event of a frame.
#include "core/core.h"
#include "core/core_internal.h"
#include "video/osd.h"

#include <cstring>

screen_event_struct event_plan_50hz[EVENT_PLAN_50HZ_SIZE];
screen_event_struct event_plan_60hz[EVENT_PLAN_60HZ_SIZE];
screen_event_struct event_plan_70hz[EVENT_PLAN_70HZ_SIZE];
screen_event_struct event_plan_boosted_50hz[EVENT_PLAN_50HZ_SIZE];
screen_event_struct event_plan_boosted_60hz[EVENT_PLAN_60HZ_SIZE];
screen_event_struct event_plan_boosted_70hz[EVENT_PLAN_70HZ_SIZE];

screen_event_struct* event_plan[8] = {
    event_plan_50hz,         event_plan_60hz,         event_plan_70hz,         nullptr,
    event_plan_boosted_50hz, event_plan_boosted_60hz, event_plan_boosted_70hz, nullptr};
screen_event_struct** const event_plan_boosted = event_plan + 4;

const int scanline_time_in_cpu_cycles_8mhz[4] = {512, 508, 224, 128};
int scanline_time_in_cpu_cycles[4] = {512, 508, 224, 128};
const int scanlines_above_screen[4] = {63, 34, 61, 16};

namespace {

const int plan_sizes[3] = {EVENT_PLAN_50HZ_SIZE, EVENT_PLAN_60HZ_SIZE, EVENT_PLAN_70HZ_SIZE};

// Scanline events every LINE cycles from FIRST, for j = 0 to LAST_J; the video counter reloads
// at RELOAD, 1544 cycles before the VBL event. CHECK_FIRST: whether entry 0 may be followed
// by the reload (the 72 Hz plan checks every entry, the 50/60 Hz plans from entry 1 on).
void build_plan(screen_event_struct* plan, int size, int first, int line, int last_j,
                int reload, int vbl, bool check_first)
{
  std::memset(static_cast<void*>(plan), 0, sizeof(screen_event_struct) * size);
  int n = 0;
  for (int j = 0; j <= last_j; j++) {
    int t = first + line * j;
    plan[n++] = {t, event_scanline};
    if ((j >= 1 || check_first) && t <= reload && reload < t + line)
      plan[n++] = {reload, event_start_vbl};
  }
  plan[n++] = {vbl, event_vbl_interrupt};
  plan[n].handler = nullptr;  // terminator
}

}  // namespace

int draw_routines_init()
{
  build_plan(event_plan_50hz, EVENT_PLAN_50HZ_SIZE, HblTiming, 512, 312, 158712, 160256, false);
  build_plan(event_plan_60hz, EVENT_PLAN_60HZ_SIZE, HblTiming, 508, 262, 132060, 133604, false);
  build_plan(event_plan_70hz, EVENT_PLAN_70HZ_SIZE, 200, 224, 500, 110680, 112224, true);
  event_plan[0] = event_plan_50hz;
  event_plan[1] = event_plan_60hz;
  event_plan[2] = event_plan_70hz;
  event_plan[4] = event_plan_boosted_50hz;
  event_plan[5] = event_plan_boosted_60hz;
  event_plan[6] = event_plan_boosted_70hz;
  osd_routines_init();
  return 1;
}

void prepare_cpu_boosted_event_plans()
{
  unsigned m = n_cpu_cycles_per_second / 1000000u;
  n_millions_cycles_per_sec = (int)m;
  for (int f = 0; f < 3; f++) {
    const screen_event_struct* src = event_plan[f];
    screen_event_struct* dest = event_plan_boosted[f];
    for (int i = 0; i < plan_sizes[f]; i++) {
      // 64-bit product: a plan time of 160256 at hundreds of MHz would overflow an int.
      dest[i].time = (int)((int64_t)m * src[i].time / 8);
      dest[i].handler = src[i].handler;
      if (src[i].handler == nullptr) break;
    }
  }
  for (int i = 0; i < 3; i++)
    scanline_time_in_cpu_cycles[i] = (int)(m * scanline_time_in_cpu_cycles_8mhz[i] / 8);
  for (int i = 0; i < 16; i++) {
    int64_t scaled = (int64_t)m * mfp_timer_8mhz_prescale[i];
    mfp_timer_prescale[i] = scaled > 8007 ? 1000 : (int)(scaled / 8);
  }
  mfp_init_timers();
  // Before the first init_timings there is no schedule to recompute.
  if (runstate == 0 && screen_event_pointer) prepare_event_again();
  CheckResetDisplay(false);
}
