// Patch files: whatever the bytes, every write lands in RAM below himem or in the I/O page, and
// a file refused as damaged writes nothing.
#include <string>

#include "dialogs/patch_test_memory.h"
#include "fuzz/fuzz.h"

namespace {

void fill(TestPatchMemory& m)
{
  m.put(m.ram, 0x1000, {'M', 'A', 'R', 'K', 0x4E, 0x75});
  m.put(m.ram, 0xFFF0, {0xAA, 0xBB});
  m.put(m.rom, 0x40, {0xCA, 0xFE});
}

}  // namespace

void fuzz::seeds(Seeds& out)
{
  for (const char* s : {
           "\n[OFFSETS]\nM=\"MARK\"\nR=$CAFEW\n[PATCH]\nM+2=$4E75 -1 5.L\nR-2=%1010 \"AB\"\n",
           "\n[PATCH]\nFFFE=$11223344\nFF8240=$777\nFFFFFF=1 2\n0=$AABBCC 1\nFFFC00=1\n",
           "[Text]\r\nDescription=x\r\n[OFFSETS]\r\nB=$AABB\r\n[PATCH]\r\nB-1=300 0x4E\r\n",
       })
    out.push_back(Bytes(s, s + std::string(s).size()));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  TestPatchMemory m;
  fill(m);
  const TestPatchMemory before = m;
  const PatchOutcome o = patch_apply(std::string_view(reinterpret_cast<const char*>(data), size), m);
  fuzz::check(!m.stray_write, "a patch wrote outside RAM below himem and the I/O page");
  fuzz::check(m.rom == before.rom, "a patch changed the ROM");
  if (o.kind != PatchOutcome::applied)
    fuzz::check(m.ram == before.ram && m.io.empty(), "a refused patch file wrote");
  patch_alert(o);
  return 0;
}
