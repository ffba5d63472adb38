// Loading a state through the snapshot menu's chooser, as a user does it under the free TOS:
// the chosen file exists, and Load loads it at once, with no question about replacing it.
#include "program_fixture.h"

#include "harness/desktop.h"

namespace {

using namespace progx;

constexpr int PX = 2, PY = 22, PW = 320, PH = 200;  // the low-resolution picture in the window

bool desktop_in(progx::Screen& screen, Window main)
{
  const ::Picture p = read_pixels(screen.dpy(), main, PX, PY, PW, PH);
  return !p.empty() && desktop::why_not_desktop({PW, PH, [&](int x, int y) { return p.at(x, y); }}).empty();
}

TEST_F(PlixaProgram, LoadingAnExistingStateFromTheChooserLoadsItAtOnce) {
  if (!CopyTestTos("test.img")) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  const std::string state = dir + "/s.sts";
  std::ofstream(dir + "/plixa.ini") << "[Options]\nOSDDisable=1\n";
  {
    // A state of the TOS desktop: the automatic one left at the close.
    Program p(dir);
    p.Start({"test.img", "RUN"});
    const Window main = MainWindow(p);
    ASSERT_NE(main, 0u) << p.Output();
    ASSERT_TRUE(wait_until([&] { return desktop_in(screen, main); }, 90000)) << "no desktop";
    screen.Close(main);
    ASSERT_EQ(p.Wait(20), 0) << p.Output();
    fs::rename(dir + "/auto.sts", state);
  }
  // Started on the boot ROM, whose picture is no desktop.
  std::ofstream(dir + "/plixa.ini") << "[Main]\nLastSnapShot=" << state
                                    << "\n[Options]\nOSDDisable=1\n";
  Program p(dir);
  p.Start({"boot.img"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  ASSERT_FALSE(desktop_in(screen, main));

  // Snapshot button, its first line (Load Memory Snapshot), then Load on the state proposed.
  screen.Click(main, 79, 10);
  Window menu = 0;
  ASSERT_TRUE(wait_until([&] { return (menu = screen.FindMenu()) != 0; })) << "no menu";
  screen.Click(menu, 10, 8);
  const Window chooser = screen.WaitFor("Memory Snapshots", p);
  ASSERT_NE(chooser, 0u) << "no chooser";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(screen.ClickButton(chooser, 0));

  const bool loaded = wait_until([&] { return desktop_in(screen, main); }, 30000);
  const Window asked = screen.Find("Confirm");
  EXPECT_EQ(asked, 0u) << "a question about replacing the state";
  EXPECT_TRUE(loaded) << "the state's desktop is not shown";
  if (asked) screen.ClickButton(asked, 1);
  if (Window c = screen.Find("Memory Snapshots")) screen.Close(c);
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  EXPECT_NE(read_file(dir + "/plixa.ini").find("SnapShotHistory0=" + state), std::string::npos)
      << "the loaded state is not in the history";
}

}  // namespace
