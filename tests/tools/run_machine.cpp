// Powers the machine on headless from a TOS or test ROM image and runs it.
//
//   run_machine IMAGE [--frames N] [--model STE|STF|MEGA4|STF8] [--mono] [--disk-a FILE]
//               [--disk-b FILE] [--paced] [--bmp FILE] [--bmp-frame N] [--dump-ram FILE]
//               [--save-state FILE [--save-frame K]] [--load-state FILE] [--host-time SECONDS]
//
// Defaults: 300 frames, STE, colour monitor, no disks, unpaced. --bmp saves the last frame (or
// frame N) as a BMP; --dump-ram writes the installed RAM, address 0 first, after the run.
// --load-state loads a saved state after power-on; --save-state saves one after frame K (the
// last by default) and runs on. --host-time gives the machine that time of day (seconds since
// 1970) instead of the host's, so that runs started at different moments can be compared.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <unistd.h>

#include "boot/boot_machine.h"
#include "core/core.h"
#include "core/snapshot.h"
#include "harness/machine_power.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "support/host.h"
#include "support/safe_file.h"
#include "video/video.h"

namespace {

struct Args {
  const char* image = nullptr;
  int frames = 300;
  int model = VQ_STE;
  bool colour = true;
  const char* disk[2] = {nullptr, nullptr};
  bool paced = false;
  const char* bmp = nullptr;
  int bmp_frame = 0;  // 0: the last frame
  const char* dump_ram = nullptr;
  const char* save_state = nullptr;
  int save_frame = 0;  // 0: the last frame
  const char* load_state = nullptr;
  long long host_time = -1;  // negative: the host's clock
};

const char* const USAGE =
    "usage: run_machine IMAGE [--frames N] [--model STE|STF|MEGA4|STF8] [--mono]\n"
    "                   [--disk-a FILE] [--disk-b FILE] [--paced] [--bmp FILE]\n"
    "                   [--bmp-frame N] [--dump-ram FILE]\n"
    "                   [--save-state FILE [--save-frame K]] [--load-state FILE]\n"
    "                   [--host-time SECONDS]\n";

const char* const MODEL_ARGS[VQ_STF_ST_MODELS] = {"STE", "STF", "MEGA4", "STF8"};

bool parse_count(const char* s, int& out)
{
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s || *end || v < 1 || v > 100000000) return false;
  out = int(v);
  return true;
}

// False, with a message, on anything it does not understand.
bool parse(int argc, char** argv, Args& a)
{
  for (int i = 1; i < argc; i++) {
    std::string o = argv[i];
    const bool takes_value = o == "--frames" || o == "--bmp-frame" || o == "--model" ||
                             o == "--disk-a" || o == "--disk-b" || o == "--bmp" || o == "--dump-ram" ||
                             o == "--save-state" || o == "--save-frame" || o == "--load-state" ||
                             o == "--host-time";
    if (o == "--mono") {
      a.colour = false;
    } else if (o == "--paced") {
      a.paced = true;
    } else if (takes_value && i + 1 >= argc) {
      std::fprintf(stderr, "run_machine: %s needs a value\n", o.c_str());
      return false;
    } else if (o == "--frames" || o == "--bmp-frame" || o == "--save-frame") {
      int& n = o == "--frames" ? a.frames : o == "--bmp-frame" ? a.bmp_frame : a.save_frame;
      if (!parse_count(argv[++i], n)) {
        std::fprintf(stderr, "run_machine: %s takes a positive number, not \"%s\"\n", o.c_str(),
                     argv[i]);
        return false;
      }
    } else if (o == "--model") {
      const char* m = argv[++i];
      a.model = -1;
      for (int k = 0; k < VQ_STF_ST_MODELS; k++)
        if (std::strcmp(m, MODEL_ARGS[k]) == 0) a.model = k;
      if (a.model < 0) {
        std::fprintf(stderr, "run_machine: unknown model \"%s\" (STE, STF, MEGA4 or STF8)\n", m);
        return false;
      }
    } else if (o == "--disk-a" || o == "--disk-b") {
      a.disk[o == "--disk-b"] = argv[++i];
    } else if (o == "--bmp") {
      a.bmp = argv[++i];
    } else if (o == "--dump-ram") {
      a.dump_ram = argv[++i];
    } else if (o == "--save-state") {
      a.save_state = argv[++i];
    } else if (o == "--load-state") {
      a.load_state = argv[++i];
    } else if (o == "--host-time") {
      char* end = nullptr;
      const char* v = argv[++i];
      a.host_time = std::strtoll(v, &end, 10);
      if (end == v || *end || a.host_time < 0) {
        std::fprintf(stderr, "run_machine: --host-time needs seconds since 1970, not %s\n", v);
        return false;
      }
    } else if (o.rfind("--", 0) == 0 || a.image) {
      std::fprintf(stderr, "run_machine: unknown argument \"%s\"\n", o.c_str());
      return false;
    } else {
      a.image = argv[i];
    }
  }
  if (!a.image) {
    std::fprintf(stderr, "run_machine: no ROM image given\n");
    return false;
  }
  if (a.bmp_frame > a.frames) {
    std::fprintf(stderr, "run_machine: --bmp-frame %d is past the last frame (%d)\n", a.bmp_frame,
                 a.frames);
    return false;
  }
  if (a.save_frame > a.frames) {
    std::fprintf(stderr, "run_machine: --save-frame %d is past the last frame (%d)\n",
                 a.save_frame, a.frames);
    return false;
  }
  if (a.save_frame && !a.save_state) {
    std::fprintf(stderr, "run_machine: --save-frame needs --save-state\n");
    return false;
  }
  return true;
}

bool save_bmp(const char* path, int frame)
{
  int err = screenshot_write_bmp(path);
  if (err == 0) {
    std::printf("frame %d saved to %s\n", frame, path);
    return true;
  }
  std::fprintf(stderr, "run_machine: %s: %s\n", path,
               err == 1 ? "no picture to save" : "could not be written");
  return false;
}

// The installed RAM, address 0 first, written beside PATH and moved into place.
bool dump_ram(const char* path)
{
  SafeFileWriter w;
  bool ok = w.Open(path);
  for (uint32_t a = 0; ok && a < mem_len; a += 0x10000) {
    uint8_t block[0x10000];
    uint32_t n = mem_len - a < sizeof block ? mem_len - a : uint32_t(sizeof block);
    for (uint32_t i = 0; i < n; i++) block[i] = Mem_End_minus_1[-int64_t(a + i)];
    ok = std::fwrite(block, 1, n, w.Stream()) == n;
  }
  if (ok) ok = w.Commit();
  if (!ok) {
    std::fprintf(stderr, "run_machine: %s: could not be written\n", path);
    return false;
  }
  std::printf("%u bytes of RAM written to %s\n", mem_len, path);
  return true;
}

// Temporary files (unpacked MSA images, format files) go to the user's temporary folder, under
// names that differ from run to run.
void set_write_folder()
{
  const char* tmp = std::getenv("TMPDIR");
  WriteDir = tmp && *tmp ? tmp : "/tmp";
  std::srand(unsigned(std::time(nullptr)) ^ unsigned(getpid()) << 16);
}

}  // namespace

int main(int argc, char** argv)
{
  Args a;
  if (argc < 2 || !parse(argc, argv, a)) {
    std::fputs(USAGE, stderr);
    return 1;
  }
  set_write_folder();
  // Past a file-size limit writes fail and are reported, as in the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (a.host_time >= 0) pin_host_time_of_day(a.host_time);
  boot::Setup setup;
  setup.model = a.model;
  setup.colour = a.colour;
  setup.paced = a.paced;
  std::string err = boot::power_on_image(a.image, setup);
  if (!err.empty()) {
    std::fprintf(stderr, "run_machine: %s\n", err.c_str());
    return 1;
  }
  for (int d = 0; d < 2; d++) {
    if (!a.disk[d]) continue;
    err = boot::insert_disk(d, a.disk[d]);
    if (!err.empty()) {
      std::fprintf(stderr, "run_machine: drive %c: %s\n", 'A' + d, err.c_str());
      boot::power_off();
      return 1;
    }
  }
  std::printf("running %s (TOS %x.%02x at %06X) on the %s, %s monitor, %d frames, %s\n", a.image,
              tos_version >> 8, tos_version & 0xFF, rom_addr, st_model_name[a.model],
              a.colour ? "colour" : "monochrome", a.frames, a.paced ? "paced" : "unpaced");
  for (int d = 0; d < 2; d++)
    if (a.disk[d]) std::printf("drive %c: %s\n", 'A' + d, a.disk[d]);
  if (a.load_state) {
    int r = snapshot_read_file(a.load_state);
    if (r) {
      std::fprintf(stderr, "run_machine: %s: %s\n", a.load_state,
                   r < 0 ? "cannot be read" : r == 2 ? SNAPSHOT_CORRUPT_MESSAGE : "not loaded");
      boot::power_off();
      return 1;
    }
    std::printf("state loaded from %s\n", a.load_state);
  }

  bool ok = true;
  double cycles = 0;
  int faults = 0;
  const int bmp_frame = a.bmp_frame ? a.bmp_frame : a.frames;
  auto wall0 = std::chrono::steady_clock::now();
  for (int f = 1; f <= a.frames; f++) {
    const int t0 = time_now();
    power::Report r = power::run_frames(1);
    cycles += double(uint32_t(time_diff(time_now(), t0)));
    faults += r.faults;
    if (a.bmp && f == bmp_frame) ok = save_bmp(a.bmp, f) && ok;
    if (a.save_state && f == (a.save_frame ? a.save_frame : a.frames)) {
      if (snapshot_write_file(a.save_state)) {
        std::printf("state after frame %d saved to %s\n", f, a.save_state);
      } else {
        std::fprintf(stderr, "run_machine: %s: could not be written\n", a.save_state);
        ok = false;
      }
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double emulated = cycles / double(n_cpu_cycles_per_second ? n_cpu_cycles_per_second : CpuNormalHz);
  std::printf("frames %d, emulated seconds %.3f, wall seconds %.3f, ratio %.2f", a.frames, emulated,
              wall, wall > 0 ? emulated / wall : 0.0);
  if (faults) std::printf(", exceptions %d", faults);
  std::printf("\n");
  if (a.dump_ram) ok = dump_ram(a.dump_ram) && ok;
  // A disk whose changes could not be written back fails the run like any other lost output.
  ok = boot::power_off() && ok;
  return ok ? 0 : 1;
}
