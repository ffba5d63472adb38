// A macro recorded in the program's window as a new user would: fresh settings, the Options
// window's Macros page, New Macro, Record, and only then the first Run and some typing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "harness/desktop.h"
#include "harness/x_pixels.h"
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

class MacroRecording : public PlixaProgram {
protected:
  // The child of PARENT whose corner is (X, Y) (any X when X is negative) and which is H high.
  Window Child(Window parent, int x, int y, int h)
  {
    Window root, up, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(screen.dpy(), parent, &root, &up, &kids, &n)) return 0;
    for (unsigned i = 0; i < n && !found; i++) {
      XWindowAttributes wa;
      if (XGetWindowAttributes(screen.dpy(), kids[i], &wa) && (x < 0 || wa.x == x) && wa.y == y &&
          wa.height == h)
        found = kids[i];
    }
    if (kids) XFree(kids);
    return found;
  }
};

// The frames of a macro file that carry key bytes; -1 when it is no macro file.
int frames_with_keys(const std::string& bytes)
{
  if (bytes.size() < 28) return -1;
  auto le32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return int(v);
  };
  const int count = le32(12), size = le32(4), first = le32(8);
  if (size != 60 || first != 28 || bytes.size() != size_t(28 + 60 * count)) return -1;
  int n = 0;
  for (int i = 0; i < count; i++) n += le32(size_t(28 + 60 * i + 48)) > 0;
  return n;
}

TEST_F(MacroRecording, ARecordingStartedBeforeTheFirstRunRecordsTheTyping) {
  if (!CopyTestTos("tos.img")) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  Program p(dir);
  p.Start({"tos.img", "NOSOUND"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  XWindowAttributes wa;
  ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), main, &wa));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  screen.Click(main, wa.width - 66 + 10, 10);  // Options
  const Window options = screen.WaitFor("Options", p);
  ASSERT_NE(options, 0u) << p.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The page list's third row, 18 pixels a row; the page area beside it.
  const Window list = Child(options, 0, 0, 400);
  ASSERT_NE(list, 0u);
  screen.Click(list, 20, 1 + 2 * 18 + 9);  // Macros
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XWindowAttributes lw;
  ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), list, &lw));
  const Window area = Child(options, lw.width, 0, 400);
  ASSERT_NE(area, 0u);
  const Window new_macro = Child(area, 10, 280, 25);
  ASSERT_NE(new_macro, 0u) << "no Macros page";
  screen.Click(new_macro, 20, 12);
  const Window name = screen.WaitFor("Enter Name", p);
  ASSERT_NE(name, 0u) << p.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  screen.Key(XK_Return);  // "New Macro"
  screen.WaitGone(name);
  const std::string macro = dir + "/macros/New Macro.stmac";
  ASSERT_TRUE(wait_until([&] { return fs::exists(macro); })) << "no new macro file";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const Window controls = Child(area, 10, 310, 80);
  ASSERT_NE(controls, 0u);
  screen.Click(controls, 10 + 12, 20 + 12);  // Record
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  screen.Close(options);  // out of the main window's way; the recording goes on

  XSetInputFocus(screen.dpy(), main, RevertToPointerRoot, CurrentTime);
  screen.Click(main, 10, 10);  // Run: the machine's first start
  // Typing once the desktop is up: keys are refused for a while after the start.
  auto desktop_shown = [&] {
    const Picture p = read_pixels(screen.dpy(), main, 2, 22, 320, 200);
    return !p.empty() && desktop::why_not_desktop({320, 200, [&](int x, int y) { return p.at(x, y); }}).empty();
  };
  ASSERT_TRUE(wait_until(desktop_shown, 60000)) << "no desktop";
  for (int i = 0; i < 3; i++) {
    screen.Type("abc");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  screen.Close(main);  // the shutdown ends the recording and writes it
  ASSERT_EQ(p.Wait(20), 0) << p.Output();
  const std::string bytes = read_file(macro);
  EXPECT_GE(frames_with_keys(bytes), 3) << "the recording holds " << bytes.size() << " bytes";
}

}  // namespace
