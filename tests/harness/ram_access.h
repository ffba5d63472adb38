// Plain RAM access for the harnesses, bypassing the address map: longs as the CPU sees them.
#pragma once

#include <cstdint>
#include <cstring>

#include "shell/memory.h"

namespace ram_access {

inline uint32_t read_ram_long(uint32_t address)
{
  uint32_t v;
  std::memcpy(&v, Mem_End_minus_4 - address, 4);
  return v;
}

inline void write_ram_long(uint32_t address, uint32_t value)
{
  std::memcpy(Mem_End_minus_4 - address, &value, 4);
}

}  // namespace ram_access
