// The processor's view of the ST address space: which ranges read as RAM, ROM, cartridge or
// all ones, which raise bus or address errors, and the edges of the memory images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "cpu/cpu_internal.h"
#include "harness/machine.h"
#include "shell/memory.h"

namespace {

// Sets up a machine with a chosen RAM size and ROM placement, performs single accesses under
// CatchFault, and compares the exception number, the reported address and the data. BUS and ADDR
// are the 68000's vector numbers for bus and address errors, with 0 standing for no fault. The
// accesses depend on globals such as sr, abus and the ROM and cartridge pointers, so a test sets
// these before the access it examines. Later tests cover the edges of the memory blocks and the
// delayed write of read-modify-write destinations, both directly and through whole instructions.
constexpr int BUS = 2, ADDR = 3;

// High192 places 0x30000 bytes at 0xFC0000, Low256 places 0x40000 bytes at 0xE00000. Configure
// derives rom_addr, tos_len and tos_high from this choice.
enum class Tos { High192, Low256 };

// The helpers are public because CheckReads, a free function, calls Read. A test that needs
// another layout calls Configure again, which starts with a full reset.
class MemoryMap : public ::testing::Test {
public:
  void SetUp() override { Configure(0x80000, Tos::High192); }
  void TearDown() override {
    free_cart();
    machine::Reset();
  }

  // RAM size, TOS placement; ROM byte i holds i & 0xFF; a few RAM marks.
  void Configure(uint32_t ram, Tos tos) {
    machine::Reset(ram);
    tos_high = tos == Tos::High192;
    rom_addr = tos_high ? 0xFC0000 : 0xE00000;
    tos_len = tos_high ? 0x30000 : 0x40000;
    make_Rom();
    std::vector<unsigned char> image(tos_len);
    // Makes each ROM read predictable from its offset: the long at offset 0 is 0x00010203, and the
    // word at offset 0x2FFFE is 0xFEFF.
    for (size_t i = 0; i < image.size(); i++) image[i] = uint8_t(i);
    machine::LoadRom(image);
    // These marks go in through the harness, since an emulated write to the first 8 bytes is
    // refused or dropped.
    machine::PokeL(0x0, 0xAABBCCDD);
    machine::PokeL(0x100, 0x11223344);
    machine::PokeL(0x800, 0x55667788);
  }

  static uint32_t Read(uint32_t a, int size) {
    return size == 1 ? m68k_peek(a) : size == 2 ? m68k_dpeek(a) : m68k_lpeek(a);
  }
  // The same store by two routes: the MOVE route takes its address from abus, the other one as an
  // argument. The value is cut to the access size.
  static void Write(uint32_t a, int size, uint32_t v, bool cpu_path) {
    if (cpu_path) {
      abus = a;
      if (size == 1) m68k_poke_abus(uint8_t(v));
      else if (size == 2) m68k_dpoke_abus(uint16_t(v));
      else m68k_lpoke_abus(v);
    } else if (size == 1) {
      m68k_poke(a, uint8_t(v));
    } else if (size == 2) {
      m68k_dpoke(a, uint16_t(v));
    } else {
      m68k_lpoke(a, v);
    }
  }
};

struct ReadCase {
  const char* what;
  uint32_t address;
  int size;
  bool super;
  int fault;       // 0, BUS or ADDR
  uint32_t value;  // when no fault
};

// Runs each row in its own processor mode. After a fault the value is not compared, but the
// exception record must name a read and the exact address.
void CheckReads(const ReadCase* cases, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const ReadCase& c = cases[i];
    sr = c.super ? (SR_SUPER | SR_IPL) : 0;
    uint32_t v = 0;
    const int fault = machine::CatchFault([&] { v = MemoryMap::Read(c.address, c.size); });
    EXPECT_EQ(fault, c.fault) << c.what;
    if (c.fault == 0) {
      EXPECT_EQ(v, c.value) << c.what;
    } else {
      EXPECT_EQ(ExceptionObject.action, EA_READ) << c.what;
      EXPECT_EQ(ExceptionObject.address, c.address) << c.what;
    }
  }
}

TEST_F(MemoryMap, ReadsWith512KAnd192KTos) {
  // With 512 KB fitted, addresses above RAM but below 4 MB read as all ones without a fault, while
  // 0x400000 itself raises a bus error. Below 0x800 user mode is refused.
  const ReadCase cases[] = {
      {"RAM long", 0x100, 4, true, 0, 0x11223344},
      {"RAM below 0x800 in user mode", 0x100, 2, false, BUS, 0},
      {"RAM at 0x800 in user mode", 0x800, 2, false, 0, 0x5566},
      {"first 8 bytes in supervisor mode", 0x0, 4, true, 0, 0xAABBCCDD},
      {"byte at odd address", 0x101, 1, true, 0, 0x22},
      {"word at odd address", 0x101, 2, true, ADDR, 0},
      {"long at odd address", 0x803, 4, false, ADDR, 0},
      {"no RAM below 4 MB", 0x100000, 4, true, 0, 0xFFFFFFFF},
      {"4 MB and above", 0x400000, 1, true, BUS, 0},
      {"0xD00000 hole", 0xD00000, 2, true, 0, 0xFFFF},
      {"empty cartridge slot", 0xFA0000, 4, true, 0, 0xFFFFFFFF},
      {"ROM", 0xFC0000, 4, true, 0, 0x00010203},
      {"ROM end", 0xFEFFFE, 2, true, 0, 0xFEFF},
      {"0xE00000 without 256 KB TOS", 0xE00000, 2, true, BUS, 0},
      {"beyond the ROM", 0xFF0000, 2, true, BUS, 0},
      {"I/O in user mode", 0xFF8800, 1, false, BUS, 0},
      {"top byte ignored", 0xAB000100, 4, true, 0, 0x11223344},
  };
  CheckReads(cases, std::size(cases));
}

TEST_F(MemoryMap, ReadsWith256KTosAndFourMegabytes) {
  Configure(0x400000, Tos::Low256);
  // With 4 MB fitted, the size decides at the boundary: a word at 0x400000 reads as ones but a
  // long faults. The long at 0xE3FFFE returns ones even for its upper half, which lies in ROM and
  // would read 0xFEFF as a word.
  const ReadCase cases[] = {
      {"ROM", 0xE00000, 4, true, 0, 0x00010203},
      {"long across the ROM end", 0xE3FFFE, 4, true, 0, 0xFFFFFFFF},
      {"after the ROM", 0xE40000, 1, true, 0, 0xFF},
      {"0xEC0000", 0xEC0000, 2, true, BUS, 0},
      {"0xFC0000 without 192 KB TOS", 0xFC0000, 2, true, BUS, 0},
      {"0xFE0000 range peeks 0", 0xFE0000, 2, true, 0, 0},
      {"word at exactly 4 MB", 0x400000, 2, true, 0, 0xFFFF},
      {"long at 4 MB", 0x400000, 4, true, BUS, 0},
  };
  CheckReads(cases, std::size(cases));
}

// The CPU read at abus differs from the peek in the 0xFE0000 range: the operand is kept.
TEST_F(MemoryMap, CpuReadLeavesOperandInUnusedRomRange) {
  Configure(0x80000, Tos::Low256);
  // A recognisable old operand: the read must neither fault nor replace it, whereas a peek in this
  // range returns 0.
  m68k_src_w = 0x1234;
  abus = 0xFE0000;
  EXPECT_EQ(machine::CatchFault([] { M68000.m68kReadWFromAddr(); }), 0);
  EXPECT_EQ(m68k_src_w, 0x1234);
  // An address error reports the full 32-bit address the instruction formed.
  abus = 0x12000801;
  EXPECT_EQ(machine::CatchFault([] { M68000.m68kReadWFromAddr(); }), ADDR);
  EXPECT_EQ(ExceptionObject.address, 0x12000801u);
}

// The fault and stored fields are independent: a supervisor byte write to address 0 raises nothing
// and still leaves memory unchanged.
struct WriteCase {
  const char* what;
  uint32_t address;
  int size;
  bool super;
  int fault;
  bool stored;  // the RAM at address holds the value afterwards
};

TEST_F(MemoryMap, WritesThroughEmulatorAndMovePaths) {
  const WriteCase cases[] = {
      {"RAM", 0x1000, 4, false, 0, true},
      {"byte at 0 in supervisor mode is dropped", 0x0, 1, true, 0, false},
      {"byte at 0 in user mode", 0x0, 1, false, BUS, false},
      {"word at 0 in supervisor mode", 0x0, 2, true, BUS, false},
      {"long at 4 in supervisor mode", 0x4, 4, true, BUS, false},
      {"word at 8 in supervisor mode", 0x8, 2, true, 0, true},
      {"below 0x800 in user mode", 0x7FE, 2, false, BUS, false},
      {"word at odd address", 0x1001, 2, true, ADDR, false},
      {"no RAM below 4 MB is dropped", 0x100000, 4, true, 0, false},
      {"4 MB", 0x400000, 2, true, BUS, false},
      {"ROM", 0xFC0000, 2, true, BUS, false},
      {"0xD00000 hole", 0xD00000, 1, true, BUS, false},
      {"empty cartridge slot", 0xFA0000, 1, true, BUS, false},
      {"I/O in user mode", 0xFF8240, 2, false, BUS, false},
  };
  // Both write routes have to give the same outcome for the whole table.
  for (bool cpu_path : {false, true}) {
    for (const WriteCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (cpu_path ? " (MOVE path)" : " (emulator write)"));
      // Clears the long around the target so that an old value cannot pass as stored. The mask
      // folds addresses outside RAM into the first 512 KB, so the poke itself stays in range:
      // 0xFC0000 becomes 0x40000.
      machine::PokeL(c.address & 0x7FFFC, 0);
      sr = c.super ? (SR_SUPER | SR_IPL) : 0;
      const uint32_t v = c.size == 1 ? 0x5A : c.size == 2 ? 0x5AA5 : 0x5AA5C33C;
      const int fault = machine::CatchFault([&] { Write(c.address, c.size, v, cpu_path); });
      EXPECT_EQ(fault, c.fault);
      if (fault) {
        EXPECT_EQ(ExceptionObject.action, EA_WRITE);
      }
      // Only addresses inside RAM can be read back. For the odd address 0x1001 the even word at
      // 0x1000 is inspected.
      if (c.address < mem_len) {
        const uint32_t got = c.size == 1   ? machine::PeekB(c.address)
                             : c.size == 2 ? machine::PeekW(c.address & ~1u)
                                           : machine::PeekL(c.address & ~1u);
        EXPECT_EQ(got == v, c.stored);
      }
    }
  }
}

// A long at the last RAM word keeps the 0xFF padding above RAM intact, whichever way it is
// written.
TEST_F(MemoryMap, LongAtLastRamWordLeavesPaddingAlone) {
  // With 512 KB this is 0x7FFFE, so the upper word of a long is the last one in RAM and the lower
  // word falls on the padding.
  const uint32_t last = mem_len - 2;
  for (bool cpu_path : {false, true}) {
    machine::PokeW(last, 0);
    EXPECT_EQ(machine::CatchFault([&] { Write(last, 4, 0x12345678, cpu_path); }), 0);
    EXPECT_EQ(machine::PeekW(last), 0x1234);
    // Were 0x5678 stored here, later reads past the end of RAM would no longer give all ones.
    EXPECT_EQ(machine::PeekW(mem_len), 0xFFFF);
  }
  // A read-modify-write destination works on a copy and stores its high word afterwards.
  machine::PokeW(last, 0x0F0F);
  // The operand combines the RAM word 0x0F0F with padding, giving 0x0F0FFFFF. The result goes to
  // the copy, and m68k_deferred_write then puts only 0x7E7E into RAM.
  m68k_set_dest_l(last);
  EXPECT_EQ(uint32_t(m68k_dest_l()), 0x0F0FFFFFu);
  m68k_write_dest_l(0x7E7E0000);
  m68k_deferred_write();
  EXPECT_EQ(machine::PeekW(last), 0x7E7E);
  EXPECT_EQ(machine::PeekW(mem_len), 0xFFFF);
}

TEST_F(MemoryMap, NotLongAtLastRamWordThroughTheInstruction) {
  const uint32_t last = mem_len - 2;
  // NOT.L sees 0x00FFFFFF and produces 0xFF000000, of which only the upper word 0xFF00 may be
  // stored.
  machine::PokeW(last, 0x00FF);
  machine::PokeW(0x1000, 0x4690);  // NOT.L (A0)
  machine::PokeW(0x1002, 0x4E71);  // NOP
  r[8] = int32_t(last);
  machine::Start(0x1000, 0x8000);
  machine::Run(1);
  EXPECT_EQ(machine::PeekW(last), 0xFF00);
  EXPECT_EQ(machine::PeekW(mem_len), 0xFFFF);
  EXPECT_EQ(pc, 0x1002u);
}

TEST_F(MemoryMap, CartridgeLongAtLastWordTakesLowWordFromRom) {
  cart = static_cast<uint8_t*>(std::malloc(CART_SIZE));
  std::memset(cart, 0, CART_SIZE);
  Cart_End_minus_1 = cart + CART_SIZE - 1;
  Cart_End_minus_2 = cart + CART_SIZE - 2;
  Cart_End_minus_4 = cart + CART_SIZE - 4;
  // Like the ROM, the cartridge is stored backwards, so these are the bytes at offsets 0x1FFFE and
  // 0x1FFFF, the last word of the 128 KB.
  Cart_End_minus_1[-0x1FFFE] = 0xAB;
  Cart_End_minus_1[-0x1FFFF] = 0xCD;
  EXPECT_EQ(m68k_lpeek(0xFBFFFE), 0xABCD0001u);  // ROM bytes 0, 1
  EXPECT_EQ(m68k_dpeek(0xFBFFFE), 0xABCDu);
  // Without a TOS at 0xFC0000 the low word is a bus error.
  tos_high = false;
  rom_addr = 0xE00000;
  EXPECT_EQ(machine::CatchFault([] { m68k_lpeek(0xFBFFFE); }), BUS);
}

TEST(MemoryImages, RamBlockLayoutAndBankCodes) {
  ASSERT_EQ(make_Mem(1, 1), 0x100000u);
  EXPECT_EQ(himem, 0x100000u);
  // The first bank's code sits two bits above the second's: codes 1 and 1 give 1 * 4 + 1 = 5, and
  // codes 0 and 3 below give 3.
  EXPECT_EQ(mmu_memory_configuration, 5);
  EXPECT_FALSE(mmu_confused);
  for (uint32_t i = 0; i < MEM_EXTRA_BYTES; i++)
    ASSERT_EQ(Mem_End_minus_1[-int64_t(mem_len + i)], 0xFF) << "padding byte " << i;
  // Words and longs read below the end-minus pointers give the big-endian value.
  Mem_End_minus_1[-0x10] = 0x12;
  Mem_End_minus_1[-0x11] = 0x34;
  Mem_End_minus_1[-0x12] = 0x56;
  Mem_End_minus_1[-0x13] = 0x78;
  // RAM is stored backwards, so address 0x11 lies just below 0x10. The pointer meets the low byte
  // 0x34 first and a little-endian host reads 0x1234 without swapping. The long works the same way
  // from 0x13 upwards.
  EXPECT_EQ(m68k_image_w(Mem_End_minus_2 - 0x10), 0x1234);
  EXPECT_EQ(m68k_image_l(Mem_End_minus_4 - 0x10), 0x12345678u);
  uint8_t conf[2];
  GetCurrentMemConf(conf);
  EXPECT_EQ(conf[0], 1);
  EXPECT_EQ(conf[1], 1);

  // Code 3 stands for an empty bank: the total of 0x20000 comes from the first bank alone.
  ASSERT_EQ(make_Mem(0, 3), 0x20000u);
  EXPECT_EQ(mmu_memory_configuration, 3);
  GetCurrentMemConf(conf);
  EXPECT_EQ(conf[0], 0);
  EXPECT_EQ(conf[1], 3);
  // No fixture surrounds this test, so it has to undo the changed RAM size itself.
  machine::Reset();
}

}  // namespace

namespace {

constexpr uint32_t PALETTE0 = 0xFF8240;

// Keeps three bits for each colour, so the comparison does not depend on how the remaining bits
// read.
uint16_t Palette0() { return io_read_w(PALETTE0) & 0x777; }

// A MOVE reaches an I/O register at once; a read-modify-write destination reads it when the
// operand is decoded and writes it back after the instruction.
TEST_F(MemoryMap, IoDestinationsAreReadFirstAndWrittenAfterTheInstruction) {
  // In user mode the accesses below would end in bus errors.
  sr = SR_SUPER | SR_IPL;
  abus = PALETTE0;
  m68k_dpoke_abus(0x0123);
  EXPECT_EQ(Palette0(), 0x0123) << "MOVE writes at once";
  EXPECT_EQ(ioaccess & IOACCESS_NUMBER_MASK, 0);

  m68k_set_dest_w(PALETTE0);
  EXPECT_EQ(ioaccess & IOACCESS_NUMBER_MASK, 2);
  // The pending write is described by the number in ioaccess and the address in ioad. Both must
  // last until m68k_deferred_write.
  EXPECT_EQ(ioad, PALETTE0);
  EXPECT_EQ(m68k_dest_w() & 0x777, 0x0123) << "the register was read";
  m68k_write_dest_w(0x0456);
  EXPECT_EQ(Palette0(), 0x0123) << "nothing written yet";
  m68k_deferred_write();
  EXPECT_EQ(Palette0(), 0x0456);
  // Leaves no request behind that the instruction run below could act on.
  ioaccess = 0;

  // Through an instruction: NOT.W $FF8240.L, then the next instruction sees the result.
  machine::PokeW(0x1000, 0x4679);
  machine::PokeL(0x1002, PALETTE0);
  machine::PokeW(0x1006, 0x4E71);
  machine::Start(0x1000, 0x8000);
  machine::Run(1);
  // Inverting 0x0456 gives 0xFBA9, which the mask reduces to 0x321.
  EXPECT_EQ(Palette0(), uint16_t(~0x0456) & 0x777);
  EXPECT_EQ(ioaccess & IOACCESS_NUMBER_MASK, 0);
  EXPECT_EQ(pc, 0x1006u);
}

TEST_F(MemoryMap, IoDestinationInUserModeIsABusError) {
  sr = 0;
  EXPECT_EQ(machine::CatchFault([] { m68k_set_dest_w(PALETTE0); }), BUS);
  // The error is raised while the destination is being set up, and is reported as a write although
  // the register would be read first.
  EXPECT_EQ(ExceptionObject.action, EA_WRITE);
  // The failed setup must not leave a deferred write pending.
  EXPECT_EQ(ioaccess, 0);
  EXPECT_EQ(machine::CatchFault([] {
              abus = PALETTE0;
              m68k_dpoke_abus(0x0777);
            }),
            BUS);
}

}  // namespace
