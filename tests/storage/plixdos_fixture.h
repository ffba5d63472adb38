// The TOS stand-in (plixdos_rom.s) powered on with two temporary host folders mapped as drives
// C and D, a sibling folder beside them that no ST call may reach, and a 68000 program loaded
// into RAM for the ROM to start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "shell/memory.h"
#include "storage/storage.h"

namespace plixdos_fixture {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// RAM the stand-in keeps its counts in.
constexpr uint32_t PROGRAM = 0x700, MALLOC_SIZE = 0x70C, GETBPB_DRIVES = 0x710;
constexpr uint32_t MEDIACH_CALLS = 0x714, GO_MODE = 0x718, MFREE_CALLS = 0x71C;
constexpr uint32_t GETTIME_CALLS = 0x728, MFREE_ADDRESS = 0x72C, LINEA = 0x3000;
constexpr uint32_t RESULTS = 0x20000, DONE = 0x1FFFC, DONE_MARK = 0xD0E0D0E0;
constexpr uint32_t LOAD_AT = 0x10000;

inline void write_file(const fs::path& p, const std::string& text)
{
  std::ofstream(p, std::ios::binary) << text;
}
inline std::string read_file(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline uint8_t ram_byte(uint32_t a) { return Mem_End_minus_1[-int64_t(a)]; }
inline uint16_t ram_word(uint32_t a) { return uint16_t(ram_byte(a) << 8 | ram_byte(a + 1)); }
inline std::string ram_string(uint32_t a)
{
  std::string s;
  for (uint8_t c; (c = ram_byte(a)) != 0 && s.size() < 200; a++) s += char(c);
  return s;
}
inline void write_ram(uint32_t a, const Bytes& b)
{
  for (size_t i = 0; i < b.size(); i++) Mem_End_minus_1[-int64_t(a + i)] = b[i];
}

class PlixdosMachine : public ::testing::Test {
protected:
  void SetUp() override
  {
    base = testpaths::make_temp_dir();
    c = base / "C";
    d = base / "D";
    outside = base / "outside";
    for (const fs::path& p : {c, d, outside}) fs::create_directory(p);
    HardDiskMan.DriveCount = 0;
    HardDiskMan.DisableHardDrives = false;
    ASSERT_TRUE(HardDiskMan.NewDrive((c.string() + "/").c_str()));
    ASSERT_TRUE(HardDiskMan.NewDrive(d.string().c_str()));
    HardDiskMan.update_mount();
  }

  void TearDown() override
  {
    power::power_off();
    plixdos_close_all_files();
    HardDiskMan.DriveCount = 0;
    HardDiskMan.update_mount();
    std::error_code ec;
    fs::permissions(c, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& e : fs::recursive_directory_iterator(base, ec))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(base, ec);
  }

  // Powers on the stand-in (TOS version VERSION) and loads PROGRAM at 0x10000 for it.
  void PowerOn(const char* program, uint16_t version = 0x0104)
  {
    power::Setup s;
    s.rom = "storage/plixdos_rom";
    s.tos_version = version;
    power::power_on_machine(s);
    write_ram(LOAD_AT, testpaths::load_m68k_binary(program));
    power::write_ram_long(PROGRAM, LOAD_AT);
  }
  // Runs until the program stores the done mark (at most FRAMES frames).
  void RunToDone(int frames = 50)
  {
    for (int f = 0; f < frames && power::read_ram_long(DONE) != DONE_MARK; f++) power::run_frames(1);
    ASSERT_EQ(power::read_ram_long(DONE), DONE_MARK) << "the program did not finish";
  }
  void Run(const char* program, uint16_t version = 0x0104)
  {
    PowerOn(program, version);
    RunToDone();
  }

  int32_t Result(int i) { return int32_t(power::read_ram_long(RESULTS + 4 * uint32_t(i))); }

  fs::path base, c, d, outside;
};

}  // namespace plixdos_fixture
