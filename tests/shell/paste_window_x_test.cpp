// Paste Text Into ST as the user does it: the test owns the PRIMARY selection, the tool bar's
// Paste button is clicked in the program's window and a program in drive C's AUTO folder,
// run by the free TOS, reads the typed keys through BIOS Bconin.
#include "tests/shell/program_fixture.h"

#include "harness/x_selection.h"

namespace {

using namespace progx;

// The selection "aBc" under the free TOS: each key with its scancode, the capital with Shift.
TEST_F(PlixaProgram, PastedCapitalsReachTheFreeTosWithShift)
{
  if (!CopyTestTos("test.img")) GTEST_SKIP() << "no TOS image at " << testpaths::tos_image();
  ASSERT_NE(screen.dpy(), nullptr);
  BootFromDriveC("test.img", "shell/paste_keys_prog", "KEYS.PRG");
  Program p(dir);
  p.Start({"RUN"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  ASSERT_TRUE(wait_until([&] { return fs::exists(dir + "/c/READY"); }, 90000)) << p.Output();

  // The selection's owner: a window of the test's own.
  Display* d = screen.dpy();
  const Window owner = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XSetSelectionOwner(d, XA_PRIMARY, owner, CurrentTime);
  XSync(d, False);
  ASSERT_EQ(XGetSelectionOwner(d, XA_PRIMARY), owner);

  // Paste: the tool bar's sixth button, once the window has placed it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  screen.Click(main, 125, 10);
  XEvent rq{};
  bool asked = false;  // the poll asks once more at its end: the event taken is kept
  wait_until([&] { return asked = asked || XCheckTypedWindowEvent(d, owner, SelectionRequest, &rq); });
  ASSERT_TRUE(asked) << "the program never asked for the selection";
  ASSERT_EQ(rq.xselectionrequest.target, XA_STRING);
  answer_selection_request(d, rq.xselectionrequest, "aBc");

  const std::string keys_file = dir + "/c/KEYS.DAT";
  const bool typed = wait_until([&] { return read_file(keys_file).size() == 12; }, 30000);
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  XDestroyWindow(d, owner);
  ASSERT_TRUE(typed) << "no three keys read; " << read_file(keys_file).size() << " bytes";
  const std::string keys = read_file(keys_file);
  // Each Bconin result: the Kbshift state, the scancode, 0 and the character.
  const struct {
    char ch;
    int scancode;
    bool shift;
  } want[] = {{'a', 0x1E, false}, {'B', 0x30, true}, {'c', 0x2E, false}};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(std::string("key ") + want[i].ch);
    const auto byte = [&](int n) { return int(uint8_t(keys[size_t(4 * i + n)])); };
    EXPECT_EQ(char(byte(3)), want[i].ch);
    EXPECT_EQ(byte(1), want[i].scancode);
    EXPECT_EQ((byte(0) & 3) != 0, want[i].shift) << "Kbshift " << byte(0);
  }
}

}  // namespace
