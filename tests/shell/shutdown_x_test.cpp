// The plixa program's ways to end, on the test server: the quit signals, which take the close
// box's shutdown (settings, automatic saved state, the zip disk's private copy, the key repeat
// given back), a second signal that ends it at once, a close that waits for the snapshot
// chooser, and a main window that another client destroys.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "harness/test_paths.h"
#include "tests/shell/program_fixture.h"
#include "tests/storage/zip_fixture.h"

namespace {

using namespace progx;

class Shutdown : public PlixaProgram {
protected:
  // A zip archive holding a blank double-sided 720 KB disk.
  void write_zip_disk(const std::string& path)
  {
    floppy_fixture::write_zip(path, {{"disk.st", floppy_fixture::Bytes(80 * 2 * 9 * 512, 0)}});
  }
  // The main window gets the input focus, so that the program turns the key repeat off.
  bool Focus(Window main)
  {
    XSetInputFocus(screen.dpy(), main, RevertToParent, CurrentTime);
    XFlush(screen.dpy());
    return wait_until([&] { return !screen.AutoRepeatOn(); });
  }
  bool TempCopies()
  {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("ZIP", 0) == 0) return true;
    return false;
  }
};

TEST_F(Shutdown, AQuitSignalEndsAsTheCloseBoxDoes) {
  if (!CopyTestTos("test.img")) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  write_zip_disk(dir + "/disk.zip");
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    fs::remove(dir + "/plixa.ini");
    fs::remove(dir + "/auto.sts");
    Program p(dir);
    p.Start({"test.img", "disk.zip", "NOSOUND"});
    const Window main = MainWindow(p);
    ASSERT_NE(main, 0u) << p.Output();
    ASSERT_TRUE(Focus(main)) << "the key repeat stayed on";
    ASSERT_TRUE(wait_until([&] { return TempCopies(); })) << "no private copy of the zip disk";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the machine runs TOS
    p.Signal(sig);
    EXPECT_EQ(p.Wait(20), 0) << p.Output();
    const std::string ini = read_file(dir + "/plixa.ini");
    EXPECT_NE(ini.find("ROM_File=" + fs::canonical(dir).string() + "/test.img"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Disk_A_Path=" + fs::canonical(dir).string() + "/disk.zip"), std::string::npos) << ini;
    EXPECT_TRUE(fs::exists(dir + "/auto.sts")) << "no automatic saved state";
    EXPECT_FALSE(TempCopies()) << "the zip disk's private copy was left";
    // The program's last request may reach the server after the test's query.
    EXPECT_TRUE(wait_until([&] { return screen.AutoRepeatOn(); })) << "the key repeat was left off";
    XAutoRepeatOn(screen.dpy());
  }
}

// Both signals are pending when the program wakes: the first is noted, the second ends the
// program by its signal before any shutdown, and the key repeat is on again.
TEST_F(Shutdown, ASecondSignalEndsAtOnceWithTheKeyRepeatOn) {
  ASSERT_NE(screen.dpy(), nullptr);
  Program p(dir);
  p.Start({"boot.img"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  ASSERT_TRUE(Focus(main)) << "the key repeat stayed on";
  p.Signal(SIGSTOP);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  p.Signal(SIGTERM);
  p.Signal(SIGINT);
  p.Signal(SIGCONT);
  const int status = p.Wait(20);
  EXPECT_TRUE(status == 128 + SIGTERM || status == 128 + SIGINT) << status << "\n" << p.Output();
  EXPECT_FALSE(fs::exists(dir + "/auto.sts")) << "a shutdown ran";
  // The request the program wrote as it ended is read by the server in its own time.
  EXPECT_TRUE(wait_until([&] { return screen.AutoRepeatOn(); })) << "the key repeat was left off";
  XAutoRepeatOn(screen.dpy());
}

// The window manager's close while the snapshot menu's chooser is open ends the program once
// the chooser has done its work.
TEST_F(Shutdown, ACloseDuringTheSnapshotChooserIsHonouredAfterIt) {
  ASSERT_NE(screen.dpy(), nullptr);
  const std::string state = dir + "/s.sts";
  std::ofstream(dir + "/plixa.ini") << "[Main]\nLastSnapShot=" << state << "\n";
  Program p(dir);
  p.Start({"boot.img"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The menu: Load, Save, -, Save Over; Save opens the chooser.
  screen.Click(main, 79, 10);
  Window menu = 0;
  ASSERT_TRUE(wait_until([&] { return (menu = screen.FindMenu()) != 0; })) << "no menu";
  XWindowAttributes wa;
  ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), menu, &wa));
  const int line = (wa.height - 2) / 4;
  screen.Click(menu, 10, 1 + line + line / 2);
  const Window chooser = screen.WaitFor("Memory Snapshots", p);
  ASSERT_NE(chooser, 0u) << p.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  screen.SendClose(main);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(screen.Viewable(chooser)) << "the chooser went";
  ASSERT_TRUE(screen.ClickButton(chooser, 0));  // Save, under the name s.sts offered
  EXPECT_EQ(p.Wait(20), 0) << "the close was lost\n" << p.Output();
  EXPECT_TRUE(fs::exists(state)) << "the chooser's save was not made";
  EXPECT_NE(read_file(dir + "/plixa.ini").find("ROM_File=" + fs::canonical(dir).string() + "/boot.img"), std::string::npos);
}

// Destroyed by another client (as xdotool windowclose does) while the machine runs: the
// program ends without X errors and keeps the window's last place and size.
TEST_F(Shutdown, ADestroyedMainWindowEndsTheProgramCleanly) {
  ASSERT_NE(screen.dpy(), nullptr);
  write_boot_disk(dir + "/disk.st");
  Program p(dir);
  p.Start({"boot.img", "disk.st"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  ASSERT_EQ(Boxes(main), "ppppp");
  XMoveWindow(screen.dpy(), main, 50, 60);
  XWindowAttributes wa;
  XSync(screen.dpy(), False);
  ASSERT_TRUE(wait_until([&] {
    Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(screen.dpy(), main, DefaultRootWindow(screen.dpy()), 0, 0, &x, &y, &child);
    return x == 50 && y == 60;
  }));
  ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), main, &wa));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XDestroyWindow(screen.dpy(), main);
  XFlush(screen.dpy());
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  EXPECT_EQ(p.Output().find("X Error"), std::string::npos) << p.Output();
  const std::string ini = read_file(dir + "/plixa.ini");
  for (const std::string& key : {std::string("Left=50"), std::string("Top=60"), "Width=" + std::to_string(wa.width),
                                 "Height=" + std::to_string(wa.height)})
    EXPECT_NE(ini.find("\n" + key + "\r\n"), std::string::npos) << key << " in\n" << ini;
}

}  // namespace
