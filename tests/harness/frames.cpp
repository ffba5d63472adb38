/*
 * Sets up a machine around a small program in RAM and runs it by alternating between the CPU and
 * the screen events. The CPU spends cpu_cycles, then the due events run until there are cycles
 * again. Handlers in the program count interrupts in RAM, and run_frames compares those counters
 * before and after. setup_machine has to come first and teardown_machine last.
 */
#include "harness/frames.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/test_paths.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "video/video.h"

namespace frames {

void setup_machine(int freq, int mask, const char* program_name)
{
  // A failed ASSERT returns from this function only; the calling test carries on.
  ASSERT_NE(make_Mem(1, 3), 0u);
  std::memset(Mem, 0, mem_len);
  std::vector<unsigned char> program = testpaths::load_m68k_binary(program_name);
  ASSERT_FALSE(program.empty());
  // RAM is stored with its addresses running downwards from the end of the buffer, hence the
  // negative index.
  for (size_t i = 0; i < program.size(); i++)
    Mem_End_minus_1[-(long)(PROGRAM_ADDRESS + i)] = program[i];
  write_ram_long(0x10, ILLEGAL_HANDLER);
  write_ram_long(0x68, HBL_HANDLER);
  write_ram_long(0x70, VBL_HANDLER);

  cpu_routines_init();
  VQXOption.Init();
  HblTiming = 444;
  n_cpu_cycles_per_second = CpuNormalHz;
  new_n_cpu_cycles_per_second = 0;
  runstate = 0;
  ioaccess = 0;
  disable_speed_limiting = true;  // frames run as fast as the host allows
  mfp_gpip_no_interrupt = 0xF7;
  HblJitterIndex = VblJitterIndex = 0;
  draw_routines_init();
  prepare_cpu_boosted_event_plans();

  screen_res = freq == 72 ? 2 : 0;
  shifter_freq = freq;
  if (freq == 72) mfp_gpip_no_interrupt &= 0x7F;  // monochrome monitor
  init_screen();

  // Supervisor bit plus the mask from bit 8 up: mask 3 gives 0x2300.
  sr = (uint16_t)(0x2000 | (mask << 8));
  r[15] = 0x800;
  M68000.SetPC(PROGRAM_ADDRESS);
  init_timings();
}

Counts run_frames(int n, std::vector<Event>* log)
{
  Counts c;
  uint32_t vbl0 = read_ram_long(VBL_COUNTER), hbl0 = read_ram_long(HBL_COUNTER);
  jmp_buf* previous = pJmpBuf;
  jmp_buf jb;
  // A CPU exception jumps back here, fails the test and restores the caller's jump buffer, as this
  // one dies with the function.
  if (setjmp(jb)) {
    ADD_FAILURE() << "CPU exception " << ExceptionObject.bombs << " at "
                  << std::hex << ExceptionObject.crash_address;
    pJmpBuf = previous;
    return c;
  }
  pJmpBuf = &jb;
  while (c.vbl_events < n) {
    while (cpu_cycles > 0) M68000.Process();
    while (cpu_cycles <= 0) {
      // Taken before the call, so that the handler logged and counted is the one that runs even if
      // the vector changes.
      void (*handler)() = screen_event_vector;
      if (log) log->push_back({time_of_next_event, handler});
      if (handler == event_vbl_interrupt) c.vbl_events++;
      if (handler == event_scanline) c.scanline_events++;
      if (handler == event_start_vbl) c.reload_events++;
      handler();
      prepare_next_event();
      // Skipped while another event is still due, so interrupts are looked at once the CPU has
      // cycles to run.
      if (cpu_cycles > 0) check_for_interrupts_pending();
    }
  }
  pJmpBuf = previous;
  c.vbl_interrupts = (int)(read_ram_long(VBL_COUNTER) - vbl0);
  c.hbl_interrupts = (int)(read_ram_long(HBL_COUNTER) - hbl0);
  return c;
}

void teardown_machine()
{
  free_Mem();
  runstate = 0;
  disable_speed_limiting = false;
}

}  // namespace frames
