// The debug build's frame report: its file format, the request that reports the next whole
// frame, the full event list, the video address estimate, and a real frame of a program that
// writes the Shifter's registers at cycle-exact points.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/options.h"
#include "harness/frames.h"
#include "harness/test_paths.h"
#include "storage/storage.h"
#include "support/debug.h"
#include "support/frame_events.h"
#include "video/video.h"

namespace {

std::string read_file(const std::string& path)
{
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// One event of a report, timed from the frame's line 0 (512 cycles a line).
struct ReportEvent {
  int scanline, time;
  char type;
  std::string value;
};

// The events of a report's "ddd -" lines, each followed by groups " ddd:Tvalue".
std::vector<ReportEvent> report_events(const std::string& report)
{
  std::vector<ReportEvent> events;
  std::istringstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 5 || line.compare(3, 2, " -") != 0) continue;
    const int y = std::stoi(line.substr(0, 3));
    std::istringstream groups(line.substr(5));
    std::string g;
    while (groups >> g) {
      EXPECT_GE(g.size(), 6u) << line;
      EXPECT_EQ(g[3], ':') << line;
      if (g.size() < 6) continue;
      events.push_back({y, y * 512 + std::stoi(g.substr(0, 3)), g[4], g.substr(5)});
    }
  }
  return events;
}

// Runs in a folder of its own, where the report is written.
class FrameReport : public ::testing::Test {
protected:
  std::string dir, old_dir;
  void SetUp() override
  {
    old_dir = std::filesystem::current_path().string();
    dir = testpaths::make_temp_dir();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    FrameEvents.Init();
    VQXOption.STModel = 1;
    VQXOption.WakeUpState = 2;
  }
  void TearDown() override
  {
    if (FloppyDrive[0].ImageStream) std::fclose(FloppyDrive[0].ImageStream);
    FloppyDrive[0].ImageStream = nullptr;
    FloppyDrive[0].DiskName = "";
    VQXOption.STModel = 0;
    VQXOption.WakeUpState = 0;
    ASSERT_EQ(chdir(old_dir.c_str()), 0);
    std::filesystem::remove_all(dir);
  }
  std::string Title() const
  {
    return std::string("Plixa frame report - ") + st_model_name[1] + " WS4\n";
  }
};

TEST_F(FrameReport, OneLinePerScanlineDecimalAndHexValues)
{
  const struct {
    const char* name;
    const char* disk;
    std::string lines;
  } cases[] = {
      {"no disk", nullptr, "\n030 - 005:R0002 013:L0512\n031 - 100:T1A2B 200:p12345 201:#0230\n--"},
      {"a disk in A", "Game Disk", "Disk A: Game Disk\n030 - 005:R0002 013:L0512\n031 - 100:T1A2B 200:p12345 201:#0230\n--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.disk) {
      FloppyDrive[0].ImageStream = std::tmpfile();
      FloppyDrive[0].DiskName = c.disk;
    }
    FrameEvents.Init();
    FrameEvents.Add(30, 5, 'R', 2);
    FrameEvents.Add(30, 13, 'L', 512);
    FrameEvents.Add(31, 100, 'T', 0x1A2B);
    FrameEvents.Add(31, 200, 'p', 0x12345);
    FrameEvents.Add(31, 201, '#', 230);
    FrameEvents.Report();
    EXPECT_EQ(read_file("FrameReport.txt"), Title() + c.lines);
    EXPECT_EQ(FrameEvents.Reports, 1);
  }
}

TEST_F(FrameReport, ARequestReportsTheNextWholeFrame)
{
  FrameEvents.Add(1, 0, 'V', 1);
  FrameEvents.ReportCountdown = 2;
  FrameEvents.Add(2, 0, 'V', 2);  // the frame of the request
  FrameEvents.Vbl();
  EXPECT_EQ(FrameEvents.ReportCountdown, 1);
  FrameEvents.Vbl();  // a frame without events changes nothing
  EXPECT_EQ(FrameEvents.ReportCountdown, 1);
  EXPECT_FALSE(std::filesystem::exists("FrameReport.txt"));
  FrameEvents.Add(3, 0, 'V', 3);
  FrameEvents.Vbl();
  EXPECT_EQ(FrameEvents.ReportCountdown, 0);
  EXPECT_EQ(read_file("FrameReport.txt"), Title() + "\n003 - 000:V0003\n--");
  EXPECT_EQ(FrameEvents.FrameCounter, 3);
  EXPECT_EQ(FrameEvents.m_nEvents, 0);
}

TEST_F(FrameReport, AFullFrameDropsFurtherEvents)
{
  testing::internal::CaptureStderr();
  for (int k = 1; k <= TFrameEvents::MAX_EVENTS + 1; k++) FrameEvents.Add(k / 100, k % 100, 'x', k);
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_EQ(FrameEvents.m_nEvents, TFrameEvents::MAX_EVENTS);
  EXPECT_EQ(FrameEvents.Events[TFrameEvents::MAX_EVENTS - 1].Value, TFrameEvents::MAX_EVENTS);
  EXPECT_NE(trace.find("BRK bad m_nEvents"), std::string::npos) << trace;
  FrameEvents.Report();
  const std::string report = read_file("FrameReport.txt");
  EXPECT_EQ(size_t(std::count(report.begin(), report.end(), ':')), size_t(TFrameEvents::MAX_EVENTS));
  EXPECT_NE(report.find(" 080:x6900\n--"), std::string::npos) << "the last event is 26880";
}

TEST_F(FrameReport, AReportThatCannotBeCreatedOnlyTraces)
{
  std::filesystem::create_directory("FrameReport.txt");
  FrameEvents.Add(1, 0, 'V', 1);
  testing::internal::CaptureStderr();
  FrameEvents.Report();
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_NE(trace.find("Assert failed: fp"), std::string::npos) << trace;
  EXPECT_EQ(FrameEvents.Reports, 1);
  EXPECT_TRUE(std::filesystem::is_directory("FrameReport.txt"));
}

TEST_F(FrameReport, LineTraceStartsAtTheEventBeforeTheLine)
{
  const struct {
    int cycle_before;
    const char* events;
  } cases[] = {{300, " 300:R0002 008:R0000 016:L0512\n"}, {510, " 008:R0000 016:L0512\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cycle_before);
    FrameEvents.Init();
    FrameEvents.Add(8, 100, 'V', 1);
    FrameEvents.Add(9, c.cycle_before, 'R', 2);
    FrameEvents.Add(10, 8, 'R', 0);
    FrameEvents.Add(10, 16, 'L', 512);
    scan_y = 10;
    testing::internal::CaptureStderr();
    FrameEvents.ReportLine();
    const std::string trace = testing::internal::GetCapturedStderr();
    ASSERT_EQ(trace.rfind("Y10 C", 0), 0u) << trace;
    EXPECT_EQ(trace.substr(trace.find(' ', 4) + 1), c.events) << trace;
  }
}

TEST_F(FrameReport, VideoAddressFromTheLinesEvents)
{
  const struct {
    const char* name;
    int tricks;  // -1: no 'T' event
    int cycle;
    int want;
  } cases[] = {
      {"no tricks", -1, 100, 0x78000 + 50},
      {"rounded down to even", -1, 102, 0x78000 + 50},
      {"left border open", 1, 100, 0x78000 + 76},
      {"bit 0x20000", 0x20000, 100, 0x78000 + 74},
      {"bit 0x1000", 0x1000, 100, 0x78000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEvents.Init();
    FrameEvents.Add(9, 0, '@', 0x5);
    FrameEvents.Add(10, 0, '@', 0x0007);
    FrameEvents.Add(10, 0, '@', 0x8000);
    FrameEvents.Add(10, 8, 'R', 2);
    if (c.tricks >= 0) FrameEvents.Add(10, 500, 'T', c.tricks);
    FrameEvents.Add(11, 0, '@', 0x9);
    EXPECT_EQ(FrameEvents.GetSDP(c.cycle, 10), c.want);
  }
  // Only the current frame's events count.
  FrameEvents.Vbl();
  EXPECT_EQ(FrameEvents.GetSDP(100, 10), 0);
}

TEST_F(FrameReport, ProgramFrameWithBorderTricks)
{
  frames::setup_machine(50, 3, "support/frame_report");
  frames::run_frames(3);
  ASSERT_GE(frames::read_ram_long(0x334), 1u) << "the program never ran its lines";
  FrameEvents.ReportCountdown = 2;
  frames::run_frames(3);
  const std::string report = read_file("FrameReport.txt");
  frames::teardown_machine();
  ASSERT_EQ(report.rfind("Plixa frame report - ", 0), 0u) << report;
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report.substr(report.size() - 3), "\n--");
  const std::vector<ReportEvent> events = report_events(report);
  // The register writes: three lines of the program, 512 cycles apart, at its spacing.
  std::vector<ReportEvent> writes;
  for (const auto& e : events)
    if (e.type == 'R' || e.type == 'P' || e.type == 'S') writes.push_back(e);
  ASSERT_EQ(writes.size(), 15u) << report;
  const struct {
    char type;
    const char* value;
    int offset;
  } pattern[] = {{'R', "0002", 0}, {'R', "0000", 8}, {'P', "0123", 16}, {'S', "0000", 376}, {'S', "0002", 384}};
  for (size_t i = 0; i < writes.size(); i++) {
    SCOPED_TRACE(testing::Message() << "write " << i);
    const auto& p = pattern[i % 5];
    EXPECT_EQ(writes[i].type, p.type);
    EXPECT_EQ(writes[i].value, p.value);
    EXPECT_EQ(writes[i].time - writes[0].time, int(i / 5) * 512 + p.offset);
  }
  // Each line with both borders open reports its tricks and the bytes it fetched.
  for (size_t k = 0; k < 3; k++) {
    const int y = writes[5 * k + 1].scanline;
    std::string tricks, bytes;
    for (const auto& e : events) {
      if (e.scanline != y) continue;
      if (e.type == 'T') tricks = e.value;
      if (e.type == '#') bytes = e.value;
    }
    EXPECT_NE(tricks, "") << "line " << y << " has no tricks";
    EXPECT_NE(tricks, "0000");
    EXPECT_EQ(bytes, "0230") << "line " << y;
  }
}

// Every fetched line's start address is in the report, as two '@' events at cycle 0, and so is
// the screen base at the frame's start: each line starts where the one before ended, 230 bytes
// on after a line with both borders open, 160 after any other.
TEST_F(FrameReport, ProgramFrameRecordsEveryLineStart)
{
  frames::setup_machine(50, 3, "support/frame_report");
  frames::run_frames(3);
  ASSERT_GE(frames::read_ram_long(0x334), 1u) << "the program never ran its lines";
  // Just after a frame end: the new frame's events are its video address.
  EXPECT_EQ(uint32_t(FrameEvents.GetSDP(0, scan_y)), xbios2);
  FrameEvents.ReportCountdown = 2;
  frames::run_frames(3);
  const uint32_t base = xbios2;
  const std::string report = read_file("FrameReport.txt");
  frames::teardown_machine();
  std::map<int, std::vector<int>> starts;  // scanline: its '@' values
  std::map<int, int> bytes;                // scanline: bytes fetched, from its '#' event
  for (const auto& e : report_events(report)) {
    if (e.type == '@') {
      EXPECT_EQ(e.time, e.scanline * 512) << "line " << e.scanline << " at cycle 0";
      starts[e.scanline].push_back(std::stoi(e.value, nullptr, 16));
    }
    if (e.type == '#') bytes[e.scanline] = std::stoi(e.value);
  }
  ASSERT_EQ(starts.size(), 201u) << "the frame start and lines 0 to 199\n" << report;
  ASSERT_EQ(starts.begin()->first, -63);
  uint32_t expected = base;
  for (const auto& [y, words] : starts) {
    SCOPED_TRACE(testing::Message() << "line " << y);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(uint32_t(words[0] << 16 | words[1]), expected);
    if (y < 0) continue;  // the frame start: line 0 fetches from the screen base too
    EXPECT_TRUE(y <= 199) << report;
    expected += bytes.count(y) ? bytes[y] : 160;
  }
  EXPECT_EQ(bytes.size(), 3u) << "three lines with their borders open";
}

}  // namespace
