// Side-border and line-length tricks, found from the frequency and shift-mode logs.
//
// The GLUE decides at fixed cycles of each line where the display starts and stops, from the
// sync frequency and the shift mode it sees at that moment. A program that switches them at
// the right cycles moves those points: the left border opens (+26 bytes), the right border
// opens (+44), the line stops early (-2) or at mid-line (-106), starts early (+2), fetches
// nothing (0-byte line), or is scrolled by pixels. Line cycles in the logs are always even, so
// the -1 of a query that finds nothing never stands for a real change.
#include "video/video.h"

#include <cstring>

#include "core/core.h"
#include "shell/memory.h"
#include "support/debug.h"

namespace {

void blank_rest_of_line()
{
  draw_line_off = true;
  std::memset(PCpal, 0, sizeof PCpal);
}

// A long of ST RAM in its byte-reversed image; null beyond installed RAM.
uint8_t* ram_long(uint32_t address)
{
  address &= 0xFFFFFF;
  if (!Mem || address + 4 > mem_len) return nullptr;
  return Mem_End_minus_4 - address;
}

}  // namespace

void TShifter::CheckSideOverscan()
{
  if (screen_res == 2 || !FetchingLine() || time_now() == 0) return;

  const int c = int16_t(shifter_line_cycle());
  const int ws = shifter_wake_up_state();
  const int r = MMU[MMU_SHIFT_MODE_OFFSET][ws];
  const int f = MMU[MMU_FREQ_OFFSET][ws];
  const bool ste = VQXOption.STModel == VQ_STE;
  const bool stf = VQXOption.STModel == VQ_STF;
  const bool hacks = VQXOption.SpecificHacks;
  const bool exc48 = hacks && SideBorderSize == 48 && border;
  const bool frame50 = shifter_freq_at_start_of_vbl == 50;
  int& t = CurrentScanline.Tricks;

  auto mode_change = [this](int m, int x) { return ShiftModeChangeAtCycle(x) == m; };
  auto freq_change = [this](int v, int x) { return FreqChangeAtCycle(x) == v; };
  auto hires_at = [this](int x) { return (ShiftModeAtCycle(x) & 2) != 0; };

  const int z = ste ? (ShiftModeAtCycle(36) == 1 ? 44 : 36) : 52 + f;

  // 1. Left border.
  if (left_border) {
    if (ste && mode_change(0, 4) && (mode_change(2, -8) || mode_change(2, -4))) {
      ASSERT(!(t & (TRICK_LINE_PLUS_26 | TRICK_LINE_PLUS_24)));
      t |= TRICK_LINE_PLUS_20;
    }
    const int s1 = (ste ? 2 : 6) + r;
    const int s2 = (ste ? 26 : 32) + r;
    int d = -1, a = -1;
    if (!(t & TRICK_LINE_PLUS_20)) {
      d = NextShiftModeChange(s1 - 14, 2);
      if (d >= s1 - 12 && d <= s1) {
        a = NextShiftModeChange(d);
        if (a != -1 && ShiftModeChangeAtCycle(a) == 2) a = NextShiftModeChange(a);
        if (a >= s2 - 24 && a <= s2)
          t |= (FreqAtCycle(d) == 60 && FreqAtCycle(a) == 72) ? TRICK_LINE_PLUS_24
                                                               : TRICK_LINE_PLUS_26;
      }
    }
    bool applied = false;
    if (t & TRICK_LINE_PLUS_20) {
      CurrentScanline.Bytes += 20;
      if (SideBorderSize == 32)
        overscan_add_extra += 4;
      else
        overscan_add_extra = -4;
      if (shifter_skip_raster_for_hscroll) overscan_add_extra += 6;
      HblPixelShift = exc48 ? -4 : -8;
      if (SideBorderSize != 32) ShiftSDP(-8);
      applied = true;
    } else if (t & (TRICK_LINE_PLUS_26 | TRICK_LINE_PLUS_24)) {
      if (frame50 && !exc48) shifter_pixel += 4;
      if (t & TRICK_LINE_PLUS_24) {
        CurrentScanline.Bytes += 24;
      } else {
        CurrentScanline.Bytes += 26;
        overscan_add_extra += 2;
      }
      if (shifter_hscroll > 11 && !exc48) ShiftSDP(8);
      if (SideBorderSize == 32) shifter_draw_pointer += 8;
      TricksApplied |= TRICK_LINE_PLUS_26;
      if (hacks) {
        if (Preload && a == 16 && d == 0) ShiftSDP(-2);
        if (PreviousScanline.Tricks & TRICK_VIDEO_COUNTER_WRITE_LATE) {
          if (shifter_hscroll && a == 12)
            shifter_draw_pointer -= 4;
          else if (a == 16 && !shifter_hscroll && shifter_fetch_extra_words)
            shifter_draw_pointer += 4;
          else if (a == 16 && shifter_hscroll && shifter_fetch_extra_words)
            shifter_draw_pointer -= 2;
        }
        if (!(PreviousScanline.Tricks & TRICK_LINE_END_SWITCH) && d == -4 && a == 20 &&
            shifter_hscroll_extra_fetch && !shifter_hscroll)
          overscan_add_extra += 2;
      }
      applied = true;
    }
    if (applied) {
      left_border = 0;
      CurrentScanline.StartCycle = s1;
      overscan = 25;
    }
  }

  // 2. 0-byte line.
  if (!(t & TRICK_0BYTE_LINE)) {
    const int y = FreqAtCycle(30) == 50 ? 32 : 28;
    if (c > y && hires_at(y + 2 + r)) {
      t |= TRICK_0BYTE_LINE;
      TRACE_LOG(LOGSECTION_VIDEO, "detect Lemmings type 0byte y %d\n", scan_y);
    } else if (c >= z + 4 && left_border && FreqAtCycle(z) == 50 && freq_change(60, z + 4)) {
      t |= TRICK_0BYTE_LINE;
      TRACE_LOG(LOGSECTION_VIDEO, "detect Forest type 0byte y %d\n", scan_y);
    }
  }
  if ((t & TRICK_0BYTE_LINE) && !(TricksApplied & TRICK_0BYTE_LINE)) {
    blank_rest_of_line();
    shifter_draw_pointer -= 160;  // the line's drawing advances it by 160 again
    CurrentScanline.Bytes = 0;
    TricksApplied |= TRICK_0BYTE_LINE;
    DEBUG_ONLY(TRACE_LOG(LOGSECTION_VIDEO, "F%d apply 0byte y %d\n", FrameCount, scan_y);)
  }

  // 3. Blank line.
  if (frame50 && !draw_line_off && (freq_change(60, 26 + f) || freq_change(60, 28 + f)))
    t |= TRICK_BLANK_LINE;
  if ((t & TRICK_BLANK_LINE) && !draw_line_off) blank_rest_of_line();

  // 4. Low-resolution pixel shift by a low/medium switch after the left border opened.
  if (!left_border && !(TricksApplied & TRICK_LOWRES_PIXEL_SHIFT)) {
    int u = CycleOfLastChangeToShiftMode(1);
    int vi = PreviousShiftModeChangeIdx(u);
    if (u > 16 && u <= 40 && vi >= 0 && shifter_shift_mode_change[vi] == 0) {
      int dd = u - ShiftModeChangeCycle(vi);
      t |= TRICK_LOWRES_PIXEL_SHIFT;
      TricksApplied |= TRICK_LOWRES_PIXEL_SHIFT;
      ShiftSDP(-(((dd / 2) % 8) / 2));
      shifter_pixel += 4;
      if (VQXOption.BorderSize == 1 && border && hacks && dd == 16) {
        ShiftSDP(4);
        shifter_pixel += 4;
      }
    }
  }

  // 5. Medium-resolution pixel shift.
  if (!left_border && screen_res == 1 && !(TricksApplied & TRICK_MEDRES_PIXEL_SHIFT)) {
    int u = CycleOfLastChangeToShiftMode(1);
    int wi = NextShiftModeChangeIdx(u);
    int w = wi >= 0 ? ShiftModeChangeCycle(wi) : -1;
    if (u > 11 && u <= 40 && wi >= 0 && w > u && w <= 40 && shifter_shift_mode_change[wi] == 0) {
      int dd = w - u;
      int ai = PreviousShiftModeChangeIdx(u);
      int b = 0;
      if (ai >= 0 && ShiftModeChangeCycle(ai) >= 0 && shifter_shift_mode_change[ai] == 0)
        b = u - ShiftModeChangeCycle(ai);
      if (stf || b) t |= TRICK_MEDRES_PIXEL_SHIFT;
      TricksApplied |= TRICK_MEDRES_PIXEL_SHIFT;
      int x = b / 4 - dd / 2 + 8;
      if (hacks && VQXOption.BorderSize && b == 8) {
        switch (x) {
          case 0: x = 8; break;
          case 2: x = 10; break;
          case 4:
          case 6: break;
          default: x += 8; break;
        }
      }
      ShiftSDP(x);
      HblPixelShift = 13 - dd;
      ASSERT(HblPixelShift == -7 || HblPixelShift == -3 || HblPixelShift == 1 ||
             HblPixelShift == 5);
    }
  }

  // 6. Line starts early at 60 Hz (+2).
  if (!(TricksApplied & TRICK_LINE_PLUS_2) && left_border && !(t & TRICK_0BYTE_LINE)) {
    const int y = ste ? 50 : 52 + f;
    if (c > y && FreqAtCycle(y + 2) == 60 &&
        ((c < 374 + f && shifter_freq == 50) || FreqAtCycle(374 + f) == 50)) {
      ASSERT(!(t & TRICK_LINE_MINUS_2));
      t |= TRICK_LINE_PLUS_2;
      TricksApplied |= TRICK_LINE_PLUS_2;
      left_border -= 4;
      overscan_add_extra += 2;
      CurrentScanline.Bytes += 2;
      overscan = 25;
    }
  }

  // 7. Line stopped at mid-line by a switch to high resolution (-106).
  if (!(TricksApplied & TRICK_LINE_MINUS_106) && c > 166 + r && !(t & TRICK_0BYTE_LINE) &&
      hires_at(168 + r)) {
    t |= TRICK_LINE_MINUS_106;
    TricksApplied |= TRICK_LINE_MINUS_106;
    overscan_add_extra -= 106;
    CurrentScanline.Bytes -= 106;
    right_border_changed = true;
    blank_rest_of_line();
  }

  // 8-9. STF wake-up preload.
  if (stf && ws) CheckPreload(c);

  // 10. Line stopped 2 bytes early by a switch to 60 Hz (-2).
  if (!(TricksApplied & TRICK_LINE_MINUS_2) && c > 372 && FreqAtCycle(58) != 60 &&
      FreqAtCycle(374 + f) == 60 && !(t & (TRICK_0BYTE_LINE | TRICK_LINE_MINUS_106))) {
    t |= TRICK_LINE_MINUS_2;
    TricksApplied |= TRICK_LINE_MINUS_2;
    overscan_add_extra -= 2;
    CurrentScanline.Bytes -= 2;
    right_border_changed = true;
  }

  // 11. Right border (+44).
  if (!right_border_changed && c >= 374 + f && !(t & (TRICK_0BYTE_LINE | TRICK_LINE_MINUS_106)) &&
      (freq_change(60, 376 + f) || freq_change(60, 374 + f) || hires_at(380 + r))) {
    ASSERT(!(t & TRICK_LINE_MINUS_2));
    t |= TRICK_LINE_PLUS_44;
    TricksApplied |= TRICK_LINE_PLUS_44;
    right_border = 0;
    overscan_add_extra += 28;
    if (SideBorderSize == 48) overscan_add_extra -= 8;
    CurrentScanline.Bytes += 44;
    CurrentScanline.EndCycle = 464;
    overscan = 25;
    right_border_changed = true;
  }

  // 12. Shift-mode switch at the line end.
  if (!(t & TRICK_LINE_END_SWITCH)) {
    int v = NextShiftModeChange(432);
    if (v >= 0 && v <= 459 && ShiftModeChangeAtCycle(v) != 0) {
      int w = NextShiftModeChange(v, 0);
      if (w >= 0 && w <= 463) {
        t |= TRICK_LINE_END_SWITCH;
        Preload = 0;
      }
    }
  }

  // 13. The next line fetches nothing.
  if (!(NextScanline.Tricks & TRICK_0BYTE_LINE)) {
    int y = ste ? 458 : 460;
    if (FreqAtCycle(y + 2) == 50) y += 4;
    if (c > y && hires_at(y + r + 2)) {
      if (right_border) {
        NextScanline.Tricks |= TRICK_0BYTE_LINE;
        shifter_last_draw_line++;
        TRACE_LOG(LOGSECTION_VIDEO, "detect Plax type 0byte y %d\n", scan_y + 1);
      } else if (CurrentScanline.Bytes == 204) {
        DEBUG_ONLY(TRACE_LOG(LOGSECTION_VIDEO, "F%d y%d c%d Enchanted Land HW test R2 %d R0 %d\n",
                             FrameCount, scan_y, c, y + r + 2, NextShiftModeChange(y + r + 2, 0));)
        CurrentScanline.Bytes += 24;
      }
    } else {
      const int y2 = y + (ste ? 38 : 40);
      if (c > y2 && hires_at(y2 + r + 2)) {
        NextScanline.Tricks |= TRICK_0BYTE_LINE;
        shifter_last_draw_line++;
        TRACE_LOG(LOGSECTION_VIDEO, "detect NBL type 0byte y %d\n", scan_y + 1);
      }
    }
  }
}

// The STF in some wake-up states preloads words of the next lines when the shift mode is
// switched briefly in the middle of a line: later lines then start 2-6 bytes early.
void TShifter::CheckPreload(int c)
{
  int& t = CurrentScanline.Tricks;
  const int ws = shifter_wake_up_state();
  if (!(t & TRICK_PRELOAD_LINE) && !Preload && left_border && c > 56 && c <= 371 &&
      !(t & (TRICK_0BYTE_LINE | TRICK_LINE_MINUS_106))) {
    int v = NextShiftModeChange(56, 1);
    bool via_hires = v < 0;
    if (via_hires) v = NextShiftModeChange(56, 2);
    if (v >= 0) {
      int w = NextShiftModeChange(v, 0);
      int dd = w - v;
      if (w >= 0 && dd > 0 && dd <= 24) {
        Preload = uint8_t((dd / 4) % 4);
        if (via_hires && (Preload & 1)) Preload = uint8_t(8 - Preload);
        t |= TRICK_PRELOAD_LINE;
      }
    }
  }
  if (Preload && !(t & (TRICK_PRELOAD_LINE | TRICK_LINE_PLUS_2)) && c > 56) {
    const int p = Preload & 3;
    const int s = -2 * p;
    ShiftSDP(s);
    if (ws == 5) {
      int base = s + int(shifter_draw_pointer_at_start_of_line);
      for (int off = 8; off <= 216; off += 16) {
        for (int k = 0; k < 2; k++) {
          uint8_t* q = ram_long(uint32_t(base + off + 4 * k));
          SavedLongs[off / 4 + k] = 0;
          if (!q) continue;
          std::memcpy(&SavedLongs[off / 4 + k], q, 4);
          std::memset(q, 0, 4);
        }
      }
      PreloadSaveAddress = base;
    }
    if (left_border) {
      left_border -= 4 * p;
      right_border += 4 * p;
    } else if (VQXOption.SpecificHacks && (SideBorderSize != 48 || border)) {
      HblPixelShift = 4;
    }
    t |= TRICK_PRELOAD_LINE;
  }
}
