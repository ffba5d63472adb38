// The HD6301 core on its own: a fixture with the core's memory in a known state, the test's
// own instruction table typed from the HD6301V1 data sheet, and a two-pass assembler that
// turns mnemonic, mode and operand into bytes through that table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/core.h"
#include "input/hd6301_internal.h"
#include "input/input.h"
#include "video/video.h"

namespace t6301 {

enum Mode { INH, IMM, DIR, IND, EXT, REL };

// One opcode as the data sheet lists it. FLAGS gives H I N Z V C in that order: '.' kept,
// '*' changed by the result, '0' cleared, '1' set.
struct Insn {
  int op;
  const char* mnemonic;
  Mode mode;
  int bytes;  // operand bytes
  int cycles;
  const char* flags;
};

constexpr const char* ARITH = "..****";
constexpr const char* ADDF = "*.****";
constexpr const char* MOVE = "..**0.";
constexpr const char* KEEP = "......";

inline const std::vector<Insn>& defined_opcodes()
{
  static const std::vector<Insn> table = [] {
    std::vector<Insn> t = {
        {0x00, "NOP", INH, 0, 1, KEEP},      {0x01, "NOP", INH, 0, 1, KEEP},
        {0x04, "LSRD", INH, 0, 1, "..0***"}, {0x05, "ASLD", INH, 0, 1, ARITH},
        {0x06, "TAP", INH, 0, 1, "******"},  {0x07, "TPA", INH, 0, 1, KEEP},
        {0x08, "INX", INH, 0, 1, "...*.."},  {0x09, "DEX", INH, 0, 1, "...*.."},
        {0x0A, "CLV", INH, 0, 1, "....0."},  {0x0B, "SEV", INH, 0, 1, "....1."},
        {0x0C, "CLC", INH, 0, 1, ".....0"},  {0x0D, "SEC", INH, 0, 1, ".....1"},
        {0x0E, "CLI", INH, 0, 1, ".0...."},  {0x0F, "SEI", INH, 0, 1, ".1...."},
        {0x10, "SBA", INH, 0, 1, ARITH},     {0x11, "CBA", INH, 0, 1, ARITH},
        {0x16, "TAB", INH, 0, 1, MOVE},      {0x17, "TBA", INH, 0, 1, MOVE},
        {0x18, "XGDX", INH, 0, 2, KEEP},     {0x19, "DAA", INH, 0, 2, ARITH},
        {0x1A, "SLP", INH, 0, 4, KEEP},      {0x1B, "ABA", INH, 0, 1, ADDF},
        {0x20, "BRA", REL, 1, 3, KEEP},      {0x21, "BRN", REL, 1, 3, KEEP},
        {0x22, "BHI", REL, 1, 3, KEEP},      {0x23, "BLS", REL, 1, 3, KEEP},
        {0x24, "BCC", REL, 1, 3, KEEP},      {0x25, "BCS", REL, 1, 3, KEEP},
        {0x26, "BNE", REL, 1, 3, KEEP},      {0x27, "BEQ", REL, 1, 3, KEEP},
        {0x28, "BVC", REL, 1, 3, KEEP},      {0x29, "BVS", REL, 1, 3, KEEP},
        {0x2A, "BPL", REL, 1, 3, KEEP},      {0x2B, "BMI", REL, 1, 3, KEEP},
        {0x2C, "BGE", REL, 1, 3, KEEP},      {0x2D, "BLT", REL, 1, 3, KEEP},
        {0x2E, "BGT", REL, 1, 3, KEEP},      {0x2F, "BLE", REL, 1, 3, KEEP},
        {0x30, "TSX", INH, 0, 1, KEEP},      {0x31, "INS", INH, 0, 1, KEEP},
        {0x32, "PULA", INH, 0, 3, KEEP},     {0x33, "PULB", INH, 0, 3, KEEP},
        {0x34, "DES", INH, 0, 1, KEEP},      {0x35, "TXS", INH, 0, 1, KEEP},
        {0x36, "PSHA", INH, 0, 4, KEEP},     {0x37, "PSHB", INH, 0, 4, KEEP},
        {0x38, "PULX", INH, 0, 4, KEEP},     {0x39, "RTS", INH, 0, 5, KEEP},
        {0x3A, "ABX", INH, 0, 1, KEEP},      {0x3B, "RTI", INH, 0, 10, "******"},
        {0x3C, "PSHX", INH, 0, 5, KEEP},     {0x3D, "MUL", INH, 0, 7, ".....*"},
        {0x3E, "WAI", INH, 0, 9, KEEP},      {0x3F, "SWI", INH, 0, 12, ".1...."},
        {0x8D, "BSR", REL, 1, 5, KEEP},
        {0x61, "AIM", IND, 2, 7, MOVE},      {0x62, "OIM", IND, 2, 7, MOVE},
        {0x65, "EIM", IND, 2, 7, MOVE},      {0x6B, "TIM", IND, 2, 5, MOVE},
        {0x71, "AIM", DIR, 2, 6, MOVE},      {0x72, "OIM", DIR, 2, 6, MOVE},
        {0x75, "EIM", DIR, 2, 6, MOVE},      {0x7B, "TIM", DIR, 2, 4, MOVE},
        {0x6E, "JMP", IND, 1, 3, KEEP},      {0x7E, "JMP", EXT, 2, 3, KEEP},
        {0x9D, "JSR", DIR, 1, 5, KEEP},      {0xAD, "JSR", IND, 1, 5, KEEP},
        {0xBD, "JSR", EXT, 2, 6, KEEP},
    };
    // Accumulator and memory-shift group: A at $40, B at $50 (1 cycle), indexed at $60 and
    // extended at $70 (6 cycles; TST 4, CLR 5).
    struct Unary { int low; const char* name; const char* flags; };
    const Unary unary[] = {{0x0, "NEG", ARITH},     {0x3, "COM", "..**01"}, {0x4, "LSR", "..0***"},
                           {0x6, "ROR", ARITH},     {0x7, "ASR", ARITH},    {0x8, "LSL", ARITH},
                           {0x9, "ROL", ARITH},     {0xA, "DEC", "..***."}, {0xC, "INC", "..***."},
                           {0xD, "TST", "..**00"},  {0xF, "CLR", "..0100"}};
    static std::vector<std::string> names;
    names.reserve(200);
    auto keep = [](std::string s) { names.push_back(s); return names.back().c_str(); };
    for (const Unary& u : unary) {
      t.push_back({0x40 | u.low, keep(std::string(u.name) + "A"), INH, 0, 1, u.flags});
      t.push_back({0x50 | u.low, keep(std::string(u.name) + "B"), INH, 0, 1, u.flags});
      int mem_cycles = u.low == 0xD ? 4 : u.low == 0xF ? 5 : 6;
      t.push_back({0x60 | u.low, u.name, IND, 1, mem_cycles, u.flags});
      t.push_back({0x70 | u.low, u.name, EXT, 2, mem_cycles, u.flags});
    }
    // Accumulator and memory: A at $80-$BF, B at $C0-$FF; immediate 2, direct 3, indexed
    // and extended 4 cycles.
    struct Alu { int low; const char* name; const char* flags; };
    const Alu alu[] = {{0x0, "SUB", ARITH}, {0x1, "CMP", ARITH}, {0x2, "SBC", ARITH},
                       {0x4, "AND", MOVE},  {0x5, "BIT", MOVE},  {0x6, "LDA", MOVE},
                       {0x7, "STA", MOVE},  {0x8, "EOR", MOVE},  {0x9, "ADC", ADDF},
                       {0xA, "ORA", MOVE},  {0xB, "ADD", ADDF}};
    const Mode modes[] = {IMM, DIR, IND, EXT};
    for (int acc = 0; acc < 2; acc++)
      for (int m = 0; m < 4; m++)
        for (const Alu& a : alu) {
          if (a.low == 0x7 && modes[m] == IMM) continue;
          std::string n = std::string(a.name) + (acc ? "B" : "A");
          t.push_back({0x80 + acc * 0x40 + m * 0x10 + a.low, keep(n), modes[m],
                       modes[m] == EXT ? 2 : 1, m == 0 ? 2 : m == 1 ? 3 : 4, a.flags});
        }
    // Double-byte: immediate 3, direct 4, indexed and extended 5 cycles.
    struct Word { int op; const char* name; const char* flags; bool store; };
    const Word words[] = {{0x83, "SUBD", ARITH, false}, {0x8C, "CPX", ARITH, false},
                          {0x8E, "LDS", MOVE, false},   {0x8F, "STS", MOVE, true},
                          {0xC3, "ADDD", ARITH, false}, {0xCC, "LDD", MOVE, false},
                          {0xCD, "STD", MOVE, true},    {0xCE, "LDX", MOVE, false},
                          {0xCF, "STX", MOVE, true}};
    for (const Word& w : words)
      for (int m = 0; m < 4; m++) {
        if (w.store && m == 0) continue;
        t.push_back({w.op + m * 0x10, w.name, modes[m], m == 0 || m == 3 ? 2 : 1,
                     m == 0 ? 3 : m == 1 ? 4 : 5, w.flags});
      }
    return t;
  }();
  return table;
}

// Every opcode: the defined ones, and the trap (through $FFEE, charged as SWI) for the rest.
inline std::vector<Insn> all_opcodes()
{
  std::vector<Insn> out(256);
  for (int op = 0; op < 256; op++) out[op] = {op, "TRAP", INH, 0, 12, ".1...."};
  for (const Insn& i : defined_opcodes()) out[i.op] = i;
  return out;
}

// An operand is a number or a label.
struct Arg {
  int value = 0;
  const char* label = nullptr;
  Arg(int v) : value(v) {}
  Arg(const char* l) : label(l) {}
};

// One source line: an optional label, the mnemonic and mode (looked up in the table), and
// the operand; bit instructions take the mask first and the address or offset second.
// Mnemonic "DB" places the operand bytes as they are, "ORG" moves to an address.
struct Line {
  const char* label;
  const char* mnemonic;
  Mode mode;
  Arg a = 0;
  Arg b = 0;
};

inline const Insn& find(const char* mnemonic, Mode mode)
{
  for (const Insn& i : defined_opcodes())
    if (std::string(i.mnemonic) == mnemonic && i.mode == mode) return i;
  ADD_FAILURE() << "no " << mnemonic << " in mode " << mode;
  static const Insn none = {0x01, "NOP", INH, 0, 1, KEEP};
  return none;
}

// Assembles LINES from ORIGIN into MEMORY (64 KB).
inline void assemble(uint8_t* memory, uint16_t origin, const std::vector<Line>& lines)
{
  std::map<std::string, int> labels;
  for (int pass = 0; pass < 2; pass++) {
    int pc = origin;
    for (const Line& l : lines) {
      if (l.label) labels[l.label] = pc;
      auto value = [&](const Arg& a) { return a.label ? labels[a.label] : a.value; };
      const std::string mn = l.mnemonic;
      if (mn == "ORG") {
        pc = value(l.a);
        if (l.label) labels[l.label] = pc;
        continue;
      }
      if (mn == "DB") {
        if (pass) memory[pc & 0xFFFF] = uint8_t(value(l.a));
        pc++;
        continue;
      }
      if (mn == "DW") {
        if (pass) {
          memory[pc & 0xFFFF] = uint8_t(value(l.a) >> 8);
          memory[(pc + 1) & 0xFFFF] = uint8_t(value(l.a));
        }
        pc += 2;
        continue;
      }
      const Insn& i = find(l.mnemonic, l.mode);
      if (pass) {
        memory[pc & 0xFFFF] = uint8_t(i.op);
        int v = value(l.a);
        if (l.mode == REL) v -= pc + 2;
        const bool bit_op = mn == "AIM" || mn == "OIM" || mn == "EIM" || mn == "TIM";
        if (bit_op) {
          memory[(pc + 1) & 0xFFFF] = uint8_t(v);
          memory[(pc + 2) & 0xFFFF] = uint8_t(value(l.b));
        } else if (i.bytes == 2) {
          memory[(pc + 1) & 0xFFFF] = uint8_t(v >> 8);
          memory[(pc + 2) & 0xFFFF] = uint8_t(v);
        } else if (i.bytes == 1) {
          memory[(pc + 1) & 0xFFFF] = uint8_t(v);
        }
      }
      pc += 1 + i.bytes;
    }
  }
}

}  // namespace t6301

// The core with its 64 KB zeroed, the register window and serial state cleared, the ACIA in
// the low-level model with its lines idle, PC at $F000 and the stack at $00FF.
class Hd6301Test : public ::testing::Test {
protected:
  void SetUp() override
  {
    using namespace hd6301;
    VQXOption.Init();
    VQXOption.HD6301Emu = 1;
    VQXConfig.HD6301RomOk = 1;
    HD6301.Crashed = false;
    testing::internal::CaptureStdout();
    mem = hd6301_init();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(mem, nullptr);
    std::memset(mem, 0, 0x10000);
    std::memset(iram, 0, sizeof(iram));
    regs = {};
    regs.pc = 0xF000;
    regs.sp = 0x00FF;
    cpu = {};
    cpu.running = 1;
    iram[OCRH] = iram[OCRL] = 0xFF;
    iram[TRCSR] = TRCSR_TDRE;
    ExecutingInt = Crashed6301 = tcsr_is_read = give_back = 0;
    rxinterrupts = rxindex = txinterrupts = 0;
    hd6301_completed_transmission_to_MC6850 = 0;
    mouse_x_counter = mouse_y_counter = 0xCCCCCCCC;
    mouse_click_x_time = mouse_click_y_time = 0;
    std::memset(ST_Key_Down, 0, sizeof(ST_Key_Down));
    for (uint8_t& s : stick) s = 0;
    mousek = 0;
    HD6301.FrameMouseDX = HD6301.FrameMouseDY = 0;
    agenda_clear();
    hbl_count = 0;
    shifter_freq = shifter_freq_at_start_of_vbl = 50;
    screen_res = 0;
    acia[0] = acia[1] = ACIA_STRUCT{};
    ACIA_Reset(NUM_ACIA_IKBD, true);
    keyboard_buffer_length = 0;
  }
  void TearDown() override
  {
    agenda_clear();
    keyboard_buffer_length = 0;
    VQXConfig.HD6301RomOk = 0;
    VQXOption.Init();
  }
  void code(std::vector<t6301::Line> lines, uint16_t origin = 0xF000)
  {
    t6301::assemble(mem, origin, lines);
  }
  // Runs N instruction steps; the cycles they charged.
  uint32_t steps(int n = 1)
  {
    uint32_t before = hd6301::cpu.cycles;
    for (int i = 0; i < n; i++) hd6301::instr_exec();
    return hd6301::cpu.cycles - before;
  }
  // The scanline event's agenda work, N times.
  void scanlines(int n)
  {
    for (int i = 0; i < n; i++)
      if (agenda_due(hbl_count++)) agenda_process();
  }
  uint8_t* mem = nullptr;
};
