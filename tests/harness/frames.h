// Running whole frames headless and unpaced: the run loop's event dispatch without the host
// side, with every dispatched event recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "harness/ram_access.h"

namespace frames {

constexpr uint32_t PROGRAM_ADDRESS = 0x1000;
constexpr uint32_t VBL_HANDLER = 0x1100;
constexpr uint32_t HBL_HANDLER = 0x1200;
constexpr uint32_t VBL_COUNTER = 0x200;  // long, counted by the VBL handler
constexpr uint32_t HBL_COUNTER = 0x204;  // long, counted by the HBL handler
constexpr uint32_t ILLEGAL_HANDLER = 0x1300;  // in core/faulting_machine
constexpr uint32_t ILLEGAL_COUNTER = 0x208;

// One dispatched event: its scheduled time and handler.
struct Event {
  int time;
  void (*handler)();
};

struct Counts {
  int vbl_events = 0;       // frame ends
  int scanline_events = 0;
  int reload_events = 0;    // video-counter reloads
  int vbl_interrupts = 0;   // taken by the CPU, as counted by the handler in RAM
  int hbl_interrupts = 0;
};

// A powered-up machine at frequency FREQ (50, 60 or 72): 512 KB of RAM holding PROGRAM
// (assembled from tests/PROGRAM.s, linked at PROGRAM_ADDRESS) with its handlers on the VBL,
// HBL and illegal-instruction vectors, supervisor mode with interrupt mask MASK, the STE
// model, fresh event plans and time base, the CPU at the program's start.
void setup_machine(int freq, int mask = 0, const char* program = "core/idle_machine");

// Runs until N more frame ends have been dispatched (the CPU executing the idle program) and
// returns what happened. LOG, when given, receives every dispatched event.
Counts run_frames(int n, std::vector<Event>* log = nullptr);

// Frees the machine's RAM.
void teardown_machine();

using ram_access::read_ram_long;
using ram_access::write_ram_long;

}  // namespace frames
