// Waits aimed at a reading of the millisecond clock: they end in the deadline's millisecond,
// at once for a deadline passed, early for a signal or a readable descriptor, and cost the
// host no processor time while they wait.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>

#include "harness/cpu_time.h"
#include "support/host.h"

namespace {

volatile sig_atomic_t signals_seen = 0;

// A handler that only sets a flag, as a quit request does, delivered after MS milliseconds
// (none for 0).
class SignalAfter {
public:
  explicit SignalAfter(int ms)
  {
    struct sigaction sa {};
    sa.sa_handler = [](int) { signals_seen = signals_seen + 1; };
    sigaction(SIGALRM, &sa, &previous_);
    itimerval it{};
    it.it_value.tv_usec = ms * 1000;  // 0: disarmed
    setitimer(ITIMER_REAL, &it, nullptr);
  }
  ~SignalAfter()
  {
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_, nullptr);
  }

private:
  struct sigaction previous_;
};

class Pipe {
public:
  Pipe() { EXPECT_EQ(pipe(fd), 0); }
  ~Pipe()
  {
    close(fd[0]);
    close(fd[1]);
  }
  int fd[2];
};

TEST(HostWait, SleepUntilEndsInTheDeadlinesMillisecondWithoutWork)
{
  struct Case {
    int offset;  // deadline relative to now, in ms
    bool waits;
  };
  for (Case c : {Case{40, true}, Case{1, true}, Case{0, false}, Case{-3, false},
                 Case{-0x7FFFFF00, false}}) {
    SCOPED_TRACE(c.offset);
    const uint32_t start = timeGetTime();
    const uint32_t deadline = start + uint32_t(c.offset);
    const double cpu0 = cpu_ms();
    const long sleeps0 = thread_sleeps();
    EXPECT_TRUE(SleepUntil(deadline));
    const long sleeps = thread_sleeps() - sleeps0;
    const uint32_t end = timeGetTime();
    const double cpu = cpu_ms() - cpu0;
    if (c.waits) {
      EXPECT_GE(int32_t(end - deadline), 0) << "woke before the deadline";
      // One sleep aimed at the deadline (none when the host ran the thread too late for it).
      EXPECT_LE(sleeps, 1) << "the sleep went by steps";
      EXPECT_LT(cpu, c.offset / 2.0 + 2) << "the sleep spent the processor's time";
    } else {
      EXPECT_EQ(sleeps, 0) << "a deadline passed must not wait";
    }
  }
}

TEST(HostWait, WaitReadableUntilEndsAtDataDeadlineOrSignal)
{
  struct Case {
    const char* what;
    bool data;      // a byte is there to read
    int signal_ms;  // a signal after this many ms; 0 none
    bool forever;
    int result;
    int min_ms;   // how long the wait took at least
    bool sleeps;  // the wait went to sleep (at most once); else it returned at once
  };
  const Case cases[] = {
      {"nothing comes", false, 0, false, 0, 40, true},
      {"a byte is there", true, 0, false, 1, 0, false},
      {"a byte is there, no deadline", true, 0, true, 1, 0, false},
      {"a signal", false, 20, false, -1, 15, true},
      {"a signal, no deadline", false, 20, true, -1, 15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pipe p;
    if (c.data) ASSERT_EQ(write(p.fd[1], "x", 1), 1);
    signals_seen = 0;
    const uint32_t start = timeGetTime();
    const double cpu0 = cpu_ms();
    long sleeps;
    int result;
    {
      SignalAfter alarm(c.signal_ms);
      const long sleeps0 = thread_sleeps();
      result = WaitReadableUntil(p.fd[0], c.forever, start + 40);
      sleeps = thread_sleeps() - sleeps0;
    }
    const uint32_t took = timeGetTime() - start;
    EXPECT_EQ(result, c.result);
    EXPECT_GE(took, uint32_t(c.min_ms));
    if (c.sleeps)
      EXPECT_LE(sleeps, 1) << "the wait went by steps";
    else
      EXPECT_EQ(sleeps, 0) << "the wait slept with a byte to read";
    EXPECT_LT(cpu_ms() - cpu0, 10.0) << "the wait spent the processor's time";
    if (c.signal_ms) EXPECT_EQ(signals_seen, 1);
  }
}

}  // namespace
