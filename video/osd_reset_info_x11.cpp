// The reset panel drawn with Xlib straight into the main window, after the picture's blit.
#include <X11/Xlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "toolkit/toolkit.h"
#include "video/osd.h"
#include "video/osd_reset_info.h"

void osd_draw_reset_info(int x, int y, int w, int h)
{
  if (!XD || !PlixWin || !gwk::font) return;
  EasyStringList sl(eslSortByNameI, eslSortByNameI);
  osd_get_reset_info(&sl);
  const int n = sl.NumStrings;
  if (n <= 0) return;
  XFontStruct* font = gwk::font;
  const int L = font->ascent + font->descent;
  const int M = std::max(w - 30, 200);
  auto measure = [font](const std::string& s) { return XTextWidth(font, s.c_str(), int(s.size())); };
  std::vector<std::string> lines(static_cast<size_t>(n));
  int P = 0, first_measure = 0;
  for (int i = n - 1; i >= 0; i--) {
    lines[size_t(i)] = sl[i].String ? sl[i].String : "";
    const int m = osd_shorten_line(lines[size_t(i)], M, i == 0 ? 18 : 0, measure);
    if (i == 0) first_measure = m;
    // A line that could not be made to fit does not widen the box.
    if (m < M) P = std::max(P, m);
  }
  XSetFont(XD, DispGC, font->fid);
  const int x0 = x + w / 2 - (P + 10) / 2;
  const int y0 = y + h / 2 - n * (L + 2) / 2;
  XSetForeground(XD, DispGC, WhiteCol);
  XFillRectangle(XD, PlixWin, DispGC, x0 - 4, y0 - 2, unsigned(P + 8), unsigned(n * (L + 2) + 2));
  gwk::draw_border(XD, PlixWin, DispGC, x0 - 5, y0 - 3, P + 10, n * (L + 2) + 3, 1, BlackCol, BlackCol);
  for (int i = 0; i < n; i++) {
    const int top = y0 + i * (L + 2);
    XDrawString(XD, PlixWin, DispGC, x0, top + font->ascent, lines[size_t(i)].c_str(), int(lines[size_t(i)].size()));
    if (i == 0 && tos_version && Rom_End_minus_1) {
      const int flag = TOptionBox::TOSLangToFlagIdx(*(Rom_End_minus_1 - 29));
      // The measure includes the reserved 18, so the flag starts 2 pixels after the text: 100
      // pixels of text give x0 + 102.
      IcoTOSFlags.DrawIcon(flag, PlixWin, DispGC, x0 + first_measure - 16, top + (L >= 12 ? (L - 12) / 2 : 0));
    }
  }
}
