// System core: time base, event plans, run loop and the glue chips' timing services.
#pragma once

#include <cstdint>

#include "core/options.h"

// ---------------------------------------------------------------------------------------------
// Time base. Every emulation time is a 32-bit cycle count that wraps; two times are compared
// only by the sign of their difference. The helpers do the arithmetic in unsigned so the wrap
// is well defined.

inline int time_diff(int a, int b) { return (int)((uint32_t)a - (uint32_t)b); }
inline int time_add(int a, int d) { return (int)((uint32_t)a + (uint32_t)d); }

extern int cpu_timer;   // absolute time of the next scheduled event
extern int cpu_cycles;  // cycles left until then; the CPU subtracts its time from it

// Now: cpu_timer - cpu_cycles.
inline int time_now() { return time_diff(cpu_timer, cpu_cycles); }

// One entry of an event plan: time in cycles from the plan's start; a null handler ends it.
struct screen_event_struct {
  int time;
  void (*handler)();
};

extern int time_of_next_event;
extern void (*screen_event_vector)();
extern screen_event_struct* screen_event_pointer;
extern int cpu_time_of_start_of_event_plan;

extern int hbl_count;  // scanline events since init_timings; the agenda's clock
extern int cpu_timer_at_start_of_hbl;
extern int cpu_time_of_last_vbl;
extern int time_of_last_vbl_interrupt;
extern int time_of_last_hbl_interrupt;
extern int cpu_time_of_first_mfp_tick;
extern int shifter_cycle_base;
extern bool vbl_pending;
extern bool hbl_pending;

// ---------------------------------------------------------------------------------------------
// Event plans, one per display frequency (0 = 50 Hz, 1 = 60 Hz, 2 = 72 Hz).

constexpr int EVENT_PLAN_50HZ_SIZE = 628;
constexpr int EVENT_PLAN_60HZ_SIZE = 528;
constexpr int EVENT_PLAN_70HZ_SIZE = 1202;

extern screen_event_struct event_plan_50hz[EVENT_PLAN_50HZ_SIZE];
extern screen_event_struct event_plan_60hz[EVENT_PLAN_60HZ_SIZE];
extern screen_event_struct event_plan_70hz[EVENT_PLAN_70HZ_SIZE];
extern screen_event_struct event_plan_boosted_50hz[EVENT_PLAN_50HZ_SIZE];
extern screen_event_struct event_plan_boosted_60hz[EVENT_PLAN_60HZ_SIZE];
extern screen_event_struct event_plan_boosted_70hz[EVENT_PLAN_70HZ_SIZE];

// Entries 0-2 are the normal plans, 4-6 the boosted ones, so event_plan[freq_idx + 4] is the
// boosted plan of a frequency. event_plan_boosted points at entry 4.
extern screen_event_struct* event_plan[8];
extern screen_event_struct** const event_plan_boosted;

extern const int scanline_time_in_cpu_cycles_8mhz[4];  // 512, 508, 224, 128
extern int scanline_time_in_cpu_cycles[4];             // scaled for a boosted CPU clock
extern const int scanlines_above_screen[4];            // 63, 34, 61, 16
extern int scanline_time_in_cpu_cycles_at_start_of_vbl;
extern int cpu_cycles_from_hbl_to_timer_b;  // line start to the timer-B point: 404, 400, 192

extern const int HblJitter[5];
extern const int VblJitter[5];
extern int HblJitterIndex;
extern int VblJitterIndex;

// ---------------------------------------------------------------------------------------------
// Machine-model timing, set by SwitchSTType.

extern int HblTiming;                     // first scanline event of the 50/60 Hz plans
extern double CpuMfpRatio;                // CPU cycles per MFP clock tick
extern uint32_t CpuNormalHz;              // nominal CPU clock of the model
extern uint32_t n_cpu_cycles_per_second;  // clock in use (above CpuNormalHz when boosted)
extern int n_millions_cycles_per_sec;
extern uint32_t new_n_cpu_cycles_per_second;  // requested clock, applied at a frame end; 0: none

// ---------------------------------------------------------------------------------------------
// Run control.

extern int runstate;  // 0 running, 1 stop requested, 2 stopped
extern bool RunWhenStop;
extern uint32_t timer;  // host milliseconds, sampled by the run loop and the frame end

// timing.cpp
void init_timings();
void prepare_next_event();
void prepare_event_again();
// The current plan for a frame start: the boosted one while the CPU clock is raised.
screen_event_struct* current_event_plan_start();

// event_plans.cpp
int draw_routines_init();
void prepare_cpu_boosted_event_plans();

// events.cpp
void event_scanline();
void event_start_vbl();

// frame_end.cpp
void event_vbl_interrupt();

// interrupts.cpp
void check_for_interrupts_pending();
void VBLInterrupt();

// run.cpp
void run();

// ---------------------------------------------------------------------------------------------
// Models (machine types).

// models_stubs.cpp
int SwitchSTType(int model);

// ---------------------------------------------------------------------------------------------
// Agenda: slow device actions timed in scanlines.

extern int agenda_length;
extern int agenda_next_time;

// agenda_stubs.cpp
// Runs the entries that have come due; the scanline event calls it after incrementing hbl_count.
void agenda_process();

// ---------------------------------------------------------------------------------------------
// MFP 68901: what the scheduler and the interrupt check use of it.

enum {
  MFPR_GPIP = 0, MFPR_AER, MFPR_DDR, MFPR_IERA, MFPR_IERB, MFPR_IPRA, MFPR_IPRB, MFPR_ISRA,
  MFPR_ISRB, MFPR_IMRA, MFPR_IMRB, MFPR_VR, MFPR_TACR, MFPR_TBCR, MFPR_TCDCR, MFPR_TADR,
  MFPR_TBDR, MFPR_TCDR, MFPR_TDDR, MFPR_SCR, MFPR_UCR, MFPR_RSR, MFPR_TSR, MFPR_UDR
};

extern uint8_t mfp_reg[24];
extern uint8_t mfp_gpip_no_interrupt;  // GPIP reset value; bit 7 is the monitor (1 colour)
extern int mfp_timer_timeout[4];
extern bool mfp_timer_enabled[4];
extern bool mfp_timer_period_change[4];
extern int mfp_timer_prescale[16];
extern const int mfp_timer_8mhz_prescale[16];
extern int mfp_time_of_start_of_last_interrupt[16];
extern int time_of_next_timer_b;
extern void (*const event_mfp_timer_timeout[4])();

// mfp_stubs.cpp
void event_timer_a_timeout();
void event_timer_b_timeout();
void event_timer_c_timeout();
void event_timer_d_timeout();
void event_timer_b();
void mfp_init_timers();
// The priority scan of the interrupt check: may raise one MFP interrupt.
void mfp_check_for_interrupts();

// ---------------------------------------------------------------------------------------------
// Blitter: what the run loop and the interrupt check use of it.

struct BLITTER_STRUCT {
  bool Busy;    // a blit is in progress
  bool HasBus;  // the blitter owns the bus (the CPU waits)
};
extern BLITTER_STRUCT Blit;

// blitter_stubs.cpp
void Blitter_Draw();
