// Loading the keyboard ROM image from the program folder, running without one, and the
// hand-over between the HD6301 core and the command interpreter.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/test_paths.h"
#include "input/hd6301_internal.h"
#include "input/ikbd_fixture.h"
#include "shell/shell.h"
#include "support/debug.h"

namespace {

// Runs the keyboard ROM loader against a temporary program folder and checks who answers keyboard
// bytes, the HD6301 core or the command interpreter. SetUp points RunDir at a fresh folder and
// frees the core's memory, so a test decides through write_image whether an image exists before
// init() loads it. HD6301, VQXOption and VQXConfig are globals shared between tests, which is why
// TearDown puts the run folder back and clears the loaded and crashed flags. Tests that need the
// core write the image first, then call init(), and only then reset the chip or send bytes.
class Hd6301Init : public IkbdTest {
protected:
  void SetUp() override
  {
    IkbdTest::SetUp();
    saved_run_dir = RunDir;
    dir = testpaths::make_temp_dir();
    RunDir = dir.c_str();
    hd6301_destroy();
  }
  void TearDown() override
  {
    RunDir = saved_run_dir;
    std::filesystem::remove_all(dir);
    VQXConfig.HD6301RomOk = 0;
    HD6301.Initialised = HD6301.Crashed = false;
    IkbdTest::TearDown();
  }
  std::string image() const { return dir + "/HD6301V1ST.img"; }
  void write_image(const std::vector<uint8_t>& bytes)
  {
    std::ofstream out(image(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Init with its standard output and trace output.
  std::pair<std::string, std::string> init()
  {
    // Both streams are captured because the loader's messages are expected on standard output and
    // its failed assertions on standard error. The pair holds standard output first, then standard
    // error.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    HD6301.Init();
    std::string err = testing::internal::GetCapturedStderr();
    return {testing::internal::GetCapturedStdout(), err};
  }
  std::string dir;
  EasyStr saved_run_dir;
};

// 4096 bytes summing to the keyboard ROM's checksum, or to SUM when given.
std::vector<uint8_t> rom_bytes(size_t size = 4096, long sum = HD6301_ROM_CHECKSUM)
{
  // Fills with the whole quotient, then tops up bytes from the front with the remainder. For 4096
  // bytes and 300000, each byte starts at 73 and 992 is left: five bytes rise by 182 to 255 and
  // the sixth by 82 to 155. The sum must not exceed 255 * size, or it cannot fit.
  std::vector<uint8_t> bytes(size, uint8_t(sum / long(size)));
  long left = sum - long(size) * (sum / long(size));
  for (size_t i = 0; left > 0; i++) {
    int add = int(std::min<long>(left, 255 - bytes[i]));
    bytes[i] = uint8_t(bytes[i] + add);
    left -= add;
  }
  return bytes;
}

TEST_F(Hd6301Init, WithoutTheImageInitSaysSoAndTheInterpreterAnswers)
{
  // The second round shows that a failed load leaves nothing behind that changes the next attempt.
  // The option is set again each time because the failed load clears it.
  for (int call = 0; call < 2; call++) {
    VQXOption.HD6301Emu = 1;
    auto [out, err] = init();
    EXPECT_NE(out.find("6301 rom error " + image() + " 0 0 "), std::string::npos) << out;
    EXPECT_EQ(VQXConfig.HD6301RomOk, 0);
    EXPECT_FALSE(HD6301.Initialised);
    EXPECT_EQ(hd6301::ram, nullptr) << "the core's memory is freed";
    EXPECT_EQ(VQXOption.HD6301Emu, 0) << "the debug build turns the option off";
  }
  // The release build leaves the option on; the IKBD reset then turns it off.
  VQXOption.HD6301Emu = 1;
  ikbd_reset(true);
  EXPECT_EQ(VQXOption.HD6301Emu, 0);
  // Drops what the reset itself queued, so that the final check sees only the reply to the
  // command.
  ikbd_take();
  ikbd_send({0x80, 0x01});
  // Waits 50 ms, counted in scanlines, plus one more line before reading the $F1 reply.
  ikbd_scanlines(MILLISECONDS_TO_HBLS(50) + 1);
  EXPECT_EQ(ikbd_take(), Bytes({0xF1}));
}

TEST_F(Hd6301Init, ImageLoadsAtF000WithTheChecksumCheckedInTheDebugBuild)
{
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // Whether the size assertion and the checksum assertion are expected in the trace output.
    bool size_note, checksum_note;
  };
  const Case cases[] = {
      {"the keyboard ROM's sum", rom_bytes(), false, false},
      {"another sum", rom_bytes(4096, 300000), false, true},
      {"a short image", rom_bytes(100, 100 * 40), true, true},
  };
  for (const Case& c : cases) {
    // Frees the block left by the previous case; otherwise Init would report it as already
    // allocated instead of printing the allocation message.
    hd6301_destroy();
    write_image(c.bytes);
    auto [out, err] = init();
    EXPECT_NE(out.find("ram 65536 allocated OK"), std::string::npos) << c.what;
    ASSERT_TRUE(HD6301.Initialised) << c.what;
    EXPECT_EQ(VQXConfig.HD6301RomOk, 1) << c.what;
    // Compares only as many bytes as the image has, so the short image is checked over its 100
    // bytes. A wrong size or sum is reported but still loads.
    EXPECT_EQ(std::vector<uint8_t>(hd6301::ram + 0xF000, hd6301::ram + 0xF000 + c.bytes.size()),
              c.bytes) << c.what;
    EXPECT_EQ(err.find("Assert failed: n==4096") != std::string::npos, c.size_note) << c.what;
    EXPECT_EQ(err.find("Assert failed: checksum==HD6301_ROM_CHECKSUM") != std::string::npos,
              c.checksum_note) << c.what;
  }
}

TEST_F(Hd6301Init, InitTwiceKeepsOneBlockAndAReadOnlyImageLoads)
{
  write_image(rom_bytes());
  chmod(image().c_str(), 0444);
  init();
  uint8_t* first = hd6301::ram;
  ASSERT_NE(first, nullptr);
  // Spoils the first ROM byte so that only a second read of the file can restore it. rom_bytes
  // adds its remainder from the front, so this byte is nonzero in the image for a positive sum.
  first[0xF000] = 0;
  auto [out, err] = init();
  EXPECT_NE(out.find("ram already allocated"), std::string::npos);
  EXPECT_EQ(hd6301::ram, first);
  EXPECT_EQ(first[0xF000], rom_bytes()[0]) << "the image is read again";
  EXPECT_TRUE(HD6301.Initialised);
  chmod(image().c_str(), 0644);
}

TEST_F(Hd6301Init, ResetChipClearsHeldKeysOnlyWithTheHacksOption)
{
  write_image(rom_bytes());
  init();
  VQXOption.HD6301Emu = 1;
  for (bool hacks : {true, false}) {
    VQXOption.SpecificHacks = hacks;
    // Sets up a held key, a running program and a last command; the reset must clear the last two
    // with either setting of the option.
    ST_Key_Down[0x1E] = 1;
    HD6301.CustomProgram = 3;
    HD6301.LastCommand = 0x20;
    HD6301.ResetChip(1);
    EXPECT_EQ(ST_Key_Down[0x1E], hacks ? 0 : 1) << "hacks " << hacks;
    EXPECT_EQ(HD6301.CustomProgram, 0);
    EXPECT_EQ(HD6301.LastCommand, 255);
  }
}

TEST_F(Hd6301Init, ACrashedCoreLeavesBytesToTheInterpreterUntilAReset)
{
  write_image(rom_bytes());
  init();
  VQXOption.HD6301Emu = 1;
  HD6301.ResetChip(1);
  // Zeroed so that the count of 1 at the end can only come from the byte sent after the second
  // reset.
  hd6301::rxinterrupts = 0;
  HD6301.Crashed = true;
  ikbd_send({0x87});
  EXPECT_EQ(ikbd_take().size(), 8u) << "the interpreter answers the status request";
  EXPECT_EQ(hd6301::rxinterrupts, 0);
  HD6301.ResetChip(0);
  EXPECT_FALSE(HD6301.Crashed);
  ikbd_send({0x87});
  EXPECT_EQ(ikbd_take().size(), 0u);
  EXPECT_EQ(hd6301::rxinterrupts, 1) << "the byte went to the core";
}

// The debug build's tracer follows commands through a memory load and its execution.
TEST_F(Hd6301Init, CommandTracerFollowsCommandsAndLoadedPrograms)
{
  Debug.logsection_enabled[LOGSECTION_IKBD] = true;
  HD6301.ResetProgram();
  HD6301.CustomProgram = 0;
  testing::internal::CaptureStderr();
  // $07 takes one parameter, $05. Then $20 announces a memory load at $0080 of $02 bytes, which
  // leaves the tracer waiting for two bytes of program.
  for (int b : {0x07, 0x05, 0x20, 0x00, 0x80, 0x02}) HD6301.InterpretCommand(uint8_t(b));
  EXPECT_EQ(HD6301.CustomProgram, 1);
  // $22 is also the execute command, but here it must count as the first of the two program bytes;
  // the $01 after it completes the load.
  HD6301.InterpretCommand(0x22);
  EXPECT_EQ(HD6301.CustomProgram, 1) << "a byte of the program";
  HD6301.InterpretCommand(0x01);
  EXPECT_EQ(HD6301.CustomProgram, CUSTOM_PROGRAM_LOADED);
  // Execute at $0080, the address just loaded, moves the tracer on to the running state, 3.
  for (int b : {0x22, 0x00, 0x80}) HD6301.InterpretCommand(uint8_t(b));
  EXPECT_EQ(HD6301.CustomProgram, 3);
  HD6301.InterpretCommand(0x80);
  EXPECT_EQ(HD6301.LastCommand, 0x22) << "bytes for the running program are not commands";
  std::string err = testing::internal::GetCapturedStderr();
  // Logging goes off before the text is checked, so a failed check cannot leave it on for later
  // tests.
  Debug.logsection_enabled[LOGSECTION_IKBD] = false;
  EXPECT_NE(err.find("[IKBDi $07 SET MOUSE BUTTON ACTION (0=$5 )]\n"), std::string::npos) << err;
  EXPECT_NE(err.find("Loading 2 bytes\n"), std::string::npos) << err;
  EXPECT_NE(err.find("[IKBDi $22 CONTROLLER EXECUTE (0=$0 1=$80 )]\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("Assert failed"), std::string::npos) << err;
}

}  // namespace
