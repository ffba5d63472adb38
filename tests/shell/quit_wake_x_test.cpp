// A quit signal to a stopped program, in the test process on the test server: the event wait
// that sleeps with nothing to do wakes for the signal itself and hands the main window its
// close request, and after that sleeps again without spending the processor's time.
#include <gtest/gtest.h>

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "harness/cpu_time.h"
#include "harness/x_gui.h"

namespace {

// Ends a wait that nothing else ends: after MS, a client message of its own to the main
// window, from a connection of its own.
class Poke {
public:
  explicit Poke(int ms) : thread_([this, ms] {
      for (int i = 0; i < ms / 10 && !done_; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (done_) return;
      Display* d = XOpenDisplay(nullptr);
      if (!d) return;
      XEvent ev{};
      ev.xclient.type = ClientMessage;
      ev.xclient.window = PlixWin;
      ev.xclient.message_type = XInternAtom(d, "PlixaTestPoke", False);
      ev.xclient.format = 32;
      XSendEvent(d, PlixWin, False, 0, &ev);
      XCloseDisplay(d);
    }) {}
  ~Poke()
  {
    done_ = true;
    thread_.join();
  }

private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(QuitWake, ASignalWakesTheStoppedProgramAndItSleepsOn)
{
  Gui gui;
  ASSERT_TRUE(gui.ok);
  // The toolkit's clock stands still: no timer can ever fall due, so only the signal itself
  // can start the close.
  uint32_t (*const clock)() = gwk::clock_proc;
  gwk::clock_proc = [] { return 100000u; };
  WatchQuitSignals();
  const Atom poked = XInternAtom(XD, "PlixaTestPoke", False);

  XEvent ev;
  kill(getpid(), SIGTERM);
  {
    Poke poke(5000);
    // False only when the handler ran inside the wait.
    while (!gwk::wait_for_event(XD, &ev, 0)) {
    }
  }
  EXPECT_TRUE(gwk::is_close_request(&ev) && ev.xany.window == PlixWin)
      << "the wait ended with event " << ev.type << ", not the close request";
  ProcessEvent(&ev);
  EXPECT_TRUE(Quitting) << "the close request did not start the close";

  // Nothing more to do: the wait sleeps until the poke comes.
  const double cpu0 = thread_cpu_ms();
  {
    Poke poke(1000);
    while (!gwk::wait_for_event(XD, &ev, 0) ||
           !(ev.type == ClientMessage && Atom(ev.xclient.message_type) == poked)) {
    }
  }
  EXPECT_LT(thread_cpu_ms() - cpu0, 100.0) << "the wait spent the processor's time";

  gwk::clock_proc = clock;
  Quitting = false;
}

}  // namespace
