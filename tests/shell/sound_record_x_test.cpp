// The Sound page's record button in the program's window with the free TOS running, on a host
// without a sound device, clicked once as hosts send a click: press and release together.
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

// The Options window: the page list at its left edge with rows of 18 pixels, the Sound page
// sixth; the page area beside it, where the Sound page's record button is 25 pixels square.
constexpr int PAGE_ROW_HEIGHT = 18, SOUND_ROW = 5;
constexpr int RECORD_X = 20, RECORD_Y = 280;

// A click whose press and release reach the server in one write.
void click_at_once(Display* dpy, Window w, int x, int y)
{
  xtest_move(dpy, w, x, y);
  XTestFakeButtonEvent(dpy, 1, True, 0);
  XTestFakeButtonEvent(dpy, 1, False, 0);
  XFlush(dpy);
}

// The mapped children of W placed at (X, Y), sized WIDTH x HEIGHT when these are not 0.
std::vector<Window> children_at(Display* dpy, Window w, int x, int y, int width = 0, int height = 0)
{
  std::vector<Window> found;
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &kids, &n)) return found;
  for (unsigned i = 0; i < n; i++) {
    XWindowAttributes wa;
    if (XGetWindowAttributes(dpy, kids[i], &wa) && wa.map_state == IsViewable && wa.x == x &&
        wa.y == y && (!width || wa.width == width) && (!height || wa.height == height))
      found.push_back(kids[i]);
  }
  if (kids) XFree(kids);
  return found;
}

class SoundRecordX : public PlixaProgram {};

// Whether the Options window is opened on another page and the Sound page picked from the
// list, or opened on the Sound page, the first click on the record button is the button's: with
// no sound device it says that nothing can be recorded, starts no file and the Sound page stays.
TEST_F(SoundRecordX, TheFirstClickOnTheRecordButtonIsRefusedWithoutASoundDevice)
{
  if (!CopyTestTos("test.img")) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  Display* dpy = screen.dpy();
  const struct {
    const char* what;
    int page;  // the page the window opens on
  } cases[] = {{"picked from the page list", 9}, {"the page the window opens on", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir + "/st.wav");
    std::ofstream(dir + "/plixa.ini") << "[Machine]\nROM_File=" << dir << "/test.img\nStType=1\n"
                                      << "[Options]\nPage=" << c.page << "\n";
    Program p(dir);
    p.Start({"RUN"});
    const Window main = MainWindow(p);
    ASSERT_NE(main, 0u) << p.Output();
    XWindowAttributes wa;
    ASSERT_TRUE(XGetWindowAttributes(dpy, main, &wa));
    screen.Click(main, wa.width - 66 + 10, 10);  // the tool bar's Options button
    const Window options = screen.WaitFor("Options", p, 10);
    ASSERT_NE(options, 0u);
    std::vector<Window> list, area;
    ASSERT_TRUE(wait_until([&] {
      list = children_at(dpy, options, 0, 0);
      XWindowAttributes lwa;
      if (list.size() != 1 || !XGetWindowAttributes(dpy, list[0], &lwa)) return false;
      area = children_at(dpy, options, lwa.width, 0);
      return area.size() == 1;
    })) << "the page list and the page area";

    if (c.page != 5)
      click_at_once(dpy, list[0], 40, SOUND_ROW * PAGE_ROW_HEIGHT + PAGE_ROW_HEIGHT / 2);
    std::vector<Window> record;
    ASSERT_TRUE(wait_until([&] {
      record = children_at(dpy, area[0], RECORD_X, RECORD_Y, 25, 25);
      return record.size() == 1;
    })) << "the Sound page with its record button";

    click_at_once(dpy, record[0], 12, 12);
    const Window box = screen.WaitFor("WAV Recording Error", p, 10);
    EXPECT_NE(box, 0u) << "the click is told it records nothing";
    EXPECT_EQ(children_at(dpy, area[0], RECORD_X, RECORD_Y, 25, 25), record)
        << "the Sound page still shows";
    EXPECT_FALSE(fs::exists(dir + "/st.wav")) << "no file is started";
    if (box) screen.Close(box);
    screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << p.Output();
    EXPECT_NE(p.Output().find("WAV Recording Error: Nothing can be recorded: there is no sound "
                              "output, as no sound device is in use."),
              std::string::npos)
        << p.Output();
    const std::string ini = read_file(dir + "/plixa.ini");
    const size_t options_section = ini.find("[Options]");
    ASSERT_NE(options_section, std::string::npos) << ini;
    const std::string section =
        ini.substr(options_section, ini.find("\n[", options_section) - options_section);
    EXPECT_NE(section.find("\nPage=5\r"), std::string::npos)
        << "the Sound page was the last one shown\n" << section;
    EXPECT_FALSE(fs::exists(dir + "/st.wav")) << "no file is written at exit";
  }
}

}  // namespace
