// A click through XTest on a connection of the test's own, for tests that do not run the
// toolkit fixture's dispatcher on it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// Moves the pointer to (X, Y) in W.
inline void xtest_move(Display* dpy, Window w, int x, int y)
{
  Window child;
  int rx, ry;
  XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rx, ry, 0);
}

// A click of BUTTON at (X, Y) in W: the press at once, the release 30 ms later, flushed.
inline void xtest_click(Display* dpy, Window w, int x, int y, unsigned button = 1)
{
  xtest_move(dpy, w, x, y);
  XTestFakeButtonEvent(dpy, button, True, 0);
  XTestFakeButtonEvent(dpy, button, False, 30);
  XFlush(dpy);
}

// A press (PRESS) or release of BUTTON at (X, Y) in W, flushed: a button held down.
inline void xtest_button(Display* dpy, Window w, int x, int y, unsigned button, bool press)
{
  xtest_move(dpy, w, x, y);
  XTestFakeButtonEvent(dpy, button, press ? True : False, 0);
  XFlush(dpy);
}
