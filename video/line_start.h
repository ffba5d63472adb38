// The start of a scanline, shared by the scanline event's two ways of ending a line.
#pragma once

#include "core/core.h"
#include "video/draw.h"
#include "video/video.h"

#if !PLIX_DEBUG_BUILD
inline void TShifter::TraceLineEnd() {}
#endif

// What every line starts with, once scan_y has moved on: the borders and the line's tricks
// start over, and the next line's record becomes the current one.
inline void TShifter::BeginLine()
{
  HblPixelShift = 0;
  left_border = SideBorderSize;
  if (shifter_hscroll) left_border += 16;
  if (shifter_hscroll_extra_fetch) left_border -= 16;
  right_border = SideBorderSize;
  overscan_add_extra = 0;
  ExtraAdded = 0;
  SDPMiddleByte = 999;
  PreviousScanline = CurrentScanline;
  CurrentScanline = NextScanline;
  TricksApplied = 0;
  NextScanline.Tricks = 0;
  shifter_skip_raster_for_hscroll = shifter_hscroll != 0;
}

// The new line's fetch window and length at the current frequency; FETCHED: the line that
// ended was fetched.
inline void TShifter::SetLineTiming(bool fetched)
{
  if (screen_res == 2 || shifter_freq == 72) {
    CurrentScanline.StartCycle = 0;
    CurrentScanline.EndCycle = 160;
    CurrentScanline.Cycles = scanline_time_in_cpu_cycles[2];
    // The monochrome drawing path does not apply the line-end additions: the line offset of a
    // line just fetched goes here.
    if (fetched) shifter_draw_pointer += 2u * shifter_fetch_extra_words;
  } else if (shifter_freq == 60) {
    CurrentScanline.StartCycle = 52;
    CurrentScanline.EndCycle = 372;
    CurrentScanline.Cycles = scanline_time_in_cpu_cycles[1];
  } else {
    CurrentScanline.StartCycle = 56;
    CurrentScanline.EndCycle = 376;
    CurrentScanline.Cycles = scanline_time_in_cpu_cycles[0];
  }
}

inline void TShifter::IncScanlineAfterPlainLine(bool fetching)
{
  TraceLineEnd();
  scan_y++;
  BeginLine();
  CurrentScanline.Bytes = !fetching ? 0 : screen_res == 2 ? 80 : 160;
  SetLineTiming(fetching);
}

inline void TShifter::DrawFetchedHiresLine()
{
  const bool shown =
      draw_lock && scan_y >= draw_first_possible_line && scan_y < draw_last_possible_line;
  if (shown) {
    const int b = (border & 1) ? 2 * SideBorderSize / 16 : 0;
    draw_scanline(b, 40, b, 0);
  }
  shifter_draw_pointer += 80;  // the line offset comes at the next line start
  if (shown) draw_next_output_line();
}
