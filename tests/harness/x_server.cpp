// Linked into every X test program: on a host without an X server for the tests (no Xvfb), its
// tests skip and say why instead of failing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xlib.h>

namespace {

class XServer : public ::testing::Environment {
public:
  void SetUp() override
  {
    const char* name = std::getenv("DISPLAY");
    Display* dpy = name && *name ? XOpenDisplay(name) : nullptr;
    if (dpy) {
      XCloseDisplay(dpy);
      return;
    }
    // This GoogleTest counts tests skipped here as passed: the line tells ctest they skipped.
    std::printf("[  SKIPPED ] every test: no X server at DISPLAY=%s (is Xvfb installed?)\n", name ? name : "");
    GTEST_SKIP() << "no X server";
  }
};

::testing::Environment* const x_server = ::testing::AddGlobalTestEnvironment(new XServer);

}  // namespace
