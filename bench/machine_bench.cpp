// Whole-machine speed: the machine runs unpaced, every frame drawn into a 32-bit image in
// memory, on two workloads, and prints frames per wall second and the real-time factor.
//
//   machine_bench [frames]   frames per workload (default 3000: a minute of a 50 Hz ST)
//
// idle:    the boot ROM's busy loop once it has booted (the Shifter, events and drawing
//          dominate).
// stbench: the stbench instruction mix run from RAM with interrupts masked, restarted each
//          time its 300 iterations finish, and checked against the checksum of a correct
//          68000.
// tos-col, tos-mono: the free TOS of the shared data idling at its desktop on an STE, with a
//          colour and with a monochrome monitor (timed once the desktop is up).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "boot/boot_machine.h"
#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/machine_power.h"
#include "harness/run_loop.h"
#include "shell/memory.h"
#include "video/video.h"

namespace {

constexpr uint32_t BOOT_DONE = 0x70C, BOOT_DONE_MARK = 0x600DB007;
constexpr uint32_t STBENCH_LIMIT = 300;
constexpr uint32_t STBENCH_SUM = 0xD2A3B6BF;  // D7 after 300 iterations
constexpr uint32_t STBENCH_DONE = 0x600DF00D;
constexpr uint32_t STBENCH_SSP = 0x70000, STBENCH_START = 0x1000, STBENCH_SCREEN = 0x78000;
constexpr int TOS_BOOT_FRAMES = 2000;  // the desktop is up by then, in colour and monochrome
const char* const TOS_IMAGE = PLIXA_SHARED_DIR "/tos/etos192us.img";

uint32_t ram_long(uint32_t a)
{
  uint32_t v = 0;
  for (uint32_t i = 0; i < 4; i++) v = v << 8 | Mem_End_minus_1[-int64_t(a + i)];
  return v;
}

void set_ram_long(uint32_t a, uint32_t v)
{
  for (uint32_t i = 0; i < 4; i++) Mem_End_minus_1[-int64_t(a + i)] = uint8_t(v >> (24 - 8 * i));
}

std::vector<uint8_t> read_file(const char* path)
{
  std::vector<uint8_t> out;
  FILE* f = std::fopen(path, "rb");
  if (!f) return out;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

// Copies stbench to address 0 of cleared RAM (its first 512 KB: the workload expects zeros)
// and starts it in supervisor mode with interrupts masked.
void start_stbench(const std::vector<uint8_t>& bin)
{
  std::memset(Mem_End - 0x80000, 0, 0x80000);
  for (size_t i = 0; i < bin.size(); i++) Mem_End_minus_1[-int64_t(i)] = bin[i];
  set_ram_long(0x400, STBENCH_LIMIT);
  cpu_stopped = false;
  sr = SR_SUPER | SR_IPL;
  r[15] = int32_t(STBENCH_SSP);
  M68000.SetPC(STBENCH_START);
}

struct Result {
  double wall = 0;
  double emulated = 0;
};

// Runs FRAMES frames; EACH_FRAME is called after every one.
template <class F>
Result run(int frames, F each_frame)
{
  // The emulated time runs from the start to the last frame end.
  struct Frames {
    F& each;
    uint32_t last_end;
    double cycles;
  } f{each_frame, uint32_t(time_now()), 0};
  auto t0 = std::chrono::steady_clock::now();
  run_loop::run_frames(frames, [](void* c) {
    Frames& f = *static_cast<Frames*>(c);
    const uint32_t now = uint32_t(time_now());
    f.cycles += double(now - f.last_end);
    f.last_end = now;
    f.each();
  }, &f);
  Result res;
  res.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  res.emulated = f.cycles / double(CpuNormalHz);
  return res;
}

void print(const char* name, int frames, const Result& r)
{
  std::printf("%-8s %6d frames in %7.3f s: %8.1f frames per second, real-time factor %6.2f\n",
              name, frames, r.wall, frames / r.wall, r.emulated / r.wall);
}

// The TOS desktop idling for FRAMES frames on an STE with the monitor COLOUR names; false
// (with a message) when the image cannot be started.
bool run_tos(bool colour, int frames, Result& res)
{
  boot::Setup setup;
  setup.model = VQ_STE;
  setup.colour = colour;
  const std::string err = boot::power_on_image(TOS_IMAGE, setup);
  if (!err.empty()) {
    std::fprintf(stderr, "machine_bench: %s\n", err.c_str());
    return false;
  }
  run_loop::run_frames(TOS_BOOT_FRAMES);
  res = run(frames, [] {});
  boot::power_off();
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
  if (frames < 1) {
    std::fprintf(stderr, "usage: machine_bench [frames]\n");
    return 1;
  }
  const std::vector<uint8_t> stbench = read_file(STBENCH_BIN);
  if (stbench.empty() || stbench.size() > STBENCH_SSP) {
    std::fprintf(stderr, "machine_bench: cannot read %s\n", STBENCH_BIN);
    return 1;
  }

  std::string err = boot::power_on_image(BOOT_ROM_BIN);
  if (!err.empty()) {
    std::fprintf(stderr, "machine_bench: %s\n", err.c_str());
    return 1;
  }
  for (int f = 0; f < 400 && ram_long(BOOT_DONE) != BOOT_DONE_MARK; f++) run_loop::run_frames(1);
  if (ram_long(BOOT_DONE) != BOOT_DONE_MARK) {
    std::fprintf(stderr, "machine_bench: the boot ROM did not finish\n");
    return 1;
  }
  const Result idle = run(frames, [] {});

  start_stbench(stbench);
  xbios2 = STBENCH_SCREEN;  // the picture shows its screen
  int runs = 0, good = 0;
  const Result mix = run(frames, [&] {
    const uint32_t done = ram_long(0x40C);
    if (done == 0) return;
    runs++;
    good += done == STBENCH_DONE && uint32_t(r[7]) == STBENCH_SUM;
    start_stbench(stbench);
  });

  std::printf("%s, %s, drawing into a 32-bit image (%d x %d)\n", st_model_name[VQXOption.STModel],
              "unpaced", boot::picture_width(), boot::picture_height());
  print("idle", frames, idle);
  print("stbench", frames, mix);
  std::printf("stbench runs finished: %d, checksum %s\n", runs,
              runs == 0 ? "not reached" : good == runs ? "matches" : "MISMATCH");
  boot::power_off();

  Result colour, mono;
  if (run_tos(true, frames, colour) && run_tos(false, frames, mono)) {
    print("tos-col", frames, colour);
    print("tos-mono", frames, mono);
    std::printf("monochrome / colour real-time factor: %.2f\n",
                (mono.emulated / mono.wall) / (colour.emulated / colour.wall));
  } else {
    std::printf("TOS desktop not run: %s cannot be started\n", TOS_IMAGE);
  }
  return runs > 0 && good == runs ? 0 : 2;
}
