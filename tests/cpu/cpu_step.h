// Runs single 68000 instructions from RAM: a 512 KB machine in supervisor mode, the program at
// CODE, a handler address on every exception vector, faults recorded instead of taken.
#pragma once

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <initializer_list>

#include "cpu/cpu.h"
#include "shell/memory.h"

// The condition-code bits by their short names, for tables of flags in and out.
namespace ccr_bits {
constexpr uint16_t X = SR_X, N = SR_N, Z = SR_Z, V = SR_V, C = SR_C;
constexpr uint16_t CCR = X | N | Z | V | C;
}  // namespace ccr_bits

class CpuStep : public ::testing::Test {
public:
  static constexpr uint32_t CODE = 0x1000;
  static constexpr uint32_t HANDLER = 0x3000;  // every vector points here
  static constexpr uint32_t SSP = 0x8000;

  void SetUp() override {
    cpu_routines_init();
    ASSERT_NE(make_Mem_size(0x80000), 0u);
    for (uint32_t v = 2; v < 64; v++) write_l(4 * v, HANDLER);
    for (int32_t& reg : r) reg = 0;
    r[15] = int32_t(SSP);
    other_sp = 0;
    sr = SR_SUPER | SR_IPL;
    ioaccess = 0;
    cpu_stopped = false;
    interrupt_depth = 0;
    M68000.Reset(true);
    m68k_set_raw_cycles(true);
  }

  void TearDown() override {
    pJmpBuf = nullptr;
    m68k_set_raw_cycles(false);
    free_Mem();
  }

  static void write_w(uint32_t a, uint16_t v) {
    *(Mem_End_minus_1 - a) = uint8_t(v >> 8);
    *(Mem_End_minus_1 - (a + 1)) = uint8_t(v);
  }
  static void write_l(uint32_t a, uint32_t v) {
    write_w(a, uint16_t(v >> 16));
    write_w(a + 2, uint16_t(v));
  }
  static uint16_t read_w(uint32_t a) {
    return uint16_t((*(Mem_End_minus_1 - a) << 8) | *(Mem_End_minus_1 - (a + 1)));
  }
  static uint32_t read_l(uint32_t a) { return (uint32_t(read_w(a)) << 16) | read_w(a + 2); }

  // Places the instruction words at CODE (NOPs after them) and executes one instruction.
  // Returns the cycles it used; fault_ holds the exception number of a fault, else 0.
  int step(std::initializer_list<uint16_t> words) {
    uint32_t a = CODE;
    for (uint16_t w : words) write_w(a, w), a += 2;
    for (int i = 0; i < 4; i++) write_w(a + 2 * i, 0x4E71);
    M68000.SetPC(CODE);
    fault_ = 0;
    cpu_cycles = 100000;
    start_cycles_ = cpu_cycles;
    pJmpBuf = &jump_;
    if (setjmp(jump_)) {
      fault_ = ExceptionObject.bombs;
    } else {
      M68000.Process();
    }
    pJmpBuf = nullptr;
    return start_cycles_ - cpu_cycles;
  }

  int fault_ = 0;

private:
  jmp_buf jump_;
  int start_cycles_ = 0;
};

// The same with the ST's rounding of bus cycles to the 4-cycle grid (CpuStep counts the
// processor's own cycles).
class CpuStepSt : public CpuStep {
protected:
  void SetUp() override {
    CpuStep::SetUp();
    m68k_set_raw_cycles(false);
  }
};
