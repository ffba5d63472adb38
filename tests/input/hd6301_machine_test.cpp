// A 68000 program talks to the low-level keyboard processor through the keyboard ACIA while
// the HD6301 core runs a ROM made here: it sets up its serial interface, answers the reset
// command $80 $01 with $F1 and scans the keyboard matrix, sending a key's scancode when it
// goes down and the scancode + $80 when it comes up.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "harness/frames.h"
#include "harness/test_paths.h"
#include "input/hd6301_fixture.h"
#include "shell/memory.h"
#include "shell/shell.h"

namespace {

using namespace t6301;

constexpr uint32_t RECEIVED = 0x2000, RECEIVED_COUNT = 0x1FFC;

std::vector<int> received()
{
  std::vector<int> out;
  uint32_t n = frames::read_ram_long(RECEIVED_COUNT);
  for (uint32_t i = 0; i < n && i < 0x1000; i++) out.push_back(Mem_End_minus_1[-int64_t(RECEIVED + i)]);
  return out;
}

// The bytes received after the first N, sorted.
std::vector<int> received_after(size_t n)
{
  std::vector<int> all = received();
  std::vector<int> out(all.begin() + int(std::min(n, all.size())), all.end());
  std::sort(out.begin(), out.end());
  return out;
}

// RAM: $90 last serial byte, $91 column, $92 rows changed, $93 rows held, $94 row, $95 row
// mask, $A0-$AE rows held per column.
std::vector<Line> keyboard_rom()
{
  std::vector<Line> rom = {
      {"reset", "LDS", IMM, 0x00FF},
      {nullptr, "LDAA", IMM, 0x0A},  // receiver and transmitter on
      {nullptr, "STAA", DIR, 0x11},
      {nullptr, "LDAA", IMM, 0xFF},  // ports 3 and 4 drive the columns
      {nullptr, "STAA", DIR, 0x04},
      {nullptr, "STAA", DIR, 0x05},
      {nullptr, "LDAA", IMM, 0x01},  // port 2 bit 0 an output, high: the matrix
      {nullptr, "STAA", DIR, 0x01},
      {nullptr, "STAA", DIR, 0x03},
      {nullptr, "CLRA", INH},
      {nullptr, "STAA", DIR, 0x00},  // port 1 reads the rows
      {nullptr, "STAA", DIR, 0x90},
      {nullptr, "LDX", IMM, 0x00A0},
      {"clear", "CLR", IND, 0},
      {nullptr, "INX", INH},
      {nullptr, "CPX", IMM, 0x00B0},
      {nullptr, "BNE", REL, "clear"},
      {"scan", "CLRA", INH},
      {nullptr, "STAA", DIR, 0x91},
      {"column", "JSR", EXT, "serial"},
      {nullptr, "LDAB", DIR, 0x91},  // select the column: one line low
      {nullptr, "LSLB", INH},
      {nullptr, "LDX", IMM, "select"},
      {nullptr, "ABX", INH},
      {nullptr, "LDAA", IND, 0},
      {nullptr, "STAA", DIR, 0x06},
      {nullptr, "LDAA", IND, 1},
      {nullptr, "STAA", DIR, 0x07},
      {nullptr, "LDAA", DIR, 0x02},  // rows held, as 1 bits
      {nullptr, "COMA", INH},
      {nullptr, "LDX", IMM, 0x00A0},
      {nullptr, "LDAB", DIR, 0x91},
      {nullptr, "ABX", INH},
      {nullptr, "TAB", INH},
      {nullptr, "EORB", IND, 0},
      {nullptr, "STAA", IND, 0},
      {nullptr, "STAA", DIR, 0x93},
      {nullptr, "STAB", DIR, 0x92},
      {nullptr, "CLRA", INH},
      {nullptr, "STAA", DIR, 0x94},
      {nullptr, "LDAA", IMM, 0x01},
      {nullptr, "STAA", DIR, 0x95},
      {"row", "LDAA", DIR, 0x92},
      {nullptr, "ANDA", DIR, 0x95},
      {nullptr, "BEQ", REL, "next"},
      {nullptr, "LDAB", DIR, 0x91},  // scancode at codes + column * 8 + row
      {nullptr, "LSLB", INH},
      {nullptr, "LSLB", INH},
      {nullptr, "LSLB", INH},
      {nullptr, "ADDB", DIR, 0x94},
      {nullptr, "LDX", IMM, "codes"},
      {nullptr, "ABX", INH},
      {nullptr, "LDAA", IND, 0},
      {nullptr, "LDAB", DIR, 0x93},
      {nullptr, "ANDB", DIR, 0x95},
      {nullptr, "BNE", REL, "make"},
      {nullptr, "ORAA", IMM, 0x80},
      {"make", "JSR", EXT, "send"},
      {"next", "INC", EXT, 0x0094},
      {nullptr, "LSL", EXT, 0x0095},
      {nullptr, "BNE", REL, "row"},
      {nullptr, "INC", EXT, 0x0091},
      {nullptr, "LDAA", DIR, 0x91},
      {nullptr, "CMPA", IMM, 15},
      {nullptr, "BNE", REL, "column"},
      {nullptr, "JMP", EXT, "scan"},
      // A received byte; $01 after $80 is the reset command.
      {"serial", "LDAA", DIR, 0x11},
      {nullptr, "BITA", IMM, 0x80},
      {nullptr, "BEQ", REL, "done"},
      {nullptr, "LDAB", DIR, 0x12},
      {nullptr, "LDAA", DIR, 0x90},
      {nullptr, "STAB", DIR, 0x90},
      {nullptr, "CMPA", IMM, 0x80},
      {nullptr, "BNE", REL, "done"},
      {nullptr, "CMPB", IMM, 0x01},
      {nullptr, "BNE", REL, "done"},
      {nullptr, "LDAA", IMM, 0xF1},
      {nullptr, "JSR", EXT, "send"},
      {"done", "RTS", INH},
      // A to the ST once the transmit register is empty.
      {"send", "LDAB", DIR, 0x11},
      {nullptr, "BITB", IMM, 0x20},
      {nullptr, "BEQ", REL, "send"},
      {nullptr, "STAA", DIR, 0x13},
      {nullptr, "RTS", INH},
      {"select", "ORG", EXT, 0xF800},
  };
  // Port 3 and port 4 values per column: columns 0-6 are port 3 bits 1-7, 7-14 port 4.
  for (int c = 0; c < 15; c++) {
    rom.push_back({nullptr, "DB", INH, c < 7 ? 0xFF & ~(2 << c) : 0xFF});
    rom.push_back({nullptr, "DB", INH, c < 7 ? 0xFF : 0xFF & ~(1 << (c - 7))});
  }
  // Scancodes of the keys this test presses, at column * 8 + row.
  rom.push_back({"codes", "ORG", EXT, 0xF900});
  std::vector<int> codes(15 * 8, 0);
  codes[1 * 8 + 0] = 0x3B;   // F1
  codes[11 * 8 + 5] = 0x1C;  // Return
  codes[9 * 8 + 7] = 0x39;   // space
  for (int code : codes) rom.push_back({nullptr, "DB", INH, code});
  rom.push_back({nullptr, "ORG", EXT, 0xFFFE});
  rom.push_back({nullptr, "DW", INH, "reset"});
  return rom;
}

class Hd6301Machine : public ::testing::Test {
protected:
  void SetUp() override
  {
    frames::setup_machine(50, 7, "input/hd6301_machine");
    saved_run_dir = RunDir;
    dir = testpaths::make_temp_dir();
    RunDir = dir.c_str();
  }
  void TearDown() override
  {
    agenda_clear();
    keyboard_buffer_length = 0;
    std::memset(ST_Key_Down, 0, sizeof(ST_Key_Down));
    frames::teardown_machine();
    VQXOption.Init();
    VQXConfig.HD6301RomOk = 0;
    HD6301.Crashed = false;
    RunDir = saved_run_dir;
    std::filesystem::remove_all(dir);
  }
  // Writes the ROM image into the program folder, loads it and resets the keyboard.
  void start(const std::vector<Line>& rom)
  {
    std::vector<uint8_t> memory(0x10000, 0);
    assemble(memory.data(), 0xF000, rom);
    std::ofstream(dir + "/HD6301V1ST.img", std::ios::binary)
        .write(reinterpret_cast<const char*>(memory.data() + 0xF000), 0x1000);
    testing::internal::CaptureStdout();
    HD6301.Init();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(HD6301.Initialised);
    VQXOption.HD6301Emu = 1;
    agenda_clear();
    ACIA_Reset(NUM_ACIA_IKBD, true);
    ACIA_Reset(NUM_ACIA_MIDI, true);
    keyboard_buffer_length = 0;
    ikbd_reset(true);
    HD6301.ResetChip(1);
  }
  std::string dir;
  EasyStr saved_run_dir;
};

TEST_F(Hd6301Machine, FirmwareAnswersTheResetCommandAndSendsKeysFromTheMatrix)
{
  start(keyboard_rom());
  frames::run_frames(3);
  EXPECT_FALSE(HD6301.Crashed);
  EXPECT_EQ(received(), std::vector<int>({0xF1}));

  // The scan runs on continuously, so keys pressed together arrive in the order the scan
  // reaches their columns.
  ST_Key_Down[0x3B] = 1;  // port 3 column
  ST_Key_Down[0x1C] = 1;  // port 4 column
  frames::run_frames(1);
  EXPECT_EQ(received_after(1), std::vector<int>({0x1C, 0x3B}));
  ST_Key_Down[0x3B] = ST_Key_Down[0x1C] = 0;
  ST_Key_Down[0x39] = 1;
  frames::run_frames(1);
  EXPECT_EQ(received_after(3), std::vector<int>({0x39, 0x9C, 0xBB}));
  EXPECT_EQ(acia[NUM_ACIA_IKBD].overrun, 0u);
}

TEST_F(Hd6301Machine, FirmwareJumpingOutOfItsMemoryCrashesTheCore)
{
  start({{"reset", "JMP", EXT, 0x0050}, {nullptr, "ORG", EXT, 0xFFFE}, {nullptr, "DW", INH, "reset"}});
  frames::Counts c = frames::run_frames(2);
  EXPECT_TRUE(HD6301.Crashed);
  EXPECT_EQ(c.vbl_events, 2) << "the machine runs on";
}

}  // namespace
