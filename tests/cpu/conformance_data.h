// Reader of the single-instruction 68000 conformance files: one group file holds cases, each
// with the machine state before and after one instruction and its total cycle count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace conformance {

struct RamWord {
  uint32_t address;
  uint16_t word;  // big-endian ST word at the even address
};

struct State {
  uint32_t d[8], a[7], usp, ssp, sr, pc;  // pc: the instruction's address + 4
  uint32_t prefetch[2];                   // IR, IRC
  std::vector<RamWord> ram;
};

struct Case {
  std::string name;
  State initial, final;
  uint32_t cycles;
};

// Reads a group file. On a truncated or corrupt file returns false with a message in error
// and cases left empty.
bool ReadGroup(const std::string& path, std::vector<Case>& cases, std::string& error);

}  // namespace conformance
