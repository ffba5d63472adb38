// Helpers shared by the operand handlers (ea_source.cpp, ea_dest.cpp).
#pragma once

#include "cpu/cpu_internal.h"

// Effective-address time of a mode for the size: long operands take 4 more.
template <int N>
constexpr int ea_time(int byte_word_time) {
  return N == 4 ? byte_word_time + 4 : byte_word_time;
}

// (An)+ and -(An) step by the size, but a byte through A7 moves it by 2 to keep it even.
template <int N>
inline int32_t ea_step(int reg) {
  return (N == 1 && reg == 7) ? 2 : N;
}

void m68k_fill_source_tables();
void m68k_fill_dest_tables();
