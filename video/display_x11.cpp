// The display output on the X server. The image is an MIT shared-memory XImage when the
// server has the extension and can attach the segment (method 4), else a plain XImage in
// client memory sent whole with each frame (method 3). Either is installed as draw_output, so
// the renderers draw straight into it. A shared-memory transfer is finished only when the
// server's completion event arrives; the image is not touched before that.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/core.h"
#include "cpu/cpu.h"
#include "core/options.h"
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "support/host.h"
#include "toolkit/toolkit.h"
#include "video/draw.h"
#include "video/osd.h"

namespace {

XImage* X_Img = nullptr;
XShmSegmentInfo Sharemem = {0, -1, reinterpret_cast<char*>(-1), False};
bool shm_attached = false;
TDrawOutput x_output;

int x_lock() { return Disp.Lock(); }
bool x_blit() { return Disp.Blit(); }
bool x_shows() { return Disp.Shows(); }
void x_surround() { Disp.Surround(); }
void x_letterbox() { Disp.DrawFullScreenLetterbox(); }

void x_store_colours(const TPalColour* colours, int n)
{
  if (XD && colormap && n > 0)
    XStoreColors(XD, colormap, reinterpret_cast<XColor*>(const_cast<TPalColour*>(colours)), n);
}

void enter_fullscreen() { Disp.ChangeToFullScreen(); }
void leave_fullscreen() { Disp.ChangeToWindowedMode(false); }

// The image size for the host screen and the border settings.
void surface_size(int* w, int* h)
{
  *w = 640;
  *h = 480;
  if (extended_monitor) {
    *w = monitor_width;
    *h = monitor_height;
  } else if (PlixaDisplay::BorderPossible()) {
    *w = (SideBorderSize + 160) * 4;
    *h = 460 + 2 * BottomBorderSize + (VQXOption.BorderSize == 3 ? 12 : 0);
  }
}

void install_output(int w, int h)
{
  x_output = TDrawOutput{};
  x_output.Pixels = reinterpret_cast<uint8_t*>(X_Img->data);
  x_output.Width = w;
  x_output.Height = h;
  x_output.LineLength = X_Img->bytes_per_line;
  x_output.BordersPossible = PlixaDisplay::BorderPossible();
  x_output.Lock = x_lock;
  x_output.Blit = x_blit;
  x_output.Shows = x_shows;
  x_output.Surround = x_surround;
  x_output.Letterbox = x_letterbox;
  x_output.StoreColours = x_store_colours;
  draw_output = &x_output;
  draw_forget_lines();
  display_enter_fullscreen = enter_fullscreen;
  display_leave_fullscreen = leave_fullscreen;
}

void shm_error(const char* text)
{
  Alert(Translation(text), Translation("SHM Error"), MB_ICONINFORMATION);
}

// Shows the unsupported-format message once.
void format_error(const XImage* img)
{
  if (Disp.DisplayErrorShown) return;
  Disp.DisplayErrorShown = true;
  EasyStr text = Translation("Sorry, your current screen mode is not supported by Plixa.");
  if (img->bits_per_pixel <= 32) {
    text += EasyStr("\n\n") +
            Translation("If you want you can e-mail us with the below text and we'll consider "
                        "adding support for it:") +
            "\n\n" +
            display_mode_bits(img->bits_per_pixel, img->red_mask, img->green_mask, img->blue_mask);
  }
  Alert(text, Translation("Display Error"), MB_ICONINFORMATION);
}

// The main window's size, asked of the server once and kept until the window changes
// (configure events and the shell's own resizes forget it): every frame's blit needs it.
Window size_win = 0;  // the window the size is of, 0 none known
int size_w = 0, size_h = 0;

void main_window_size(int* w, int* h)
{
  if (size_win != PlixWin) {
    XWindowAttributes wa;
    // Nothing is kept from a failed question (a window already gone): the placement refuses 0.
    if (!XGetWindowAttributes(XD, PlixWin, &wa)) {
      *w = *h = 0;
      return;
    }
    size_win = PlixWin;
    size_w = wa.width;
    size_h = wa.height;
  }
  *w = size_w;
  *h = size_h;
}

}  // namespace

void display_forget_window_size()
{
  size_win = 0;
  Disp.ShownTarget = 0;  // nor is what it shows known
}

namespace {

void image_ready(int w, int h)
{
  Disp.SurfaceWidth = w;
  Disp.SurfaceHeight = h;
  install_output(w, h);
  if (draw_grille_black < 4) draw_grille_black = 4;
  make_palette_table(brightness, contrast);
  palette_convert_all();
  if (BytesPerPixel == 1) palette_copy();
  palette_prepare(true);
}

}  // namespace

int PlixaDisplay::Init()
{
  Release();
  if (!FullScreen && XD) {
    monitor_width = GetScreenWidth();
    monitor_height = GetScreenHeight();
  }
  while (MethodIndex < 5 && Methods[MethodIndex] != 0) {
    const int m = Methods[MethodIndex++];
    if (m == DISPMETHOD_X && InitX()) return Method = DISPMETHOD_X;
    if (m == DISPMETHOD_XSHM && InitXSHM()) return Method = DISPMETHOD_XSHM;
  }
  return 0;
}

bool PlixaDisplay::InitX()
{
  if (!XD) return false;
  Release();
  const int scr = DefaultScreen(XD);
  const int depth = DefaultDepth(XD, scr);
  int w, h;
  surface_size(&w, &h);
  int bpp = (depth + 7) / 8;
  if (depth > 23) bpp = 4;
  X_Img = XCreateImage(XD, DefaultVisual(XD, scr), unsigned(depth), ZPixmap, 0, nullptr,
                       unsigned(w), unsigned(h), bpp * 8, 0);
  if (X_Img) {
    // Sized from the image's own line length, which the server's format may round up.
    X_Img->data = static_cast<char*>(std::calloc(size_t(X_Img->bytes_per_line) * size_t(h), 1));
    if (!X_Img->data) {
      XDestroyImage(X_Img);
      X_Img = nullptr;
    }
  }
  if (!X_Img) {
    Alert(Translation("Couldn't create XImage."), Translation("Display Error"), MB_ICONINFORMATION);
    return false;
  }
  BytesPerPixel = (X_Img->bits_per_pixel + 7) / 8;
  if (!CheckDisplayMode(X_Img->red_mask, X_Img->green_mask, X_Img->blue_mask)) {
    format_error(X_Img);
    Release();
    return false;
  }
  image_ready(w, h);
  return true;
}

bool PlixaDisplay::InitXSHM()
{
  if (!XD) return false;
  Release();
  if (!XShmQueryExtension(XD)) {
    shm_error("MIT shared memory extension not available.");
    return false;
  }
  const int scr = DefaultScreen(XD);
  int w, h;
  surface_size(&w, &h);
  X_Img = XShmCreateImage(XD, DefaultVisual(XD, scr), unsigned(DefaultDepth(XD, scr)), ZPixmap,
                          nullptr, &Sharemem, unsigned(w), unsigned(h));
  if (!X_Img) {
    shm_error("Couldn't create shared memory XImage.");
    return false;
  }
  // Only this user may read or write the picture.
  Sharemem.shmid = shmget(IPC_PRIVATE, size_t(X_Img->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
  if (Sharemem.shmid == -1) {
    shm_error("Couldn't allocate shared memory.");
    Release();
    return false;
  }
  Sharemem.shmaddr = static_cast<char*>(shmat(Sharemem.shmid, nullptr, 0));
  if (Sharemem.shmaddr == reinterpret_cast<char*>(-1)) {
    shm_error("Couldn't attach shared memory.");
    Release();
    return false;
  }
  X_Img->data = Sharemem.shmaddr;
  Sharemem.readOnly = False;
  XSync(XD, False);
  const int errors_before = XErrorCount;
  const bool attached = XShmAttach(XD, &Sharemem) != 0;
  XSync(XD, False);
  if (!attached || XErrorCount != errors_before) {
    shm_error("The X server couldn't attach the shared memory.");
    Release();
    return false;
  }
  shm_attached = true;
  SHMCompletion = XShmGetEventBase(XD) + ShmCompletion;
  BytesPerPixel = (X_Img->bits_per_pixel + 7) / 8;
  if (!CheckDisplayMode(X_Img->red_mask, X_Img->green_mask, X_Img->blue_mask)) {
    format_error(X_Img);
    Release();
    return false;
  }
  std::printf("Bytes per pixel=%d  Depth=%d\n", BytesPerPixel, X_Img->depth);
  image_ready(w, h);
  return true;
}

int PlixaDisplay::Lock()
{
  if (!XD || !X_Img) return 1;
  WaitForAsyncBlitToFinish();
  draw_mem = reinterpret_cast<unsigned char*>(X_Img->data);
  draw_line_length = X_Img->bytes_per_line;
  return 0;
}

bool PlixaDisplay::Placement(unsigned long* target, TBlitPlacement* p)
{
  const RECT& r = draw_blit_source_rect;
  const int pic_w = r.right - r.left, pic_h = r.bottom - r.top;
  if (FullScreen) {
    *target = XVM_FullWin;
    display_fullscreen_placement(fs_width, fs_height, r.left, r.top, pic_w, pic_h, p);
  } else {
    if (!PlixWin) return false;
    int win_w, win_h;
    main_window_size(&win_w, &win_h);
    *target = PlixWin;
    // The renderers fill at least the picture's rectangle.
    const int drawn_w = draw_blit_drawn_width > pic_w ? draw_blit_drawn_width : pic_w;
    if (!display_window_placement(win_w, win_h, r.left, r.top, pic_w, pic_h, drawn_w, p)) return false;
  }
  return p->W > 0 && p->H > 0 && *target;
}

bool PlixaDisplay::Shows()
{
  if (draw_image_unshown || !XD || !X_Img || !ShownTarget) return false;
  unsigned long target;
  TBlitPlacement p;
  return Placement(&target, &p) && target == ShownTarget &&
         std::memcmp(&p, &ShownPlace, sizeof p) == 0;
}

bool PlixaDisplay::Blit()
{
  if (!XD || !X_Img) return false;
  TBlitPlacement p;
  unsigned long target;
  if (!Placement(&target, &p)) return false;
  if (Method == DISPMETHOD_XSHM) {
    WaitForAsyncBlitToFinish();
    XShmPutImage(XD, target, DispGC, X_Img, p.SrcX, p.SrcY, p.DestX, p.DestY, unsigned(p.W),
                 unsigned(p.H), True);
    asynchronous_blit_in_progress = true;
    if (!DoAsyncBlit) WaitForAsyncBlitToFinish();
  } else {
    XPutImage(XD, target, DispGC, X_Img, p.SrcX, p.SrcY, p.DestX, p.DestY, unsigned(p.W),
              unsigned(p.H));
  }
  ShownTarget = target;
  ShownPlace = p;
  draw_image_unshown = false;
  // The machine has not run since its reset: the configuration panel over the picture.
  if (runstate && pc == rom_addr && p.W > 319 && p.H > 199) {
    osd_draw_reset_info(p.DestX, p.DestY, p.W, p.H);
    ShownTarget = 0;  // the window shows more than the image
  }
  XFlush(XD);
  return true;
}

// Sleeps on the connection until the transfer's completion event comes, for 20 ms at most (a
// server that never sends it must not stop the machine).
void PlixaDisplay::WaitForAsyncBlitToFinish()
{
  if (!asynchronous_blit_in_progress || !XD) return;
  XEvent ev;
  const uint32_t give_up = timeGetTime() + 20;
  // XCheckTypedEvent sends what is buffered, the transfer's request included, and reads what
  // has come.
  while (!XCheckTypedEvent(XD, SHMCompletion, &ev)) {
    if (WaitReadableUntil(ConnectionNumber(XD), false, give_up) == 0) break;
  }
  asynchronous_blit_in_progress = false;
}

void PlixaDisplay::Surround()
{
  // Without an image the window shows no picture to frame.
  if (FullScreen || !XD || !PlixWin || !X_Img) return;
  unsigned long target;
  TBlitPlacement p;
  if (!Placement(&target, &p)) return;
  int win_w, win_h;
  main_window_size(&win_w, &win_h);
  const int x = p.DestX - 2, y = p.DestY - 2, w = p.W + 4, h = p.H + 4;
  XSetForeground(XD, DispGC, BkCol);
  if (y > 20) XFillRectangle(XD, PlixWin, DispGC, 0, 20, unsigned(win_w), unsigned(y - 20));
  if (y + h < win_h)
    XFillRectangle(XD, PlixWin, DispGC, 0, y + h, unsigned(win_w), unsigned(win_h - y - h));
  if (x > 0) XFillRectangle(XD, PlixWin, DispGC, 0, y, unsigned(x), unsigned(h));
  if (x + w < win_w)
    XFillRectangle(XD, PlixWin, DispGC, x + w, y, unsigned(win_w - x - w), unsigned(h));
  // A sunken frame two pixels wide.
  XSetForeground(XD, DispGC, BorderDarkCol);
  XDrawLine(XD, PlixWin, DispGC, x, y, x + w - 1, y);
  XDrawLine(XD, PlixWin, DispGC, x, y, x, y + h - 1);
  XSetForeground(XD, DispGC, BlackCol);
  XDrawLine(XD, PlixWin, DispGC, x + 1, y + 1, x + w - 2, y + 1);
  XDrawLine(XD, PlixWin, DispGC, x + 1, y + 1, x + 1, y + h - 2);
  XSetForeground(XD, DispGC, WhiteCol);
  XDrawLine(XD, PlixWin, DispGC, x, y + h - 1, x + w - 1, y + h - 1);
  XDrawLine(XD, PlixWin, DispGC, x + w - 1, y, x + w - 1, y + h - 1);
  XSetForeground(XD, DispGC, BorderLightCol);
  XDrawLine(XD, PlixWin, DispGC, x + 1, y + h - 2, x + w - 2, y + h - 2);
  XDrawLine(XD, PlixWin, DispGC, x + w - 2, y + 1, x + w - 2, y + h - 2);
}

// The re-creation releases the old image, which forgets the method: it is set again, or a
// shared-memory image would go out as a plain one and the next change would do nothing.
void PlixaDisplay::ScreenChange()
{
  if (Method == DISPMETHOD_X) {
    if (InitX()) Method = DISPMETHOD_X;
    else Init();
  } else if (Method == DISPMETHOD_XSHM) {
    if (InitXSHM()) Method = DISPMETHOD_XSHM;
    else Init();
  }
}

int PlixaDisplay::RestoreSurfaces()
{
  ScreenChange();
  return 0;
}

void PlixaDisplay::Release()
{
  // A window made later may be given the same id.
  display_forget_window_size();
  draw_end();
  // The logo's buffers go with the image they were made for; also at exit.
  osd_free_plasma();
  if (draw_output == &x_output) draw_output = nullptr;
  x_output = TDrawOutput{};
  if (shm_attached && XD) {
    XSync(XD, False);
    XShmDetach(XD, &Sharemem);
    XSync(XD, False);
  }
  shm_attached = false;
  if (X_Img) {
    // The segment is not the image's own memory: XDestroyImage must not free it.
    if (Sharemem.shmaddr != reinterpret_cast<char*>(-1)) X_Img->data = nullptr;
    XDestroyImage(X_Img);
    X_Img = nullptr;
  }
  if (Sharemem.shmaddr != reinterpret_cast<char*>(-1)) shmdt(Sharemem.shmaddr);
  if (Sharemem.shmid != -1) shmctl(Sharemem.shmid, IPC_RMID, nullptr);
  Sharemem.shmaddr = reinterpret_cast<char*>(-1);
  Sharemem.shmid = -1;
  asynchronous_blit_in_progress = false;
  palette_remove();
  Method = DISPMETHOD_NONE;
}

int display_shm_id() { return Sharemem.shmid; }
