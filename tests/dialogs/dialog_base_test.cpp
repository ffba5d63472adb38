// The dialog base: registration in the dialog list, clamped positions and the position and
// "Visible" keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "dialogs/dialogs.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"
#include "support/config_store.h"

namespace {

// Replaces the two screen-size hooks of the shared shell_x with fixed answers, so positions are
// clamped against 1024 by 768 whatever display the machine has.
class DialogBase : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override
  {
    // mkdtemp writes the final name over the X characters, so the template is a writable array and
    // dir is copied from it afterwards.
    char tmpl[] = "/tmp/plixa_dlg_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    shell_x.ScreenWidth = [] { return 1024; };
    shell_x.ScreenHeight = [] { return 768; };
  }
  void TearDown() override
  {
    shell_x.ScreenWidth = nullptr;
    shell_x.ScreenHeight = nullptr;
    std::filesystem::remove_all(dir);
  }
  std::string ini() const { return dir + "/test.ini"; }
};

TEST_F(DialogBase, GlobalDialogsRegisterInConstructionOrder)
{
  // Fatal, because the loop below reads seven entries of the list.
  ASSERT_GE(nPlixDialogs, 7);
  const TPlixDialog* order[] = {&HardDiskMan, &DiskMan, &JoyConfig, &InfoBox, &OptionBox, &ShortcutBox, &PatchesBox};
  for (int i = 0; i < 7; i++) EXPECT_EQ(DialogList[i], order[i]) << "entry " << i;
}

TEST_F(DialogBase, ADialogBeyondTheRoomIsNotRegisteredAndADeadOneLeavesTheList)
{
  const int before = nPlixDialogs;
  {
    // The block ends the lives of these dialogs before the count is checked, so their destructors
    // must have taken them off the list by then.
    std::vector<std::unique_ptr<TPlixDialog>> extra;
    while (nPlixDialogs < MAX_PLIX_DIALOGS) extra.push_back(std::make_unique<TPlixDialog>());
    // The loop has filled the list to MAX_PLIX_DIALOGS, so this constructor finds no free entry.
    TPlixDialog beyond;
    for (int i = 0; i < nPlixDialogs; i++) EXPECT_NE(DialogList[i], &beyond);
    // A copy is another dialog; it registers when there is room.
    extra.pop_back();
    TPlixDialog copy(*extra.front());
    EXPECT_EQ(DialogList[nPlixDialogs - 1], &copy);
  }
  EXPECT_EQ(nPlixDialogs, before);
  for (int i = 0; i < before; i++) EXPECT_NE(DialogList[i], nullptr);
}

TEST_F(DialogBase, LoadedPositionsAreClampedToTheScreen)
{
  // The upper limits leave 100 by 70 pixels of the screen: 1024 - 100 = 924 and 768 - 70 = 698.
  // The FS pair stops at 540 and 410 instead.
  const struct {
    int left, top, fs_left, fs_top;  // saved
    int want_left, want_top, want_fs_left, want_fs_top;
  } cases[] = {
      {5000, 5000, 999, 999, 924, 698, 540, 410},
      {-500, -500, -500, -500, -100, -70, -100, -70},
      {300, 200, 100, 50, 300, 200, 100, 50},
  };
  for (const auto& c : cases) {
    {
      // This store goes out of scope before the next one opens the same file, so the values are
      // read back from disk.
      ConfigStoreFile store(ini().c_str());
      store.SetInt("Box", "Left", c.left);
      store.SetInt("Box", "Top", c.top);
      store.SetInt("Box", "FSLeft", c.fs_left);
      store.SetInt("Box", "FSTop", c.fs_top);
    }
    TPlixDialog d;
    d.Section = "Box";
    ConfigStoreFile store(ini().c_str());
    d.LoadPosition(&store);
    EXPECT_EQ(d.Left, c.want_left) << "saved " << c.left;
    EXPECT_EQ(d.Top, c.want_top) << "saved " << c.top;
    EXPECT_EQ(d.FSLeft, c.want_fs_left) << "saved " << c.fs_left;
    EXPECT_EQ(d.FSTop, c.want_fs_top) << "saved " << c.fs_top;
  }
}

TEST_F(DialogBase, MissingPositionKeysKeepTheCurrentValues)
{
  TPlixDialog d;
  d.Section = "Box";
  d.Left = 17;
  d.FSTop = -3;
  ConfigStoreFile store(ini().c_str());
  d.LoadPosition(&store);
  EXPECT_EQ(d.Left, 17);
  EXPECT_EQ(d.FSTop, -3);
}

TEST_F(DialogBase, TheFinalSaveLeavesVisibleAsTheShutdownPassWroteIt)
{
  TPlixDialog d;
  d.Section = "Box";
  d.Left = 12;
  d.Handle = 1;  // "open"
  ConfigStoreFile store(ini().c_str());
  d.SaveVisible(&store);
  d.Handle = 0;  // closed by the shutdown
  d.SavePosition(true, &store);
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store.GetInt("Box", "Visible", -1), 1);
  EXPECT_EQ(store.GetInt("Box", "Left", -1), 12);
  for (const char* key : {"Top", "FSLeft", "FSTop"}) EXPECT_EQ(store.GetInt("Box", key, -1), 0) << key;
  // A profile save writes the window's state at that moment.
  d.SavePosition(false, &store);
  EXPECT_EQ(store.GetInt("Box", "Visible", -1), 0);
}

TEST_F(DialogBase, WithoutASectionNoVisibleKeyIsWritten)
{
  TPlixDialog d;
  // With a window handle present, the unset Section is the one thing that can stop the write.
  d.Handle = 1;
  ConfigStoreFile store(ini().c_str());
  d.SaveVisible(&store);
  d.Handle = 0;
  EXPECT_FALSE(store.Changed);
}

}  // namespace
