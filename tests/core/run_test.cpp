#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/options.h"
#include "cpu/cpu.h"
#include "harness/frames.h"
#include "harness/run_loop.h"
#include "harness/test_paths.h"
#include "support/debug.h"

namespace {

std::vector<int> ran;  // plan events that ran, by number

void mark(int n) {
  ran.push_back(n);
  screen_event_pointer++;
}
// Asks for a stop and spends 500 cycles, so that the next two events are already overdue.
void stop_and_overrun() {
  mark(1);
  runstate = 1;
  cpu_cycles -= 500;
}
void event2() { mark(2); }
void event3() { mark(3); }
void event4() { mark(4); }
void stop_now() {
  mark(9);
  runstate = 1;
}

class Run : public ::testing::Test {
protected:
  void SetUp() override { ran.clear(); }
  // The plans are the tests' own locals: the next set-up must not read one that is gone.
  void TearDown() override
  {
    screen_event_pointer = current_event_plan_start();
    frames::teardown_machine();
  }

  // Replaces the frame plan by PLAN from now on.
  void use_plan(screen_event_struct* plan) {
    cpu_time_of_start_of_event_plan = time_now();
    screen_event_pointer = plan;
    prepare_event_again();
  }
};

// A stop request takes effect once no event is overdue: the overdue ones still run, the
// future one does not, and the run ends stopped with the caller's jump buffer back.
TEST_F(Run, StopWaitsForOverdueEvents) {
  frames::setup_machine(50);
  screen_event_struct plan[] = {
      {100, stop_and_overrun}, {200, event2}, {300, event3}, {10000, event4}, {0, nullptr}};
  use_plan(plan);
  jmp_buf* before = pJmpBuf;
  run();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(runstate, 2);
  EXPECT_EQ(pJmpBuf, before);
}

// The trace file of a run: each of the run's lines on standard output is followed by its
// block, the machine set-up at the start and the interrupt vectors at the stop.
TEST_F(Run, TraceFileHoldsTheStartAndStopBlocks) {
  const std::string dir = testpaths::make_temp_dir();
  const TOption saved = VQXOption;
  frames::setup_machine(50);
  screen_event_struct plan[] = {{100, stop_now}, {1000000, event4}, {0, nullptr}};
  use_plan(plan);
  ASSERT_TRUE(Debug.OpenTraceFile((dir + "/TRACE.txt").c_str()));
  VQXOption.OutputTraceToFile = 1;
  run();
  Debug.CloseTraceFile();
  VQXOption = saved;
  std::ifstream in(dir + "/TRACE.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove_all(dir);
  const std::string trace = text.str();
  const std::string start = ">>> Start Emulation <<<\n>>> Start Emulation <<<\nSTE; T";
  const std::string stop = ">>> Stop Emulation <<<\n>>> Stop Emulation <<<\nHBL 1200 VBL 1100\nTimers A ";
  EXPECT_EQ(trace.rfind(start, 0), 0u) << trace;
  const size_t drives = trace.find(" drives"), at_stop = trace.find(stop);
  ASSERT_NE(at_stop, std::string::npos) << trace;
  EXPECT_LT(drives, at_stop) << trace;
}

// CPU faults during a run become exception frames and the run goes on: both illegal
// instructions reach the handler once each and the CPU ends in the idle loop.
TEST_F(Run, SurvivesCpuExceptions) {
  frames::setup_machine(50, 7, "core/faulting_machine");
  screen_event_struct plan[] = {{20000, stop_now}, {1000000, event4}, {0, nullptr}};
  use_plan(plan);
  run();
  EXPECT_EQ(ran, (std::vector<int>{9}));
  EXPECT_EQ(runstate, 2);
  EXPECT_EQ(frames::read_ram_long(frames::ILLEGAL_COUNTER), 2u);
  EXPECT_EQ(pc & 0xFFFFFF, frames::PROGRAM_ADDRESS + 4) << "idling after the two faults";
}

// A processor halted by STOP waits for the next event without running STOP again and again:
// the run loop's event step ends at the cycle, registers and RAM of stepping STOP once per
// event, in colour and in monochrome, each VBL waking it once.
TEST_F(Run, StoppedProcessorKeepsEveryCycle) {
  constexpr int FRAMES = 12;
  constexpr uint32_t WAKE_COUNTER = 0x20C;
  for (int freq : {50, 72}) {
    SCOPED_TRACE(freq);
    frames::setup_machine(freq, 7, "core/stop_machine");
    frames::run_frames(FRAMES);
    const run_loop::Point stepped = run_loop::point();
    frames::teardown_machine();
    frames::setup_machine(freq, 7, "core/stop_machine");
    run_loop::run_frames(FRAMES);
    const run_loop::Point looped = run_loop::point();
    const uint32_t wakes = frames::read_ram_long(WAKE_COUNTER);
    frames::teardown_machine();
    EXPECT_GE(wakes, uint32_t(FRAMES - 1));
    EXPECT_EQ(looped.time, stepped.time);
    EXPECT_EQ(looped.pc, stepped.pc);
    EXPECT_TRUE(looped == stepped) << "registers or RAM differ";
  }
}

}  // namespace
