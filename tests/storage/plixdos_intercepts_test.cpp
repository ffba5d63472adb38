// The operating-system intercepts on the TOS stand-in (plixdos_intercepts.s): a program's own
// TRAP #1 handler in front of TOS's, the BIOS calls adjusted for host-folder drives, the XBIOS
// and GEMDOS clocks from the host until a program sets its own date, and the extended monitor's patch of the Line-A and VDI variables with
// its screen allocation, set off by the boot's auto-folder search.
#include <cstdlib>
#include <ctime>

#include "core/core.h"
#include "shell/shell.h"
#include "support/host.h"
#include "tests/storage/plixdos_fixture.h"
#include "video/video.h"

namespace {

using namespace plixdos_fixture;

constexpr uint32_t CHAIN_COUNT = 0x24100, RESOLUTION = 0x24200, INTOUT = 0x24300;
constexpr uint32_t HEAP_START = 0x80010;  // the stand-in's first Malloc block

// The date sits in the upper word and the time in the lower one, so two stamps compare in time
// order as plain unsigned numbers.
uint32_t host_now()
{
  const time_t now = std::time(nullptr);
  struct tm t;
  localtime_r(&now, &t);
  return TMToDOSDateTime(&t);
}

// Offsets may be negative, so the sum is made in signed arithmetic: -12 reads the word at 0x2FF4.
int16_t linea_word(int offset) { return int16_t(ram_word(uint32_t(int(LINEA) + offset))); }

class PlixdosIntercepts : public PlixdosMachine {
protected:
  void SetUp() override
  {
    PlixdosMachine::SetUp();
    const char* tz = std::getenv("TZ");
    // Copied before setenv, which may overwrite the text that getenv points to.
    saved_tz = tz ? tz : "";
    had_tz = tz != nullptr;
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  void TearDown() override
  {
    // A variable that was unset is removed again, since an empty TZ is not the same as none.
    if (had_tz) setenv("TZ", saved_tz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    extended_monitor = 0;
    line_a_base = vdi_intout = 0;
    PlixdosMachine::TearDown();
  }
  std::string saved_tz;
  bool had_tz = false;
};

// Powers on, arms the extended monitor at W x H x PLANES (0 planes: off), sets the
// resolution byte the program writes to the Shifter, and runs the program.
struct Monitor {
  const char* name;
  int width, height, planes;
  int res;  // Shifter resolution the program selects
  // The screen's bytes plus 255 spare for alignment: 640 x 480 x 4 / 8 = 153600.
  uint32_t malloc_size;  // 0: none asked for
  bool malloc_fails;
  // The plane count follows the selected resolution, not the planes field: medium resolution
  // expects 2 with 4 armed. Text lines are 8 pixels high, or 16 with one plane, so 320 bytes x 8 =
  // 2560 and 480 / 8 - 1 = 59.
  int planes_word, text_line_bytes, last_row;
};

TEST_F(PlixdosIntercepts, TrapsReachTheHostLayerAndTheExtendedMonitorIsPatchedIn)
{
  const Monitor cases[] = {
      {"off", 0, 0, 0, 0, 0, false, 0, 0, 0},
      {"640 x 480 x 4", 640, 480, 4, 0, 153600 + 255, false, 4, 2560, 59},
      {"640 x 400 x 1", 640, 400, 1, 0, 0, false, 1, 1280, 24},
      {"640 x 480 x 4 in medium resolution", 640, 480, 4, 1, 153600 + 255, false, 2, 1280, 59},
      {"1024 x 1024 x 4, more than TOS can give", 1024, 1024, 4, 0, 524288 + 255, true, 4, 4096, 127},
  };
  for (const Monitor& m : cases) {
    SCOPED_TRACE(m.name);
    power::Setup s;
    s.rom = "storage/plixdos_rom";
    power::power_on_machine(s);
    extended_monitor = m.planes ? 1 : 0;
    line_a_base = vdi_intout = 0;
    em_width = m.width;
    em_height = m.height;
    em_planes = m.planes;
    // Taken before the program runs, as the screen must stay here when no block is obtained.
    const uint32_t screen_before = xbios2;
    write_ram(LOAD_AT, testpaths::load_m68k_binary("storage/plixdos_intercepts"));
    write_ram(RESOLUTION, {uint8_t(m.res)});
    power::write_ram_long(PROGRAM, LOAD_AT);
    const uint32_t time_before = host_now();
    for (int f = 0; f < 50 && power::read_ram_long(DONE) != DONE_MARK; f++) power::run_frames(1);
    const uint32_t time_after = host_now();
    ASSERT_EQ(power::read_ram_long(DONE), DONE_MARK) << "the program did not finish";

    const struct {
      const char* call;
      int32_t d0;
    } results[] = {
        {"Dgetdrv from supervisor mode", 2},
        {"Dgetdrv through the program's own handler", 2},
        {"Dgetdrv with its arguments past the end of RAM goes to TOS", -32},
        {"Getbpb(B)", 0},
        {"Getbpb(C)", 0},
        {"Mediach(C) answered", 0},
        {"Mediach(A)", 0},
        {"Drvmap: A, B, C and D", 0xF},
    };
    for (size_t i = 0; i < std::size(results); i++) EXPECT_EQ(Result(int(i)), results[i].d0) << results[i].call;
    const uint32_t gettime = uint32_t(Result(8));
    EXPECT_TRUE(gettime >= time_before && gettime <= time_after) << std::hex << gettime;
    EXPECT_EQ(Result(9), -33) << "Fsfirst \\AUTO\\*.PRG on C: without an AUTO folder";
    EXPECT_EQ(power::read_ram_long(CHAIN_COUNT), 7u) << "calls through the program's own handler";
    EXPECT_EQ(power::read_ram_long(GETBPB_DRIVES), 0x3u) << "TOS saw Getbpb for B and for A";
    EXPECT_EQ(power::read_ram_long(MEDIACH_CALLS), 1u) << "TOS saw Mediach for A only";
    const uint32_t tdate = uint32_t(Result(11)), ttime = uint32_t(Result(12));
    EXPECT_TRUE(tdate >= time_before >> 16 && tdate <= time_after >> 16) << std::hex << tdate;
    // Time is compared only on a boundary date, so a run that crosses midnight passes too.
    EXPECT_TRUE(tdate != time_after >> 16 || ttime <= (time_after & 0xFFFF)) << std::hex << ttime;
    EXPECT_TRUE(tdate != time_before >> 16 || ttime >= (time_before & 0xFFFF)) << std::hex << ttime;
    EXPECT_EQ(Result(13), -32) << "Tsetdate goes to TOS";
    EXPECT_EQ(Result(14), 0) << "Gettime from TOS once the program set its own date";
    // One call in all, so the Gettime in slot 8 never got to TOS.
    EXPECT_EQ(power::read_ram_long(GETTIME_CALLS), 1u);

    EXPECT_EQ(power::read_ram_long(MALLOC_SIZE), m.malloc_size);
    // Rounds the block up to a 256-byte boundary: 0x80010 becomes 0x80100, which uses 240 of the
    // 255 spare bytes.
    const uint32_t screen = m.malloc_size && !m.malloc_fails ? (HEAP_START + 255) & ~255u : screen_before;
    EXPECT_EQ(xbios2, screen);
    EXPECT_EQ(power::read_ram_long(0x44E), m.malloc_size && !m.malloc_fails ? screen : 0u);
    if (!m.planes) {
      EXPECT_EQ(linea_word(-12), 0) << "the Line-A block is untouched";
      EXPECT_EQ(ram_word(INTOUT), 319) << "the VDI's own answer";
      continue;
    }
    EXPECT_EQ(extended_monitor, 2);
    EXPECT_EQ(line_a_base, LINEA);
    const int bytes_per_line = m.planes_word * m.width / 8;
    // Pairs of offset and value. They hold for the failed Malloc as well: the variables take the
    // large size although the screen stays where it was.
    const int expected[][2] = {{-12, m.width},          {-4, m.height},        {-2, bytes_per_line},
                               {2, bytes_per_line},     {0, m.planes_word},    {-40, m.text_line_bytes},
                               {-44, m.width / 8 - 1},  {-42, m.last_row},     {-692, m.width - 1},
                               {-690, m.height - 1}};
    for (const auto& e : expected) EXPECT_EQ(linea_word(e[0]), int16_t(e[1])) << "Line-A word " << e[0];
    EXPECT_EQ(ram_word(INTOUT), m.width - 1);
    EXPECT_EQ(ram_word(INTOUT + 2), m.height - 1);
    power::power_off();
  }
}

}  // namespace
