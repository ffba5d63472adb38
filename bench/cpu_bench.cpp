// CPU speed: runs the stbench program (a mix of typical ST code) on the 68000 core alone and
// prints emulated cycles per wall second and the real-time factor at 8 MHz.
//
//   cpu_bench [cycles]   emulated cycles to run (default 400,000,000: 50 s of an 8 MHz ST)
//
// The program runs LIMIT = 300 iterations, leaves its checksum in D7 and stops; each finished
// run is checked against the checksum of a correct 68000 and the program is started again
// until the cycle budget is used up.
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

constexpr uint32_t STBENCH_LIMIT = 300;
constexpr uint32_t STBENCH_SUM = 0xD2A3B6BF;  // D7 after 300 iterations
constexpr uint32_t STBENCH_DONE = 0x600DF00D;
constexpr uint32_t STBENCH_FAILED = 0xBAD0BAD0;
constexpr double ST_CPU_HZ = 8000000.0;
// Cycles handed to the CPU per slice, as the run loop does between two events.
constexpr int SLICE_CYCLES = 512;

uint32_t ram_long(uint32_t a) {
  uint32_t v = 0;
  for (int i = 0; i < 4; i++) v = (v << 8) | *(Mem_End_minus_1 - (a + i));
  return v;
}

void set_ram_long(uint32_t a, uint32_t v) {
  for (int i = 0; i < 4; i++) *(Mem_End_minus_1 - (a + i)) = uint8_t(v >> (24 - 8 * i));
}

bool load_program(const std::vector<uint8_t>& bin) {
  if (bin.size() > mem_len) return false;
  std::memset(Mem_End - mem_len, 0, mem_len);
  for (size_t i = 0; i < bin.size(); i++) *(Mem_End_minus_1 - i) = bin[i];
  set_ram_long(0x400, STBENCH_LIMIT);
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
uint32_t slice_start;
uint32_t before_instruction;
int faults = 0;

// No events run: the plan's one entry is the end of the current slice, so the processor's
// interrupt check (MOVE to SR and STOP ask for one) reschedules to where the slice ends anyway.
screen_event_struct no_events[] = {{0, nullptr}};

// Emulated time as the system core counts it.
uint32_t time_now() { return uint32_t(cpu_timer) - uint32_t(cpu_cycles); }

// One slice of processor time; returns the cycles used up to the end of the slice or to the
// start of the instruction that stopped the processor. As in the run loop, an instruction's
// overshoot past the slice end is taken from the next slice.
int run_slice() {
  cpu_cycles += SLICE_CYCLES;
  cpu_timer += SLICE_CYCLES;
  cpu_time_of_start_of_event_plan = cpu_timer;
  slice_start = time_now();
  if (setjmp(run_buf)) {
    // A fault inside an instruction: let the processor take it, as the run loop does.
    m68k_exception e = ExceptionObject;
    e.crash();
    faults++;
  }
  while (cpu_cycles > 0) {
    before_instruction = time_now();
    M68000.Process();
    if (cpu_stopped) return int(before_instruction - slice_start);
  }
  return int(time_now() - slice_start);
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

}  // namespace

int main(int argc, char** argv) {
  int64_t budget = argc > 1 ? std::atoll(argv[1]) : 400000000;
  const std::vector<uint8_t> bin = read_file(STBENCH_BIN);
  if (bin.empty()) {
    std::printf("cpu_bench: cannot read %s\n", STBENCH_BIN);
    return 1;
  }
  cpu_routines_init();
  // The ROM buffer stays empty, but a stray read there must find one, as on a real machine.
  if (!make_Rom() || make_Mem_size(0x100000) == 0 || !load_program(bin)) {
    std::printf("cpu_bench: no memory for the program\n");
    return 1;
  }
  // Video memory of a 1 MB ST sits at the top of RAM; writes below it take the fast path.
  shifter_draw_pointer = shifter_draw_pointer_at_start_of_line = 0xF8000;
  screen_event_pointer = no_events;
  reset_cpu();

  pJmpBuf = &run_buf;
  int64_t cycles_run = 0;
  int runs = 0, good_runs = 0;
  uint32_t last_d7 = 0;
  const auto start = std::chrono::steady_clock::now();
  while (cycles_run < budget) {
    cycles_run += run_slice();
    if (cpu_stopped) {
      runs++;
      last_d7 = uint32_t(r[7]);
      const uint32_t done = ram_long(0x40C);
      if (done == STBENCH_DONE && last_d7 == STBENCH_SUM) {
        good_runs++;
      } else if (done == STBENCH_FAILED) {
        std::printf("run %d: exception taken at pc $%06X\n", runs, ram_long(0x410));
      } else {
        std::printf("run %d: D7 = $%08X after %u iterations\n", runs, last_d7, ram_long(0x404));
      }
      load_program(bin);
      reset_cpu();
      cpu_cycles = 0;
    }
  }
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pJmpBuf = nullptr;

  const double per_sec = double(cycles_run) / secs;
  std::printf("emulated cycles:      %lld in %.3f s\n", (long long)cycles_run, secs);
  std::printf("cycles per second:    %.0f\n", per_sec);
  std::printf("real-time factor:     %.2f x at 8 MHz\n", per_sec / ST_CPU_HZ);
  std::printf("full runs:            %d of %u iterations, %u more in the last\n", runs,
              STBENCH_LIMIT, ram_long(0x404));
  std::printf("checksum D7:          $%08X (expected $%08X after %u iterations): %s\n",
              runs ? last_d7 : uint32_t(r[7]), STBENCH_SUM, STBENCH_LIMIT,
              runs == 0 ? "no run finished" : good_runs == runs ? "match" : "MISMATCH");
  if (faults) std::printf("faults taken:         %d\n", faults);
  free_Mem();
  free_Rom();
  return runs > 0 && good_runs == runs ? 0 : 2;
}
