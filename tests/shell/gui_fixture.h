// The program's own GUI in the test process: the main window on the test server, with a pump
// that dispatches events as the program's main loop does.
#pragma once

#include <chrono>

#include <X11/Xlib.h>

#include "core/core.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "toolkit/toolkit.h"

using Clock = std::chrono::steady_clock;

// The program's GUI on SERVER (null: DISPLAY), its main window mapped.
class Gui {
public:
  explicit Gui(const char* server = nullptr)
  {
    XD = XOpenDisplay(server);
    if (!XD) return;
    runstate = 2;  // as start-up leaves it
    InstallShellX();
    InitColoursAndIcons();
    ok = MakeGUI() == 1;
    if (!ok) return;
    XMapWindow(XD, PlixWin);
    XSync(XD, False);
    // Let the map and the first exposure through.
    Pump(200);
  }
  ~Gui()
  {
    runstate = 2;
    RunMessagePosted = LoadSnapShotPending = PasteRequestPending = false;
    if (!XD) return;
    // The focus and the key repeat are the server's: leave them as the next test expects.
    XSetInputFocus(XD, PointerRoot, RevertToPointerRoot, CurrentTime);
    CleanupGUI();
    XAutoRepeatOn(XD);
    XSync(XD, False);
    XCloseDisplay(XD);
    XD = nullptr;
    shell_x = TShellX{};
    shell_alert_ask = nullptr;
  }
  // Dispatches events for up to MS milliseconds; the first result 3, else 0.
  int Pump(int ms)
  {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      XEvent ev;
      if (gwk::wait_for_event(XD, &ev, 20) && ProcessEvent(&ev) == 3) return 3;
    }
    return 0;
  }
  bool ok = false;
};

