// Paced cost: the free TOS of the shared data idling at its desktop on an STE, paced to real
// time through the program's own run loop, X display output and event handling on the X server
// of DISPLAY (an Xvfb will do), and what that costs the host.
//
//   DISPLAY=:N paced_bench [seconds]   paced seconds measured (default 20)
//
// The desktop is booted unpaced first. The paced part then prints the process's CPU time over
// its wall time (one host core = 100%) and the frame-time error: how far each frame end came
// after the host time its frame was paced to (mean and worst). The tool bar's hints poll the
// pointer meanwhile, as in the program, with the pointer resting on the window.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "boot/boot_machine.h"
#include "core/core.h"
#include "harness/run_loop.h"
#include "harness/x_gui.h"
#include "support/host.h"
#include "toolkit/toolkit.h"
#include "video/video.h"

namespace {

constexpr int TOS_BOOT_FRAMES = 2000;  // the desktop is up by then
const char* const TOS_IMAGE = PLIXA_SHARED_DIR "/tos/etos192us.img";

double monotonic_ms()
{
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double cpu_seconds()
{
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Each frame end against its ideal time: the start of the millisecond of timeGetTime that the
// frame waited for, on the monotonic clock (whose whole milliseconds the clock ticks on).
struct FrameTimes {
  uint32_t clock_base;  // a reading of timeGetTime ...
  double mono_base;     // ... and the monotonic millisecond it began
  int frames = 0, late = 0;
  double sum = 0, worst = 0;
};

void take_clock_base(FrameTimes& f)
{
  for (;;) {
    const double before = monotonic_ms();
    f.clock_base = timeGetTime();
    const double after = monotonic_ms();
    if (int64_t(before) == int64_t(after)) {
      f.mono_base = double(int64_t(before));
      return;
    }
  }
}

void frame_end(void* context)
{
  FrameTimes& f = *static_cast<FrameTimes*>(context);
  const double ideal = f.mono_base + double(int32_t(frame_delay_timeout - f.clock_base));
  const double error = monotonic_ms() - ideal;
  f.frames++;
  if (error >= 1.0) f.late++;
  f.sum += std::abs(error);
  f.worst = std::max(f.worst, std::abs(error));
}

}  // namespace

int main(int argc, char** argv)
{
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  if (seconds < 1) {
    std::fprintf(stderr, "usage: DISPLAY=:N paced_bench [seconds]\n");
    return 1;
  }
  Gui gui;
  if (!gui.ok) {
    std::fprintf(stderr, "paced_bench: no X server to show the picture on (DISPLAY)\n");
    return 1;
  }
  boot::Setup setup;
  setup.model = VQ_STE;
  setup.draw = false;  // into the window, through the display output
  const std::string err = boot::power_on_image(TOS_IMAGE, setup);
  if (!err.empty()) {
    std::fprintf(stderr, "paced_bench: %s\n", err.c_str());
    return 1;
  }
  Disp.SetMethods(DISPMETHOD_XSHM, DISPMETHOD_X, 0);  // as the program tries them
  if (!Disp.Init()) {
    std::fprintf(stderr, "paced_bench: no display output on this X server\n");
    return 1;
  }
  init_screen();
  draw_begin();
  run_loop::run_frames(TOS_BOOT_FRAMES);

  // As the program runs by default: paced, the automatic frame skip, no sound device, the
  // hints' timer running.
  XWarpPointer(XD, None, PlixWin, 0, 0, 0, 0, 100, 100);
  hints.start();
  disable_speed_limiting = false;
  frameskip = FRAMESKIP_AUTO;
  const int frames = seconds * shifter_freq;
  FrameTimes times;
  take_clock_base(times);
  const double wall0 = monotonic_ms(), cpu0 = cpu_seconds();
  run_loop::run_frames(frames, frame_end, &times);
  const double wall = (monotonic_ms() - wall0) / 1e3, cpu = cpu_seconds() - cpu0;

  std::printf("%s at %d Hz, paced, the desktop of %s for %d frames, the picture in a window\n",
              st_model_name[VQXOption.STModel], shifter_freq, TOS_IMAGE, frames);
  std::printf("CPU time %.3f s in %.3f s wall: %.2f%% of one core\n", cpu, wall,
              100.0 * cpu / wall);
  std::printf("frame-time error: mean %.3f ms, worst %.3f ms, %d of %d frames 1 ms or more late\n",
              times.frames ? times.sum / times.frames : 0.0, times.worst, times.late,
              times.frames);
  hints.stop();
  Disp.Release();
  boot::power_off();
  return 0;
}
