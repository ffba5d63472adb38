/*
 * Alternates CPU slices with due events and counts a frame each time run_due_events returns true.
 */
#include "harness/run_loop.h"

#include <csetjmp>

#include "core/core.h"
#include "cpu/cpu.h"
#include "shell/memory.h"

namespace run_loop {

namespace {
int frames_done;  // outside the jump buffer's frame
}

void run_frames(int n, void (*each_frame)(void*), void* context)
{
  frames_done = 0;
  runstate = 0;
  frame_pacing_run_start();
  ioaccess = 0;
  jmp_buf* previous = pJmpBuf;
  jmp_buf jb;
  // A fault's longjmp lands here; after crash() control falls into the loop again, and the frames
  // counted so far still stand.
  if (setjmp(jb)) {
    m68k_exception e = ExceptionObject;
    e.crash();
  }
  pJmpBuf = &jb;
  while (frames_done < n && runstate == 0) {
    while (cpu_cycles > 0 && runstate == 0) M68000.Process();
    if (run_due_events()) {
      frames_done++;
      if (each_frame) each_frame(context);
    }
  }
  pJmpBuf = previous;
  runstate = 2;
}

Point point()
{
  return {time_now(), pc, sr, cpu_stopped, std::vector<int32_t>(r, r + 16),
          std::vector<uint8_t>(Mem_End - mem_len, Mem_End)};
}

}  // namespace run_loop
