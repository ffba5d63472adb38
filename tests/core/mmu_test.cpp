// The MMU's configuration register and the address folding TOS's memory test relies on.
#include <gtest/gtest.h>

#include "core/core.h"
#include "cpu/cpu_internal.h"
#include "harness/machine.h"
#include "shell/memory.h"

namespace {

constexpr uint32_t MMU_CONFIG = 0xFF8001;
constexpr uint32_t IN_TOS = 0xFC0100;
constexpr uint32_t IN_RAM = 0x1000;

// Bank codes of make_Mem and of the register: 0 128 KB, 1 512 KB, 2 2 MB, 3 none.
class Mmu : public ::testing::Test {
protected:
  void TearDown() override { machine::Reset(); }

  // RAM of two banks, then the register written by code at FROM.
  void Install(int bank0, int bank1) {
    machine::Reset();
    ASSERT_NE(make_Mem(uint8_t(bank0), uint8_t(bank1)), 0u);
    machine::Start(IN_RAM, 0x800);
  }
  void WriteConfig(uint8_t config, uint32_t from = IN_TOS) {
    old_pc = from;
    EXPECT_EQ(machine::CatchFault([&] { io_write_b(MMU_CONFIG, config); }), 0);
  }
  uint8_t RamByte(uint32_t offset) { return Mem_End_minus_1[-int64_t(offset)]; }
};

TEST_F(Mmu, OnlyTosWritingADisagreeingSizeTurnsOnTheFolding) {
  const struct {
    const char* what;
    int bank0, bank1;
    uint8_t config;
    uint32_t from;
    bool confused;
  } cases[] = {
      {"2+2 MB claimed over 512+512 KB", 1, 1, 0x0A, IN_TOS, true},
      {"the same from a program in RAM", 1, 1, 0x0A, IN_RAM, false},
      {"the installed sizes", 1, 1, 0x05, IN_TOS, false},
      {"2 MB over one 512 KB bank", 1, 3, 0x0B, IN_TOS, true},
      {"a second bank that is not fitted is not compared", 1, 3, 0x05, IN_TOS, false},
      {"2+2 MB over 2+2 MB", 2, 2, 0x0A, IN_TOS, false},
      {"2+2 MB over 128+128 KB", 0, 0, 0x0A, IN_TOS, true},
      {"512 KB over 2 MB", 2, 3, 0x07, IN_TOS, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Install(c.bank0, c.bank1);
    WriteConfig(c.config, c.from);
    EXPECT_EQ(mmu_confused, c.confused);
    EXPECT_EQ(himem, c.confused ? 0u : mem_len);
    EXPECT_EQ(io_read_b(MMU_CONFIG), c.config) << "the register reads back as written";
    // Writing the installed sizes ends the folding.
    WriteConfig(uint8_t(c.bank0 * 4 + c.bank1));
    EXPECT_FALSE(mmu_confused);
    EXPECT_EQ(himem, mem_len);
  }
}

TEST_F(Mmu, AboveFourMegabytesTheRegisterReadsTwoBigBanksAndIgnoresWrites) {
  Install(4, 1);  // 7 MB + 512 KB
  EXPECT_EQ(io_read_b(MMU_CONFIG), 0x0A);
  WriteConfig(0x00);
  EXPECT_FALSE(mmu_confused);
  EXPECT_EQ(himem, mem_len);
  EXPECT_EQ(mmu_memory_configuration, 4 * 4 + 1);
}

TEST_F(Mmu, RegisterBlockAnswersUpTo0xFF800F) {
  Install(1, 1);
  EXPECT_EQ(io_read_b(0xFF8000), 0xFF);
  EXPECT_EQ(io_read_b(0xFF8003), 0x00);
  EXPECT_EQ(io_read_b(0xFF800E), 0xFF);
  EXPECT_EQ(io_read_b(0xFF800F), 0x00);
  EXPECT_EQ(machine::CatchFault([] { io_write_b(0xFF8003, 0x0A); }), 0);
  EXPECT_EQ(io_read_b(MMU_CONFIG), 0x05) << "only 0xFF8001 is the register";
  for (uint32_t a : {0xFF8010u, 0xFF80FFu}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(machine::CatchFault([a] { io_read_b(a); }), 2);
    EXPECT_EQ(ExceptionObject.action, EA_READ);
    EXPECT_EQ(machine::CatchFault([a] { io_write_b(a, 0); }), 2);
    EXPECT_EQ(ExceptionObject.action, EA_WRITE);
    EXPECT_EQ(ExceptionObject.address, a);
  }
}

TEST_F(Mmu, AddressesFoldOntoTheFittedChips) {
  const struct {
    int bank0, bank1;
    uint8_t config;
    uint32_t address, offset;
  } cases[] = {
      // 2 MB decoding over 512 KB chips: bit 10 and bits above 20 of the offset drop out.
      {1, 1, 0x0A, 0x000008, 0x000008},
      {1, 1, 0x0A, 0x000408, 0x000008},
      {1, 1, 0x0A, 0x000800, 0x000400},
      {1, 1, 0x0A, 0x100000, 0x040000},
      {1, 1, 0x0A, 0x1FFFFF, 0x07FFFF},
      // The second bank starts at the configured size and lands after the first bank.
      {1, 1, 0x0A, 0x200008, 0x080008},
      {1, 1, 0x0A, 0x3FFFFF, 0x0FFFFF},
      // 2 MB decoding over 128 KB chips.
      {0, 0, 0x0A, 0x000200, 0x000000},
      {0, 0, 0x0A, 0x000800, 0x000200},
      {0, 0, 0x0A, 0x1FFFFF, 0x01FFFF},
      {0, 0, 0x0A, 0x200800, 0x020200},
      // 512 KB decoding over 128 KB chips.
      {0, 0, 0x05, 0x000800, 0x000200},
      {0, 0, 0x05, 0x07FFFF, 0x01FFFF},
      {0, 0, 0x05, 0x080800, 0x020200},
      // Decoding smaller than the chips addresses them directly.
      {2, 2, 0x05, 0x0C1234, 0x200000 + 0x041234},
      {1, 1, 0x00, 0x01FFFE, 0x01FFFE},
      {1, 1, 0x00, 0x020000, 0x080000},
      // Nothing answers: past the configured second bank, or a bank with no chips.
      {1, 1, 0x00, 0x040000, MMU_NO_RAM},
      {1, 3, 0x0A, 0x200000, MMU_NO_RAM},
      {1, 3, 0x0A, 0x3FFFFE, MMU_NO_RAM},
      {1, 1, 0x0B, 0x200000, MMU_NO_RAM},
      // The MMU decodes only 4 MB.
      {1, 1, 0x0A, 0x400000, MMU_BEYOND_4MB},
      {1, 1, 0x0A, 0xFFFFFE, MMU_BEYOND_4MB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "banks " << c.bank0 << "," << c.bank1 << " config "
                                    << int(c.config) << " address " << std::hex << c.address);
    Install(c.bank0, c.bank1);
    WriteConfig(c.config);
    EXPECT_EQ(mmu_confused_address(c.address), c.offset);
  }
}

TEST_F(Mmu, CpuAccessesGoThroughTheFolding) {
  Install(1, 1);
  WriteConfig(0x0A);
  ASSERT_TRUE(mmu_confused);
  // A pattern written at one address shows up at the other, as TOS's test expects.
  m68k_poke(0x1408, 0x5A);
  EXPECT_EQ(m68k_peek(0x1008), 0x5A);
  EXPECT_EQ(RamByte(0x808), 0x5A);
  m68k_dpoke(0x200008, 0x1234);
  EXPECT_EQ(machine::PeekW(0x80008), 0x1234);
  EXPECT_EQ(m68k_dpeek(0x200408), 0x1234);
  m68k_lpoke(0x3000, 0xCAFEF00D);
  EXPECT_EQ(m68k_lpeek(0x3400), 0xCAFEF00Du);
}

TEST_F(Mmu, WithoutChipsReadsGiveOnesAndWritesAreLost) {
  Install(1, 3);
  WriteConfig(0x0A);
  std::vector<uint8_t> before(Mem, Mem + mem_len + MEM_EXTRA_BYTES);
  EXPECT_EQ(machine::CatchFault([] {
              m68k_poke(0x200000, 0x12);
              m68k_dpoke(0x2FFFFE, 0x3456);
              m68k_lpoke(0x3FFFFC, 0x789ABCDE);
            }),
            0);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), Mem)) << "no RAM changed";
  EXPECT_EQ(mmu_confused_peek(0x200000, true), 0xFF);
  EXPECT_EQ(mmu_confused_dpeek(0x3FFFFE, true), 0xFFFF);
  EXPECT_EQ(mmu_confused_lpeek(0x280000, true), 0xFFFFFFFFu);
}

TEST_F(Mmu, BeyondFourMegabytesIsABusErrorWhenAskedElseZero) {
  Install(1, 1);
  WriteConfig(0x0A);
  EXPECT_EQ(machine::CatchFault([] { mmu_confused_peek(0x400000, true); }), 2);
  EXPECT_EQ(ExceptionObject.action, EA_READ);
  EXPECT_EQ(ExceptionObject.address, 0x400000u);
  EXPECT_EQ(machine::CatchFault([] { mmu_confused_dpeek(0x400002, true); }), 2);
  EXPECT_EQ(mmu_confused_peek(0x400000, false), 0);
  EXPECT_EQ(mmu_confused_dpeek(0x400000, false), 0);
  EXPECT_EQ(mmu_confused_lpeek(0x500000, false), 0u);

  int32_t sentinel = 0;
  m68k_dest = &sentinel;
  abus = 0x400000;
  EXPECT_EQ(machine::CatchFault([] { mmu_confused_set_dest_to_addr(2, false); }), 0);
  EXPECT_EQ(m68k_dest, &sentinel) << "the destination is left alone";
  EXPECT_EQ(machine::CatchFault([] { mmu_confused_set_dest_to_addr(2, true); }), 2);
  EXPECT_EQ(ExceptionObject.action, EA_WRITE);
  EXPECT_EQ(ExceptionObject.address, 0x400000u);
}

TEST_F(Mmu, LongReadsTranslateEachWordAndStoresPastTheEndOfRamAreLost) {
  Install(1, 1);
  WriteConfig(0x0A);
  // 0x1FFFFE is the last word of bank 0's decoding, 0x200000 the first of bank 1's.
  machine::PokeW(0x7FFFE, 0x1111);
  machine::PokeW(0x80000, 0x2222);
  EXPECT_EQ(mmu_confused_lpeek(0x1FFFFE, true), 0x11112222u);

  // 0x3FFFFE folds onto the last word of RAM: a word fits there, a long does not.
  abus = 0x3FFFFE;
  mmu_confused_set_dest_to_addr(2, true);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(m68k_dest), Mem_End_minus_2 - (mem_len - 2));
  mmu_confused_set_dest_to_addr(4, true);
  EXPECT_EQ(m68k_dest, reinterpret_cast<int32_t*>(&iobuffer));
  abus = 0x3FFFFF;
  mmu_confused_set_dest_to_addr(1, true);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(m68k_dest), Mem_End_minus_1 - (mem_len - 1));
}

}  // namespace
