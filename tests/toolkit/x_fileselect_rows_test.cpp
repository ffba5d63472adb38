// What the file selector shows when it opens: each row's icon as its filter answers it, and
// the folder it starts in when the one it is given does not exist.
#include "x_fixture.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "harness/test_paths.h"
#include "rc/resource.h"

namespace {

using xt::Script;

// The shell's filters answer 50 for folders and the strip's index + 101 for files.
int typed_filter(const char* path, struct stat* st) {
  if (S_ISDIR(st->st_mode)) return 50;
  const std::string p = path;
  const std::string ext = p.substr(p.rfind('.') + 1);
  return ext == "img" ? 101 + 24 : ext == "sts" ? 101 + 20 : ext == "st" ? 101 + 26 : 0;
}

class FileSelectRows : public xt::XToolkit {
protected:
  std::string dir;
  void SetUp() override {
    XToolkit::SetUp();
    dir = testpaths::make_temp_dir();
    mkdir((dir + "/sub").c_str(), 0755);
    for (const char* f : {"tos.img", "game.sts", "disk.st", "notes.txt"})
      std::ofstream(dir + "/" + f) << "x";
    ASSERT_EQ(Ico16.LoadIconsFromMemory(dpy, Get_icon16_bmp(), 16, 0x80C0FF), 0);
  }
  void TearDown() override {
    Ico16.FreeIcons();
    dlv_delete(dir.c_str());
    XToolkit::TearDown();
  }
  // Opens the selector on START with FLAGS and FILTER, runs CHECK once it shows, cancels it.
  void with_selector(const std::string& start, int flags, GWK_FILESELECT_FILTER filter,
                     const std::function<void()>& check) {
    Script s(dpy, host);
    s.then([] {});
    s.then(check);
    s.then([] { gwk::modal_result = 2; });
    s.start();
    fileselect.choose(dpy, start.c_str(), "", "Pick", flags, filter, ".img");
    pump_until([&] { return s.done(); });
  }
};

TEST_F(FileSelectRows, EachRowShowsTheIconItsFilterAnswers) {
  const struct {
    const char* name;
    int icon;  // in the 16-pixel strip
  } rows[] = {{"..", 1}, {"sub", 0}, {"disk.st", 26}, {"game.sts", 20}, {"tos.img", 24}};
  with_selector(dir, gwk_fileselect::FS_LOAD, typed_filter, [&] {
    gwk_listview& lv = fileselect.list;
    ASSERT_EQ(lv.item_list.NumStrings, int(std::size(rows))) << "notes.txt is not hidden";
    for (size_t i = 0; i < std::size(rows); i++) {
      EXPECT_STREQ(lv.item_list[int(i)].String, rows[i].name);
      const int top = lv.border + int(i) * lv.row_height;
      EXPECT_TRUE(shows_icon(lv.handle, lv.border + 5, top + (lv.row_height - 16) / 2, Ico16,
                             rows[i].icon, gwk::col_white))
          << rows[i].name << " without icon " << rows[i].icon << ": " << differs;
    }
  });
}

TEST_F(FileSelectRows, AMissingStartFolderOpensTheNearestOneAbove) {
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
      path = fileselect.path_ed.text.c_str();
      for (int i = 0; i < fileselect.list.item_list.NumStrings; i++)
        listed.push_back(fileselect.list.item_list[i].String);
    });
    EXPECT_EQ(path, dir + "/") << c.what;
    EXPECT_NE(std::find(listed.begin(), listed.end(), "sub"), listed.end()) << c.what;
  }
}

}  // namespace
