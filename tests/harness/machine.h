// Headless 68000 machine for tests: RAM, an optional ROM, the decode tables, and a run loop
// that turns faults into exception frames as the emulator's run loop does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace machine {

// Fresh RAM of the given size (cleared, 0xFF padding above), decode tables filled, registers
// cleared, supervisor mode with interrupts masked, ST cycle rounding, ST address map.
void Reset(uint32_t ram_bytes = 0x80000);
// The flat test configuration: 16 MB of RAM at every address, raw cycles, no protection.
void ResetFlat();

// Copies bytes into RAM (or a 192 KB ROM image at 0xFC0000) in the byte-reversed layout.
void LoadRam(uint32_t address, const std::vector<unsigned char>& bytes);
void LoadRom(const std::vector<unsigned char>& bytes);
// Loads tests/NAME.s as assembled by the build, at its link address.
void LoadProgram(const std::string& name, uint32_t address);

// Sets A7 and jumps to pc; the cycle count starts again on the bus grid.
void Start(uint32_t pc, uint32_t ssp);

// Runs n instructions; a faulting instruction counts as one. Returns the cycles used.
int Run(int n);
// Runs until pc equals stop_pc or max instructions ran; true when stop_pc was reached.
bool RunTo(uint32_t stop_pc, int max = 100000);

// Direct RAM access, no address map.
uint8_t PeekB(uint32_t address);
uint16_t PeekW(uint32_t address);
uint32_t PeekL(uint32_t address);
void PokeB(uint32_t address, uint8_t v);
void PokeW(uint32_t address, uint16_t v);
void PokeL(uint32_t address, uint32_t v);

// Runs f with a jump buffer installed, as emulator code outside an instruction does. Returns
// the number of the fault it raised (ExceptionObject holds the details), 0 when none.
int CatchFault(const std::function<void()>& f);

// Exceptions turned into frames by the run loop since the last Reset, and the last number.
int FaultCount();
int LastFault();

}  // namespace machine
