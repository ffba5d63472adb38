// Headless stand-ins for the toolkit items the emulation uses, until the toolkit is written.
// No X call is made here: without the toolkit nothing is drawn and nothing is stored.
#include "toolkit/toolkit.h"

int cWinProc = 0, cWinThis = 0;

XFontStruct* gwk::font = nullptr;
int gwk::cModal = 0;

IconGroup IcoTOSFlags;

// Not yet built: window properties; nothing is stored.
bool SetProp(Display*, Window, int, unsigned long) { return false; }

// Not yet built: drawing.
void gwk::draw_border(Display*, Drawable, GC, int, int, int, int, int, unsigned long,
                      unsigned long) {}

// Not yet built: icon loading; every group is empty.
bool IconGroup::DrawIcon(int, Drawable, GC, int, int) { return false; }

// Not yet built: the embedded font data; the display then draws no text.
extern "C" unsigned char* Get_charset_blk() { return nullptr; }
