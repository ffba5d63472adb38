/*
 * Drives the CPU core one instruction at a time for tests, without the screen events. A test calls
 * Reset or ResetFlat, loads bytes into RAM or ROM, calls Start, then Run or RunTo. Faults leave
 * the core by longjmp through pJmpBuf, so Run and CatchFault each install their own buffer and put
 * the previous one back.
 */
#include "harness/machine.h"

#include <csetjmp>
#include <cstring>

#include "core/core.h"
#include "cpu/cpu_internal.h"
#include "harness/test_paths.h"
#include "shell/memory.h"

namespace machine {

namespace {
int fault_count = 0;
int last_fault = 0;
constexpr int kStartCycles = 1 << 24;  // a multiple of 4: the bus grid starts aligned

void ClearCpu() {
  std::memset(r, 0, sizeof(r));
  other_sp = 0;
  sr = SR_SUPER | SR_IPL;
  ioaccess = 0;
  cpu_stopped = false;
  interrupt_depth = 0;
  m68k_do_trace_exception = false;
  M68000.Reset(true);
  cpu_cycles = kStartCycles;
  fault_count = last_fault = 0;
}
}  // namespace

void Reset(uint32_t ram_bytes) {
  // Both switches are turned off here because an earlier ResetFlat leaves them on.
  m68k_set_flat_ram(false);
  m68k_set_raw_cycles(false);
  make_Mem_size(ram_bytes);
  tos_high = true;
  rom_addr = 0xFC0000;
  tos_len = 0x30000;
  make_Rom();
  free_cart();
  cpu_routines_init();
  init_timings();  // instructions that ask for an interrupt check meet a started time base
  hbl_pending = vbl_pending = false;  // no interrupt unless a test raises one
  ClearCpu();
}

void ResetFlat() {
  // RAM that already has the full 16 MB is kept, not made again.
  if (mem_len != 0x1000000) make_Mem_size(0x1000000);
  make_Rom();
  m68k_set_flat_ram(true);
  m68k_set_raw_cycles(true);
  cpu_routines_init();
  init_timings();
  hbl_pending = vbl_pending = false;
  ClearCpu();
}

// Bytes that would fall beyond the end of RAM are dropped.
void LoadRam(uint32_t address, const std::vector<unsigned char>& bytes) {
  for (size_t i = 0; i < bytes.size(); i++)
    if (address + i < mem_len) Mem_End_minus_1[-int64_t(address + i)] = bytes[i];
}

void LoadRom(const std::vector<unsigned char>& bytes) {
  std::memset(Rom, 0xFF, ROM_BUFFER_SIZE);
  for (size_t i = 0; i < bytes.size() && i < tos_len; i++) Rom_End_minus_1[-int64_t(i)] = bytes[i];
}

void LoadProgram(const std::string& name, uint32_t address) {
  const std::vector<unsigned char> bytes = testpaths::load_m68k_binary(name);
  // Any address from 0xFC0000 up loads at the start of the ROM, so 0xFC0100 does not shift the
  // program by 0x100.
  if (address >= 0xFC0000)
    LoadRom(bytes);
  else
    LoadRam(address, bytes);
}

// Sets only the cycle budget, stack pointer and PC; other registers and the fault count carry over
// from earlier runs.
void Start(uint32_t start_pc, uint32_t ssp) {
  cpu_cycles = kStartCycles;
  r[15] = int32_t(ssp);
  M68000.SetPC(start_pc);
}

int Run(int n) {
  const int start = cpu_cycles;
  jmp_buf buf;
  jmp_buf* const previous = pJmpBuf;
  pJmpBuf = &buf;
  // Volatile because it changes after setjmp and must keep its value across the longjmp.
  volatile int done = 0;
  // A faulting instruction counts as one of the n. In Run(3) with a fault in the second, done goes
  // from 1 to 2 here and the loop executes one more.
  if (setjmp(buf) != 0) {
    // The instruction was abandoned: stack its frame, as the run loop does.
    m68k_exception e = ExceptionObject;
    fault_count++;
    last_fault = e.bombs;
    done = done + 1;
    e.crash();
  }
  while (done < n) {
    M68000.Process();
    done = done + 1;
  }
  pJmpBuf = previous;
  // cpu_cycles counts down, so the difference is the number of cycles used, including those of
  // stacking a fault's frame.
  return start - cpu_cycles;
}

// The PC is compared before each step: the instruction at stop_pc is not executed, and nothing
// runs if the PC is already there.
bool RunTo(uint32_t stop_pc, int max) {
  for (int i = 0; i < max; i++) {
    if (pc == stop_pc) return true;
    Run(1);
  }
  return pc == stop_pc;
}

uint8_t PeekB(uint32_t a) { return Mem_End_minus_1[-int64_t(a)]; }
// A word covers a and a + 1, and the higher address lies lower in host memory, so wider accesses
// start from a lower base.
uint16_t PeekW(uint32_t a) { return m68k_image_w(Mem_End_minus_2 - a); }
uint32_t PeekL(uint32_t a) { return m68k_image_l(Mem_End_minus_4 - a); }
void PokeB(uint32_t a, uint8_t v) { Mem_End_minus_1[-int64_t(a)] = v; }
void PokeW(uint32_t a, uint16_t v) { m68k_image_set_w(Mem_End_minus_2 - a, v); }
void PokeL(uint32_t a, uint32_t v) { m68k_image_set_l(Mem_End_minus_4 - a, v); }

// Returns the bombs number, or 0 without a fault. Unlike Run it stacks no frame and leaves the
// fault count alone. The longjmp skips destructors, so f must hold no object that needs one when
// it faults.
int CatchFault(const std::function<void()>& f) {
  jmp_buf buf;
  jmp_buf* const previous = pJmpBuf;
  pJmpBuf = &buf;
  volatile int fault = 0;
  if (setjmp(buf) == 0)
    f();
  else
    fault = ExceptionObject.bombs;
  pJmpBuf = previous;
  return fault;
}

int FaultCount() { return fault_count; }
int LastFault() { return last_fault; }

}  // namespace machine
