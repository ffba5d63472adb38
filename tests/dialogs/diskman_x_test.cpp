// The disk manager window on the test server, driven by XTest clicks, drags and typed names:
// what it shows of the drives, what double clicks, drops, buttons and menus do to them, new
// images, and the folder view's file operations on inserted images.
#include "tests/dialogs/dialogs_x_fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/stat.h>

#include <fstream>

#include "core/core.h"
#include "harness/machine_power.h"
#include "support/host.h"

namespace {

namespace fs = std::filesystem;
using namespace dlgx;

// Reads the widget's own text, so it shows whether the window followed a change of the drive;
// disk_in asks the drive itself.
std::string name_shown(int d) { return dmw.DiskNameField[d].text.c_str(); }
std::string disk_in(int d) { return FloppyDrive[d].NotEmpty() ? FloppyDrive[d].GetDisk().c_str() : ""; }

// The window is not opened in SetUp: tests first insert disks, make folders or set options, and
// then call open to see how the window takes them up.
class DiskManWindowX : public DialogsX {
protected:
  void open()
  {
    DiskMan.Show();
    // A fatal failure here leaves only this helper, not the test that called it.
    ASSERT_NE(DiskMan.Handle, 0u);
    pump(150);
  }
  // Right-clicks the name field of drive D and chooses LABEL.
  bool drive_menu(int d, const char* label)
  {
    open_menu_on(dmw.DiskNameField[d].handle, 20, 10, 3);
    return choose(label);
  }
  // Right-clicks item I of the folder view (or its empty space when I is -1) and chooses LABEL.
  bool context(int i, const char* label, xt::Script* then = nullptr)
  {
    const gwk_listview& lv = dmw.dir_lv.inner_list;
    // Without an item the click lands 8 pixels above the list's lower edge, so the folder must
    // hold few enough entries to leave that spot empty.
    open_menu_on(lv.handle, 40, i >= 0 ? row(i) : lv.h - 8, 3);
    return choose(label, then);
  }
};

TEST_F(DiskManWindowX, TheWindowShowsTheDrivesAndClosesThroughItsCloseBox)
{
  const std::string game = disk("game.st");
  // The file loses its write permission before it is inserted, which is what puts "<RO>" after the
  // name below.
  chmod(game.c_str(), 0444);
  ASSERT_TRUE(DiskMan.InsertDisk(0, "Game", game.c_str()));
  open();
  const Window first = DiskMan.Handle;
  DiskMan.Show();
  EXPECT_EQ(DiskMan.Handle, first) << "a second Show keeps the window";
  EXPECT_TRUE(DiskBut.checked);
  EXPECT_NE(DiskMan.IconPixmap, 0u);
  EXPECT_EQ(name_shown(0), "Game <RO>");
  EXPECT_EQ(name_shown(1), "");
  // Drive B is empty, so no text can cover the sampled point.
  EXPECT_EQ(pixel(dmw.DiskNameField[1].handle, 100, 12), rgb_pixel(255, 255, 255))
      << "the name fields are white";
  click(dmw.EjectBut[0].handle, 12, 12);
  EXPECT_TRUE(FloppyDrive[0].Empty());
  EXPECT_EQ(name_shown(0), "");

  close_box(DiskMan.Handle);
  pump_until([] { return DiskMan.Handle == 0; });
  EXPECT_EQ(DiskMan.Handle, 0u);
  EXPECT_FALSE(DiskBut.checked);
  EXPECT_EQ(DiskMan.IconPixmap, 0u) << "the icon goes with the window";
}

TEST_F(DiskManWindowX, TheToolBarButtonOpensAndClosesTheWindow)
{
  // The click goes to whatever window is on top at that place, so the main window is raised before
  // both clicks; the open disk manager could otherwise cover the button.
  XRaiseWindow(dpy, PlixWin);
  pump(50);
  click(DiskBut.handle, 10, 10);
  pump_until([] { return DiskMan.Handle != 0; });
  EXPECT_NE(DiskMan.Handle, 0u);
  EXPECT_TRUE(DiskBut.checked);
  XRaiseWindow(dpy, PlixWin);
  pump(50);
  click(DiskBut.handle, 10, 10);
  pump_until([] { return DiskMan.Handle == 0; });
  EXPECT_EQ(DiskMan.Handle, 0u);
  EXPECT_FALSE(DiskBut.checked);
}

TEST_F(DiskManWindowX, ResizingKeepsTheFieldsWideEnoughAndTheButtonsRight)
{
  open();
  XResizeWindow(dpy, DiskMan.Handle, 202, 170);
  pump_until([] { return DiskMan.Width == 202; });
  pump(100);
  EXPECT_EQ(dmw.DiskNameField[0].w, 55);
  EXPECT_EQ(dmw.PathDisplay.w, 57);
  // The buttons move with the right edge (by gravity: their records are not told).
  auto x_of = [this](Window w) {
    // Asks the server for the real position. With a width of 202 the two buttons are expected at x
    // 99 and 132.
    Window root;
    int x, y;
    unsigned ww, hh, b, d;
    XGetGeometry(dpy, w, &root, &x, &y, &ww, &hh, &b, &d);
    return x;
  };
  EXPECT_EQ(x_of(dmw.EjectBut[1].handle), 202 - 103);
  EXPECT_EQ(x_of(dmw.HardDiskBut.handle), 202 - 70);
}

// PostRunMessage is a plain function pointer, so its replacement cannot capture anything; the
// counter and the saved hook live at file scope for it.
int run_requests = 0;
void (*post_run)() = nullptr;

TEST_F(DiskManWindowX, ADoubleClickDoesWhatDoubleClickActionSays)
{
  power::power_on_machine();
  // The run request goes to the main window, whose procedure takes it at once: count them.
  post_run = shell_x.PostRunMessage;
  // The replacement still calls the saved hook, so the program reacts as usual. It is not put back
  // here: TearDown resets the whole of shell_x.
  shell_x.PostRunMessage = [] {
    run_requests++;
    post_run();
  };
  const std::string game = disk("game.st");
  fs::create_directory(path("sub"));
  // Action 0 leaves the disk alone, 1 inserts it into drive A, and 2 also asks for a run. The last
  // row adds the close option, which shuts the window after the run.
  const struct {
    int action;
    bool close_after;
    bool inserted, run, closed;
  } cases[] = {{0, false, false, false, false},
               {1, false, true, false, false},
               {2, false, true, true, false},
               {2, true, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action << " close " << c.close_after);
    // Each row starts from an empty drive A and a newly opened window, as the row before may have
    // left a disk in or closed the window.
    DiskMan.EjectDisk(0);
    run_requests = 0;
    DiskMan.DoubleClickAction = c.action;
    DiskMan.CloseAfterIRR = c.close_after;
    DiskMan.Hide();
    open();
    double_click_item(item("game.st"));
    pump(200);
    EXPECT_EQ(disk_in(0), c.inserted ? game : "");
    EXPECT_EQ(run_requests, c.run ? 1 : 0);
    EXPECT_EQ(DiskMan.Handle == 0, c.closed);
  }
  // A folder is entered whatever the action says.
  DiskMan.DoubleClickAction = 1;
  // The last row closed the window, so it has to be opened again.
  open();
  double_click_item(item("sub"));
  pump(100);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), path("sub"));
  EXPECT_EQ(std::string(dmw.PathDisplay.text.c_str()), path("sub"));
  power::power_off();
}

TEST_F(DiskManWindowX, AnImageDraggedOntoDriveBsNameGoesIntoB)
{
  const std::string game = disk("game.st");
  fs::create_directory(path("folder"));
  open();
  const gwk_listview& lv = dmw.dir_lv.inner_list;
  auto drag = [&](int i, Window onto) {
    move_to(lv.handle, 40, row(i));
    press(1);
    // Moves up in four steps of 20 pixels with the button held, so the list sees a drag under way
    // before the pointer jumps to the target.
    for (int step = 1; step <= 4; step++) move_to(lv.handle, 40, row(i) - 20 * step);
    move_to(onto, 30, 10);
    release(1);
    pump(100);
  };
  // The folder goes to drive A and the image to drive B, so the final check on A covers both
  // drags: neither may put anything there.
  drag(item("folder"), dmw.DiskNameField[0].handle);
  EXPECT_TRUE(FloppyDrive[0].Empty()) << "a folder is no disk";
  drag(item("game.st"), dmw.DiskNameField[1].handle);
  EXPECT_EQ(disk_in(1), game);
  EXPECT_EQ(name_shown(1), "game");
  EXPECT_TRUE(FloppyDrive[0].Empty());
}

TEST_F(DiskManWindowX, TheDriveMenuSwapsEjectsAndReinsertsFromTheHistory)
{
  const std::string a = disk("a.st"), b = disk("b.st");
  open();
  // An empty drive with nothing to offer opens no menu.
  open_menu_on(dmw.DiskNameField[0].handle, 20, 10, 3);
  EXPECT_EQ(pop.handle, 0u);

  ASSERT_TRUE(DiskMan.InsertDisk(0, "A", a.c_str()));
  ASSERT_TRUE(drive_menu(0, "&Swap"));
  EXPECT_TRUE(FloppyDrive[0].Empty());
  EXPECT_EQ(disk_in(1), a) << "one disk moves over";
  ASSERT_TRUE(DiskMan.InsertDisk(0, "B", b.c_str()));
  // Both drives are full now, so this swap is a true exchange, and it is started from drive B's
  // menu to show that either side works.
  ASSERT_TRUE(drive_menu(1, "&Swap"));
  EXPECT_EQ(disk_in(0), a);
  EXPECT_EQ(disk_in(1), b);
  EXPECT_EQ(name_shown(0), "A");

  // Drive A's history holds B and A; the menu lists only the disk that is not in the drive.
  ASSERT_TRUE(drive_menu(0, "&Remove Disk From Drive"));
  EXPECT_TRUE(FloppyDrive[0].Empty());
  DiskMan.EjectDisk(1);  // an image goes in one drive at a time
  ASSERT_TRUE(DiskMan.InsertDisk(0, "A", a.c_str()));
  open_menu_on(dmw.DiskNameField[0].handle, 20, 10, 3);
  ASSERT_TRUE(pump_until([] { return pop.handle != 0; }));
  // Counted, not just noted, so that a disk listed twice fails as well.
  int listed_a = 0, listed_b = 0;
  for (int i = 0; i < pop.items.NumStrings; i++) {
    listed_a += std::string(pop.items[i].String) == "A";
    listed_b += std::string(pop.items[i].String) == "B";
  }
  EXPECT_EQ(listed_a, 0);
  EXPECT_EQ(listed_b, 1);
  // The menu is still open from the count above, and choosing B replaces A in the drive.
  ASSERT_TRUE(choose("B"));
  EXPECT_EQ(disk_in(0), b);
}

TEST_F(DiskManWindowX, ReadOnlyFromTheDriveMenuProtectsTheImage)
{
  const std::string a = disk("a.st");
  ASSERT_TRUE(DiskMan.InsertDisk(0, "A", a.c_str()));
  open();
  ASSERT_TRUE(drive_menu(0, "Read &Only"));
  // The toggle has to show in three places: the file's permission bit, the drive's ReadOnly flag
  // and the name on the window. The disk must also still be in the drive afterwards.
  EXPECT_EQ(fs::status(a).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_TRUE(FloppyDrive[0].ReadOnly);
  EXPECT_EQ(name_shown(0), "A <RO>");
  EXPECT_EQ(disk_in(0), a);
}

TEST_F(DiskManWindowX, TheFileMenuShowsItsIconsAndTheFilesReadOnlyState)
{
  const std::string a = disk("a.st");
  open();
  const int i = item("a.st");
  ASSERT_GE(i, 0);
  gwk_popup& menu = dmw.dir_lv.menu;
  // The icon of the item labelled LABEL in the open menu.
  auto shows_item_icon = [&](const char* label, int icon) {
    for (int k = 0; k < menu.items.NumStrings; k++) {
      if (!(EasyStr(menu.items[k].String) == StripAndT(label))) continue;
      // Finds the item's top edge; the icon is then looked for 4 pixels in from the border and
      // centred in the item. For items 20 high and icons 16 high that is 2 pixels below the top.
      const int top = menu.border + k * menu.item_height;
      return shows_icon(menu.handle, menu.border + 4, top + (menu.item_height - Ico16.IconHeight) / 2, Ico16,
                        icon, gwk::col_bk);
    }
    // The reason goes into differs, the text the callers print, so a missing label is not mistaken
    // for a wrong icon.
    differs = std::string("no item ") + label;
    return false;
  };
  // The file is writable in the first round and read-only in the second, because each round ends
  // by choosing "Read Only". Two toggles bring the permission back, as the last check confirms.
  for (int icon : {61, 48}) {
    const gwk_listview& lv = dmw.dir_lv.inner_list;
    open_menu_on(lv.handle, 40, row(i), 3);
    ASSERT_TRUE(pump_until([&] { return menu.handle != 0; }));
    pump(50);
    EXPECT_TRUE(shows_item_icon("Insert Into Drive &B", 15)) << differs;
    EXPECT_TRUE(shows_item_icon("New Standard &Disk Image", 26)) << differs;
    EXPECT_TRUE(shows_item_icon("Read &Only", icon)) << differs;
    ASSERT_TRUE(choose("Read &Only"));
  }
  EXPECT_EQ(fs::status(a).permissions() & fs::perms::owner_write, fs::perms::owner_write) << "twice toggled";
}

TEST_F(DiskManWindowX, ANewStandardImageIsNamedAtThePromptAndNeverReplacesOne)
{
  // Takes the plain name in advance, so typing "Game" twice must give "Game (2).st" and then "Game
  // (3).st".
  disk("Game.st");
  open();
  for (int round = 0; round < 2; round++) {
    xt::Script s(dpy, host);
    // The script is handed to the menu click because the prompt is modal: its text has to be typed
    // while the click is still being handled.
    type_in_script(s, "Game\n");
    ASSERT_TRUE(context(-1, "New Standard &Disk Image", &s));
    pump(100);
  }
  for (const char* name : {"Game (2).st", "Game (3).st"}) {
    ASSERT_TRUE(fs::exists(path(name))) << name;
    // 80 tracks of 9 sectors on 2 sides are 1440 sectors, and 1440 * 512 = 737280 bytes.
    EXPECT_EQ(fs::file_size(path(name)), 737280u) << name;
  }
  const auto boot = floppy_fixture::read_file(path("Game (2).st"));
  // The count is stored low byte first: 1440 is 0x05A0, so the bytes are 0xA0 and 0x05.
  EXPECT_EQ(boot[0x13] | boot[0x14] << 8, 1440) << "the boot sector's sector count";
  EXPECT_EQ(dmw.dir_lv.inner_list.current_item, item("Game (3).st")) << "the new image is selected";
  // A "/" cannot lead the image into another folder.
  fs::create_directory(path("x"));
  // The folder "x" exists, so "x/y" would be a usable path if the slash were kept. It becomes a
  // dash instead, giving "x-y.st".
  xt::Script s(dpy, host);
  type_in_script(s, "x/y\n");
  ASSERT_TRUE(context(-1, "New Standard &Disk Image", &s));
  pump(100);
  EXPECT_TRUE(fs::exists(path("x-y.st")));
  EXPECT_FALSE(fs::exists(path("x/y.st")));
}

TEST_F(DiskManWindowX, ACustomImageTakesItsGeometryFromTheDialog)
{
  open();
  const uint16_t tracks_before = DiskMan.TracksIdx;
  // Cancel: nothing made, the selections stay.
  {
    xt::Script s(dpy, host);
    // Ends the modal dialog with the result for Cancel, without a click.
    s.then([] { gwk::modal_result = 2; });
    ASSERT_TRUE(context(-1, "New Custom Disk &Image", &s));
    pump(100);
  }
  EXPECT_FALSE(fs::exists(path("Blank Disk.st")));
  EXPECT_EQ(DiskMan.TracksIdx, tracks_before);
  // One side, last track 79, 9 sectors: picked in the lists, then OK.
  xt::Script s(dpy, host);
  s.then([] {
    // Widgets carry no type: a kind is known by its destroy procedure.
    const gwk_dropdown probe;
    // Collects the live drop-down lists of all windows. The dialog's are the newest, so they are
    // taken from the end; the size check comes first because size() - 3 would wrap round with
    // fewer.
    std::vector<gwk_dropdown*> lists;
    for (gwk* g = gwk::first_gwk; g; g = g->next)
      if (g->destroy_proc == probe.destroy_proc && g->display) lists.push_back(static_cast<gwk_dropdown*>(g));
    // Sides, tracks, sectors, in the order made.
    ASSERT_GE(lists.size(), 3u) << "no dialog";
    // The lists take positions, not values: the tracks start at 75, so 79 is entry 4, and the
    // sectors start at 8, so 9 is entry 1. The same positions are expected in DiskMan below.
    lists[lists.size() - 3]->changesel(0);
    lists[lists.size() - 2]->changesel(79 - 75);
    lists[lists.size() - 1]->changesel(9 - 8);
  });
  s.then([] {
    const gwk_button probe;
    // Looks for the button with id 1 that belongs neither to the disk manager nor to the main
    // window, which leaves the dialog's OK button, and moves the pointer over it.
    for (gwk* g = gwk::first_gwk; g; g = g->next)
      if (g->id == 1 && g->destroy_proc == probe.destroy_proc && g->display &&
          g->parent != DiskMan.Handle && g->parent != PlixWin) {
        int rx, ry;
        Window child;
        XTranslateCoordinates(XD, g->handle, DefaultRootWindow(XD), 5, 5, &rx, &ry, &child);
        XTestFakeMotionEvent(XD, DefaultScreen(XD), rx, ry, 0);
      }
  });
  // Press and release are steps of their own, so the dialog can handle the pointer's move and the
  // press before the next event comes.
  s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  ASSERT_TRUE(context(-1, "New Custom Disk &Image", &s));
  pump(100);
  ASSERT_TRUE(fs::exists(path("Blank Disk.st")));
  // The last track is 79 counted from 0, so there are 80 tracks; with one side that makes 368640
  // bytes.
  EXPECT_EQ(fs::file_size(path("Blank Disk.st")), 80u * 9 * 512);
  EXPECT_EQ(DiskMan.SidesIdx, 0);
  EXPECT_EQ(DiskMan.TracksIdx, 4);
  EXPECT_EQ(DiskMan.SecsPerTrackIdx, 1);
}

TEST_F(DiskManWindowX, RenamingOrDeletingTheInsertedImageKeepsTheDriveRight)
{
  const std::string a = disk("a.st");
  // This needs a scratch folder on a file system that tells upper from lower case; otherwise the
  // two names would be one file.
  disk("A.ST");  // another file that differs only in case
  ASSERT_TRUE(DiskMan.InsertDisk(0, "a", a.c_str()));
  ASSERT_TRUE(DiskMan.InsertDisk(1, "upper", path("A.ST").c_str()));
  open();
  // F2 on the image, a new name typed at the prompt.
  dmw.dir_lv.inner_list.changesel(item("a.st"));
  XSetInputFocus(dpy, dmw.dir_lv.inner_list.handle, RevertToParent, CurrentTime);
  pump(30);
  {
    // An empty step goes first, then backspaces clear the old name before the new one is typed.
    // Twelve are more than the name needs; the surplus finds an empty field.
    xt::Script s(dpy, host);
    s.then([] {});
    for (int i = 0; i < 12; i++) s.then([this] {
      XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_BackSpace), True, 0);
      XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_BackSpace), False, 0);
    });
    type_in_script(s, "renamed\n");  // the extension is not shown, and kept
    // Started before the key is sent, because F2 opens a modal prompt and the test cannot start
    // anything until that is answered.
    s.start();
    type_key(XK_F2);
    pump(100);
  }
  // Drive A must follow the file to its new path and take the new name, while drive B, whose path
  // differs only in case, must not move.
  EXPECT_EQ(disk_in(0), path("renamed.st"));
  EXPECT_EQ(std::string(FloppyDrive[0].DiskName.c_str()), "renamed");
  EXPECT_EQ(disk_in(1), path("A.ST")) << "an image of another case is another file";
  // Delete, confirmed: the drive stays empty.
  dmw.dir_lv.inner_list.changesel(item("renamed.st"));
  XSetInputFocus(dpy, dmw.dir_lv.inner_list.handle, RevertToParent, CurrentTime);
  pump(30);
  xt::Script s(dpy, host);
  // Button 0 of the alert box confirms the deletion.
  answer_alert_in_script(s, 0);
  s.start();
  type_key(XK_Delete);
  pump(100);
  EXPECT_FALSE(fs::exists(path("renamed.st")));
  EXPECT_TRUE(FloppyDrive[0].Empty());
  EXPECT_EQ(name_shown(0), "");
  EXPECT_EQ(disk_in(1), path("A.ST"));
}

TEST_F(DiskManWindowX, ARenamedFolderTakesItsInsertedImageAlong)
{
  fs::create_directory(path("games"));
  // The image lies inside the folder, so its path changes although the file itself is not renamed.
  const std::string a = disk("games/a.st");
  ASSERT_TRUE(DiskMan.InsertDisk(0, "Alpha", a.c_str()));
  open();
  dmw.dir_lv.inner_list.changesel(item("games"));
  XSetInputFocus(dpy, dmw.dir_lv.inner_list.handle, RevertToParent, CurrentTime);
  pump(30);
  xt::Script s(dpy, host);
  // Eight backspaces are enough for the five letters of "games".
  for (int i = 0; i < 8; i++) s.then([this] {
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_BackSpace), True, 0);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_BackSpace), False, 0);
  });
  type_in_script(s, "old\n");
  s.start();
  type_key(XK_F2);
  pump(100);
  EXPECT_EQ(disk_in(0), path("old/a.st"));
  // Only the path changes: the disk keeps the name it was inserted under, unlike when the image
  // itself is renamed.
  EXPECT_EQ(std::string(FloppyDrive[0].DiskName.c_str()), "Alpha");
}

TEST_F(DiskManWindowX, TheFolderHistoryAndTheHomeAndQuickFolders)
{
  // Eleven folders make eleven moves, one more than the history holds, so its length has to stop
  // at 10.
  for (int i = 0; i < 11; i++) fs::create_directory(path("f" + std::to_string(i)));
  open();
  click(dmw.BackBut.handle, 10, 10);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), dir) << "nothing to go back to";
  // The paths are passed with a trailing slash, which must be gone from CurrentFolder.
  for (int i = 0; i < 11; i++) diskman_set_path((path("f" + std::to_string(i)) + "/").c_str(), true, true);
  EXPECT_EQ(DiskMan.HistBackLength, 10);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), path("f10")) << "no trailing slash";
  click(dmw.BackBut.handle, 10, 10);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), path("f9"));
  click(dmw.ForwardBut.handle, 10, 10);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), path("f10"));

  // Quick folder 3 set from the set-home menu, then reached through the home menu.
  open_menu_on(dmw.SetHomeBut.handle, 10, 10, 3);
  ASSERT_TRUE(choose((std::string("3: (") + ")").c_str()));
  // The menu counts quick folders from 1 and the array from 0, so entry 3 is QuickFol[2].
  EXPECT_EQ(std::string(DiskMan.QuickFol[2].c_str()), path("f10"));
  // Away from home a left click goes home. Once there, the same click opens the menu, while a
  // right click opens it from any folder, as the steps below use.
  click(dmw.HomeBut.handle, 10, 10);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), dir);
  open_menu_on(dmw.HomeBut.handle, 10, 10, 1);  // at home: the menu
  ASSERT_TRUE(choose(("3: " + path("f10")).c_str()));
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), path("f10"));
  open_menu_on(dmw.HomeBut.handle, 10, 10, 3);
  ASSERT_TRUE(choose("4: "));
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), path("f10")) << "an empty quick folder";

  // "Change Home Folder?": No keeps it, Yes moves it.
  answers = {IDNO};
  click(dmw.SetHomeBut.handle, 10, 10);
  EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), dir);
  answers = {IDYES};
  click(dmw.SetHomeBut.handle, 10, 10);
  EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), path("f10"));
  EXPECT_EQ(asked.back(), "Change Home Folder?");
}

TEST_F(DiskManWindowX, TheOptionsMenuSetsTheDrivesAndTheDoubleClick)
{
  open();
  // A choice closes the menu, so it is opened anew for each option.
  open_menu_on(dmw.MenuBut.handle, 10, 10, 1);
  ASSERT_TRUE(choose("Disconnect Drive B"));
  EXPECT_EQ(int(num_connected_floppies), 1);
  EXPECT_FALSE(dmw.MenuBut.checked) << "the button is released when the menu closes";
  click(dmw.DriveIcon[1].handle, 10, 10);
  EXPECT_EQ(int(num_connected_floppies), 2) << "drive B's icon connects it again";
  open_menu_on(dmw.MenuBut.handle, 10, 10, 1);
  ASSERT_TRUE(choose("Double Click On Disk Inserts In &Drive A"));
  EXPECT_EQ(DiskMan.DoubleClickAction, 1);
  open_menu_on(dmw.MenuBut.handle, 10, 10, 1);
  ASSERT_TRUE(choose("&Close Disk Manager After Insert, Reset and Run"));
  EXPECT_TRUE(DiskMan.CloseAfterIRR);
  open_menu_on(dmw.MenuBut.handle, 10, 10, 1);
  ASSERT_TRUE(choose("E&ject Disks When Quit"));
  EXPECT_TRUE(DiskMan.EjectDisksWhenQuit);
  // SetUp does not reset this option, unlike the other ones changed here, so the test puts it back
  // itself.
  DiskMan.EjectDisksWhenQuit = false;
}

TEST_F(DiskManWindowX, APathWithQuotesAndBlanksReachesTheFileManagerAsOneArgument)
{
  const std::string script = path("record.sh"), out = path("args.txt");
  // Writes each argument it gets in brackets on a line of its own, so a path split at a blank
  // would show as several lines. The stream is a temporary and closes at the end of the statement,
  // before the script is run.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " << out << "\n";
  chmod(script.c_str(), 0755);
  // The fixture does not restore the command lines, so the old one is kept and put back at the
  // end.
  const EasyStr saved = Comlines[3];
  Comlines[3] = (script + " [PATH]").c_str();
  const std::string odd = path("it's a \"folder\"");
  fs::create_directory(odd);
  open();
  diskman_set_path(odd.c_str(), true, true);
  open_menu_on(dmw.MenuBut.handle, 10, 10, 1);
  ASSERT_TRUE(choose("Open Current Folder In File Manager"));
  // The command runs as another process, so the test waits for its output to appear and then a
  // little longer for it to finish.
  ASSERT_TRUE(pump_until([&] { return fs::exists(out) && fs::file_size(out) > 0; }));
  pump(100);
  std::ifstream f(out);
  std::string all((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(all, "[" + odd + "]\n");
  Comlines[3] = saved;
}

}  // namespace

namespace {

// A contents database that knows the image at PATH as NAME holding CONTENTS.
void write_database(const std::string& db, const std::string& path, const std::string& line)
{
  // A database line starts with the image's checksum as eight hex digits, followed by "|" and the
  // disk's fields. The image must yield exactly one checksum, since only the first is written.
  uint32_t crc[4];
  int n = 0;
  ASSERT_TRUE(contents_image_crcs(path.c_str(), crc, 4, &n));
  ASSERT_EQ(n, 1);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", crc[0]);
  std::ofstream(db) << "# test list\n" << hex << "|" << line << "\n";
}

gwk* widget_with_text(const char* text)
{
  const gwk_button probe;
  // The kind is checked before the cast, because the text member exists only in a button. Of
  // several buttons with the same text the first in the list is returned.
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g->destroy_proc == probe.destroy_proc && g->display &&
        std::string(static_cast<gwk_button*>(g)->text.c_str()) == text)
      return g;
  return nullptr;
}

TEST_F(DiskManWindowX, ContentsLinksAreNamedAfterThePrograms)
{
  const std::string image = disk("demo.st");
  DiskMan.ContentsFile = path("disk image list.txt").c_str();
  // The first field names the disk and the others its programs. "Demo Disk 2" is shortened in the
  // link names, giving "Game One (Demo 2).st" and "Game-Two (Demo 2).st".
  write_database(DiskMan.ContentsFile.c_str(), image, "Demo Disk 2|Game One|Game/Two");
  std::ofstream(path("Game One (Demo 2).st")) << "keep";  // a file, not a link
  open();
  // Opens the contents dialog for the image, selects the given conflict entry in its drop-down
  // list and clicks "Create". Lists inside the disk manager's own window are left alone.
  auto run = [&](int conflict) {
    xt::Script s(dpy, host);
    s.then([=] {
      const gwk_dropdown probe;
      for (gwk* g = gwk::first_gwk; g; g = g->next)
        if (g->destroy_proc == probe.destroy_proc && g->display && g->parent != DiskMan.Handle)
          static_cast<gwk_dropdown*>(g)->changesel(conflict);
    });
    s.then([this] {
      gwk* create = widget_with_text("Create");
      if (!create) return;
      int rx, ry;
      root_xy(create->handle, 5, 5, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
    ASSERT_TRUE(context(item("demo.st"), "Get &Contents", &s));
    pump(100);
  };
  run(1);  // Overwrite: only a link would be replaced
  // Four bytes are the word "keep", so the ordinary file was not overwritten even with that option
  // chosen.
  EXPECT_EQ(floppy_fixture::read_file(path("Game One (Demo 2).st")).size(), 4u) << "the file stays";
  ASSERT_TRUE(fs::is_symlink(path("Game-Two (Demo 2).st"))) << "a \"/\" in a name is replaced";
  EXPECT_EQ(fs::read_symlink(path("Game-Two (Demo 2).st")).string(), image);
  EXPECT_EQ(DiskMan.ContentsConflictAction, 1);
  EXPECT_EQ(dmw.dir_lv.inner_list.current_item, item("Game-Two (Demo 2).st")) << "the last link shows";
  fs::remove(path("Game-Two (Demo 2).st"));
  // The new link points to a file that does not exist, so a check that follows links would find
  // nothing there; the name must still count as taken by a link and be replaced.
  fs::create_symlink(path("elsewhere.st"), path("Game-Two (Demo 2).st"));
  run(1);
  EXPECT_EQ(fs::read_symlink(path("Game-Two (Demo 2).st")).string(), image) << "a link is replaced";
  run(2);  // Rename new
  // The ordinary file still holds the first name, so the new link gets " (2)" before the
  // extension.
  ASSERT_TRUE(fs::is_symlink(path("Game One (Demo 2) (2).st")));
  EXPECT_EQ(fs::read_symlink(path("Game One (Demo 2) (2).st")).string(), image);
}

TEST_F(DiskManWindowX, TheDatabaseSearchListsEveryDiskThatMatches)
{
  const std::string image = disk("demo.st");
  DiskMan.ContentsFile = path("disk image list.txt").c_str();
  write_database(DiskMan.ContentsFile.c_str(), image, "Demo Disk 2|Game One|Game/Two");
  open();
  // Declared before the script, whose step writes to it by reference.
  std::string shown;
  xt::Script s(dpy, host);
  // Typed in lower case, while the database has "Game": the search ignores case.
  type_in_script(s, "game\n");
  // Runs while the result is on screen: it copies the text out and then ends the dialog, after
  // which the text could no longer be read from the widget.
  s.then([&] {
    const gwk_textdisplay probe;
    for (gwk* g = gwk::first_gwk; g; g = g->next)
      if (g->destroy_proc == probe.destroy_proc && g->display && g->id == 200)
        shown = static_cast<gwk_textdisplay*>(g)->text.c_str();
    gwk::modal_result = 2;
  });
  open_menu_on(dmw.MenuBut.handle, 10, 10, 1);
  ASSERT_TRUE(choose("Search Disk Image Database", &s));
  pump(50);
  // One disk matches through two programs and is still listed once, with its programs joined by
  // commas. The "/" stays here, as this is text and not a file name.
  EXPECT_EQ(shown, "Demo Disk 2 - Game One, Game/Two\n\n");
}

}  // namespace
