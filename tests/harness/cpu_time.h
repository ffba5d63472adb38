// The processor time the test process has used, and how often the calling thread has gone to
// sleep, for tests that bound a wait's cost: unlike the wall clock, neither grows while a
// loaded host runs other work.
#pragma once

#include <sys/resource.h>

#include <ctime>

// Milliseconds of processor time used by all threads of this process so far.
inline double cpu_ms()
{
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds of processor time used by the calling thread alone.
inline double thread_cpu_ms()
{
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times the calling thread has blocked so far (its voluntary context switches): a call that
// returns without waiting adds none, one wait adds one; being preempted adds nothing.
inline long thread_sleeps()
{
  rusage u;
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw;
}
