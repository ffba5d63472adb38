// The floppy and GEMDOS services the rest of the machine reads: drive selection on the sound
// chip's port A, the controller's write state, mounted drives and strings in ST memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/memory.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/debug.h"

namespace {

TEST(FloppySelection, PortABitsChooseDriveAndSide) {
  // Port A bit 0 is the side select, bits 1 and 2 the drive A and B selects, all active low.
  const struct {
    uint8_t port_a;
    int drive;
    char side;
  } cases[] = {
      {0x07, 0, 0},  // nothing selected
      {0x05, 0, 0},  // A
      {0x04, 0, 1},  // A, side 1
      {0x03, 1, 0},  // B
      {0x02, 1, 1},  // B, side 1
      {0x01, 0, 0},  // both selected counts as A
      {0xFB, 1, 0},  // upper bits do not matter
  };
  uint8_t saved = psg_reg[14];
  for (const auto& c : cases) {
    psg_reg[14] = c.port_a;
    EXPECT_EQ(floppy_current_drive(), c.drive) << "port A " << int(c.port_a);
    EXPECT_EQ(floppy_current_side(), c.side) << "port A " << int(c.port_a);
  }
  psg_reg[14] = saved;
}

TEST(Wd1772, WritingToDiskOnlyForWriteSectorAndWriteTrack) {
  const struct {
    uint8_t cr;
    bool writing;
  } cases[] = {{0x00, false}, {0x80, false}, {0x9F, false}, {0xA0, true}, {0xBF, true},
               {0xC0, false}, {0xD0, false}, {0xE4, false}, {0xEF, false}, {0xF0, true},
               {0xFF, true}};
  TWD1772 fdc = {};
  for (const auto& c : cases) {
    fdc.CR = c.cr;
    EXPECT_EQ(fdc.WritingToDisk(), c.writing) << "command " << int(c.cr);
  }
}

TEST(Wd1772, ResetLeavesIndexPulseStatusAndClearsInterruptState) {
  TWD1772 fdc = {0xA0, 0x81, 40, 9, 0x55, 8, 6};
  fdc.Reset(true);
  EXPECT_EQ(fdc.STR, 2);
  EXPECT_EQ(fdc.InterruptCondition, 0);
  EXPECT_EQ(fdc.IndexCounter, 0);
  EXPECT_EQ(fdc.CR, 0xA0);
  EXPECT_EQ(fdc.TR, 40);
}

TEST(Wd1772, RecordNotFoundIsPostedOnlyAfterSectorAndTrackCommands) {
  const struct {
    uint8_t cr, str;
    bool posted;
  } cases[] = {
      {0x80, 0x10, true},   // read sector, record not found
      {0xE0, 0x10, true},   // read track
      {0x80, 0x00, false},  // read sector, found
      {0x10, 0x10, false},  // seek: bit 4 is a seek error
  };
  TWD1772 saved = WD1772;
  for (const auto& c : cases) {
    Debug.m_OsdMessage[0] = 0;
    WD1772.CR = c.cr;
    WD1772.STR = c.str;
    Dma.UpdateRegs(false);
    EXPECT_EQ(std::strcmp(Debug.m_OsdMessage, "RNF") == 0, c.posted) << "command " << int(c.cr);
  }
  WD1772 = saved;
}

TEST(Plixdos, CheckMountIsFalseOutsideTheDriveRange) {
  mount_flag[2] = true;
  mount_flag[25] = true;
  EXPECT_TRUE(plixdos_check_mount(2));
  EXPECT_TRUE(plixdos_check_mount(25));
  EXPECT_FALSE(plixdos_check_mount(3));
  EXPECT_FALSE(plixdos_check_mount(-1));
  EXPECT_FALSE(plixdos_check_mount(26));
  EXPECT_FALSE(plixdos_check_mount(1000));
  mount_flag[2] = mount_flag[25] = false;
}

// A small byte-reversed RAM and TOS image in place of the machine's own.
class StMemoryStrings : public ::testing::Test {
protected:
  static constexpr uint32_t kRam = 0x100;
  static constexpr uint32_t kRomAddr = 0xFC0000;
  static constexpr uint32_t kRom = 0x40;
  std::vector<uint8_t> ram = std::vector<uint8_t>(kRam + MEM_EXTRA_BYTES, 0xFF);
  std::vector<uint8_t> rom = std::vector<uint8_t>(kRom, 0xFF);

  uint8_t *saved_mem, *saved_rom;
  uint32_t saved_himem, saved_rom_addr, saved_tos_len;

  void SetUp() override {
    saved_mem = Mem_End_minus_1;
    saved_rom = Rom_End_minus_1;
    saved_himem = himem;
    saved_rom_addr = rom_addr;
    saved_tos_len = tos_len;
    std::fill(ram.begin(), ram.begin() + kRam, 0);
    Mem_End_minus_1 = ram.data() + ram.size() - 1;
    himem = kRam;
    Rom_End_minus_1 = rom.data() + rom.size() - 1;
    rom_addr = kRomAddr;
    tos_len = kRom;
  }
  void TearDown() override {
    Mem_End_minus_1 = saved_mem;
    Rom_End_minus_1 = saved_rom;
    himem = saved_himem;
    rom_addr = saved_rom_addr;
    tos_len = saved_tos_len;
  }
  void PokeRam(uint32_t ad, const char* s, bool terminate = true) {
    size_t n = std::strlen(s) + (terminate ? 1 : 0);
    for (size_t i = 0; i < n; ++i) *(Mem_End_minus_1 - (ad + i)) = uint8_t(s[i]);
  }
  void PokeRom(uint32_t ad, const char* s) {
    for (size_t i = 0; i <= std::strlen(s); ++i)
      *(Rom_End_minus_1 - (ad - kRomAddr + i)) = uint8_t(s[i]);
  }
};

TEST_F(StMemoryStrings, ReadsUpToTheTerminatorOrTheLimit) {
  PokeRam(0x10, "\\AUTO\\*.PRG");
  EXPECT_STREQ(read_string_from_memory(0x10, 100).c_str(), "\\AUTO\\*.PRG");
  EXPECT_STREQ(read_string_from_memory(0x10, 5).c_str(), "\\AUTO");
  EXPECT_STREQ(read_string_from_memory(0x10, 0).c_str(), "");
  EXPECT_STREQ(read_string_from_memory(0x16, 100).c_str(), "*.PRG");
}

TEST_F(StMemoryStrings, AddressZeroIsEmptyEvenWithTextThere) {
  PokeRam(0, "ABC");
  EXPECT_STREQ(read_string_from_memory(0, 100).c_str(), "");
}

TEST_F(StMemoryStrings, StopsAtTheTopOfRamAndReadsTheTosImage) {
  // Unterminated text that runs into the 0xFF bytes above RAM ends at himem.
  PokeRam(kRam - 3, "XYZ", false);
  EXPECT_STREQ(read_string_from_memory(kRam - 3, 100).c_str(), "XYZ");
  EXPECT_STREQ(read_string_from_memory(kRam, 100).c_str(), "");

  PokeRom(kRomAddr + 0x20, "TOS");
  EXPECT_STREQ(read_string_from_memory(kRomAddr + 0x20, 100).c_str(), "TOS");
  // The end of the image ends the text too.
  EXPECT_EQ(read_string_from_memory(kRomAddr + kRom - 2, 100).Length(), 2);
  EXPECT_STREQ(read_string_from_memory(kRomAddr + kRom, 100).c_str(), "");
  EXPECT_STREQ(read_string_from_memory(0x80000, 100).c_str(), "");
}

}  // namespace
