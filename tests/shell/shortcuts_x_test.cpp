// Shortcuts through real key events on the test server: the main window's keys, its idle timer
// while stopped and the frame work while running, with the focus set by the test (there is no
// window manager).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "harness/frames.h"
#include "harness/test_paths.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "harness/x_gui.h"
#include "tests/shell/ikbd_log.h"
#include "tests/shell/shortcut_records.h"
#include "video/video.h"
#include "video/draw.h"

namespace fs = std::filesystem;

namespace {

using ikbdlog::LOG;
using ikbdlog::LOG_COUNT;

// What the keyboard processor sent, as the program logged it: the key bytes, and the button
// bits of each relative mouse packet.
std::vector<int> st_bytes(std::vector<int>* buttons = nullptr)
{
  std::vector<int> out;
  const uint32_t n = frames::read_ram_long(LOG_COUNT);
  for (uint32_t i = 0; i < n && i < 0x800; i++) {
    const int b = Mem_End_minus_1[-int64_t(LOG + 4 * i + 3)];
    if (b >= 0xF8 && b <= 0xFB) {
      if (buttons) buttons->push_back(b & 3);
      i += 2;
      continue;
    }
    out.push_back(b);
  }
  return out;
}

class ShortcutsX : public ::testing::Test {
protected:
  void SetUp() override
  {
    gui = new Gui;
    ASSERT_TRUE(gui->ok);
    Cuts.DeleteAll(true);
    CurrentCuts.DeleteAll(true);
    ShortcutBox.CurrentCutSelType = 0;
    CutButtonDown[0] = CutButtonDown[1] = 0;
    for (int& k : ST_Key_Down) k = 0;
    focus(PlixWin);
  }
  void TearDown() override
  {
    for (unsigned k = 8; k < 256; k++) XTestFakeKeyEvent(XD, k, False, 0);
    XSync(XD, False);
    gui->Pump(60);
    Cuts.DeleteAll(true);
    CutButtonDown[0] = CutButtonDown[1] = 0;
    delete gui;
  }
  void focus(Window w)
  {
    XSetInputFocus(XD, w, RevertToParent, CurrentTime);
    XSync(XD, False);
    gui->Pump(60);
  }
  static void add(int k1, int k2, int k3, int action, int press_key = 0xFFFF)
  {
    add_shortcut(Cuts, k1, k2, k3, action, press_key);
    UpdateDisableIfDownLists();
  }
  static int code(KeySym ks) { return XKeysymToKeycode(XD, ks); }
  void key(KeySym ks, bool down)
  {
    XTestFakeKeyEvent(XD, unsigned(code(ks)), down, 0);
    XSync(XD, False);
  }
  Gui* gui = nullptr;
};

TEST_F(ShortcutsX, EndWhileStoppedWritesAScreenshot)
{
  Disp.SetMethods(DISPMETHOD_X, 0, 0);
  testing::internal::CaptureStdout();
  ASSERT_EQ(Disp.Init(), DISPMETHOD_X);
  testing::internal::GetCapturedStdout();
  draw_blit_source_rect = {0, 0, 320, 200};  // the picture a drawn frame leaves
  const std::string dir = testpaths::make_temp_dir();
  ScreenShotFol = dir.c_str();
  add(VK_END, 0, 0, CUT_TAKE_SCREENSHOT);
  StartIdleTimer();
  gui->Pump(120);  // a scan with End up
  key(XK_End, true);
  gui->Pump(150);
  key(XK_End, false);
  gui->Pump(100);
  int shots = 0;
  for (const auto& e : fs::directory_iterator(dir)) shots += e.path().extension() == ".bmp";
  EXPECT_EQ(shots, 1) << "one press, one screenshot";
  Disp.Release();
  fs::remove_all(dir);
  ScreenShotFol = "";
}

TEST_F(ShortcutsX, LongerCombinationThenTheShorterThroughRealKeys)
{
  add(code(XK_Control_L), code(XK_Shift_L), code(XK_F1), 18);  // A
  add(code(XK_Control_L), code(XK_F1), 0, 19);                 // B
  StartIdleTimer();
  gui->Pump(120);
  key(XK_Control_L, true);
  key(XK_Shift_L, true);
  key(XK_F1, true);
  gui->Pump(150);
  EXPECT_EQ(CutButtonDown[0], 1) << "A fires";
  EXPECT_EQ(CutButtonDown[1], 0) << "B is blocked";
  key(XK_Shift_L, false);
  gui->Pump(150);
  EXPECT_EQ(CutButtonDown[0], 0) << "A released";
  EXPECT_EQ(CutButtonDown[1], 1) << "then B fires";
}

// The machine runs a program that logs what the keyboard processor sends; the X events reach
// the main window between frames, as in a run.
class ShortcutsMachineX : public ShortcutsX {
protected:
  void SetUp() override
  {
    ShortcutsX::SetUp();
    ikbdlog::start_machine();
    frames::run_frames(4);
    frames::write_ram_long(LOG_COUNT, 0);  // the reset reply is not part of it
  }
  void TearDown() override
  {
    ikbdlog::stop_machine();
    ShortcutsX::TearDown();
  }
  // Frames, with the X events handled at each frame's end as in a run.
  static void frames_(int n) { frames::run_frames(n); }
};

TEST_F(ShortcutsMachineX, PressStKeyGivesTheStTheBoundKeyOnly)
{
  const int a = code(XK_a);
  add(code(XK_F1), 0, 0, CUT_PRESSKEY, a);
  frames_(8);  // scans with F1 up: F1 is taken before it is pressed
  ASSERT_EQ(runstate, 0);
  key(XK_F1, true);
  frames_(8);
  key(XK_F1, false);
  frames_(12);
  EXPECT_EQ(st_bytes(), (std::vector<int>{0x1E, 0x9E})) << "A down and up, never F1's $3B";
}

TEST_F(ShortcutsMachineX, FocusElsewhereReleasesWhatShortcutsHold)
{
  add(code(XK_F1), 0, 0, CUT_PRESSKEY, code(XK_a));
  add(code(XK_F2), 0, 0, 18);  // the ST's left mouse button
  frames_(8);
  key(XK_F1, true);
  key(XK_F2, true);
  frames_(8);
  std::vector<int> buttons;
  ASSERT_EQ(st_bytes(&buttons), (std::vector<int>{0x1E}));
  ASSERT_EQ(buttons, (std::vector<int>{2})) << "the left button went down";
  ASSERT_EQ(CutButtonDown[0], 1);

  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window theirs = XCreateSimpleWindow(other, DefaultRootWindow(other), 400, 0, 50, 50, 0, 0, 0);
  XMapWindow(other, theirs);
  XSync(other, False);
  gui->Pump(100);
  XSetInputFocus(other, theirs, RevertToParent, CurrentTime);
  XSync(other, False);
  frames_(12);
  buttons.clear();
  EXPECT_EQ(st_bytes(&buttons), (std::vector<int>{0x1E, 0x9E})) << "the held ST key's break code";
  EXPECT_EQ(buttons, (std::vector<int>{2, 0})) << "and the ST's left button let go";
  EXPECT_EQ(CutButtonDown[0], 0);
  XDestroyWindow(other, theirs);
  XCloseDisplay(other);
}

}  // namespace
