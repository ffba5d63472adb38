// The X11 display output on real servers: the shared-memory image at 24 and 16 bits, the plain
// image on a server without the extension, and the picture as the window shows it.
#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness/cpu_time.h"
#include "harness/own_xvfb.h"
#include "shell/shell.h"
#include "support/host.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"

namespace {

// The program's display on SERVER (null: DISPLAY), with a plain window as the main window.
class DisplayOn {
public:
  explicit DisplayOn(const char* server)
  {
    XD = XOpenDisplay(server);
    if (!XD) return;
    const int scr = DefaultScreen(XD);
    PlixWin = XCreateSimpleWindow(XD, RootWindow(XD, scr), 0, 0, 324, 224, 0, 0, 0);
    DispGC = XCreateGC(XD, PlixWin, 0, nullptr);
    XMapWindow(XD, PlixWin);
    XSync(XD, False);
  }
  ~DisplayOn()
  {
    Disp.Release();
    if (!XD) return;
    XFreeGC(XD, DispGC);
    XDestroyWindow(XD, PlixWin);
    XCloseDisplay(XD);
    XD = nullptr;
    PlixWin = 0;
    DispGC = nullptr;
  }
};

// Init with METHOD alone, its messages kept off the test's output: the method that worked.
int init_only(int method)
{
  Disp.SetMethods(method, 0);
  testing::internal::CaptureStdout();
  const int m = Disp.Init();
  testing::internal::GetCapturedStdout();
  return m;
}

// 0 when the segment is gone or marked for removal once the last user detaches.
bool segment_live(int id)
{
  shmid_ds ds;
  if (shmctl(id, IPC_STAT, &ds) != 0) return false;
  return !(ds.shm_perm.mode & SHM_DEST);
}

TEST(XDisplayOutput, SharedMemoryImageAt24And16And8Bits) {
  testx::OwnXvfb own16(640, 480, 16);
  ASSERT_FALSE(own16.display().empty()) << "no 16-bit server";
  // The shared server's third screen has 8 bits.
  const std::string eight = std::string(std::getenv("DISPLAY")) + ".2";
  const struct {
    const char* server;
    int bytes;
  } cases[] = {{nullptr, 4}, {own16.display().c_str(), 2}, {eight.c_str(), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server ? c.server : "shared server");
    DisplayOn on(c.server);
    ASSERT_NE(XD, nullptr);
    Disp.SetMethods(DISPMETHOD_XSHM, DISPMETHOD_X, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Disp.Init(), DISPMETHOD_XSHM);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(BytesPerPixel, c.bytes);
    EXPECT_FALSE(rgb555);
    ASSERT_NE(draw_output, nullptr);
    EXPECT_GE(draw_output->LineLength, draw_output->Width * c.bytes);
    const int id = display_shm_id();
    ASSERT_GE(id, 0);
    shmid_ds ds;
    ASSERT_EQ(shmctl(id, IPC_STAT, &ds), 0);
    EXPECT_EQ(ds.shm_perm.mode & 0777, 0600u) << "others may read the picture";
    Disp.Release();
    EXPECT_FALSE(segment_live(id)) << "segment left behind";
    EXPECT_EQ(draw_output, nullptr);
  }
}

TEST(XDisplayOutput, WithoutTheExtensionThePlainImageIsUsed) {
  testx::OwnXvfb own(640, 480, 24, "-extension MIT-SHM");
  ASSERT_FALSE(own.display().empty());
  DisplayOn on(own.display().c_str());
  ASSERT_NE(XD, nullptr);
  Disp.SetMethods(DISPMETHOD_XSHM, DISPMETHOD_X, 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Disp.Init(), DISPMETHOD_X);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("SHM Error: MIT shared memory extension not available."), std::string::npos)
      << out;
  EXPECT_EQ(display_shm_id(), -1);
  ASSERT_NE(draw_output, nullptr);
  EXPECT_EQ(draw_output->LineLength % 4, 0);
}

// A picture drawn into the image arrives centred below the tool bar, for either method.
TEST(XDisplayOutput, BlitPutsThePictureBelowTheToolBar) {
  for (int method : {DISPMETHOD_XSHM, DISPMETHOD_X}) {
    SCOPED_TRACE(method);
    DisplayOn on(nullptr);
    ASSERT_NE(XD, nullptr);
    ASSERT_EQ(init_only(method), method);
    // A 320 x 200 picture: white, with a red pixel at its corner.
    for (int y = 0; y < 200; y++)
      for (int x = 0; x < 320; x++) {
        uint32_t v = (x == 0 && y == 0) ? 0xFF0000 : 0xFFFFFF;
        std::memcpy(draw_output->Pixels + y * draw_output->LineLength + x * 4, &v, 4);
      }
    draw_blit_source_rect = {0, 0, 320, 200};
    ASSERT_TRUE(Disp.Blit());
    XSync(XD, False);
    XImage* img = XGetImage(XD, PlixWin, 0, 0, 324, 224, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(XGetPixel(img, 2, 22) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(XGetPixel(img, 321, 221) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(XGetPixel(img, 1, 21) & 0xFFFFFF, 0xFFFFFFu) << "the frame was overdrawn";
    XDestroyImage(img);
  }
}

// A screen change re-creates the image for the method in use and keeps using that method, the
// next change included.
TEST(XDisplayOutput, ScreenChangeKeepsTheMethod) {
  for (int method : {DISPMETHOD_XSHM, DISPMETHOD_X}) {
    SCOPED_TRACE(method);
    DisplayOn on(nullptr);
    ASSERT_NE(XD, nullptr);
    ASSERT_EQ(init_only(method), method);
    const int segment = display_shm_id();
    testing::internal::CaptureStdout();
    for (int change = 0; change < 2; change++) {
      Disp.ScreenChange();
      EXPECT_EQ(Disp.Method, method) << "change " << change;
      EXPECT_NE(draw_output, nullptr);
    }
    testing::internal::GetCapturedStdout();
    if (method == DISPMETHOD_XSHM) {
      EXPECT_NE(display_shm_id(), segment) << "the image was not made again";
      draw_blit_source_rect = {0, 0, 320, 200};
      Disp.DoAsyncBlit = true;
      ASSERT_TRUE(Disp.Blit());
      EXPECT_TRUE(Disp.asynchronous_blit_in_progress) << "the picture went out as a plain image";
      Disp.WaitForAsyncBlitToFinish();
      Disp.DoAsyncBlit = false;
    }
  }
}

// The shared-memory transfer's completion is awaited asleep on the connection and taken off
// the queue; one that never comes is given up after 20 ms.
TEST(XDisplayOutput, SharedMemoryCompletionIsAwaitedAsleep) {
  DisplayOn on(nullptr);
  ASSERT_NE(XD, nullptr);
  ASSERT_EQ(init_only(DISPMETHOD_XSHM), DISPMETHOD_XSHM);
  draw_blit_source_rect = {0, 0, 320, 200};
  Disp.DoAsyncBlit = true;  // the wait is left to the next transfer or lock
  ASSERT_TRUE(Disp.Blit());
  EXPECT_TRUE(Disp.asynchronous_blit_in_progress);
  Disp.WaitForAsyncBlitToFinish();
  EXPECT_FALSE(Disp.asynchronous_blit_in_progress);
  XEvent ev;
  XSync(XD, False);
  EXPECT_FALSE(XCheckTypedEvent(XD, Disp.SHMCompletion, &ev)) << "the completion was left queued";

  Disp.asynchronous_blit_in_progress = true;  // a transfer whose completion never comes
  const uint32_t start = timeGetTime();
  const double cpu0 = cpu_ms();
  Disp.WaitForAsyncBlitToFinish();
  const double cpu = cpu_ms() - cpu0;
  const uint32_t took = timeGetTime() - start;
  Disp.DoAsyncBlit = false;
  EXPECT_FALSE(Disp.asynchronous_blit_in_progress);
  EXPECT_GE(took, 19u);
  // Generous: a host however loaded ends a 20 ms wait long before; a wait never given up does not.
  EXPECT_LT(took, 10000u) << "the wait was not given up";
  EXPECT_LT(cpu, 10.0) << "the wait kept the processor busy";
}

// The on-screen display drawn into the real image reaches the window in the server's own
// colours: the fast-forward icon is pure green at 24 and at 16 bits.
TEST(XDisplayOutput, OnScreenDisplayInTheServersColours) {
  testx::OwnXvfb own16(640, 480, 16);
  ASSERT_FALSE(own16.display().empty()) << "no 16-bit server";
  for (const char* server : {static_cast<const char*>(nullptr), own16.display().c_str()}) {
    SCOPED_TRACE(server ? server : "shared server");
    DisplayOn on(server);
    ASSERT_NE(XD, nullptr);
    Disp.SetMethods(DISPMETHOD_XSHM, DISPMETHOD_X, 0);
    testing::internal::CaptureStdout();
    ASSERT_NE(Disp.Init(), 0);
    testing::internal::GetCapturedStdout();
    for (int y = 0; y < 200; y++) std::memset(draw_output->Pixels + y * draw_output->LineLength, 0, 320 * BytesPerPixel);
    draw_blit_source_rect = {0, 0, 320, 200};
    draw_mem = draw_output->Pixels;
    draw_line_length = draw_output->LineLength;
    osd_routines_init();
    osd_show_icons = 6;
    fast_forward = 1;
    osd_draw_begin();
    osd_draw();
    osd_draw_end();
    fast_forward = 0;
    ASSERT_TRUE(Disp.Blit());
    XSync(XD, False);
    XImage* img = XGetImage(XD, PlixWin, 0, 0, 324, 224, AllPlanes, ZPixmap);
    ASSERT_NE(img, nullptr);
    // Row 11 of the icon, inside the first triangle; the icon's corner 29 pixels in.
    const unsigned long v = XGetPixel(img, 2 + 320 - 29 + 5, 22 + 200 - 29 + 11);
    EXPECT_EQ(v & img->green_mask, img->green_mask) << std::hex << v;
    EXPECT_EQ(v & (img->red_mask | img->blue_mask), 0u) << std::hex << v;
    EXPECT_EQ(XGetPixel(img, 2 + 10, 22 + 10) & (img->red_mask | img->green_mask | img->blue_mask), 0u)
        << "the picture elsewhere stays black";
    XDestroyImage(img);
  }
}

TEST(XDisplayOutput, TheTestServerHasNoFullScreenExtensionButTheCheckIsSafe) {
  EXPECT_FALSE(PlixaDisplay::CanGoToFullScreen()) << "no display";
  DisplayOn on(nullptr);
  ASSERT_NE(XD, nullptr);
  // Xvfb may or may not carry the video-mode extension; either answer is fine, and entering
  // full screen must not disturb the window mode when it is missing.
  if (!PlixaDisplay::CanGoToFullScreen()) {
    Disp.ChangeToFullScreen();
    EXPECT_FALSE(FullScreen);
  }
}

}  // namespace
