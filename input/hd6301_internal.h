// HD6301V1 core of the low-level keyboard processor: state and helpers shared by the
// wrapper (hd6301.cpp), the instruction step (hd6301_core.cpp), the instruction bodies
// (hd6301_ops.cpp) and the ports and serial interface (hd6301_ports.cpp).
#pragma once

#include <array>
#include <cstdint>

#include "core/core.h"
#include "input/input.h"
#include "support/debug.h"

#if PLIX_DEBUG_BUILD
#define HD6301_TRACE(...)                                                               \
  ((Debug.LogSection = LOGSECTION_IKBD), Debug.LogSectionWanted() ? hd6301_trace(__VA_ARGS__) \
                                                                  : (void)0)
#else
#define HD6301_TRACE(...) ((void)0)
#endif

namespace hd6301 {

// Condition code bits.
enum : uint8_t { CC_H = 0x20, CC_I = 0x10, CC_N = 0x08, CC_Z = 0x04, CC_V = 0x02, CC_C = 0x01 };

// Internal registers, addresses $00-$14.
enum {
  DDR1 = 0x00, DDR2 = 0x01, P1 = 0x02, P2 = 0x03, DDR3 = 0x04, DDR4 = 0x05, P3 = 0x06,
  P4 = 0x07, TCSR = 0x08, FRCH = 0x09, FRCL = 0x0A, OCRH = 0x0B, OCRL = 0x0C, ICRH = 0x0D,
  ICRL = 0x0E, P3CSR = 0x0F, RMCR = 0x10, TRCSR = 0x11, RDR = 0x12, TDR = 0x13, RCR = 0x14,
  IREG_COUNT = 0x15
};

// TCSR and TRCSR bits.
enum : uint8_t { TCSR_OCF = 0x40, TCSR_EOCI = 0x08 };
enum : uint8_t {
  TRCSR_RDRF = 0x80, TRCSR_ORFE = 0x40, TRCSR_TDRE = 0x20, TRCSR_RIE = 0x10, TRCSR_RE = 0x08,
  TRCSR_TIE = 0x04, TRCSR_TE = 0x02, TRCSR_WU = 0x01
};

// Vectors, high byte first.
enum : uint16_t {
  VEC_RESET = 0xFFFE, VEC_SWI = 0xFFFA, VEC_OCF = 0xFFF4, VEC_SCI = 0xFFF0, VEC_TRAP = 0xFFEE
};

enum { EXECUTING_INT = 1, FINISHED_EXECUTING_INT = -1 };

struct Regs {
  uint8_t a, b;
  uint16_t x, sp, pc;
  uint16_t y;  // a second index register this chip does not have
  uint8_t ccr;
};

struct Cpu {
  uint16_t reserved;
  uint16_t reset_mark;  // 255 after every reset
  uint32_t cycles;      // since the last reset, wrapping
  int32_t running;      // 1 running
};

extern uint8_t* ram;  // 64 KB; the register window $00-$14 lives in iram
extern Regs regs;
extern Cpu cpu;
extern uint8_t iram[IREG_COUNT];
extern int ExecutingInt;
extern int Crashed6301;
extern int tcsr_is_read;  // TCSR was read while OCF was set
extern int give_back;     // overshoot of earlier slices still to repay

// Slices that wait for an interrupt routine's RTI end after this many cycles: a frame of the
// core's time, far beyond any real handler.
constexpr int INTERRUPT_SLICE_LIMIT = 20000;

// hd6301_core.cpp: memory, register window, timer and the instruction step.
uint8_t mem_getb(uint16_t addr);
void mem_putb(uint16_t addr, uint8_t value);
inline uint16_t mem_getw(uint16_t addr)
{
  return uint16_t(mem_getb(addr) << 8 | mem_getb(uint16_t(addr + 1)));
}
inline void mem_putw(uint16_t addr, uint16_t value)
{
  mem_putb(addr, uint8_t(value >> 8));
  mem_putb(uint16_t(addr + 1), uint8_t(value));
}
void timer_inc(int cycles);
void interrupt_entry(uint16_t vector);  // pushes the machine state and jumps through VECTOR
void processor_reset();                 // PC from the reset vector, I set
int instr_exec();                       // one instruction or interrupt entry; -1: crashed

// hd6301_ops.cpp: the opcode table.
struct Opcode {
  uint16_t op_len;  // opcode in the low byte, operand bytes in the high byte
  void (*handler)();
  uint8_t cycles;
  const char* format;  // disassembly, for traces
};
extern const std::array<Opcode, 256> opcodetab;

// hd6301_ports.cpp: ports and the serial interface behind the register window.
uint8_t port1_read();
uint8_t port2_read();
uint8_t port4_read();
uint8_t trcsr_read();
void trcsr_write(uint8_t value);
uint8_t rdr_read();
void tdr_write(uint8_t value);
void serial_step();  // the ACIA has taken the last byte: transmit complete, send a waiting one
bool serial_interrupt_due();  // clears the transmit-complete flag when it answers true

extern uint8_t recvbuf[1024];
extern int rxinterrupts, rxindex, txinterrupts;
extern uint8_t rec_byte;
extern uint32_t mouse_x_counter, mouse_y_counter, mouse_click_x_time, mouse_click_y_time;
extern const int dr_table[8][15];

}  // namespace hd6301
