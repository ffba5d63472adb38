// Blitter: the register file at 0xFF8A00-0xFF8A3F, the start of a blit and its execution loop.
//
// A blit copies XCount words per line for YCount lines from the source to the destination,
// through the halftone pattern, the barrel shifter and a logic operation under three end
// masks (blitter_ops.cpp). Setting the busy bit asks the CPU to start it once the writing
// instruction is done. While it runs, the blitter's loop owns the machine: in shared mode the
// blitter and the CPU take the bus in turns of about 260 cycles, with interrupt checks every
// 64 cycles; in hog mode the blitter keeps the bus to the end. Due events run from inside the
// loop either way. GPIP 3 of the MFP is high while a blit runs and falls when it ends.
#include <csetjmp>
#include <cstddef>

#include "core/core.h"
#include "core/core_internal.h"
#include "cpu/neighbours.h"
#include "support/debug.h"

BLITTER_STRUCT Blit;

// The saved-state layout of the record.
static_assert(offsetof(BLITTER_STRUCT, SrcXInc) == 32 && offsetof(BLITTER_STRUCT, SrcAdr) == 36 &&
              offsetof(BLITTER_STRUCT, EndMask1) == 40 && offsetof(BLITTER_STRUCT, DestXInc) == 46 &&
              offsetof(BLITTER_STRUCT, DestAdr) == 52 && offsetof(BLITTER_STRUCT, XCount) == 56 &&
              offsetof(BLITTER_STRUCT, YCount) == 60 && offsetof(BLITTER_STRUCT, Hop) == 64 &&
              offsetof(BLITTER_STRUCT, FXSR) == 71 && offsetof(BLITTER_STRUCT, SrcBuffer) == 72 &&
              offsetof(BLITTER_STRUCT, Busy) == 76 && offsetof(BLITTER_STRUCT, XCounter) == 80 &&
              offsetof(BLITTER_STRUCT, Mask) == 88 && offsetof(BLITTER_STRUCT, HasBus) == 91 &&
              offsetof(BLITTER_STRUCT, TimeToSwapBus) == 92 &&
              offsetof(BLITTER_STRUCT, NeedDestRead) == 96 &&
              offsetof(BLITTER_STRUCT, TimeToCheckIrq) == 100,
              "blitter record layout");

namespace {

constexpr int BLITTER_SWAP_BUS_CYCLES = 260;
constexpr int BLITTER_IRQ_CHECK_CYCLES = 64;

inline bool has_blitter()
{
  return VQXOption.STModel == VQ_STE || VQXOption.STModel == VQ_MEGA_ST4;
}

inline uint8_t hi(int v) { return uint8_t(v >> 8); }
inline uint8_t lo(int v) { return uint8_t(v); }
inline uint16_t set_hi(uint16_t w, uint8_t b) { return uint16_t((w & 0x00FF) | (b << 8)); }
inline uint16_t set_lo(uint16_t w, uint8_t b) { return uint16_t((w & 0xFF00) | b); }
inline int16_t set_hi(int16_t w, uint8_t b) { return int16_t(set_hi(uint16_t(w), b)); }
inline int16_t set_lo(int16_t w, uint8_t b) { return int16_t(set_lo(uint16_t(w), b)); }

// Byte 0 (bits 16-23), 1 or 2 (bits 0-7) of a 24-bit address register.
void set_address_byte(uint32_t& reg, int n, uint8_t b)
{
  const int shift = 16 - 8 * n;
  reg = (reg & ~(0xFFu << shift)) | (uint32_t(b) << shift);
}

void set_busy_bit(uint8_t byte)
{
  const bool go = (byte & 0x80) != 0;
  if (!Blit.Busy) {
    if (!go || Blit.YCount == 0) return;
    ioaccess |= IOACCESS_FLAG_DO_BLIT;
    TRACE_LOG(LOGSECTION_BLITTER,
              "F%d y%d c%d Blt %X Hg%d Hp%d Op%d x%d y%d NF%d FX%d Sk%d from %X (x+%d y+%d) to %X "
              "(x+%d y+%d) Msk %X %X %X\n",
              Shifter.FrameCount, scan_y, time_diff(time_now(), cpu_timer_at_start_of_hbl), byte,
              Blit.Hog, Blit.Hop, Blit.Op, Blit.XCount, Blit.YCount, Blit.NFSR, Blit.FXSR,
              Blit.Skew, Blit.SrcAdr, Blit.SrcXInc, Blit.SrcYInc, Blit.DestAdr, Blit.DestXInc,
              Blit.DestYInc, Blit.EndMask1, Blit.EndMask2, Blit.EndMask3);
  } else if (go) {
    // The CPU restarts a shared-mode blit in its turn: the blitter takes the bus back.
    Blit.HasBus = true;
    Blit.TimeToCheckIrq = time_add(Blit.TimeToSwapBus, BLITTER_IRQ_CHECK_CYCLES);
    Blit.TimeToSwapBus = time_add(Blit.TimeToSwapBus, BLITTER_SWAP_BUS_CYCLES);
  } else {
    Blit.Busy = false;
    mfp_gpip_set_bit(MFP_INT_BLITTER, false);
  }
}

// The blit proper, under the caller's jump buffer: returns when the blit ended or stopped, or
// when a stop is requested (the blit then stays busy and resumes at the next run).
void blit_loop()
{
  while (runstate == 0) {
    while (cpu_cycles > 0 && runstate == 0) {
      if (Blit.HasBus)
        Blitter_Blit_Word();
      else
        M68000.Process();
      if (!Blit.Hog && time_diff(time_now(), Blit.TimeToCheckIrq) >= 0) {
        Blit.TimeToCheckIrq = time_add(Blit.TimeToCheckIrq, BLITTER_IRQ_CHECK_CYCLES);
        check_for_interrupts_pending();  // an MFP interrupt hands the bus to the CPU
      }
      if (!Blit.Busy) {
        Blit.HasBus = false;
        Blit.TimeToCheckIrq = 0;
        break;
      }
      if (!Blit.Hog && time_diff(time_now(), Blit.TimeToSwapBus) >= 0) {
        Blit.HasBus = !Blit.HasBus;
        Blit.TimeToCheckIrq = time_add(Blit.TimeToSwapBus, BLITTER_IRQ_CHECK_CYCLES);
        Blit.TimeToSwapBus = time_add(Blit.TimeToSwapBus, BLITTER_SWAP_BUS_CYCLES);
      }
    }
    if (cpu_cycles > 0 || !Blit.Busy) return;
    // The time slice is used up mid-blit: the due events run as in the run loop.
    while (cpu_cycles <= 0) {
      screen_event_vector();
      prepare_next_event();
    }
    if (!Blit.Hog) check_for_interrupts_pending();
  }
}

}  // namespace

uint8_t Blitter_IO_ReadB(uint32_t address)
{
  if (!has_blitter()) {
    TRACE_LOG(LOGSECTION_BLITTER, "STF: no blitter exception in ior\n");
    exception(2, EA_READ, address);
    return 0;
  }
  const uint32_t reg = address & 0xFF;
  if (reg < 0x20) {
    const uint16_t w = Blit.HalfToneRAM[reg >> 1];
    return (reg & 1) ? lo(w) : hi(w);
  }
  switch (reg) {
    case 0x20: return hi(Blit.SrcXInc);
    case 0x21: return lo(Blit.SrcXInc);
    case 0x22: return hi(Blit.SrcYInc);
    case 0x23: return lo(Blit.SrcYInc);
    case 0x24: return 0;
    case 0x25: return uint8_t(Blit.SrcAdr >> 16);
    case 0x26: return uint8_t(Blit.SrcAdr >> 8);
    case 0x27: return uint8_t(Blit.SrcAdr);
    case 0x28: return hi(Blit.EndMask1);
    case 0x29: return lo(Blit.EndMask1);
    case 0x2A: return hi(Blit.EndMask2);
    case 0x2B: return lo(Blit.EndMask2);
    case 0x2C: return hi(Blit.EndMask3);
    case 0x2D: return lo(Blit.EndMask3);
    case 0x2E: return hi(Blit.DestXInc);
    case 0x2F: return lo(Blit.DestXInc);
    case 0x30: return hi(Blit.DestYInc);
    case 0x31: return lo(Blit.DestYInc);
    case 0x32: return 0;
    case 0x33: return uint8_t(Blit.DestAdr >> 16);
    case 0x34: return uint8_t(Blit.DestAdr >> 8);
    case 0x35: return uint8_t(Blit.DestAdr);
    case 0x36: return hi(Blit.XCount);
    case 0x37: return lo(Blit.XCount);
    case 0x38: return hi(Blit.YCount);
    case 0x39: return lo(Blit.YCount);
    case 0x3A: return Blit.Hop;
    case 0x3B: return Blit.Op;
    case 0x3C:
      return uint8_t((Blit.LineNumber & 15) | (Blit.Smudge << 5) | (Blit.Hog << 6) |
                     (Blit.Busy << 7));
    case 0x3D: return uint8_t(Blit.Skew | (Blit.NFSR << 6) | (Blit.FXSR << 7));
    case 0x3E:
    case 0x3F: return 0;
    default: break;
  }
  exception(2, EA_READ, address);
  return 0;
}

void Blitter_IO_WriteB(uint32_t address, uint8_t byte)
{
  if (!has_blitter()) {
    TRACE_LOG(LOGSECTION_BLITTER, "STF: no blitter exception in iow\n");
    exception(2, EA_WRITE, address);
    return;
  }
  const uint32_t reg = address & 0xFF;
  if (reg >= 0x40) {
    exception(2, EA_WRITE, address);
    return;
  }
  // Everything below the HOP register is wired for word writes only.
  if (reg < 0x3A && !io_word_access) return;
  if (reg < 0x20) {
    uint16_t& w = Blit.HalfToneRAM[reg >> 1];
    w = (reg & 1) ? set_lo(w, byte) : set_hi(w, byte);
    return;
  }
  switch (reg) {
    case 0x20: Blit.SrcXInc = set_hi(Blit.SrcXInc, byte); break;
    case 0x21: Blit.SrcXInc = set_lo(Blit.SrcXInc, uint8_t(byte & 0xFE)); break;
    case 0x22: Blit.SrcYInc = set_hi(Blit.SrcYInc, byte); break;
    case 0x23: Blit.SrcYInc = set_lo(Blit.SrcYInc, uint8_t(byte & 0xFE)); break;
    case 0x25: set_address_byte(Blit.SrcAdr, 0, byte); break;
    case 0x26: set_address_byte(Blit.SrcAdr, 1, byte); break;
    case 0x27: set_address_byte(Blit.SrcAdr, 2, uint8_t(byte & 0xFE)); break;
    case 0x28: Blit.EndMask1 = set_hi(Blit.EndMask1, byte); break;
    case 0x29: Blit.EndMask1 = set_lo(Blit.EndMask1, byte); break;
    case 0x2A: Blit.EndMask2 = set_hi(Blit.EndMask2, byte); break;
    case 0x2B: Blit.EndMask2 = set_lo(Blit.EndMask2, byte); break;
    case 0x2C: Blit.EndMask3 = set_hi(Blit.EndMask3, byte); break;
    case 0x2D: Blit.EndMask3 = set_lo(Blit.EndMask3, byte); break;
    case 0x2E: Blit.DestXInc = set_hi(Blit.DestXInc, byte); break;
    case 0x2F: Blit.DestXInc = set_lo(Blit.DestXInc, uint8_t(byte & 0xFE)); break;
    case 0x30: Blit.DestYInc = set_hi(Blit.DestYInc, byte); break;
    case 0x31: Blit.DestYInc = set_lo(Blit.DestYInc, uint8_t(byte & 0xFE)); break;
    case 0x33: set_address_byte(Blit.DestAdr, 0, byte); break;
    case 0x34: set_address_byte(Blit.DestAdr, 1, byte); break;
    case 0x35: set_address_byte(Blit.DestAdr, 2, uint8_t(byte & 0xFE)); break;
    case 0x36:
    case 0x37:
      Blit.XCount = reg == 0x36 ? set_hi(Blit.XCount, byte) : set_lo(Blit.XCount, byte);
      Blit.XCounter = Blit.XCount ? Blit.XCount : 65536;
      break;
    case 0x38: Blit.YCount = (Blit.YCount & 0xFF) | (byte << 8); break;
    case 0x39:
      Blit.YCount = (Blit.YCount & 0xFF00) | byte;
      if (Blit.YCount == 0) Blit.YCount = 65536;
      break;
    case 0x3A: Blit.Hop = byte & 3; break;
    case 0x3B:
      Blit.Op = byte & 0x0F;
      Blit.NeedDestRead = Blit.Op != 0 && Blit.Op != 3 && Blit.Op != 12 && Blit.Op != 15;
      break;
    case 0x3C:
      Blit.LineNumber = int8_t(byte & 0x0F);
      Blit.Smudge = (byte & 0x20) != 0;
      Blit.Hog = (byte & 0x40) != 0;
      set_busy_bit(byte);
      break;
    case 0x3D:
      Blit.Skew = byte & 0x0F;
      Blit.NFSR = (byte & 0x40) != 0;
      Blit.FXSR = (byte & 0x80) != 0;
      break;
    default: break;  // 0x24, 0x32, 0x3E, 0x3F
  }
}

void Blitter_Start_Now()
{
  ioaccess = 0;
  Blit.Busy = true;
  mfp_gpip_set_bit(MFP_INT_BLITTER, true);
  Blit.YCounter = Blit.YCount;
  // A blit stopped mid-line and restarted carries on with the word it had reached.
  if ((Blit.XCounter & 0xFFFF) == Blit.XCount) Blitter_Start_Line();
  Blitter_Draw();
  check_for_interrupts_pending();
}

void Blitter_Draw()
{
  M68000.InstructionTimeRound(8);
  if (Blit.YCount == 0) {
    Blit.Busy = false;
    mfp_gpip_set_bit(MFP_INT_BLITTER, false);
    return;
  }
  Blit.YCounter = Blit.YCount;
  Blit.HasBus = true;
  const int now = time_now();
  Blit.TimeToCheckIrq = time_add(now, BLITTER_IRQ_CHECK_CYCLES);
  Blit.TimeToSwapBus = time_add(now, BLITTER_SWAP_BUS_CYCLES);
  Blitter_Resume();
}

void Blitter_Resume()
{
  // The CPU runs inside the loop, so its faults land here: the exception frame is built and
  // the blit goes on, rather than the fault unwinding to the run loop and leaving the blitter
  // busy with nothing driving it.
  jmp_buf* const previous = pJmpBuf;
  jmp_buf blit_jmp_buf;
  if (setjmp(blit_jmp_buf)) {
    m68k_exception e = ExceptionObject;
    e.crash();
  }
  pJmpBuf = &blit_jmp_buf;
  blit_loop();
  pJmpBuf = previous;
}
