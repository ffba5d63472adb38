// The video address counter (0xFF8205/07/09): read back at a line cycle, writable on the STE.
#include "video/video.h"

#include "core/core.h"
#include "shell/memory.h"
#include "support/debug.h"

namespace {

// Works out the video address counter for a given line cycle and applies CPU writes to it. Reads
// are computed from the address at the start of the line plus the bytes fetched so far, while
// shifter_draw_pointer follows what the renderer has drawn. A write therefore renders up to the
// current cycle first, then moves both pointers by the same amount. overscan_add_extra carries
// corrections for the rest of the line.
inline bool is_ste() { return VQXOption.STModel == VQ_STE; }

// A 60 Hz line that follows two late 60 Hz switches on a 50 Hz line starts fetching 4 cycles
// later.
bool late_start_after_60hz_switches()
{
  // The limits are counted back from this line's start: on the 512-cycle line before, -71 is cycle
  // 441 and -151 is cycle 361.
  if (Shifter.CurrentScanline.Cycles != 508 || Shifter.PreviousScanline.Cycles != 512)
    return false;
  int i1 = Shifter.PreviousFreqChangeIdx(0);
  if (i1 < 0) return false;
  int i2 = (i1 - 1) & 31;
  return shifter_freq_change[i1] == 60 && shifter_freq_change[i2] == 60 &&
         Shifter.FreqChangeCycle(i1) >= -71 && Shifter.FreqChangeCycle(i2) >= -151;
}

}  // namespace

uint32_t TShifter::ReadSDP(int cycle, int)
{
  if (bad_drawing) {
    // The frame is not drawn: a coarse value from the line and cycle.
    if (scan_y < shifter_first_draw_line) return xbios2;
    // 32000 is 200 lines of 160 bytes.
    if (scan_y >= shifter_last_draw_line) return xbios2 + 32000;
    int line_bytes = 160 / res_vertical_scale;
    int in_line = cycle / 2 < line_bytes ? cycle / 2 : line_bytes;
    return (xbios2 + uint32_t(scan_y * line_bytes + in_line)) & ~1u;
  }
  CheckSideOverscan();
  if (!FetchingLine()) return shifter_draw_pointer;

  int limit = CurrentScanline.Bytes + (shifter_skip_raster_for_hscroll ? 8 : 0);
  // Counted in bytes, at 2 cycles each: 32 means that fetching starts at cycle 64, 24 at cycle 48,
  // and 32 - 26 = 6 at cycle 12 with the left border removed.
  int start = shifter_hscroll_extra_fetch ? 24 : 32;
  if (left_border == 0) start -= 26;
  if (VQXOption.SpecificHacks && late_start_after_60hz_switches()) start += 2;
  int fetched = cycle / 2 - start;
  uint32_t sdp = shifter_draw_pointer_at_start_of_line;
  if (fetched >= limit) return sdp + uint32_t(limit + 2 * shifter_fetch_extra_words);
  // The counter moves in words: with start 32, cycles 100 and 103 give 18 and 19 bytes, both read
  // as 18. The extra words of the STE are added only once the whole line is fetched.
  if (fetched >= 0) return sdp + uint32_t(fetched & ~1);
  return sdp;
}

void TShifter::WriteSDP(uint32_t address, uint8_t value)
{
  if (!is_ste()) return;
  int c = shifter_line_cycle();
  if (address == 0xFF8205 && mem_len <= 0x400000) value &= 0x3F;
  if (address == 0xFF8209) value &= 0xFE;

  bool fetching = FetchingLine();
  bool started = fetching && c >= CurrentScanline.StartCycle + 12;
  bool ended = started && c > CurrentScanline.EndCycle + 12;
  bool middle = started && !ended;

  // Must come before the pointer is read or changed: what lies left of this cycle still belongs to
  // the old address.
  Render(c, 3);
  int fetched = int(ReadSDP(c) - shifter_draw_pointer_at_start_of_line);
  int drawn = int(shifter_draw_pointer - shifter_draw_pointer_at_start_of_line);
  // Taken before the latched middle byte is merged, so that the difference applied to the line
  // start includes that change.
  uint32_t old = shifter_draw_pointer;

  // The middle byte is latched and only reaches the counter with the low byte.
  if (address == 0xFF8209 && SDPMiddleByte != 999 &&
      SDPMiddleByte != int((shifter_draw_pointer >> 8) & 0xFF))
    shifter_draw_pointer = (shifter_draw_pointer & ~0xFF00u) | (uint32_t(SDPMiddleByte) << 8);

  int shift = address == 0xFF8205 ? 16 : address == 0xFF8207 ? 8 : 0;
  // Replaces one byte of the address: 0x80 written to 0xFF8207 turns 0x012345 into 0x018045.
  uint32_t nw = (shifter_draw_pointer & ~(0xFFu << shift)) | (uint32_t(value) << shift);

  if (address == 0xFF8209 && middle) {
    bool hacks = VQXOption.SpecificHacks;
    if (hacks && (drawn == 8 || drawn == 16)) {
      nw += uint32_t(drawn);
      overscan_add_extra -= drawn;
    }
    if (hacks && CurrentScanline.Bytes - 8 == drawn && fetched > drawn) nw -= 8;
    if (right_border == 0 && !ExtraAdded && c > 416)
      overscan_add_extra += (CurrentScanline.EndCycle - c + 12) / 2 - 44 -
                            (2 * (SideBorderSize + 160) - scanline_drawn_so_far) / 2;
    if (!ExtraAdded && (CurrentScanline.Tricks & TRICK_LINE_PLUS_26) && shifter_hscroll > 11 &&
        !(hacks && SideBorderSize == 48 && border))
      overscan_add_extra += 8;
    if (hacks && shifter_skip_raster_for_hscroll && left_border == 0 && !ExtraAdded)
      nw = (PreviousScanline.Tricks & TRICK_LINE_END_SWITCH) ? nw - 2 : nw + 2;
  }
  if (address == 0xFF8209 && ended) CurrentScanline.Tricks |= TRICK_VIDEO_COUNTER_WRITE_LATE;

  // Moving the line start along keeps later reads, which count from it, in step with the new
  // address. Unsigned wrap-around makes this work for backward moves too.
  shifter_draw_pointer_at_start_of_line += nw - old;
  shifter_draw_pointer = nw;

  // The byte is already in the pointer; this copy lets a later low-byte write restore it if the
  // pointer's middle byte has changed since.
  if (VQXOption.SpecificHacks && fetching && address == 0xFF8207) SDPMiddleByte = value;
  CurrentScanline.Tricks |= TRICK_VIDEO_COUNTER_WRITE;
}

// Moves the drawing address by n bytes and takes n off the pending correction, so their sum is
// unchanged.
void TShifter::ShiftSDP(int n)
{
  shifter_draw_pointer += uint32_t(n);
  overscan_add_extra -= n;
}
