// 68000 core internals shared by the instruction handlers of cpu/ (folder-private).
//
// How an instruction handler is written (ADD.W <ea>,Dn as the example):
//
//   void m68k_add_w_to_dN() {
//     M68000.GetSourceWord();              // EA charge + extension words; value in m68k_src_w
//     m68k_dest = &r[m68k_reg_n()];        // register destination
//     m68k_old_dest = m68k_dest_w();       // read/write the result only through the
//     m68k_write_dest_w(m68k_old_dest + m68k_src_w);   // accessors: RAM cells are unaligned
//     ... flags in sr (m68k_set_nz_w etc.) ...
//     M68000.PrefetchIrcNoRound();         // final prefetch: PrefetchIrc() charges 4, rounded
//   }
//
// - Extension words: m68k_fetchW() (or m68k_fetchL()) hands out the next queue word and never
//   moves pc: the handler adds 2 (4) to pc itself, after the fetch (immediate byte/word
//   operands: before it). The operand handlers below already do this for their modes.
// - Charge time in bus order with M68000.InstructionTime(n) (unrounded) and
//   InstructionTimeRound(n) (ends on the 4-cycle grid). Opcode and extension fetches are free;
//   the final prefetch costs 4. A handler ends with PrefetchIrc/PrefetchIrcNoRound, or with
//   M68000.SetPC(target) for a change of flow (SetPC refills the queue and charges nothing).
// - Memory destinations: set M68000.ReadBeforeWrite = true first when the destination is read
//   (read-modify-write), then M68000.GetDest...(); m68k_dest then points at a register, the
//   RAM cell, or iobuffer (I/O: written back after the instruction).
// - Faults: exception(n, kind, address) and m68k_unrecognised() do not return while a run is
//   active (they longjmp to pJmpBuf); code after them only runs without a jump buffer.
// - Stack pushes outside MOVE: m68k_push_l / m68k_push_w (destination check on A7).
#pragma once

#include <cstring>

#include "cpu/cpu.h"
#include "cpu/neighbours.h"
#include "shell/memory.h"
#include "support/debug.h"


// Address error of an N-byte data access; the frame reports the full 32-bit address. The
// fault comes at the first bus word: handlers have charged both words of a long access by
// then, but only one of a word access, so a word's fault charges the 4 cycles it lacks.
template <int N>
inline void address_error(exception_action kind, uint32_t address) {
  if (N == 2) M68000.InstructionTime(4);
  exception(3, kind, address);
}

// Operand globals.
extern uint32_t abus;              // address of the current memory operand, 24 bits
extern int32_t* m68k_dest;         // a register, a RAM image cell, or iobuffer
extern int8_t m68k_src_b;
extern int16_t m68k_src_w;
extern int32_t m68k_src_l;
extern uint16_t m68k_iriwo;        // index extension word of the last indexed operand
extern uint32_t effective_address; // result of m68k_get_effective_address
extern int32_t m68k_old_dest;
extern int32_t compare_buffer;
extern int32_t m68k_ap;

// Register and address arithmetic wraps at 32 bits as on the hardware; plain int32_t
// arithmetic on register values would overflow (undefined, and caught by the sanitizer).
inline int32_t m68k_add32(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t m68k_sub32(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

// Opcode fields.
inline int m68k_reg_n() { return (ir >> 9) & 7; }  // bits 11-9
inline int m68k_reg_m() { return ir & 7; }         // bits 2-0
inline int m68k_mode() { return (ir >> 3) & 7; }   // bits 5-3

// Result access through m68k_dest. Registers are host-order longs whose low byte/word comes
// first; RAM cells are reversed so the same host access gives the ST value. Never dereference
// m68k_dest directly: RAM cells are only 2-byte aligned.
inline int8_t m68k_dest_b() { return *reinterpret_cast<int8_t*>(m68k_dest); }
inline int16_t m68k_dest_w() {
  int16_t v;
  std::memcpy(&v, m68k_dest, 2);
  return v;
}
inline int32_t m68k_dest_l() {
  int32_t v;
  std::memcpy(&v, m68k_dest, 4);
  return v;
}
inline void m68k_write_dest_b(int8_t v) { *reinterpret_cast<int8_t*>(m68k_dest) = v; }
inline void m68k_write_dest_w(int16_t v) { std::memcpy(m68k_dest, &v, 2); }
inline void m68k_write_dest_l(int32_t v) { std::memcpy(m68k_dest, &v, 4); }

// Flag helpers. m68k_set_nz_x only sets N or Z (the caller clears them first);
// m68k_logic_flags_x clears N, Z, V, C and sets N and Z from the value (X unchanged).
inline void sr_clear(uint16_t f) { sr &= uint16_t(~f); }
inline void sr_set(uint16_t f) { sr |= f; }
inline void m68k_set_nz_l(int32_t v) { sr = uint16_t(sr | (v < 0 ? SR_N : 0) | (v == 0 ? SR_Z : 0)); }
inline void m68k_set_nz_b(int8_t v) { m68k_set_nz_l(v); }
inline void m68k_set_nz_w(int16_t v) { m68k_set_nz_l(v); }
inline void m68k_logic_flags_l(int32_t v) {
  sr = uint16_t((sr & ~(SR_N | SR_Z | SR_V | SR_C)) | (v < 0 ? SR_N : 0) | (v == 0 ? SR_Z : 0));
}
inline void m68k_logic_flags_b(int8_t v) { m68k_logic_flags_l(v); }
inline void m68k_logic_flags_w(int16_t v) { m68k_logic_flags_l(v); }
inline bool m68k_supervisor() { return (sr & SR_SUPER) != 0; }

// Byte-reversed image access (host pointers).
inline uint16_t m68k_image_w(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline uint32_t m68k_image_l(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void m68k_image_set_w(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
inline void m68k_image_set_l(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Prefetch queue (fetch.cpp). Between instructions prefetch_buf[0] is the word at pc and
// prefetch_buf[1] the word at pc + 2; lpfetch designates pc + 2 in the fetch image (images are
// reversed: the next ST word is one uint16_t lower in host memory).
// The queue's globals and FetchWord are in cpu.h, for the inline Process.
extern bool m68k_fetch_io;             // code runs from I/O registers outside the palette

void m68k_prefetch_irc_slow();

// Branch targets whose first read cannot fault: even, in RAM the current mode may read, or in
// the ROM at 0xFC0000.
inline bool m68k_ram_branch_target(uint32_t target) {
  const uint32_t a = target & 0xFFFFFF;
  return !(a & 1) && a < himem && (a >= 0x800 || (sr & SR_SUPER));
}
inline bool m68k_rom_branch_target(uint32_t target) {
  const uint32_t a = target & 0xFFFFFF;
  return !(a & 1) && tos_high && a >= 0xFC0000 && a < 0xFF0000;
}
// SetPC to such a target, inline, given the target's word in its fetch image and the image's
// bound, as SetPC finds them. Returns the target's word as read from the image (the queue's
// first word may be a call target's word taken before).
M68K_ALWAYS_INLINE uint16_t m68k_set_pc_in_image(uint32_t target, const uint8_t* word_at,
                                                 const uint8_t* bound_at) {
  pc_high_byte = target & 0xFF000000;
  pc = target & 0xFFFFFF;
  m68k_fetch_io = false;
  const uint16_t* const word = reinterpret_cast<const uint16_t*>(word_at);
  const uint16_t* const bound = reinterpret_cast<const uint16_t*>(bound_at);
  const uint16_t first = word[0];
  lpfetch_bound = bound;
  lpfetch = word - 1;
  prefetch_buf[0] = first;
  prefetch_buf[1] = (word - 1 > bound) ? word[-1] : 0xFFFF;
  prefetched_2 = true;
  if (M68000.HasPrefetchedOpcode) [[unlikely]] {
    prefetch_buf[0] = M68000.PrefetchedOpcode;
    M68000.HasPrefetchedOpcode = false;
  }
  return first;
}
M68K_ALWAYS_INLINE uint16_t m68k_set_pc_in_ram(uint32_t target) {
  const uint32_t a = target & 0xFFFFFF;
  return m68k_set_pc_in_image(target, Mem_End_minus_2 - a, Mem_End_minus_2 - (mem_len + 160));
}
M68K_ALWAYS_INLINE uint16_t m68k_set_pc_in_rom(uint32_t target) {
  const uint32_t a = target & 0xFFFFFF;
  return m68k_set_pc_in_image(target, Rom_End_minus_2 - (a - rom_addr),
                              Rom_End_minus_2 - (0xFF0000 - rom_addr));
}
// SetPC, inline for an even target in RAM or in the ROM at 0xFC0000.
M68K_ALWAYS_INLINE void m68k_set_pc(uint32_t target) {
  const uint32_t a = target & 0xFFFFFF;
  if (!(a & 1) && a < himem) m68k_set_pc_in_ram(target);
  else if (m68k_rom_branch_target(target)) m68k_set_pc_in_rom(target);
  else M68000.SetPC(target);
}

// Debug build: a second final prefetch in one instruction is traced.
inline void m68k_check_double_prefetch() {
#if PLIX_DEBUG_BUILD
  ASSERT(!prefetched_2);
  if (M68000.IrcFetched) {
    TRACE_LOG(LOGSECTION_PREFETCH, "PC %X IR %X double prefetch?\n", pc, ir);
    TRACE_OSD("IRC 2X FETCH");
  }
  M68000.IrcFetched = true;
#endif
}

M68K_ALWAYS_INLINE void TM68000::PrefetchIrc() {
  m68k_check_double_prefetch();
  if (m68k_fetch_io) [[unlikely]]
    m68k_prefetch_irc_slow();
  else
    prefetch_buf[1] = *lpfetch;
  prefetched_2 = true;
  InstructionTimeRound(4);
}

M68K_ALWAYS_INLINE void TM68000::PrefetchIrcNoRound() {
  m68k_check_double_prefetch();
  if (m68k_fetch_io) [[unlikely]]
    m68k_prefetch_irc_slow();
  else
    prefetch_buf[1] = *lpfetch;
  prefetched_2 = true;
  InstructionTime(4);
}

// Extension words; the caller moves pc. For a byte operand take the low byte.
M68K_ALWAYS_INLINE uint16_t m68k_fetchB() {
  uint16_t w;
  M68000.FetchWord(w);
  return w;
}
M68K_ALWAYS_INLINE uint16_t m68k_fetchW() {
  uint16_t w;
  M68000.FetchWord(w);
  return w;
}
M68K_ALWAYS_INLINE uint32_t m68k_fetchL() {
  uint16_t hi, lo;
  M68000.FetchWord(hi);
  M68000.FetchWord(lo);
  return (uint32_t(hi) << 16) | lo;
}

// Effective-address tables (ea_source.cpp, ea_dest.cpp), indexed by bits 5-3 of ir.
extern m68k_handler m68k_jump_get_source_b[8];
extern m68k_handler m68k_jump_get_source_w[8];
extern m68k_handler m68k_jump_get_source_l[8];
extern m68k_handler m68k_jump_get_source_b_not_a[8];
extern m68k_handler m68k_jump_get_source_w_not_a[8];
extern m68k_handler m68k_jump_get_source_l_not_a[8];
extern m68k_handler m68k_jump_get_dest_b[8];
extern m68k_handler m68k_jump_get_dest_b_not_a[8];
extern m68k_handler m68k_jump_get_dest_w_not_a[8];
extern m68k_handler m68k_jump_get_dest_l_not_a[8];
extern m68k_handler m68k_jump_get_dest_w_not_a_or_d[8];
extern m68k_handler m68k_jump_get_dest_b_not_a_faster_for_d[8];
extern m68k_handler m68k_jump_get_dest_w_not_a_faster_for_d[8];
extern m68k_handler m68k_jump_get_dest_l_not_a_faster_for_d[8];
void m68k_fill_ea_tables();

inline void TM68000::GetSourceByte() { m68k_jump_get_source_b[m68k_mode()](); }
inline void TM68000::GetSourceWord() { m68k_jump_get_source_w[m68k_mode()](); }
inline void TM68000::GetSourceLong() { m68k_jump_get_source_l[m68k_mode()](); }
inline void TM68000::GetSourceByteNotA() { m68k_jump_get_source_b_not_a[m68k_mode()](); }
inline void TM68000::GetSourceWordNotA() { m68k_jump_get_source_w_not_a[m68k_mode()](); }
inline void TM68000::GetSourceLongNotA() { m68k_jump_get_source_l_not_a[m68k_mode()](); }
// Destination wrappers: a bus or address error on the destination pushes pc + 2 unless the
// destination was read first.
#define M68K_DEST_WRAPPER(name, table)            \
  inline void TM68000::name() {                   \
    if (!ReadBeforeWrite) TruePc = pc + 2;        \
    table[m68k_mode()]();                         \
  }
M68K_DEST_WRAPPER(GetDestByte, m68k_jump_get_dest_b)
M68K_DEST_WRAPPER(GetDestByteNotA, m68k_jump_get_dest_b_not_a)
M68K_DEST_WRAPPER(GetDestWordNotA, m68k_jump_get_dest_w_not_a)
M68K_DEST_WRAPPER(GetDestLongNotA, m68k_jump_get_dest_l_not_a)
M68K_DEST_WRAPPER(GetDestWordNotAOrD, m68k_jump_get_dest_w_not_a_or_d)
M68K_DEST_WRAPPER(GetDestByteNotAFasterForD, m68k_jump_get_dest_b_not_a_faster_for_d)
M68K_DEST_WRAPPER(GetDestWordNotAFasterForD, m68k_jump_get_dest_w_not_a_faster_for_d)
M68K_DEST_WRAPPER(GetDestLongNotAFasterForD, m68k_jump_get_dest_l_not_a_faster_for_d)
#undef M68K_DEST_WRAPPER

// ea_dest.cpp: read a destination without preparing a write (CMPI, TST); control-mode
// address into effective_address (LEA, PEA, JMP, JSR; not masked).
int32_t m68k_read_dest_b();
int32_t m68k_read_dest_w();
int32_t m68k_read_dest_l();
void m68k_get_effective_address();
// Index extension word of d8(An,Xn) / d8(PC,Xn): the index register value.
inline int32_t m68k_index_value(uint16_t ext) {
  int32_t x = r[ext >> 12];
  return (ext & 0x800) ? x : int32_t(int16_t(x));
}
// An + d8 + index of d8(An,Xn), or base + d8 + index of d8(PC,Xn).
inline uint32_t m68k_indexed_address(uint32_t base, uint16_t ext) {
  return base + uint32_t(int32_t(int8_t(ext))) + uint32_t(m68k_index_value(ext));
}

// mem_write.cpp: the destination check. Sets abus, points m68k_dest at the RAM cell, at
// iobuffer (an I/O register, read now and written back after the instruction; or a dropped
// write), or raises the bus/address error (write).
void m68k_set_dest_b(uint32_t address);
void m68k_set_dest_w(uint32_t address);
void m68k_set_dest_l(uint32_t address);
// Pushes on the active stack through the destination check (BSR, JSR, PEA, LINK).
inline void m68k_push_l(int32_t v) {
  r[15] = m68k_sub32(r[15], 4);
  m68k_set_dest_l(uint32_t(r[15]));
  m68k_write_dest_l(v);
}
inline void m68k_push_w(int16_t v) {
  r[15] = m68k_sub32(r[15], 2);
  m68k_set_dest_w(uint32_t(r[15]));
  m68k_write_dest_w(v);
}
// The deferred write (ioaccess size 1, 2, 4 to ioad), done by Process after the handler.
void m68k_deferred_write();
// fetch.cpp: the one-instruction delay chains, interrupt check and blitter start after an
// instruction; keeps only the delay bits of ioaccess.
void m68k_post_requests();

// mem_write.cpp: CPU write paths at abus (MOVE): fast path, then the full write map.
void m68k_poke_abus(uint8_t x);
void m68k_dpoke_abus(uint16_t x);
void m68k_lpoke_abus(uint32_t x);
void m68k_poke_abus2(uint8_t x);
void m68k_dpoke_abus2(uint16_t x);
void m68k_lpoke_abus2(uint32_t x);
// RAM the current mode may write at the 24-bit address a, below the current video line: no
// fault and no chip sees such a write.
template <int N>
M68K_ALWAYS_INLINE bool m68k_plain_ram_write(uint32_t a) {
  return (N == 1 || !(a & 1)) && a < shifter_draw_pointer_at_start_of_line &&
         a + (N == 4 ? 4 : 1) <= himem && (a >= 0x800 || ((sr & SR_SUPER) && a >= 8));
}
template <int N>
M68K_ALWAYS_INLINE void m68k_ram_write(uint32_t a, uint32_t x) {
  if constexpr (N == 1) Mem_End_minus_1[-int64_t(a)] = uint8_t(x);
  else if constexpr (N == 2) m68k_image_set_w(Mem_End_minus_2 - a, uint16_t(x));
  else m68k_image_set_l(Mem_End_minus_4 - a, x);
}
// MOVE's write at abus: plain RAM in place, everything else (and every fault) through the
// paths above.
template <int N>
M68K_ALWAYS_INLINE void m68k_write_abus(uint32_t x) {
  const uint32_t a = abus & 0xFFFFFF;
  if (m68k_plain_ram_write<N>(a)) [[likely]] {
    abus = a;
    m68k_ram_write<N>(a, x);
    return;
  }
  if constexpr (N == 1) m68k_poke_abus(uint8_t(x));
  else if constexpr (N == 2) m68k_dpoke_abus(uint16_t(x));
  else m68k_lpoke_abus(x);
}
// RAM at every address, no protection (test configuration).
extern bool m68k_flat_ram;

// Decoding (tables.cpp). Second-level tables; every unused slot holds m68k_unrecognised.
extern m68k_handler m68k_high_nibble_jump_table[16];
extern m68k_handler m68k_jump_line_0[64];       // bits 11-6
extern m68k_handler m68k_jump_line_4[64];       // bits 11-6
extern m68k_handler m68k_jump_line_4_stuff[64]; // bits 5-0, opcodes 0x4E40-0x4E7F
extern m68k_handler m68k_jump_line_5[8];        // bits 8-6
extern m68k_handler m68k_jump_line_8[8];
extern m68k_handler m68k_jump_line_9[8];
extern m68k_handler m68k_jump_line_b[8];
extern m68k_handler m68k_jump_line_c[8];
extern m68k_handler m68k_jump_line_d[8];
extern m68k_handler m68k_jump_line_e[64];       // bits 8-3

// The opcode table (cpu.h) is filled from the tables above by cpu_routines_init.
void m68k_fill_opcode_table();
// instr_move.cpp: the MOVE handler specialised for an opcode's size and modes.
m68k_handler m68k_move_handler(uint16_t op);
// instr_branch.cpp: Bcc and BRA specialised for an opcode's condition and displacement form.
m68k_handler m68k_branch_handler(uint16_t op);

// Condition tests in the 68000's encoding order (bits 11-8 of ir for Bcc, Scc, DBcc).
using m68k_condition = bool (*)();
extern m68k_condition m68k_jump_condition_test[16];
bool m68k_condition_test_t();
bool m68k_condition_test_f();
bool m68k_condition_test_hi();
bool m68k_condition_test_ls();
bool m68k_condition_test_cc();
bool m68k_condition_test_cs();
bool m68k_condition_test_ne();
bool m68k_condition_test_eq();
bool m68k_condition_test_vc();
bool m68k_condition_test_vs();
bool m68k_condition_test_pl();
bool m68k_condition_test_mi();
bool m68k_condition_test_ge();
bool m68k_condition_test_lt();
bool m68k_condition_test_gt();
bool m68k_condition_test_le();

// The same tests as one bit per NZVC state: bit (sr & 15) of entry cc is set when condition
// cc holds, so Bcc, DBcc and Scc test without a call.
constexpr uint16_t m68k_condition_mask(int cc) {
  uint16_t mask = 0;
  for (int s = 0; s < 16; s++) {
    const bool c = s & 1, v = s & 2, z = s & 4, n = s & 8;
    bool t = false;
    switch (cc) {
      case 0: t = true; break;
      case 1: t = false; break;
      case 2: t = !c && !z; break;
      case 3: t = c || z; break;
      case 4: t = !c; break;
      case 5: t = c; break;
      case 6: t = !z; break;
      case 7: t = z; break;
      case 8: t = !v; break;
      case 9: t = v; break;
      case 10: t = !n; break;
      case 11: t = n; break;
      case 12: t = n == v; break;
      case 13: t = n != v; break;
      case 14: t = !z && n == v; break;
      case 15: t = z || n != v; break;
    }
    if (t) mask = uint16_t(mask | (1u << s));
  }
  return mask;
}
inline constexpr uint16_t m68k_condition_masks[16] = {
    m68k_condition_mask(0),  m68k_condition_mask(1),  m68k_condition_mask(2),
    m68k_condition_mask(3),  m68k_condition_mask(4),  m68k_condition_mask(5),
    m68k_condition_mask(6),  m68k_condition_mask(7),  m68k_condition_mask(8),
    m68k_condition_mask(9),  m68k_condition_mask(10), m68k_condition_mask(11),
    m68k_condition_mask(12), m68k_condition_mask(13), m68k_condition_mask(14),
    m68k_condition_mask(15)};
static_assert(SR_C == 1 && SR_V == 2 && SR_Z == 4 && SR_N == 8, "NZVC are sr bits 3-0");

// Set bits of a word (MOVEM masks, multiply timing). Bit arithmetic: std::popcount is a
// library call without the host's popcount instruction.
inline int count_bits_set_in_word(unsigned short mask) {
  uint32_t v = mask;
  v = v - ((v >> 1) & 0x5555);
  v = (v & 0x3333) + ((v >> 2) & 0x3333);
  v = (v + (v >> 4)) & 0x0F0F;
  return int((v + (v >> 8)) & 0x1F);
}
inline bool m68k_condition_holds(int cc) { return (m68k_condition_masks[cc] >> (sr & 15)) & 1; }

// First-level handlers.
void m68k_0000();
void m68k_0001();  // instr_move.cpp: MOVE.B
void m68k_0010();  // MOVE.L, MOVEA.L
void m68k_0011();  // MOVE.W, MOVEA.W
void m68k_0100();
void m68k_0101();
void m68k_0110();  // instr_branch.cpp: Bcc, BRA, BSR
void m68k_0111();  // MOVEQ
void m68k_1000();
void m68k_1001();
void m68k_1010();  // line A
void m68k_1011();
void m68k_1100();
void m68k_1101();
void m68k_1110();
void m68k_1111();  // line F
