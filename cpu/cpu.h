// Motorola 68000: register state, the processor's view of the ST address map, the prefetch
// queue, exceptions and interrupts. The services other subsystems use.
#pragma once

#include <csetjmp>
#include <cstdint>

#include "support/config.h"

// Status register bits. Loads of SR from a wider value keep only SR_VALID_BITMASK.
constexpr uint16_t SR_C = 0x0001;
constexpr uint16_t SR_V = 0x0002;
constexpr uint16_t SR_Z = 0x0004;
constexpr uint16_t SR_N = 0x0008;
constexpr uint16_t SR_X = 0x0010;
constexpr uint16_t SR_IPL = 0x0700;  // interrupt mask, bits 10-8
constexpr uint16_t SR_SUPER = 0x2000;
constexpr uint16_t SR_TRACE = 0x8000;
constexpr uint16_t SR_VALID_BITMASK = 0xA71F;

// Register globals.
extern int32_t r[16];          // D0-D7, A0-A7; r[15] is the active stack pointer
extern int32_t other_sp;       // the inactive stack pointer (USP in supervisor mode, SSP in user)
extern uint16_t sr;
extern uint32_t pc;            // 24 bits; during an instruction, after the last word consumed
extern uint32_t pc_high_byte;  // bits 24-31 of the last SetPC address
extern uint16_t ir;            // opcode of the current instruction
extern uint32_t old_pc;        // address of the current instruction
extern bool cpu_stopped;       // halted by STOP until an interrupt calls Unstop
extern bool prefetched_2;      // the second prefetch word is valid; reset clears it
extern bool m68k_do_trace_exception;
extern int interrupt_depth;    // exceptions in progress: +1 per entry, -1 per RTE

// Deferred I/O write and post-instruction requests, acted on by TM68000::Process.
extern uint32_t iobuffer;  // value of an I/O destination (low byte, word or long by size)
extern uint32_t ioad;      // where iobuffer is written back
extern int ioaccess;
constexpr int IOACCESS_NUMBER_MASK = 0x3F;         // 1, 2, 4: deferred write size; or 0x2B
constexpr int TRACE_BIT_JUST_SET = 0x2B;           // trace exception after this instruction
constexpr int IOACCESS_FLAG_FOR_CHECK_INTRS = 0x40;
constexpr int IOACCESS_FLAG_PSG_BUS_JAM_R = 0x80;  // sound chip read wait charged
constexpr int IOACCESS_FLAG_PSG_BUS_JAM_W = 0x100; // sound chip write wait charged
constexpr int IOACCESS_FLAG_DO_BLIT = 0x200;
constexpr int IOACCESS_FLAG_DELAY_MFP = 0x400;     // interrupt check one instruction later
constexpr int IOACCESS_FLAG_DELAY_MFP2 = 0x800;
constexpr int IOACCESS_INTERCEPT_OS = 0x1000;      // interrupt check one instruction later
constexpr int IOACCESS_INTERCEPT_OS2 = 0x2000;

// Code placed in the palette registers 0xFF8240-0xFF828F is fetched from this byte-reversed
// copy: the word at A lies at byte offset 0xFF828E - A, in host order.
alignas(4) extern uint8_t palette_exec_mem[80];

// Time base of the system core: cycles left to the next event, counted down by the CPU.
extern int cpu_cycles;
extern int cpu_timer;

// Access kinds of a fault.
enum exception_action { EA_READ = 0, EA_WRITE = 1, EA_FETCH = 2, EA_INST = 3 };

// A fault raised in the middle of an instruction, turned into a frame by crash().
class m68k_exception {
public:
  int bombs;                     // 2 bus error, 3 address error, 4 illegal, 8 privilege
  uint32_t crash_address;        // pc | pc_high_byte at the fault
  uint32_t instruction_address;  // old_pc
  uint32_t address;              // the bus address whose access failed, 0 when none
  uint16_t _sr;
  uint16_t _ir;
  exception_action action;

  m68k_exception() {}
  ~m68k_exception() {}
  void init(int number, exception_action kind, uint32_t address);
  void crash();
};
extern m68k_exception ExceptionObject;
// Where exception() jumps; run installs its own, code touching ST memory outside an instruction
// installs one for the time of the access and restores the previous one.
extern jmp_buf* pJmpBuf;

class TM68000 {
public:
#if PLIX_DEBUG_BUILD
  uint32_t PcAtStart;
  int nExceptions;
  int nInstructions;
  uint16_t PreviousIr;
  bool IrcFetched;
#endif
  uint32_t TruePc;            // PC a bus or address error frame pushes for this instruction
  bool ReadBeforeWrite;       // the destination is read before it is written
  int PrefetchClass;          // MOVE's final prefetch: 0 before the write, 1 after, 2 after
                              // with IR refetched (set by MOVE and by exception entry)
  bool HasPrefetchedOpcode;   // FetchForCall took the call target's first word
  const uint8_t* CallFetchPointer;
  uint16_t PrefetchedOpcode;

  TM68000();
  void Reset(bool cold);

  // The step of one instruction (below), and fetch.cpp.
  inline void Process();
  void SetPC(uint32_t address);
  void PrefetchSetPC();
  uint16_t FetchForCall(uint32_t address);
  uint16_t RefetchIr();
  // Defined in cpu_internal.h: for the processor's own handlers.
  inline void FetchWord(uint16_t& word);
  inline void PrefetchIrc();
  inline void PrefetchIrcNoRound();
  void FetchTiming() {}
  void FetchTimingNoRound() {}

  // Cycle charging: wait states and instruction time. The rounding charge ends the time used
  // so far on the 4-cycle bus grid.
  void InstructionTime(int n) { cpu_cycles -= n; }
  inline void InstructionTimeRound(int n);

  // mem_read.cpp: reads into m68k_src_b/w/l.
  int8_t ReadB(uint32_t address);
  int16_t ReadW(uint32_t address);
  int32_t ReadL(uint32_t address);
  void m68kReadBFromAddr();
  void m68kReadWFromAddr();
  void m68kReadLFromAddr();

  // Operand handlers by table (cpu_internal.h).
  inline void GetSourceByte();
  inline void GetSourceWord();
  inline void GetSourceLong();
  inline void GetSourceByteNotA();
  inline void GetSourceWordNotA();
  inline void GetSourceLongNotA();
  inline void GetDestByte();
  inline void GetDestByteNotA();
  inline void GetDestWordNotA();
  inline void GetDestLongNotA();
  inline void GetDestWordNotAOrD();
  inline void GetDestByteNotAFasterForD();
  inline void GetDestWordNotAFasterForD();
  inline void GetDestLongNotAFasterForD();

  // exceptions.cpp
  void Interrupt(uint32_t handler);
  void PerformRte();
  void Unstop();
};
extern TM68000 M68000;

// The hot paths of every instruction (fetch, operands, RAM access), inlined where they are used.
#define M68K_ALWAYS_INLINE [[gnu::always_inline]] inline

// Prefetch queue (fetch.cpp). Between instructions prefetch_buf[0] is the word at pc and
// prefetch_buf[1] the word at pc + 2; lpfetch designates pc + 2 in the fetch image (images are
// reversed: the next ST word is one uint16_t lower in host memory).
extern uint16_t prefetch_buf[2];
extern const uint16_t* lpfetch;
extern const uint16_t* lpfetch_bound;    // fetching at or below this host word is a bus error
void m68k_fetch_past_bound(bool had_2);  // refill from I/O registers, or the bus error

// Code in I/O keeps lpfetch at its bound, so the bound test alone finds both cases.
M68K_ALWAYS_INLINE void TM68000::FetchWord(uint16_t& word) {
  word = prefetch_buf[0];
  const bool had_2 = prefetched_2;
  if (had_2) {
    prefetch_buf[0] = prefetch_buf[1];
    prefetched_2 = false;
  } else {
    prefetch_buf[0] = *lpfetch;
  }
  if (--lpfetch <= lpfetch_bound) [[unlikely]]
    m68k_fetch_past_bound(had_2);
}

// One handler per opcode (opcode_table.cpp), filled by cpu_routines_init.
using m68k_handler = void (*)();
extern m68k_handler m68k_opcode_table[65536];
// fetch.cpp: the requests an instruction left in ioaccess (deferred write, trace, delays).
void m68k_post_instruction();
#if PLIX_DEBUG_BUILD
void m68k_process_debug_start();
void m68k_process_debug_end();
#endif

// One instruction: fetch the opcode, run its handler, then the requests it left. Inline, so
// that each run loop compiles the step into its own loop.
M68K_ALWAYS_INLINE void TM68000::Process() {
#if PLIX_DEBUG_BUILD
  m68k_process_debug_start();
#endif
  old_pc = pc;
  // The previous instruction (or SetPC) left the queue full: the opcode is its first word.
  ir = prefetch_buf[0];
  prefetch_buf[0] = prefetch_buf[1];
  prefetched_2 = false;
  if (--lpfetch <= lpfetch_bound) [[unlikely]]
    m68k_fetch_past_bound(true);
  pc += 2;
  TruePc = pc;
  ReadBeforeWrite = false;
  m68k_opcode_table[ir]();
#if PLIX_DEBUG_BUILD
  m68k_process_debug_end();
#endif
  if (ioaccess) [[unlikely]] m68k_post_instruction();
}

// Mask applied by every rounding charge: ~3 on the ST, -1 for raw processor cycles.
extern int m68k_cycle_round_mask;
inline void TM68000::InstructionTimeRound(int n) {
  cpu_cycles -= n;
  cpu_cycles &= m68k_cycle_round_mask;
}

// mem_read.cpp / mem_write.cpp: ST memory through the processor's address map, with bus and
// address errors raised through exception().
uint8_t m68k_peek(uint32_t address);
uint16_t m68k_dpeek(uint32_t address);
uint32_t m68k_lpeek(uint32_t address);
void m68k_poke(uint32_t address, uint8_t x);
void m68k_dpoke(uint32_t address, uint16_t x);
void m68k_lpoke(uint32_t address, uint32_t x);

// cpu_state.cpp
void set_pc(uint32_t address);  // M68000.SetPC
void m68k_process();            // M68000.Process
void sr_check_z_n_l_for_r0();
void change_to_supervisor_mode();
void change_to_user_mode();
// Test configurations: raw processor cycles without the 4-cycle bus grid; and the flat
// machine, RAM at every 24-bit address without protection, I/O, ROM, video or bus errors
// (needs a 16 MB make_Mem), stepped one instruction at a time: no interrupt checks, and a
// trace set by an instruction is not taken within the same step.
void m68k_set_raw_cycles(bool raw);
void m68k_set_flat_ram(bool flat);

// exceptions.cpp
void exception(int number, exception_action kind, uint32_t address);
void m68k_unrecognised();
void perform_crash_and_burn();
void m68k_trace();

// tables.cpp
void cpu_routines_init();
