// The X tests' fixture: a connection to the test server, the shell's window contexts, a host
// window for the widgets, a small dispatcher doing what the shell's event loop does, and
// XTest input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace xt {

class XToolkit : public ::testing::Test {
protected:
  Display* dpy = nullptr;
  Window host = 0;  // a top-level window at the screen's corner, children at (0, 0) + offset
  int scr = 0;

  // SCREEN is appended to DISPLAY (".1" the 16-bit screen, ".2" the 8-bit one).
  void open(const char* screen = "");
  void SetUp() override { open(); }
  void TearDown() override;

  // Reads and dispatches events for MS milliseconds (timers run meanwhile).
  void pump(int ms = 30);
  // Dispatches until PRED holds or MS pass; whether it held.
  bool pump_until(const std::function<bool()>& pred, int ms = 20000);

  // The toolkit's clock stood at START_MS, moved only by advance_clock (TearDown puts the
  // host's back). Its waits read that clock: with it, read events with drain, not pump.
  void use_fake_clock(uint32_t start_ms);
  // MS of the fake clock in 100 ms steps, the due timers run after each; no event is read.
  void advance_clock(uint32_t ms);
  // Dispatches the events queued so far without waiting, through DISPATCH when given.
  void drain(void (*dispatch)(XEvent* ev) = nullptr);
  // The pointer to (X, Y) in WIN, then drain.
  void point_at(Window win, int x, int y, void (*dispatch)(XEvent* ev) = nullptr);

  // Root coordinates of (x, y) in WIN.
  void root_xy(Window win, int x, int y, int* rx, int* ry);
  void move_to(Window win, int x, int y);
  void press(unsigned button);
  void release(unsigned button);
  void click(Window win, int x, int y, unsigned button = 1);
  // Two clicks of button 1 at (X, Y) in WIN, sent in one request so that a busy host cannot
  // part them.
  void double_click(Window win, int x, int y);
  void key(KeySym ks, bool down);
  void type_key(KeySym ks, KeySym modifier = 0);
  // KEYS typed in one request, so that a busy host cannot put a pause between them.
  void type_keys(std::initializer_list<KeySym> keys);
  // The window manager's close request to WIN, as its close box sends it.
  void close_box(Window win);

  unsigned long pixel(Drawable d, int x, int y);
  unsigned long rgb_pixel(unsigned r, unsigned g, unsigned b);  // 8-bit channels
  // Whether the W x H pixels of D at (X, Y) are those that DRAW paints on a pixmap of that
  // size filled with BG; else the first differing pixel is described in DIFFERS.
  bool shows(Drawable d, int x, int y, int w, int h, unsigned long bg,
             const std::function<void(Pixmap)>& draw);
  // Icon INDEX of IG at (X, Y) of D, over BG.
  bool shows_icon(Drawable d, int x, int y, IconGroup& ig, int index, unsigned long bg);
  // TEXT in the toolkit font, black on BG, at (X, BASELINE) of D, and nothing else up to W
  // pixels to the right of X.
  bool shows_text(Drawable d, int x, int baseline, const char* text, int w, unsigned long bg);
  std::string differs;
};

// Steps run one by one from a toolkit timer, so that a modal loop can be driven from inside.
// After the last step the script sends the loop a wake-up event; a loop still running three
// seconds later is ended with the result -99, so that a missed click fails instead of hanging.
class Script {
public:
  // WAKE: a window of ours that receives the final wake-up event.
  Script(Display* dpy, Window wake, int interval_ms = 40)
      : dpy_(dpy), wake_(wake), interval_(interval_ms) {}
  Script& then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  void start();
  bool done() const { return next_ >= steps_.size(); }

private:
  void wake();
  static int tick(void* data, Window, int);
  Display* dpy_;
  Window wake_;
  int interval_;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  bool woken_ = false;
  uint32_t give_up_at_ = 0;
};

// Calls made to a notify procedure.
struct Note {
  int code, value;
};

}  // namespace xt
