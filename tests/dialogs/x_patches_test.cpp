// The Patches window under pointer input: the files it lists, the chosen one's texts, Apply
// Now on the machine's memory, picking another folder and the close box.
#include "tests/dialogs/dialogs_x_fixture.h"

#include <X11/extensions/XTest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "harness/machine.h"
#include "harness/test_paths.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/config_store.h"

namespace {

namespace fs = std::filesystem;
using xt::Script;

class PatchesWindow : public dlgx::DialogsX {
protected:
  void SetUp() override
  {
    DialogsX::SetUp();
    machine::Reset(0x80000);
    himem = mem_len;
    fs::create_directory(path("patches"));
    PatchesBox.PatchDir = path("patches").c_str();
    PatchesBox.SelPatch = "";
  }
  void TearDown() override
  {
    PatchesBox.Hide();
    DialogsX::TearDown();
  }
  void write(const std::string& name, const std::string& body)
  {
    std::ofstream(dir + "/patches/" + name) << body;
  }
  gwk_listview& list() { return *static_cast<gwk_listview*>(gwk::find(PatchesBox.Handle, PATCHES_ID_LIST)); }
  std::string panel(int i)
  {
    return static_cast<gwk_textdisplay*>(gwk::find(PatchesBox.Handle, PATCHES_ID_PANELS + i))->text.c_str();
  }
  std::vector<std::string> listed()
  {
    std::vector<std::string> names;
    for (int i = 0; i < list().item_list.NumStrings; i++) names.push_back(list().item_list[i].String);
    return names;
  }
  void click_row(int row) { click(list().handle, 30, 1 + row * list().row_height + list().row_height / 2); }
  void click_id(int id) { click(gwk::find(PatchesBox.Handle, id)->handle, 10, 10); }
  void show()
  {
    PatchesBox.Show();
    ASSERT_NE(PatchesBox.Handle, 0u);
    ASSERT_TRUE(pump_until([this] {
      XWindowAttributes wa;
      return XGetWindowAttributes(dpy, list().handle, &wa) && wa.map_state == IsViewable;
    }));
    pump(50);
  }
};

TEST_F(PatchesWindow, ListsOfferedFilesAndShowsTheChosenOne)
{
  write("Zeta.stp", "[Text]\nDescription=Last\nVersion=2\n");
  write("alpha.stp", "[Text]\nDescription=First\nApplyWhen=At the desktop\nPatchAuthor=Ann\nObsolete=0.2\n");
  write("beta.stp", "[Text]\nObsolete=0.1\n");   // equal to the version: not listed
  write("gamma.stp", "[Text]\nObsolete=soon\n");  // not a number: never listed
  PatchesBox.SelPatch = "missing";
  show();
  EXPECT_EQ(listed(), (std::vector<std::string>{"alpha", "Zeta"}));
  EXPECT_STREQ(PatchesBox.SelPatch.c_str(), "alpha") << "the first entry becomes the chosen patch";
  EXPECT_EQ(list().current_item, 0);
  EXPECT_EQ(panel(0), "First");
  EXPECT_EQ(panel(1), "At the desktop");
  EXPECT_EQ(panel(3), "Ann");

  click_row(1);
  EXPECT_STREQ(PatchesBox.SelPatch.c_str(), "Zeta");
  EXPECT_EQ(panel(0), "Last");
  EXPECT_EQ(panel(2), "2");
  // Picking the chosen entry again does not read the file again.
  write("Zeta.stp", "[Text]\nDescription=Changed\n");
  click_row(1);
  EXPECT_EQ(panel(0), "Last");

  // The close box.
  close_box(PatchesBox.Handle);
  pump_until([] { return PatchesBox.Handle == 0; });
  EXPECT_EQ(PatchesBox.Handle, 0u);
  EXPECT_STREQ(PatchesBox.SelPatch.c_str(), "Zeta") << "kept while the window is closed";
}

TEST_F(PatchesWindow, ApplyNowPatchesTheMachine)
{
  write("X.STP", "[Text]\nDescription=Upper case\n\n[PATCH]\n100=$42 $4E75\n");
  write("nothing.stp", "\n[PATCH]\nFC0000=1\n");
  write("damaged.stp", "\n[PATCH]\n102=1\nNOWHERE=2\n");
  struct Case {
    const char* patch;
    const char* title;
    std::vector<unsigned> at_100;
  };
  const Case cases[] = {
      {"X", "Successful Patch", {0x42, 0x4E, 0x75}},
      {"nothing", "Patch Error", {0, 0, 0}},
      {"damaged", "Patch Error", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    for (uint32_t a = 0x100; a < 0x104; a++) machine::PokeB(a, 0);
    PatchesBox.SelPatch = c.patch;
    asked.clear();
    show();
    EXPECT_STREQ(PatchesBox.SelPatch.c_str(), c.patch);
    if (std::string(c.patch) == "X") EXPECT_EQ(panel(0), "Upper case");
    click_id(PATCHES_ID_APPLY);
    EXPECT_EQ(asked, (std::vector<std::string>{c.title}));
    EXPECT_EQ((std::vector<unsigned>{machine::PeekB(0x100), machine::PeekB(0x101), machine::PeekB(0x102)}),
              c.at_100);
    PatchesBox.Hide();
  }
}

TEST_F(PatchesWindow, AnEmptyFolderListsNothingAndAppliesNothing)
{
  PatchesBox.SelPatch = "old";
  show();
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(PatchesBox.SelPatch.Empty());
  for (int i = 0; i < 4; i++) EXPECT_EQ(panel(i), "");
  click_id(PATCHES_ID_APPLY);
  EXPECT_TRUE(asked.empty());
}

TEST_F(PatchesWindow, ChooseTakesAnotherFolder)
{
  fs::create_directory(dir + "/other");
  std::ofstream(dir + "/other/found.stp") << "[Text]\nDescription=Here\n";
  show();
  Script s(dpy, host);
  s.then([] {});
  s.then([] {});
  s.then([this] { fileselect.path_ed.set_text((dir + "/other/").c_str(), false); });
  s.then([this] {
    int rx, ry;
    root_xy(fileselect.buttons[0].handle, 8, 8, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  s.start();
  click_id(PATCHES_ID_CHOOSE);
  pump_until([&] { return s.done() && fileselect.dialog == 0; });
  EXPECT_STREQ(PatchesBox.PatchDir.c_str(), (dir + "/other").c_str()) << "stored without the trailing /";
  EXPECT_EQ(listed(), (std::vector<std::string>{"found"}));
  EXPECT_EQ(panel(0), "Here");
}

TEST_F(PatchesWindow, ReopenedByItsSettings)
{
  write("kept.stp", "[Text]\nDescription=Kept\n");
  std::ofstream(dir + "/plixa.ini") << "[Patches]\nVisible=1\nSelPatch=kept\nPatchDir=" << dir << "/patches/\n";
  ConfigStoreFile store((dir + "/plixa.ini").c_str());
  bool skip[PSEC_SKIP_ROOM] = {};
  PatchesBox.LoadData(true, &store, skip);
  store.Close();
  ASSERT_NE(PatchesBox.Handle, 0u);
  EXPECT_STREQ(PatchesBox.PatchDir.c_str(), (dir + "/patches").c_str());
  EXPECT_EQ(listed(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(panel(0), "Kept");
}

}  // namespace
