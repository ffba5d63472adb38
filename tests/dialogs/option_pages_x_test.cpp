// The options window's pages on the test server, driven by XTest clicks and keys: the Sound,
// Ports, Display, Brightness/Contrast, Paths and VQX pages.
#include "tests/toolkit/x_fixture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/options.h"
#include "dialogs/options_pages_x11.h"
#include "harness/fake_sound_library.h"
#include "harness/own_xvfb.h"
#include "harness/test_paths.h"
#include "harness/x_gui.h"
#include "input/input.h"
#include "input/port_io.h"
#include "sound/sound.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"

namespace fs = std::filesystem;

namespace {

// Replies for the alerts to come, used from the front, one for each alert. Both vectors are
// globals and outlive a test, so StartGui empties them.
std::vector<int> answers;
std::vector<std::string> titles;
// Takes the place of shell_alert_ask, so no box opens and no test waits for a click. The title is
// recorded before the reply is chosen, so an alert that gets its fallback still shows up in
// titles.
int answer_alert(const char*, const char* title, const char*, int, int fallback, int)
{
  titles.push_back(title);
  if (answers.empty()) return fallback;
  const int a = answers.front();
  answers.erase(answers.begin());
  return a;
}

class OptionPagesX : public xt::XToolkit {
protected:
  void SetUp() override { StartGui(nullptr); }
  // The program's GUI on SERVER (null: the shared server).
  void StartGui(const char* server)
  {
    gui = std::make_unique<Gui>(server);
    ASSERT_TRUE(gui->ok);
    dpy = XD;
    scr = DefaultScreen(dpy);
    monitor_width = GetScreenWidth();  // as the display's start measures it
    // The X server keeps button state between clients, so a button left down by an earlier test
    // would spoil the first click here. TearDown releases them again for the next test.
    for (unsigned b = 1; b <= 3; b++) XTestFakeButtonEvent(dpy, b, False, 0);
    // The function found here is kept so that a test can put it back and drive the alert box
    // itself.
    real_alert = shell_alert_ask;
    shell_alert_ask = answer_alert;
    answers.clear();
    titles.clear();
    dir = testpaths::make_temp_dir();
  }
  void TearDown() override
  {
    // dpy is assigned only after the GUI has come up, and everything below needs a working
    // connection.
    if (!dpy) return;
    for (unsigned b = 1; b <= 3; b++) XTestFakeButtonEvent(dpy, b, False, 0);
    // A test that stopped halfway may leave the suggestion list open. It is destroyed while the
    // page it was opened from still exists.
    if (OptP.suggestions.handle) gwk_listview::destroy(&OptP.suggestions);
    OptionBox.Hide();
    pump(20);
    // Only a test that installed the fake library needs this. Sound is stopped and released while
    // sound_library still points at the fake, and the pointer is cleared last.
    if (sound_library == &fake_sound::library) {
      Sound_Stop(true);
      SoundRelease();
      sound_library = nullptr;
      x_sound_lib = 1;  // the start value
    }
    for (TSTPort& p : STPort) {
      p.Close();
      p.Type = PORTTYPE_NONE;
    }
    gui.reset();
    dpy = nullptr;
    // Comes after the sound and the ports are shut, since their files lie in this directory.
    fs::remove_all(dir);
  }
  void open_page(int page)
  {
    // The page number is set before Show, so the window opens on that page.
    OptionBox.Page = page;
    OptionBox.Show();
    ASSERT_TRUE(OptionBox.IsVisible());
    pump(150);
  }
  // Opens DD's list with a click on its field and clicks item I.
  void pick(gwk_dropdown& dd, int i)
  {
    click(dd.handle, dd.w - 8, dd.h / 2);
    ASSERT_TRUE(pump_until([&] { return dd.dropped; })) << "the list did not open";
    const int row = dd.inner_list.row_height;
    // Aims at the middle of row i, less what the list has scrolled. With rows of 20 pixels, item 4
    // is at 80 + 10 + 1 = 91, or at 51 when the list is scrolled by 40.
    click(dd.inner_list.handle, 20, i * row + row / 2 + 1 - int(dd.inner_list.scroll_y));
    // The result is not checked here. A pick that did not take is caught by the caller's test of
    // the setting.
    pump_until([&] { return !dd.dropped; });
  }
  void click_centre(gwk& w) { click(w.handle, w.w / 2, w.h / 2); }
  void click_box(gwk_button& cb) { click(cb.handle, 6, cb.h / 2); }
  std::unique_ptr<Gui> gui;
  std::string dir;
  int (*real_alert)(const char*, const char*, const char*, int, int, int) = nullptr;
};

TEST_F(OptionPagesX, SoundPageRecordsAndAFormatPickEndsTheRecording) {
  // A host with a sound device.
  fake_sound::devices = {{0, "Speakers", true}};
  sound_library = &fake_sound::library;
  x_sound_lib = 2;
  InitSound();
  WAVOutputFile = (dir + "/st.wav").c_str();
  // Three bytes, which the file size check below looks for. The temporary stream closes at the end
  // of this statement, so they are on disk before the first click.
  std::ofstream(WAVOutputFile.c_str()) << "old";
  OptionBox.RecordWarnOverwrite = true;
  // Starting from 8-bit mono makes the later pick of 16-bit stereo a real change of format.
  sound_num_bits = 8;
  sound_num_channels = 1;
  open_page(5);
  ASSERT_TRUE(OptP.record_but.handle);
  EXPECT_GE(OptP.sound_format_dd.item_list->NumStrings, 4);

  // A reply is a button's index: 1 declines, so recording stays off and the old file keeps its 3
  // bytes.
  answers = {1};  // No
  click_centre(OptP.record_but);
  EXPECT_FALSE(sound_record);
  EXPECT_FALSE(OptP.record_but.checked);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "Record Over?");
  EXPECT_EQ(fs::file_size(WAVOutputFile.c_str()), 3u);

  answers = {0};  // Yes
  click_centre(OptP.record_but);
  EXPECT_TRUE(sound_record);
  EXPECT_TRUE(OptP.record_but.checked);

  // "16-Bit Stereo" is the last format whatever the library.
  pick(OptP.sound_format_dd, OptP.sound_format_dd.item_list->NumStrings - 1);
  EXPECT_EQ(sound_num_bits, 16);
  EXPECT_EQ(sound_num_channels, 2);
  EXPECT_FALSE(sound_record) << "the restart closed the file";
  EXPECT_FALSE(OptP.record_but.checked);

  pick(OptP.sound_mode_dd, 2);
  EXPECT_EQ(sound_mode, 2);
  EXPECT_EQ(sound_last_mode, 2);
  // Mode 0 is not remembered: sound_last_mode stays at 2, the last mode picked other than 0.
  pick(OptP.sound_mode_dd, 0);
  EXPECT_EQ(sound_mode, 0);
  EXPECT_EQ(sound_last_mode, 2);
  sound_mode = sound_last_mode = 1;
}

TEST_F(OptionPagesX, PortsPageOpensAFileAtOnceAndADeviceOnlyWithOpen) {
  STPort[2].File = (dir + "/serial.dmp").c_str();
  STPort[2].PortDev[PORTIO_OTHER] = "";
  open_page(12);
  TOptionPageWidgets::Port& p = OptP.port[2];
  ASSERT_TRUE(p.type_dd.handle);
  // The row is looked up by port type, so the test does not depend on the order of the list.
  const OptionItems items = TOptionBox::PortTypeItems(2);
  pick(p.type_dd, items.IndexOf(PORTTYPE_FILE));
  EXPECT_EQ(STPort[2].Type, PORTTYPE_FILE);
  EXPECT_TRUE(STPort[2].f);
  EXPECT_TRUE(fs::exists(dir + "/serial.dmp"));
  XWindowAttributes wa;
  XGetWindowAttributes(dpy, p.file_label.handle, &wa);
  // IsViewable means that the window and all its ancestors are mapped, so this tells which set of
  // controls the page shows for the chosen type.
  EXPECT_EQ(wa.map_state, IsViewable);
  XGetWindowAttributes(dpy, p.dev_ed.handle, &wa);
  EXPECT_NE(wa.map_state, IsViewable);

  // A device waits for Open; a refused open leaves the toggle off after the alert.
  pick(p.type_dd, items.IndexOf(PORTTYPE_OTHER));
  EXPECT_FALSE(STPort[2].IsOpen());
  click_centre(p.dev_ed);
  for (KeySym k : {XK_slash, XK_n, XK_o}) type_key(k);
  EXPECT_STREQ(STPort[2].PortDev[PORTIO_OTHER].c_str(), "/no") << "typed text is stored";
  STPort[2].AllowIO[PORTIO_OTHER][0] = true;
  click_centre(p.dev_open);
  EXPECT_FALSE(p.dev_open.checked);
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), "Port Error");
}

TEST_F(OptionPagesX, DisplayPageResizesTheWindowAndTakesABorderPick) {
  WinSizeForRes[0] = 0;
  ResChangeResize = true;
  // Resolution 0 is the one whose size entry the box changes, so the click acts on the window as
  // it is now and the change can be measured.
  screen_res = 0;
  border = 0;
  FullScreen = false;
  open_page(1);
  ASSERT_TRUE(OptP.low_double_cb.handle);
  Window root;
  int x, y;
  unsigned w0, h0, w1, h1, bw, depth;
  XGetGeometry(dpy, PlixWin, &root, &x, &y, &w0, &h0, &bw, &depth);
  click_box(OptP.low_double_cb);
  pump(200);
  EXPECT_EQ(WinSizeForRes[0], 1);
  XGetGeometry(dpy, PlixWin, &root, &x, &y, &w1, &h1, &bw, &depth);
  EXPECT_GT(w1, w0) << "the main window took the double size";

  // A 640-wide screen refuses borders, as a later test shows, so the pick below needs a wider one.
  ASSERT_GT(monitor_width, 640);
  pick(OptP.borders_dd, 1);
  EXPECT_EQ(border, 1);
  EXPECT_EQ(border_last_chosen, 1);
  pick(OptP.frameskip_dd, 4);
  EXPECT_EQ(frameskip, FRAMESKIP_AUTO);
  click_box(OptP.low_double_cb);
  pump(100);
}

TEST_F(OptionPagesX, TheBorderQuestionIsAnsweredInItsBox) {
  ASSERT_TRUE(real_alert);
  shell_alert_ask = real_alert;
  FullScreen = true;
  draw_fs_blit_mode = 1;
  // The values are button indexes. border is reset on each pass so that both requests start from
  // the same state.
  for (int answer : {1, 0}) {  // Cancel, then OK
    border = 0;
    // ChangeBorderModeRequest does not return until the box is answered, so the clicks are
    // scripted beforehand and run while it waits.
    xt::Script s(dpy, PlixWin);
    // Two empty steps give the box time to appear before the next one reads its button handles.
    s.then([] {}).then([] {});
    s.then([this, answer] {
      int rx, ry;
      // XTest motion takes root coordinates, so the point 5,5 inside the button is converted
      // first.
      root_xy(alert.buttons[answer].handle, 5, 5, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
    s.start();
    const bool ok = OptionBox.ChangeBorderModeRequest(1);
    EXPECT_TRUE(s.done());
    EXPECT_EQ(ok, answer == 0) << "answer " << answer;
  }
  FullScreen = false;
  shell_alert_ask = answer_alert;
}

TEST_F(OptionPagesX, BrightnessPageShowsSixteenStripsAndTheSliderSetsContrast) {
  brightness = contrast = 0;
  open_page(2);
  ASSERT_TRUE(OptP.brightness_but.handle);
  pump(100);
  // Inside the button's sunken border: strip 0 black, strip 15 white, the bands below.
  XImage* img = XGetImage(dpy, OptP.brightness_but.handle, 1, 1, 272, 120, AllPlanes, ZPixmap);
  ASSERT_TRUE(img);
  // 272 pixels make 16 strips of 17, so x = 5 is in strip 0 and x = 271 in strip 15.
  EXPECT_EQ(XGetPixel(img, 5, 5), palette_table[0x000]);
  EXPECT_EQ(XGetPixel(img, 271, 5), palette_table[0xFFF]);
  // x = 20 is in strip 1. The bands are 30 pixels high, so y = 45, 75 and 105 fall in the second,
  // third and fourth, each with one colour digit set. The digit is 8 because the STE keeps the
  // lowest bit of a colour level in bit 3.
  EXPECT_EQ(XGetPixel(img, 20, 45), palette_table[0x800]);
  EXPECT_EQ(XGetPixel(img, 20, 75), palette_table[0x080]);
  EXPECT_EQ(XGetPixel(img, 20, 105), palette_table[0x008]);
  XDestroyImage(img);

  click(OptP.contrast_sb.handle, OptP.contrast_sb.w - 4, OptP.contrast_sb.h / 2);
  EXPECT_EQ(contrast, 1) << "the right arrow steps once";
  EXPECT_STREQ(OptP.contrast_label.text.c_str(), "Contrast: 1");
  contrast = 0;
  // The slider changed the colours too, so the table is rebuilt along with the reset of contrast.
  make_palette_table(0, 0);
}

TEST_F(OptionPagesX, PathsSuggestionReplacesTheLineAndClosingChangesNothing) {
  const EasyStr saved = Comlines[0];
  open_page(15);
  ASSERT_TRUE(OptP.comline_arrow[0].handle);
  click_centre(OptP.comline_arrow[0]);
  ASSERT_TRUE(pump_until([] { return OptP.suggestions.handle != 0; }));
  EXPECT_TRUE(OptP.comline_arrow[0].checked);
  const int row = OptP.suggestions.row_height;
  // The middle of the fifth row: with rows of 20 pixels, 4 * 20 + 10 = 90.
  click(OptP.suggestions.handle, 20, 4 * row + row / 2);
  ASSERT_TRUE(pump_until([] { return OptP.suggestions.handle == 0; }));
  EXPECT_STREQ(Comlines[0].c_str(), "firefox \"[URL]\"");
  EXPECT_STREQ(OptP.comline_ed[0].text.c_str(), "firefox \"[URL]\"");
  EXPECT_FALSE(OptP.comline_arrow[0].checked);

  click_centre(OptP.comline_arrow[0]);
  ASSERT_TRUE(pump_until([] { return OptP.suggestions.handle != 0; }));
  click(OptW.page_area.handle, 5, OptW.page_area.h - 5);  // outside the list
  ASSERT_TRUE(pump_until([] { return OptP.suggestions.handle == 0; }));
  EXPECT_STREQ(Comlines[0].c_str(), "firefox \"[URL]\"");
  EXPECT_FALSE(OptP.comline_arrow[0].checked);

  click_centre(OptP.comline_ed[1]);
  // End puts the cursor after the existing text, so the x becomes the last character whatever the
  // line held.
  type_key(XK_End);
  type_key(XK_x);
  EXPECT_EQ(std::string(Comlines[1].c_str()).back(), 'x') << "typing is stored at once";
  Comlines[0] = saved;
}

TEST_F(OptionPagesX, OsdPageKeepsAnUnlistedTimeAndDisablesTheDisplay) {
  // 7 is not among the listed times. The drop-down falls back to showing "Off", but opening the
  // page must not write that back over the setting.
  osd_show_speed = 7;
  osd_disable = false;
  open_page(14);
  gwk_dropdown& speed = OptP.osd_time_dd[1];
  ASSERT_TRUE(speed.handle);
  EXPECT_STREQ((*speed.item_list)[speed.current_item].String, "Off");
  EXPECT_EQ(osd_show_speed, 7);
  pick(OptP.osd_time_dd[2], 12);
  EXPECT_EQ(osd_show_icons, 255);
  click_box(OptP.osd_image_name_cb);
  EXPECT_EQ(VQXOption.OsdImageName, 1);
  click_box(OptP.osd_disable_cb);
  EXPECT_TRUE(osd_disable);
  EXPECT_TRUE(OptP.osd_disable_cb.checked);
  osd_disable = false;
  osd_show_speed = osd_show_icons = 6;
  VQXOption.OsdImageName = 0;
}

TEST_F(OptionPagesX, VqxBoxesSetTheirBitsAnd6301NeedsTheRom) {
  VQXOption.SpecificHacks = 0;
  VQXOption.StealthMode = 0;
  // Without the ROM the click must change neither the option nor the box.
  VQXConfig.HD6301RomOk = 0;
  VQXOption.HD6301Emu = 0;
  open_page(16);
  ASSERT_TRUE(OptP.hacks_cb.handle);
  click_box(OptP.hacks_cb);
  EXPECT_EQ(VQXOption.SpecificHacks, 1);
  click_box(OptP.emu_detect_cb);
  EXPECT_EQ(VQXOption.StealthMode, 1);
  click_box(OptP.hd6301_cb);
  EXPECT_EQ(VQXOption.HD6301Emu, 0);
  EXPECT_FALSE(OptP.hd6301_cb.checked);
  VQXOption.SpecificHacks = 0;
  VQXOption.StealthMode = 0;
}

TEST_F(OptionPagesX, VqxModelKeyClickAndDisplaySize) {
  // The key-click byte is at ST address 0x484, so the memory must reach past it. ST memory is
  // indexed downwards from its end, hence the negative offset.
  ASSERT_GT(make_Mem(1, 1), 0x484u);
  // Bits 0 to 2 are set. The click must clear bit 0 alone, giving 0x06, which shows that the
  // neighbouring bits survive.
  Mem_End_minus_1[-0x484] = 0x07;
  VQXOption.STModel = 3;  // the STF at 8 MHz has no item
  VQXOption.BorderSize = 0;
  open_page(16);
  ASSERT_TRUE(OptP.model_dd.handle);
  EXPECT_EQ(OptP.model_dd.current_item, 0) << "shown as STE";
  EXPECT_EQ(VQXOption.STModel, 3) << "and kept";
  EXPECT_TRUE(OptP.key_click_cb.checked);
  click_box(OptP.key_click_cb);
  EXPECT_EQ(Mem_End_minus_1[-0x484], 0x06) << "bit 0 of the ST's key-click byte";

  // Item 0 is already shown, so another model is picked first to make the return to 0 a real
  // change.
  pick(OptP.model_dd, 1);
  EXPECT_EQ(VQXOption.STModel, 1);
  pick(OptP.model_dd, 0);
  EXPECT_EQ(VQXOption.STModel, 0);

  // The display size shows in the window only with borders on, so border stays 1 until the size
  // has been put back.
  border = 1;
  Window root;
  int x, y;
  unsigned w0, h0, w1, h1, bw, depth;
  XGetGeometry(dpy, PlixWin, &root, &x, &y, &w0, &h0, &bw, &depth);
  pick(OptP.display_size_dd, 3);
  pump(200);
  EXPECT_EQ(VQXOption.BorderSize, 3);
  XGetGeometry(dpy, PlixWin, &root, &x, &y, &w1, &h1, &bw, &depth);
  EXPECT_GT(h1, h0) << "the bordered window grew";
  pick(OptP.display_size_dd, 0);
  border = 0;
  free_Mem();
}

// Screens of other widths, on servers of the tests' own.
class OptionPagesOwnScreen : public OptionPagesX {
protected:
  // Does nothing, so the shared server is not used. Each test calls Start with the screen size it
  // needs.
  void SetUp() override {}
  void Start(int w, int h)
  {
    own = std::make_unique<testx::OwnXvfb>(w, h, 24);
    ASSERT_FALSE(own->display().empty());
    StartGui(own->display().c_str());
  }
  void TearDown() override
  {
    // The base class still talks to the server while it cleans up, so the server is ended only
    // afterwards.
    OptionPagesX::TearDown();
    own.reset();
  }
  std::unique_ptr<testx::OwnXvfb> own;
};

TEST_F(OptionPagesOwnScreen, A640WideScreenRefusesEveryBorderPick) {
  Start(640, 480);
  // A fatal assertion inside Start returns from Start alone, so the test has to stop itself here.
  if (HasFatalFailure()) return;
  border = 0;
  FullScreen = false;
  open_page(1);
  ASSERT_EQ(monitor_width, 640);
  for (int item : {1, 2}) {
    pick(OptP.borders_dd, item);
    EXPECT_EQ(border, 0) << item;
    EXPECT_EQ(OptP.borders_dd.current_item, 0) << "the drop-down went back";
  }
}

TEST_F(OptionPagesOwnScreen, TheFullScreenPictureCoversTheScreenUntilAClick) {
  Start(1366, 768);
  if (HasFatalFailure()) return;
  brightness = contrast = 0;
  open_page(2);
  ASSERT_TRUE(OptP.brightness_but.handle);
  // The start values differ from the colours expected, so a screen grab that fails cannot pass the
  // checks.
  unsigned long left = 1, right = 0, bottom = 0;
  // Started before the click that opens the picture, because the steps must run while the picture
  // is up.
  xt::Script script(dpy, OptionBox.Handle, 150);
  script
      .then([&] {
        // An image of the root window includes the windows visible on it, so this reads what
        // really covers the screen.
        XImage* img = XGetImage(dpy, RootWindow(dpy, scr), 0, 0, 1366, 768, AllPlanes, ZPixmap);
        if (!img) return;
        left = XGetPixel(img, 2, 2);
        // 1366 / 16 gives 85, and 16 * 85 = 1360, so x = 1365 would count as strip 16 without the
        // limit to 15.
        right = XGetPixel(img, 1365, 2);  // past 16 strips of 85 pixels: still the last one
        bottom = XGetPixel(img, 1365, 767);
        XDestroyImage(img);
      })
      .then([&] {
        XTestFakeMotionEvent(dpy, scr, 700, 400, 0);
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XTestFakeButtonEvent(dpy, 1, False, 20);
      });
  script.start();
  click_centre(OptP.brightness_but);
  EXPECT_TRUE(script.done()) << "the click ended the picture";
  EXPECT_EQ(left, palette_table[0x000]);
  EXPECT_EQ(right, palette_table[0xFFF]);
  EXPECT_EQ(bottom, palette_table[0x00F]);
  // 272 is 16 strips of 17 pixels, the width used on the page.
  EXPECT_EQ(OptP.brightness_ig.IconWidth, 272) << "the page's image is back";
}

}  // namespace
