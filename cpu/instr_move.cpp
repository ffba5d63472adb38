// MOVE and MOVEA. MOVE decodes its destination itself and writes through the fast CPU write
// path, so I/O registers are written at once and video writes get the mid-line check. Where
// the final prefetch falls relative to the write decides whether a write to the following
// words is seen by the next instruction:
//   -(An)          prefetch before the write (class 0)
//   abs.L from a memory source: after the write, with the next opcode refetched (class 2)
//   everything else after the write (class 1)
#include "cpu/cpu_internal.h"
#include "cpu/ea_common.h"

namespace {

template <int N>
inline int32_t Source() {
  if constexpr (N == 1) {
    M68000.GetSourceByte();
    return m68k_src_b;
  } else if constexpr (N == 2) {
    M68000.GetSourceWord();
    return m68k_src_w;
  } else {
    M68000.GetSourceLong();
    return m68k_src_l;
  }
}

template <int N>
inline void Write(int32_t v) {
  if constexpr (N == 1) m68k_poke_abus(uint8_t(v));
  else if constexpr (N == 2) m68k_dpoke_abus(uint16_t(v));
  else m68k_lpoke_abus(uint32_t(v));
}

template <int N>
inline void Flags(int32_t v) {
  if constexpr (N == 1) m68k_logic_flags_b(int8_t(v));
  else if constexpr (N == 2) m68k_logic_flags_w(int16_t(v));
  else m68k_logic_flags_l(v);
}

// What the flags hold when a long write faults, by how far the processor has got: nothing
// yet, N and Z of the low word only (just read from memory), N and Z alone, or all of them.
enum class LongFaultFlags { None, LowWord, NZ, All };

template <int N>
inline void WriteWithFlags(int32_t v, LongFaultFlags at_fault) {
  if constexpr (N < 4) {
    Flags<N>(v);  // byte and word: set before the write
    Write<N>(v);
  } else {
    switch (at_fault) {
    case LongFaultFlags::None: break;
    case LongFaultFlags::LowWord: m68k_logic_flags_w(int16_t(v)); break;
    case LongFaultFlags::NZ: sr_clear(SR_N | SR_Z); m68k_set_nz_l(v); break;
    case LongFaultFlags::All: Flags<4>(v); break;
    }
    Write<4>(v);
    Flags<4>(v);
  }
}

template <int N>
void Move() {
  M68000.PrefetchClass = 1;
  const int dmode = (ir >> 6) & 7;
  const int dreg = m68k_reg_n();
  if ((dmode == 7 && dreg > 1) || (N == 1 && dmode == 1)) {
    m68k_unrecognised();
    return;
  }
  const int32_t v = Source<N>();
  M68000.TruePc = pc + 2;
  const int smode = m68k_mode();
  const bool memory_source = smode >= 2 && (smode < 7 || m68k_reg_m() < 4);
  switch (dmode) {
  case 0:  // Dn: the rest of the register is kept
    Flags<N>(v);
    if constexpr (N == 1) r[dreg] = (r[dreg] & ~0xFF) | (v & 0xFF);
    else if constexpr (N == 2) r[dreg] = (r[dreg] & ~0xFFFF) | (v & 0xFFFF);
    else r[dreg] = v;
    M68000.PrefetchIrcNoRound();
    break;
  case 1:  // MOVEA: words are sign-extended, flags untouched
    r[8 + dreg] = (N == 2) ? int32_t(int16_t(v)) : v;
    M68000.PrefetchIrcNoRound();
    break;
  case 2:  // (An)
    M68000.InstructionTime(ea_time<N>(4));
    abus = uint32_t(r[8 + dreg]);
    WriteWithFlags<N>(v, memory_source ? LongFaultFlags::LowWord : LongFaultFlags::None);
    M68000.PrefetchIrc();
    break;
  case 3:  // (An)+: stepped only after the write
    M68000.InstructionTime(ea_time<N>(4));
    abus = uint32_t(r[8 + dreg]);
    WriteWithFlags<N>(v, memory_source ? LongFaultFlags::LowWord : LongFaultFlags::None);
    r[8 + dreg] = m68k_add32(r[8 + dreg], ea_step<N>(dreg));
    M68000.PrefetchIrc();
    break;
  case 4:  // -(An): prefetch first
    M68000.PrefetchClass = 0;
    if constexpr (N == 1) {
      M68000.PrefetchIrc();
      M68000.InstructionTime(4);
    } else if constexpr (N == 2) {
      M68000.InstructionTime(4);
      M68000.PrefetchIrc();
    } else {
      M68000.InstructionTime(8);
      M68000.PrefetchIrc();
    }
    if constexpr (N == 2) {
      // The word form lowers An before its write and has already moved the next opcode into
      // IR, so a faulting write leaves An lowered and its frame reports that opcode.
      r[8 + dreg] = m68k_sub32(r[8 + dreg], 2);
      abus = uint32_t(r[8 + dreg]);
      ir = prefetch_buf[0];
      WriteWithFlags<N>(v, LongFaultFlags::All);
    } else {
      // Byte and long: An is lowered after the write; a fault leaves it unchanged.
      abus = uint32_t(r[8 + dreg]) - uint32_t(ea_step<N>(dreg));
      if (N == 4 && (abus & 1)) {
        // A long goes out low word first: the fault names that word's address.
        Flags<N>(v);
        address_error<N>(EA_WRITE, abus + 2);
      }
      WriteWithFlags<N>(v, LongFaultFlags::All);
      r[8 + dreg] = m68k_sub32(r[8 + dreg], ea_step<N>(dreg));
    }
    break;
  case 5: {  // d16(An)
    M68000.InstructionTime(ea_time<N>(4) + 4);
    const int16_t d = int16_t(m68k_fetchW());
    pc += 2;
    abus = uint32_t(r[8 + dreg]) + uint32_t(int32_t(d));
    WriteWithFlags<N>(v, memory_source ? LongFaultFlags::All : LongFaultFlags::NZ);
    M68000.PrefetchIrc();
    break;
  }
  case 6:  // d8(An,Xn)
    M68000.InstructionTime(ea_time<N>(6) + 4);
    m68k_iriwo = m68k_fetchW();
    pc += 2;
    abus = m68k_indexed_address(uint32_t(r[8 + dreg]), m68k_iriwo);
    WriteWithFlags<N>(v, memory_source ? LongFaultFlags::All : LongFaultFlags::NZ);
    M68000.PrefetchIrc();
    break;
  default:
    if (dreg == 0) {  // abs.W
      M68000.InstructionTime(ea_time<N>(4) + 4);
      abus = uint32_t(int32_t(int16_t(m68k_fetchW())));
      pc += 2;
      WriteWithFlags<N>(v, LongFaultFlags::All);
      M68000.PrefetchIrc();
    } else if (!memory_source) {  // abs.L from a register or immediate
      M68000.InstructionTime(ea_time<N>(8) + 4);
      abus = m68k_fetchL();
      pc += 4;
      M68000.TruePc = pc;
      WriteWithFlags<N>(v, LongFaultFlags::All);
      M68000.PrefetchIrc();
    } else {
      // abs.L from memory: the write comes after the low address word's fetch; the refill
      // of the queue follows it, and the next opcode is read again.
      M68000.InstructionTime(ea_time<N>(8));
      abus = m68k_fetchL();
      pc += 4;
      WriteWithFlags<N>(v, LongFaultFlags::LowWord);
      M68000.InstructionTime(4);
      M68000.PrefetchClass = 2;
      M68000.RefetchIr();
      M68000.PrefetchIrc();
    }
  }
}

}  // namespace

void m68k_0001() { Move<1>(); }
void m68k_0010() { Move<4>(); }
void m68k_0011() { Move<2>(); }
