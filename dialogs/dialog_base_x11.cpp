// The window half of the dialog base: every tool window opens centred on the screen, carries
// the program's icon group and hands its events to its dialog's procedure.
#include <X11/Xlib.h>

#include "dialogs/dialog_base.h"
#include "shell/shell_x11.h"
#include "toolkit/toolkit.h"

bool TPlixDialog::StandardShow(int w, int h, const char* caption, int icon, long event_mask,
                               PLIX_DIALOG_PROC proc, bool resizable)
{
  if (!XD) return true;
  XSetWindowAttributes swa;
  swa.background_pixel = BkCol;
  swa.backing_store = NotUseful;
  unsigned long mask = CWBackPixel | CWBackingStore;
  if (colormap) {
    swa.colormap = colormap;
    mask |= CWColormap;
  }
  Handle = XCreateWindow(XD, DefaultRootWindow(XD), (GetScreenWidth() - w) / 2,
                         (GetScreenHeight() - h) / 2, unsigned(w), unsigned(h), 0, CopyFromParent,
                         InputOutput, CopyFromParent, mask, &swa);
  if (!Handle) return true;
  XSetWMProtocols(XD, Handle, &gwk::XA_WM_DELETE_WINDOW, 1);
  if (!resizable) unix_non_resizable_window(XD, Handle);
  IconPixmap = Ico16.CreateIconPixmap(icon, DispGC);
  IconMaskPixmap = Ico16.CreateMaskBitmap(icon);
  // The main window leads the group, so a window manager keeps the tool windows with it.
  SetWindowHints(XD, Handle, true, NormalState, IconPixmap, IconMaskPixmap, PlixWin, false);
  XStoreName(XD, Handle, caption);
  XSelectInput(XD, Handle, event_mask);
  SetProp(XD, Handle, cWinProc, reinterpret_cast<unsigned long>(proc));
  SetProp(XD, Handle, cWinThis, reinterpret_cast<unsigned long>(this));
  return false;
}

void TPlixDialog::StandardHide()
{
  if (!Handle) return;
  if (XD) {
    gwk::destroy_children_of(Handle);
    RemoveProp(XD, Handle, cWinProc);
    RemoveProp(XD, Handle, cWinThis);
    XDestroyWindow(XD, Handle);
    if (IconPixmap) XFreePixmap(XD, IconPixmap);
    if (IconMaskPixmap) XFreePixmap(XD, IconMaskPixmap);
  }
  IconPixmap = IconMaskPixmap = 0;
  Handle = 0;
}
