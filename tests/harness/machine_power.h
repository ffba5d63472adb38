// Powering the whole machine on from a small test ROM and running it frame by frame, with the
// interrupts the ROM's handlers counted. The chips' own tests add their counts through the
// hooks.
#pragma once

#include <cstdint>
#include <vector>

#include "harness/ram_access.h"

namespace power {

constexpr uint32_t ROM_HIGH = 0xFC0000;  // a 192 KB TOS
constexpr uint32_t ROM_LOW = 0xE00000;   // a 256 KB TOS

// RAM the test ROM (tests/core/power_rom.s) reads and counts in.
constexpr uint32_t MASK_WORD = 0x600;  // the interrupt mask the ROM idles at (bits 8-10)
constexpr uint32_t VBL_COUNT = 0x604;
constexpr uint32_t HBL_COUNT = 0x608;
constexpr uint32_t TIMER_COUNT = 0x60C;  // four longs, timers A to D
constexpr uint32_t ACIA_COUNT = 0x61C;
constexpr uint32_t BOOT_COUNT = 0x620;  // the ROM's start code ran
constexpr uint8_t MFP_VECTOR_BASE = 0x40;  // the vectors the ROM fills

constexpr size_t MAX_ACIA_LINES = 1 << 16;

struct TimerReport {
  int interrupts = 0;  // taken by the CPU, as counted by the ROM
  int timeouts = 0;    // timeout events dispatched
  int period = 0;      // mean cycles between those timeouts; 0 with fewer than two
};

struct Report {
  int frames = 0;  // frame ends dispatched
  int vbl = 0;     // interrupts taken, as counted by the ROM
  int hbl = 0;
  TimerReport timer[4];  // A, B, C, D
  int acia = 0;          // ACIA interrupts (MFP GPIP 4) taken
  // hbl_count at which the ROM had counted each ACIA interrupt, to the next scanline: the
  // distance from a data write gives the byte time.
  std::vector<int> acia_lines;  // at most MAX_ACIA_LINES
  int faults = 0;        // CPU exceptions the run loop turned into frames
  uint32_t host_ms = 0;  // host time the frames took
};

// Called for every dispatched event before it runs, and after every frame end. A chip's
// test installs them to time its own events (ACIA bytes, say); CONTEXT is passed back.
struct Hooks {
  void (*on_event)(void (*handler)(), int time, void* context) = nullptr;
  void (*on_frame)(void* context) = nullptr;
  void* context = nullptr;
};

struct Setup {
  uint32_t rom_base = ROM_HIGH;
  uint16_t tos_version = 0x0104;
  int model = 0;         // VQXOption.STModel
  bool colour = true;    // colour monitor (GPIP 7 high), else monochrome
  bool paced = false;    // frames paced to real time; else as fast as the host runs
  const char* rom = "core/power_rom";
};

// Allocates 1 MB of RAM and the ROM buffer, installs the assembled ROM at SETUP.rom_base (its
// reset PC relocated there), fills the decode tables and powers the machine on. The ROM has
// not run yet: the CPU stands at the ROM's first instruction.
void power_on_machine(const Setup& setup = Setup());

// What a run needs set before power-on, as the shell sets it: the decode tables, the monitor
// (COLOUR: GPIP 7 high), the model's own clock, pacing to real time or not, FRAME_SKIP and
// the run state of a machine about to start.
void set_run_switches(bool colour, bool paced, int frame_skip);

// Runs the machine as the run loop does until N frame ends have been dispatched.
Report run_frames(int n, const Hooks& hooks = Hooks());

// Sets the mask the ROM idles at; takes effect when the ROM (re)starts.
void set_rom_mask(int mask);

// Plain RAM access, bypassing the address map.
using ram_access::read_ram_long;
using ram_access::write_ram_long;

// Frees RAM and ROM and restores the option records and pacing switches.
void power_off();

}  // namespace power
