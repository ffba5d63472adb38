// Waiting for a time of the millisecond clock, and for a descriptor to become readable. A
// deadline is a reading of timeGetTime; it is turned into an instant of the monotonic clock
// once, and the wait aims at that instant, so a late wake-up is never carried into the next
// wait. Every wait returns early when a signal handler runs, so its caller can look at what
// the handler set.
#include "support/host.h"

#include <poll.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "support/host_internal.h"

namespace {

constexpr int64_t NS_PER_MS = 1000000;
constexpr int64_t NS_PER_S = 1000000000;

int64_t to_ns(const timespec& t) { return int64_t(t.tv_sec) * NS_PER_S + t.tv_nsec; }

timespec from_ns(int64_t ns)
{
  timespec t;
  t.tv_sec = time_t(ns / NS_PER_S);
  t.tv_nsec = long(ns % NS_PER_S);
  return t;
}

// The monotonic instant at which timeGetTime reaches DEADLINE, and now; false when it has.
// The clock's milliseconds tick at whole milliseconds of the monotonic clock.
bool instant_of(uint32_t deadline, int64_t* at, int64_t* now)
{
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  const uint32_t now_ms = host_clock_ms(uint64_t(t.tv_sec), uint32_t(t.tv_nsec / 1000));
  const int32_t ahead = int32_t(deadline - now_ms);
  if (ahead <= 0) return false;
  *now = to_ns(t);
  *at = *now - t.tv_nsec % NS_PER_MS + int64_t(ahead) * NS_PER_MS;
  return true;
}

}  // namespace

bool SleepUntil(uint32_t deadline)
{
  int64_t at, now;
  if (!instant_of(deadline, &at, &now)) return true;
  const timespec t = from_ns(at);
  return clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == 0;
}

int WaitEitherReadableUntil(int fd, int other, bool forever, uint32_t deadline)
{
  // poll passes over a negative descriptor.
  pollfd p[2] = {{fd, POLLIN, 0}, {other, POLLIN, 0}};
  auto ready = [&] {
    return (p[0].revents ? 1 : 0) | (p[1].revents ? 2 : 0);
  };
  int64_t at = 0, now = 0;
  timespec left{};
  if (!forever) {
    if (!instant_of(deadline, &at, &now)) return poll(p, 2, 0) > 0 ? ready() : 0;
    left = from_ns(at - now);
  }
  const int n = ppoll(p, 2, forever ? nullptr : &left, nullptr);
  if (n > 0) return ready();
  // A descriptor poll cannot wait on counts as a deadline reached.
  return n < 0 && errno == EINTR ? -1 : 0;
}

int WaitReadableUntil(int fd, bool forever, uint32_t deadline)
{
  return WaitEitherReadableUntil(fd, -1, forever, deadline);
}
