// The tool windows in the program's GUI: a patch applied to a running program (the test ROM
// shows a box in the colour it reads from RAM after a marker; a click on Apply Now, while the
// ROM runs, makes a patch find the marker and write another colour, and the box changes on the
// screen), the tool bar buttons that open and close the windows, and every window's layout as
// the server has it: controls apart and inside their parents, and texts no wider than their
// controls.
#include "tests/dialogs/dialogs_x_fixture.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "core/core.h"
#include "cpu/cpu.h"
#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "dialogs/options_x11.h"
#include "harness/test_paths.h"
#include "harness/xtest_click.h"
#include "shell/memory.h"
#include "storage/diskman.h"
#include "storage/storage.h"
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
    before = screen.WaitBox('r', 20) ? 'r' : screen.Box();
    screen.Click(apply, 20, 10);
    after = screen.WaitBox('g', 20) ? 'g' : screen.Box();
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

// The widget whose window is WIN, when it is a button: null for anything else.
gwk_button* button_of(Window win)
{
  if (gwk::GetProp(XD, win, cWinProc) != reinterpret_cast<unsigned long>(&gwk_button::WinProc)) return nullptr;
  return reinterpret_cast<gwk_button*>(gwk::GetProp(XD, win, cWinThis));
}

// Whether WIN is the surface of a scroll area, which is as large as its contents by design.
bool is_surface(Window win)
{
  for (gwk* g = gwk::first_gwk; g; g = g->next) {
    if (g->display && gwk::GetProp(XD, g->handle, cWinProc) ==
                          reinterpret_cast<unsigned long>(&gwk_scrollarea::WinProc) &&
        static_cast<gwk_scrollarea*>(g)->surface == win)
      return true;
  }
  return false;
}

struct Box {
  Window win;
  int x, y, w, h;
};

// The faults of the shown windows under TOP: a control that runs past its parent's edge, two
// sibling controls that overlap without one holding the other (a group frame holds its
// controls), a text wider than its control.
void layout_faults(Window top, const std::string& where, std::vector<std::string>& faults)
{
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(XD, top, &root, &parent, &children, &n)) return;
  unsigned pw = 0, ph = 0, bw, depth;
  int px, py;
  XGetGeometry(XD, top, &root, &px, &py, &pw, &ph, &bw, &depth);
  std::vector<Box> shown;
  for (unsigned i = 0; i < n; i++) {
    XWindowAttributes wa;
    if (!XGetWindowAttributes(XD, children[i], &wa) || wa.map_state != IsViewable) continue;
    shown.push_back({children[i], wa.x, wa.y, wa.width + 2 * wa.border_width, wa.height + 2 * wa.border_width});
  }
  if (children) XFree(children);
  auto name = [&](const Box& o) {
    gwk_button* b = button_of(o.win);
    char id[80];
    snprintf(id, sizeof id, "the control at (%d, %d) %d x %d", o.x, o.y, o.w, o.h);
    return b && b->text.NotEmpty() ? "\"" + std::string(b->text.c_str()) + "\"" : std::string(id);
  };
  for (size_t i = 0; i < shown.size(); i++) {
    const Box& a = shown[i];
    if (!is_surface(a.win) && (a.x < 0 || a.y < 0 || a.x + a.w > int(pw) || a.y + a.h > int(ph)))
      faults.push_back(where + ": " + name(a) + " runs past its parent's edge");
    for (size_t j = i + 1; j < shown.size(); j++) {
      const Box& b = shown[j];
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      auto holds = [](const Box& o, const Box& in) {
        return in.x >= o.x && in.y >= o.y && in.x + in.w <= o.x + o.w && in.y + in.h <= o.y + o.h;
      };
      // A frame's title (a label or a drop-down) sits across the frame's top edge.
      auto titles = [](const Box& frame, const Box& t) {
        gwk_button* f = button_of(frame.win);
        return f && f->text.Empty() && (f->type & 0xF00000) && t.y < frame.y && t.y + t.h > frame.y &&
               t.y + t.h <= frame.y + frame.h && t.x >= frame.x && t.x + t.w <= frame.x + frame.w;
      };
      if (!apart && !holds(a, b) && !holds(b, a) && !titles(a, b) && !titles(b, a))
        faults.push_back(where + ": " + name(a) + " and " + name(b) + " overlap");
    }
    if (gwk_button* b = button_of(a.win)) {
      EasyStr t = b->text;
      if ((b->type & 0x20) && strchr(t.c_str(), '|')) *strchr(t.c_str(), '|') = 0;  // a link shows its name
      XFontStruct* f = b->fontinfo ? b->fontinfo : gwk::font;
      if ((b->type & 0x1) && t.NotEmpty() && f) {
        const bool bare = (b->type & (0x4 | 0x20)) && (b->type & 0xF00000) == 0;
        int need = XTextWidth(f, t.c_str(), t.Length()) + (bare ? 0 : 4);
        if ((b->type & 0x100) && gwk_button::pcheck_ig) need += gwk_button::pcheck_ig->IconWidth + 4;
        if (need > a.w)
          faults.push_back(where + ": " + name(a) + " needs " + std::to_string(need) + " pixels, has " +
                           std::to_string(a.w));
      }
    }
    layout_faults(a.win, where, faults);
  }
}

TEST_F(ToolWindows, EveryWindowKeepsItsControlsApartAndItsTextsWhole)
{
  ASSERT_EQ(DefaultDepth(dpy, scr), 24);
  ASSERT_NE(gwk::font, nullptr);
  for (const char* sub : {"patches", "shortcuts", "profiles", "macros"}) fs::create_directory(dir + "/" + sub);
  PatchesBox.PatchDir = (dir + "/patches").c_str();
  ShortcutBox.CutDir = (dir + "/shortcuts").c_str();
  OptionBox.ProfileDir = (dir + "/profiles").c_str();
  OptionBox.MacroDir = (dir + "/macros").c_str();
  std::vector<std::string> faults;
  auto check = [&](Window w, const std::string& where) {
    ASSERT_NE(w, 0u) << where;
    XMoveWindow(dpy, w, 0, 0);
    pump(200);
    layout_faults(w, where, faults);
  };

  // Every page of the options window.
  OptionBox.Show();
  ASSERT_NE(OptionBox.Handle, 0u);
  gwk_listview& pages = OptW.page_list;
  for (int i = 0; i < pages.item_list.NumStrings; i++) {
    pump(250);  // no double click with the last press
    click(pages.handle, 20, pages.border + i * pages.row_height + pages.row_height / 2);
    pump(100);
    check(OptionBox.Handle, std::string("Options, ") + pages.item_list[i].String);
  }
  OptionBox.Hide();

  // The other windows, the joystick and information windows on each of their kinds of page.
  const struct {
    const char* where;
    TPlixDialog& dialog;
    std::function<void()> show, hide;
  } windows[] = {
      {"Disk Manager", DiskMan, [] { DiskMan.Show(); }, [] { DiskMan.Hide(); }},
      {"Hard Drives", HardDiskMan, [] { HardDiskMan.Show(); }, [] { HardDiskMan.Hide(); }},
      {"Joysticks, ST page", JoyConfig, [] { JoyConfig.ConfigST = true; JoyConfig.Show(); }, [] { JoyConfig.Hide(); }},
      {"Joysticks, PC page", JoyConfig, [] { JoyConfig.ConfigST = false; JoyConfig.Show(); }, [] { JoyConfig.Hide(); }},
      {"Shortcuts", ShortcutBox, [] { ShortcutBox.Show(); }, [] { ShortcutBox.Hide(); }},
      {"Patches", PatchesBox, [] { PatchesBox.Show(); }, [] { PatchesBox.Hide(); }},
      {"General Info, About", InfoBox, [] { InfoBox.Page = 0; InfoBox.Show(); }, [] { InfoBox.Hide(); }},
      {"General Info, Links", InfoBox, [] { InfoBox.Page = 2; InfoBox.Show(); }, [] { InfoBox.Hide(); }},
  };
  for (const auto& w : windows) {
    w.show();
    check(w.dialog.Handle, w.where);
    w.hide();
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
