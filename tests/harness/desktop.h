// Recognising TOS's desktop from the picture alone: a menu bar at the top (a plain first
// line, text, a full-width rule under it) and, below it, at least two icons that break the
// desktop's fill pattern (the drives).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

constexpr int PATTERN_PERIOD = 16;  // fill patterns repeat every 16 lines or a divisor of it
constexpr int MIN_ICON_WIDTH = 16;

// A picture of the ST screen: its size and the colour of each pixel.
struct Screen {
  int w, h;
  std::function<uint32_t(int, int)> pixel;
  uint32_t at(int x, int y) const { return pixel(x, y); }
  bool plain_row(int y, uint32_t c) const
  {
    for (int x = 0; x < w; x++)
      if (at(x, y) != c) return false;
    return true;
  }
};

// Why the picture is not yet a desktop, or "" when it is.
inline std::string why_not_desktop(const Screen& s)
{
  const uint32_t paper = s.at(0, 0);
  if (!s.plain_row(0, paper)) return "the first line is not plain";
  int rule = 0;  // the full-width line that closes the menu bar
  for (int y = 1; y <= s.h / 10 && !rule; y++)
    if (s.at(0, y) != paper && s.plain_row(y, s.at(0, y))) rule = y;
  if (!rule) return "no menu bar: no full-width line under the top";

  const uint32_t ink = s.at(0, rule);
  int text_rows = 0, left = s.w, right = -1;
  for (int y = 1; y < rule; y++) {
    bool inked = false;
    for (int x = 0; x < s.w; x++)
      if (s.at(x, y) == ink) {
        inked = true;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    text_rows += inked;
  }
  if (text_rows < 4 || right - left < s.w / 5)
    return "the menu bar holds no titles (" + std::to_string(text_rows) + " inked rows)";

  // Columns of the band under the bar that differ from the same pattern phase lower down.
  std::vector<bool> marked(size_t(s.w), false);
  for (int y = rule + 1; y <= rule + s.h / 4; y++) {
    const int ref = y + PATTERN_PERIOD * ((3 * s.h / 4 - y) / PATTERN_PERIOD);
    for (int x = 0; x < s.w; x++)
      if (s.at(x, y) != s.at(x, ref)) marked[size_t(x)] = true;
  }
  int icons = 0;
  for (int x = 0; x < s.w;) {
    int end = x;
    while (end < s.w && marked[size_t(end)]) end++;
    icons += end - x >= MIN_ICON_WIDTH;
    x = end + 1;
  }
  if (icons < 2) return "fewer than two icons under the menu bar";
  return "";
}

}  // namespace desktop
