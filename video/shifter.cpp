// The Shifter's register file at 0xFF8200-0xFF827F as the CPU sees it.
//
// The Shifter turns the words that the MMU fetches from video memory into pixels. Everything
// that changes the picture in the middle of a line is dated in line cycles: the line is drawn
// up to the change first (Render), and sync and shift-mode writes go into the two change logs
// from which the border tricks are found (shifter_logs.cpp, shifter_tricks.cpp).
#include "video/video.h"

#include "core/core.h"
#include "cpu/cpu.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "support/debug.h"
#include "support/frame_events.h"

TShifter Shifter;

uint32_t xbios2;
uint32_t shifter_draw_pointer;
uint32_t shifter_draw_pointer_at_start_of_line;
int shifter_pixel;
uint8_t shifter_hscroll;
bool shifter_hscroll_extra_fetch;
bool shifter_skip_raster_for_hscroll;
uint8_t shifter_fetch_extra_words;
int shifter_freq = 60;
int shifter_freq_idx = 1;
int screen_res;
int shifter_x = 320;
uint16_t STpal[16];
int left_border = 32, right_border = 32;
int overscan_add_extra;
int mixed_output;
int cpu_timer_at_res_change;
bool freq_change_this_scanline;
bool draw_line_off;

// Rows WU, WS, shift-mode timing offset, frequency timing offset by wake-up state.
const int8_t MMU[4][6] = {
    {0, 2, 2, 1, 1, 2},
    {0, 2, 4, 3, 1, 2},
    {0, 2, 0, 0, -2, 2},
    {0, 2, 2, 0, 0, 2},
};

int shifter_line_cycle() { return time_diff(time_now(), cpu_timer_at_start_of_hbl); }

namespace {

constexpr uint32_t FOUR_MB = 0x400000;

#if PLIX_DEBUG_BUILD
// Every register write goes to the frame report, by its own letter.
void record_write(uint32_t address, uint8_t value)
{
  if (address >= 0xFF8240 && address < 0xFF8260) {
    FRAME_EVENT('p', int((address - 0xFF8240) >> 1) << 12 | value);
    return;
  }
  char type = 0;
  switch (address) {
    case 0xFF8201: type = 'V'; break;
    case 0xFF8203: type = 'M'; break;
    case 0xFF820A: type = 'S'; break;
    case 0xFF820D: type = 'v'; break;
    case 0xFF820F: type = 'L'; break;
    case 0xFF8260: type = 'R'; break;
    case 0xFF8264: type = 'h'; break;
    case 0xFF8265: type = 'H'; break;
    default: return;
  }
  FRAME_EVENT(type, value);
}
#endif

inline bool is_ste() { return VQXOption.STModel == VQ_STE; }

inline bool shifter_unmapped(uint32_t address)
{
  return (address >= 0xFF8210 && address < 0xFF8240) || address >= 0xFF8280;
}

// Unused bytes of the block: the STE's data bus is pulled low except bit 0 on even bytes of
// the lower half; the STF's floats high.
inline uint8_t default_byte(uint32_t address)
{
  if (!is_ste()) return 0xFF;
  return (!(address & 1) && address < 0xFF8240) ? 0xFE : 0x00;
}

inline void set_byte(uint32_t& v, int shift, uint8_t b)
{
  v = (v & ~(0xFFu << shift)) | (uint32_t(b) << shift);
}

}  // namespace

TShifter::TShifter()
    : SDPMiddleByte(999), PreviousScanline(), CurrentScanline(), NextScanline(), ExtraAdded(0),
      HblStartingHscroll(0), HblPixelShift(0), ShiftMode(0), SyncMode(0), TricksApplied(0),
#if PLIX_DEBUG_BUILD
      FrameCount(0),
#endif
      Preload(0), SavedLongs(), PreloadSaveAddress(0)
{
  CurrentScanline.Cycles = 500;
}

uint8_t TShifter::IORead(uint32_t address)
{
  ASSERT(address >= 0xFF8200 && address <= 0xFF82FF);
  if (shifter_unmapped(address)) {
    exception(2, EA_READ, address);
    return 0xFF;
  }
  uint8_t dflt = default_byte(address);
  if (address >= 0xFF8240 && address < 0xFF8260) {
    uint16_t w = STpal[(address - 0xFF8240) >> 1];
    return (address & 1) ? uint8_t(w) : uint8_t(w >> 8);
  }
  switch (address) {
    case 0xFF8201: return uint8_t(xbios2 >> 16);
    case 0xFF8203: return uint8_t(xbios2 >> 8);
    case 0xFF8205: return uint8_t(ReadSDP(shifter_line_cycle()) >> 16);
    case 0xFF8207: return uint8_t(ReadSDP(shifter_line_cycle()) >> 8);
    case 0xFF8209: return uint8_t(ReadSDP(shifter_line_cycle()));
    case 0xFF820A: return uint8_t((dflt & 0xFC) | SyncMode);
    case 0xFF820D:
      if (!is_ste()) return dflt;
      ASSERT(!(xbios2 & 1));
      return uint8_t(xbios2);
    case 0xFF820F: return is_ste() ? shifter_fetch_extra_words : dflt;
    case 0xFF8260: return uint8_t((dflt & 0xFC) | ShiftMode);
    case 0xFF8265:
      // Reading the scroll register latches the extra fetch on every model.
      shifter_hscroll_extra_fetch = shifter_hscroll != 0;
      return is_ste() ? shifter_hscroll : dflt;
    default: return dflt;
  }
}

void TShifter::IOWrite(uint32_t address, uint8_t value)
{
  ASSERT(address >= 0xFF8200 && address <= 0xFF82FF);
  if (shifter_unmapped(address)) {
    exception(2, EA_WRITE, address);
    return;
  }
#if PLIX_DEBUG_BUILD
  record_write(address, value);
#endif
  if (address >= 0xFF8240 && address < 0xFF8260) {
    int n = int((address - 0xFF8240) >> 1);
    uint16_t w;
    if (address & 1) {
      // A byte write to the low half keeps the high byte.
      w = uint16_t((STpal[n] & 0xFF00) | value);
      DEBUG_ONLY(if (!is_ste()) TRACE_LOG(LOGSECTION_VIDEO,
                                          "Single byte  %X write pal %X STPal[%d] %X->%X\n",
                                          value, address, n, STpal[n], w);)
    } else {
      // The byte appears on both halves of the data bus.
      w = uint16_t(((value & 0x0F) << 8) | value);
    }
    SetPal(n, w);
    return;
  }
  switch (address) {
    case 0xFF8201:
      // Up to 4 MB the MMU has no bits 22-23 of the base.
      set_byte(xbios2, 16, mem_len <= FOUR_MB ? uint8_t(value & 0x3F) : value);
      if (is_ste()) xbios2 &= 0xFFFF00;
      break;
    case 0xFF8203:
      set_byte(xbios2, 8, value);
      if (is_ste()) xbios2 &= 0xFFFF00;
      break;
    case 0xFF8205:
    case 0xFF8207:
    case 0xFF8209: WriteSDP(address, value); break;
    case 0xFF820A: SetSyncMode(value); break;
    case 0xFF820D:
      if (is_ste())
        set_byte(xbios2, 0, uint8_t(value & 0xFE));
      else
        TRACE_LOG(LOGSECTION_VIDEO, "STF write %X to %X\n", value, address);
      break;
    case 0xFF820F:
      if (is_ste()) {
        Render(shifter_line_cycle(), 2);
        shifter_fetch_extra_words = value;
      } else {
        TRACE_LOG(LOGSECTION_VIDEO, "STF write %X to %X\n", value, address);
      }
      break;
    case 0xFF8260: SetShiftMode(value); break;
    case 0xFF8264:
    case 0xFF8265:
      if (!is_ste()) break;
      shifter_hscroll = value & 15;
      if (address == 0xFF8265) shifter_hscroll_extra_fetch = shifter_hscroll != 0;
      // Early enough in the line, the new scroll still decides this line's fetch.
      if (shifter_line_cycle() <= 84 - SideBorderSize && left_border > 0) {
        shifter_skip_raster_for_hscroll = shifter_hscroll != 0;
        left_border = SideBorderSize;
        if (shifter_hscroll) left_border += 16;
        if (shifter_hscroll_extra_fetch) left_border -= 16;
      }
      break;
    default: break;
  }
}

void TShifter::SetPal(int n, uint16_t value)
{
  value &= is_ste() ? 0xFFF : 0x777;
  if (STpal[n] == value) return;
  int c = shifter_line_cycle();
  if (draw_lock && c > 28) Render(c, 6);
  STpal[n] = value;
  // Code placed in the palette registers is fetched from this byte-reversed copy.
  uint8_t* p = palette_exec_mem + 78 - 2 * n;
  p[0] = uint8_t(value);
  p[1] = uint8_t(value >> 8);
  if (!flashlight_flag && !draw_line_off) palette_convert(n);
}

void TShifter::Reset(bool)
{
  SyncMode = 0;
  ShiftMode = uint8_t(screen_res);
#if PLIX_DEBUG_BUILD
  FrameCount = 0;
  Debug.ShifterTricks = 0;
#endif
  for (int i = 0; i < 32; i++) {
    shifter_freq_change[i] = 0;
    shifter_shift_mode_change_time[i] = -1;
  }
  Preload = 0;
}
