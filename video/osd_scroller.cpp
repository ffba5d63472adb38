// Scrolling messages along the bottom of the picture: a notice posted through OsdControl, or a
// random text from the scroller-text file, picked at most once per clock start.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "video/osd.h"

TOsdControl OsdControl;
EasyStr osd_scroller;
int osd_scroller_start_time;
uint32_t osd_scroller_finish_time;
bool osd_shown_scroller;

namespace {

constexpr char PLACEHOLDER = char(0xA7);

void set_times()
{
  osd_scroller_start_time = int(timer + 100);
  osd_scroller_finish_time = uint32_t(osd_scroller_start_time) + 80u * uint32_t(osd_scroller.Length()) + 6800u;
}

}  // namespace

void TOsdControl::StartScroller(EasyStr text)
{
  if (!osd_show_scrollers) return;
  // col_yellow[0] as the next frame will compute it: a notice posted before the first frame
  // is drawn would otherwise take the colour before any was computed.
  ScrollerColour = colour_convert(255, 215, 0);
  ScrollText = text;
  ScrollerPhase = 1;
  osd_shown_scroller = false;
}

void osd_start_scroller(char* text)
{
  osd_scroller = text ? text : "";
  strupr(osd_scroller.c_str());
  osd_start_time = 0;
  osd_shown_scroller = true;
  set_times();
}

EasyStr get_osd_scroller_text(int index)
{
  if (index < 0 || index >= osd_scroller_array.NumStrings) return EasyStr();
  std::string s = osd_scroller_array[index].String ? osd_scroller_array[index].String : "";
  size_t p = s.find(PLACEHOLDER);
  while (p != std::string::npos) {
    std::string insert;
    size_t cut = 1;
    if (p + 1 < s.size()) {
      cut = 2;
      switch (s[p + 1]) {
        case 'B': case 'b': insert = plix_version_date_text; break;
        case 'D': case 'd':
          insert = FloppyDrive[0].Empty() ? "NO DISK" : FloppyDrive[0].GetDisk().c_str();
          break;
        case 'V': case 'v': insert = std::string("Plixa Engine v") + plix_version_text; break;
      }
    }
    s = s.substr(0, p) + insert + s.substr(p + cut);
    // Go on after the inserted text: a path may hold the sign itself.
    p = s.find(PLACEHOLDER, p + insert.size());
  }
  return EasyStr(s.c_str());
}

void osd_pick_scroller()
{
  if (!osd_show_scrollers || osd_scroller_array.NumStrings <= 0) return;
  std::srand(unsigned(osd_start_time));
  if (std::rand() & 7) return;
  const int index = std::rand() % osd_scroller_array.NumStrings;
  osd_scroller = get_osd_scroller_text(index);
  strupr(osd_scroller.c_str());
  osd_shown_scroller = true;
  set_times();
}

void osd_draw_scroller(int W, int H, bool other_shown)
{
  if (OsdControl.ScrollerPhase == 1) {
    osd_start_scroller(OsdControl.ScrollText.c_str());
    OsdControl.ScrollerPhase = 2;
    osd_shown_scroller = true;
    set_times();
  } else if (OsdControl.ScrollerPhase != 2 && !other_shown && !osd_shown_scroller) {
    osd_shown_scroller = true;
    osd_scroller_finish_time = 0;
    osd_pick_scroller();
  }
  const bool notice = OsdControl.ScrollerPhase == 2;
  if (!notice && !(osd_shown_scroller && osd_timer_before(osd_scroller_finish_time))) return;

  const int32_t since = int32_t(timer - uint32_t(osd_scroller_start_time));
  if (since < 0) return;  // not moving yet
  const int t = since / 20;
  if (t <= 19) return;
  const int n = osd_scroller.Length();
  int i = (t - 20) / 4;
  int x = W - 4 * (t % 4);
  // The last character's place, whether or not the loop below reaches it.
  if (n == 0 || (i >= n - 1 && int64_t(x) - 16 * int64_t(i - (n - 1)) + 16 < 0)) {
    if (notice) OsdControl.ScrollerPhase = 0;
    osd_scroller_finish_time = 0;
    return;
  }
  const uint32_t colour = notice ? OsdControl.ScrollerColour : col_white;
  RECT clip{0, 0, W, H};
  const char* text = osd_scroller.c_str();
  // Skip the characters still right of the picture.
  while (x >= W && i >= 0) {
    x -= 16;
    i--;
  }
  for (; x > -int(SideBorderSize) && i >= 0; x -= 16, i--) {
    if (i >= n) continue;
    const int cell = int(static_cast<signed char>(text[i])) + 27;
    if (cell < 60 || cell > 119) continue;
    if (x >= 0 && x < W - int(SideBorderSize))
      osd_draw_char(osd_cell(cell), draw_mem, x, H - 29, draw_line_length, colour, 32);
    else if (x < W)
      osd_draw_char_clipped(osd_cell(cell), draw_mem, x, H - 29, draw_line_length, colour, 32, &clip);
  }
  if (draw_grille_black < 4) draw_grille_black = 4;
}
