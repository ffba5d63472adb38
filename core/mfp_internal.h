// MFP 68901 internals shared by its files: pending and in-service bits by channel, and the
// timer period arithmetic.
#pragma once

#include "core/core.h"

// Channels 8-15 live in the A registers, 0-7 in the B registers.
inline int mfp_channel_reg(int a_reg, int channel) { return channel >= 8 ? a_reg : a_reg + 1; }
inline uint8_t mfp_channel_bit(int channel) { return (uint8_t)(1 << (channel & 7)); }

inline bool mfp_channel_bit_set(int a_reg, int channel)
{
  return (mfp_reg[mfp_channel_reg(a_reg, channel)] & mfp_channel_bit(channel)) != 0;
}
inline void mfp_channel_bit_change(int a_reg, int channel, bool on)
{
  uint8_t& reg = mfp_reg[mfp_channel_reg(a_reg, channel)];
  reg = on ? (uint8_t)(reg | mfp_channel_bit(channel)) : (uint8_t)(reg & ~mfp_channel_bit(channel));
}

// A timer's data register value as a count: 0 means 256.
inline int mfp_timer_data(int timer)
{
  int d = mfp_reg[MFPR_TADR + timer];
  return d ? d : 256;
}

// mfp_timers.cpp
// Period and fraction of TIMER for a control value (full TACR/TBCR, 3-bit C/D field) and the
// current data register.
void mfp_calc_timer_period(int timer, int control);
// Moves a timeout that may lie in the past onto the first whole period after now, keeping
// its phase.
void mfp_rephase_timeout(int timer);
