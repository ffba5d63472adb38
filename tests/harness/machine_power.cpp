#include "harness/machine_power.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/test_paths.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/host.h"

namespace power {

namespace {

// Kept outside run_frames: they change between its setjmp and a fault's longjmp.
struct RunState {
  Report report;
  int first_timeout[4];
  int last_timeout[4];
  uint32_t acia_count;
};
RunState state;

// Frames are counted as the loop below dispatches their ends, and, while a blit runs the
// events in its own loop, at the frame end's host poll (the other polls come from exception
// processing, while the CPU runs). A frame that ends inside the blit loop stops the run once
// enough have passed, as a stop request would; the next run resumes the blit.
int frames_wanted;
int (*previous_peek)();  // set before the jump buffer: a fault returns past it
int last_frame_time;
bool dispatching;

int count_frame()
{
  if (Blit.Busy && !dispatching && cpu_cycles <= 0 && time_of_next_event != last_frame_time) {
    last_frame_time = time_of_next_event;
    if (++state.report.frames >= frames_wanted) runstate = 1;
  }
  return previous_peek ? previous_peek() : 2;
}

void count_event(void (*handler)(), int time)
{
  if (handler == event_vbl_interrupt) state.report.frames++;
  for (int i = 0; i < 4; i++) {
    if (handler != event_mfp_timer_timeout[i]) continue;
    TimerReport& t = state.report.timer[i];
    if (t.timeouts == 0) state.first_timeout[i] = time;
    state.last_timeout[i] = time;
    t.timeouts++;
  }
}

}  // namespace

void set_rom_mask(int mask) { write_ram_long(MASK_WORD, (uint32_t)(mask & 7) << 24); }

void set_run_switches(bool colour, bool paced, int frame_skip)
{
  cpu_routines_init();
  if (colour)
    mfp_gpip_no_interrupt |= 0x80;
  else
    mfp_gpip_no_interrupt &= 0x7F;
  n_cpu_cycles_per_second = 0;  // the model's own clock
  new_n_cpu_cycles_per_second = 0;
  disable_speed_limiting = !paced;
  fast_forward = slow_motion = 0;
  frameskip = frame_skip;
  extended_monitor = 0;
  runstate = 2;
}

void power_on_machine(const Setup& setup)
{
  VQXOption.Init();
  VQXOption.STModel = (uint8_t)setup.model;
  ASSERT_NE(make_Mem(1, 1), 0u);
  ASSERT_TRUE(make_Rom());
  rom_addr = setup.rom_base;
  tos_high = setup.rom_base == ROM_HIGH;
  tos_len = tos_high ? 0x30000 : 0x40000;
  tos_version = setup.tos_version;

  std::vector<unsigned char> rom = testpaths::load_m68k_binary(setup.rom);
  ASSERT_GE(rom.size(), 8u);
  ASSERT_LE(rom.size(), (size_t)tos_len);
  // The reset PC is stored as an offset from the ROM's start.
  uint32_t reset_pc = (uint32_t)rom[4] << 24 | rom[5] << 16 | rom[6] << 8 | rom[7];
  reset_pc += setup.rom_base;
  for (int i = 0; i < 4; i++) rom[4 + i] = (unsigned char)(reset_pc >> (24 - 8 * i));
  std::memset(Rom, 0xFF, ROM_BUFFER_SIZE);
  for (size_t i = 0; i < rom.size(); i++) Rom_End_minus_1[-(long)i] = rom[i];

  set_run_switches(setup.colour, setup.paced, FRAMESKIP_AUTO);
  power_on();
  prepare_cpu_boosted_event_plans();
}

Report run_frames(int n, const Hooks& hooks)
{
  state = RunState();
  state.acia_count = read_ram_long(ACIA_COUNT);
  uint32_t vbl0 = read_ram_long(VBL_COUNT), hbl0 = read_ram_long(HBL_COUNT), acia0 = read_ram_long(ACIA_COUNT);
  uint32_t timer0[4];
  for (int i = 0; i < 4; i++) timer0[i] = read_ram_long(TIMER_COUNT + 4 * i);

  // As the run loop starts a run.
  runstate = 0;
  frame_pacing_run_start();
  ioaccess = 0;
  uint32_t start_ms = timeGetTime();

  frames_wanted = n;
  previous_peek = shell_x.PeekEvent;
  shell_x.PeekEvent = count_frame;
  volatile bool resume_blit = Blit.Busy;
  jmp_buf* previous = pJmpBuf;
  jmp_buf jb;
  if (setjmp(jb)) {
    m68k_exception e = ExceptionObject;
    state.report.faults++;
    e.crash();
  }
  pJmpBuf = &jb;
  if (resume_blit) {
    resume_blit = false;
    Blitter_Resume();
  }
  while (state.report.frames < n && runstate == 0) {
    while (cpu_cycles > 0 && runstate == 0) M68000.Process();
    while (cpu_cycles <= 0) {
      void (*handler)() = screen_event_vector;
      if (hooks.on_event) hooks.on_event(handler, time_of_next_event, hooks.context);
      count_event(handler, time_of_next_event);
      dispatching = true;
      handler();
      dispatching = false;
      prepare_next_event();
      if (cpu_cycles > 0) check_for_interrupts_pending();
      if (handler == event_vbl_interrupt && hooks.on_frame) hooks.on_frame(hooks.context);
    }
    // The ROM's count is RAM any program may overwrite: a jump of millions adds no more lines
    // than the record holds.
    const uint32_t acia_count = read_ram_long(ACIA_COUNT);
    const uint32_t counted = acia_count - state.acia_count;
    state.acia_count = acia_count;
    auto& lines = state.report.acia_lines;
    for (uint32_t i = 0; i < counted && lines.size() < MAX_ACIA_LINES; i++) lines.push_back(hbl_count);
  }
  pJmpBuf = previous;
  shell_x.PeekEvent = previous_peek;
  runstate = 2;

  Report r = state.report;
  r.host_ms = timeGetTime() - start_ms;
  r.vbl = (int)(read_ram_long(VBL_COUNT) - vbl0);
  r.hbl = (int)(read_ram_long(HBL_COUNT) - hbl0);
  r.acia = (int)(read_ram_long(ACIA_COUNT) - acia0);
  for (int i = 0; i < 4; i++) {
    r.timer[i].interrupts = (int)(read_ram_long(TIMER_COUNT + 4 * i) - timer0[i]);
    if (r.timer[i].timeouts > 1)
      r.timer[i].period =
          time_diff(state.last_timeout[i], state.first_timeout[i]) / (r.timer[i].timeouts - 1);
  }
  return r;
}

void power_off()
{
  free_Mem();
  VQXOption.Init();
  disable_speed_limiting = false;
  fast_forward = slow_motion = 0;
  runstate = 0;
}

}  // namespace power
