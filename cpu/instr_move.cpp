// MOVE and MOVEA. MOVE decodes its destination itself and writes through the fast CPU write
// path, so I/O registers are written at once and video writes get the mid-line check. Where
// the final prefetch falls relative to the write decides whether a write to the following
// words is seen by the next instruction:
//   -(An)          prefetch before the write (class 0)
//   abs.L from a memory source: after the write, with the next opcode refetched (class 2)
//   everything else after the write (class 1)
#include <array>
#include <utility>

#include "cpu/alu_internal.h"
#include "cpu/ea_source.h"

namespace {

// SM: the source mode class of ea_source.h, or -1 to decode it through the operand table.
template <int N, int SM>
M68K_ALWAYS_INLINE int32_t Source() {
  if constexpr (SM >= 0) {
    m68k_ea::Source<N, SM>();
    return m68k_src<N>();
  } else if constexpr (N == 1) {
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
M68K_ALWAYS_INLINE void Write(int32_t v) {
  m68k_write_abus<N>(uint32_t(v));
}

template <int N>
M68K_ALWAYS_INLINE void Flags(int32_t v) {
  if constexpr (N == 1) m68k_logic_flags_b(int8_t(v));
  else if constexpr (N == 2) m68k_logic_flags_w(int16_t(v));
  else m68k_logic_flags_l(v);
}

// What the flags hold when a long write faults, by how far the processor has got: nothing
// yet, N and Z of the low word only (just read from memory), N and Z alone, or all of them.
enum class LongFaultFlags { None, LowWord, NZ, All };

template <int N>
M68K_ALWAYS_INLINE void WriteWithFlags(int32_t v, LongFaultFlags at_fault) {
  if constexpr (N < 4) {
    Flags<N>(v);  // byte and word: set before the write
    Write<N>(v);
  } else {
    const uint32_t a = abus & 0xFFFFFF;
    if (m68k_plain_ram_write<4>(a)) [[likely]] {  // cannot fault: the flags once
      abus = a;
      m68k_ram_write<4>(a, uint32_t(v));
      Flags<4>(v);
      return;
    }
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

// SM, DM: the source mode class (ea_source.h) and the destination mode (7 abs.W, 8 abs.L) of
// a handler specialised for them, or -1 to decode them from ir.
template <int N, int SM = -1, int DM = -1>
void Move() {
  M68000.PrefetchClass = 1;
  const int dmode = DM >= 0 ? (DM < 7 ? DM : 7) : (ir >> 6) & 7;
  const int dreg = m68k_reg_n();
  if constexpr (DM < 0) {
    if ((dmode == 7 && dreg > 1) || (N == 1 && dmode == 1)) {
      m68k_unrecognised();
      return;
    }
  }
  const int32_t v = Source<N, SM>();
  M68000.TruePc = pc + 2;
  bool memory_source;
  if constexpr (SM >= 0) {
    memory_source = SM >= 2 && SM <= 10;
  } else {
    const int smode = m68k_mode();
    memory_source = smode >= 2 && (smode < 7 || m68k_reg_m() < 4);
  }
  const bool abs_short = DM >= 0 ? DM == 7 : dreg == 0;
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
    if (abs_short) {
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

// Specialised handlers by source mode class (0-11) and destination mode (0-8).
template <int N, size_t... I>
constexpr std::array<m68k_handler, sizeof...(I)> MoveHandlers(std::index_sequence<I...>) {
  return {{&Move<N, int(I / 9), int(I % 9)>...}};
}
constexpr auto kMoveB = MoveHandlers<1>(std::make_index_sequence<12 * 9>());
constexpr auto kMoveW = MoveHandlers<2>(std::make_index_sequence<12 * 9>());
constexpr auto kMoveL = MoveHandlers<4>(std::make_index_sequence<12 * 9>());

}  // namespace

m68k_handler m68k_move_handler(uint16_t op) {
  const int line = op >> 12;
  const int size = line == 1 ? 1 : line == 3 ? 2 : 4;
  const m68k_handler generic = size == 1 ? m68k_0001 : size == 2 ? m68k_0011 : m68k_0010;
  const int sm = m68k_ea::ModeOf(op);
  const int dmode = (op >> 6) & 7, dreg = (op >> 9) & 7;
  // Illegal forms keep the generic handler, which raises the exception.
  if (sm > 11 || (dmode == 7 && dreg > 1) || (size == 1 && dmode == 1)) return generic;
  const int dm = dmode < 7 ? dmode : 7 + dreg;
  const auto& table = size == 1 ? kMoveB : size == 2 ? kMoveW : kMoveL;
  return table[size_t(sm * 9 + dm)];
}

void m68k_0001() { Move<1>(); }
void m68k_0010() { Move<4>(); }
void m68k_0011() { Move<2>(); }
