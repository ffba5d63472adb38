// The tool windows in the program's GUI: a patch applied to a running program (the test ROM
// shows a box in the colour it reads from RAM after a marker; a click on Apply Now, while the
// ROM runs, makes a patch find the marker and write another colour, and the box changes on the
// screen), and the tool bar buttons that open and close the windows.
#include "tests/dialogs/dialogs_x_fixture.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "core/core.h"
#include "cpu/cpu.h"
#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "harness/test_paths.h"
#include "harness/xtest_click.h"
#include "shell/memory.h"
#include "video/draw.h"
#include "video/video.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The test's own connection, used from the helper thread while the emulation runs.
class Screen {
public:
  Screen() : dpy(XOpenDisplay(nullptr)) {}
  ~Screen()
  {
    if (dpy) XCloseDisplay(dpy);
  }
  // The box's colour: 'r' red, 'g' green, '.' anything else.
  char Box()
  {
    XImage* img = XGetImage(dpy, PlixWin, 2 + 32, 22 + 100, 1, 1, AllPlanes, ZPixmap);
    if (!img) return '.';
    const unsigned long px = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    const bool red = (px & 0xFF0000) && !(px & 0xFF00), green = (px & 0xFF00) && !(px & 0xFF0000);
    return red ? 'r' : green ? 'g' : '.';
  }
  // Waits up to SECONDS for the box to show COLOUR.
  bool WaitBox(char colour, double seconds)
  {
    const auto end = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (Clock::now() < end) {
      if (Box() == colour) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Click(Window w, int x, int y) { xtest_click(dpy, w, x, y); }
  Display* dpy;
};

using ToolWindows = dlgx::DialogsX;

TEST_F(ToolWindows, ApplyNowChangesTheRunningProgram)
{
  fs::create_directory(dir + "/patches");
  std::ofstream(dir + "/patches/green.stp")
      << "[Text]\nDescription=The box turns green\n\n[OFFSETS]\nMark=\"plxmark!\"\n[PATCH]\nMark+8=$0070\n";
  ASSERT_NE(make_Mem(1, 1), 0u);
  ASSERT_TRUE(make_Rom());
  ASSERT_EQ(load_TOS(testpaths::m68k_binary("dialogs/patch_rom").c_str()), 0);
  ASSERT_TRUE(draw_routines_init());
  cpu_routines_init();
  Disp.SetMethods(DISPMETHOD_X, 0);
  testing::internal::CaptureStdout();
  ASSERT_EQ(Disp.Init(), DISPMETHOD_X);
  power_on();
  draw(true);
  PatchesBox.PatchDir = (dir + "/patches").c_str();
  PatchesBox.SelPatch = "green";
  PatchesBox.Show();
  ASSERT_NE(PatchesBox.Handle, 0u);
  const Window apply = gwk::find(PatchesBox.Handle, PATCHES_ID_APPLY)->handle;
  pump(200);

  Screen screen;
  ASSERT_NE(screen.dpy, nullptr);
  char before = '.', after = '.';
  std::thread user([&] {
    before = screen.WaitBox('r', 10) ? 'r' : screen.Box();
    screen.Click(apply, 20, 10);
    after = screen.WaitBox('g', 10) ? 'g' : screen.Box();
    screen.Click(PlixWin, 10, 10);  // Run again: stop
  });
  RunBut.set_check(true);
  run();
  RunBut.set_check(false);
  user.join();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(before, 'r');
  EXPECT_EQ(asked, (std::vector<std::string>{"Successful Patch"}));
  EXPECT_EQ(after, 'g');

  PatchesBox.Hide();
  Disp.Release();
  free_Mem();
  free_Rom();
}

TEST_F(ToolWindows, TheToolBarButtonsOpenAndCloseThem)
{
  PatchesBox.PatchDir = dir.c_str();
  Screen screen;
  struct Case {
    const char* name;
    gwk_button& button;
    TPlixDialog& dialog;
  };
  const Case cases[] = {{"Patches", PatBut, PatchesBox}, {"General Info", InfBut, InfoBox}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool open : {true, false}) {
      screen.Click(c.button.handle, 5, 5);
      pump(300);
      EXPECT_EQ(c.dialog.IsVisible(), open);
      EXPECT_EQ(c.button.checked, open);
      // Without a window manager the window would cover the tool bar.
      if (c.dialog.Handle) XMoveWindow(XD, c.dialog.Handle, 900, 700);
      pump(100);
    }
  }
}

}  // namespace
