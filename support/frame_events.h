// Frame event report of the debug build: the video-related events of the current frame
// (register writes, Shifter tricks, bus waits), one whole frame written out on request.
#pragma once

#include "support/config.h"

#if PLIX_DEBUG_BUILD

struct SFrameEvent {
  int Scanline;
  int Cycle;  // since the start of the scanline
  char Type;  // 'L' and '#' values are decimal in the report, all others hexadecimal
  int Value;
  void Add(int scanline, int cycle, char type, int value)
  {
    Scanline = scanline;
    Cycle = cycle;
    Type = type;
    Value = value;
  }
};

class TFrameEvents {
public:
  static constexpr int MAX_EVENTS = 26880;
  static constexpr const char* REPORT_PATH = "./FrameReport.txt";

  TFrameEvents() { Init(); }
  void Init();
  // Drops the event with a "BRK" trace once the frame holds MAX_EVENTS.
  void Add(int scanline, int cycle, char type, int value);
  // Once per frame, from the Shifter's VBL: advances a requested report, empties the list.
  void Vbl();
  void Report();      // the current frame's events to REPORT_PATH
  void ReportLine();  // the current scanline's events to the trace log
  // The video address at CYCLE of SCANLINE, from the frame's '@' and 'T' events.
  int GetSDP(int cycle, int scanline);

  int ReportCountdown;  // 0 idle, 2 requested, 1 the current frame is reported
  int FrameCounter;     // VBLs since Init
  SFrameEvent Events[MAX_EVENTS];  // event k (from 1) in slot k - 1
  int m_nEvents;
  int Reports;          // reports written, or tried
};

extern TFrameEvents FrameEvents;

// An event at the current scanline and line cycle.
void frame_event(char type, int value);
// The video address at the start of the current scanline: two '@' events at cycle 0, the
// address's high part, then its low word.
void frame_event_line_start();

#define FRAME_EVENT(type, value) frame_event(type, value)
#define FRAME_EVENT_LINE_START() frame_event_line_start()

#else

#define FRAME_EVENT(type, value) ((void)0)
#define FRAME_EVENT_LINE_START() ((void)0)

#endif
