// Trace log: gating by section, the trace file and its rewind, an unopenable file, OSD notes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "harness/test_paths.h"
#include "input/input.h"
#include "shell/memory.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/debug.h"

// Lives in a separate source file because the trace macros are fixed at compile time and this file
// uses their debug form.
int release_trace_argument_evaluations();  // debug_release_macros.cpp

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sends standard error to a file while alive.
class TStderrCapture {
public:
  // Works on the descriptor, so output through the stderr stream is caught without changing the
  // stream. Flushing first sends earlier text to the old target. dup keeps that target for Finish,
  // and fd can be closed because descriptor 2 now holds the file open.
  explicit TStderrCapture(const std::string& path) : path_(path) {
    fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  // Flushes into the file before putting the old descriptor back. saved_ turns to -1, so a second
  // call, such as the one from the destructor, just reads the file again.
  std::string Finish() {
    if (saved_ >= 0) {
      fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
    return read_file(path_);
  }
  ~TStderrCapture() { Finish(); }

private:
  std::string path_;
  int saved_ = -1;
};

// The last line CloseTraceFile puts into the trace file. FinishFile cuts it off.
const char* const CLOSING = "Closing TRACE file...\n";

// Each test traces into its own file; the switches and options are put back afterwards.
class TraceLog : public ::testing::Test {
protected:
  std::string dir, trace_path;
  TOption saved_options;
  bool saved_sections[LOGSECTION_SWITCHES];

  // Debug and VQXOption are global and shared by the tests, so their state is copied before a test
  // touches it.
  void SetUp() override {
    dir = testpaths::make_temp_dir();
    trace_path = dir + "/TRACE.txt";
    saved_options = VQXOption;
    std::copy(Debug.logsection_enabled, Debug.logsection_enabled + LOGSECTION_SWITCHES,
              saved_sections);
  }
  void TearDown() override {
    // Closed before the folder is removed, and also when a test stopped early with its file still
    // open.
    Debug.CloseTraceFile();
    VQXOption = saved_options;
    std::copy(saved_sections, saved_sections + LOGSECTION_SWITCHES, Debug.logsection_enabled);
    std::filesystem::remove_all(dir);
  }
  // A failed ASSERT_TRUE returns from this helper, not from the calling test, and leaves the
  // options as they were.
  void StartFile(bool rewind = false) {
    ASSERT_TRUE(Debug.OpenTraceFile(trace_path.c_str()));
    VQXOption.OutputTraceToFile = 1;
    VQXOption.TraceFileRewind = rewind;
  }
  // Closes the trace file, gives standard output back and returns what was traced.
  std::string FinishFile() {
    Debug.CloseTraceFile();
    std::string text = read_file(trace_path);
    // Searches from the end, so the same words inside the traced text would not cut it short. If
    // the line is missing, the test fails and the whole text is returned.
    size_t closing = text.rfind(CLOSING);
    EXPECT_NE(closing, std::string::npos);
    return closing == std::string::npos ? text : text.substr(0, closing);
  }
};

}  // namespace

TEST_F(TraceLog, StartsWithSectionsZeroAndTwentyFourAndHooksTheKeyboardCore) {
  // Checks the copy made in SetUp. As each test puts the switches back, it holds the starting
  // values in whatever order the tests run.
  for (int s = 0; s < LOGSECTION_SWITCHES; s++) {
    EXPECT_EQ(saved_sections[s], s == 0 || s == 24) << "section " << s;
  }
  EXPECT_EQ(hd6301_trace, &TDebug::TraceLog);
}

TEST_F(TraceLog, SectionsGateTheLines) {
  struct Case {
    int section;
    bool switch_on;
    const char* out;
  } cases[] = {
      {0, true, "line\n"},
      {5, false, ""},
      {5, true, "line\n"},
      {24, true, "line\n"},
      {25, true, ""},  // switches above 24 never print
      {30, true, ""},
      {99, true, ""},
      {-1, true, "Assert failed: Debug.LogSection>=0 && Debug.LogSection<100\n"},
      {100, true, "Assert failed: Debug.LogSection>=0 && Debug.LogSection<100\n"},
  };
  for (const Case& c : cases) {
    StartFile();
    // Cases such as -1 have no switch, and the check keeps the write inside the array.
    if (c.section >= 0 && c.section < LOGSECTION_SWITCHES) {
      Debug.logsection_enabled[c.section] = c.switch_on;
    }
    TRACE_LOG(c.section, "%s\n", "line");
    // The section is recorded even when its line is suppressed, and a later hook call depends on
    // that.
    EXPECT_EQ(Debug.LogSection, c.section);
    EXPECT_EQ(FinishFile(), c.out) << "section " << c.section;
  }

  // The keyboard core's hook writes under the section selected last.
  StartFile();
  // The hook takes no section of its own. The first line is dropped because this section is still
  // off, and the second appears once it is on.
  Debug.LogSection = LOGSECTION_IKBD;
  hd6301_trace("off %d\n", 1);
  Debug.logsection_enabled[LOGSECTION_IKBD] = true;
  hd6301_trace("on %d\n", 2);
  EXPECT_EQ(FinishFile(), "on 2\n");
}

TEST_F(TraceLog, TextIsWrittenOnceAndCutAt255) {
  StartFile();
  // Percent signs inside an argument must come out unchanged. Formatting the finished text a
  // second time would damage them.
  TRACE("name %s\n", "100%d%%s.st");
  TRACE_LOG(LOGSECTION_RESET, "%s", "50%\n");
  std::string long_text(300, 'x');
  TRACE("%s", long_text.c_str());
  // The shortened line counts like the others.
  EXPECT_EQ(Debug.nTrace, 3);
  EXPECT_EQ(FinishFile(), "name 100%d%%s.st\n50%\n" + std::string(255, 'x'));
}

TEST_F(TraceLog, AssertionsPrintAndExecutionGoesOn) {
  StartFile();
  int after = 0;
  ASSERT(1 + 1 == 3);
  after++;
  // This one holds and must print nothing, so the file has a single message.
  ASSERT(after == 1);
  EXPECT_EQ(FinishFile(), "Assert failed: 1 + 1 == 3\n");
  EXPECT_EQ(after, 1);
}

TEST_F(TraceLog, WithoutTraceToFileLinesGoToStandardError) {
  StartFile();
  VQXOption.OutputTraceToFile = 0;
  // The trace file stays open with the option off, which separates the two routes: trace lines go
  // to standard error, while printf still reaches the file.
  TStderrCapture err(dir + "/stderr");
  TRACE("to stderr %d\n", 7);
  printf("developer line\n");  // standard output as a whole still goes to the trace file
  EXPECT_EQ(err.Finish(), "to stderr 7\n");
  // Lines sent to standard error don't count towards the rewind.
  EXPECT_EQ(Debug.nTrace, 0);
  VQXOption.OutputTraceToFile = 1;
  EXPECT_EQ(FinishFile(), "developer line\n");
}

TEST_F(TraceLog, RewindStartsOverAfter200000Lines) {
  StartFile(true);
  // Stops one line short of the limit, where the counter must still be running.
  for (int i = 0; i < 199999; i++) TRACE("old line %06d\n", i);
  EXPECT_EQ(Debug.nTrace, 199999);
  TRACE("old line %06d\n", 199999);  // the 200000th: the file starts over
  EXPECT_EQ(Debug.nTrace, 1);
  TRACE("new\n");
  Debug.CloseTraceFile();
  // Read directly instead of through FinishFile, which would cut away the old text after the
  // closing line that is checked below.
  std::string text = read_file(trace_path);
  const std::string notice = "\n============\nREWIND TRACE\n============\n";
  // The 4 is the length of "new\n". Just the start is compared, because rewinding moves the write
  // position without shortening the file.
  EXPECT_EQ(text.substr(0, notice.size() + 4 + strlen(CLOSING)), notice + "new\n" + CLOSING);
  // Older text beyond the new position stays until overwritten.
  EXPECT_NE(text.find("old line 199999\n"), std::string::npos);

  StartFile(false);
  for (int i = 0; i < 200001; i++) TRACE("x\n");
  EXPECT_EQ(Debug.nTrace, 200001);
  // Two bytes a line and no notice: without the option the count runs past 200000. The exact size
  // also shows that opening the file again emptied it.
  EXPECT_EQ(FinishFile().size(), 200001u * 2);
}

TEST_F(TraceLog, SurvivesATraceFileThatCannotBeOpened) {
  // Set up before the open, because the failed assertion is itself reported on standard error.
  TStderrCapture err(dir + "/stderr");
  VQXOption.OutputTraceToFile = 1;
  EXPECT_FALSE(Debug.OpenTraceFile((dir + "/no/such/folder/TRACE.txt").c_str()));
  EXPECT_EQ(Debug.trace_file_pointer, nullptr);
  TRACE("still tracing %d\n", 1);
  TRACE_LOG(LOGSECTION_RESET, "and logging\n");
  // With no file open this prints nothing, as the expected text below shows.
  Debug.CloseTraceFile();
  EXPECT_EQ(err.Finish(),
            "Assert failed: trace_file_pointer\nstill tracing 1\nand logging\n");
  // Standard output itself is untouched.
  EXPECT_GE(printf("%s", ""), 0);
  EXPECT_EQ(fflush(stdout), 0);
}

TEST_F(TraceLog, OsdMessageIsCutUpperCasedAndTimed) {
  // A known clock value makes the end time exact: 2000 beyond it.
  timer = 123456;
  Debug.TraceOsd("%s", "a forty character message for the screen");
  // 29 characters remain; the next would be the space before "the".
  EXPECT_STREQ(Debug.m_OsdMessage, "A FORTY CHARACTER MESSAGE FOR");
  EXPECT_EQ(Debug.OsdTimer, 123456 + 2000);
  TRACE_OSD("rnf %d", 3);
  EXPECT_STREQ(Debug.m_OsdMessage, "RNF 3");
}

TEST_F(TraceLog, BannersDescribeTheMachine) {
  // These globals are outside what the fixture saves, so the test keeps them and puts them back
  // itself.
  const uint8_t saved_gpip = mfp_gpip_no_interrupt;
  const uint32_t saved_len = mem_len;
  uint8_t* const saved_mem = Mem;
  uint8_t* const saved_top = Mem_End_minus_4;
  const char saved_floppies = num_connected_floppies;
  const int saved_drive = plixdos_current_drive;
  const bool saved_instant = floppy_instant_sector_access;
  const uint16_t saved_tos = tos_version;
  const int saved_bass = dma_sound_bass, saved_treble = dma_sound_treble;

  struct Case {
    int model, border, colour, floppies, drive, instant, hacks, hd6301, wake;
    const char* banner;
  } cases[] = {
      {1, 2, 1, 1, 2, 0, 1, 1, 2,
       ">>> Start Emulation <<<\nSTF; T104; 1024K; Size 2\n1 drives; HD ON; ADAT\nHacks; HD6301; "
       "WS4\n"},
      {0, 0, 1, 2, 0, 1, 0, 0, 0, ">>> Start Emulation <<<\nSTE; T104; 1024K; \n2 drives\n"},
      {2, 3, 0, 2, 0, 1, 0, 0, 4,
       ">>> Start Emulation <<<\nMega ST4; T104; 1024K; Monochrome\n2 drives; WS1\n"},
  };
  std::vector<uint8_t> ram(1024 * 1024);
  // The emulated memory points into the local vector, so the old pointers must be back in place
  // before the test returns.
  Mem = ram.data();
  mem_len = uint32_t(ram.size());
  Mem_End_minus_4 = ram.data() + ram.size() - 4;
  tos_version = 0x104;
  for (const Case& c : cases) {
    StartFile();
    VQXOption.STModel = uint8_t(c.model);
    VQXOption.BorderSize = uint8_t(c.border);
    // The two values differ in bit 7. When it is clear the banner says Monochrome in place of the
    // border size, as the third case shows with border 3.
    mfp_gpip_no_interrupt = c.colour ? 0xF7 : 0x77;
    num_connected_floppies = char(c.floppies);
    plixdos_current_drive = c.drive;
    floppy_instant_sector_access = c.instant;
    VQXOption.SpecificHacks = c.hacks;
    VQXOption.HD6301Emu = c.hd6301;
    VQXOption.WakeUpState = uint8_t(c.wake);
    Debug.TraceGeneralInfos(0);
    EXPECT_EQ(FinishFile(), c.banner);
  }

  // Emulated memory runs downwards from the top of the block: address 0 is its last four bytes,
  // and 0x68 lies 0x68 bytes lower. The value is stored in the host's byte order.
  auto set_long = [&](uint32_t address, uint32_t v) { memcpy(Mem_End_minus_4 - address, &v, 4); };
  // These addresses hold the vectors the stop banner prints: 0x68 for HBL, 0x70 for VBL, and
  // 0x134, 0x120, 0x114 and 0x110 for timers A to D.
  set_long(0x68, 0xFC0634), set_long(0x70, 0xFC06A8);
  set_long(0x134, 0x1000), set_long(0x120, 0x1200), set_long(0x114, 0xFC2938);
  set_long(0x110, 0x110);
  StartFile();
  dma_sound_bass = 6, dma_sound_treble = 6;
  // Arguments 1 and 2 both give the stop banner. The Microwire line is absent here with bass and
  // treble at 6, and appears once Microwire is 1 and bass is 3.
  Debug.TraceGeneralInfos(1);
  VQXOption.Microwire = 1;
  dma_sound_bass = 3;
  Debug.TraceGeneralInfos(2);
  EXPECT_EQ(FinishFile(),
            ">>> Stop Emulation <<<\nHBL FC0634 VBL FC06A8\nTimers A 1000 B 1200 C FC2938 D 110\n"
            ">>> Stop Emulation <<<\nHBL FC0634 VBL FC06A8\nTimers A 1000 B 1200 C FC2938 D 110\n"
            "Microwire 1 dma bass 3 treble 6\n");

  mfp_gpip_no_interrupt = saved_gpip;
  mem_len = saved_len;
  Mem = saved_mem;
  Mem_End_minus_4 = saved_top;
  num_connected_floppies = saved_floppies;
  plixdos_current_drive = saved_drive;
  floppy_instant_sector_access = saved_instant;
  tos_version = saved_tos;
  dma_sound_bass = saved_bass, dma_sound_treble = saved_treble;
}

TEST(TraceLogRelease, CallsCompileAwayWithTheirArguments) {
  // Zero means that no argument was evaluated, so code must not rely on side effects inside a
  // trace call or an ASSERT.
  EXPECT_EQ(release_trace_argument_evaluations(), 0);
}
