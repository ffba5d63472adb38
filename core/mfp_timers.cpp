// MFP 68901: the four timers and timer B's display-line count.
//
// A running timer never ticks: it is one timeout on the scheduler, its period in CPU cycles
// taken from the MFP clock (prescale x data x CpuMfpRatio). The period's fraction of a cycle
// is kept in thousandths and paid back 4 cycles at a time, so long runs keep the chip's rate.
// The counter is derived from the time left to the timeout only when it is read. Pulse-width
// modes (control 9-15) count like the delay modes: the timer inputs are not wired.
#include "core/core.h"
#include "core/core_internal.h"
#include "core/mfp_internal.h"

#include "support/debug.h"

int mfp_timer_counter[4];
int mfp_timer_timeout[4];
bool mfp_timer_enabled[4];
int mfp_timer_period[4] = {10000, 10000, 10000, 10000};
int mfp_timer_period_fraction[4];
int mfp_timer_period_current_fraction[4];
bool mfp_timer_period_change[4];
const int mfp_timer_8mhz_prescale[16] = {65535, 4, 10, 16, 50, 64, 100, 200,
                                         65535, 4, 10, 16, 50, 64, 100, 200};
int mfp_timer_prescale[16] = {65535, 4, 10, 16, 50, 64, 100, 200,
                              65535, 4, 10, 16, 50, 64, 100, 200};
int time_of_next_timer_b;

void (*const event_mfp_timer_timeout[4])() = {event_timer_a_timeout, event_timer_b_timeout,
                                             event_timer_c_timeout, event_timer_d_timeout};

namespace {

// The first timeout after now on the period grid through r = timeout - now.
int next_on_grid(int r, int period)
{
  if (r > 0) return r % period;
  return r + (-r / period + 1) * period;
}

void timer_timeout(int t)
{
  if (mfp_timer_period_change[t]) {
    mfp_calc_timer_period(t, mfp_get_timer_control_register(t));
    mfp_timer_period_change[t] = false;
  }
  int now = time_now();
  int old_timeout = mfp_timer_timeout[t];
  int r = next_on_grid(time_diff(old_timeout, now), mfp_timer_period[t]);
  mfp_timer_period_current_fraction[t] += mfp_timer_period_fraction[t];
  if (mfp_timer_period_current_fraction[t] > 3999) {
    mfp_timer_period_current_fraction[t] -= 4000;
    r += 4;
  }
  int channel = mfp_timer_irq[t];
  if (mfp_interrupt_enabled[channel]) mfp_set_pending(channel, old_timeout);
  mfp_timer_timeout[t] = time_add(now, r);
}

bool is_display_line()
{
  return scan_y >= shifter_first_draw_line && scan_y < shifter_last_draw_line;
}

}  // namespace

void mfp_calc_timer_period(int timer, int control)
{
  double exact = (double)mfp_timer_prescale[control & 15] * mfp_timer_data(timer) * CpuMfpRatio;
  int period = (int)exact;
  mfp_timer_period_fraction[timer] = (int)((exact - period) * 1000);
  // A period under one cycle (a very low boosted clock) would stall the scheduler.
  mfp_timer_period[timer] = period > 0 ? period : 1;
}

void mfp_rephase_timeout(int timer)
{
  int r = next_on_grid(time_diff(mfp_timer_timeout[timer], time_now()), mfp_timer_period[timer]);
  mfp_timer_timeout[timer] = time_add(time_now(), r);
}

int mfp_get_timer_control_register(int timer)
{
  switch (timer) {
    case 0: return mfp_reg[MFPR_TACR];
    case 1: return mfp_reg[MFPR_TBCR];
    case 2: return (mfp_reg[MFPR_TCDCR] >> 4) & 7;
    default: return mfp_reg[MFPR_TCDCR] & 7;
  }
}

int mfp_calc_timer_counter(int timer)
{
  int c = mfp_get_timer_control_register(timer);
  if (!(c & 7)) return 0;
  int r = time_diff(mfp_timer_timeout[timer], time_now());
  if (r < 0) {
    mfp_calc_timer_period(timer, c);
    r += (-r / mfp_timer_period[timer] + 1) * mfp_timer_period[timer];
  } else {
    r %= mfp_timer_period[timer];
  }
  int ticks = (int)(r / CpuMfpRatio);
  int p = mfp_timer_prescale[c & 7];
  mfp_timer_counter[timer] = (ticks / p + 1) * 64;
  return p - ticks % p - 1;
}

void mfp_set_timer_reg(int reg, uint8_t old_value, uint8_t new_value)
{
  if (reg >= MFPR_TACR && reg <= MFPR_TCDCR) {
    // The new control value takes effect a little after the write.
    M68000.InstructionTime(12);
    int first = reg == MFPR_TCDCR ? 2 : reg - MFPR_TACR;
    int last = reg == MFPR_TCDCR ? 3 : first;
    for (int t = first; t <= last; t++) {
      int old_control = mfp_get_timer_control_register(t);
      int new_control = t == 2 ? (new_value >> 4) & 7 : t == 3 ? new_value & 7 : new_value;
      if (new_control == old_control) continue;
      int m = mfp_calc_timer_counter(t);  // counter frozen at its current value
      int h = new_control & 7;
      if (h) {
        if (VQXOption.SpecificHacks && t == 3 && old_pc > rom_addr)
          mfp_reg[MFPR_TDDR] = (uint8_t)((mfp_reg[MFPR_TDDR] & 0xF0) | 7);
        int now = time_now();
        int prescale = mfp_timer_prescale[h];
        int cycles = (int)((prescale * mfp_timer_counter[t] / 64) * CpuMfpRatio);
        int timeout = time_add(now, cycles);
        mfp_timer_enabled[t] = mfp_interrupt_enabled[mfp_timer_irq[t]];
        mfp_calc_timer_period(t, h);
        mfp_timer_period_current_fraction[t] = 0;
        // The prescaler runs off the MFP clock from the frame's start; the ticks it has
        // already counted shorten the first count. 64-bit: at boosted clocks the cycles
        // since the frame began, times 2451, overflow 32 bits.
        if (m > prescale) m = prescale;
        int64_t since_vbl = time_diff(timeout, cpu_time_of_last_vbl);
        int64_t ticks = since_vbl * 2451 / 8000 - m;
        mfp_timer_timeout[t] = time_add(cpu_time_of_last_vbl, (int)(ticks * 8000 / 2451));
        TRACE_LOG(LOGSECTION_MFP_TIMERS,
                  "F%d y%d c%d PC %X MFP set timer %C control %x prescale %d data %x ticks %d "
                  "cycles %d.%d %dHz\n",
                  Shifter.FrameCount, scan_y, time_diff(now, cpu_timer_at_start_of_hbl), old_pc,
                  'A' + t, new_control, prescale, mfp_reg[MFPR_TADR + t],
                  prescale * mfp_timer_data(t), mfp_timer_period[t],
                  mfp_timer_period_fraction[t],
                  (int)(CpuNormalHz / (mfp_timer_period[t] ? mfp_timer_period[t] : 1)));
      } else {
        mfp_timer_enabled[t] = false;
        mfp_timer_period_change[t] = false;
        TRACE_LOG(LOGSECTION_MFP_TIMERS, "F%d y%d c%d set Timer %C %d\n", Shifter.FrameCount,
                  scan_y, time_diff(time_now(), cpu_timer_at_start_of_hbl), 'A' + t,
                  new_control);
      }
      if (t == 3) RS232_CalculateBaud((mfp_reg[MFPR_UCR] & 0x80) != 0, (uint8_t)h, false);
    }
    if (reg == MFPR_TBCR && new_value == 8) calc_time_of_next_timer_b();
    prepare_event_again();
    M68000.InstructionTime(-12);
    return;
  }

  int t = reg - MFPR_TADR;
  int c = mfp_get_timer_control_register(t);
  if (c == 0) {
    // Stopped: the counter loads at once.
    mfp_timer_counter[t] = (new_value ? new_value : 256) * 64;
    mfp_calc_timer_period(t, 0);
  } else if (c & 7) {
    // Running: only the reload value changes, from the next timeout on.
    mfp_timer_period_change[t] = true;
    if (!mfp_interrupt_enabled[mfp_timer_irq[t]]) mfp_rephase_timeout(t);
    prepare_event_again();
  }
  if (t == 3 && new_value != old_value)
    RS232_CalculateBaud((mfp_reg[MFPR_UCR] & 0x80) != 0, (uint8_t)(c & 7), false);
}

void mfp_init_timers()
{
  for (int i = 0; i < 8; i++) {
    mfp_interrupt_enabled[i] = (mfp_reg[MFPR_IERB] >> i) & 1;
    mfp_interrupt_enabled[i + 8] = (mfp_reg[MFPR_IERA] >> i) & 1;
  }
  int now = time_now();
  for (int t = 0; t < 4; t++) {
    int c = mfp_get_timer_control_register(t);
    mfp_timer_enabled[t] = mfp_interrupt_enabled[mfp_timer_irq[t]] && (c & 7);
    if (c & 7) {
      double cycles = (double)mfp_timer_prescale[c] * mfp_timer_counter[t] / 64 * CpuMfpRatio;
      mfp_timer_timeout[t] = time_add(now, (int)cycles);
      mfp_timer_period_change[t] = true;
    }
  }
  RS232_CalculateBaud((mfp_reg[MFPR_UCR] & 0x80) != 0,
                      (uint8_t)mfp_get_timer_control_register(3), true);
}

void calc_time_of_next_timer_b()
{
  int point = time_add(cpu_timer_at_start_of_hbl, cpu_cycles_from_hbl_to_timer_b);
  if (time_diff(point, time_now()) > 0 && is_display_line() && !(mfp_reg[MFPR_AER] & 8))
    time_of_next_timer_b = point;
  else
    time_of_next_timer_b = time_add(cpu_timer_at_start_of_hbl, 160000);
}

void event_timer_a_timeout() { timer_timeout(0); }
void event_timer_b_timeout() { timer_timeout(1); }
void event_timer_c_timeout() { timer_timeout(2); }
void event_timer_d_timeout() { timer_timeout(3); }

void event_timer_b()
{
  if (!is_display_line()) {
    time_of_next_timer_b = time_add(cpu_timer_at_start_of_hbl, 160000);
    return;
  }
  if (mfp_reg[MFPR_TBCR] == 8) {
    mfp_timer_counter[1] -= 64;
    if (mfp_timer_counter[1] < 64) {
      mfp_timer_counter[1] = mfp_timer_data(1) * 64;
      if (mfp_interrupt_enabled[MFP_INT_TIMER_B]) {
        mfp_set_pending(MFP_INT_TIMER_B, time_of_next_timer_b);
        TRACE_LOG(LOGSECTION_INTERRUPTS, "F%d y%d c%d Timer B pending\n", Shifter.FrameCount,
                  scan_y, time_diff(time_now(), cpu_timer_at_start_of_hbl));
      }
    }
  }
  time_of_next_timer_b =
      time_add(cpu_timer_at_start_of_hbl,
               cpu_cycles_from_hbl_to_timer_b + scanline_time_in_cpu_cycles_at_start_of_vbl);
}
