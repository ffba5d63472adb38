// The file selector on a temporary tree: what it lists through the filter and under which
// icons, where it opens, how it chooses, and its checks for missing files, missing folders and
// overwrites; every step of its modal loop driven from a toolkit timer.
#include "x_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <X11/extensions/XTest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "harness/test_paths.h"

namespace {

using xt::Script;

// Any answer other than 0 lists the entry; 0 leaves a file out. The length test means a path of
// just ".img" does not count as an image.
int img_filter(const char* path, struct stat* st) {
  if (S_ISDIR(st->st_mode)) return 50;
  std::string p = path;
  return p.size() > 4 && p.compare(p.size() - 4, 4, ".img") == 0 ? 125 : 0;
}

// As the shell's filters answer: 50 for folders, the strip's index + 101 for files.
int typed_filter(const char* path, struct stat* st) {
  if (S_ISDIR(st->st_mode)) return 50;
  const std::string p = path;
  // Without a dot, rfind gives npos and npos + 1 wraps to 0, so the whole path is taken as the
  // extension.
  const std::string ext = p.substr(p.rfind('.') + 1);
  return ext == "img" ? 101 + 24 : ext == "sts" ? 101 + 20 : ext == "st" ? 101 + 26 : 0;
}

// choose() does not return until the selector is closed, so a test queues its steps in a Script
// first and the script's timer runs them one per tick from inside the modal loop.
class FileSelect : public xt::XToolkit {
protected:
  std::string dir;
  void SetUp() override {
    XToolkit::SetUp();
    dir = testpaths::make_temp_dir();
    mkdir((dir + "/sub").c_str(), 0755);
    for (const char* f : {"tos.img", "notes.txt", "game.sts", "disk.st"})
      std::ofstream(dir + "/" + f) << "x";
  }
  void TearDown() override {
    dlv_delete(dir.c_str());
    XToolkit::TearDown();
  }
  // Steps that click the window WIN() gives when they run.
  void click_on(Script& s, std::function<Window()> win, int x = 8, int y = 8) {
    s.then([this, win, x, y] {
      int rx, ry;
      root_xy(win(), x, y, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  }
  void set_name(Script& s, const std::string& name) {
    s.then([] {});  // the box is mapped
    s.then([name] { fileselect.name_ed.set_text(name.c_str(), false); });
  }
  Window choose_button() { return fileselect.buttons[0].handle; }
  // Opens the selector on START with FLAGS and FILTER, runs CHECK once it shows, cancels it.
  void with_selector(const std::string& start, int flags, GWK_FILESELECT_FILTER filter,
                     const std::function<void()>& check) {
    Script s(dpy, host);
    s.then([] {});
    s.then(check);
    // Sets the modal result directly instead of clicking a button; the script then wakes the loop
    // so that it sees it.
    s.then([] { gwk::modal_result = 2; });
    s.start();
    fileselect.choose(dpy, start.c_str(), "", "Pick", flags, filter, ".img");
    // The steps capture locals of this call by reference, so what is left of the script is run
    // before they go.
    pump_until([&] { return s.done(); });
  }
};

TEST_F(FileSelect, ListsThroughTheFilterAndADoubleClickChooses) {
  std::vector<std::string> listed;
  Script s(dpy, host);
  s.then([&] {
    for (int i = 0; i < fileselect.list.item_list.NumStrings; i++)
      listed.push_back(fileselect.list.item_list[i].String);
  });
  // Gives the y of the middle of the row with this name: with rows 20 high, index 2 gives 1 + 40 +
  // 10 = 51. A name not found gives a place below the last row. Called from a step, as the list is
  // filled only once the selector is open.
  auto row = [](const char* name) {
    int i = 0;
    for (; i < fileselect.list.item_list.NumStrings; i++)
      if (std::string(fileselect.list.item_list[i].String) == name) break;
    return 1 + i * fileselect.list.row_height + fileselect.list.row_height / 2;
  };
  s.then([&, this] {
    int rx, ry;
    root_xy(fileselect.list.handle, 30, row("tos.img"), &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  // All four events go out in one step; a tick between them could make two single clicks of a
  // double click.
  s.then([this] {
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
    XTestFakeButtonEvent(dpy, 1, True, 0);
    XTestFakeButtonEvent(dpy, 1, False, 0);
  });
  s.start();
  EasyStr got = fileselect.choose(dpy, dir.c_str(), "", "Pick", gwk_fileselect::FS_LOAD,
                                  img_filter, ".img");
  EXPECT_STREQ(got.c_str(), (dir + "/tos.img").c_str());
  EXPECT_EQ(fileselect.chose_option, 2);
  // Sorted so that the comparison does not depend on the order of the rows. The three files the
  // filter answers with 0 must be missing.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"..", "sub", "tos.img"}));
}

// Each case types a name, presses the choose button and answers the alert if one is due. The typed
// "tos" gets the extension added and so meets the tos.img that SetUp made.
TEST_F(FileSelect, TheModeFlagsCheckWhatIsChosen) {
  const struct {
    const char* what;
    int flags;
    const char* name;
    int answers;         // alerts answered: 0 first button (Yes/OK), 1 second; -1 none
    const char* result;  // "" cancelled
  } cases[] = {
      {"missing file, must exist", 0x102, "none.img", 0, ""},
      {"extension added", 0x004, "fresh", -1, "fresh.img"},
      {"overwrite refused", 0x044, "tos", 1, ""},
      {"overwrite confirmed", 0x044, "tos", 0, "tos.img"},
      {"an existing file loaded, not asked about", 0x142, "tos", -1, "tos.img"},
      {"missing file, created", 0x302, "made.img", 0, "made.img"},
  };
  for (const auto& c : cases) {
    Script s(dpy, host);
    set_name(s, c.name);
    click_on(s, [this] { return choose_button(); });
    // With -1 no click is queued, so an unexpected alert would stay unanswered until the
    // cancelling step further down.
    if (c.answers >= 0) {
      s.then([] {});
      click_on(s, [&c] { return alert.buttons[c.answers].handle; });
    }
    s.then([] {});
    // Still open after a refusal: cancel it.
    s.then([] {
      // After an accepted choice this step can run with the selector already closed. The dialog
      // test then keeps it from setting a result that nobody is waiting for.
      if (fileselect.dialog && gwk::modal_result == 0) gwk::modal_result = 2;
    });
    s.start();
    EasyStr got = fileselect.choose(dpy, dir.c_str(), "", "Pick", c.flags, img_filter, ".img");
    std::string want = c.result[0] ? dir + "/" + c.result : "";
    EXPECT_STREQ(got.c_str(), want.c_str()) << c.what;
    pump_until([&] { return s.done(); });
  }
  struct stat st;
  EXPECT_EQ(stat((dir + "/made.img").c_str(), &st), 0) << "the offered file was not made";
}

// The order of the cases matters: the second creates /new/deeper, and the fourth relies on /new
// being there. An absolute name takes the place of the path field, so "/sub" typed over "/new"
// gives "/sub/".
TEST_F(FileSelect, PickAFolderOffersToCreateIt) {
  const struct {
    const char* what;
    const char* path;  // typed in the path field, after the test's folder
    const char* name;  // typed in the name field; a leading '/' puts the test's folder first
    const char* asks;  // the folder the question names; "" no question
    int answer;        // the button clicked in it
    const char* result;
  } cases[] = {
      {"existing folder", "/sub", "", "", 0, "/sub/"},
      {"missing, created", "/new/deeper", "", "/new/deeper", 0, "/new/deeper/"},
      {"missing, declined", "/other", "", "/other", 1, ""},
      {"absolute name, existing", "/new", "/sub", "", 0, "/sub/"},
      {"absolute name, missing, created", "/sub", "/typed", "/typed", 0, "/typed/"},
  };
  for (const auto& c : cases) {
    Script s(dpy, host);
    std::string typed = dir + c.path;
    // An empty name starts with the terminating zero, not a slash, and stays empty.
    std::string name = c.name[0] == '/' ? dir + c.name : c.name;
    s.then([typed, name] {
      fileselect.path_ed.set_text(typed.c_str(), false);
      fileselect.name_ed.set_text(name.c_str(), false);
    });
    click_on(s, [this] { return choose_button(); });
    std::string asked;
    bool open_after_no = false;
    const bool question = c.asks[0] != 0;
    if (question) {
      // The question is read while the alert is up; the next steps click it away.
      s.then([&] { asked = alert.message.text.c_str(); });
      click_on(s, [&c] { return alert.buttons[c.answer].handle; });
    }
    s.then([] {});
    s.then([&] {
      // A refusal leaves the chooser up for another choice.
      open_after_no = fileselect.dialog && gwk::modal_result == 0;
      if (fileselect.dialog && gwk::modal_result == 0) gwk::modal_result = 2;
    });
    s.start();
    EasyStr got = fileselect.choose(dpy, dir.c_str(), "", "Pick a Folder", 520, nullptr, "");
    std::string want = c.result[0] ? dir + c.result : "";
    EXPECT_STREQ(got.c_str(), want.c_str()) << c.what;
    // Only a declined question should find the selector still open at that step; in the other
    // cases it has already closed with a result.
    EXPECT_EQ(open_after_no, question && c.answer == 1) << c.what;
    if (question)
      EXPECT_EQ(asked, "The folder " + dir + c.asks + " does not exist. Do you want to create it?")
          << c.what;
    pump_until([&] { return s.done(); });
  }
  struct stat st;
  // Both missing levels were made for a single Yes, while the declined folder below was not.
  EXPECT_EQ(stat((dir + "/new/deeper").c_str(), &st), 0);
  EXPECT_NE(stat((dir + "/other").c_str(), &st), 0);
  EXPECT_EQ(stat((dir + "/typed").c_str(), &st), 0);
}

// After "Can't find file" the chooser is still there, its name field has the focus again, and
// a second choice goes through.
TEST_F(FileSelect, AMissingFileIsReportedAndTheChooserStaysForAnotherChoice) {
  // Everything happens within one call of choose(): a missing name, the alert's OK, a look at the
  // state, then a name that exists.
  Script s(dpy, host);
  set_name(s, "none.img");
  click_on(s, [this] { return choose_button(); });
  std::string message;
  s.then([&] { message = alert.message.text.c_str(); });
  click_on(s, [] { return alert.buttons[0].handle; });
  bool still_open = false;
  Window focus = 0, name_field = 0;
  s.then([] {});
  s.then([&] {
    // The alert and the selector share modal_result. It must be back at 0 here, or the OK meant
    // for the alert would also end the selector.
    still_open = fileselect.dialog && alert.dialog == 0 && gwk::modal_result == 0;
    int revert;
    // Asks the X server, which decides where typed keys go, and not the toolkit's own state.
    XGetInputFocus(dpy, &focus, &revert);
    name_field = fileselect.name_ed.handle;
  });
  set_name(s, "tos.img");
  click_on(s, [this] { return choose_button(); });
  s.start();
  EasyStr got = fileselect.choose(dpy, dir.c_str(), "", "Select TOS Image", 0x102, img_filter, ".img");
  EXPECT_EQ(message, "Can't find file " + dir + "/none.img");
  EXPECT_TRUE(still_open) << "the box's OK ended the chooser";
  EXPECT_EQ(focus, name_field) << "the name field has not got the focus back";
  EXPECT_STREQ(got.c_str(), (dir + "/tos.img").c_str());
  EXPECT_EQ(fileselect.chose_option, 2);
  pump_until([&] { return s.done(); });
}

// A start folder given relative to the current folder: what is chosen names the same file from
// anywhere, a file or a folder.
TEST_F(FileSelect, AChoiceFromARelativeStartIsAbsolute) {
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  const std::string before = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // Resolves symbolic links, as the path of the current folder has none. Comparing with dir itself
  // could fail where the temporary folder is reached through a link.
  const std::string here = std::filesystem::canonical(dir).string();
  const struct {
    int flags;
    const char* name;
    std::string want;
  } cases[] = {
      {0x004, "fresh", here + "/sub/fresh.img"},
      {gwk_fileselect::FS_FOLDER, "", here + "/sub/"},
  };
  for (const auto& c : cases) {
    Script s(dpy, host);
    set_name(s, c.name);
    click_on(s, [this] { return choose_button(); });
    s.start();
    // With "./sub" as the start, the name "fresh" must come back as the full path of
    // sub/fresh.img, and an empty name in folder mode as sub with a slash at the end.
    EasyStr got = fileselect.choose(dpy, "./sub", "", "Pick", c.flags, img_filter, ".img");
    EXPECT_STREQ(got.c_str(), c.want.c_str()) << c.flags;
    pump_until([&] { return s.done(); });
  }
  ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST_F(FileSelect, EachRowShowsTheIconItsFilterAnswers) {
  const struct {
    const char* name;
    int icon;  // in the 16-pixel strip
  } rows[] = {{"..", 1}, {"sub", 0}, {"disk.st", 26}, {"game.sts", 20}, {"tos.img", 24}};
  // The rows draw their icons from this shared strip, which the fixture does not load; it is freed
  // again before the display closes.
  ASSERT_EQ(Ico16.LoadIconsFromMemory(dpy, Get_icon16_bmp(), 16, 0x80C0FF), 0);
  with_selector(dir, gwk_fileselect::FS_LOAD, typed_filter, [&] {
    gwk_listview& lv = fileselect.list;
    // A failed ASSERT leaves only this lambda. The script's next step still cancels the selector,
    // so the test does not hang.
    ASSERT_EQ(lv.item_list.NumStrings, int(std::size(rows))) << "notes.txt is not hidden";
    for (size_t i = 0; i < std::size(rows); i++) {
      EXPECT_STREQ(lv.item_list[int(i)].String, rows[i].name);
      // The icon sits 5 pixels right of the border and centred in its row: with rows 20 high it
      // starts 2 pixels below the row's top. A filter answer of 125 stands for icon 125 - 101 =
      // 24.
      const int top = lv.border + int(i) * lv.row_height;
      EXPECT_TRUE(shows_icon(lv.handle, lv.border + 5, top + (lv.row_height - 16) / 2, Ico16,
                             rows[i].icon, gwk::col_white))
          << rows[i].name << " without icon " << rows[i].icon << ": " << differs;
    }
  });
  Ico16.FreeIcons();
}

// Each start leads back to the test's folder, the nearest one that exists. In the last case
// tos.img exists but is a file, so the search has to go on above it.
TEST_F(FileSelect, AMissingStartFolderOpensTheNearestOneAbove) {
  const struct {
    const char* what;
    const char* start;  // after the test's folder
    int flags;
  } cases[] = {
      {"folder chooser, two levels missing", "/new/deeper", 520},
      {"file chooser, one level missing", "/new", 0x102},
      {"folder chooser under a file", "/tos.img/x", 520},
  };
  for (const auto& c : cases) {
    std::string path;
    std::vector<std::string> listed;
    with_selector(dir + c.start, c.flags, nullptr, [&] {
      // Path and rows are copied while the selector is open and compared after it has closed.
      path = fileselect.path_ed.text.c_str();
      for (int i = 0; i < fileselect.list.item_list.NumStrings; i++)
        listed.push_back(fileselect.list.item_list[i].String);
    });
    EXPECT_EQ(path, dir + "/") << c.what;
    // The path field alone could be right over an empty list; finding "sub" shows that the folder
    // was really read.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "sub"), listed.end()) << c.what;
  }
}

}  // namespace
