// The main window in this process on the test server: starting and stopping through its
// procedure, the program's own client messages against a foreign client's, the paste
// selection, and the GUI colours of an 8-bit screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "core/core.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "shell/standard_palette.h"
#include "toolkit/toolkit.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"
#include "harness/machine_power.h"
#include "harness/x_gui.h"
#include "harness/xtest_click.h"

namespace {

using Clock = std::chrono::steady_clock;

// Another client on the same server.
class Foreign {
public:
  Foreign() : dpy(XOpenDisplay(nullptr)) {}
  ~Foreign()
  {
    if (dpy) XCloseDisplay(dpy);
  }
  void Send(const char* type, long l0 = 0)
  {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = PlixWin;
    ev.xclient.message_type = XInternAtom(dpy, type, False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = l0;
    XSendEvent(dpy, PlixWin, False, 0, &ev);
    XFlush(dpy);
  }
  Display* dpy;
};

XEvent key(int type, int keycode)
{
  XEvent ev{};
  ev.xkey.type = type;
  ev.xkey.display = XD;
  ev.xkey.window = PlixWin;
  ev.xkey.keycode = unsigned(keycode);
  return ev;
}

TEST(MainWindow, ARunClickStartsThroughTheRunMessage) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  EXPECT_EQ(FullScreenBut.handle != 0, PlixaDisplay::CanGoToFullScreen())
      << "the Fullscreen button exists only with the video-mode extension";
  Window child;
  int rx, ry;
  XTranslateCoordinates(XD, PlixWin, DefaultRootWindow(XD), 10, 10, &rx, &ry, &child);
  XTestFakeMotionEvent(XD, DefaultScreen(XD), rx, ry, 0);
  XTestFakeButtonEvent(XD, 1, True, 0);
  XTestFakeButtonEvent(XD, 1, False, 20);
  XFlush(XD);
  EXPECT_EQ(gui.Pump(2000), 3);
  EXPECT_FALSE(RunMessagePosted);
}

TEST(MainWindow, AForeignRunMessageIsIgnored) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  Foreign other;
  ASSERT_NE(other.dpy, nullptr);
  const struct {
    int runstate;
  } cases[] = {{2}, {0}};
  for (const auto& c : cases) {
    runstate = c.runstate;
    other.Send("PlixaRun");
    EXPECT_EQ(gui.Pump(300), 0) << "started by another client";
    EXPECT_EQ(runstate, c.runstate) << "stopped by another client";
  }
  // Our own, for comparison: it stops a running machine.
  runstate = 0;
  PostRunMessage();
  gui.Pump(300);
  EXPECT_EQ(runstate, 1);
}

TEST(MainWindow, PauseShiftPauseAndF12) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  ASSERT_NE(Key_Pause, 0) << "the server's keymap has no Pause key";
  SetKeyState(VK_LSHIFT, false);
  const struct {
    const char* name;
    int keycode, runstate;
    bool shift;
    int result_on_release, runstate_after, mousemode_after;
    bool posted;
  } cases[] = {
      {"Pause while stopped starts", Key_Pause, 2, false, 3, 2, 0, false},
      {"Shift+Pause while running stops", Key_Pause, 0, true, 0, 1, 0, false},
      {"Pause while running toggles the capture", Key_Pause, 0, false, 0, 0, 1, false},
      {"F12 while running stops", VK_F12, 0, false, 0, 1, 0, false},
      {"F12 while stopped asks for a start", VK_F12, 2, false, 0, 2, 0, true},
  };
  for (const auto& c : cases) {
    runstate = c.runstate;
    RunMessagePosted = false;
    SetPlixMouseMode(0);
    if (c.shift) SetKeyState(VK_LSHIFT, true);
    XEvent press = key(KeyPress, c.keycode), release = key(KeyRelease, c.keycode);
    EXPECT_EQ(PlixWinProc(nullptr, PlixWin, &press), 0) << c.name << ": acted on the press";
    EXPECT_EQ(PlixWinProc(nullptr, PlixWin, &release), c.result_on_release) << c.name;
    EXPECT_EQ(runstate, c.runstate_after) << c.name;
    EXPECT_EQ(plix_mousemode, c.mousemode_after) << c.name;
    EXPECT_EQ(RunMessagePosted, c.posted) << c.name;
    SetKeyState(VK_LSHIFT, false);
  }
  SetPlixMouseMode(0);
}

TEST(MainWindow, TheCapturedPointerIsReadEachFrame) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  runstate = 0;
  SetPlixMouseMode(1);
  XSync(XD, False);
  Window child;
  int rx, ry;
  XTranslateCoordinates(XD, PlixWin, DefaultRootWindow(XD), window_mouse_centre_x + 7,
                        window_mouse_centre_y - 3, &rx, &ry, &child);
  XTestFakeMotionEvent(XD, DefaultScreen(XD), rx, ry, 0);
  XTestFakeButtonEvent(XD, 3, True, 0);
  XSync(XD, False);
  while (PeekEvent() != 2) {
  }
  EXPECT_EQ(host_pointer_x, window_mouse_centre_x + 7);
  EXPECT_EQ(host_pointer_y, window_mouse_centre_y - 3);
  EXPECT_TRUE(host_mouse_button[1]) << "right button";
  EXPECT_FALSE(host_mouse_button[0]);
  XTestFakeButtonEvent(XD, 3, False, 0);
  XSync(XD, False);
  runstate = 2;
  SetPlixMouseMode(0);
  while (PeekEvent() != 2) {
  }
  host_mouse_button[1] = false;
}

TEST(MainWindow, ThePointerOnAnotherScreenReadsAsTheCaptureCentre) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  ASSERT_GT(ScreenCount(XD), 1);
  window_mouse_centre_x = 164;
  window_mouse_centre_y = 124;
  XWarpPointer(XD, None, RootWindow(XD, 1), 0, 0, 0, 0, 10, 10);
  XSync(XD, False);
  POINT pt{-1, -1};
  GetCursorPos(&pt);
  EXPECT_EQ(pt.x, 164);
  EXPECT_EQ(pt.y, 124);
  Window child;
  int rx, ry;
  XTranslateCoordinates(XD, PlixWin, DefaultRootWindow(XD), 30, 40, &rx, &ry, &child);
  XWarpPointer(XD, None, DefaultRootWindow(XD), 0, 0, 0, 0, rx, ry);
  XSync(XD, False);
  GetCursorPos(&pt);
  EXPECT_EQ(pt.x, 30);
  EXPECT_EQ(pt.y, 40);
}

TEST(MainWindow, ExposureWithoutAPictureAndResizes) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  XClearArea(XD, PlixWin, 0, 0, 0, 0, True);
  gui.Pump(300);
  XImage* img = XGetImage(XD, PlixWin, 0, 0, 324, 224, AllPlanes, ZPixmap);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(XGetPixel(img, 100, 120), BlackCol) << "no picture: black";
  EXPECT_EQ(XGetPixel(img, 170, 5), BkCol) << "tool bar background between the buttons";
  XDestroyImage(img);
  // Doubled output once the window is large enough, and back.
  const struct {
    int w, h;
    bool can;
  } cases[] = {{700, 500, true}, {643, 500, false}, {644, 424, true}, {644, 423, false}};
  for (const auto& c : cases) {
    XResizeWindow(XD, PlixWin, unsigned(c.w), unsigned(c.h));
    XSync(XD, False);
    gui.Pump(300);
    EXPECT_EQ(CanUse_400, c.can) << c.w << "x" << c.h;
  }
  CanUse_400 = false;
}

TEST(MainWindow, OnlyAnotherClientsWindowHoldsTheFocus) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  Foreign other;
  const Window theirs = XCreateSimpleWindow(other.dpy, DefaultRootWindow(other.dpy), 400, 0, 50,
                                            50, 0, 0, 0);
  XMapWindow(other.dpy, theirs);
  XSync(other.dpy, False);
  const struct {
    const char* name;
    Window focus;
    bool elsewhere;
  } cases[] = {
      {"our window", PlixWin, false},
      {"a child of ours", RunBut.handle, false},
      {"nobody (follows the pointer)", PointerRoot, false},
      {"another client's window", theirs, true},
  };
  for (const auto& c : cases) {
    XSetInputFocus(XD, c.focus, RevertToPointerRoot, CurrentTime);
    XSync(XD, False);
    EXPECT_EQ(FocusHeldElsewhere(), c.elsewhere) << c.name;
    EXPECT_EQ(GUICanGetKeys(), !c.elsewhere) << c.name;
  }
  XDestroyWindow(other.dpy, theirs);
  XSync(other.dpy, False);
}

// The plain-image display output with a white 320 x 200 picture to blit; false when it failed.
bool white_picture()
{
  Disp.SetMethods(DISPMETHOD_X, 0);
  testing::internal::CaptureStdout();
  const int method = Disp.Init();
  testing::internal::GetCapturedStdout();
  if (method != DISPMETHOD_X) return false;
  std::memset(draw_output->Pixels, 0xFF, size_t(draw_output->LineLength) * 200);
  draw_blit_source_rect = {0, 0, 320, 200};
  return true;
}

TEST(MainWindow, ThePictureSitsInASunkenFrame) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  ASSERT_TRUE(white_picture());
  XClearArea(XD, PlixWin, 0, 0, 0, 0, True);
  gui.Pump(300);
  XImage* img = XGetImage(XD, PlixWin, 0, 0, 324, 224, AllPlanes, ZPixmap);
  ASSERT_NE(img, nullptr);
  const struct {
    const char* name;
    int x, y;
    unsigned long colour;
  } cases[] = {
      {"outer top", 100, 20, BorderDarkCol},    {"outer left", 0, 100, BorderDarkCol},
      {"inner top", 100, 21, BlackCol},         {"inner left", 1, 100, BlackCol},
      {"outer bottom", 100, 223, WhiteCol},     {"outer right", 323, 100, WhiteCol},
      {"inner bottom", 100, 222, BorderLightCol}, {"inner right", 322, 100, BorderLightCol},
      {"picture", 160, 120, 0xFFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(XGetPixel(img, c.x, c.y) & 0xFFFFFF, c.colour) << c.name;
  XDestroyImage(img);
  Disp.Release();
}

// The blit keeps the window's size between frames: a resize by someone else reaches it
// through the configure event, and the picture is centred in the new size.
TEST(MainWindow, ThePictureFollowsTheWindowThroughResizes) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  ASSERT_TRUE(white_picture());
  const uint32_t red = 0xFF0000;  // the top-left pixel
  std::memcpy(draw_output->Pixels, &red, 4);
  ASSERT_TRUE(Disp.Blit());
  // Sizes too small for the doubled picture, so nothing redraws the image meanwhile.
  const struct {
    int w, h, corner_x, corner_y;
  } cases[] = {{643, 500, 161, 160}, {400, 300, 40, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    XResizeWindow(XD, PlixWin, unsigned(c.w), unsigned(c.h));
    XSync(XD, False);
    gui.Pump(300);
    ASSERT_TRUE(Disp.Blit());
    XSync(XD, False);
    XImage* img = XGetImage(XD, PlixWin, 0, 0, unsigned(c.w), unsigned(c.h), AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(XGetPixel(img, c.corner_x, c.corner_y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(XGetPixel(img, c.corner_x + 319, c.corner_y + 199) & 0xFFFFFF, 0xFFFFFFu);
    XDestroyImage(img);
  }
  CanUse_400 = false;
  Disp.Release();
}

// The main window's pixel at (X, Y) as 0xRRGGBB, once everything asked of the server is done;
// 0x123456 when it cannot be read.
unsigned long main_window_pixel(int x, int y)
{
  XSync(XD, False);
  XImage* img = XGetImage(XD, PlixWin, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!img) return 0x123456;
  const unsigned long v = XGetPixel(img, 0, 0) & 0xFFFFFF;
  XDestroyImage(img);
  return v;
}

// The window keeps the picture it was sent. Here it is painted over behind the display's
// back, so a frame end that sends nothing leaves it black: one that changed nothing sends
// nothing, while a frame that wrote into the image or moved the picture sends it again.
TEST(MainWindow, TheFrameEndSendsOnlyAPictureTheWindowLacks) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  ASSERT_TRUE(white_picture());
  ASSERT_TRUE(Disp.Blit());
  const struct {
    const char* name;
    void (*change)();
    bool sent;
  } cases[] = {
      {"nothing changed", [] {}, false},
      {"the image written", [] { draw_forget_lines(); }, true},
      {"nothing changed since", [] {}, false},
      {"the picture moved in the image", [] { draw_blit_source_rect = {0, 16, 320, 216}; }, true},
  };
  for (const auto& c : cases) {
    XSetForeground(XD, DispGC, BlackCol);
    XFillRectangle(XD, PlixWin, DispGC, 2, 22, 320, 200);
    c.change();
    draw_blit_frame();
    EXPECT_EQ(main_window_pixel(160, 120) == 0xFFFFFF, c.sent) << c.name;
  }
  Disp.Release();
}

// The running machine's picture in the window: after a run of still frames, which leave the
// window as it is, a change to the screen memory is drawn and sent with its frame.
TEST(MainWindow, AScreenChangeAfterStillFramesReachesTheWindow) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  power::power_on_machine();
  xbios2 = 0x10000;  // a screen of zeros that the ROM leaves alone
  STpal[0] = 0x000;
  STpal[1] = 0x777;
  palette_convert_all();
  border = 0;
  osd_disable = true;  // the run start's messages would write over the picture
  Disp.SetMethods(DISPMETHOD_XSHM, DISPMETHOD_X, 0);
  testing::internal::CaptureStdout();
  ASSERT_NE(Disp.Init(), 0);
  testing::internal::GetCapturedStdout();
  init_screen();
  draw_begin();
  auto first_pixel = [] { return main_window_pixel(Disp.ShownPlace.DestX, Disp.ShownPlace.DestY); };
  power::run_frames(20);
  EXPECT_TRUE(Disp.Shows()) << "a still frame left the picture to send";
  EXPECT_EQ(first_pixel(), 0u);
  power::write_ram_long(0x10000, 0xFFFF0000);  // the first 16 pixels in colour 1
  power::run_frames(2);
  EXPECT_EQ(first_pixel(), PCpal[1] & 0xFFFFFF) << "the changed screen never reached the window";
  Disp.Release();
  power::power_off();
  border = 2;
  osd_disable = false;
}

TEST(MainWindow, PauseWhenInactiveHoldsTheFrameUntilAStop) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  runstate = 0;
  PauseWhenInactive = true;
  bAppActive = true;
  EXPECT_FALSE(GUIPauseWhenInactive()) << "held while active";
  bAppActive = false;
  // A stop request arrives while it waits, as a handler would make it.
  gwk::set_timer(PlixWin, 77, 100, [](void*, Window, int) {
    runstate = 1;
    return 1;
  }, nullptr);
  const auto start = Clock::now();
  EXPECT_TRUE(GUIPauseWhenInactive());
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(90));
  EXPECT_EQ(runstate, 1);
  PauseWhenInactive = false;
  bAppActive = true;
}

TEST(MainWindow, XErrorsArePrintedAndTheProgramGoesOn) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  XSetErrorHandler(HandleXError);
  const int before = XErrorCount;
  testing::internal::CaptureStdout();
  XDestroyWindow(XD, 0x7FFFFFF);  // no such window
  XSync(XD, False);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(XErrorCount, before + 1);
  EXPECT_EQ(out.rfind("X Error, oh dear, things may be going wrong.\n", 0), 0u) << out;
  EXPECT_NE(out.find("BadWindow"), std::string::npos) << out;
  EXPECT_TRUE(SetForegroundWindow(PlixWin, CurrentTime));
  EXPECT_FALSE(SetForegroundWindow(0, CurrentTime));
  XEvent ev{};
  ev.xany.type = Expose;
  ev.xany.window = DefaultRootWindow(XD);
  EXPECT_EQ(ProcessEvent(&ev), 0) << "a window without a procedure";
  XSetErrorHandler(nullptr);
}

TEST(MainWindow, LoadSnapShotOnlyWhileOursIsPending) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  Foreign other;
  runstate = 0;
  LoadSnapShotPending = false;
  other.Send("PlixaLoadSnapShot", 200);
  gui.Pump(300);
  EXPECT_EQ(runstate, 0) << "a foreign load request stopped the machine";
  LoadSnapShotPending = true;
  other.Send("PlixaLoadSnapShot", 200);
  gui.Pump(300);
  EXPECT_EQ(runstate, 1) << "our pending load waits for the stop";
  EXPECT_TRUE(LoadSnapShotPending);
  runstate = 2;
  gui.Pump(300);
  EXPECT_FALSE(LoadSnapShotPending) << "the re-sent request was taken once stopped";
}

TEST(MainWindow, ASelectionOnlyAnswersOurOwnRequest) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  Foreign other;
  const Atom prop = XInternAtom(other.dpy, "CUT_BUFFER0", False);
  const auto send_selection = [&](const char* text) {
    XChangeProperty(other.dpy, PlixWin, prop, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
    XEvent ev{};
    ev.xselection.type = SelectionNotify;
    ev.xselection.requestor = PlixWin;
    ev.xselection.selection = XA_PRIMARY;
    ev.xselection.target = XA_STRING;
    ev.xselection.property = prop;
    XSendEvent(other.dpy, PlixWin, False, 0, &ev);
    XFlush(other.dpy);
  };
  PasteText = "";
  PasteRequestPending = false;
  send_selection("typed by someone else");
  gui.Pump(300);
  EXPECT_STREQ(PasteText.c_str(), "") << "text nobody asked for was typed";
  PasteRequestPending = true;
  send_selection("asked for");
  gui.Pump(300);
  EXPECT_STREQ(PasteText.c_str(), "asked for");
  EXPECT_FALSE(PasteRequestPending);
  PasteText = "";
}

TEST(MainWindow, EightBitScreenUsesTheProgramsColormap) {
  const std::string server = std::string(std::getenv("DISPLAY")) + ".2";
  Gui gui(server.c_str());
  ASSERT_TRUE(gui.ok);
  ASSERT_EQ(DefaultDepth(XD, DefaultScreen(XD)), 8);
  EXPECT_EQ(BkCol, 13u);
  EXPECT_EQ(WhiteCol, 255u);
  EXPECT_EQ(BorderDarkCol, 254u);
  ASSERT_NE(colormap, 0u);
  XColor c;
  c.pixel = 13;
  XQueryColor(XD, colormap, &c);
  EXPECT_EQ(c.red >> 8, 0xC0);
  EXPECT_EQ(c.green >> 8, 0xC0);
  EXPECT_EQ(c.blue >> 8, 0xC0);
  c.pixel = 247;
  XQueryColor(XD, colormap, &c);
  EXPECT_EQ((c.red >> 8) << 16 | (c.green >> 8) << 8 | c.blue >> 8, 0x0000C0);
  EXPECT_EQ(logpal[13], -1) << "the emulation may take a GUI colour";
  EXPECT_EQ(gwk::col_sel_back, 247u);
  // Every colour of the program's own shows at its entry, none hidden under another's.
  for (const StandardColour& e : standard_palette) {
    c.pixel = unsigned(e.index);
    XQueryColor(XD, colormap, &c);
    EXPECT_EQ(uint32_t((c.red >> 8) << 16 | (c.green >> 8) << 8 | c.blue >> 8), e.colour) << "entry " << e.index;
    EXPECT_EQ(logpal[e.index], -1) << "entry " << e.index;
  }
}

// The paste button's right click opens the Delay menu below it, the current delay marked; a
// choice sets the frames per pasted character, and the button ends unchecked with nothing to
// paste, chosen or not.
TEST(MainWindow, PasteDelayMenuSetsThePasteSpeed) {
  Gui gui;
  ASSERT_TRUE(gui.ok);
  PasteText = "";
  PasteSpeed = 2;
  // The menu's rows as drawn: the middle of each row's left end (clear of the frame), where
  // the current delay has its tick.
  auto row_marks = [](Window menu, unsigned w, unsigned h) {
    std::vector<std::string> rows;
    XImage* img = XGetImage(XD, menu, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!img) return rows;
    const int row_h = int(h) / 11, mark_w = int(w) < 24 ? int(w) : 24;
    for (int i = 0; i < 11; i++) {
      std::string r;
      for (int y = i * row_h + row_h / 4; y < i * row_h + 3 * row_h / 4; y++)
        for (int x = 2; x < mark_w; x++) r += std::to_string(XGetPixel(img, x, y)) + ",";
      rows.push_back(r);
    }
    XDestroyImage(img);
    return rows;
  };
  const struct {
    int item;  // -1: a press outside the menu
    int speed_after;
  } cases[] = {{4, 5}, {0, 1}, {10, 11}, {-1, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    xtest_click(XD, PasteBut.handle, 5, 5, 3);
    gui.Pump(300);
    ASSERT_NE(gwk::popup_active, 0u) << "no menu opened";
    EXPECT_TRUE(PasteBut.checked);
    Window root;
    int mx, my;
    unsigned mw, mh, bw, depth;
    ASSERT_TRUE(XGetGeometry(XD, gwk::popup_active, &root, &mx, &my, &mw, &mh, &bw, &depth));
    int bx, by;
    Window child;
    XTranslateCoordinates(XD, PasteBut.handle, root, 0, 0, &bx, &by, &child);
    EXPECT_GE(my, by + PasteBut.h - 1) << "opened below the button";
    // Only the current delay's row is marked: every other row looks like the others.
    const std::vector<std::string> rows = row_marks(gwk::popup_active, mw, mh);
    ASSERT_EQ(rows.size(), 11u);
    const int marked = PasteSpeed - 1, plain = marked == 0 ? 1 : 0;
    for (int i = 0; i < 11; i++) {
      if (i == marked) EXPECT_NE(rows[i], rows[plain]) << "no tick on delay " << i;
      else EXPECT_EQ(rows[i], rows[plain]) << "a mark on delay " << i;
    }
    if (c.item >= 0)
      xtest_click(XD, gwk::popup_active, int(mw) / 2, int(mh) * (2 * c.item + 1) / 22);
    else
      xtest_click(XD, PlixWin, 300, 200);
    gui.Pump(300);
    EXPECT_EQ(gwk::popup_active, 0u);
    EXPECT_EQ(PasteSpeed, c.speed_after);
    EXPECT_FALSE(PasteBut.checked);
  }
  PasteSpeed = 2;
}

}  // namespace
