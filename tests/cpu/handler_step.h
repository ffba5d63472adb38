// Runs one instruction's handler without the post-instruction work of Process, so the
// requests it leaves in ioaccess (trace, interrupt check, sound-chip waits) can be read.
#pragma once

#include "cpu/cpu_internal.h"
#include "cpu_step.h"

class HandlerStep : public CpuStep {
protected:
  // Returns the cycles charged; fault_ holds the number of a fault raised through exception.
  int handler_only(std::initializer_list<uint16_t> words) {
    uint32_t a = CODE;
    for (uint16_t w : words) write_w(a, w), a += 2;
    for (int i = 0; i < 4; i++) write_w(a + 2 * i, 0x4E71);
    M68000.SetPC(CODE);
    M68000.FetchWord(ir);
    pc += 2;
    M68000.TruePc = pc;
    M68000.ReadBeforeWrite = false;
    fault_ = 0;
    cpu_cycles = 100000;
    pJmpBuf = &handler_jump_;
    if (setjmp(handler_jump_)) fault_ = ExceptionObject.bombs;
    else m68k_high_nibble_jump_table[ir >> 12]();
    pJmpBuf = nullptr;
    return 100000 - cpu_cycles;
  }

private:
  jmp_buf handler_jump_;
};
