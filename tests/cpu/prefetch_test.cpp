// The two-word prefetch queue and the choice of fetch image: what code that writes just
// ahead of itself sees, running off the end of RAM, jumps to unmapped addresses, and the top
// byte of the program counter.
#include <gtest/gtest.h>

#include "cpu/cpu_internal.h"
#include "harness/machine.h"

namespace {

constexpr uint32_t BASE = 0x1000, HANDLER = 0x3000, SSP = 0x8000;

class Prefetch : public ::testing::Test {
protected:
  void SetUp() override {
    machine::Reset();
    machine::LoadProgram("cpu/prefetch", BASE);
    for (uint32_t v = 2; v < 48; v++) machine::PokeL(4 * v, HANDLER);
    machine::PokeW(HANDLER, 0x4E71);  // NOP
  }
  void TearDown() override { machine::Reset(); }

  // Frame fields of a bus or address error frame at A7.
  static uint16_t FrameStatus() { return machine::PeekW(uint32_t(r[15])); }
  static uint32_t FrameAddress() { return machine::PeekL(uint32_t(r[15]) + 2); }
  static uint32_t FramePc() { return machine::PeekL(uint32_t(r[15]) + 10); }
};

TEST_F(Prefetch, SelfModifyingMoveSeesQueueOrMemory) {
  struct {
    const char* what;
    uint32_t entry;
    int instructions;
    int32_t d0;
  } cases[] = {
      {"-(An) keeps the prefetched extension word", 0x000, 4, 0x1111},
      {"(An) prefetches after its write", 0x040, 4, 0x2222},
      {"abs.L from memory refetches the next opcode", 0x080, 4, 5},
      {"abs.L from an immediate keeps the queued opcode", 0x0C0, 3, 1},
      {"(An) from memory keeps the queued opcode", 0x100, 5, 1},
      {"JSR push over the routine keeps its first word", 0x140, 4, 7},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    machine::Reset();
    machine::LoadProgram("cpu/prefetch", BASE);
    machine::Start(BASE + c.entry, SSP);
    machine::Run(c.instructions);
    EXPECT_EQ(machine::FaultCount(), 0);
    EXPECT_EQ(r[0] & 0xFFFF, c.d0);
  }
}

// Code running off the top of 512 KB meets the 0xFF padding: line-F opcodes for 160 bytes,
// then the fetch of the word at 0x8009C runs off the image.
TEST_F(Prefetch, RunningOffTheEndOfRam) {
  machine::PokeW(0x7FFFE, 0x4E71);  // NOP, then the padding
  machine::Start(0x7FFFE, SSP);
  machine::Run(2);
  EXPECT_EQ(machine::FaultCount(), 0);
  EXPECT_EQ(pc, HANDLER) << "line-F vector";
  EXPECT_EQ(machine::PeekL(uint32_t(r[15]) + 2), 0x80000u) << "frame PC";

  // Hand out words as a long instruction stream would.
  machine::Start(0x7FFFE, SSP);
  uint32_t a = 0x7FFFE;
  const int fault = machine::CatchFault([&] {
    for (;; a += 2) {
      pc = a;
      uint16_t w;
      M68000.FetchWord(w);
      if (a >= 0x80000) {
        ASSERT_EQ(w, 0xFFFF) << std::hex << a;
      }
    }
  });
  EXPECT_EQ(fault, 2);
  EXPECT_EQ(a, 0x8009Cu);
  EXPECT_EQ(ExceptionObject.address, 0x8009Cu);
  EXPECT_EQ(ExceptionObject.action, EA_FETCH);
}

TEST_F(Prefetch, JumpWithoutImageFaultsBeforeRunning) {
  machine::Start(0x500000, SSP);
  EXPECT_EQ(pc, 0x500000u);
  machine::Run(1);
  EXPECT_EQ(machine::LastFault(), 2);
  EXPECT_EQ(FrameAddress(), 0x500000u);
  EXPECT_EQ(pc, HANDLER);
}

// The top byte given to SetPC comes back in pushed return addresses and PC-relative
// addresses.
TEST_F(Prefetch, TopByteOfThePcIsKept) {
  machine::PokeW(0x2000, 0x6102);  // BSR.S *+4
  machine::PokeW(0x2004, 0x41FA);  // LEA *+0x12(PC),A0
  machine::PokeW(0x2006, 0x0010);
  machine::Start(0x12002000, SSP);
  EXPECT_EQ(pc, 0x2000u);
  EXPECT_EQ(pc_high_byte, 0x12000000u);
  machine::Run(1);
  EXPECT_EQ(machine::PeekL(SSP - 4), 0x12002002u);
  EXPECT_EQ(pc, 0x2004u);
  EXPECT_EQ(pc_high_byte, 0x12000000u);

  machine::Run(1);
  EXPECT_EQ(uint32_t(r[8]), 0x12002016u);
}

// A fault after a call target's first word was taken must not run that word in the handler.
TEST_F(Prefetch, FaultAfterCallFetchTakesTheHandlersOpcode) {
  machine::PokeW(0x4000, 0x7063);  // MOVEQ #99,D0 at the would-be call target
  machine::PokeW(0x2000, 0x4E71);
  machine::Start(0x2000, SSP);
  EXPECT_EQ(machine::CatchFault([] {
              M68000.FetchForCall(0x4000);
              m68k_push_w(0);
              m68k_set_dest_w(0x4001);  // the push faults
            }),
            3);
  m68k_exception e = ExceptionObject;
  e.crash();
  EXPECT_EQ(pc, HANDLER);
  EXPECT_EQ(prefetch_buf[0], 0x4E71);
  EXPECT_FALSE(M68000.HasPrefetchedOpcode);
}

// Code in the I/O page is fetched through the register handlers, never from an image.
TEST_F(Prefetch, CodeInIoRegistersIsReadThroughTheIoMap) {
  sr = SR_SUPER;
  // 0xFF9010 is an unmapped register on every model: reading it as code is a bus error.
  EXPECT_EQ(machine::CatchFault([] { M68000.SetPC(0xFF9010); }), 2);
  EXPECT_EQ(ExceptionObject.address & 0xFFFFF0, 0xFF9010u);
  EXPECT_EQ(machine::CatchFault([] { M68000.RefetchIr(); }), 2);
  EXPECT_EQ(ExceptionObject.action, EA_READ);
}

// Palette registers hold code fetched from their own image; the queue ends inside it.
TEST_F(Prefetch, CodeInPaletteRegistersRuns) {
  auto poke_pal = [](uint32_t a, uint16_t w) {
    m68k_image_set_w(palette_exec_mem + (0xFF828E - a), w);
  };
  poke_pal(0xFF8240, 0x7042);  // MOVEQ #66,D0
  poke_pal(0xFF8242, 0x7143);  // illegal: MOVEQ with bit 8
  machine::Start(0xFF8240, SSP);
  machine::Run(1);
  EXPECT_EQ(r[0], 66);
  machine::Run(1);
  EXPECT_EQ(machine::LastFault(), 4);
  EXPECT_EQ(machine::PeekL(uint32_t(r[15]) + 2), 0xFF8242u);
  machine::Start(0xFF825E, SSP);  // the last fetchable palette word
  EXPECT_EQ(prefetch_buf[1], 0);
}

}  // namespace

namespace {

// A small program of moves, loops and a subroutine runs to its known end state.
TEST(Program, CopyAndSum) {
  machine::Reset();
  machine::LoadProgram("cpu/copy_sum", 0x1000);
  machine::Start(0x1000, 0x8000);
  const uint32_t done = 0x101A;  // the closing BRA
  ASSERT_TRUE(machine::RunTo(done, 500));
  EXPECT_EQ(machine::FaultCount(), 0);
  const uint32_t table[] = {1, 2, 3, 4, 0x10000000, 0x20000000, 0xFFFFFFFF, 0x7FFFFFFF};
  uint32_t sum = 0;
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(machine::PeekL(0x1200 + 4 * i), table[i]) << i;
    sum += table[i];
  }
  EXPECT_EQ(uint32_t(r[0]), sum);
  EXPECT_EQ(machine::PeekL(0x1220), sum);
  EXPECT_EQ(r[1] & 0xFFFF, 0xFFFF) << "copy counter ran out";
  EXPECT_EQ(uint32_t(r[15]), 0x8000u) << "BSR and RTS balance";
  machine::Run(3);
  EXPECT_EQ(pc, done) << "BRA to itself";
}

}  // namespace

// Code can run from a readable I/O register: the STE blitter's halftone RAM holds a routine
// whose words are fetched through the I/O map, extension word included.
TEST_F(Prefetch, CodeRunsFromBlitterHalftoneRam) {
  const uint16_t routine[] = {0x303C, 0x1234,  // move.w #$1234,d0
                              0x7205,          // moveq #5,d1
                              0x4E75};         // rts
  ASSERT_EQ(machine::CatchFault([&] {
              for (int i = 0; i < 4; i++) io_write_w(0xFF8A00 + 2 * i, routine[i]);
            }),
            0);
  const uint16_t caller[] = {0x4EB9, 0x00FF, 0x8A00,  // jsr $FF8A00
                             0x4E71};                 // nop
  for (int i = 0; i < 4; i++) machine::PokeW(0x2000 + 2 * i, caller[i]);
  machine::Start(0x2000, SSP);
  EXPECT_TRUE(machine::RunTo(0x2006, 10));
  EXPECT_EQ(machine::FaultCount(), 0);
  EXPECT_EQ(r[0] & 0xFFFF, 0x1234);
  EXPECT_EQ(r[1], 5);
}
