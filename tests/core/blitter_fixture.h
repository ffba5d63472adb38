// A machine for blitter tests: the STE with 512 KB of RAM, the register file reached as the I/O
// map does (word writes split into bytes with io_word_access set), and a CPU that counts
// passes of its loop while the blitter lets it run (tests/core/blitter_machine.s).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/core.h"
#include "cpu/cpu.h"
#include "cpu/neighbours.h"
#include "harness/frames.h"
#include "shell/memory.h"

namespace blit_test {

constexpr uint32_t SRC = 0x10000;  // source area of the test blits
constexpr uint32_t DST = 0x20000;  // destination area
constexpr uint32_t CPU_FAULT = frames::PROGRAM_ADDRESS;  // an illegal instruction
constexpr uint32_t CPU_LOOP = frames::PROGRAM_ADDRESS + 2;  // counts at LOOP_COUNTER
constexpr uint32_t LOOP_COUNTER = 0x300;
constexpr uint32_t MFP_HANDLER = frames::PROGRAM_ADDRESS + 0x400;  // counts at MFP_COUNTER
constexpr uint32_t MFP_COUNTER = 0x304;
constexpr uint8_t MFP_VECTOR_BASE = 0x40;

inline uint16_t ram_word(uint32_t a)
{
  uint16_t w;
  std::memcpy(&w, Mem_End_minus_2 - a, 2);
  return w;
}
inline void set_ram_word(uint32_t a, uint16_t w) { std::memcpy(Mem_End_minus_2 - a, &w, 2); }
inline void set_ram_words(uint32_t a, const std::vector<uint16_t>& words)
{
  for (size_t i = 0; i < words.size(); i++) set_ram_word(a + 2 * uint32_t(i), words[i]);
}
inline std::vector<uint16_t> ram_words(uint32_t a, size_t n)
{
  std::vector<uint16_t> v;
  for (size_t i = 0; i < n; i++) v.push_back(ram_word(a + 2 * uint32_t(i)));
  return v;
}

// Register file access by offset from 0xFF8A00.
inline void reg_w(uint32_t offset, uint16_t w)
{
  io_word_access = true;
  Blitter_IO_WriteB(0xFF8A00 + offset, uint8_t(w >> 8));
  Blitter_IO_WriteB(0xFF8A01 + offset, uint8_t(w));
  io_word_access = false;
}
inline void reg_l(uint32_t offset, uint32_t l)
{
  reg_w(offset, uint16_t(l >> 16));
  reg_w(offset + 2, uint16_t(l));
}
inline void reg_b(uint32_t offset, uint8_t b) { Blitter_IO_WriteB(0xFF8A00 + offset, b); }
inline uint16_t reg_rw(uint32_t offset)
{
  return uint16_t(Blitter_IO_ReadB(0xFF8A00 + offset) << 8 | Blitter_IO_ReadB(0xFF8A01 + offset));
}

// One blit's set-up, written register by register.
struct Regs {
  uint32_t src = SRC, dst = DST;
  int16_t src_x_inc = 2, src_y_inc = 2, dst_x_inc = 2, dst_y_inc = 2;
  uint16_t mask1 = 0xFFFF, mask2 = 0xFFFF, mask3 = 0xFFFF;
  uint16_t x_count = 1, y_count = 1;
  uint8_t hop = 2, op = 3;
  uint8_t skew = 0;  // 0xFF8A3D: skew, NFSR (0x40), FXSR (0x80)
};

inline void program(const Regs& s)
{
  reg_w(0x20, uint16_t(s.src_x_inc));
  reg_w(0x22, uint16_t(s.src_y_inc));
  reg_l(0x24, s.src);
  reg_w(0x28, s.mask1);
  reg_w(0x2A, s.mask2);
  reg_w(0x2C, s.mask3);
  reg_w(0x2E, uint16_t(s.dst_x_inc));
  reg_w(0x30, uint16_t(s.dst_y_inc));
  reg_l(0x32, s.dst);
  reg_w(0x36, s.x_count);
  reg_w(0x38, s.y_count);
  reg_b(0x3A, s.hop);
  reg_b(0x3B, s.op);
  reg_b(0x3D, s.skew);
}

class BlitterTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    frames::setup_machine(50, 7, "core/blitter_machine");
    M68000.SetPC(CPU_LOOP);
    std::memset(static_cast<void*>(&Blit), 0, sizeof(Blit));
    mfp_reset(true);
    for (int ch = 0; ch < 16; ch++) {
      frames::write_ram_long(4u * (MFP_VECTOR_BASE + ch), MFP_HANDLER);
      mfp_time_of_start_of_last_interrupt[ch] = time_add(time_now(), -1000);
    }
    // Halftone line i holds i x 0x1111.
    for (uint32_t i = 0; i < 16; i++) reg_w(2 * i, uint16_t(i * 0x1111));
    ioaccess = 0;
  }
  void TearDown() override
  {
    VQXOption.Init();
    io_word_access = false;
    runstate = 0;
    std::memset(static_cast<void*>(&Blit), 0, sizeof(Blit));
    mfp_reset(true);
    frames::teardown_machine();
  }

  // The busy-bit write with the rest of CTRL (line number, smudge, hog), then the start the
  // CPU makes once the writing instruction is done.
  void go(uint8_t ctrl)
  {
    reg_b(0x3C, uint8_t(ctrl | 0x80));
    ASSERT_TRUE(ioaccess & IOACCESS_FLAG_DO_BLIT) << "the busy bit asks for a start";
    Blitter_Start_Now();
  }
  // A blit programmed from S and started while the run loop is asked to stop.
  void start_with_the_loop_stopped(const Regs& s, uint8_t ctrl)
  {
    program(s);
    runstate = 1;
    go(ctrl);
  }
  // Cycles the call takes, from a start on the 4-cycle grid.
  template <class F>
  int cycles(F f)
  {
    M68000.InstructionTimeRound(0);
    int before = time_now();
    f();
    return time_diff(time_now(), before);
  }
  static bool gpip3() { return (mfp_reg[MFPR_GPIP] & 0x08) != 0; }
};

}  // namespace blit_test
