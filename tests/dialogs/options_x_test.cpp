// The options window on the test server: the program started in the test process in a fresh
// folder with the tests' boot ROM, the window opened from the tool bar and driven by XTest
// clicks, drags and keys; checked through the globals it sets, the settings file and the
// reset button's picture.
#include "tests/toolkit/x_fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/core.h"
#include "cpu/cpu.h"
#include "dialogs/options_pages_x11.h"
#include "dialogs/options_x11.h"
#include "harness/ram_access.h"
#include "harness/test_paths.h"
#include "input/input.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "video/osd.h"
#include "video/video.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so carriage returns and zero bytes come back as they are. A file that cannot be
// opened gives an empty string rather than an error, so a missing file shows up as a failed search
// or size check in the test that called.
std::string read_file(const std::string& path)
{
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so the file is
// complete when the function returns. Any earlier content is dropped.
void write_file(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A cartridge file: the zero header, then 128 KB starting with the cartridge magic.
std::string cartridge(bool good)
{
  // 4 + 0x20000 is 131076 bytes, all zero at first; the magic then fills offsets 4 to 7, just
  // behind the header.
  std::string c(4 + 0x20000, '\0');
  const unsigned char magic[4] = {0xAB, 0xCD, 0xEF, 0x42};
  for (int i = 0; i < 4; i++) c[size_t(4 + i)] = char(magic[i]);
  // Only this one byte differs from a good cartridge, so size and magic cannot be the cause when
  // the file is refused.
  if (!good) c[0] = 1;  // a header that is not zero
  return c;
}

// Global because the handler that Start() installs captures nothing and can only reach variables
// of this kind. SetUp() empties it, so counts start at zero in each test.
std::vector<std::string> alerts;

// Runs the whole program inside the test process. SetUp() only prepares the folder; a test puts
// its further files there, calls Start(), then works the windows through the helpers. The click
// helpers take real pointer positions, so a window must be on top and a row in view for them to
// hit it.
class OptionsX : public xt::XToolkit {
protected:
  std::string dir;

  // The program is not started here, so that a test can still add files such as Translate.txt or a
  // cartridge, and choose the settings, before Start().
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    fs::copy_file(testpaths::m68k_binary("boot/boot_rom"), dir + "/boot.img");
    alerts.clear();
  }
  // Start-up as the program makes it, on a settings file naming the boot ROM plus EXTRA.
  // MACHINE goes into [Machine] (an STF, which the boot ROM's version suits).
  void Start(const std::string& extra = "", const std::string& machine = "")
  {
    // MACHINE comes before EXTRA because it continues the [Machine] section. EXTRA therefore has
    // to open with a section header of its own, or its keys would land in [Machine] too. MACHINE
    // may name ROM_File a second time, and the test that does so expects the second to count.
    write_file(dir + "/plixa.ini",
               "[Machine]\nSTType=1\nROM_File=" + dir + "/boot.img\n" + machine + extra);
    // Static, since _argv goes on pointing at the array after Start() has returned. The array ends
    // with a null pointer, as the one given to main() does.
    static char name[] = "plixa";
    static char* argv[] = {name, nullptr};
    _argc = 1;
    _argv = argv;
    RunDir = dir.c_str();
    XD = XOpenDisplay(nullptr);
    ASSERT_NE(XD, nullptr);
    XSetErrorHandler(HandleXError);
    InstallShellX();
    InitColoursAndIcons();
    ASSERT_TRUE(Initialise());
    // Message boxes are recorded instead of shown.
    shell_alert_ask = [](const char* text, const char* title, const char*, int, int fallback, int) {
      // Title and text are joined with ": ", the form the tests compare with. Returning the
      // fallback lets the caller go on as if that answer had been given, so no box waits for a
      // click. The handler goes in after Initialise(), so the list holds what came after start-up.
      alerts.push_back(std::string(title) + ": " + text);
      return fallback;
    };
    // The helpers send their events and read windows over the program's own connection, so dpy is
    // just another name for XD here.
    dpy = XD;
    scr = DefaultScreen(dpy);
    pump(200);
  }
  void TearDown() override
  {
    // Without an open display, as when XOpenDisplay() failed in Start(), there is nothing to
    // release or close, and only the folder is left to remove.
    if (XD) {
      // A test that stopped between a press and its release would leave the button down on the
      // server, which outlives the test. Releasing a button that is already up does no harm.
      for (unsigned b = 1; b <= 3; b++) XTestFakeButtonEvent(XD, b, False, 0);
      CloseAllDialogs();
      // The focus, too, is state of the server: it is moved off the program's windows before these
      // are destroyed.
      XSetInputFocus(XD, PointerRoot, RevertToPointerRoot, CurrentTime);
      CleanUpPlixa();
    }
    dpy = nullptr;
    // With an error code remove_all() reports a failure instead of throwing, so a file that cannot
    // be removed does not end the test run.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The tool bar button is a toggle, so this is for a closed options window; with the window open
  // the same click would close it. The wait ends as soon as the window is visible, and the extra
  // pump lets it draw.
  void open_options()
  {
    click(OptBut.handle, 10, 10);
    ASSERT_TRUE(pump_until([] { return OptionBox.IsVisible(); }));
    pump(50);
  }
  void show_page(int id)
  {
    // The row is found by the page id in Data[1], not by its text or place, so translated or
    // reordered names do not matter. The click goes to the middle of the row: row 2 with a height
    // of 16 gives y = 1 + 32 + 8 = 41. The scroll position is not counted in, so the list must
    // stand at its top.
    gwk_listview& list = OptW.page_list;
    for (int i = 0; i < list.item_list.NumStrings; i++) {
      if (list.item_list[i].Data[1] == id) {
        pump(250);  // no double click with the last press
        click(list.handle, 20, 1 + i * list.row_height + list.row_height / 2);
        pump(50);
        return;
      }
    }
    FAIL() << "no page " << id;
  }
  void pick(gwk_dropdown& dd, int item)
  {
    // The first click opens the list, and the second, on the item, has to close it and make the
    // item current. The checks at the end catch a click that landed on a neighbouring row.
    click(dd.handle, 20, 10);
    ASSERT_TRUE(dd.dropped);
    gwk_listview& list = dd.inner_list;
    const int rh = list.row_height;
    // Scrolled as a user would, when the item is out of view.
    if (item * rh < list.scroll_y || (item + 1) * rh > list.scroll_y + list.inner_height()) {
      // Item 8 with rows of 16 ends at 144, so in a list 100 high and not scrolled it is out of
      // view and the list is moved to 128. The click below uses scroll_y as it then is, which
      // stays right even if the list could not scroll that far.
      list.scrollto(item * rh);
      list.draw(false, true, true);
    }
    click(list.handle, 30, int(1 + item * rh - list.scroll_y) + rh / 2);
    ASSERT_FALSE(dd.dropped);
    ASSERT_EQ(dd.current_item, item);
  }
  void click_row(gwk_listview& lv, int row)
  {
    // Like show_page(), this counts rows from the top of a list that is not scrolled.
    click(lv.handle, 60, 1 + row * lv.row_height + lv.row_height / 2);
  }
  // Drags the bar of SB to its far end (right when RIGHT).
  void drag_to_end(gwk_scrollbar& sb, bool right)
  {
    // The press lands on the middle of the bar: past the arrow button, plus the bar's offset, plus
    // half its length. Beside the bar it would not start a drag.
    move_to(sb.handle, sb.arrow_size + sb.bar_pos + sb.bar_len / 2, sb.h / 2);
    press(1);
    move_to(sb.handle, right ? sb.w / 2 : sb.w / 3, sb.h / 2);
    // Goes 40 pixels beyond the window's edge, so the bar is pushed against its end whatever its
    // length. The X server keeps sending the motion to the window where the button went down until
    // the release.
    move_to(sb.handle, right ? sb.w + 40 : -40, sb.h / 2);
    release(1);
  }
  // The file selector's answer typed into its name field, then its first button.
  void answer_file_selector(xt::Script& s, const std::string& path)
  {
    // The steps are only queued here. The caller starts the script before the click that opens the
    // chooser, because the answer has to be given while that click is still being handled: the
    // tests check s.done() right after it.
    s.then([] {});  // the chooser opens meanwhile
    s.then([] {});
    // The path is captured by value, as this step runs after the function has returned.
    s.then([=] { fileselect.name_ed.set_text(path.c_str(), false); });
    s.then([this] {
      int rx, ry;
      // The button's position is looked up inside the step, when the chooser is on the screen.
      // Motion, press and release are separate steps, so the toolkit can handle each before the
      // next.
      root_xy(fileselect.buttons[0].handle, 5, 5, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  }
  void raise_main_window()
  {
    XRaiseWindow(dpy, PlixWin);
    pump(50);
  }
  // The picture of W, a window of the tool bar.
  std::vector<unsigned long> picture(Window w)
  {
    // XGetImage() does not give dependable contents for parts of a window that others cover, and
    // the options window opens over the tool bar. So the main window is raised for the picture,
    // and the options window is put back on top afterwards for the clicks that follow.
    raise_main_window();
    XWindowAttributes wa;
    XGetWindowAttributes(dpy, w, &wa);
    XImage* img = XGetImage(dpy, w, 0, 0, unsigned(wa.width), unsigned(wa.height), AllPlanes, ZPixmap);
    std::vector<unsigned long> px;
    for (int y = 0; y < wa.height; y++)
      for (int x = 0; x < wa.width; x++) px.push_back(XGetPixel(img, x, y));
    // The pixels have been copied by now, row by row. Two pictures of different sizes also differ
    // as vectors, so a plain comparison is enough for the tests.
    XDestroyImage(img);
    if (OptionBox.Handle) XRaiseWindow(dpy, OptionBox.Handle);
    pump(50);
    return px;
  }
  // Runs the machine for MS milliseconds of host time.
  void run_for(int ms)
  {
    // The timer is set before run() is entered, as its callback is what moves runstate off 0 while
    // the machine runs. The length is host time, so how far the machine gets depends on the host
    // and the run speed; the tests leave room for that.
    gwk::set_timer(PlixWin, 7777, ms, [](void*, Window, int) {
      runstate = 1;
      return 1;
    }, nullptr);
    runstate = 0;
    run();
  }
  int page_children() const
  {
    // Walks the toolkit's list of all its controls and counts those that have a window and sit
    // directly in the page area. A control whose window is gone has a zero handle and does not
    // count.
    int n = 0;
    for (gwk* g = gwk::first_gwk; g; g = g->next) n += g->handle && g->parent == OptW.page_area.handle;
    return n;
  }
};

TEST_F(OptionsX, TheFrameOpensOnItsPageKeepsItAndClosesFromItsBox) {
  Start("[Options]\nPage=7\n");
  open_options();
  EXPECT_TRUE(OptBut.checked);
  // The count and two of the names pin down the list, which the page rows of the other tests rely
  // on.
  ASSERT_EQ(OptW.page_list.item_list.NumStrings, 13);
  EXPECT_STREQ(OptW.page_list.item_list[0].String, "Machine");
  EXPECT_STREQ(OptW.page_list.item_list[8].String, "Brightness/Contrast");
  // Page 7 names no page: nothing selected, nothing built.
  EXPECT_EQ(OptW.page_list.current_item, -1);
  EXPECT_EQ(page_children(), 0);

  show_page(OPTPAGE_GENERAL);
  EXPECT_EQ(OptionBox.Page, OPTPAGE_GENERAL);
  // The window handle serves as the control's identity: the same handle later means the page was
  // left alone, and 0 means its controls were destroyed.
  const Window bar = OptW.run_speed_sb.handle;
  ASSERT_NE(bar, 0u);
  show_page(OPTPAGE_GENERAL);  // the shown page again: not rebuilt
  EXPECT_EQ(OptW.run_speed_sb.handle, bar);
  const Window win = OptionBox.Handle;
  OptionBox.Show();  // open already: nothing changes
  EXPECT_EQ(OptionBox.Handle, win);
  EXPECT_EQ(OptW.run_speed_sb.handle, bar);
  show_page(OPTPAGE_MACROS);  // another page takes the place of the General page's controls
  EXPECT_GT(page_children(), 0);
  EXPECT_EQ(OptW.run_speed_sb.handle, 0u);

  // The window manager's close box.
  close_box(win);
  ASSERT_TRUE(pump_until([] { return !OptionBox.IsVisible(); }));
  EXPECT_FALSE(OptBut.checked);
  // The tool bar's button opens it again on the last page.
  open_options();
  EXPECT_EQ(OptionBox.Page, OPTPAGE_MACROS);
  // The button was pressed a moment ago in open_options(); as in show_page(), the wait keeps the
  // two presses from counting as a double click.
  pump(300);
  raise_main_window();  // both windows are centred: the tool bar is under the options
  click(OptBut.handle, 10, 10);
  EXPECT_TRUE(pump_until([] { return !OptionBox.IsVisible(); }));
}

TEST_F(OptionsX, SettingsOutliveARunAndTheWindowReopensOnItsPage) {
  // One key of each group, and a key no owner reads yet, which stays as it was.
  const char* keys[][2] = {{"CPUBoost", "16000000"},  {"RunSpeed", "500"},
                           {"AutoSnapShotName", "mine"}, {"TOSSort", "2"},
                           {"FrameSkip", "2"},         {"MacroSel", "m.mac"},
                           {"OSDPlasma", "9"}};
  // Visible=1 has the window opened by the start itself, without a click, and the keys all go into
  // [Options] because no other section follows until the next line's text.
  std::string options = "[Options]\nVisible=1\nPage=0\n";
  for (const auto& k : keys) options += std::string(k[0]) + "=" + k[1] + "\n";
  Start(options + "[Sound]\nWriteAhead=5\n[MIDI]\nPort_1_Type=4\n[Paths]\nPath0=web \"[URL]\"\n",
        "KeyboardLanguage=65537\n");
  ASSERT_TRUE(OptionBox.IsVisible());
  EXPECT_EQ(OptionBox.Page, OPTPAGE_GENERAL);
  EXPECT_NE(OptW.run_speed_sb.handle, 0u);
  EXPECT_EQ(run_speed_ticks_per_second, 500);
  // The settings are written here, while the test still runs, so that the file can be read before
  // TearDown() removes the folder.
  PerformCleanShutdown();
  const std::string ini = read_file(dir + "/plixa.ini");
  for (const auto& k : keys) EXPECT_NE(ini.find(std::string(k[0]) + "=" + k[1]), std::string::npos) << k[0];
  for (const char* line : {"WriteAhead=5", "Port_1_Type=4", "Path0=web \"[URL]\"",
                           "KeyboardLanguage=65537", "Visible=1", "Page=0"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
}

// A macro still being recorded when the program ends is written with what it holds, as the
// Record button's second press would have written it.
TEST_F(OptionsX, AMacroStillRecordingIsWrittenAtExit) {
  Start();
  const std::string macro = dir + "/rec.stmac";
  // The file exists but is empty, so whatever is found in it later was written by the recording.
  write_file(macro, "");  // as "New Macro" leaves it
  macro_record_file = macro.c_str();
  macro_advance(1);
  // The boot ROM never reads the keyboard: the mouse-home bytes count as taken.
  keyboard_buffer_length = 0;
  // With the buffer empty and this count at 0, recording does not wait for a keyboard read that
  // this ROM never makes.
  macro_start_after_ikbd_read_count = 0;
  run_for(100);
  // Sent between two stretches of running, so that frames are recorded on both sides of the key.
  keyboard_buffer_write_n_record(0x1E);  // a key byte in the frame being recorded
  run_for(100);
  ASSERT_NE(macro_record, 0);
  PerformCleanShutdown();
  EXPECT_EQ(macro_record, 0);
  const std::string bytes = read_file(macro);
  ASSERT_GE(bytes.size(), 28u + 60u) << "the recording was not written";
  // Copied out rather than read through a cast pointer, since the string's bytes need not be
  // aligned for int32_t. Of the four values, the last is the number of records, which the size
  // must match: 3 records make 28 + 180 = 208 bytes.
  int32_t head[4];
  std::memcpy(head, bytes.data(), sizeof head);
  EXPECT_EQ(head[0], 2);
  EXPECT_EQ(head[1], 60);
  ASSERT_GE(head[3], 1);
  EXPECT_EQ(bytes.size(), 28u + 60u * unsigned(head[3]));
  // The key byte is in the last record kept (blank frames after it are dropped).
  const size_t last = 28 + 60 * size_t(head[3] - 1);
  // The key byte sits 16 bytes into its record. With 3 records the last starts at 28 + 120 = 148,
  // so the byte is at 164.
  EXPECT_EQ(uint8_t(bytes[last + 16]), 0x1E);
}

TEST_F(OptionsX, TheWindowIsAsWideAsItsLongestTranslatedPageName) {
  // An original text and its translation on the line below it. The file has to be there before
  // Start() for the names to be translated when the window is built.
  write_file(dir + "/Translate.txt", "General\nGeneral settings of the whole program\n");
  Start();
  open_options();
  XWindowAttributes wa;
  XGetWindowAttributes(dpy, OptionBox.Handle, &wa);
  const int name_w = gwk::get_text_width(dpy, "General settings of the whole program");
  // The width is measured in the program's own font, so the test holds with any font. The 400 is
  // the room beside the list, which the next check ties to the list's real width.
  EXPECT_GE(wa.width, name_w + 400);
  EXPECT_EQ(wa.width, OptW.page_list.w + 400);
}

TEST_F(OptionsX, MemoryAndMonitorWaitForTheColdResetThatTheButtonMakes) {
  Start();  // 1 MB, colour
  open_options();
  const std::vector<unsigned long> normal = picture(ResetBut.handle);
  EXPECT_EQ(ResetBut.icon_index, 16);
  // Each change away from the running machine is followed by a return to it. Item 1 is the 1 MB
  // and item 0 the colour monitor that the machine started with, so picking them must withdraw the
  // request instead of storing a new one.
  const struct {
    gwk_dropdown* dd;
    int item;
    bool pending;
  } picks[] = {{&OptW.memory_dd, 3, true},  {&OptW.memory_dd, 1, false},
               {&OptW.memory_dd, 4, true},  {&OptW.memory_dd, 1, false},
               {&OptW.monitor_dd, 1, true}, {&OptW.monitor_dd, 0, false}};
  for (const auto& p : picks) {
    pick(*p.dd, p.item);
    EXPECT_EQ(OptionBox.NeedReset(), p.pending) << p.item;
    // Icon 44 stands for a waiting change and 16 for none. The picture is compared as well,
    // because the index could change without the button being redrawn.
    EXPECT_EQ(ResetBut.icon_index, p.pending ? 44 : 16) << p.item;
    if (p.pending) EXPECT_NE(picture(ResetBut.handle), normal);
    else EXPECT_EQ(picture(ResetBut.handle), normal);
  }
  EXPECT_EQ(OptionBox.NewMemConf0, -1);

  pick(OptW.memory_dd, 3);  // 4 MB
  pick(OptW.monitor_dd, 1);  // monochrome
  // One reset has to carry out both waiting changes, memory and monitor.
  click(OptW.cold_reset.handle, 20, 10);
  pump(50);
  EXPECT_FALSE(OptionBox.NeedReset());
  EXPECT_EQ(ResetBut.icon_index, 16);
  EXPECT_EQ(mem_len, 0x400000u);
  // Bit 7 is clear with the monochrome monitor and set with colour.
  EXPECT_EQ(mfp_gpip_no_interrupt & 0x80, 0);
  // The memory size in RAM is the boot ROM's own finding, so the ROM needs time to run before it
  // can be compared.
  run_for(400);
  EXPECT_EQ(ram_access::read_ram_long(0x700), 0x400000u) << "phystop found by the boot ROM";
  // The page shows the machine as it now is, nothing pending.
  show_page(OPTPAGE_TOS);
  // Choosing the page already shown would not rebuild it, so the way leads over another page; the
  // controls are then filled afresh from the machine's state.
  show_page(OPTPAGE_MACHINE);
  EXPECT_EQ(OptW.memory_dd.current_item, 3);
  EXPECT_EQ(OptW.monitor_dd.current_item, 1);
  EXPECT_FALSE(OptionBox.NeedReset());
}

TEST_F(OptionsX, EveryMemoryAndMonitorItemStoresItsCodes) {
  Start();  // 1 MB (two 512 KB banks), colour
  open_options();
  const struct {
    int item, bank0, bank1;
  } memory[] = {{0, 1, 3}, {1, -1, -1}, {2, 2, 3}, {3, 2, 2}, {4, 4, 4}};
  // Item 1 is the running size and gives -1, nothing waiting; the second bank's code is not looked
  // at then. Code 2 stands for a 2 MB bank and 3 for an empty one: 2 and 3 make 0x200000 bytes in
  // the next test, 2 and 2 made 0x400000 in the one before.
  for (const auto& m : memory) {
    pick(OptW.memory_dd, m.item);
    EXPECT_EQ(OptionBox.NewMemConf0, m.bank0) << m.item;
    if (m.bank0 >= 0) EXPECT_EQ(OptionBox.NewMemConf1, m.bank1) << m.item;
  }
  // Counts down so that item 0, the running monitor, comes last and is a real change back: it has
  // to clear the request that item 1 left.
  for (int item = 8; item >= 0; item--) {
    pick(OptW.monitor_dd, item);
    EXPECT_EQ(OptionBox.NewMonitorSel, item == 0 ? -1 : item);
  }
  EXPECT_STREQ((*OptW.monitor_dd.item_list)[8].String, "Extended Monitor At 1280x960x4");
}

TEST_F(OptionsX, AChangePendingAtExitIsMadeAtTheNextStart) {
  Start("[Options]\nNewMemConf0=2\nNewMemConf1=3\nNewMonitorSel=1\n");
  EXPECT_FALSE(OptionBox.NeedReset());
  // Codes 2 and 3 are one 2 MB bank and an empty one. The change is made during the start, so
  // nothing is waiting afterwards and the button has its normal icon.
  EXPECT_EQ(mem_len, 0x200000u);
  EXPECT_EQ(mfp_gpip_no_interrupt & 0x80, 0);
  EXPECT_EQ(ResetBut.icon_index, 16);
}

TEST_F(OptionsX, BadPendingCodesInTheFileLeaveTheMachineAlone) {
  Start("[Options]\nNewMemConf0=9\nNewMemConf1=9\nNewMonitorSel=12\n");
  EXPECT_FALSE(OptionBox.NeedReset());
  // The codes lie outside those the two lists can store, so the machine keeps its 1 MB and colour
  // monitor, and the request is dropped rather than left waiting.
  EXPECT_EQ(mem_len, 0x100000u);
  EXPECT_NE(mfp_gpip_no_interrupt & 0x80, 0);
  EXPECT_EQ(ResetBut.icon_index, 16);
}

TEST_F(OptionsX, CpuKeyboardAndShiftCorrectionActAtOnce) {
  Start();
  open_options();
  pick(OptW.cpu_dd, 1);
  EXPECT_EQ(n_cpu_cycles_per_second, 9000000u);
  pick(OptW.cpu_dd, 0);
  EXPECT_EQ(n_cpu_cycles_per_second, 8000000u);
  // The key table follows at once: the host's z is the German ST's Z, where the Y of the
  // others sits.
  const int z = XKeysymToKeycode(dpy, XK_z);
  // The same host key is looked up before and after, so only the language can account for the
  // change from 0x15 to 0x2C.
  pick(OptW.keyboard_lang_dd, 3);
  EXPECT_EQ(KeyboardLangID, 0x20002u);  // German
  EXPECT_EQ(key_table[z], 0x15);
  pick(OptW.keyboard_lang_dd, 1);
  EXPECT_EQ(KeyboardLangID, 0u);  // United Kingdom
  EXPECT_EQ(key_table[z], 0x2C);
  // The value is read first instead of assumed, so the test holds for either default. The global
  // and the tick must both change.
  const bool was = EnableShiftSwitching;
  click(OptW.shift_switch_cb.handle, 5, 10);
  EXPECT_EQ(EnableShiftSwitching, !was);
  EXPECT_EQ(OptW.shift_switch_cb.checked, !was);
}

TEST_F(OptionsX, AClockOrLanguageOutsideTheListsShowsAsWhatItIs) {
  Start("[Options]\nCPUBoost=13000000\n", "KeyboardLanguage=12345\n");
  open_options();
  gwk_dropdown& cpu = OptW.cpu_dd;
  // An unlisted clock is kept and gets an item of its own at the end of the list: 13000000 becomes
  // "13 Megahertz". An unlisted language is not kept; it is replaced by 0x10000, shown as item 0.
  EXPECT_EQ(cpu.current_item, cpu.item_list->NumStrings - 1);
  EXPECT_STREQ((*cpu.item_list)[cpu.current_item].String, "13 Megahertz");
  EXPECT_EQ(OptW.keyboard_lang_dd.current_item, 0);
  EXPECT_EQ(KeyboardLangID, 0x10000u);
}

TEST_F(OptionsX, CartridgeChooseRefuseAndRemoveWhileItRuns) {
  write_file(dir + "/good.stc", cartridge(true));
  write_file(dir + "/bad.stc", cartridge(false));
  Start();
  open_options();
  {
    // The script lives in its own block, so the one for the first chooser is gone before the next
    // is set up.
    xt::Script s(dpy, PlixWin);
    answer_file_selector(s, dir + "/bad.stc");
    s.start();
    click(OptW.cart_choose.handle, 20, 10);
    EXPECT_TRUE(s.done());
  }
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "Cannot Load Cartridge: There was an error loading the cartridge.");
  EXPECT_TRUE(CartFile.Empty());
  EXPECT_EQ(cart, nullptr);
  // The refused file is still remembered as the last one chosen, though no cartridge is loaded.
  EXPECT_STREQ(OptionBox.LastCartFile.c_str(), (dir + "/bad.stc").c_str());
  {
    xt::Script s(dpy, PlixWin);
    answer_file_selector(s, dir + "/good.stc");
    s.start();
    click(OptW.cart_choose.handle, 20, 10);
    EXPECT_TRUE(s.done());
  }
  EXPECT_STREQ(CartFile.c_str(), (dir + "/good.stc").c_str());
  EXPECT_NE(cart, nullptr);
  EXPECT_STREQ(OptW.cart_name.text.c_str(), CartFile.c_str());
  EXPECT_FALSE(OptW.cart_choose.checked);

  // The CPU inside the cartridge when it goes: it stays at its address and fetches afresh.
  M68000.SetPC(0xFA0008);
  click(OptW.cart_remove.handle, 20, 10);
  EXPECT_EQ(cart, nullptr);
  EXPECT_TRUE(CartFile.Empty());
  EXPECT_EQ(pc, 0xFA0008u);
  EXPECT_TRUE(OptW.cart_name.text.Empty());
  // The machine must go on running with the CPU at an address where the cartridge no longer is.
  run_for(100);
}

TEST_F(OptionsX, TheTosListChoosesSortsAddsAndTheResetRunsTheChoice) {
  // Both copies have the boot image's content, so the versions tie and the name alone decides.
  // CAPS between boot and copy shows that the order ignores case. The text file has to stay out of
  // the list.
  fs::copy_file(dir + "/boot.img", dir + "/copy.img");
  fs::copy_file(dir + "/boot.img", dir + "/CAPS.ROM");
  write_file(dir + "/notes.txt", "not an image");
  Start();
  open_options();
  show_page(OPTPAGE_TOS);
  gwk_listview& lv = OptW.tos_lv;
  ASSERT_EQ(lv.item_list.NumStrings, 3);
  // Version order, ties by name: boot, CAPS, copy; the running image selected.
  auto name_at = [&](int row) {
    // The fields of a row's text are separated by the character 1, and the name is the second:
    // everything up to the first separator is cut off, then everything from the next one on.
    std::string s = lv.item_list[row].String;
    s = s.substr(s.find('\x01') + 1);
    return s.substr(0, s.find('\x01'));
  };
  EXPECT_EQ(name_at(0), "boot.img");
  EXPECT_EQ(name_at(1), "CAPS.ROM");
  EXPECT_EQ(name_at(2), "copy.img");
  EXPECT_EQ(lv.current_item, 0);

  click_row(lv, 2);
  EXPECT_STREQ(OptionBox.NewROMFile.c_str(), (dir + "/copy.img").c_str());
  EXPECT_EQ(ResetBut.icon_index, 44);
  // Picking the running image again withdraws the waiting change, as it does for memory and
  // monitor.
  click_row(lv, 0);
  EXPECT_FALSE(OptionBox.NeedReset());
  EXPECT_EQ(ResetBut.icon_index, 16);

  pick(OptW.tos_sort_dd, 6);  // name, descending
  EXPECT_EQ(OptionBox.TOSSort, -3);
  EXPECT_TRUE(OptionBox.TOSSortDescend);
  EXPECT_EQ(name_at(0), "copy.img");
  EXPECT_EQ(name_at(2), "boot.img");
  EXPECT_EQ(lv.current_item, 2) << "the running image stays selected";

  // Add To List: a listed image is only highlighted; one from elsewhere is linked in and
  // chosen; a file that is no TOS is refused.
  const std::string outside = dir + "-elsewhere";
  // This folder lies beside the test's own folder, where TearDown() does not reach, so the test
  // removes it itself.
  fs::create_directory(outside);
  fs::copy_file(dir + "/boot.img", outside + "/other.img");
  write_file(outside + "/junk.img", std::string(300, 'x'));
  const struct {
    std::string path;
    int items, alerts;
    const char* pending;
  } adds[] = {{dir + "/CAPS.ROM", 3, 0, ""},
              {outside + "/other.img", 4, 0, "other.img"},
              {outside + "/junk.img", 4, 1, "other.img"}};
  // The rows build on each other: items and alerts are running totals. After the refused junk.img
  // the count stays at 4 and other.img is still the image waiting, so a refusal must not undo the
  // earlier choice.
  for (const auto& a : adds) {
    xt::Script s(dpy, PlixWin);
    answer_file_selector(s, a.path);
    s.start();
    click(OptW.tos_add.handle, 20, 10);
    EXPECT_TRUE(s.done());
    EXPECT_EQ(lv.item_list.NumStrings, a.items) << a.path;
    EXPECT_EQ(int(alerts.size()), a.alerts) << a.path;
    EXPECT_EQ(fs::path(OptionBox.NewROMFile.c_str()).filename(), a.pending) << a.path;
    EXPECT_FALSE(OptW.tos_add.checked);
  }
  EXPECT_EQ(name_at(lv.current_item), "other.img");
  EXPECT_TRUE(fs::is_symlink(dir + "/other.img"));
  EXPECT_STREQ(OptionBox.ROM_Add_Dir.c_str(), outside.c_str());
  EXPECT_EQ(alerts.back(), "Cannot use TOS: " + outside + "/junk.img is not a valid TOS image.");
  fs::remove_all(outside);

  // A copy picked in the list runs after the cold reset.
  for (int row = 0; row < lv.item_list.NumStrings; row++) {
    // Found by name, since the changed sorting and the added image have moved the rows.
    if (name_at(row) == "copy.img") click_row(lv, row);
  }
  click(OptW.cold_reset.handle, 20, 10);
  pump(50);
  EXPECT_STREQ(ROMFile.c_str(), (dir + "/copy.img").c_str());
  EXPECT_FALSE(OptionBox.NeedReset());
  run_for(200);
  // 0x100000 is the 1 MB of the unchanged machine, found this time by the copy that now runs.
  EXPECT_EQ(ram_access::read_ram_long(0x700), 0x100000u);
}

TEST_F(OptionsX, TheTosListShowsEachImagesWholeVersion) {
  // The free TOS says it is 1.04; a copy of the boot ROM is made a 2.06.
  const std::string free_tos = testpaths::shared_dir("tos") + "/etos192us.img";
  if (!fs::exists(free_tos)) GTEST_SKIP() << "no " << free_tos;
  fs::copy_file(free_tos, dir + "/etos192us.img");
  fs::copy_file(dir + "/boot.img", dir + "/v206.img");
  {
    // Opened for reading and writing, so the rest of the image survives. Bytes 2 and 3 become 0x02
    // and 0x06, to be shown as 2.06. The block closes the file before the program starts and reads
    // it.
    std::fstream f(dir + "/v206.img", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(2);
    f.put(char(0x02)).put(char(0x06));
  }
  const struct {
    const char* name;
    const char* shown;
  } images[] = {{"etos192us.img", "1.04"}, {"v206.img", "2.06"}};
  Start();
  open_options();
  show_page(OPTPAGE_TOS);
  gwk_listview& lv = OptW.tos_lv;
  ASSERT_GE(lv.item_list.NumStrings, 3);
  // The text begins after the icon with 5 pixels on either side of it: an icon 16 wide gives 26.
  const int tx = 5 + lv.icons->IconWidth + 5, b = lv.border;
  for (const auto& im : images) {
    int row = -1;
    for (int i = 0; i < lv.item_list.NumStrings; i++) {
      if (std::string(lv.item_list[i].String).find(im.name) != std::string::npos) row = i;
    }
    ASSERT_GE(row, 0) << im.name;
    ASSERT_NE(row, lv.current_item) << "the selected row has other colours";
    // Centres the text in its row. With a border of 1, rows of 20, an ascent of 12 and a descent
    // of 4, the baseline of row 1 is 1 + 20 + 28 / 2 = 35.
    const int base = b + row * lv.row_height + (lv.row_height + gwk::font->ascent - gwk::font->descent) / 2;
    EXPECT_TRUE(shows_text(lv.handle, b + tx, base, im.shown, lv.column_stops[0] - tx, gwk::col_white))
        << im.name << ": " << differs;
  }
}

TEST_F(OptionsX, TheRunningImageFromElsewhereIsLinkedInOnce) {
  const std::string outside = dir + "-elsewhere";
  fs::create_directory(outside);
  fs::copy_file(dir + "/boot.img", outside + "/tos.img");
  // This takes the plain name in the program's folder, so the link to the running image has to be
  // called tos(2).img.
  write_file(dir + "/tos.img", "a file of that name");
  Start("", "ROM_File=" + outside + "/tos.img\n");
  ASSERT_STREQ(ROMFile.c_str(), (outside + "/tos.img").c_str());
  open_options();
  show_page(OPTPAGE_TOS);
  gwk_listview& lv = OptW.tos_lv;
  ASSERT_GE(lv.current_item, 0);
  EXPECT_NE(std::string(lv.item_list[lv.current_item].String).find("\x01tos(2).img\x01"),
            std::string::npos);
  EXPECT_EQ(dlv_read_link((dir + "/tos(2).img").c_str()), ROMFile);
  const auto files = [&] {
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
  };
  const auto before = files();
  // Each refresh has to recognise the link already made. Otherwise it would add another, and the
  // number of files would grow.
  for (int i = 0; i < 3; i++) click(OptW.tos_refresh.handle, 20, 10);
  EXPECT_EQ(files(), before);
  EXPECT_FALSE(OptW.tos_refresh.checked);
  EXPECT_FALSE(OptionBox.NeedReset());
  fs::remove_all(outside);
}

TEST_F(OptionsX, SpeedSlidersReachTheirEndsAndLabelThem) {
  Start();
  open_options();
  show_page(OPTPAGE_GENERAL);
  EXPECT_STREQ(OptW.run_speed_label.text.c_str(), "Run speed: 100%");
  EXPECT_STREQ(OptW.slow_motion_label.text.c_str(), "Slow motion speed: 10%");
  EXPECT_STREQ(OptW.fast_forward_label.text.c_str(), "Maximum fast forward speed: Unlimited");
  const struct {
    gwk_scrollbar* sb;
    bool right;
    int* value;
    int want;
    gwk_button* label;
    const char* text;
  } ends[] = {
      {&OptW.run_speed_sb, false, &run_speed_ticks_per_second, 2000, &OptW.run_speed_label, "Run speed: 50%"},
      {&OptW.run_speed_sb, true, &run_speed_ticks_per_second, 100, &OptW.run_speed_label, "Run speed: 1000%"},
      {&OptW.slow_motion_sb, true, &slow_motion_speed, 800, &OptW.slow_motion_label, "Slow motion speed: 80%"},
      {&OptW.slow_motion_sb, false, &slow_motion_speed, 10, &OptW.slow_motion_label, "Slow motion speed: 1%"},
      {&OptW.fast_forward_sb, false, &fast_forward_max_speed, 500, &OptW.fast_forward_label, "Maximum fast forward speed: 200%"},
      {&OptW.fast_forward_sb, true, &fast_forward_max_speed, 0, &OptW.fast_forward_label, "Maximum fast forward speed: Unlimited"},
  };
  // The run speed is stored as 100000 divided by the percentage: 50% gives 2000 and 1000% gives
  // 100. Slow motion is stored as ten times the percentage, and 0 stands for no limit on fast
  // forward. The last drag leaves fast forward unlimited, which the end of the test needs.
  for (const auto& e : ends) {
    drag_to_end(*e.sb, e.right);
    EXPECT_EQ(*e.value, e.want) << e.text;
    EXPECT_STREQ(e.label->text.c_str(), e.text);
  }
  // An arrow step from the left end of the run speed.
  drag_to_end(OptW.run_speed_sb, false);
  click(OptW.run_speed_sb.down_but.handle, 5, 5);
  // One arrow step adds 5 to the 50% at the left end. 100000 / 55 is an integer division and gives
  // 1818.
  EXPECT_EQ(run_speed_ticks_per_second, 100000 / 55);
  EXPECT_STREQ(OptW.run_speed_label.text.c_str(), "Run speed: 55%");
  // Unlimited reopens at the right end.
  show_page(OPTPAGE_STARTUP);
  show_page(OPTPAGE_GENERAL);
  EXPECT_EQ(OptW.fast_forward_sb.pos, 18);
}

TEST_F(OptionsX, EverySwitchOfTheGeneralAndStartupPagesSetsItsGlobal) {
  Start();
  open_options();
  const struct {
    int page;
    gwk_button* cb;
    bool* value;
  } switches[] = {{OPTPAGE_GENERAL, &OptW.show_tips_cb, &ShowTips},
                  {OPTPAGE_GENERAL, &OptW.high_priority_cb, &HighPriority},
                  {OPTPAGE_GENERAL, &OptW.pause_inactive_cb, &PauseWhenInactive},
                  {OPTPAGE_GENERAL, &OptW.disk_ff_cb, &floppy_access_ff},
                  {OPTPAGE_GENERAL, &OptW.start_click_cb, &StartEmuOnClick},
                  {OPTPAGE_STARTUP, &OptW.auto_snapshot_cb, &AutoLoadSnapShot}};
  for (const auto& s : switches) {
    show_page(s.page);
    // The second click of each round puts the value back, so no switch affects the next, and
    // ShowTips is on again for the hints check below.
    const bool was = *s.value;
    EXPECT_EQ(s.cb->checked, was);
    click(s.cb->handle, 5, 10);
    EXPECT_EQ(*s.value, !was) << s.cb->text.c_str();
    click(s.cb->handle, 5, 10);
    EXPECT_EQ(*s.value, was) << s.cb->text.c_str();
  }
  // The hints stop and start with their switch.
  show_page(OPTPAGE_GENERAL);
  click(OptW.show_tips_cb.handle, 5, 10);
  EXPECT_FALSE(hints.running);
  click(OptW.show_tips_cb.handle, 5, 10);
  EXPECT_TRUE(hints.running);
}

TEST_F(OptionsX, TheStartupNameStaysPlainAndNoShmIsWrittenAtTheClick) {
  Start();
  open_options();
  show_page(OPTPAGE_STARTUP);
  EXPECT_STREQ(OptW.auto_snapshot_ed.text.c_str(), "auto");
  // The click gives the field the focus; End and four BackSpaces then clear "auto" wherever the
  // cursor landed.
  click(OptW.auto_snapshot_ed.handle, 5, 10);
  type_key(XK_End);
  for (int i = 0; i < 4; i++) type_key(XK_BackSpace);
  for (KeySym k : {XK_a, XK_slash, XK_b}) type_key(k);
  pump(30);
  EXPECT_STREQ(AutoSnapShotName.c_str(), "a-b");
  // Clears the three characters of "a-b". An empty field does not give an empty name: the global
  // goes back to "auto".
  for (int i = 0; i < 3; i++) type_key(XK_BackSpace);
  pump(30);
  EXPECT_STREQ(AutoSnapShotName.c_str(), "auto");

  EXPECT_FALSE(OptW.no_shm_cb.checked);
  click(OptW.no_shm_cb.handle, 5, 10);
  EXPECT_NE(read_file(dir + "/plixa.ini").find("NoSHM=1"), std::string::npos);
  click(OptW.no_shm_cb.handle, 5, 10);
  EXPECT_NE(read_file(dir + "/plixa.ini").find("NoSHM=0"), std::string::npos);
  // The third click leaves the switch on, so the tick seen after the page is rebuilt can be told
  // from the unticked state at the start.
  click(OptW.no_shm_cb.handle, 5, 10);
  // The page reads it back from the file.
  show_page(OPTPAGE_GENERAL);
  show_page(OPTPAGE_STARTUP);
  EXPECT_TRUE(OptW.no_shm_cb.checked);
}

TEST_F(OptionsX, BadNumbersInTheFileGiveWorkingPages) {
  Start("[Options]\nRunSpeed=0\nSlowMotionSpeed=-50\nMaxFastForward=-7\nBrightness=5000\n"
        "Contrast=-5000\nTOSSort=9\n[Sound]\nWriteAhead=0\nBits=0\nChannels=0\n");
  // A run speed of 0 from the file becomes 100, the fast end of the slider at 1000%.
  EXPECT_EQ(run_speed_ticks_per_second, 100);
  open_options();
  show_page(OPTPAGE_GENERAL);
  EXPECT_EQ(OptW.run_speed_sb.pos, 189);
  for (gwk_scrollbar* sb : {&OptW.run_speed_sb, &OptW.slow_motion_sb, &OptW.fast_forward_sb}) {
    // An arrow step and a full drag on each bar show that the positions made from the bad numbers
    // can still be worked with.
    click(sb->up_but.handle, 5, 5);
    drag_to_end(*sb, true);
  }
  EXPECT_EQ(run_speed_ticks_per_second, 100);
  show_page(OPTPAGE_TOS);
  EXPECT_EQ(OptW.tos_sort_dd.current_item, 0);
  // The sample size must not come out as 0 even though the file gives 0 bits and 0 channels.
  EXPECT_GT(sound_bytes_per_sample, 0);
}

TEST_F(OptionsX, ChoosersOfTheLaterPagesTakeTheirPathAndCancelKeepsIt) {
  Start();
  open_options();
  show_page(OPTPAGE_SOUND);
  {
    xt::Script s(dpy, PlixWin);
    answer_file_selector(s, dir + "/rec/take.wav");
    // The steps do not run before s.start(), so the folder is there by the time the chooser is
    // given a path in it.
    fs::create_directory(dir + "/rec");
    s.start();
    click(OptP.wav_choose.handle, 20, 10);
    EXPECT_TRUE(s.done());
  }
  EXPECT_STREQ(WAVOutputFile.c_str(), (dir + "/rec/take.wav").c_str());
  EXPECT_STREQ(OptionBox.WAVOutputDir.c_str(), (dir + "/rec").c_str());
  EXPECT_STREQ(OptP.wav_label.text.c_str(), WAVOutputFile.c_str());
  EXPECT_FALSE(OptP.wav_choose.checked);

  // The folder chooser starts in the screenshot folder; a name picks a folder in it.
  show_page(OPTPAGE_DISPLAY);
  const std::string shots = std::string(ScreenShotFol.c_str()) + "/shots2";
  // Made before the chooser opens; the script then types only the name, which has to be taken
  // relative to the current screenshot folder.
  fs::create_directory(shots);
  {
    xt::Script s(dpy, PlixWin);
    answer_file_selector(s, "shots2");
    s.start();
    click(OptP.screenshot_choose.handle, 20, 10);
    EXPECT_TRUE(s.done());
  }
  EXPECT_STREQ(ScreenShotFol.c_str(), shots.c_str());
  EXPECT_STREQ(OptP.screenshot_label.text.c_str(), ScreenShotFol.c_str());

  // A device chosen; then Cancel leaves it.
  STPort[0].Type = PORTTYPE_OTHER;
  // Type and device are set before the page is shown, because its controls are filled from them
  // when it is built.
  STPort[0].PortDev[3] = "/dev/null";
  show_page(OPTPAGE_PORTS);
  {
    xt::Script s(dpy, PlixWin);
    answer_file_selector(s, "/dev/zero");
    s.start();
    click(OptP.port[0].dev_choose.handle, 20, 10);
    EXPECT_TRUE(s.done());
  }
  EXPECT_STREQ(STPort[0].PortDev[3].c_str(), "/dev/zero");
  EXPECT_STREQ(OptP.port[0].dev_ed.text.c_str(), "/dev/zero");
  {
    xt::Script s(dpy, PlixWin);
    // The same sequence as answer_file_selector(), but with no name typed and with the second
    // button, Cancel, clicked.
    s.then([] {}).then([] {});
    s.then([this] {
      int rx, ry;
      root_xy(fileselect.buttons[1].handle, 5, 5, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
    s.start();
    click(OptP.port[0].dev_choose.handle, 20, 10);
    EXPECT_TRUE(s.done());
  }
  EXPECT_STREQ(STPort[0].PortDev[3].c_str(), "/dev/zero") << "cancelled";
  EXPECT_FALSE(OptP.port[0].dev_choose.checked);
  // The port is a global, so it is set back to none before the clean-up.
  STPort[0].Type = PORTTYPE_NONE;
}

TEST_F(OptionsX, DisablingTheOnScreenDisplayWhileStoppedRedrawsThePictureWithoutIt) {
  Start("[Options]\nOSDDisable=0\n");
  run_for(300);  // a frame of the boot ROM, then stopped
  draw(true);
  pump(100);
  // Taken before the options window exists, with the display still drawn; it is the picture that
  // the later ones must differ from.
  const std::vector<unsigned long> with_osd = picture(PlixWin);
  open_options();
  show_page(OPTPAGE_OSD);
  click(OptP.osd_disable_cb.handle, 5, 10);
  ASSERT_TRUE(osd_disable);
  pump(100);
  const std::vector<unsigned long> without = picture(PlixWin);
  EXPECT_NE(without, with_osd) << "the display's static part is gone";
  // A full redraw must give the same picture as the click did, so the click itself has already
  // removed everything.
  draw(true);
  pump(100);
  EXPECT_EQ(picture(PlixWin), without) << "nothing of the display is drawn any more";
  // Put back by hand, as the global outlives this test.
  osd_disable = false;
}

// One setting of each page of the later pages: the page opened at start-up shows it, and a
// clean exit writes it back.
struct PageSetting {
  const char* name;
  int page;
  // Appended directly to the [Options] lines: a setting without a header of its own, such as
  // "Brightness=20", belongs to that section, while the others open theirs first.
  const char* settings;  // after "[Options]\nVisible=1\nPage=N\n"
  // A function rather than a value, since the controls it looks at exist only after Start().
  std::function<bool()> shown;
  // Searched for as plain text anywhere in the settings file, without regard to its section.
  const char* saved;
};

// GoogleTest finds this by its name and parameter type, and prints the case's name instead of a
// dump of the struct's bytes.
void PrintTo(const PageSetting& c, std::ostream* os) { *os << c.name; }

class OptionsPageSettingX : public OptionsX, public ::testing::WithParamInterface<PageSetting> {};

TEST_P(OptionsPageSettingX, ShownAtStartAndWrittenAtExit) {
  const PageSetting& c = GetParam();
  Start("[Options]\nVisible=1\nPage=" + std::to_string(c.page) + "\n" + c.settings);
  ASSERT_TRUE(OptionBox.IsVisible());
  // Lets the window that the start opened finish its events before its controls are looked at.
  pump(100);
  EXPECT_TRUE(c.shown()) << c.name;
  PerformCleanShutdown();
  EXPECT_NE(read_file(dir + "/plixa.ini").find(c.saved), std::string::npos) << c.name;
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// consist of letters, digits or underscores. The brightness case expects position 148 for 20, that
// is 128 + 20, as the bar has no negative positions.
INSTANTIATE_TEST_SUITE_P(
    Pages, OptionsPageSettingX,
    ::testing::Values(
        PageSetting{"sound", OPTPAGE_SOUND, "[Sound]\nTimeMethod=2\n",
                    [] { return OptP.sound_time_dd.current_item == 1; }, "TimeMethod=2"},
        PageSetting{"ports", OPTPAGE_PORTS, "[MIDI]\nPort_2_Type=5\n",
                    [] {
                      // Compares the value stored with the chosen item instead of its index, so
                      // the order of the port types in the list does not matter.
                      const gwk_dropdown& dd = OptP.port[2].type_dd;
                      return (*dd.item_list)[dd.current_item].Data[0] == PORTTYPE_LOOP;
                    },
                    "Port_2_Type=5"},
        PageSetting{"display", OPTPAGE_DISPLAY, "[Display]\nBorderLastChosen=1\n",
                    [] { return OptP.borders_dd.current_item == 1; }, "BorderLastChosen=1"},
        PageSetting{"brightness", OPTPAGE_BRIGHTNESS, "Brightness=20\n",
                    [] { return OptP.brightness_sb.pos == 148; }, "Brightness=20"},
        PageSetting{"osd", OPTPAGE_OSD, "OSDSpeed=7\n",
                    [] {
                      // Compares the item's text, so the case does not depend on where "Off"
                      // stands in the list.
                      const gwk_dropdown& dd = OptP.osd_time_dd[1];
                      return strcmp((*dd.item_list)[dd.current_item].String, "Off") == 0;
                    },
                    "OSDSpeed=7"},
        PageSetting{"paths", OPTPAGE_PATHS, "[Paths]\nPath3=xfm \"[PATH]\"\n",
                    [] { return OptP.comline_ed[3].text == "xfm \"[PATH]\""; },
                    "Path3=xfm \"[PATH]\""},
        PageSetting{"vqx", OPTPAGE_VQX, "SpecificHacks=0\n",
                    [] { return !OptP.hacks_cb.checked; }, "SpecificHacks=0"}),
    [](const ::testing::TestParamInfo<PageSetting>& info) { return std::string(info.param.name); });

}  // namespace
