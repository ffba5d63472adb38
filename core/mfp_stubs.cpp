// Not yet built: the MFP 68901. Its registers and timer state exist so the scheduler can read
// them; no timer runs and no MFP interrupt is raised.
#include "core/core.h"

uint8_t mfp_reg[24];
uint8_t mfp_gpip_no_interrupt = 0xF7;
int mfp_timer_timeout[4];
bool mfp_timer_enabled[4];
bool mfp_timer_period_change[4];
const int mfp_timer_8mhz_prescale[16] = {65535, 4, 10, 16, 50, 64, 100, 200,
                                         65535, 4, 10, 16, 50, 64, 100, 200};
int mfp_timer_prescale[16] = {65535, 4, 10, 16, 50, 64, 100, 200,
                              65535, 4, 10, 16, 50, 64, 100, 200};
int mfp_time_of_start_of_last_interrupt[16];
int time_of_next_timer_b;

void (*const event_mfp_timer_timeout[4])() = {event_timer_a_timeout, event_timer_b_timeout,
                                             event_timer_c_timeout, event_timer_d_timeout};

namespace {

// A dispatched timeout must move on, or the scheduler would choose it again at once.
void stub_timeout(int i)
{
  mfp_timer_timeout[i] = time_add(time_now(), 160000);
  mfp_timer_period_change[i] = false;
}

}  // namespace

void event_timer_a_timeout() { stub_timeout(0); }
void event_timer_b_timeout() { stub_timeout(1); }
void event_timer_c_timeout() { stub_timeout(2); }
void event_timer_d_timeout() { stub_timeout(3); }
void event_timer_b() { time_of_next_timer_b = time_add(cpu_timer_at_start_of_hbl, 160000); }
void mfp_init_timers() {}
void mfp_check_for_interrupts() {}
