/*
 * Runs the program's real windows against the test X server and plays the user for them. SetUp
 * points the program's folders at a scratch directory, builds the GUI and puts the global drives,
 * managers and hooks into a known state; TearDown closes menus and windows before it takes the GUI
 * down and puts the folders back. The direct helpers act at once, while the script helpers only
 * queue steps, which the caller's script plays while a modal dialog holds the test.
 */
#include "tests/dialogs/dialogs_x_fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "core/core.h"
#include "harness/test_paths.h"
#include "support/host.h"

namespace dlgx {

namespace {
// shell_alert_ask is a plain function pointer and cannot carry the fixture, so answer reaches it
// through this pointer, which is set between SetUp and TearDown.
DialogsX* current = nullptr;

int answer(const char*, const char* title, const char*, int, int fallback, int)
{
  current->asked.push_back(title);
  int a = IDYES;
  if (!current->answers.empty()) {
    // Answers are used up from the front, one per question.
    a = current->answers.front();
    current->answers.erase(current->answers.begin());
  }
  // The box's button index for a Yes/No box: Yes 0, No 1; OK boxes have one button.
  return a == IDNO ? 1 : 0;
}
}  // namespace

void DialogsX::SetUp()
{
  XToolkit::SetUp();
  dir = testpaths::make_temp_dir();
  saved_run_dir = RunDir;
  saved_write_dir = WriteDir;
  RunDir = WriteDir = dir.c_str();
  runstate = 2;
  InstallShellX();
  InitColoursAndIcons();
  ASSERT_EQ(MakeGUI(), 1);
  XMapWindow(XD, PlixWin);
  current = this;
  shell_alert_ask = answer;
  // Drives and managers are globals shared by the tests of the process, so each test starts by
  // emptying them.
  for (auto& d : FloppyDrive) d.RemoveDisk(true);
  HardDiskMan = THardDiskManager();
  HardDiskMan.update_mount();
  TDiskManager& dm = DiskMan;
  dm.HomeFolder = dm.CurrentFolder = dir.c_str();
  dm.HistBackLength = dm.HistForwardLength = 0;
  for (auto& h : dm.InsertHistory)
    for (auto& e : h) e = TDiskManager::_DM_INSERT_STRUCT();
  for (auto& q : dm.QuickFol) q = "";
  dm.Width = 500;
  dm.Height = 400;
  dm.DoubleClickAction = 2;
  dm.CloseAfterIRR = dm.AutoInsertSecondDisk = false;
  num_connected_floppies = 2;
  pump(100);
}

void DialogsX::TearDown()
{
  HardDiskMan.Hide();
  DiskMan.Hide();
  if (pop.handle) pop.close(true);
  if (dmw.dir_lv.menu.handle) dmw.dir_lv.menu.close(true);
  for (auto& d : FloppyDrive) d.RemoveDisk(true);
  HardDiskMan = THardDiskManager();
  HardDiskMan.update_mount();
  pump(30);
  CleanupGUI();
  XSync(dpy, True);  // the main window's last events go with it
  shell_x = TShellX{};
  shell_alert_ask = nullptr;
  diskman_window = TDiskManWindowX{};
  harddisk_window = THardDiskWindowX{};
  RunMessagePosted = false;
  current = nullptr;
  RunDir = saved_run_dir;
  WriteDir = saved_write_dir;
  std::filesystem::remove_all(dir);
  XToolkit::TearDown();
}

std::string DialogsX::disk(const std::string& name, int tracks, int spt, int sides)
{
  floppy_fixture::write_file(path(name), floppy_fixture::fat12_image(tracks, spt, sides));
  return path(name);
}

bool DialogsX::choose(const char* label, xt::Script* then)
{
  // The folder view has a menu of its own.
  gwk_popup* menu = nullptr;
  pump_until([&] {
    menu = pop.handle ? &pop : dmw.dir_lv.menu.handle ? &dmw.dir_lv.menu : nullptr;
    return menu != nullptr;
  }, 1000);
  if (!menu) return false;
  const EasyStr want = StripAndT(label);
  for (int i = 0; i < menu->items.NumStrings; i++) {
    if (!(EasyStr(menu->items[i].String) == want)) continue;
    // Aims at the middle of the item: with a border of 1 and items 20 high, item 2 is clicked at 1
    // + 40 + 10 = 51.
    const int y = menu->border + i * menu->item_height + menu->item_height / 2;
    move_to(menu->handle, 10, y);
    press(1);
    if (then) then->start();
    release(1);
    pump(30);
    return true;
  }
  return false;
}

void DialogsX::open_menu_on(Window win, int x, int y, unsigned button)
{
  move_to(win, x, y);
  press(button);
  release(button);
  pump(50);
}

void DialogsX::click_in_script(xt::Script& s, Window win, int x, int y, unsigned button)
{
  // The root position is worked out when the step runs, not when it is queued, because the window
  // may have moved by then. The captures are copies since the step outlives this call.
  s.then([=, this] {
    int rx, ry;
    root_xy(win, x, y, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  s.then([=, this] { XTestFakeButtonEvent(dpy, button, True, 0); });
  s.then([=, this] { XTestFakeButtonEvent(dpy, button, False, 0); });
}

void DialogsX::answer_alert_in_script(xt::Script& s, int index)
{
  s.then([=, this] {
    if (!alert.buttons[index].handle) return;  // no box: the press goes nowhere
    int rx, ry;
    root_xy(alert.buttons[index].handle, 5, 5, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
}

void DialogsX::type_in_script(xt::Script& s, const std::string& text)
{
  for (char c : text) {
    s.then([=, this] {
      const bool upper = c >= 'A' && c <= 'Z';
      // Keysyms are looked up in lower case, 'A' (65) becoming 'a' (97), and Shift is held around
      // the key for capitals.
      KeySym ks = c == ' ' ? XK_space : c == '/' ? XK_slash : KeySym(upper ? c + 32 : c);
      if (c == '\n') ks = XK_Return;
      const KeyCode kc = XKeysymToKeycode(dpy, ks);
      const KeyCode shift = XKeysymToKeycode(dpy, XK_Shift_L);
      if (upper) XTestFakeKeyEvent(dpy, shift, True, 0);
      XTestFakeKeyEvent(dpy, kc, True, 0);
      XTestFakeKeyEvent(dpy, kc, False, 0);
      if (upper) XTestFakeKeyEvent(dpy, shift, False, 0);
    });
  }
}

int DialogsX::row(int i) const
{
  const gwk_listview& lv = dmw.dir_lv.inner_list;
  // With a border of 1, rows of 20 and a scroll of 40, item 3 gives 1 + 60 + 10 - 40 = 31.
  return lv.border + i * lv.row_height + lv.row_height / 2 - int(lv.scroll_y);
}

int DialogsX::item(const std::string& name) const
{
  gwk_dir_lv& v = dmw.dir_lv;
  for (int i = 0; i < v.item_list->NumStrings; i++)
    if (std::string(GetFileNameFromPath(v.get_item_path(i, false))) == name) return i;
  return -1;
}

void DialogsX::double_click_item(int i)
{
  double_click(dmw.dir_lv.inner_list.handle, 40, row(i));
  pump(50);
}

}  // namespace dlgx
