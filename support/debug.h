// Trace log of the debug build: trace lines by log section, assertions, OSD notes, banners.
//
// How to trace (every call compiles away to nothing in the release build, arguments included):
//   TRACE("PC %X IOR.B %X = %X\n", pc, addr, value);          // always written
//   TRACE_LOG(LOGSECTION_FDC, "FDC command %X\n", cmd);       // only while section 1 is on
//                               (its arguments are not even evaluated while it is off)
//   TRACE_OSD("RNF");                                        // OSD note, 29 characters, 2 s
//   ASSERT(n == 1 || n == 2);  // prints "Assert failed: n == 1 || n == 2" and goes on
//   DEBUG_ONLY(int old = x;)                                  // code for the debug build only
//   DEBUG_ONLY(Debug.TraceGeneralInfos(0);)                   // the run loop's start banner
// Standard output as a whole goes to the file "./TRACE.txt"; trace lines go to standard error,
// or into that file while VQXOption.OutputTraceToFile is set. Sections 0 and 24 are on at
// start; the command line's LOGSECTION= sets 0-24 (Debug.logsection_enabled). Only the main
// thread traces. Never write developer lines straight to a stream: go through these.
#pragma once

#include <cstdio>

#include "support/config.h"

// Log sections, by the code that selects them.
enum {
  LOGSECTION_RESET = 0,         // peripheral reset
  LOGSECTION_FDC = 1,           // floppy controller, drive mechanics, DMA register updates
  LOGSECTION_IO = 2,            // I/O register accesses, DMA chip, undecoded MMU addresses
  LOGSECTION_MFP_TIMERS = 3,
  LOGSECTION_INIT = 4,          // GEMDOS layer, border size, keyboard processor set-up
  LOGSECTION_CRASH = 5,         // processor crashes
  LOGSECTION_GEMDOS = 6,        // GEMDOS call intercepts
  LOGSECTION_IKBD = 7,          // keyboard processor, its buffer and ACIA
  LOGSECTION_AGENDA = 8,
  LOGSECTION_INTERRUPTS = 9,    // VBL, MFP, timer B, pending-interrupt checks
  LOGSECTION_SOUND = 11,        // DMA sound
  LOGSECTION_VIDEO = 12,        // Shifter line and border events, frame events
  LOGSECTION_BLITTER = 13,
  LOGSECTION_MIDI = 14,         // ACIA status, MIDI overrun
  LOGSECTION_CPU_TRACE = 15,    // processor trace mode
  LOGSECTION_PREFETCH = 18,
  LOGSECTION_DMA = 21,          // DMA transfers, read-track
  LOGSECTION_IMAGE_INFO = 23,   // disk insertion, floppy controller register writes
  LOGSECTION_OPTIONS = 24,      // on at start; no code selects it
  LOGSECTION_SWITCHES = 100,    // switches held; only 0-24 can print
  LOGSECTION_PRINTABLE = 25,
};

#if PLIX_DEBUG_BUILD

#define PLIX_PRINTF(fmt_index) __attribute__((format(printf, fmt_index, fmt_index + 1)))

class TDebug {
public:
  TDebug();
  ~TDebug();

  void Trace(const char* fmt, ...) PLIX_PRINTF(2);
  // Writes under Debug.LogSection when that section may print (the keyboard core's hook).
  static void TraceLog(const char* fmt, ...) PLIX_PRINTF(1);
  // At most 29 characters, upper-cased, shown by the OSD for 2000 ms of `timer`.
  void TraceOsd(const char* fmt, ...) PLIX_PRINTF(2);
  void TraceIde(const char* fmt, ...) PLIX_PRINTF(2);  // text and newline to stdout, uncounted
  void TraceGeneralInfos(int when);  // 0: start banner, else stop banner (debug_banner.cpp)
  void Vbl() {}

  // Points standard output at path (truncated). On failure standard output stays as it was,
  // trace_file_pointer is null, trace lines meant for the file go to standard error, and the
  // failure is traced as an assertion.
  bool OpenTraceFile(const char* path);
  void CloseTraceFile();  // traces the closing note and gives standard output back

  // Whether TraceLog has anything to write for LogSection (an out-of-range section writes an
  // assertion); lets TRACE_LOG skip formatting its arguments for switched-off sections.
  bool LogSectionWanted() const {
    return unsigned(LogSection) >= unsigned(LOGSECTION_SWITCHES) ||
           (LogSection < LOGSECTION_PRINTABLE && logsection_enabled[LogSection]);
  }

  int ShifterTricks = 0;       // ORed in by the Shifter during a frame, cleared by the report
  char trace_buffer[256];
  FILE* trace_file_pointer = nullptr;
  int nTrace = 0;              // trace calls written to the file since it was opened or rewound
  char m_OsdMessage[32];       // at most 29 characters, upper case
  int OsdTimer = 0;            // `timer` value until which m_OsdMessage shows
  bool logsection_enabled[LOGSECTION_SWITCHES];
  int LogSection = 0;          // section of the next TraceLog; set just before the call

private:
  int saved_stdout = -1;       // the original standard output while the trace file is open

  void WriteTraceBuffer();
};

extern TDebug Debug;

#define TRACE(...) Debug.Trace(__VA_ARGS__)
#define TRACE_LOG(section, ...)                                                   \
  ((Debug.LogSection = (section)), Debug.LogSectionWanted() ? TDebug::TraceLog(__VA_ARGS__) \
                                                            : (void)0)
#define TRACE_OSD(...) Debug.TraceOsd(__VA_ARGS__)
#define ASSERT(x) ((x) ? (void)0 : Debug.Trace("Assert failed: %s\n", #x))
#define DEBUG_ONLY(...) __VA_ARGS__

#else

#define TRACE(...) ((void)0)
#define TRACE_LOG(section, ...) ((void)0)
#define TRACE_OSD(...) ((void)0)
#define ASSERT(x) ((void)0)
#define DEBUG_ONLY(...)

#endif
