// The program's run loop, headless: the processor until the next event, then the due events
// through run_due_events; and the point a run has come to, for comparing two runs.
#pragma once

#include <cstdint>
#include <vector>

namespace run_loop {

// Runs N frames as the run loop does, calling EACH_FRAME (if given) with CONTEXT after every
// frame end; a processor fault becomes its exception frame.
void run_frames(int n, void (*each_frame)(void*) = nullptr, void* context = nullptr);

// The time, the processor and all of RAM.
struct Point {
  int time;
  uint32_t pc;
  uint16_t sr;
  bool stopped;
  std::vector<int32_t> regs;
  std::vector<uint8_t> ram;
  bool operator==(const Point&) const = default;
};
Point point();

}  // namespace run_loop
