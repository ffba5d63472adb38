// The event wait and the modal loop: input to windows outside the dialog is held back, other
// events still reach them, windows tagged -1 keep working.
#include "x_fixture.h"

#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/time.h>

#include <algorithm>
#include <climits>
#include <ctime>

#include "harness/cpu_time.h"
#include "support/host.h"

namespace {

using xt::Script;

class Modal : public xt::XToolkit {};

int clicks = 0;
int count_clicks(gwk_button*, int code, int*) {
  if (code == 1) clicks++;
  return 0;
}

int exposes = 0;
int count_exposes(void*, Window, XEvent* ev) {
  if (ev && ev->type == Expose) exposes++;
  return 0;
}

// Position of WIN among the root's children, bottom first.
int stacking(Display* dpy, Window win) {
  Window root, par, *kids = nullptr;
  unsigned n = 0;
  XQueryTree(dpy, DefaultRootWindow(dpy), &root, &par, &kids, &n);
  int at = -1;
  for (unsigned i = 0; i < n; i++) {
    if (kids[i] == win) at = int(i);
  }
  if (kids) XFree(kids);
  return at;
}

TEST_F(Modal, ForeignInputIsHeldBackWhileOtherEventsGetThrough) {
  clicks = exposes = 0;
  gwk_button foreign, popup;
  foreign.create(dpy, host, 10, 10, 80, 25, count_clicks, nullptr, 1, "Other", 5, gwk::col_bk,
                 gwk::font);
  popup.create(dpy, host, 10, 50, 80, 25, count_clicks, nullptr, 1, "Popup", 6, gwk::col_bk,
               gwk::font);
  SetProp(dpy, popup.handle, gwk::cModal, (unsigned long)-1);
  Window drawn = XCreateSimpleWindow(dpy, host, 10, 90, 50, 50, 0, 0, 0);
  SetProp(dpy, drawn, cWinProc, (unsigned long)count_exposes);
  SetProp(dpy, drawn, cWinThis, 0);
  XSelectInput(dpy, drawn, ExposureMask);
  XMapWindow(dpy, drawn);
  pump(30);
  exposes = 0;

  Window dialog = gwk::create_modal_dialog(dpy, 200, 60, "Modal", true);
  ASSERT_NE(dialog, 0u);
  int foreign_clicks = -1, popup_clicks = -1, exposes_seen = -1, raised_above = 0;
  Script s(dpy, host);
  auto click_on = [&](gwk_button& b) {
    s.then([&, this] {
      int rx, ry;
      root_xy(b.handle, 20, 10, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  };
  click_on(foreign);
  s.then([&] { foreign_clicks = clicks; });
  click_on(popup);
  s.then([&] { popup_clicks = clicks - foreign_clicks; });
  s.then([&] { XClearArea(dpy, drawn, 0, 0, 0, 0, True); });
  s.then([&] { exposes_seen = exposes; });
  s.then([&] {
    XLowerWindow(dpy, dialog);
    XRaiseWindow(dpy, host);
    XSetInputFocus(dpy, foreign.handle, RevertToParent, CurrentTime);
  });
  s.then([&] { raised_above = stacking(dpy, dialog) > stacking(dpy, host); });
  s.then([&] { gwk::modal_result = 7; });
  s.start();
  EXPECT_EQ(gwk::show_modal_dialog(dpy, dialog, true, 0), 7);
  gwk::destroy_modal_dialog(dpy, dialog);
  EXPECT_EQ(foreign_clicks, 0) << "a click on another window's button got through";
  EXPECT_EQ(popup_clicks, 1) << "a window tagged -1 stopped working";
  EXPECT_GT(exposes_seen, 0) << "another window did not redraw";
  EXPECT_TRUE(raised_above) << "focusing another window did not raise the dialog";
  XDestroyWindow(dpy, drawn);
  gwk::destroy(&foreign);
  gwk::destroy(&popup);
}

int closes = 0;
int count_closes(void*, Window, XEvent* ev) {
  if (ev && gwk::is_close_request(ev)) closes++;
  return 0;
}

// Closing another window (the main window) during a modal loop is not lost: the request
// reaches that window once the loop has ended.
TEST_F(Modal, ACloseRequestForAnotherWindowWaitsForTheEndOfTheLoop) {
  closes = 0;
  Window other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 50, 50, 0, 0, 0);
  SetProp(dpy, other, cWinProc, (unsigned long)count_closes);
  SetProp(dpy, other, cWinThis, 0);
  Window dialog = gwk::create_modal_dialog(dpy, 200, 60, "Modal", true);
  ASSERT_NE(dialog, 0u);
  int closes_during = -1;
  Script s(dpy, host);
  s.then([&, this] { close_box(other); });
  s.then([] {});
  s.then([&] { closes_during = closes; });
  s.then([&] { gwk::modal_result = 7; });
  s.start();
  EXPECT_EQ(gwk::show_modal_dialog(dpy, dialog, true, 0), 7);
  gwk::destroy_modal_dialog(dpy, dialog);
  EXPECT_EQ(closes_during, 0) << "the close request reached the window inside the loop";
  pump(30);
  EXPECT_EQ(closes, 1) << "the close request was lost";
  XDestroyWindow(dpy, other);
}

TEST_F(Modal, TheDialogsOwnButtonsAndItsCloseBox) {
  const struct {
    const char* what;
    int id;      // the button clicked, 0 for closing the window
    int result;
  } cases[] = {{"OK", 1, 1}, {"Cancel", 2, 2}, {"close", 0, 2}};
  for (const auto& c : cases) {
    Window dialog = gwk::create_modal_dialog(dpy, 300, 60, "Modal", true);
    ASSERT_NE(dialog, 0u);
    Script s(dpy, host);
    if (c.id) {
      s.then([&, this] {
        gwk* b = gwk::find(dialog, c.id);
        int rx, ry;
        root_xy(b->handle, 5, 5, &rx, &ry);
        XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
      });
      s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
      s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
    } else {
      s.then([&, this] { close_box(dialog); });
    }
    s.start();
    EXPECT_EQ(gwk::show_modal_dialog(dpy, dialog, true, 0), c.result) << c.what;
    // The buttons: 135 wide at x 10 and 155, 35 from the grown bottom.
    gwk* ok = gwk::find(dialog, 1);
    gwk* cancel = gwk::find(dialog, 2);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->x, 10);
    EXPECT_EQ(cancel->x, 155);
    EXPECT_EQ(ok->w, 135);
    EXPECT_EQ(ok->y, 60);
    gwk::destroy_modal_dialog(dpy, dialog);
    EXPECT_EQ(gwk::find(dialog, 1), nullptr);
  }
}

// SIGALRM every MS milliseconds of host time, with a handler that only notes it: it ends a
// wait that a fault would keep going (a signal that came just before the wait slept, the next
// one ends).
struct Alarm {
  static inline volatile sig_atomic_t rang = 0;
  struct sigaction previous {};
  explicit Alarm(long ms) {
    rang = 0;
    struct sigaction sa {};
    sa.sa_handler = [](int) { rang = 1; };
    sigaction(SIGALRM, &sa, &previous);
    set(ms);
  }
  ~Alarm() {
    set(0);
    sigaction(SIGALRM, &previous, nullptr);
  }
  static void set(long ms) {
    itimerval it{};
    it.it_value.tv_sec = ms / 1000;
    it.it_value.tv_usec = (ms % 1000) * 1000;
    it.it_interval = it.it_value;
    setitimer(ITIMER_REAL, &it, nullptr);
  }
};

void drop_queued(Display* dpy) {
  XEvent ev;
  XSync(dpy, False);
  while (XPending(dpy)) XNextEvent(dpy, &ev);
}

// A clock that moves a millisecond each time this thread sleeps, and one per hundred readings
// so that a wait that never sleeps still reaches its end: the wait's passes are the same
// however loaded the host is.
long slept_from = 0, clock_reads = 0;
uint32_t sleep_clock() { return uint32_t(thread_sleeps() - slept_from + clock_reads++ / 100); }

TEST_F(Modal, WaitForEventTimesOutPollingTheTimers) {
  static std::vector<uint32_t> polls;
  polls.clear();
  drop_queued(dpy);
  slept_from = thread_sleeps();
  clock_reads = 0;
  gwk::clock_proc = sleep_clock;
  gwk::set_timer(0, 9, 1, [](void*, Window, int) {
    polls.push_back(gwk::clock_proc());
    return 0;
  }, nullptr);
  // The longest sleep the wait asks the host for: no longer than the timer's interval.
  static int32_t longest_sleep;
  longest_sleep = 0;
  gwk::sleep_proc = [](int fd, int other, bool forever, uint32_t deadline) {
    longest_sleep = std::max(longest_sleep, forever ? INT32_MAX : int32_t(deadline - timeGetTime()));
    return WaitEitherReadableUntil(fd, other, forever, deadline);
  };
  XEvent ev;
  const uint32_t start = gwk::clock_proc();
  Alarm backstop(10000);
  EXPECT_FALSE(gwk::wait_for_event(dpy, &ev, 50));
  const uint32_t took = gwk::clock_proc() - start;
  gwk::clock_proc = timeGetTime;
  gwk::sleep_proc = WaitEitherReadableUntil;
  EXPECT_LE(longest_sleep, 1) << "the wait slept past its timer";
  EXPECT_FALSE(Alarm::rang) << "the wait did not time out";
  EXPECT_GE(took, 50u);
  ASSERT_GE(polls.size(), 2u) << "timers went unpolled";
  for (size_t i = 1; i < polls.size(); i++) {
    EXPECT_LE(polls[i] - polls[i - 1], 40u) << "timers went unpolled";
  }
  EXPECT_GE(polls.back() - start, 50u) << "the timers stopped being polled";
  gwk::kill_all_timers();
}

// Host time from the first reading after `armed` is set, pinned before: the wait's deadline
// falls at exactly its timeout from the timer's start, however late the wait begins.
uint32_t pinned_at = 0, released_at = 0;
bool armed = false, released = false;
uint32_t pinned_clock() {
  if (!released) {
    if (!armed) return pinned_at;
    released = true;
    released_at = timeGetTime();
  }
  return pinned_at + (timeGetTime() - released_at);
}

// With a slack, a timer due shortly before the timeout's end is left to the caller's next
// check, so it cannot make the end late; one due longer before still wakes the wait, which its
// event then ends (a long timeout: only a wait that slept past the timer reaches it).
Window ender_win = 0;
TEST_F(Modal, TimersWithinTheSlackAreLeftToTheCallersCheck) {
  const struct {
    int due;
    unsigned long timeout;
    bool deferred;
  } cases[] = {{30, 40, true}, {5, 10000, false}};
  ender_win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 10, 10, 0, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.due);
    static bool fired;
    fired = false;
    pinned_at = timeGetTime();
    armed = released = false;
    gwk::clock_proc = pinned_clock;
    gwk::set_timer(0, 9, c.due, [](void* d, Window, int) {
      fired = true;
      gwk::send_event(static_cast<Display*>(d), ender_win, gwk::XA_WM_PROTOCOLS, 0, 0, 0, 0, 0);
      return 1;
    }, dpy);
    drop_queued(dpy);
    XEvent ev;
    armed = true;
    const bool got_event = gwk::wait_for_event(dpy, &ev, c.timeout, 20);
    if (c.deferred) {
      EXPECT_FALSE(got_event);
      EXPECT_GE(gwk::clock_proc() - pinned_at, 40u);
      EXPECT_FALSE(fired) << "the timer ran in the wait";
      gwk::check_timers();
      EXPECT_TRUE(fired) << "the timer was lost";
    } else {
      EXPECT_TRUE(fired) << "the wait slept past the timer";
      EXPECT_TRUE(got_event) << "the wait slept past the timer";
    }
    gwk::clock_proc = timeGetTime;
    gwk::kill_all_timers();
    drop_queued(dpy);
  }
  XDestroyWindow(dpy, ender_win);
}

// A deadline just past the clock's wrap is still ahead: the wait neither ends at once nor
// hangs.
uint32_t wrap_offset = 0;
uint32_t wrapping_clock() { return timeGetTime() + wrap_offset; }

TEST_F(Modal, WaitForEventAcrossTheClockWrap) {
  wrap_offset = 0xFFFFFFFFu - timeGetTime() - 20;
  gwk::clock_proc = wrapping_clock;
  drop_queued(dpy);
  XEvent ev;
  uint32_t start = timeGetTime();
  Alarm backstop(10000);
  EXPECT_FALSE(gwk::wait_for_event(dpy, &ev, 50));
  uint32_t took = timeGetTime() - start;
  gwk::clock_proc = timeGetTime;
  EXPECT_GE(took, 45u);
  EXPECT_FALSE(Alarm::rang) << "the wait hung";
}

// An endless wait sleeps on the connection until the next timer is due, runs it, and sleeps
// again; a signal's handler ends the wait, so the caller gets to see what the handler set. The
// timer calls for the signal; should it never run, a later one ends the wait.
Window backstop_win = 0;
TEST_F(Modal, EndlessWaitSleepsToTheTimersAndEndsOnASignal) {
  static uint32_t fired;
  fired = 0;
  const uint32_t start = timeGetTime();
  gwk::set_timer(0, 9, 60, [](void*, Window, int) {
    fired = timeGetTime();
    Alarm::set(20);
    return 1;
  }, nullptr);
  // Should the signal not end the wait, an event does, later.
  backstop_win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 10, 10, 0, 0, 0);
  gwk::set_timer(0, 10, 20000, [](void* d, Window, int) {
    gwk::send_event(static_cast<Display*>(d), backstop_win, gwk::XA_WM_PROTOCOLS, 0, 0, 0, 0, 0);
    return 1;
  }, dpy);
  drop_queued(dpy);
  XEvent ev;

  Alarm alarm(10000);
  const double cpu0 = cpu_ms();
  const bool got_event = gwk::wait_for_event(dpy, &ev, 0);
  const double cpu = cpu_ms() - cpu0;
  gwk::kill_all_timers();
  XDestroyWindow(dpy, backstop_win);

  EXPECT_FALSE(got_event) << "the signal did not end the wait";
  EXPECT_TRUE(Alarm::rang) << "the wait ended before the signal";
  ASSERT_NE(fired, 0u) << "the timer never ran";
  EXPECT_GE(fired - start, 60u) << "the timer ran early";
  EXPECT_LT(cpu, 40.0) << "the wait kept the processor busy";
}

}  // namespace
