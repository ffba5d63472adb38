// The plixa program itself, started in a fresh folder under the test server: its exit codes,
// its messages about bad images, and the tests' boot ROM run in its window, checked on the
// picture the window shows.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "harness/desktop.h"
#include "harness/test_paths.h"
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

TEST_F(PlixaProgram, RunsTheBootRomInItsWindow) {
  ASSERT_NE(screen.dpy(), nullptr);
  write_boot_disk(dir + "/disk.st");
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool click_run;
    const char* boxes;
  } cases[] = {
      {"a disk in A starts the run", {"boot.img", "disk.st"}, false, "ppppp"},
      {"Run clicked, no disk", {"boot.img"}, true, "pppff"},
      {"RUN given, no disk", {"boot.img", "RUN"}, false, "pppff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir + "/plixa.ini");
    Program p(dir);
    p.Start(c.args);
    const Window main = MainWindow(p);
    ASSERT_NE(main, 0u) << p.Output();
    if (c.click_run) {
      // The tool bar's first button.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      screen.Click(main, 10, 10);
    }
    EXPECT_EQ(Boxes(main), c.boxes) << p.Output();
    screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << p.Output();
    EXPECT_NE(read_file(dir + "/plixa.ini").find("ROM_File=" + fs::canonical(dir).string() + "/boot.img"), std::string::npos);
  }
}

// The debug build's trace file, in the folder it runs in: with TRACEFILE=Y each run's start
// and stop lines are followed by their blocks, the machine set-up and the vectors.
TEST_F(PlixaProgram, DebugBuildTracesTheRun) {
  ASSERT_NE(screen.dpy(), nullptr);
  Program p(dir, PLIXA_DEBUG_BINARY);
  p.Start({"boot.img", "RUN", "TRACEFILE=Y"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  EXPECT_EQ(Boxes(main), "pppff");
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0);
  const std::string trace = read_file(dir + "/TRACE.txt");
  const size_t start = trace.find(">>> Start Emulation <<<\n>>> Start Emulation <<<\nSTE; T");
  const size_t stop = trace.find(">>> Stop Emulation <<<\n>>> Stop Emulation <<<\nHBL ");
  ASSERT_NE(start, std::string::npos) << trace;
  ASSERT_NE(stop, std::string::npos) << trace;
  EXPECT_LT(start, stop);
  EXPECT_NE(trace.find(" drives", start), std::string::npos) << trace;
  EXPECT_NE(trace.find("Timers A ", stop), std::string::npos) << trace;
}

TEST_F(PlixaProgram, ExitCodes) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool display;
    int code;
    const char* output;
  } cases[] = {
      {"help, without an X server", {"--help", "boot.img"}, false, 0, "Usage:  plixa"},
      {"no X server", {"boot.img"}, false, 1, "\nFailed to open X display\n"},
      {"QUITQUICKLY", {"boot.img", "QUITQUICKLY"}, true, 0, "Plixa Engine"},
  };
  for (const auto& c : cases) {
    Program p(dir);
    p.Start(c.args, c.display);
    EXPECT_EQ(p.Wait(20), c.code) << c.name;
    EXPECT_NE(p.Output().find(c.output), std::string::npos) << c.name << ": " << p.Output();
  }
}

TEST_F(PlixaProgram, BadImagesAreReported) {
  ASSERT_NE(screen.dpy(), nullptr);
  std::ofstream(dir + "/bad.img", std::ios::binary) << "this is no TOS image";
  std::ofstream(dir + "/bad.stc", std::ios::binary) << "nor a cartridge";
  {
    Program p(dir);
    p.Start({"bad.img"});
    const Window box = screen.WaitFor("Error Loading OS", p);
    ASSERT_NE(box, 0u) << p.Output();
    EXPECT_NE(p.Output().find("bad.img is not a valid TOS"), std::string::npos) << p.Output();
    screen.Close(box);
    const Window prompt = screen.WaitFor("Select TOS Image", p);
    ASSERT_NE(prompt, 0u) << p.Output();
    screen.Close(prompt);
    EXPECT_EQ(p.Wait(20), 1);
  }
  // A refused cartridge, named on the command line or in the settings.
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* settings;
  } cartridges[] = {
      {"command line", {"boot.img", "bad.stc"}, nullptr},
      {"settings", {}, "[Machine]\nROM_File=boot.img\nCart_File=bad.stc\n"},
  };
  for (const auto& c : cartridges) {
    SCOPED_TRACE(c.name);
    fs::remove(dir + "/plixa.ini");
    if (c.settings) std::ofstream(dir + "/plixa.ini") << c.settings;
    closed.clear();
    Program p(dir);
    p.Start(c.args);
    const Window main = MainWindow(p, {"Warning", "Cannot Load Cartridge"});
    ASSERT_NE(main, 0u) << p.Output();
    EXPECT_EQ(closed.count("Cannot Load Cartridge"), 1u) << p.Output();
    // The command line's path is taken from the start folder; the settings' is kept as stored.
    const std::string shown = c.settings ? "bad.stc" : fs::canonical(dir).string() + "/bad.stc";
    EXPECT_NE(p.Output().find("Cannot Load Cartridge: The cartridge " + shown), std::string::npos)
        << p.Output();
    screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << "the program runs on";
  }
}

TEST_F(PlixaProgram, BootsTheTestTos) {
  if (!CopyTestTos("test.img")) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  Program p(dir);
  p.Start({"test.img", "RUN"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  // TOS draws its desktop: the picture is no longer one colour.
  bool varied = false;
  const auto end = Clock::now() + std::chrono::seconds(60);
  while (!varied && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::set<uint32_t> colours;
    for (int y = 22; y < 222; y += 8)
      for (int x = 2; x < 322; x += 8) colours.insert(screen.Pixel(main, x, y));
    varied = colours.size() > 1;
  }
  EXPECT_TRUE(varied) << p.Output();
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0);
}

// The automatic state under the real TOS: closed while TOS boots (its picture still for a
// second) or at its desktop, the program starts again without a complaint and shows the same
// picture at once, stopped as it was left.
TEST_F(PlixaProgram, TheAutomaticStateBringsBackTheTosPicture) {
  const std::string tos = testpaths::tos_image();
  if (!fs::exists(tos)) GTEST_SKIP() << "no TOS image at " << tos;
  ASSERT_NE(screen.dpy(), nullptr);
  fs::copy_file(tos, dir + "/test.img");
  // The ST's picture alone: none of the program's on-screen display over it.
  std::ofstream(dir + "/plixa.ini") << "[Options]\nOSDDisable=1\n";
  // The picture at (2, 22) of the window, in low resolution.
  constexpr int PX = 2, PY = 22, PW = 320, PH = 200;
  auto picture = [&](Window main) { return read_pixels(screen.dpy(), main, PX, PY, PW, PH).px; };
  auto desktop_shown = [&](const std::vector<uint32_t>& px) {
    return px.size() == size_t(PW * PH) &&
           desktop::why_not_desktop({PW, PH, [&](int x, int y) { return px[size_t(y * PW + x)]; }})
               .empty();
  };
  auto varied = [](const std::vector<uint32_t>& px) {
    return std::set<uint32_t>(px.begin(), px.end()).size() > 1;
  };

  for (const bool at_desktop : {false, true}) {
    SCOPED_TRACE(at_desktop ? "at the desktop" : "booting");
    closed.clear();
    Program p(dir);
    p.Start({"test.img", "RUN"});
    const Window main = MainWindow(p);
    ASSERT_NE(main, 0u) << p.Output();
    std::vector<uint32_t> left, last;
    for (const auto end = Clock::now() + std::chrono::seconds(90); Clock::now() < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(at_desktop ? 500 : 1000));
      const std::vector<uint32_t> now = picture(main);
      if (at_desktop ? desktop_shown(now) : varied(now) && now == last) {
        left = now;
        break;
      }
      last = now;
    }
    ASSERT_FALSE(left.empty()) << (at_desktop ? "no desktop" : "no still picture") << p.Output();
    screen.Close(main);
    ASSERT_EQ(p.Wait(20), 0) << p.Output();
    ASSERT_TRUE(fs::exists(dir + "/auto.sts"));

    Program again(dir);
    again.Start({});
    const Window main2 = MainWindow(again, {"Warning", "Load Memory Snapshot Failed"});
    ASSERT_NE(main2, 0u) << again.Output();
    EXPECT_EQ(closed.count("Load Memory Snapshot Failed"), 0u) << "the automatic state was refused";
    std::vector<uint32_t> shown;
    for (const auto end = Clock::now() + std::chrono::seconds(2); shown != left && Clock::now() < end;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      shown = picture(main2);
    }
    size_t at = 0;
    while (at < shown.size() && at < left.size() && shown[at] == left[at]) at++;
    EXPECT_TRUE(shown == left) << "the picture left at the close is not shown at once: pixel ("
                               << at % PW << ", " << at / PW << ") differs";
    screen.Close(main2);
    EXPECT_EQ(again.Wait(20), 0) << again.Output();
  }
}

// Standing at reset (here on a ROM with a TOS header) the machine's configuration shows in a white, black-bordered panel
// centred over the picture, drawn into the window only; the run takes it away.
TEST_F(PlixaProgram, ResetPanelShowsUntilTheRun) {
  ASSERT_NE(screen.dpy(), nullptr);
  fs::copy_file(testpaths::m68k_binary("shell/reset_panel_rom"), dir + "/panel.img");
  Program p(dir);
  p.Start({"panel.img"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  // The picture: 320 x 200 at (2, 22) of the window.
  constexpr int PX = 2, PY = 22, PW = 320, PH = 200;
  constexpr uint32_t WHITE = 0xFFFFFF, BLACK = 0;
  auto end = Clock::now() + std::chrono::seconds(20);
  while (screen.Pixel(main, PX + 60, PY + PH / 2) != WHITE && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Picture shown = read_pixels(screen.dpy(), main, PX, PY, PW, PH);
  ASSERT_FALSE(shown.empty());
  auto at = [&](int x, int y) { return shown.at(x, y); };
  ASSERT_EQ(at(60, PH / 2), WHITE) << "no panel over the picture";
  // The panel's white, and the border one pixel around it.
  int left = PW, right = -1, top = PH, bottom = -1;
  for (int y = 0; y < PH; y++)
    for (int x = 0; x < PW; x++)
      if (at(x, y) == WHITE) {
        left = std::min(left, x - 1);
        right = std::max(right, x + 1);
        top = std::min(top, y - 1);
        bottom = std::max(bottom, y + 1);
      }
  ASSERT_TRUE(left >= 0 && right < PW && top >= 0 && bottom < PH) << "the panel fills the picture";
  EXPECT_GT(right - left, 100) << "the panel holds the configuration's lines";
  EXPECT_GT(bottom - top, 50);
  // Centred on the text block, whose frame reaches 5 pixels further left than right.
  EXPECT_NEAR((left + right) / 2.0, PW / 2 - 5, 1.5) << left << " to " << right;
  EXPECT_NEAR((top + bottom) / 2.0, PH / 2 - 2, 1.5) << top << " to " << bottom;
  int border_black = 0, margin_white = 0;
  for (int x = left; x <= right; x++) {
    border_black += at(x, top) == BLACK && at(x, bottom) == BLACK;
    margin_white += at(x, top + 1) == WHITE;
  }
  for (int y = top; y <= bottom; y++) border_black += at(left, y) == BLACK && at(right, y) == BLACK;
  EXPECT_EQ(border_black, (right - left + 1) + (bottom - top + 1)) << "a black border all round";
  EXPECT_EQ(margin_white, right - left - 1) << "white inside the border";
  bool text = false;
  for (int y = top + 2; y < bottom && !text; y++)
    for (int x = left + 2; x < right - 1 && !text; x++) text = at(x, y) == BLACK;
  EXPECT_TRUE(text) << "the lines are drawn in black";
  // The TOS country's flag: the one colour that is neither black nor white, on the first line.
  int flag_left = PW, flag_top = PH;
  for (int y = top + 1; y < bottom; y++)
    for (int x = left + 1; x < right; x++)
      if (at(x, y) != BLACK && at(x, y) != WHITE) {
        flag_left = std::min(flag_left, x);
        flag_top = std::min(flag_top, y);
      }
  EXPECT_LT(flag_top, top + 20) << "no flag on the first line";
  EXPECT_GT(flag_left, left + 60) << "the flag follows the first line's text";

  // Run: the tool bar's first button.
  screen.Click(main, 10, 10);
  end = Clock::now() + std::chrono::seconds(20);
  while (screen.Pixel(main, PX + PW / 2, PY + top + 1) == WHITE && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(screen.Pixel(main, PX + PW / 2, PY + top + 1), WHITE) << "the panel stayed after Run";
  EXPECT_NE(screen.Pixel(main, PX + 60, PY + PH / 2), WHITE);
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0);
}

// The snapshot menu under the tool bar's button, driven by clicks while the boot ROM runs:
// "Save Over" twice (the second keeps a backup), a load from the history (which keeps the
// load backup) and its undo (which deletes it); the window still shows the machine's boxes.
TEST_F(PlixaProgram, TheSnapshotMenuSavesOverLoadsAndUndoes) {
  ASSERT_NE(screen.dpy(), nullptr);
  write_boot_disk(dir + "/disk.st");
  const std::string state = dir + "/s.sts";
  std::ofstream(dir + "/plixa.ini") << "[Main]\nLastSnapShot=" << state << "\n";
  Program p(dir);
  p.Start({"boot.img", "disk.st"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  ASSERT_EQ(Boxes(main), "ppppp");

  // Opens the menu, checks it holds ITEMS lines and clicks line CHOICE.
  auto choose = [&](int items, int choice) {
    screen.Click(main, 79, 10);
    Window menu = 0;
    ASSERT_TRUE(wait_until([&] { return (menu = screen.FindMenu()) != 0; })) << "no menu";
    XWindowAttributes wa;
    ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), menu, &wa));
    ASSERT_EQ((wa.height - 2) % items, 0) << "a menu of " << items << " lines";
    const int line = (wa.height - 2) / items;
    screen.Click(menu, 10, 1 + choice * line + line / 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  };

  // Load, Save, -, Save Over.
  choose(4, 3);
  ASSERT_TRUE(wait_until([&] { return fs::exists(state); })) << p.Output();
  EXPECT_FALSE(fs::exists(dir + "/s.stsbackup")) << "nothing to back up yet";
  const std::string first = read_file(state);
  // Then -, and the history entry.
  choose(6, 3);
  ASSERT_TRUE(wait_until([&] { return fs::exists(dir + "/s.stsbackup"); })) << p.Output();
  EXPECT_EQ(read_file(dir + "/s.stsbackup"), first);
  // Undo Save Over now shows: load the history entry.
  choose(7, 6);
  ASSERT_TRUE(wait_until([&] { return fs::exists(dir + "/auto_loadsnapshot_backup.sts"); }))
      << p.Output();
  // -, Undo Last Memory Snapshot Load, -, the history entry.
  choose(9, 6);
  EXPECT_TRUE(wait_until([&] { return !fs::exists(dir + "/auto_loadsnapshot_backup.sts"); }))
      << p.Output();
  EXPECT_EQ(Boxes(main), "ppppp") << "the loaded machine's picture";

  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  EXPECT_FALSE(fs::exists(dir + "/s.stsbackup")) << "the Save Over backup ends with the program";
  EXPECT_TRUE(fs::exists(dir + "/auto.sts")) << "the automatic state";
  EXPECT_NE(read_file(dir + "/plixa.ini").find("SnapShotHistory0=" + state), std::string::npos);

  // Started again with nothing named, it goes on from the automatic state: no disk is read,
  // yet the boxes of the first run show.
  fs::remove(dir + "/disk.st");
  Program again(dir);
  again.Start({});
  const Window main2 = MainWindow(again);
  ASSERT_NE(main2, 0u) << again.Output();
  EXPECT_EQ(Boxes(main2), "ppppp") << again.Output();
  screen.Close(main2);
  EXPECT_EQ(again.Wait(20), 0) << again.Output();
}

}  // namespace
