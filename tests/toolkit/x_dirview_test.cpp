// The folder view on a real temporary tree, driven by keys and the mouse, with its alerts,
// prompts and menus answered from toolkit timers; the tree is checked after each operation.
#include "x_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fstream>
#include <string>

#include "harness/test_paths.h"

namespace {

using xt::Script;

// Runs a gwk_dir_lv on a fresh temporary folder and compares the disk, the list and the notices
// after opening, deleting, renaming, dragging and creating. Input goes to the inner list, while a
// Script of timed steps answers the boxes that an operation opens before it can finish. The notify
// procedure stores the codes and copies of the change records in two shared vectors, which SetUp
// empties. Tests fill the folder first and then call open_at, since the view lists what it finds
// there. Existence is tested with lstat, so a link counts even if its target is gone.
bool there(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

std::vector<dlv_ccn_struct> ccn;
std::vector<int> codes;
int record(gwk_dir_lv*, int code, intptr_t value) {
  codes.push_back(code);
  // With code 13 the value is the address of a change record; a copy is kept so that the test can
  // read it after the call.
  if (code == 13) ccn.push_back(*reinterpret_cast<dlv_ccn_struct*>(value));
  return 0;
}

// The live widget with ID whose parent is a window other than HOST: a modal box's control.
gwk* modal_control(Window host, int id) {
  // Walks the global widget list and skips entries without a display or window. The view's own
  // controls on the host are passed over, so a matching id there isn't taken for the box's.
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g->display && g->parent != host && g->id == id && g->handle) return g;
  return nullptr;
}

class FolderView : public xt::XToolkit {
protected:
  std::string dir;
  gwk_dir_lv dlv;
  void SetUp() override {
    XToolkit::SetUp();
    dir = testpaths::make_temp_dir();
    dlv.file_types.Add("Parent Directory", 1);
    dlv.file_types.Add("", 0, 51, 52);
    dlv.file_types.Add("st", 26, 53, 54, 58);
    ccn.clear();
    codes.clear();
  }
  void TearDown() override {
    // The widget goes first, then the temporary tree it was showing.
    gwk::destroy(&dlv.inner_list);
    dlv_delete(dir.c_str());
    XToolkit::TearDown();
  }
  void open_at(const std::string& top) {
    // Both paths are set before the view is created. They are equal, so the list starts at the top
    // and has no parent entry.
    dlv.top_folder = top.c_str();
    dlv.shown_folder = top.c_str();
    dlv.create(dpy, host, 10, 10, 300, 250, record, this);
    pump(40);
    XSetInputFocus(dpy, dlv.inner_list.handle, RevertToParent, CurrentTime);
    pump(20);
  }
  int index_of(const std::string& name) {
    // Compares full paths directly under the temporary folder, so an entry shown inside a
    // subfolder gives -1.
    for (int i = 0; i < dlv.item_list->NumStrings; i++)
      if (std::string(dlv.get_item_path(i, false).c_str()) == dir + "/" + name) return i;
    return -1;
  }
  // The middle of row i, below a border of 1: with rows 16 high, row 2 gives 1 + 32 + 8 = 41.
  int row(int i) { return 1 + i * dlv.inner_list.row_height + dlv.inner_list.row_height / 2; }
  // Answers the prompt that the next step opens with TEXT and OK.
  void answer_prompt(Script& s, const std::string& text) {
    s.then([this, text] {
      gwk* ed = modal_control(host, 0);
      if (ed) static_cast<gwk_edit*>(ed)->set_text(text.c_str(), false);
      // Set even when no field was found, so the box is still answered and the test can go on to
      // its checks. The cast above relies on id 0 being the prompt's edit field.
      gwk::modal_result = 1;
    });
  }
};

TEST_F(FolderView, OpensFoldersAndComesBackThroughTheParentEntry) {
  mkdir((dir + "/sub").c_str(), 0755);
  std::ofstream(dir + "/sub/disk.ST") << "x";
  open_at(dir);
  ASSERT_EQ(dlv.item_list->NumStrings, 1) << "a parent entry in the top folder";
  click(dlv.inner_list.handle, 40, row(0));
  // The second click on the same row completes the double click that opens the folder.
  click(dlv.inner_list.handle, 40, row(0));
  EXPECT_STREQ(dlv.shown_folder.c_str(), (dir + "/sub").c_str());
  ASSERT_EQ(dlv.item_list->NumStrings, 2);
  EXPECT_EQ(dlv.item_data(0, 1), 0) << "the parent entry comes first";
  EXPECT_STREQ(dlv.get_item_name(1).c_str(), "disk");
  // Opening the subfolder may have left codes behind; clearing them ties the code 8 below to the
  // way back.
  codes.clear();
  dlv.inner_list.changesel(0);
  type_key(XK_Return);
  EXPECT_STREQ(dlv.shown_folder.c_str(), dir.c_str());
  EXPECT_NE(std::find(codes.begin(), codes.end(), 8), codes.end()) << "no folder-entry notice";
}

TEST_F(FolderView, ANameHoldingTheColumnByteDeletesOnlyItself) {
  std::string work = testpaths::make_temp_dir();
  std::ofstream(work + "/b.st") << "keep";
  // The literal is split because a hex escape takes in as many hex digits as follow, and the b
  // would become part of the number.
  std::ofstream(dir + "/a\x01" "b.st") << "x";
  std::ofstream(dir + "/z.st") << "z";
  char old_cwd[4096];
  ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
  // If the name were cut at the byte 1, its tail "b.st" would be a relative path. The working
  // folder holds a file of that name to show such a deletion.
  ASSERT_EQ(chdir(work.c_str()), 0);
  open_at(dir);
  int i = index_of("a\x01" "b.st");
  ASSERT_GE(i, 0);
  dlv.inner_list.changesel(i);
  Script s(dpy, host);
  s.then([this] {
    // Pointer motion, press and release are separate steps, and the alert's position is read when
    // the step runs, as the alert doesn't exist yet when the script is built.
    int rx, ry;
    root_xy(alert.buttons[0].handle, 5, 5, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  // Started before the key, so that the steps can run while the alert waits for its answer.
  s.start();
  type_key(XK_Delete);
  pump_until([&] { return s.done(); });
  pump(50);
  // Restored before the checks and before the work folder is deleted, so the process isn't left in
  // a folder that is gone.
  EXPECT_EQ(chdir(old_cwd), 0);
  EXPECT_FALSE(there(dir + "/a\x01" "b.st"));
  EXPECT_TRUE(there(work + "/b.st")) << "the delete reached the working folder";
  EXPECT_TRUE(there(dir + "/z.st"));
  // One deletion gives two records, stage 0 and then stage 1, and the second tells whether it took
  // effect.
  ASSERT_EQ(ccn.size(), 2u);
  EXPECT_EQ(ccn[0].operation, 0);
  EXPECT_EQ(ccn[0].stage, 0);
  EXPECT_EQ(ccn[1].stage, 1);
  EXPECT_TRUE(ccn[1].took_effect);
  EXPECT_STREQ(ccn[1].from.c_str(), (dir + "/a\x01" "b.st").c_str());
  EXPECT_STREQ(dlv.get_item_name(dlv.inner_list.current_item).c_str(), "z")
      << "the last item was deleted: the one before it is selected";
  dlv_delete(work.c_str());
}

TEST_F(FolderView, RenamesKeepTheExtensionAndRefuseBadNames) {
  std::ofstream(dir + "/game.st") << "g";
  std::ofstream(dir + "/taken.st") << "t";
  open_at(dir);
  const struct {
    const char* typed;
    const char* result;  // the file that holds the game afterwards
    bool effect;
  } cases[] = {
      {"other", "other.st", true},
      {"taken", "other.st", false},
      {"sub/x", "other.st", false},
      {"..", "other.st", false},
      {"", "other.st", false},
  };
  for (const auto& c : cases) {
    ccn.clear();
    // The cases depend on their order: the first turns game.st into other.st, and the later ones
    // try to rename that file and must leave it as it is.
    int i = index_of(c.effect ? "game.st" : "other.st");
    ASSERT_GE(i, 0) << c.typed;
    dlv.inner_list.changesel(i);
    Script s(dpy, host);
    answer_prompt(s, c.typed);
    s.start();
    type_key(XK_F2);
    pump_until([&] { return s.done(); });
    pump(30);
    EXPECT_TRUE(there(dir + "/" + c.result)) << c.typed;
    EXPECT_TRUE(there(dir + "/taken.st")) << c.typed << ": replaced a taken name";
    if (c.effect) {
      ASSERT_EQ(ccn.size(), 2u);
      EXPECT_EQ(ccn[0].operation, 2);
      EXPECT_TRUE(ccn[1].took_effect);
      EXPECT_STREQ(dlv.get_item_name(dlv.inner_list.current_item).c_str(), "other");
    } else if (!ccn.empty()) {
      // A refused name may come with no record at all, but if there is one, the last must say that
      // nothing changed.
      EXPECT_FALSE(ccn.back().took_effect) << c.typed;
    }
  }
  EXPECT_FALSE(there(dir + "/game.st"));
}

TEST_F(FolderView, DragsMoveCopyAndLinkIntoFolders) {
  mkdir((dir + "/box").c_str(), 0755);
  std::ofstream(dir + "/box/c.st") << "old";
  for (const char* n : {"a.st", "b.st", "c.st"}) std::ofstream(dir + "/" + n) << n;
  open_at(dir);
  const struct {
    const char* name;
    unsigned button;
    int menu_index;  // -1 for the left button's move
    const char* result;
    bool source_stays;
  } cases[] = {
      {"a.st", 1, -1, "box/a.st", false},
      {"b.st", 3, 2, "box/b.st", true},       // Link Here
      {"c.st", 2, 1, "box/c (2).st", true},   // Copy Here, beside the taken name
  };
  for (const auto& c : cases) {
    // Looked up anew for each drag, because a moved file leaves the list and the rows below it
    // shift.
    int from = index_of(c.name), to = index_of("box");
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    move_to(dlv.inner_list.handle, 40, row(from));
    press(c.button);
    // A short motion with the button held comes before the move to the folder's row, so the list
    // sees movement near the starting point first.
    move_to(dlv.inner_list.handle, 50, row(from) + 6);
    move_to(dlv.inner_list.handle, 40, row(to));
    release(c.button);
    // The left button moves the file at once; the other two open a menu on release, and the
    // operation waits for a choice.
    if (c.menu_index >= 0) {
      ASSERT_NE(dlv.menu.handle, 0u) << c.name << ": no menu";
      int ih = dlv.menu.item_height;
      // The middle of the chosen entry: with entries 20 high, index 2 gives 1 + 40 + 10 = 51.
      click(dlv.menu.handle, 10, 1 + c.menu_index * ih + ih / 2);
    }
    pump(30);
    EXPECT_TRUE(there(dir + "/" + c.result)) << c.name;
    EXPECT_EQ(there(dir + "/" + c.name), c.source_stays) << c.name;
  }
  char buf[256] = {};
  // readlink fails on a regular file, so a copy made in place of the link is caught.
  EXPECT_GT(readlink((dir + "/box/b.st").c_str(), buf, 255), 0) << "Link Here made no link";
  std::ifstream old(dir + "/box/c.st");
  std::string kept;
  old >> kept;
  // The file that already had the name must keep its contents; the copy went to "c (2).st".
  EXPECT_EQ(kept, "old");
}

TEST_F(FolderView, TheContextMenuMakesFoldersAndALinkLoopEnds) {
  // The link points to the folder that holds it, so each opening adds another "/self" to the path.
  symlink(".", (dir + "/self").c_str());
  open_at(dir);
  // Right click on empty space: Refresh, separator, New Folder.
  Script s(dpy, host);
  s.then([this] {
    int ih = dlv.menu.item_height;
    int rx, ry;
    // The separator counts as an entry of full height, which puts New Folder at index 2.
    root_xy(dlv.menu.handle, 10, 1 + 2 * ih + ih / 2, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  answer_prompt(s, "fresh");
  click(dlv.inner_list.handle, 40, 240, 3);
  ASSERT_NE(dlv.menu.handle, 0u) << "no context menu";
  // The context menu doesn't hold up the test, so the script can start after the check that it is
  // open. Its last step answers the prompt that the third one brings up.
  s.start();
  pump_until([&] { return s.done(); });
  pump(30);
  struct stat st;
  ASSERT_EQ(stat((dir + "/fresh").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Opening a link to its own folder goes deeper until the path can't be read; then the list
  // stays as it was.
  int depth = 0;
  for (; depth < 100; depth++) {
    int i = -1;
    for (int k = 0; k < dlv.item_list->NumStrings; k++)
      if (dlv.get_item_name(k) == "self") i = k;
    ASSERT_GE(i, 0);
    // Copied as a string, since shown_folder is about to change. An unchanged path after Return
    // means that the folder couldn't be opened, which ends the loop.
    std::string before = dlv.shown_folder.c_str();
    dlv.inner_list.changesel(i);
    type_key(XK_Return);
    if (before == dlv.shown_folder.c_str()) break;
  }
  EXPECT_LT(depth, 100) << "the loop never ended";
  EXPECT_GT(dlv.item_list->NumStrings, 1) << "the list lost its items";
}

}  // namespace
