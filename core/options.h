// Option records: the emulation options in force (VQXOption) and what start-up found on the
// host (VQXConfig). Plain packed records read directly on hot paths; no accessors.
#pragma once

#include <cstdint>

// TOption: 8 bytes. Bit fields are allocated from bit 0 upwards within each byte, so
// "byte 3 bit 1" is HD6301Emu below. Fields marked unused have no effect anywhere.
struct TOption {
  // byte 0: 0 STE, 1 STF, 2 Mega ST4, 3 STF with the slower clock
  uint8_t STModel;
  // byte 1: display size 0 "384 x 270", 1 "400 x 278", 2 "413 x 280", 3 "416 x 286"
  uint8_t BorderSize;
  // byte 2: Shifter wake-up state 0 (ignored) .. 4
  uint8_t WakeUpState;

  // byte 3
  uint8_t SpecificHacks : 1;      // timing refinements and compatibility corrections
  uint8_t HD6301Emu : 1;          // low-level keyboard processor core
  uint8_t Microwire : 1;          // STE tone and volume controls on DMA sound
  uint8_t PsgFilter : 1;          // the brighter YM2149 output filter
  uint8_t CaptureMouse : 1;       // capture the host pointer when emulation starts
  uint8_t StealthMode : 1;        // do not answer the emulator-detection handshake
  uint8_t OutputTraceToFile : 1;  // debug build: trace lines go to the trace file
  uint8_t TraceFileRewind : 1;    // debug build: rewind the trace file every 200000 lines

  // byte 4
  uint8_t Unused4_0 : 1;
  uint8_t OsdDriveInfo : 1;       // OSD shows drive activity information
  uint8_t Unused4_2 : 1;          // set by the defaults
  uint8_t OsdImageName : 1;       // scroll the name of an inserted disk or loaded state
  uint8_t Unused4_4 : 1;
  uint8_t Unused4_5 : 1;
  uint8_t Unused4_6 : 1;          // set by the defaults
  uint8_t Unused4_7 : 1;

  // byte 5
  uint8_t Unused5_0 : 1;
  uint8_t BlockOsdImageName : 1;  // while set the OsdImageName scroller is not started
  uint8_t Unused5_2 : 1;
  uint8_t SingleSidedDrives : 2;  // bit 0 drive A, bit 1 drive B: every access uses side 0
  uint8_t PsgMod : 1;             // YM2149 levels from the maker's documented values
  uint8_t PsgFixedVolume : 1;     // level table for punchier sampled sound
  uint8_t Unused5_7 : 1;

  // bytes 6-7: unused
  uint8_t Unused6;
  uint8_t Unused7;

  TOption() { Init(); }
  void Init();
};
static_assert(sizeof(TOption) == 8, "TOption is an 8-byte record");

// TConfig: 8 bytes, all zero at construction.
struct TConfig {
  uint8_t Unused0;
  uint8_t Unused1;
  uint8_t Unused2;
  uint8_t Unused3;
  // byte 4
  uint8_t Unused4_0 : 1;
  uint8_t Unused4_1 : 1;
  uint8_t HD6301RomOk : 1;        // the keyboard-processor ROM image loaded at start-up
  uint8_t Unused4_3 : 5;
  uint8_t Unused5;
  uint8_t Unused6;
  uint8_t Unused7;

  TConfig();
};
static_assert(sizeof(TConfig) == 8, "TConfig is an 8-byte record");

extern TOption VQXOption;
extern TConfig VQXConfig;
