// The glue logic's auto-vectored interrupts: VBL (level 4) and HBL (level 2).
#include "core/core.h"
#include "core/core_internal.h"

#include "support/debug.h"

// Stepped once per line and once per frame by the plan events. (Defining them here also makes
// every link that runs the plan events take this file's interrupt check.)
const int HblJitter[5] = {8, 4, 4, 0, 0};
const int VblJitter[5] = {8, 0, 4, 0, 4};
int HblJitterIndex;
int VblJitterIndex;

namespace {

int sr_mask() { return (sr >> 8) & 7; }
void set_sr_mask(int level) { sr = (uint16_t)((sr & ~0x0700) | (level << 8)); }

}  // namespace

void check_for_interrupts_pending()
{
  take_pending_interrupts();
  prepare_event_again();
}

bool take_pending_interrupts()
{
  // 0x1000/0x2000: the check is delayed by one instruction.
  if (ioaccess & (0x1000 | 0x2000)) return false;
  bool acted = false;
  if (!(ioaccess & 0x800)) acted = mfp_check_for_interrupts();
  if (vbl_pending && sr_mask() < 4) {
    VBLInterrupt();
    acted = true;
  }
  if (hbl_pending && sr_mask() < 2) {
    int now = time_now();
    // The HBL is only taken within the line that raised it; otherwise it waits for a later
    // line.
    // A blit in shared mode checks for interrupts while it holds the bus too: the HBL is
    // taken then like the VBL, and the CPU runs its handler in its next turn.
    if (time_diff(now, cpu_timer_at_start_of_hbl) < scanline_time_in_cpu_cycles_at_start_of_vbl) {
      TRACE_OSD("HBI");
      hbl_pending = false;
      M68000.Unstop();
      time_of_last_hbl_interrupt = now;
      M68000.InstructionTimeRound(56);
      M68000.Interrupt(st_ram_long(0x68));
      M68000.InstructionTime(HblJitter[HblJitterIndex]);
      set_sr_mask(2);
      acted = true;
    } else {
      DEBUG_ONLY(uint32_t vector = st_ram_long(0x68);
                 if (vector < 0xFC0000) TRACE_LOG(LOGSECTION_INTERRUPTS, "no hbl %X\n", vector);)
    }
  }
  return acted;
}

void VBLInterrupt()
{
  ASSERT(vbl_pending);
  vbl_pending = false;
  ASSERT(!vbl_pending);
  M68000.Unstop();
  if (VQXOption.STModel == 0) {
    // The STE's VBL is synchronised to the 10-cycle period of the video clock divider.
    M68000.InstructionTimeRound(0);
    M68000.InstructionTime((time_diff(shifter_cycle_base, time_now()) + 8000000) % 10);
  }
  time_of_last_vbl_interrupt = time_now();
  M68000.InstructionTimeRound(56);
  TRACE_LOG(LOGSECTION_INTERRUPTS, "F%d Cycles %d VBI\n", Shifter.FrameCount,
            time_diff(time_now(), cpu_time_of_last_vbl));
  M68000.Interrupt(st_ram_long(0x70));
  if (VQXOption.STModel != 0 &&
      (time_diff(time_now(), cpu_timer_at_start_of_hbl) <= 131 || !VQXOption.SpecificHacks))
    M68000.InstructionTime(VblJitter[VblJitterIndex]);
  set_sr_mask(4);
}
