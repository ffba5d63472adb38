// Which conformance groups must pass every case, and the SR bits each group leaves
// undefined on the 68000 (masked out of the comparison). Add a group here once it passes.
#pragma once

#include <cstdint>
#include <string_view>

namespace conformance {

inline constexpr std::string_view kMustPassFully[] = {
    "MOVE.b", "MOVE.w", "MOVE.l", "MOVEA.w", "MOVEA.l", "MOVE.q", "Bcc", "BSR", "NOP",
    "ASL.b", "ASL.l", "ASR.b", "ASR.l", "LSL.b", "LSL.l", "LSR.b", "LSR.l",
    "ROL.b", "ROL.l", "ROR.b", "ROR.l", "ROXL.b", "ROXL.l", "ROXR.b", "ROXR.l",
    "ADD.b", "ADDA.w", "ADDA.l", "ADDX.b", "ADDX.w", "ADDX.l", "SUB.b", "SUBA.w", "SUBA.l",
    "SUBX.b", "SUBX.w", "SUBX.l", "CMP.b", "CMPA.w", "CMPA.l", "OR.b", "AND.b", "EOR.b",
    "ABCD", "SBCD", "EXG", "Scc", "DBcc",
};

struct UndefinedFlags {
  std::string_view group;
  uint16_t mask;  // SR bits whose value the processor leaves undefined
};

inline constexpr UndefinedFlags kUndefinedFlags[] = {
    {"ABCD", 0x000A},  // N, V
    {"SBCD", 0x000A},
    {"NBCD", 0x000A},
    {"CHK", 0x0007},   // Z, V, C
};

}  // namespace conformance
