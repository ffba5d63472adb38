// Exception processing: faults raised inside an instruction (bus and address errors, illegal
// and privileged instructions) jump out to the run loop, which stacks their frames through
// crash(); every other exception is taken at once through TM68000::Interrupt.
#include <cstdio>

#include "cpu/cpu_internal.h"
#include "shell/shell.h"
#include "support/debug.h"
#include "support/easystr.h"

m68k_exception ExceptionObject;
jmp_buf* pJmpBuf = nullptr;

void m68k_exception::init(int number, exception_action kind, uint32_t ad) {
  bombs = number;
  crash_address = (pc & 0xFFFFFF) | pc_high_byte;
  instruction_address = old_pc;
  address = ad;
  _sr = sr;
  _ir = ir;
  action = kind;
}

void exception(int number, exception_action kind, uint32_t address) {
  io_word_access = false;
  ioaccess = 0;
  // A call target's first word taken before the fault must not become the handler's opcode.
  M68000.HasPrefetchedOpcode = false;
  DEBUG_ONLY(M68000.IrcFetched = false;)  // the instruction is abandoned
  ExceptionObject.init(number, kind, address);
  if (pJmpBuf != nullptr) longjmp(*pJmpBuf, 1);
  TRACE("BRK %s\n", "Unhandled exception!");
  std::printf("Unhandled exception! pc=%06X action=%d address involved=%06X\n",
              unsigned(old_pc & 0xFFFFFF), int(kind), unsigned(address & 0xFFFFFF));
}

void m68k_unrecognised() { exception(4, EA_INST, 0); }

void perform_crash_and_burn() {
  // A machine that faults again at once is told about it once, not at every reset.
  if (reset_after_double_fault()) return;
  TRACE("==============\nCRASH AND BURN\n==============\n");
  EasyStr text = Translation("CRASH AND BURN - ST RESET");
  osd_start_scroller(text.c_str());
}

#if PLIX_DEBUG_BUILD
static void TraceCrash(const m68k_exception& e) {
  static const char* const names[] = {
      "BOMBS_BUS_ERROR",      "BOMBS_ADDRESS_ERROR", "BOMBS_ILLEGAL_INSTRUCTION",
      "BOMBS_DIVISION_BY_ZERO", "BOMBS_CHK",         "BOMBS_TRAPV",
      "BOMBS_PRIVILEGE_VIOLATION", "BOMBS_TRACE_EXCEPTION", "BOMBS_LINE_A", "BOMBS_LINE_F"};
  if (M68000.nExceptions == -1) return;
  M68000.nExceptions++;
  TRACE_LOG(LOGSECTION_CRASH, "\nException #%d, %d bombs (", M68000.nExceptions, e.bombs);
  TRACE_LOG(LOGSECTION_CRASH, "%s", e.bombs >= 2 && e.bombs <= 11 ? names[e.bombs - 2] : "");
  const bool read = e.action == EA_READ || M68000.ReadBeforeWrite;
  TRACE_LOG(LOGSECTION_CRASH, ") during %s\n", read ? "Read" : "Write");
  TRACE_LOG(LOGSECTION_CRASH, "PC=%X-IR=%X-SR=%X-Bus=%X", e.crash_address, e._ir, e._sr, e.address);
  const uint32_t vector = uint32_t(e.bombs) * 4;
  TRACE_LOG(LOGSECTION_CRASH, "-Vector $%X=%X\n", vector, m68k_image_l(Mem_End_minus_4 - vector));
  for (int i = 0; i < 8; i++) TRACE_LOG(LOGSECTION_CRASH, "D%d=%X ", i, r[i]);
  TRACE_LOG(LOGSECTION_CRASH, "\n");
  for (int i = 0; i < 8; i++) TRACE_LOG(LOGSECTION_CRASH, "A%d=%X ", i, r[8 + i]);
  TRACE_LOG(LOGSECTION_CRASH, "\n");
  TRACE_OSD("%d-%d BOMBS", M68000.nExceptions, e.bombs);
}
#endif

void m68k_exception::crash() {
  const uint32_t frame = (bombs == 2 || bombs == 3) ? 14 : 6;
  const uint32_t ssp = uint32_t((sr & SR_SUPER) ? r[15] : other_sp) & 0xFFFFFF;
  DEBUG_ONLY(TraceCrash(*this);)
  if (ssp < frame || (ssp > 0x400000 && !m68k_flat_ram)) {  // double bus error
    TRACE_LOG(LOGSECTION_CRASH, "Double bus error SP:%d < bytes to stack %d\n", int(ssp),
              int(frame));
    perform_crash_and_burn();
    PeekEvent();
    return;
  }
  M68000.InstructionTimeRound(0);
  if (bombs == 4 || bombs == 8) {
    if (!(sr & SR_SUPER)) change_to_supervisor_mode();
    m68k_push_l(int32_t((instruction_address & 0xFFFFFF) | pc_high_byte));
    M68000.InstructionTimeRound(8);
    m68k_push_w(int16_t(_sr));
    M68000.InstructionTimeRound(4);
    const uint32_t vector = m68k_lpeek(uint32_t(bombs) * 4);
    if (!(vector & 1)) {
      M68000.SetPC(vector);
      sr &= uint16_t(~SR_TRACE);
      M68000.InstructionTimeRound(22);
      interrupt_depth++;
      PeekEvent();
      return;
    }
    // An odd vector: the fetch at the handler is an address error, stacked on top.
    TRACE_LOG(LOGSECTION_CRASH, "BRK %s\n", "odd exception vector");
    TRACE_LOG(LOGSECTION_CRASH, "->%d bombs\n", 3);
    bombs = 3;
    address = vector;
    action = EA_FETCH;
  }
  if (!(sr & SR_SUPER)) change_to_supervisor_mode();
  if (M68000.TruePc != crash_address) {
    TRACE_LOG(LOGSECTION_CRASH, "pc %X true PC %X\n", crash_address, M68000.TruePc);
    crash_address = M68000.TruePc;
  }
  // Function code: supervisor or user, program or data space.
  const bool super = (_sr & SR_SUPER) != 0;
  const uint16_t fc = action == EA_FETCH ? (super ? 6 : 2) : (super ? 5 : 1);
  const bool read = action != EA_WRITE || M68000.ReadBeforeWrite;
  const uint16_t status = uint16_t((_ir & 0xFFE0) | (read ? 0x10 : 0) | fc);
  jmp_buf local;
  jmp_buf* const previous = pJmpBuf;
  pJmpBuf = &local;
  if (setjmp(local) == 0) {
    m68k_push_l(int32_t(crash_address));
    m68k_push_w(int16_t(_sr));
    m68k_push_w(int16_t(_ir));
    m68k_push_l(int32_t(address));
    m68k_push_w(int16_t(status));
  } else {
    TRACE_LOG(LOGSECTION_CRASH, "Exception during exception...\n");
    r[15] = 0xF000;  // a fault while stacking: give up the frame
  }
  pJmpBuf = previous;
  M68000.SetPC(m68k_lpeek(uint32_t(bombs) * 4));
  sr &= uint16_t(~SR_TRACE);
  M68000.InstructionTimeRound(46);
  M68000.InstructionTimeRound(4);
  M68000.PrefetchClass = 2;
  PeekEvent();
}

void TM68000::Interrupt(uint32_t handler) {
  Unstop();
  const uint16_t saved = sr;
  if (!(sr & SR_SUPER)) change_to_supervisor_mode();
  PrefetchClass = 2;
  m68k_push_l(int32_t((pc & 0xFFFFFF) | pc_high_byte));
  m68k_push_w(int16_t(saved));
  SetPC(handler);
  sr &= uint16_t(~SR_TRACE);
  interrupt_depth++;
}

void TM68000::PerformRte() {
  const uint32_t sp = uint32_t(r[15]);
  const uint16_t new_sr = m68k_dpeek(sp);
  const uint32_t new_pc = m68k_lpeek(sp + 2);
  sr = new_sr & SR_VALID_BITMASK;
  r[15] = m68k_add32(r[15], 6);
  if (!(sr & SR_SUPER)) change_to_user_mode();
  if (sr & SR_TRACE) ioaccess = (ioaccess & ~IOACCESS_NUMBER_MASK) | TRACE_BIT_JUST_SET;
  // The frame is popped and the new SR in force when the fetch at an odd PC faults (the
  // caller has charged the return's time).
  if (new_pc & 1) exception(3, EA_FETCH, new_pc);
  SetPC(new_pc);
}

void TM68000::Unstop() {
  if (!cpu_stopped) return;
  cpu_stopped = false;
  SetPC((pc + 4) | pc_high_byte);
}

void m68k_trace() {
  old_pc = pc;
  M68000.FetchWord(ir);
  pc += 2;
  M68000.TruePc = pc;
  M68000.ReadBeforeWrite = false;
  M68000.PrefetchClass = 0;
  const int saved = ioaccess & (IOACCESS_FLAG_FOR_CHECK_INTRS | IOACCESS_FLAG_DO_BLIT |
                                IOACCESS_FLAG_DELAY_MFP);
  ioaccess = 0;
  m68k_do_trace_exception = true;
  m68k_opcode_table[ir]();
  DEBUG_ONLY(M68000.IrcFetched = false;)
  if (m68k_do_trace_exception) {
    M68000.InstructionTimeRound(0);
    M68000.InstructionTimeRound(34);
    M68000.Interrupt(m68k_lpeek(0x24));
  }
  ioaccess |= saved;
  const int n = ioaccess & IOACCESS_NUMBER_MASK;
  if (n == 1 || n == 2 || n == 4) m68k_deferred_write();
  m68k_post_requests();
}
