// The run loop: the CPU runs until the next event is due, then the due events run.
#include "core/core.h"
#include "core/core_internal.h"
#include "support/debug.h"

#include <csetjmp>
#include <cstdio>

namespace {

void run_start()
{
  Disp.RunStart(false);
  if (psg_always_capture_on_start) psg_capture(true, "test.stym");
  GUIRunStart();
  if (pc == rom_addr) plixdos_set_drive_reset();
  ikbd_run_start(pc == rom_addr);

  runstate = 0;
  timer = timeGetTime();
  Sound_Start();
  Shifter.AddFreqChange(shifter_freq);
  init_screen();
  if (bad_drawing == 0) draw_begin();
  PortsRunStart();
  printf(">>> Start Emulation <<<\n");
  DEBUG_ONLY(Debug.TraceGeneralInfos(0);)
  frame_pacing_run_start();
}

void run_end()
{
  PortsRunEnd();
  Sound_Stop(Quitting);
  Disp.RunEnd(false);
  runstate = 2;
  GUIRunEnd();
  draw_end();
  // The run stopped before a frame in the true colours was shown (fast forward with the
  // searchlight, released): the stopped picture is drawn again without it.
  if (draw_searchlight_shown && !flashlight_flag) draw(false);
  CheckResetDisplay(false);
  osd_draw_full_stop();
  printf(">>> Stop Emulation <<<\n");
  DEBUG_ONLY(Debug.TraceGeneralInfos(1);)
  if (RunWhenStop) {
    PostRunMessage();
    RunWhenStop = false;
  }
  psg_capture(false, "");
}

}  // namespace

bool run_due_events()
{
  bool frame_end = false;
  for (;;) {
    while (cpu_cycles <= 0) {
      void (*handler)() = screen_event_vector;
      handler();
      frame_end |= handler == event_vbl_interrupt;
      prepare_next_event();
      // The next event is found again only when an interrupt was taken: with nothing taken,
      // nothing has changed since it was found.
      if (cpu_cycles > 0 && interrupt_may_be_due() && take_pending_interrupts())
        prepare_event_again();
    }
    // A processor halted by STOP, with no request pending, would only run STOP again, which
    // gives up the rest of the slice: the next event is due at once.
    if (frame_end || !cpu_stopped || Blit.Busy || ioaccess || runstate != 0) break;
    cpu_cycles = 0;
  }
  return frame_end;
}

void run()
{
  run_start();
  ioaccess = 0;

  jmp_buf* previous_jmp_buf = pJmpBuf;
  jmp_buf run_jmp_buf;
  // The blit that a stop interrupted resumes once, under the loop's jump buffer, because its
  // loop runs CPU instructions that may fault.
  volatile bool resume_blit = Blit.Busy;
  // A CPU fault jumps back here; crash turns it into an exception frame (or a reset) and the
  // run goes on.
  if (setjmp(run_jmp_buf)) {
    m68k_exception e = ExceptionObject;
    e.crash();
    pJmpBuf = previous_jmp_buf;
  }
  pJmpBuf = &run_jmp_buf;
  if (resume_blit) {
    resume_blit = false;
    Blitter_Resume();
  }

  while (runstate == 0) {
    while (cpu_cycles > 0 && runstate == 0) M68000.Process();
    // Due events run even after a stop request; the stop takes effect once none is overdue.
    run_due_events();
  }

  pJmpBuf = previous_jmp_buf;
  run_end();
}
