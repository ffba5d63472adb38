// Programs started from drive C by a user program (plixdos_exec.s): Pexec 0 of an assembled
// program file (plixdos_prog.s) runs it through TOS's own start call; Pexec 3 leaves its
// basepage and relocated longs; files that are no program or do not fit are refused. A
// handle TOS gives out twice is not bound twice.
#include "storage/plixdos_internal.h"
#include "tests/storage/plixdos_fixture.h"

namespace {

using namespace plixdos_fixture;

constexpr uint32_t BASEPAGE = 0x40000, TEXT = BASEPAGE + 256, SHORT_TEXT = 0x24000;

uint32_t be32(const Bytes& b, size_t at)
{
  return uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
void put_be32(Bytes& b, size_t at, uint32_t v)
{
  for (int i = 0; i < 4; i++) b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}
void write_bytes(const fs::path& p, const Bytes& b)
{
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The good program, one without the magic, one too large, one whose length wraps around in
// 32 bits and one cut short after 12 bytes of text, in FOLDER.
void write_programs(const fs::path& folder, const Bytes& prog)
{
  write_bytes(folder / "PROG.PRG", prog);
  Bytes bad = prog;
  bad[1] = 0x1B;
  write_bytes(folder / "BAD.PRG", bad);
  Bytes huge = prog;
  put_be32(huge, 10, 0x100000);  // BSS beyond the 128 KB of memory
  write_bytes(folder / "HUGE.PRG", huge);
  Bytes wrap = prog;
  put_be32(wrap, 2, 0xFFFFFF00);
  write_bytes(folder / "WRAP.PRG", wrap);
  write_bytes(folder / "SHORT.PRG", Bytes(prog.begin(), prog.begin() + 28 + 12));
}

using PlixdosExec = PlixdosMachine;

TEST_F(PlixdosExec, ProgramsLoadRelocateAndRunFromDriveC)
{
  const Bytes prog = testpaths::load_m68k_binary("storage/plixdos_prog");
  ASSERT_GT(prog.size(), 28u);
  const uint32_t text = be32(prog, 2), data = be32(prog, 6), bss = be32(prog, 10);

  struct Case {
    uint16_t tos_version;
    uint32_t go_mode;       // the start call TOS was given
    uint32_t mfree_calls;   // basepages freed: the refused loads, and the program's own end
  };
  const Case cases[] = {{0x0102, 4, 3 + 1}, {0x0104, 6, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "TOS " << std::hex << k.tos_version);
    write_programs(c, prog);
    fs::remove(c / "OUT.TXT");

    Run("storage/plixdos_exec", k.tos_version);
    if (HasFatalFailure()) return;

    const struct {
      const char* call;
      int32_t d0;
    } results[] = {
        {"Pexec 0: the program's exit code", 42}, {"Pexec 0 of a file without the magic", -66},
        {"Pexec 0 of a program too large", -39},  {"Pexec 0 of a length that wraps", -39},
        {"Pexec 0 of a missing file", -33},       {"Pexec 3 of a short file", int32_t(BASEPAGE)},
        {"Pexec 3", int32_t(BASEPAGE)},
    };
    for (size_t i = 0; i < std::size(results); i++)
      EXPECT_EQ(Result(int(i)), results[i].d0) << results[i].call;
    EXPECT_EQ(read_file(c / "OUT.TXT"), "written by a program");
    EXPECT_EQ(power::read_ram_long(GO_MODE), k.go_mode);
    EXPECT_EQ(power::read_ram_long(MFREE_CALLS), k.mfree_calls);

    // The short file: its 12 bytes of text, then zeros where the file ends.
    for (uint32_t i = 0; i < 32; i++)
      EXPECT_EQ(ram_byte(SHORT_TEXT + i), i < 12 ? prog[28 + i] : 0) << "text byte " << i;

    const uint32_t fields[][2] = {{8, TEXT},         {12, text}, {16, TEXT + text},
                                  {20, data},        {24, TEXT + text + data}, {28, bss}};
    for (const auto& f : fields) EXPECT_EQ(power::read_ram_long(BASEPAGE + f[0]), f[1]) << "basepage +" << f[0];
    for (uint32_t at : {0u, 4u, 260u})
      EXPECT_EQ(power::read_ram_long(TEXT + text + at), be32(prog, 28 + text + at) + TEXT) << "relocated long " << at;
    EXPECT_EQ(power::read_ram_long(TEXT + text + 8), 0u) << "an unrelocated long";
    for (uint32_t i = 0; i < bss; i++) ASSERT_EQ(ram_byte(TEXT + text + data + i), 0) << "BSS byte " << i;
    power::power_off();
  }
}

// A handle TOS hands out that a host file already holds (TOS lost track of it) is not taken
// twice: plixdos asks TOS for another one.
TEST_F(PlixdosExec, HandleAlreadyInUseIsAskedForAgain)
{
  write_programs(c, testpaths::load_m68k_binary("storage/plixdos_prog"));
  PowerOn("storage/plixdos_exec");
  FILE* held = std::tmpfile();
  ASSERT_NE(held, nullptr);
  plixdos_file[6].open = true;
  plixdos_file[6].f = held;
  RunToDone();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Result(0), 42);
  EXPECT_EQ(read_file(c / "OUT.TXT"), "written by a program");
  EXPECT_TRUE(plixdos_file[6].open);
  EXPECT_EQ(plixdos_file[6].f, held);
}

// Control-C while a program loaded from C: waits in Cconrs: once the call returns its memory is
// freed, and the program goes on with its own status register (user mode).
TEST_F(PlixdosExec, ControlCInCconrsFreesTheProgramAndResumesItsStatusRegister)
{
  constexpr uint32_t WAITING = 0x730, RELEASE = 0x734, CHILD_SR = 0x24500;
  write_bytes(c / "CTRLC.PRG", testpaths::load_m68k_binary("storage/plixdos_ctrlc_prog"));
  PowerOn("storage/plixdos_ctrlc");
  for (int f = 0; f < 50 && power::read_ram_long(WAITING) == 0; f++) power::run_frames(1);
  ASSERT_EQ(power::read_ram_long(WAITING), 1u) << "the program never reached Cconrs";
  plixdos_control_c();
  power::write_ram_long(RELEASE, 1);
  RunToDone();
  if (HasFatalFailure()) return;
  EXPECT_EQ(power::read_ram_long(MFREE_CALLS), 1u);
  EXPECT_EQ(power::read_ram_long(MFREE_ADDRESS), BASEPAGE);
  EXPECT_EQ(ram_word(CHILD_SR) & 0x2700, 0x0700) << std::hex << ram_word(CHILD_SR);
  EXPECT_EQ(Result(0), 7) << "the program's own Pterm";
}

}  // namespace
