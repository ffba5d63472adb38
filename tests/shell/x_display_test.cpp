#include <gtest/gtest.h>

// Xlib's macros (Bool, None, Status) must come after GoogleTest's headers.
#include <X11/Xlib.h>

// The X tests run against the Xvfb that the test command starts for them.
TEST(XDisplay, TestServerIsReachable) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr) << "no X server on DISPLAY";
  EXPECT_GE(DefaultDepth(dpy, DefaultScreen(dpy)), 16);
  XCloseDisplay(dpy);
}
