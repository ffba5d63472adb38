// The plixa program itself, started in a fresh folder under the test server: its exit codes,
// the questions it asks without a TOS, and the tests' boot ROM run in its window, checked on
// the picture the window shows.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    EXPECT_NE(read_file(dir + "/plixa.ini").find("ROM_File=boot.img"), std::string::npos);
  }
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

TEST_F(PlixaProgram, WithoutATosItAsksAndCancelEnds) {
  ASSERT_NE(screen.dpy(), nullptr);
  fs::remove(dir + "/boot.img");
  Program p(dir);
  p.Start({});
  const Window box = screen.WaitFor("TOS Image Needed", p);
  ASSERT_NE(box, 0u) << p.Output();
  screen.Close(box);
  const Window prompt = screen.WaitFor("Select TOS Image", p);
  ASSERT_NE(prompt, 0u) << p.Output();
  screen.Close(prompt);
  EXPECT_EQ(p.Wait(20), 1) << p.Output();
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
    EXPECT_NE(p.Output().find("Cannot Load Cartridge: The cartridge bad.stc"), std::string::npos)
        << p.Output();
    screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << "the program runs on";
  }
}

TEST_F(PlixaProgram, BootsTheTestTos) {
  const char* tos = std::getenv("PLIXA_TEST_TOS");
  if (!tos || !*tos) GTEST_SKIP() << "PLIXA_TEST_TOS names no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  fs::copy_file(tos, dir + "/test.img");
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

}  // namespace
