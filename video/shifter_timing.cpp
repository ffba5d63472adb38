// The Shifter's clock: line timing per frequency, the scanline records, the line-end additions
// to the video counter and the removal of the top and bottom borders.
//
// Timing of a line (line cycles): at 50 Hz the MMU fetches from cycle 56 to 376 in a 512-cycle
// line, at 60 Hz from 52 to 372 in 508 cycles, at 72 Hz from 0 to 160 in 224 cycles. The
// vertical borders go when the GLUE sees 60 Hz at the moment it would decide that the line
// starts or ends the picture.
#include "video/video.h"
#include "video/line_start.h"

#include "core/core.h"
#include "shell/memory.h"
#include "support/debug.h"
#include "support/frame_events.h"

int scan_y;
int shifter_first_draw_line, shifter_last_draw_line = 200;
int screen_res_at_start_of_vbl;
int shifter_freq_at_start_of_vbl = 60;
bool right_border_changed;

namespace {

inline bool is_ste() { return VQXOption.STModel == VQ_STE; }

// The preload trick clears words of video memory for one line and puts them back after it.
void put_back_preload_words()
{
  for (int off = 8; off <= 216; off += 16) {
    for (int k = 0; k < 2; k++) {
      uint32_t a = uint32_t(Shifter.PreloadSaveAddress + off + 4 * k) & 0xFFFFFF;
      if (a + 4 > mem_len) continue;
      uint32_t v = Shifter.SavedLongs[off / 4 + k];
      uint8_t* p = Mem_End_minus_4 - a;
      p[0] = uint8_t(v);
      p[1] = uint8_t(v >> 8);
      p[2] = uint8_t(v >> 16);
      p[3] = uint8_t(v >> 24);
    }
  }
}

}  // namespace

bool TShifter::Line508Confusion()
{
  return PreviousScanline.Cycles == 508 && CurrentScanline.Cycles == 508 &&
         shifter_freq_at_start_of_vbl == 50;
}

void TShifter::RoundCycles(int& c)
{
  int o = (shifter_hscroll_extra_fetch && !shifter_hscroll) ? 68 : 84;
  int d = c - o;
  int q = d >= 0 ? d / 16 : -((-d + 15) / 16);  // floor
  c = o + 16 * (q + 1);
}

#if PLIX_DEBUG_BUILD
void TShifter::TraceLineEnd()
{
  Debug.ShifterTricks |= CurrentScanline.Tricks;
  if (CurrentScanline.Tricks) {
    FRAME_EVENT('T', int(CurrentScanline.Tricks));
    FRAME_EVENT('#', CurrentScanline.Bytes);
  }
  if (FetchingLine() && CurrentScanline.Bytes && (overscan_add_extra || !ExtraAdded) &&
      screen_res < 2 && shifter_freq != 72)
    TRACE_LOG(LOGSECTION_VIDEO, "F%d y%d Extra %d added %d\n", FrameCount, scan_y,
              overscan_add_extra, ExtraAdded);
}
#endif

void TShifter::IncScanline()
{
  TraceLineEnd();
  const bool fetched = FetchingLine();
  scan_y++;
  BeginLine();
  if ((scan_y == -29 && (PreviousScanline.Tricks & TRICK_TOP_BORDER_OFF)) ||
      (scan_y == 0 && PreviousScanline.Bytes == 0))
    CurrentScanline.Bytes = 160;
  else if (FetchingLine())
    CurrentScanline.Bytes = screen_res == 2 ? 80 : 160;
  else
    CurrentScanline.Bytes = 0;
  SetLineTiming(fetched);
}

void TShifter::AddExtraToShifterDrawPointerAtEndOfLine(uint32_t& address)
{
  if (ExtraAdded) {
    ASSERT(!overscan_add_extra);
    return;
  }
  address += 2u * shifter_fetch_extra_words;
  if (shifter_skip_raster_for_hscroll) {
    if (left_border)
      address += screen_res == 1 ? 4 : 8;
    else
      address += 2;
  }
  address += uint32_t(overscan_add_extra);
  overscan_add_extra = 0;
  ExtraAdded++;
}

void TShifter::EndHBL()
{
  // A line that started early at 60 Hz and stayed there is an ordinary 60 Hz line.
  if ((CurrentScanline.Tricks & TRICK_LINE_PLUS_2) && CurrentScanline.EndCycle == 372) {
    CurrentScanline.Tricks &= ~TRICK_LINE_PLUS_2;
    shifter_draw_pointer -= 2;
    TRACE_LOG(LOGSECTION_VIDEO, "y %d cancel +2\n", scan_y);
  }
  if ((CurrentScanline.Tricks & TRICK_LINE_MINUS_2) &&
      (CurrentScanline.StartCycle == 52 || CurrentScanline.EndCycle != 372)) {
    CurrentScanline.Tricks &= ~TRICK_LINE_MINUS_2;
    shifter_draw_pointer += 2;
    TRACE_LOG(LOGSECTION_VIDEO, "y %d cancel -2\n", scan_y);
  }

  int ws = shifter_wake_up_state();
  if (ws) {
    const int t = CurrentScanline.Tricks;
    if (MMU[MMU_WU][ws] == 2 && (t & TRICK_LINE_PLUS_26) &&
        !(t & (TRICK_LINE_END_SWITCH | TRICK_LINE_MINUS_2)) &&
        (!(PreviousScanline.Tricks & TRICK_LINE_END_SWITCH) || ShiftModeChangeAtCycle(-64) != 2))
      Preload = 1;
    else if (CurrentScanline.Cycles == 508 && Preload && FetchingLine() && FreqAtCycle(0) == 60 &&
             FreqAtCycle(464) == 60)
      Preload = 0;
    if (ws == 5 && (t & TRICK_PRELOAD_LINE)) put_back_preload_words();
  }
  DEBUG_ONLY(if (Preload) TRACE_OSD("Preload %d\n", Preload);)
}

void TShifter::Vbl()
{
#if PLIX_DEBUG_BUILD
  FrameEvents.Vbl();
  FrameCount++;
  if (shifter_freq_at_start_of_vbl == 60) TRACE_OSD("60HZ");
#endif
  HblPixelShift = 0;
}

void TShifter::CheckVerticalOverscan()
{
  bool top = scan_y == -30;
  bool bottom = scan_y == shifter_last_draw_line - 1 && scan_y <= 244;
  if (!top && !bottom) return;

  bool frame50 = shifter_freq_at_start_of_vbl == 50;
  bool at60 = false;
  if (emudetect_overscans_fixed) {
    at60 = true;
  } else if (frame50) {
    // The GLUE takes its vertical decision a few cycles before the line end.
    int x = is_ste() ? 502 : 506;
    if (MMU[MMU_WU][shifter_wake_up_state()] == 1) x -= 2;
    at60 = FreqAtCycle(x) == 60 ||
           (is_ste() && FreqAtCycle(x - 2) == 60 && FreqChangeAtCycle(x - 2) == 50);
  }
  if (bottom && shifter_freq_at_start_of_vbl == 60 && FreqAtCycle(498) == 50)
    CurrentScanline.Tricks |= TRICK_BOTTOM_BORDER_OFF_60HZ;
  if (at60 && frame50) CurrentScanline.Tricks |= top ? TRICK_TOP_BORDER_OFF : TRICK_BOTTOM_BORDER_OFF;

  const int bits = TRICK_TOP_BORDER_OFF | TRICK_BOTTOM_BORDER_OFF | TRICK_BOTTOM_BORDER_OFF_60HZ;
  if (!(CurrentScanline.Tricks & bits)) return;
  overscan = 25;
  time_of_next_timer_b = time_add(time_of_next_event, cpu_cycles_from_hbl_to_timer_b);
  if (top) {
    shifter_first_draw_line = -29;
    if (FullScreen && border == 2) {
      int d = -29 - draw_first_possible_line;
      draw_first_possible_line += d;
      draw_last_possible_line += d;
    }
  } else {
    shifter_last_draw_line = 247;
  }
}
