// CPU speed: runs the stbench program (a mix of typical ST code) on the 68000 core alone and
// prints instructions per wall second (MIPS) and the real-time factor at 8 MHz.
//
//   cpu_bench [slice [limit [cycles]]]
//     slice    cycles handed to the processor at a time, as the run loop does between two
//              events (default 512, a colour scanline)
//     limit    iterations of the program per run (default 300)
//     cycles   emulated cycles to run in all (default 400,000,000: 50 s of an 8 MHz ST)
//
// The program runs LIMIT iterations, leaves its checksum in D7 and stops; the program is then
// started again until the cycle budget is used up. Each finished run is checked against the
// checksum of a correct 68000 where that is known for LIMIT, else against the first run.
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/core.h"
#include "cpu/cpu.h"
#include "cpu/neighbours.h"
#include "shell/memory.h"

namespace {

// D7 after LIMIT iterations on a correct 68000.
struct KnownSum {
  uint32_t limit, sum;
};
constexpr KnownSum STBENCH_SUMS[] = {{10, 0x087B9B24}, {300, 0xD2A3B6BF}};
constexpr uint32_t STBENCH_DONE = 0x600DF00D;
constexpr uint32_t STBENCH_FAILED = 0xBAD0BAD0;
constexpr double ST_CPU_HZ = 8000000.0;

uint32_t ram_long(uint32_t a) {
  uint32_t v = 0;
  for (int i = 0; i < 4; i++) v = (v << 8) | *(Mem_End_minus_1 - (a + i));
  return v;
}

void set_ram_long(uint32_t a, uint32_t v) {
  for (int i = 0; i < 4; i++) *(Mem_End_minus_1 - (a + i)) = uint8_t(v >> (24 - 8 * i));
}

bool load_program(const std::vector<uint8_t>& bin, uint32_t limit) {
  if (bin.size() > mem_len) return false;
  std::memset(Mem_End - mem_len, 0, mem_len);
  for (size_t i = 0; i < bin.size(); i++) *(Mem_End_minus_1 - i) = bin[i];
  set_ram_long(0x400, limit);
  return true;
}

// Power-on state of the processor: supervisor mode, interrupts masked, SSP and PC from 0 and 4.
void reset_cpu() {
  for (int32_t& reg : r) reg = 0;
  other_sp = 0;
  sr = SR_SUPER | SR_IPL;
  ioaccess = 0;
  cpu_stopped = false;
  interrupt_depth = 0;
  M68000.Reset(true);
  r[15] = int32_t(ram_long(0));
  M68000.SetPC(ram_long(4));
}

jmp_buf run_buf;
int faults = 0;
int64_t instructions = 0;

// No events run: the plan's one entry is the end of the current slice, so the processor's
// interrupt check (MOVE to SR and STOP ask for one) reschedules to where the slice ends anyway.
screen_event_struct no_events[] = {{0, nullptr}};

// Emulated time as the system core counts it.
uint32_t time_now() { return uint32_t(cpu_timer) - uint32_t(cpu_cycles); }

// Runs instructions until the slice's cycles are used up or the processor stops, and returns
// how many: counted in a register, not in memory. A fault's jump out loses the count of the
// slice so far; stbench takes none on a correct processor. When the processor stops, *LEFT is
// what the slice had left before the stopping instruction (the slice end does not move within
// a slice: no events).
[[gnu::noinline]] int64_t run_instructions(int* left) {
  int64_t n = 0;
  int before = cpu_cycles;
  while (before > 0) {
    M68000.Process();
    n++;
    if (cpu_stopped) [[unlikely]] {
      *left = before;
      break;
    }
    before = cpu_cycles;
  }
  return n;
}

// The whole run, kept outside run_all's frame: a fault's jump lands in it.
struct Run {
  const std::vector<uint8_t>* bin;
  uint32_t limit;
  int slice;
  int64_t budget;
  int64_t cycles_run;
  uint32_t slice_start;
  int runs, good_runs;
  uint32_t want_sum, last_d7;
  bool sum_known;
};
Run bench;

// Next slice of processor time. As in the run loop, an instruction's overshoot past the slice
// end is taken from the next slice.
void start_slice() {
  cpu_cycles += bench.slice;
  cpu_timer += bench.slice;
  cpu_time_of_start_of_event_plan = cpu_timer;
  bench.slice_start = time_now();
}

// Slices until the budget is used up, each counted to its end or to the start of the
// instruction that stopped the processor; a stopped program is checked and started again.
// One jump buffer for the whole run.
void run_all() {
  start_slice();
  if (setjmp(run_buf)) {
    // A fault inside an instruction: let the processor take it, as the run loop does, and go
    // on with the slice.
    m68k_exception e = ExceptionObject;
    e.crash();
    faults++;
  }
  for (;;) {
    int left = 0;
    while (cpu_cycles > 0) {
      instructions += run_instructions(&left);
      if (cpu_stopped) break;
    }
    if (cpu_stopped) {
      bench.cycles_run += int(uint32_t(cpu_timer) - uint32_t(left) - bench.slice_start);
      bench.runs++;
      bench.last_d7 = uint32_t(r[7]);
      if (bench.runs == 1 && !bench.sum_known) bench.want_sum = bench.last_d7;
      const uint32_t done = ram_long(0x40C);
      if (done == STBENCH_DONE && bench.last_d7 == bench.want_sum) {
        bench.good_runs++;
      } else if (done == STBENCH_FAILED) {
        std::printf("run %d: exception taken at pc $%06X\n", bench.runs, ram_long(0x410));
      } else {
        std::printf("run %d: D7 = $%08X after %u iterations\n", bench.runs, bench.last_d7,
                    ram_long(0x404));
      }
      load_program(*bench.bin, bench.limit);
      reset_cpu();
      cpu_cycles = 0;
    } else {
      bench.cycles_run += int(time_now() - bench.slice_start);
    }
    if (bench.cycles_run >= bench.budget) return;
    start_slice();
  }
}

std::vector<uint8_t> read_file(const char* path) {
  std::vector<uint8_t> data;
  FILE* f = std::fopen(path, "rb");
  if (!f) return data;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  return data;
}

// ARG as a positive number no larger than MAX, or -1.
int64_t parse_arg(const char* arg, int64_t max) {
  char* end = nullptr;
  const long long v = std::strtoll(arg, &end, 10);
  return end != arg && *end == 0 && v > 0 && v <= max ? v : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t slice = argc > 1 ? parse_arg(argv[1], 1 << 20) : 512;
  const int64_t limit = argc > 2 ? parse_arg(argv[2], 1 << 20) : 300;
  const int64_t budget = argc > 3 ? parse_arg(argv[3], int64_t(1) << 40) : 400000000;
  if (argc > 4 || slice < 0 || limit < 0 || budget < 0) {
    std::printf("usage: cpu_bench [slice [limit [cycles]]]  (positive numbers)\n");
    return 1;
  }
  uint32_t want_sum = 0;
  bool sum_known = false;
  for (const KnownSum& k : STBENCH_SUMS)
    if (k.limit == uint32_t(limit)) {
      want_sum = k.sum;
      sum_known = true;
    }
  const std::vector<uint8_t> bin = read_file(STBENCH_BIN);
  if (bin.empty()) {
    std::printf("cpu_bench: cannot read %s\n", STBENCH_BIN);
    return 1;
  }
  cpu_routines_init();
  // The ROM buffer stays empty, but a stray read there must find one, as on a real machine.
  if (!make_Rom() || make_Mem_size(0x100000) == 0 || !load_program(bin, uint32_t(limit))) {
    std::printf("cpu_bench: no memory for the program\n");
    return 1;
  }
  // Video memory of a 1 MB ST sits at the top of RAM; writes below it take the fast path.
  shifter_draw_pointer = shifter_draw_pointer_at_start_of_line = 0xF8000;
  screen_event_pointer = no_events;
  reset_cpu();

  bench.bin = &bin;
  bench.limit = uint32_t(limit);
  bench.slice = int(slice);
  bench.budget = budget;
  bench.want_sum = want_sum;
  bench.sum_known = sum_known;
  pJmpBuf = &run_buf;
  const auto start = std::chrono::steady_clock::now();
  run_all();
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pJmpBuf = nullptr;

  const double per_sec = double(bench.cycles_run) / secs;
  std::printf("slice %lld cycles, LIMIT %lld\n", (long long)slice, (long long)limit);
  std::printf("emulated cycles:      %lld in %.3f s\n", (long long)bench.cycles_run, secs);
  std::printf("instructions:         %lld, %.1f cycles each\n", (long long)instructions,
              instructions ? double(bench.cycles_run) / double(instructions) : 0.0);
  std::printf("MIPS:                 %.2f\n", double(instructions) / secs / 1e6);
  std::printf("cycles per second:    %.0f\n", per_sec);
  std::printf("real-time factor:     %.2f x at 8 MHz\n", per_sec / ST_CPU_HZ);
  std::printf("full runs:            %d of %lld iterations, %u more in the last\n", bench.runs,
              (long long)limit, ram_long(0x404));
  if (bench.runs == 0)
    std::printf("checksum D7:          $%08X: no run finished\n", uint32_t(r[7]));
  else if (bench.sum_known)
    std::printf("checksum D7:          $%08X (expected $%08X): %s\n", bench.last_d7, bench.want_sum,
                bench.good_runs == bench.runs ? "match" : "MISMATCH");
  else
    std::printf("checksum D7:          $%08X (no known sum; same in every run: %s)\n", bench.last_d7,
                bench.good_runs == bench.runs ? "yes" : "NO");
  if (faults) std::printf("faults taken:         %d\n", faults);
  free_Mem();
  free_Rom();
  return bench.runs > 0 && bench.good_runs == bench.runs ? 0 : 2;
}
