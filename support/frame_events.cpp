// The frame event list: filled by the Shifter and the I/O page as events happen, emptied at
// every VBL. A report is asked for by setting ReportCountdown to 2; the next VBL that closes a
// frame with events arms it and the one after writes that whole frame, one line per scanline.
#include "support/frame_events.h"

#if PLIX_DEBUG_BUILD

#include <cstdio>

#include "core/core.h"
#include "core/options.h"
#include "storage/storage.h"
#include "support/debug.h"
#include "video/video.h"

TFrameEvents FrameEvents;

namespace {

// One cycle:type-value group of the report and the trace.
const char* group_format(char type) { return (type == 'L' || type == '#') ? " %03d:%c%04d" : " %03d:%c%04X"; }

}  // namespace

void frame_event(char type, int value) { FrameEvents.Add(scan_y, shifter_line_cycle(), type, value); }

void frame_event_line_start()
{
  FrameEvents.Add(scan_y, 0, '@', int(shifter_draw_pointer >> 16));
  FrameEvents.Add(scan_y, 0, '@', int(shifter_draw_pointer & 0xFFFF));
}

void TFrameEvents::Init()
{
  ReportCountdown = 0;
  FrameCounter = 0;
  m_nEvents = 0;
  Reports = 0;
}

void TFrameEvents::Add(int scanline, int cycle, char type, int value)
{
  if (m_nEvents >= MAX_EVENTS) {
    TRACE("BRK %s\n", "bad m_nEvents");
    return;
  }
  Events[m_nEvents++].Add(scanline, cycle, type, value);
}

void TFrameEvents::Vbl()
{
  if (Debug.ShifterTricks) {
    TRACE_LOG(LOGSECTION_VIDEO, "VBL %d shifter tricks %X\n", FrameCounter, unsigned(Debug.ShifterTricks));
    Debug.ShifterTricks = 0;
  }
  if (ReportCountdown == 2 && m_nEvents) {
    ReportCountdown = 1;
  } else if (ReportCountdown == 1 && m_nEvents) {
    Report();
    ReportCountdown = 0;
  }
  FrameCounter++;
  m_nEvents = 0;
}

void TFrameEvents::Report()
{
  TRACE("Saving frame events...\n");
  FILE* fp = std::fopen(REPORT_PATH, "w");
  ASSERT(fp);
  Reports++;
  if (!fp) return;
  std::fprintf(fp, "Plixa frame report - %s WS%d\n", st_model_name[VQXOption.STModel % VQ_STF_ST_MODELS],
               int(MMU[MMU_WS][shifter_wake_up_state()]));
  if (!FloppyDrive[0].Empty()) std::fprintf(fp, "Disk A: %s", FloppyDrive[0].DiskName.c_str());
  for (int i = 0; i < m_nEvents; i++) {
    const SFrameEvent& e = Events[i];
    if (i == 0 || e.Scanline != Events[i - 1].Scanline) std::fprintf(fp, "\n%03d -", e.Scanline);
    std::fprintf(fp, group_format(e.Type), e.Cycle, e.Type, e.Value);
  }
  std::fprintf(fp, "\n--");
  std::fclose(fp);
}

void TFrameEvents::ReportLine()
{
  TRACE("Y%d C%d ", scan_y, time_diff(time_now(), cpu_timer_at_start_of_hbl));
  if (m_nEvents) {
    // Back to the event before the line's own, shown too unless it came at the very end of
    // its line.
    int i = m_nEvents - 1;
    while (i > 0 && Events[i].Scanline == scan_y) i--;
    if (Events[i].Cycle > 507) i++;
    for (; i < m_nEvents; i++) TRACE(group_format(Events[i].Type), Events[i].Cycle, Events[i].Type, Events[i].Value);
  }
  TRACE("\n");
}

int TFrameEvents::GetSDP(int cycle, int scanline)
{
  int i = 0;
  while (i < m_nEvents && !(Events[i].Scanline == scanline && Events[i].Type == '@')) i++;
  if (i == m_nEvents) return 0;
  int sdp = Events[i].Value << 16;
  for (i++; i < m_nEvents && !(Events[i].Scanline == scanline && Events[i].Type == '@'); i++) {
  }
  if (i == m_nEvents) return sdp;
  sdp |= Events[i].Value & 0xFFFF;
  int tricks = 0;
  for (; i < m_nEvents && Events[i].Scanline == scanline; i++) {
    if (Events[i].Type == 'T') {
      tricks = Events[i].Value;
      break;
    }
  }
  if (tricks & 1)
    cycle += 52;
  else if (tricks & 0x20000)
    cycle += 48;
  else if (tricks & 0x1000)
    cycle = -1;
  if (cycle > 0) sdp += cycle / 2;
  return sdp & ~1;
}

#endif
