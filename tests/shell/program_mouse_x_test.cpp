// The ST mouse in the program's window, the free TOS's desktop running: taking the pointer
// for the ST leaves the ST's arrow where it was, and clicks whose press and release come in
// one go, as scripted input and touchpad taps send them, reach the desktop and the ST's mouse
// packets. The arrow is found in the picture as its black tip; the desktop's fill has no black.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/desktop.h"
#include "harness/test_paths.h"
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

constexpr int ST_W = 320, ST_H = 200;
constexpr int CENTRE_X = 164, CENTRE_Y = 124;  // where the captured pointer is kept
constexpr uint32_t INK = 0x000000;
// Rows of the desktop with no icon in them, and the DISK A icon's picture.
constexpr int OPEN_TOP = 56, OPEN_BOTTOM = 150;
constexpr int LABEL_LEFT = 0, LABEL_TOP = 43, LABEL_RIGHT = 72, LABEL_BOTTOM = 51;

using Picture = std::vector<uint32_t>;

// The ST picture of the low-resolution window, unscaled at (2, 22).
Picture st_picture(Display* dpy, Window main) { return read_pixels(dpy, main, 2, 22, ST_W, ST_H).px; }

struct Point {
  int x = -1, y = -1;
  bool operator==(const Point&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Point& p) { return o << "(" << p.x << ", " << p.y << ")"; }

// The arrow's tip in the open rows: their topmost, then leftmost black pixel; (-1, -1) for none.
Point arrow_tip(const Picture& pic)
{
  for (int y = OPEN_TOP; y < OPEN_BOTTOM && !pic.empty(); y++)
    for (int x = 0; x < ST_W; x++)
      if (pic[size_t(y * ST_W + x)] == INK) return {x, y};
  return {};
}

// Whether the DISK A icon is selected: its label, black text on white, is then inverted.
bool disk_a_selected(const Picture& pic)
{
  int ink = 0;
  for (int y = LABEL_TOP; y < LABEL_BOTTOM && !pic.empty(); y++)
    for (int x = LABEL_LEFT; x < LABEL_RIGHT; x++) ink += pic[size_t(y * ST_W + x)] == INK;
  return ink > (LABEL_BOTTOM - LABEL_TOP) * (LABEL_RIGHT - LABEL_LEFT) / 2;
}

Point host_pointer(Display* dpy, Window w)
{
  Window root, child;
  int rx, ry;
  unsigned mask;
  Point p;
  XQueryPointer(dpy, w, &root, &child, &rx, &ry, &p.x, &p.y, &mask);
  return p;
}

class StMouse : public PlixaProgram {
protected:
  // The program on the free TOS's standing desktop, run with the focus on the main window
  // (the run takes the pointer) or elsewhere (it does not); false when it never got there.
  bool StartOnTheDesktop(bool focused)
  {
    if (!CopyTestTos("tos.img")) return false;
    // Without the on-screen display, whose run-start messages would be drawn over the picture.
    std::ofstream(dir + "/plixa.ini") << "[Machine]\nSTType=0\n[Options]\nOSDDisable=1\n";
    program.emplace(dir);
    program->Start({"tos.img"});
    main = MainWindow(*program);
    if (!main) return false;
    Display* dpy = screen.dpy();
    XSetInputFocus(dpy, focused ? main : DefaultRootWindow(dpy), RevertToPointerRoot, CurrentTime);
    screen.Click(main, 10, 10);  // Run
    return wait_until(
        [&] {
          const Picture a = st_picture(dpy, main);
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          const Picture b = st_picture(dpy, main);
          const desktop::Screen s{ST_W, ST_H, [&](int x, int y) { return b[size_t(y * ST_W + x)]; }};
          return !b.empty() && a == b && desktop::why_not_desktop(s).empty();
        },
        60000);
  }
  // Waits for the host pointer at the centre, where the program keeps it while it is taken.
  bool PointerAtCentre()
  {
    return wait_until([&] { return host_pointer(screen.dpy(), main) == Point{CENTRE_X, CENTRE_Y}; });
  }
  // The captured pointer moved by (DX, DY) from the centre, once the program has it back there.
  bool MoveSt(int dx, int dy)
  {
    if (!PointerAtCentre()) return false;
    xtest_move(screen.dpy(), main, CENTRE_X + dx, CENTRE_Y + dy);
    XFlush(screen.dpy());
    return PointerAtCentre();
  }
  // The picture once it has stood still for a while.
  Picture StillPicture()
  {
    Picture before, now = st_picture(screen.dpy(), main);
    for (int i = 0; i < 50 && (before.empty() || now != before); i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      before = now;
      now = st_picture(screen.dpy(), main);
    }
    return now;
  }
  // Presses and releases the X buttons BUTTONS in one flush.
  void ClickInOneGo(std::initializer_list<unsigned> buttons)
  {
    for (unsigned b : buttons) XTestFakeButtonEvent(screen.dpy(), b, True, 0);
    for (unsigned b : buttons) XTestFakeButtonEvent(screen.dpy(), b, False, 0);
    XFlush(screen.dpy());
  }
  void TearDown() override
  {
    if (main) {
      screen.Close(main);
      EXPECT_EQ(program->Wait(20), 0);
    }
    PlixaProgram::TearDown();
  }

  std::optional<Program> program;
  Window main = 0;
};

// The ST's arrow rests mid-desktop, the host pointer over it; a click in the picture takes the
// pointer, and after it the host's move of (40, 40) moves the arrow from where it rested.
TEST_F(StMouse, TakingThePointerLeavesTheArrowWhereItWas)
{
  if (!fs::exists(testpaths::tos_image())) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  ASSERT_TRUE(StartOnTheDesktop(false)) << program->Output();
  const Point rest = arrow_tip(StillPicture());
  ASSERT_NE(rest, Point{}) << "no arrow mid-desktop";
  xtest_move(screen.dpy(), main, 2 + rest.x, 22 + rest.y);
  ClickInOneGo({1});
  ASSERT_TRUE(MoveSt(40, 40)) << "the pointer was not taken";
  EXPECT_TRUE(wait_until([&] { return arrow_tip(st_picture(screen.dpy(), main)) != rest; }));
  const Point moved = arrow_tip(StillPicture());
  EXPECT_EQ(moved, (Point{rest.x + 40, rest.y + 40})) << "the arrow rested at " << rest;
}

// Clicks of the left button and of both buttons on the DISK A icon, each press and release in
// one request, select it; a left click on the open desktop drops the selection again. (The
// desktop selects with the left button only; the right's clicks are seen by the test below.)
TEST_F(StMouse, ClicksInOneGoSelectTheDiskIcon)
{
  if (!fs::exists(testpaths::tos_image())) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  ASSERT_TRUE(StartOnTheDesktop(true)) << program->Output();
  const struct {
    const char* what;
    std::initializer_list<unsigned> buttons;
  } cases[] = {{"left", {1}}, {"both", {1, 3}}};
  const auto selected = [&] { return disk_a_selected(st_picture(screen.dpy(), main)); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Into the bottom-left corner, which holds the arrow (the way to the top one crosses the
    // menu bar, which drops a menu over the icon), then up onto the icon's middle.
    for (int i = 0; i < 3; i++) ASSERT_TRUE(MoveSt(-150, 90));
    ASSERT_TRUE(MoveSt(18, -85));
    ASSERT_TRUE(MoveSt(18, -86));
    ASSERT_FALSE(disk_a_selected(StillPicture()));
    ClickInOneGo(c.buttons);
    EXPECT_TRUE(wait_until(selected)) << "the click did not select the icon";
    ASSERT_TRUE(MoveSt(100, 80));
    ClickInOneGo({1});
    EXPECT_TRUE(wait_until([&] { return !selected(); })) << "the selection stayed";
  }
}

// The ST's own view: a program in drive C's AUTO folder logs each change of the buttons in the
// mouse packets that TOS hands it. A click of the left, the right and both buttons, each press
// and release in one request, is each a press and then a release there.
TEST_F(StMouse, EachClickInOneGoIsAPressAndAReleaseOnTheSt)
{
  if (!CopyTestTos("tos.img")) GTEST_SKIP() << "no TOS image at " << testpaths::tos_image();
  ASSERT_NE(screen.dpy(), nullptr);
  BootFromDriveC("tos.img", "shell/mouse_buttons_prog", "BUTTONS.PRG");
  program.emplace(dir);
  program->Start({"RUN"});
  main = MainWindow(*program);
  ASSERT_NE(main, 0u) << program->Output();
  ASSERT_TRUE(wait_until([&] { return fs::exists(dir + "/c/READY"); }, 90000)) << program->Output();
  xtest_move(screen.dpy(), main, 100, 100);
  ClickInOneGo({1});  // takes the pointer; that click is not the ST's
  ASSERT_TRUE(PointerAtCentre()) << "the pointer was not taken";
  const struct {
    const char* what;
    std::initializer_list<unsigned> buttons;
    std::string states;  // as the ST logs them: bit 1 left, bit 0 right
  } cases[] = {{"left", {1}, {2, 0}}, {"right", {3}, {1, 0}}, {"both", {1, 3}, {3, 0}}};
  std::string want;
  const auto log = [&] { return read_file(dir + "/c/CLICKS.DAT"); };
  const auto bytes = [](const std::string& b) {
    std::string out;
    for (unsigned char c : b) out += " " + std::to_string(c);
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClickInOneGo(c.buttons);
    want += c.states;
    EXPECT_TRUE(wait_until([&] { return log() == want; }))
        << "the ST logged {" << bytes(log()) << " }, not {" << bytes(want) << " }";
  }
}

}  // namespace
