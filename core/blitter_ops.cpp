// Blitter word operation: source fetch through the barrel shifter, halftone and smudge, the
// sixteen logic operations under the end masks, and the blitter's own bus accesses.
#include <csetjmp>
#include <cstring>

#include "core/core.h"
#include "core/core_internal.h"
#include "cpu/neighbours.h"

namespace {

uint16_t logic_op(int op, uint16_t s, uint16_t d)
{
  switch (op & 15) {
    case 0: return 0;
    case 1: return uint16_t(s & d);
    case 2: return uint16_t(s & ~d);
    case 3: return s;
    case 4: return uint16_t(~s & d);
    case 5: return d;
    case 6: return uint16_t(s ^ d);
    case 7: return uint16_t(s | d);
    case 8: return uint16_t(~(s | d));
    case 9: return uint16_t(~(s ^ d));
    case 10: return uint16_t(~d);
    case 11: return uint16_t(s | ~d);
    case 12: return uint16_t(~s);
    case 13: return uint16_t(~s | d);
    case 14: return uint16_t(~(s & d));
    default: return 0xFFFF;
  }
}

// The source word after the barrel shifter: the low 16 bits of the 32-bit buffer >> skew.
inline uint16_t skewed_source() { return uint16_t(Blit.SrcBuffer >> (Blit.Skew & 15)); }

// Halftone word of the current line, or with smudge of the line the skewed source names.
inline uint16_t halftone_word()
{
  int line = Blit.Smudge ? (skewed_source() & 15) : (Blit.LineNumber & 15);
  return Blit.HalfToneRAM[line];
}

// Ends the blit: the interrupt line falls.
void blit_done()
{
  Blit.Busy = false;
  Blit.HasBus = false;
  mfp_gpip_set_bit(MFP_INT_BLITTER, false);
}

}  // namespace

void Blitter_ReadSource(uint32_t address)
{
  uint32_t w = Blitter_DPeek(address);
  if (Blit.SrcXInc >= 0)
    Blit.SrcBuffer = (Blit.SrcBuffer << 16) | w;
  else
    Blit.SrcBuffer = (Blit.SrcBuffer >> 16) | (w << 16);
}

void Blitter_Start_Line()
{
  if (Blit.YCounter <= 0) {
    blit_done();
    return;
  }
  Blit.Mask = Blit.EndMask1;
  Blit.Last = false;
  if (Blit.FXSR) {
    // The extra read is not charged.
    Blitter_ReadSource(Blit.SrcAdr);
    Blit.SrcAdr += uint32_t(int32_t(Blit.SrcXInc));
  }
}

void Blitter_Blit_Word()
{
  if (!Blit.Busy) return;
  if (Blit.XCounter == 1) {
    Blit.Last = true;
    // A one-word line keeps the first mask; XCount 0 is a 65536-word line.
    if (Blit.XCount != 1) Blit.Mask = Blit.EndMask3;
  }

  // Ops 0, 5, 10 and 15 ignore the source; so do HOP 0 and HOP 1 without smudge.
  const uint8_t hop = Blit.Hop & 3;
  const bool source_used = (Blit.Op & 15) % 5 != 0 && (hop >= 2 || (hop == 1 && Blit.Smudge));
  if (source_used) {
    if (Blit.NFSR && Blit.Last) {
      // No final read: the shifter moves on to the word already in the buffer.
      if (Blit.SrcXInc >= 0)
        Blit.SrcBuffer <<= 16;
      else
        Blit.SrcBuffer >>= 16;
    } else {
      Blitter_ReadSource(Blit.SrcAdr);
      M68000.InstructionTimeRound(4);
    }
    if (Blit.Last)
      Blit.SrcAdr += uint32_t(int32_t(Blit.SrcYInc));
    else if (!(Blit.NFSR && Blit.XCounter == 2))
      Blit.SrcAdr += uint32_t(int32_t(Blit.SrcXInc));
  }

  uint16_t s;
  switch (hop) {
    case 0: s = 0xFFFF; break;
    case 1: s = halftone_word(); break;
    case 2: s = skewed_source(); break;
    default: s = uint16_t(skewed_source() & halftone_word()); break;
  }

  uint16_t d = 0;
  if (Blit.NeedDestRead || Blit.Mask != 0xFFFF) {
    d = Blitter_DPeek(Blit.DestAdr);
    M68000.InstructionTimeRound(4);
  }
  const uint16_t result = uint16_t((d & ~Blit.Mask) | (logic_op(Blit.Op, s, d) & Blit.Mask));
  Blitter_DPoke(Blit.DestAdr, result);
  M68000.InstructionTimeRound(4);

  Blit.DestAdr += uint32_t(int32_t(Blit.Last ? Blit.DestYInc : Blit.DestXInc));
  Blit.Mask = Blit.EndMask2;

  if (--Blit.XCounter <= 0) {
    // The halftone line follows the vertical direction of the destination.
    Blit.LineNumber = int8_t((Blit.LineNumber + (Blit.DestYInc >= 0 ? 1 : -1)) & 15);
    Blit.YCounter--;
    Blit.YCount = Blit.YCounter & 0xFFFF;
    Blit.XCounter = Blit.XCount ? Blit.XCount : 65536;
    Blitter_Start_Line();
  }
}

uint16_t Blitter_DPeek(uint32_t address)
{
  // The blitter drives no A0.
  address &= 0xFFFFFE;
  if (address < himem && address + 2 <= mem_len && Mem) {
    uint16_t w;
    std::memcpy(&w, Mem_End_minus_2 - address, 2);
    return w;
  }
  if (address >= 0xFF8000) {
    // A bus error in the I/O page ends the access, not the CPU's instruction.
    jmp_buf* const previous = pJmpBuf;
    jmp_buf blit_bus_error;
    volatile uint16_t w = 0xFFFF;
    pJmpBuf = &blit_bus_error;
    if (setjmp(blit_bus_error) == 0) w = io_read_w(address);
    pJmpBuf = previous;
    return w;
  }
  if (Rom && address >= rom_addr && address - rom_addr + 2 <= tos_len) {
    uint16_t w;
    std::memcpy(&w, Rom_End_minus_2 - (address - rom_addr), 2);
    return w;
  }
  if (cart && address >= 0xFA0000 && address < 0xFA0000 + CART_SIZE) {
    uint16_t w;
    std::memcpy(&w, Cart_End_minus_2 - (address - 0xFA0000), 2);
    return w;
  }
  return 0xFFFF;
}

void Blitter_DPoke(uint32_t address, uint16_t word)
{
  address &= 0xFFFFFE;
  if (address >= 8 && address < himem && address + 2 <= mem_len && Mem) {
    std::memcpy(Mem_End_minus_2 - address, &word, 2);
    return;
  }
  if (address >= 0xFF8000) {
    jmp_buf* const previous = pJmpBuf;
    jmp_buf blit_bus_error;
    pJmpBuf = &blit_bus_error;
    if (setjmp(blit_bus_error) == 0) io_write_w(address, word);
    pJmpBuf = previous;
  }
}
