// Which conformance groups must pass every case, and the SR bits each group leaves
// undefined on the 68000 (masked out of the comparison). Add a group here once it passes.
#pragma once

#include <cstdint>
#include <string_view>

namespace conformance {

inline constexpr std::string_view kMustPassFully[] = {
    "MOVE.b", "MOVE.w", "MOVE.l", "MOVEA.w", "MOVEA.l", "MOVE.q", "Bcc", "BSR", "NOP",
    "ASL.b", "ASL.w", "ASL.l", "ASR.b", "ASR.w", "ASR.l", "LSL.b", "LSL.w", "LSL.l",
    "LSR.b", "LSR.w", "LSR.l", "ROL.b", "ROL.w", "ROL.l", "ROR.b", "ROR.w", "ROR.l",
    "ROXL.b", "ROXL.w", "ROXL.l", "ROXR.b", "ROXR.w", "ROXR.l", "MULU", "MULS", "DIVU", "DIVS",
    "ADD.b", "ADDA.w", "ADDA.l", "ADDX.b", "ADDX.w", "ADDX.l", "SUB.b", "SUBA.w", "SUBA.l",
    "SUBX.b", "SUBX.w", "SUBX.l", "CMP.b", "CMPA.w", "CMPA.l", "OR.b", "AND.b", "EOR.b",
    "ABCD", "SBCD", "EXG", "Scc", "DBcc",
    "OR.w", "OR.l", "AND.w", "AND.l", "SUB.w", "SUB.l", "ADD.w", "ADD.l", "EOR.w", "EOR.l",
    "CMP.w", "CMP.l", "ORItoCCR", "ORItoSR", "ANDItoCCR", "ANDItoSR", "EORItoCCR", "EORItoSR",
    "BTST", "BCHG", "BCLR", "BSET", "MOVEP.w", "MOVEP.l",
    "NEGX.b", "NEGX.w", "NEGX.l", "CLR.b", "CLR.w", "CLR.l", "NEG.b", "NEG.w", "NEG.l",
    "NOT.b", "NOT.w", "NOT.l", "TST.b", "TST.w", "TST.l", "TAS", "NBCD",
    "MOVEfromSR", "MOVEtoSR", "MOVEtoCCR", "MOVEtoUSP", "MOVEfromUSP",
    "PEA", "LEA", "SWAP", "EXT.w", "EXT.l", "MOVEM.w", "MOVEM.l", "CHK", "LINK", "UNLINK",
    "JSR", "JMP", "RTS", "RTR", "RTE", "TRAP", "TRAPV", "RESET", "STOP",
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
