// The hard-drive manager window on the test server: lines added, edited and removed with
// XTest clicks and typed paths, "Ok" with its questions and what it commits (the mount table,
// TOS's drive bits in ST RAM, the boot drive), and every other close putting the table back.
#include "tests/dialogs/dialogs_x_fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "harness/machine_power.h"
#include "support/host.h"

namespace {

namespace fs = std::filesystem;
using namespace dlgx;

// The window's controls, found by their ids (the lines' edits and lists have none).
gwk_button* control(int id)
{
  // The cast is unchecked, so the id must be a button's; a null result passes through it, and
  // press_button tests for that.
  return static_cast<gwk_button*>(gwk::find(HardDiskMan.Handle, id));
}

// Runs each test against a powered-on machine, because the drive bits under test live in ST RAM.
// The helpers act through real clicks and keys, then pump events so that the window has reacted
// before the test looks at it.
class HardDrivesX : public DialogsX {
protected:
  void SetUp() override
  {
    DialogsX::SetUp();
    power::power_on_machine();
    // 2 stands for C:. It is set again for each test because one of them leaves the boot drive at
    // 1.
    plixdos_boot_drive = 2;
  }
  void TearDown() override
  {
    DialogsX::TearDown();
    power::power_off();
  }
  void open()
  {
    HardDiskMan.Show();
    // A fatal assertion returns from the function it stands in, so it ends this helper and not the
    // test that called it.
    ASSERT_NE(HardDiskMan.Handle, 0u);
    pump(100);
  }
  void press_button(int id)
  {
    gwk_button* b = control(id);
    ASSERT_NE(b, nullptr) << "button " << id;
    click(b->handle, 5, 5);
    pump(50);
  }
  int window_height()
  {
    // The size comes from the X server, so it shows a resize that really took place. The tests
    // expect 75 pixels plus 30 for each line: 105 with one line, 165 with three, 375 with ten.
    XWindowAttributes wa;
    XGetWindowAttributes(dpy, HardDiskMan.Handle, &wa);
    return wa.height;
  }
  // Line I's path edit, found beside its Browse button.
  gwk_edit* path_edit(int i)
  {
    const gwk_edit probe;
    for (gwk* g = gwk::first_gwk; g; g = g->next)
      if (g->destroy_proc == probe.destroy_proc && g->parent == HardDiskMan.Handle && g->display &&
          g->y == 10 + 30 * i)
        return static_cast<gwk_edit*>(g);
    return nullptr;
  }
  gwk_dropdown* letter_list(int i)
  {
    // Same search as in path_edit, with x == 10 added to leave out the boot list, which stands
    // further right.
    const gwk_dropdown probe;
    for (gwk* g = gwk::first_gwk; g; g = g->next)
      if (g->destroy_proc == probe.destroy_proc && g->parent == HardDiskMan.Handle && g->display &&
          g->y == 10 + 30 * i && g->x == 10)
        return static_cast<gwk_dropdown*>(g);
    return nullptr;
  }
  // Replaces line I's path by typing TEXT into its field.
  void type_path(int i, const std::string& text)
  {
    gwk_edit* ed = path_edit(i);
    ASSERT_NE(ed, nullptr);
    click(ed->handle, 5, 5);
    // With the whole text selected, the first typed character replaces the old path instead of
    // adding to it.
    ed->select_all();
    for (char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      // Latin letters and digits have keysyms equal to their character codes; only "/", "-" and
      // "_" are mapped by hand. A capital is sent as its small letter with Shift: 'A' is 65, so
      // keysym 97. Other shifted characters are not handled, so test paths must do without them.
      const KeySym ks = c == '/' ? XK_slash : c == '-' ? XK_minus : c == '_' ? XK_minus
                        : KeySym(upper ? c + 32 : c);
      type_key(ks, upper || c == '_' ? XK_Shift_L : 0);
    }
    pump(30);
  }
  // One bit for each drive, A: being bit 0, so 0x7 means A:, B: and C:.
  uint32_t drvbits() { return power::read_ram_long(0x4C2); }
};

TEST_F(HardDrivesX, NewHardDriveProposesAFolderInsideTheWriteFolderAndOkCreatesIt)
{
  open();
  EXPECT_EQ(window_height(), 75);
  press_button(401);
  ASSERT_EQ(HardDiskMan.DriveCount, 1);
  EXPECT_EQ(std::string(path_edit(0)->text.c_str()), dir + "/st_c/")
      << "never the write folder itself";
  EXPECT_EQ(window_height(), 105);
  type_path(0, dir + "/hd_c");
  // The reply has to be queued before Ok is pressed, since the question comes up while the click
  // is being handled.
  answers = {IDYES};
  // Starts with A: and B: only. Ok must add bit 2 and keep the others: 0x3 | 0x4 = 0x7.
  power::write_ram_long(0x4C2, 0x3);
  press_button(403);
  EXPECT_EQ(HardDiskMan.Handle, 0u);
  EXPECT_EQ(asked, std::vector<std::string>{"New Folder?"});
  EXPECT_TRUE(fs::is_directory(dir + "/hd_c"));
  EXPECT_TRUE(mount_flag[2]);
  EXPECT_EQ(std::string(mount_path[2].c_str()), dir + "/hd_c");
  EXPECT_EQ(drvbits(), 0x7u) << "C: joins _drvbits";
  EXPECT_EQ(plixdos_boot_drive, 2);
  EXPECT_EQ(plixdos_get_boot_drive(), 2) << "the ST boots from C: with A empty";
}

TEST_F(HardDrivesX, NoToTheFolderQuestionKeepsTheWindowAndCancelRestores)
{
  open();
  press_button(401);
  type_path(0, dir + "/missing");
  answers = {IDNO};
  // The answer is No, so neither the folder nor the mount may appear, though the new line is
  // already in the window's table.
  press_button(403);
  EXPECT_NE(HardDiskMan.Handle, 0u) << "the window stays open";
  EXPECT_FALSE(fs::exists(dir + "/missing"));
  EXPECT_FALSE(mount_flag[2]);
  press_button(404);
  EXPECT_EQ(HardDiskMan.Handle, 0u);
  EXPECT_EQ(HardDiskMan.DriveCount, 0) << "Cancel puts the empty table back";
  EXPECT_EQ(asked.size(), 1u) << "no further question";
}

TEST_F(HardDrivesX, CancelAfterRemoveBringsAllLinesBackAndOkCommitsWhatIsLeft)
{
  for (const char* d : {"c", "d", "e"}) {
    fs::create_directory(dir + "/" + d);
    ASSERT_TRUE(HardDiskMan.NewDrive((dir + "/" + d).c_str()));
  }
  // Mounts the three drives before the window opens, so that the cleared flag for C: at the end
  // can only come from Ok.
  HardDiskMan.update_mount();
  open();
  EXPECT_EQ(window_height(), 165);
  press_button(1);  // line 0's Remove
  EXPECT_EQ(window_height(), 135);
  // The field shows the path with a closing slash, while the table keeps it without one.
  EXPECT_EQ(std::string(path_edit(0)->text.c_str()), dir + "/d/") << "the lines move up";
  press_button(404);
  ASSERT_EQ(HardDiskMan.DriveCount, 3);
  EXPECT_EQ(std::string(HardDiskMan.Drive[0].Path.c_str()), dir + "/c");
  open();
  press_button(1);
  press_button(403);
  ASSERT_EQ(HardDiskMan.DriveCount, 2);
  EXPECT_EQ(std::string(HardDiskMan.Drive[0].Path.c_str()), dir + "/d");
  // A line keeps its letter when it moves up: the first line is now D:, so mount entry 3 stays set
  // and entry 2 is cleared.
  EXPECT_EQ(HardDiskMan.Drive[0].Letter, 'D');
  EXPECT_FALSE(mount_flag[2]);
  EXPECT_TRUE(mount_flag[3]);
}

TEST_F(HardDrivesX, ChangingLettersAndSwitchingOffMovesTheDriveBits)
{
  for (const char* d : {"c", "d"}) {
    fs::create_directory(dir + "/" + d);
    ASSERT_TRUE(HardDiskMan.NewDrive((dir + "/" + d).c_str()));
  }
  HardDiskMan.update_mount();
  power::write_ram_long(0x4C2, 0xF);  // A, B, C, D
  open();
  // Item 0 is "Off" and the letters start with C: at item 1, so an item's index is its letter
  // minus 'B': F: is item 4.
  letter_list(1)->changesel('F' - 'B');  // D: to F:
  letter_list(0)->changesel(0);          // C: off
  press_button(403);
  EXPECT_EQ(HardDiskMan.Drive[0].Letter, 'B') << "an Off line stays in the table";
  EXPECT_EQ(HardDiskMan.DriveCount, 2);
  EXPECT_FALSE(mount_flag[2]);
  EXPECT_TRUE(mount_flag[5]);
  // 0xF without bits 2 and 3 leaves 0x3, and bit 5 for F: makes 0x23.
  EXPECT_EQ(drvbits(), 0x23u) << "C: and D: cleared, F: set, A: and B: untouched";
}

TEST_F(HardDrivesX, TenLinesAtMostAndTheDisableSwitchFollowsOkOrCancel)
{
  open();
  // One press more than the table holds: the eleventh must change nothing. Letters run from C:, so
  // the tenth line gets L:.
  for (int i = 0; i < 11; i++) press_button(401);
  EXPECT_EQ(HardDiskMan.DriveCount, 10);
  EXPECT_EQ(window_height(), 375);
  EXPECT_EQ(HardDiskMan.Drive[9].Letter, 'L');
  press_button(404);
  EXPECT_EQ(HardDiskMan.DriveCount, 0);

  fs::create_directory(dir + "/c");
  ASSERT_TRUE(HardDiskMan.NewDrive((dir + "/c").c_str()));
  HardDiskMan.update_mount();
  open();
  // The click changes the switch at once, but Cancel undoes it and only Ok unmounts the drives.
  press_button(400);
  EXPECT_TRUE(HardDiskMan.DisableHardDrives);
  press_button(404);
  EXPECT_FALSE(HardDiskMan.DisableHardDrives) << "Cancel restores the switch";
  EXPECT_TRUE(mount_flag[2]);
  open();
  press_button(400);
  press_button(403);
  EXPECT_TRUE(HardDiskMan.DisableHardDrives);
  EXPECT_FALSE(mount_flag[2]);
  EXPECT_EQ(HardDiskMan.DriveCount, 1) << "the table is kept";
}

TEST_F(HardDrivesX, BootDriveOffBootsFromAAndTheDiskManagerStaysWhileOpen)
{
  DiskMan.Show();
  pump(50);
  click(dmw.HardDiskBut.handle, 20, 20);
  pump(100);
  ASSERT_NE(HardDiskMan.Handle, 0u);
  EXPECT_TRUE(dmw.HardDiskBut.checked);
  DiskMan.ToggleVisible();
  DiskMan.Hide();
  EXPECT_NE(DiskMan.Handle, 0u) << "the disk manager cannot close under the hard-drive manager";
  // The boot list has no id either. No drive lines exist in this test, so type and x > 10 are
  // enough to find it.
  const gwk_dropdown probe;
  gwk_dropdown* boot = nullptr;
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g->destroy_proc == probe.destroy_proc && g->parent == HardDiskMan.Handle && g->display && g->x > 10)
      boot = static_cast<gwk_dropdown*>(g);
  ASSERT_NE(boot, nullptr);
  // Items are one below the stored drive number: item 1 is drive 2 (C:), item 0 is drive 1 (Off).
  EXPECT_EQ(boot->current_item, 1) << "C:";
  boot->changesel(0);
  press_button(403);
  EXPECT_EQ(plixdos_boot_drive, 1);
  EXPECT_FALSE(dmw.HardDiskBut.checked);
  HardDiskMan.Show();
  pump(50);
  // Ok closed the window that the old pointer came from, so the list is looked up afresh in the
  // reopened one.
  boot = nullptr;
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g->destroy_proc == probe.destroy_proc && g->parent == HardDiskMan.Handle && g->display && g->x > 10)
      boot = static_cast<gwk_dropdown*>(g);
  ASSERT_NE(boot, nullptr);
  EXPECT_EQ(boot->current_item, 0) << "Off shows again";
}

}  // namespace
