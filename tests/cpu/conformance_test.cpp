// Runs the single-instruction conformance data, case by case, on the flat test machine (RAM
// at every address, raw cycles) and compares registers, SR, memory and total cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "conformance_data.h"
#include "conformance_groups.h"
#include "cpu/cpu_internal.h"
#include "harness/machine.h"
#include "harness/test_paths.h"

namespace {

using conformance::Case;
using conformance::State;

std::string DataDir() {
  const char* env = std::getenv("PLIXA_M68K_TESTS");
  // A variable set to an empty text counts as unset.
  return env && *env ? env : testpaths::shared_dir("m68000-tests/v1");
}

// Groups without an entry get 0, so all their SR bits are compared.
uint16_t UndefinedMask(const std::string& group) {
  for (const auto& u : conformance::kUndefinedFlags)
    if (u.group == group) return u.mask;
  return 0;
}

bool MustPass(const std::string& group) {
  return std::find(std::begin(conformance::kMustPassFully), std::end(conformance::kMustPassFully),
                   group) != std::end(conformance::kMustPassFully);
}

void Setup(const State& s, const std::vector<conformance::RamWord>& final_ram) {
  for (int i = 0; i < 8; i++) r[i] = int32_t(s.d[i]);
  for (int i = 0; i < 7; i++) r[8 + i] = int32_t(s.a[i]);
  sr = uint16_t(s.sr);
  // r[15] is the active stack pointer and other_sp the inactive one, so the S bit of the case's SR
  // decides which value goes where. sr must be set first.
  r[15] = int32_t((sr & SR_SUPER) ? s.ssp : s.usp);
  other_sp = int32_t((sr & SR_SUPER) ? s.usp : s.ssp);
  // Clearing comes before the initial words: an address in both lists would otherwise lose its
  // starting value. The mask keeps 24 address bits and makes them even, so 0xFF001235 becomes
  // 0x001234.
  for (const auto& w : final_ram) machine::PokeW(w.address & 0xFFFFFE, 0);  // unlisted: 0
  for (const auto& w : s.ram) machine::PokeW(w.address & 0xFFFFFE, w.word);
  // The data's pc is the instruction's address + 4, past the two queued words.
  M68000.SetPC(s.pc - 4);
  // Filled after SetPC, so the queue holds the data's own words whatever SetPC leaves in it.
  prefetch_buf[0] = uint16_t(s.prefetch[0]);
  prefetch_buf[1] = uint16_t(s.prefetch[1]);
  prefetched_2 = true;
  // Requests or a stop left by the previous case must not carry over into this one.
  ioaccess = 0;
  cpu_stopped = false;
}

// The state after the instruction in the data's terms.
State Capture(const State& expected) {
  // The copy supplies the list of RAM addresses to read back. The prefetch words stay as expected,
  // and RunCase does not compare them.
  State a = expected;
  for (int i = 0; i < 8; i++) a.d[i] = uint32_t(r[i]);
  for (int i = 0; i < 7; i++) a.a[i] = uint32_t(r[8 + i]);
  a.sr = sr;
  // Uses the SR after the instruction, so the two stack pointers come out right even when it
  // switched mode.
  a.ssp = uint32_t((sr & SR_SUPER) ? r[15] : other_sp);
  a.usp = uint32_t((sr & SR_SUPER) ? other_sp : r[15]);
  // Reverses the - 4 in Setup: a pc of 0x1002 is reported as 0x1006.
  a.pc = ((pc & 0xFFFFFF) | pc_high_byte) + 4;
  for (auto& w : a.ram) w.word = machine::PeekW(w.address & 0xFFFFFE);
  return a;
}

std::string Describe(const State& s, uint32_t cycles) {
  std::ostringstream o;
  char buf[64];
  // The comma expression formats into buf and then yields buf, which the stream copies before the
  // next round overwrites it.
  for (int i = 0; i < 8; i++) o << (std::snprintf(buf, sizeof buf, "D%d=%08X ", i, s.d[i]), buf);
  o << "\n    ";
  for (int i = 0; i < 7; i++) o << (std::snprintf(buf, sizeof buf, "A%d=%08X ", i, s.a[i]), buf);
  std::snprintf(buf, sizeof buf, "USP=%08X SSP=%08X\n    SR=%04X PC=%08X cycles=%u", s.usp, s.ssp,
                s.sr, s.pc, cycles);
  o << buf;
  return o.str();
}

// Returns an empty text when the case passes, else what differed.
std::string RunCase(const Case& t, uint16_t undefined) {
  Setup(t.initial, t.final.ram);
  // cpu_cycles counts down as instructions run; this start is far more than one instruction uses.
  cpu_cycles = 1 << 20;
  const int used = machine::Run(1);
  const State got = Capture(t.final);
  const State& want = t.final;
  std::ostringstream diff;
  char buf[96];
  auto reg = [&](const char* name, uint32_t w, uint32_t g) {
    if (w != g) diff << (std::snprintf(buf, sizeof buf, " %s %08X/%08X", name, w, g), buf);
  };
  const char* dn[] = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
  const char* an[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6"};
  for (int i = 0; i < 8; i++) reg(dn[i], want.d[i], got.d[i]);
  for (int i = 0; i < 7; i++) reg(an[i], want.a[i], got.a[i]);
  reg("USP", want.usp, got.usp);
  reg("SSP", want.ssp, got.ssp);
  // Both sides are masked alike: with ABCD's 0x000A, 0x2708 and 0x2700 both become 0x2700 and
  // match.
  reg("SR", want.sr & ~undefined, got.sr & ~undefined);
  reg("PC", want.pc, got.pc);
  // Capture copied this list, so index i names the same address on both sides.
  for (size_t i = 0; i < want.ram.size(); i++) {
    if (want.ram[i].word != got.ram[i].word)
      diff << (std::snprintf(buf, sizeof buf, " [%06X] %04X/%04X", want.ram[i].address,
                             want.ram[i].word, got.ram[i].word), buf);
  }
  if (uint32_t(used) != t.cycles) diff << " cycles " << t.cycles << "/" << used;
  if (diff.str().empty()) return "";
  return "  " + t.name + "\n  differs (expected/actual):" + diff.str() + "\n  expected:\n    " +
         Describe(want, t.cycles) + "\n  actual:\n    " + Describe(got, uint32_t(used)) + "\n";
}

// Limits only the printed details; further failures still count against the group.
constexpr int kFailuresShownPerGroup = 3;

}  // namespace

// Every group file in the data folder; groups in kMustPassFully must pass every case.
TEST(M68kConformance, AllGroups) {
  namespace fs = std::filesystem;
  const std::string dir = DataDir();
  std::vector<std::string> files;
  std::error_code ec;
  // With ec given, a missing folder yields no entries instead of throwing, and the assertion below
  // reports it.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().string().ends_with(".json.bin")) files.push_back(e.path().string());
  ASSERT_FALSE(files.empty()) << "no conformance data in " << dir;
  // Directory order is unspecified; sorting keeps the output the same between runs.
  std::sort(files.begin(), files.end());

  machine::ResetFlat();
  for (const std::string& path : files) {
    std::string group = fs::path(path).filename().string();
    // Cuts the full suffix, so "ADD.b.json.bin" gives "ADD.b". The filter above guarantees that
    // the name is long enough.
    group.resize(group.size() - std::string(".json.bin").size());
    std::vector<Case> cases;
    std::string error;
    if (!conformance::ReadGroup(path, cases, error)) {
      ADD_FAILURE() << error;
      // An unreadable file fails the test, but the remaining groups still run.
      continue;
    }
    const uint16_t undefined = UndefinedMask(group);
    int passed = 0, shown = 0;
    std::string report;
    for (const Case& t : cases) {
      const std::string diff = RunCase(t, undefined);
      if (diff.empty()) {
        passed++;
      } else if (shown < kFailuresShownPerGroup) {
        shown++;
        report += diff;
      }
    }
    const bool must = MustPass(group);
    std::printf("%-14s %4d/%-4zu%s\n", group.c_str(), passed, cases.size(),
                must ? "  (must pass)" : "");
    // Only listed groups can fail the test here; for others the differences are just printed.
    if (must && passed != int(cases.size())) {
      ADD_FAILURE() << group << ": " << cases.size() - passed << " cases fail\n" << report;
    } else if (!report.empty()) {
      std::printf("%s", report.c_str());
    }
  }
  // The loop above sees only files that exist, so a listed group without a file has to be caught
  // separately.
  for (const auto& g : conformance::kMustPassFully) {
    const bool present = std::any_of(files.begin(), files.end(), [&](const std::string& f) {
      return fs::path(f).filename().string() == std::string(g) + ".json.bin";
    });
    EXPECT_TRUE(present) << "missing group file " << g;
  }
  machine::Reset();
}
