// Widget toolkit: the program's own X11 widgets, window properties and icon groups.
#pragma once

#include <X11/Xlib.h>

// Window properties ---------------------------------------------------------------------------

// X context ids made at start-up: every window stores its procedure, called as
// procedure(object, window, event), under cWinProc and its object under cWinThis.
extern int cWinProc, cWinThis;

// Stores VALUE under CONTEXT for WIN (XSaveContext); true when stored.
bool SetProp(Display* disp, Window win, int context, unsigned long value);

// Widgets -----------------------------------------------------------------------------------

// The base of every widget, and the toolkit's shared resources.
class gwk {
public:
  static XFontStruct* font;  // the toolkit font
  // Modal ownership: the modal dialog window that owns a window, or -1 for one that keeps
  // working through every modal loop.
  static int cModal;

  // A border of max(thickness, 1) rings inside (x, y, w, h): top and left edges in col_tl,
  // bottom and right in col_br; leaves the GC's foreground at col_br.
  static void draw_border(Display* disp, Drawable d, GC gc, int x, int y, int w, int h,
                          int thickness, unsigned long col_tl, unsigned long col_br);
};

// The one clickable control: buttons, toggles, check boxes, labels.
class gwk_button : public gwk {
public:
  bool checked = false;  // state of toggles and check boxes
};

// Icon groups and embedded images -----------------------------------------------------------

// A strip of equal-size icons with an optional transparency mask.
class IconGroup {
public:
  // Draws icon INDEX at (x, y): mask with GXand, colour with GXor, then back to GXcopy.
  // False, drawing nothing, for an index outside the group or an empty group.
  bool DrawIcon(int index, Drawable d, GC gc, int x, int y);
};
extern IconGroup IcoTOSFlags;  // the ten 16 x 12 TOS country flags

// The embedded 30720-byte on-screen-display font: 120 glyph cells of 256 bytes.
extern "C" unsigned char* Get_charset_blk();
