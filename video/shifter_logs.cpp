// The two change logs: every sync-frequency and shift-mode write, time-stamped, in rings of
// 32. Queries take line cycles; an entry's line cycle is negative on earlier lines.
#include "video/video.h"

#include "core/core.h"
#include "support/debug.h"

// Records frequency and shift-mode changes in two rings and answers questions about what was set
// when. Entries hold absolute times, and queries convert their line cycles with the start of the
// current line, so the same entry gets a different line cycle once the next line begins. Both
// rings go through the same search helpers, which walk back from the newest entry and rely on
// entries being added in time order.
uint8_t shifter_freq_change[32];
int shifter_freq_change_time[32];
// Points at the newest entry, not at the next free one.
uint8_t shifter_freq_change_idx;
uint8_t shifter_shift_mode_change[32];
int shifter_shift_mode_change_time[32];
uint8_t shifter_shift_mode_change_idx;

namespace {

// A view of one ring. The newest index is a copy, so a view taken before an entry is added does
// not see it.
struct ChangeLog {
  const uint8_t* value;
  const int* time;
  int newest;
};

inline ChangeLog freq_log()
{
  return {shifter_freq_change, shifter_freq_change_time, shifter_freq_change_idx};
}
inline ChangeLog mode_log()
{
  return {shifter_shift_mode_change, shifter_shift_mode_change_time,
          shifter_shift_mode_change_idx};
}

inline int abs_time(int c) { return time_add(cpu_timer_at_start_of_hbl, c); }
// A change made 30 cycles before the current line began gives -30.
inline int line_cycle_of(int t) { return time_diff(t, cpu_timer_at_start_of_hbl); }

// Index of the newest entry at or before absolute time t (strictly before when strict).
int newest_before(const ChangeLog& l, int t, bool strict)
{
  int i = l.newest;
  for (int n = 0; n < 32; n++, i = (i - 1) & 31) {
    int d = time_diff(t, l.time[i]);
    // For an entry at exactly t, the strict search goes on to an older one and the other returns
    // it.
    if (strict ? d > 0 : d >= 0) return i;
  }
  return -1;
}

// Index of the oldest entry after absolute time t with the value (-1 any), among the entries
// newer than t.
int oldest_after(const ChangeLog& l, int t, int value)
{
  int found = -1;
  int i = l.newest;
  for (int n = 0; n < 32; n++, i = (i - 1) & 31) {
    // Each older match replaces the last, so the oldest wins. With 60 at cycle 10, 50 at 50 and 60
    // at 90, searching after 20 finds 90 for value 60 and 50 for any value.
    if (time_diff(l.time[i], t) <= 0) break;
    if (value < 0 || l.value[i] == value) found = i;
  }
  return found;
}

int value_at(const ChangeLog& l, int c, int after_now, int none)
{
  int t = abs_time(c);
  // The log cannot tell what is still to come, so a future cycle gets the caller's marker.
  if (time_diff(t, time_now()) > 0) return after_now;
  // The strict search means that a change at cycle c itself does not count yet.
  int i = newest_before(l, t, true);
  return i < 0 ? none : l.value[i];
}

int index_exactly_at(const ChangeLog& l, int c)
{
  int t = abs_time(c);
  // With several entries at the same time, the one added last is found.
  int i = newest_before(l, t, false);
  return (i >= 0 && l.time[i] == t) ? i : -1;
}

int cycle_of_last_change_to(const ChangeLog& l, int v)
{
  int i = l.newest;
  for (int n = 0; n < 32; n++, i = (i - 1) & 31)
    if (l.value[i] == v) return line_cycle_of(l.time[i]);
  return -1;
}

inline int cycle_or_none(const ChangeLog& l, int i) { return i < 0 ? -1 : line_cycle_of(l.time[i]); }

}  // namespace

void TShifter::AddFreqChange(int freq)
{
  // Advances before storing; after 31 comes 0, which overwrites the oldest entry.
  shifter_freq_change_idx = (shifter_freq_change_idx + 1) & 31;
  int t = time_now();
  // In this case the change is dated 4 cycles earlier; shift-mode changes get the same treatment,
  // so both logs stay comparable.
  if (Line508Confusion()) t = time_add(t, -4);
  shifter_freq_change_time[shifter_freq_change_idx] = t;
  shifter_freq_change[shifter_freq_change_idx] = uint8_t(freq);
}

void TShifter::AddShiftModeChange(int mode)
{
  ASSERT(mode == 0 || mode == 1 || mode == 2);
  shifter_shift_mode_change_idx = (shifter_shift_mode_change_idx + 1) & 31;
  int t = time_now();
  if (Line508Confusion()) t = time_add(t, -4);
  shifter_shift_mode_change_time[shifter_shift_mode_change_idx] = t;
  shifter_shift_mode_change[shifter_shift_mode_change_idx] = uint8_t(mode);
}

int TShifter::FreqAtCycle(int c) { return value_at(freq_log(), c, 0, shifter_freq_at_start_of_vbl); }
// 8 marks a future cycle and cannot be mistaken for a mode, as only 0 to 2 are logged. Without an
// older entry the current mode is returned.
int TShifter::ShiftModeAtCycle(int c) { return value_at(mode_log(), c, 8, ShiftMode); }

// Unlike FreqAtCycle, this gives a value only for a change dated exactly c, and -1 otherwise.
int TShifter::FreqChangeAtCycle(int c)
{
  int i = index_exactly_at(freq_log(), c);
  return i < 0 ? -1 : shifter_freq_change[i];
}

int TShifter::ShiftModeChangeAtCycle(int c)
{
  int i = index_exactly_at(mode_log(), c);
  return i < 0 ? -1 : shifter_shift_mode_change[i];
}

int TShifter::NextFreqChange(int c, int freq)
{
  ChangeLog l = freq_log();
  return cycle_or_none(l, oldest_after(l, abs_time(c), freq));
}

int TShifter::NextShiftModeChange(int c, int mode)
{
  ChangeLog l = mode_log();
  return cycle_or_none(l, oldest_after(l, abs_time(c), mode));
}

// A change at c is itself excluded, so passing the returned cycle back in steps to an earlier
// change.
int TShifter::PreviousFreqChange(int c)
{
  ChangeLog l = freq_log();
  return cycle_or_none(l, newest_before(l, abs_time(c), true));
}

int TShifter::PreviousShiftModeChange(int c)
{
  ChangeLog l = mode_log();
  return cycle_or_none(l, newest_before(l, abs_time(c), true));
}

int TShifter::CycleOfLastChangeToFreq(int v) { return cycle_of_last_change_to(freq_log(), v); }
int TShifter::CycleOfLastChangeToShiftMode(int v) { return cycle_of_last_change_to(mode_log(), v); }

// Takes an absolute time rather than a line cycle, and a change at t itself counts.
int TShifter::CheckFreq(int t) { return newest_before(freq_log(), t, false); }
int TShifter::CheckShiftMode(int t) { return newest_before(mode_log(), t, false); }

int TShifter::FreqChangeIdx(int c) { return index_exactly_at(freq_log(), c); }
int TShifter::ShiftModeChangeIdx(int c) { return index_exactly_at(mode_log(), c); }

int TShifter::NextFreqChangeIdx(int c) { return oldest_after(freq_log(), abs_time(c), -1); }
int TShifter::NextShiftModeChangeIdx(int c) { return oldest_after(mode_log(), abs_time(c), -1); }

int TShifter::PreviousFreqChangeIdx(int c) { return newest_before(freq_log(), abs_time(c), true); }
int TShifter::PreviousShiftModeChangeIdx(int c)
{
  return newest_before(mode_log(), abs_time(c), true);
}

// The mask lets callers pass a neighbouring index without wrapping it: -1 reads entry 31.
int TShifter::FreqChangeCycle(int i) { return line_cycle_of(shifter_freq_change_time[i & 31]); }
int TShifter::ShiftModeChangeCycle(int i)
{
  return line_cycle_of(shifter_shift_mode_change_time[i & 31]);
}
