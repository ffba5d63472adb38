// Drawing a scanline in pieces: before any write that changes the picture the current line is
// drawn up to the write's cycle, so mid-line palette, resolution, scroll and counter changes
// take effect at their pixel; the scanline event then draws the rest of the line.
//
// Line positions are in ST low-resolution pixels from the start of the left border: the
// picture of a plain line lies from SideBorderSize to SideBorderSize + 320, a line cycle c
// shows at pixel c + SideBorderSize - 84.
#include "core/core.h"
#include "core/options.h"
#include "shell/shell.h"
#include "support/debug.h"
#include "video/draw.h"

namespace {

bool drawable_line()
{
  return draw_lock && scan_y >= draw_first_possible_line && scan_y < draw_last_possible_line;
}

bool bordered_line()
{
  return scan_y >= draw_first_scanline_for_border && scan_y < draw_last_scanline_for_border;
}

int clamp0(int v) { return v < 0 ? 0 : v; }

// The length of [a, b) inside [lo, hi).
int overlap(int a, int b, int lo, int hi)
{
  int s = a > lo ? a : lo, e = b < hi ? b : hi;
  return clamp0(e - s);
}

}  // namespace

void TShifter::Render(int cycle, int reason)
{
  if (screen_res >= 2 || extended_monitor || emudetect_falcon_mode) return;
  const bool hacks = VQXOption.SpecificHacks;
  // A whole low-resolution line drawn at its end, with plain borders and no trick: what the
  // general path below works out for it, in short.
  if (reason == 7 && scanline_drawn_so_far == 0 && screen_res == 0 && plain_line_shortcut &&
      CurrentScanline.Tricks == 0 && !freq_change_this_scanline && !Preload &&
      left_border == SideBorderSize && right_border == SideBorderSize && shifter_pixel >= 0 &&
      !(hacks && SideBorderSize == 48 && border) && FetchingLine()) {
    const int count = shifter_pixel & 15;
    shifter_pixel += 320;
    if (drawable_line()) {
      const int side = (border & 1) ? SideBorderSize : 0;
      draw_scanline(side, 320, side, count);
    }
    shifter_draw_pointer += 160;
    if (!ExtraAdded) AddExtraToShifterDrawPointerAtEndOfLine(shifter_draw_pointer);
    scanline_drawn_so_far = 2 * SideBorderSize + 320;
    return;
  }
  if (freq_change_this_scanline || Preload) CheckSideOverscan();
  switch (reason) {
    case 1:
      cycle += 16;
      break;
    case 3:
    case 4:
      RoundCycles(cycle);
      break;
    case 6:
      if (!(VQXOption.STModel == VQ_STE && shifter_wake_up_state() == 1)) cycle += 1;
      if (hacks && SideBorderSize == 48 && border && shifter_freq_at_start_of_vbl == 50 &&
          (CurrentScanline.Tricks & TRICK_LINE_PLUS_26))
        cycle += 4;
      break;
    default:
      break;
  }
  const int whole = 2 * SideBorderSize + 320;
  int p = cycle + SideBorderSize - 84;
  if (p > whole) p = whole;
  if (p < 0) return;
  const int d = scanline_drawn_so_far;
  const bool borders = border & 1;
  // The part of the line on screen: all of it with borders shown, else the 320 picture pixels,
  // which the wide borders' hack below draws 4 pixels further right.
  const int picture_at = SideBorderSize + (hacks && SideBorderSize == 48 && border ? 4 : 0);
  const int view_lo = borders ? 0 : picture_at, view_hi = borders ? whole : picture_at + 320;

  if (FetchingLine()) {
    const int lb = left_border, pe = whole - right_border;
    int picture = p > lb ? clamp0((p < pe ? p : pe) - (d > lb ? d : lb)) : 0;
    int left = 0;
    if (d < left_border) {
      if (p > left_border) {
        left = left_border - d;
        if (hacks && SideBorderSize == 48 && left_border && border) left += 4;
      } else {
        left = p - d;
      }
    }
    left = clamp0(left);
    int right = clamp0(p - d - left - picture);

    const int old_pixel = shifter_pixel;
    shifter_pixel += picture;
    uint32_t next_sdp;
    int count;
    if (screen_res == 0) {
      next_sdp = shifter_draw_pointer + 8u * uint32_t(shifter_pixel / 16 - old_pixel / 16);
      count = old_pixel & 15;
      if (CurrentScanline.Tricks &
          (TRICK_MEDRES_PIXEL_SHIFT | TRICK_LINE_PLUS_20 | TRICK_PRELOAD_LINE))
        count -= HblPixelShift;
      if (count < 0) {
        if (-count < picture) {
          picture += count;
          left -= count;
          count = 0;
        } else if (picture == 0) {
          count = old_pixel & 15;
        }
      }
    } else {
      next_sdp = shifter_draw_pointer + 4u * uint32_t(shifter_pixel / 8 - old_pixel / 8);
      count = (old_pixel * 2) & 15;
      if (HblStartingHscroll & 1) {
        count++;
        HblStartingHscroll = 0;
      }
    }

    if (drawable_line()) {
      if (left_border < 0) picture += left_border;
      uint32_t source = shifter_draw_pointer;
      const int group_bytes = screen_res == 0 ? 8 : 4;
      const int unit_pixels = screen_res == 0 ? 1 : 2;  // source pixels per line pixel
      if (!borders) {
        // Keep only what falls on screen, in place: picture pixels left of the visible part
        // are skipped in the source, border pixels outside it are not drawn.
        const int pic_start = d + left;
        int skip = clamp0(view_lo - pic_start);
        if (skip > picture) skip = picture;
        int vis_left = overlap(d, d + left, view_lo, view_hi);
        int vis_picture = overlap(pic_start, pic_start + picture, view_lo, view_hi);
        int vis_right = overlap(pic_start + picture, pic_start + picture + right, view_lo, view_hi);
        if (vis_picture > 0 && skip > 0) {
          count += skip * unit_pixels;
        }
        left = vis_left;
        picture = vis_picture;
        right = vis_right;
      }
      if (count > 15) {
        source += uint32_t(group_bytes * (count / 16));
        count &= 15;
#if PLIX_DEBUG_BUILD
        if (scan_y == 120) TRACE_LOG(LOGSECTION_VIDEO, "y %d hscroll OVL\n", scan_y);
#endif
      }
      if (left < 0 || picture < 0 || right < 0 || count < 0 || count > 15) {
        // Out-of-range piece: not drawn. The counters still move on with the fetch.
#if PLIX_DEBUG_BUILD
        TRACE_LOG(LOGSECTION_VIDEO, "F%d y%d p%d Render error %d %d %d %d\n", FrameCount, scan_y,
                  p, left, picture, right, count);
#endif
      } else if (left + picture + right > 0) {
        const uint32_t saved = shifter_draw_pointer;
        shifter_draw_pointer = source;
        draw_scanline(left, picture, right, count);
        shifter_draw_pointer = saved;
      }
    }
    shifter_draw_pointer = next_sdp;
    if (!ExtraAdded) {
      bool at_end = reason == 7 || (reason == 3 && cycle >= CurrentScanline.EndCycle + 12) ||
                    (reason != 3 && p >= pe && d < pe);
      if (at_end) AddExtraToShifterDrawPointerAtEndOfLine(shifter_draw_pointer);
    }
  } else if (bordered_line()) {
    int n = overlap(d, p, view_lo, view_hi);
    if (n > 0 && drawable_line()) draw_scanline(n, 0, 0, 0);
  }
  scanline_drawn_so_far = p;
}
