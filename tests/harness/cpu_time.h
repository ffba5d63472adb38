// The processor time the test process has used, for tests that bound a wait's cost: unlike
// the wall clock it does not grow while a loaded host runs other work.
#pragma once

#include <ctime>

// Milliseconds of processor time used by all threads of this process so far.
inline double cpu_ms()
{
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
