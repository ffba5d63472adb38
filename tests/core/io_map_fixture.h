// A machine for I/O map tests: 512 KB of RAM, the STE model, the YM2149 and Microwire cleared,
// byte to long accesses made as the CPU makes them (with a jump buffer, from a cycle count on
// the 4-cycle grid), and single instructions run from RAM.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"
#include "cpu/cpu_internal.h"
#include "harness/machine.h"
#include "input/input.h"
#include "sound/sound.h"
#include "video/video.h"

namespace io_test {

constexpr int kAlignedCycles = 1 << 20;

constexpr int STE = 1 << VQ_STE, STF = 1 << VQ_STF, MEGA = 1 << VQ_MEGA_ST4,
              STF8 = 1 << VQ_STF_8MHZ;
constexpr int ALL = STE | STF | MEGA | STF8, NOT_STE = ALL & ~STE;

enum Op { READ, WRITE };

struct Outcome {
  int fault;   // exception number, 0 for none
  int cycles;  // charged from a cycle count on the 4-cycle grid
  uint32_t value;
};

class IoMap : public ::testing::Test {
protected:
  void SetUp() override {
    machine::Reset();
    VQXOption.Init();
    ioaccess = 0;
    psg_reg_select = 0;
    psg_reg_data = 0;
    for (int i = 0; i < 16; i++) psg_reg[i] = 0;
    stick[6] = stick[7] = 0;
    microwire_reset();
    MicroWire_Mask = 0x07FF;
    MicroWire_Data = 0;
  }
  void TearDown() override {
    VQXOption.Init();
    psg_reg[14] = 0xFF;
    dma_sound_control = 0;
    dma_sound_set_mode(0x80);
    stick[6] = stick[7] = 0;
    microwire_reset();
  }

  static Outcome Access(Op op, int size, uint32_t address, uint32_t value = 0) {
    ioaccess = 0;
    cpu_cycles = kAlignedCycles;
    volatile uint32_t result = 0;
    int fault = machine::CatchFault([&] {
      if (op == READ)
        result = size == 1 ? io_read_b(address) : size == 2 ? io_read_w(address) : io_read_l(address);
      else if (size == 1)
        io_write_b(address, uint8_t(value));
      else if (size == 2)
        io_write_w(address, uint16_t(value));
      else
        io_write_l(address, value);
    });
    return {fault, kAlignedCycles - cpu_cycles, result};
  }

  // Runs one instruction of WORDS at 0x1000 with A0 = a0 and D0 = d0; returns its cycles.
  static int RunInstruction(const std::vector<uint16_t>& words, uint32_t a0, uint32_t d0 = 0) {
    for (size_t i = 0; i < words.size(); i++) machine::PokeW(0x1000 + 2 * uint32_t(i), words[i]);
    machine::PokeW(0x1000 + 2 * uint32_t(words.size()), 0x4E71);  // NOP
    machine::Start(0x1000, 0x800);
    r[8] = int32_t(a0);
    r[0] = int32_t(d0);
    ioaccess = 0;
    cpu_cycles = kAlignedCycles;
    return machine::Run(1);
  }
};

}  // namespace io_test
