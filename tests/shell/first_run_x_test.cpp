// The first-run wizard of the plixa program, started in a fresh folder under the test server
// without settings and answered with XTest clicks and keys: what it sets up, giving up, and
// a chooser that stays for another choice after a wrong one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "harness/test_paths.h"
#include "harness/x_pixels.h"
#include "rc/bmp_build.h"
#include "rc/icons32_art.h"
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

constexpr int WARNING_SIGN = 7, QUESTION_SIGN = 8;  // of the 32-pixel icons

// The first-run wizard, answered with XTest clicks and keys; each step waits for its box.
class FirstRunWizard : public PlixaProgram {
protected:
  void SetUp() override
  {
    PlixaProgram::SetUp();
    home = testpaths::make_temp_dir();
  }
  void TearDown() override
  {
    std::error_code ec;
    fs::remove_all(home, ec);
    PlixaProgram::TearDown();
  }
  // Waits for box TITLE and clicks its button INDEX.
  void Answer(Program& p, const char* title, size_t index)
  {
    const Window box = screen.WaitFor(title, p);
    ASSERT_NE(box, 0u) << title << "\n" << p.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(screen.ClickButton(box, index)) << title;
    screen.WaitGone(box);
  }
  // Waits for the chooser TITLE, types NAME into its name field and clicks its first button;
  // the chooser, still open when a question about the name follows.
  Window Choose(Program& p, const char* title, const std::string& name)
  {
    const Window chooser = screen.WaitFor(title, p);
    EXPECT_NE(chooser, 0u) << title << "\n" << p.Output();
    if (!chooser) return 0;
    EXPECT_TRUE(screen.WaitForFocusIn(chooser)) << title << " never took the keyboard";
    screen.Type(name);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(screen.ClickButton(chooser, 0));
    return chooser;
  }
  // Chooses the folder NAME, which does not exist yet, and says Yes to making it.
  void ChooseNewFolder(Program& p, const std::string& name)
  {
    const Window chooser = Choose(p, "Pick a Folder", name);
    const Window create = screen.WaitForOther("Pick a Folder", chooser, p);
    ASSERT_NE(create, 0u) << p.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(screen.ClickButton(create, 0));
    screen.WaitGone(chooser);
  }
  // Starts P without settings, answers the welcome and the TOS box: the TOS chooser comes next.
  void StartToTheTosChooser(Program& p)
  {
    p.home = home;
    p.Start({"NOSOUND"});
    Answer(p, "Welcome to Plixa", 0);
    Answer(p, "TOS Image", 0);
  }
  // Whether box W shows the 32-pixel icon INDEX as its picture (the child 15 pixels from its
  // left): nine in ten of the icon's opaque pixels in their colours, at the best of a few
  // places near the picture's corner.
  bool ShowsIcon(Window w, int index)
  {
    const rc::IconArt<32>* art = nullptr;
    for (const auto& a : rc::icons32_art)
      if (a.index == index) art = &a;
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window picture = 0;
    if (!art || !XQueryTree(screen.dpy(), w, &root, &parent, &kids, &n)) return false;
    for (unsigned i = 0; i < n; i++) {
      XWindowAttributes wa;
      if (XGetWindowAttributes(screen.dpy(), kids[i], &wa) && wa.x == 15 && wa.width == 32 && wa.height == 32)
        picture = kids[i];
    }
    if (kids) XFree(kids);
    if (!picture) return false;
    const Picture img = read_pixels(screen.dpy(), picture, 0, 0, 32, 32);
    if (img.empty()) return false;
    int best = 0, opaque = 0;
    for (int dy = 0; dy < 3; dy++)
      for (int dx = 0; dx < 3; dx++) {
        int same = 0;
        opaque = 0;
        for (int y = 0; y + dy < 32; y++)
          for (int x = 0; x + dx < 32; x++) {
            const char c = x < int(art->rows[y].size()) ? art->rows[y][size_t(x)] : '.';
            if (c == '.') continue;
            opaque++;
            same += img.at(x + dx, y + dy) == rc::art_palette[rc::colour_index(c)].rgb;
          }
        best = std::max(best, same);
      }
    return opaque > 0 && best * 10 >= opaque * 9;
  }
  std::string home;
};

TEST_F(FirstRunWizard, SetsUpABootingMachine) {
  ASSERT_NE(screen.dpy(), nullptr);
  Program p(dir);
  StartToTheTosChooser(p);
  const Window tos = Choose(p, "Select TOS Image", "boot.img");
  screen.WaitGone(tos);
  Answer(p, "Disk Images", 0);
  ChooseNewFolder(p, "disks");
  Answer(p, "Hard Drives", 0);
  // C: the proposed st_c in the program folder, created.
  ChooseNewFolder(p, "");
  Answer(p, "Hard Drives", 1);  // no D
  Answer(p, "Get Ready For Plixa!", 0);

  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  EXPECT_TRUE(fs::is_directory(dir + "/st_c"));
  EXPECT_EQ(fs::file_size(dir + "/disks/Blank Disk.st"), 1440u * 512u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  screen.Click(main, 10, 10);
  // The blank disk in A reads, but it does not boot.
  EXPECT_EQ(Boxes(main), "ppppf") << p.Output();
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  const auto saved = [this] {
    const std::string ini = read_file(dir + "/plixa.ini");
    for (const std::string& line : {"ROM_File=" + dir + "/boot.img", "HomeFolder=" + dir + "/disks",
                                    "Disk_A_Path=" + dir + "/disks/Blank Disk.st", "Drive_0_Path=" + dir + "/st_c"})
      EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
  };
  saved();

  // The next start asks nothing (the wizard would hold the main window back) and has it all.
  Program again(dir);
  again.home = home;
  again.Start({"NOSOUND"});
  const Window main2 = MainWindow(again);
  ASSERT_NE(main2, 0u) << again.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  screen.Click(main2, 10, 10);
  EXPECT_EQ(Boxes(main2), "ppppf") << "the blank disk is in A again";
  screen.Close(main2);
  EXPECT_EQ(again.Wait(20), 0);
  saved();
  EXPECT_TRUE(fs::is_empty(home)) << "the runs wrote to HOME";
}

TEST_F(FirstRunWizard, GivingUpEndsTheStart) {
  ASSERT_NE(screen.dpy(), nullptr);
  std::ofstream(dir + "/bad.img") << "this is no TOS image";
  struct Case {
    const char* name;
    bool abort_welcome;  // else Continue, an invalid TOS, then Cancel in the chooser
  };
  for (const Case c : {Case{"welcome closed", true}, Case{"chooser cancelled", false}}) {
    SCOPED_TRACE(c.name);
    Program p(dir);
    p.home = home;
    p.Start({"NOSOUND"});
    const Window welcome = screen.WaitFor("Welcome to Plixa", p);
    ASSERT_NE(welcome, 0u) << p.Output();
    if (c.abort_welcome) {
      screen.Close(welcome);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      ASSERT_TRUE(screen.ClickButton(welcome, 0));
      Answer(p, "TOS Image", 0);
      const Window bad = Choose(p, "Select TOS Image", "bad.img");
      Answer(p, "Error Loading OS", 0);
      screen.WaitGone(bad);
      const Window again = screen.WaitFor("Select TOS Image", p);
      ASSERT_NE(again, 0u) << p.Output();
      screen.Close(again);
    }
    EXPECT_EQ(p.Wait(20), 1) << p.Output();
    EXPECT_FALSE(fs::exists(dir + "/disks"));
  }
}

// A name that does not exist, typed into the TOS chooser: "Can't find file" with the warning
// sign of other message boxes, and after its OK the same chooser takes the next answer. An
// absolute folder typed into the disk images' chooser is the folder offered, with a question
// sign, and made. The Run button the last box speaks of is yellow.
TEST_F(FirstRunWizard, ChoosersTakeAnotherAnswerAndAbsoluteFolders) {
  ASSERT_NE(screen.dpy(), nullptr);
  Program p(dir);
  StartToTheTosChooser(p);
  const Window tos = screen.WaitFor("Select TOS Image", p);
  ASSERT_NE(tos, 0u) << p.Output();
  ASSERT_TRUE(screen.WaitForFocusIn(tos)) << "the chooser never took the keyboard";
  screen.Type("missing.img");
  screen.Key(XK_Return);
  const Window missing = screen.WaitFor("Error", p);
  ASSERT_NE(missing, 0u) << p.Output();
  EXPECT_TRUE(wait_until([&] { return ShowsIcon(missing, WARNING_SIGN); }))
      << "the missing file's box shows no warning sign";
  Answer(p, "Error", 0);
  ASSERT_TRUE(p.Running()) << "the program ended: " << p.Output();
  ASSERT_TRUE(screen.Viewable(tos)) << "the chooser went with the message";
  ASSERT_TRUE(screen.WaitForFocusIn(tos)) << "the chooser did not take the keyboard back";
  screen.Key(XK_BackSpace, int(std::string("missing.img").size()));
  screen.Type("boot.img");
  screen.Key(XK_Return);
  screen.WaitGone(tos);

  Answer(p, "Disk Images", 0);
  const std::string disks = dir + "/My-Disks";
  const Window chooser = Choose(p, "Pick a Folder", disks);
  const Window create = screen.WaitForOther("Pick a Folder", chooser, p);
  ASSERT_NE(create, 0u) << p.Output();
  EXPECT_TRUE(wait_until([&] { return ShowsIcon(create, QUESTION_SIGN); }))
      << "the offer to make the folder shows no question sign";
  ASSERT_TRUE(screen.ClickButton(create, 0));
  screen.WaitGone(chooser);
  Answer(p, "Hard Drives", 1);
  Answer(p, "Get Ready For Plixa!", 0);

  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  // The last box's "yellow play button": the tool bar's first button, mostly yellow inside.
  const Picture run = read_pixels(screen.dpy(), main, 0, 0, 20, 20);
  ASSERT_FALSE(run.empty());
  const auto yellow = std::count(run.px.begin(), run.px.end(), 0xFFFF00u);
  EXPECT_GE(yellow, 20) << "the Run button is not yellow";
  EXPECT_TRUE(fs::exists(disks + "/Blank Disk.st"));
  EXPECT_FALSE(fs::exists(dir + "/tmp")) << "the typed folder was made inside the program's";
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  const std::string ini = read_file(dir + "/plixa.ini");
  for (const std::string& line : {"ROM_File=" + dir + "/boot.img", "HomeFolder=" + disks})
    EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
}

}  // namespace
