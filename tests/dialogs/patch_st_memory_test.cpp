// The patch engine on the machine's own memory: patterns found in RAM and in the ROM image,
// writes into RAM and through the I/O map, and an I/O bus error refusing one write.
#include <gtest/gtest.h>

#include <csetjmp>

#include "cpu/cpu.h"
#include "dialogs/patch_engine.h"
#include "harness/machine.h"
#include "shell/memory.h"

namespace {

TEST(PatchStMemory, FindsAndWritesThroughTheMachine)
{
  machine::Reset(0x80000);
  himem = mem_len;
  machine::LoadRam(0x4000, {'R', 'A', 'M', '!'});
  machine::LoadRom({0x60, 0x06, 'R', 'O', 'M', '!'});
  jmp_buf outer;
  pJmpBuf = &outer;
  const PatchOutcome o = patch_apply(
      "\n[OFFSETS]\nRAM=\"RAM!\"\nROM=\"ROM!\"\n[PATCH]\n"
      "RAM+4=$4E75\n"
      "ROM=$FFFF\n"        // the ROM is never written
      "FF8010=1\n"         // past the MMU's registers: a bus error
      "FF8240=$0123\n"     // colour 0
      "7FFFF=$11223344\n"  // would cross the end of RAM
      "7FFFE=$AABB\n",
      patch_st_memory());
  EXPECT_EQ(o.kind, PatchOutcome::applied);
  EXPECT_TRUE(o.unfound.empty());
  EXPECT_EQ(pJmpBuf, &outer) << "the jump buffer is given back";
  EXPECT_EQ(machine::PeekW(0x4004), 0x4E75);
  EXPECT_EQ(Rom_End_minus_1[-2], 'R');
  EXPECT_EQ(Rom_End_minus_1[-6], 0xFF);
  EXPECT_EQ(machine::PeekW(0x7FFFE), 0xAABB);
  EXPECT_EQ(o.bytes_written, 6u);
  EXPECT_EQ(o.bytes_not_written, 7u);
  pJmpBuf = nullptr;
}

}  // namespace
