// A click through XTest on a connection of the test's own, for tests that do not run the
// toolkit fixture's dispatcher on it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// A click of BUTTON at (X, Y) in W: the press at once, the release 30 ms later, flushed.
inline void xtest_click(Display* dpy, Window w, int x, int y, unsigned button = 1)
{
  Window child;
  int rx, ry;
  XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rx, ry, 0);
  XTestFakeButtonEvent(dpy, button, True, 0);
  XTestFakeButtonEvent(dpy, button, False, 30);
  XFlush(dpy);
}
