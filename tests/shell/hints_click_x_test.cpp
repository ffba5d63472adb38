// A quick click on a button with a hint, read by the shell's dispatcher on the toolkit's
// clock: no hint comes up after it while the pointer stays, whether the hints' poll runs
// before or after the click is read, and the hint comes back once the pointer has left.
#include "tests/toolkit/x_fixture.h"

#include <X11/extensions/XTest.h>

#include "shell/shell.h"
#include "shell/shell_x11.h"
#include "toolkit/toolkit.h"

namespace {

void shell_dispatch(XEvent* ev) { ProcessEvent(ev); }

class HintsAfterAClick : public xt::XToolkit {
protected:
  void SetUp() override {
    XToolkit::SetUp();
    use_fake_clock(1000);
    hints.display = dpy;
  }
  void TearDown() override {
    hints.stop();
    hints.entries.clear();
    XToolkit::TearDown();
  }
  // Whether a window of the hint's kind (override-redirect, on the root, mapped) is there.
  bool hint_mapped() {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    bool found = false;
    XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &kids, &n);
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes wa;
      if (kids[i] != host && XGetWindowAttributes(dpy, kids[i], &wa) && wa.override_redirect &&
          wa.map_state == IsViewable)
        found = true;
    }
    if (kids) XFree(kids);
    return found;
  }
};

TEST_F(HintsAfterAClick, AQuickClickShowsNoHintUntilThePointerComesBack) {
  gwk_button run, other;
  run.create(dpy, host, 20, 20, 20, 20, nullptr, nullptr, 1, "R", 1, gwk::col_bk, gwk::font);
  other.create(dpy, host, 200, 20, 60, 25, nullptr, nullptr, 1, "O", 2, gwk::col_bk, gwk::font);
  hints.add(run.handle, "Run (Pause/Break)", host);
  hints.start();
  for (const bool poll_first : {false, true}) {
    SCOPED_TRACE(poll_first ? "polled before the click is read" : "the click read first");
    point_at(other.handle, 10, 10, shell_dispatch);
    advance_clock(200);
    // The pointer arrives and clicks between two polls: press and release in one request.
    int rx, ry;
    root_xy(run.handle, 10, 10, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XSync(dpy, False);
    if (poll_first) advance_clock(100);
    drain(shell_dispatch);
    for (int second = 1; second <= 3; second++) {
      advance_clock(1000);
      EXPECT_FALSE(hint_mapped()) << "a hint " << second << " s after the click";
    }

    // Away and back: the rest shows the hint again.
    point_at(other.handle, 10, 10, shell_dispatch);
    advance_clock(200);
    point_at(run.handle, 10, 10, shell_dispatch);
    advance_clock(700);
    EXPECT_TRUE(hint_mapped()) << "no hint once the pointer came back";
  }
  gwk::destroy(&run);
  gwk::destroy(&other);
}

}  // namespace
