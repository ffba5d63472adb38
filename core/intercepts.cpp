// Operating-system call intercepts. The processor calls intercept_os after every jump, call,
// return and trap; when pc has just arrived at one of TOS's trap handlers (learned from the
// first traps into ROM) the call is looked at before TOS runs: GEMDOS goes to the host-folder
// layer, a few BIOS calls are adjusted for host-folder drives, the XBIOS clock can come from
// the host. The extended monitor hangs on the same hook: at the boot's auto-folder search TOS
// is made to run its Line-A initialisation, whose variables are then patched for the larger
// screen, and a bigger screen is allocated through GEMDOS.
#include <ctime>

#include "core/core.h"
#include "cpu/cpu_internal.h"
#include "cpu/line4_internal.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "support/host.h"
#include "video/video.h"

int extended_monitor;
uint32_t line_a_base;
uint32_t vdi_intout;

uint32_t os_gemdos_vector = 0;
uint32_t os_bios_vector = 0;
uint32_t os_xbios_vector = 0;
int on_rte = 0;
int on_rte_interrupt_depth = 0;
uint32_t on_rte_return_address = 0;
int32_t save_r[16] = {};

namespace {

constexpr uint32_t EMU_DETECT_KEY = 0x456D753F;  // "Emu?"

// RAM words and longs of a checked argument block (plain image reads: no bus cycle).
uint16_t ram_w(uint32_t ad) { return m68k_image_w(Mem_End_minus_2 - ad); }
uint32_t ram_l(uint32_t ad) { return m68k_image_l(Mem_End_minus_4 - ad); }
bool in_ram(uint32_t ad, uint32_t n) { return ad < mem_len && n <= mem_len - ad; }

bool at_vector(uint32_t at, uint32_t vector) { return vector != 0 && at == (vector & 0xFFFFFF); }

// The trap returns at once with D0 as its answer.
void return_from_trap() {
  M68000.PerformRte();
  interrupt_depth--;
}

void intercept_gemdos() { plixdos_intercept_trap_1(); }

void intercept_bios() {
  bool invalid = false;
  const uint32_t a = get_sp_before_trap(&invalid);
  if (invalid) return;
  const uint16_t drive = ram_w(a + 2);
  switch (ram_w(a)) {
    case 10:  // Drvmap
      if (os_hdimg_init_vector == 0) hdimg_init_vectors();
      if (disable_input_vbl_count > 30) disable_input_vbl_count = 0;
      plixdos_update_drvbits();
      break;
    case 7:  // Getbpb: TOS answers for drive A
      if (drive > 1 && plixdos_check_mount(drive)) m68k_image_set_w(Mem_End_minus_2 - (a + 2), 0);
      break;
    case 9:  // Mediach: never changed
      if (drive > 1 && plixdos_check_mount(drive)) {
        r[0] = 0;
        return_from_trap();
      }
      break;
  }
}

void intercept_xbios() {
  bool invalid = false;
  const uint32_t a = get_sp_before_trap(&invalid);
  if (invalid) return;
  switch (ram_w(a)) {
    case 37:  // Vsync
      if (uint32_t(r[6]) == EMU_DETECT_KEY && uint32_t(r[7]) == EMU_DETECT_KEY &&
          !VQXOption.StealthMode)
        emudetect_handshake();
      break;
    case 23:  // Gettime
      if (plixdos_intercept_datetime) {
        const time_t now = host_time_of_day();
        struct tm t;
        localtime_r(&now, &t);
        r[0] = int32_t(TMToDOSDateTime(&t));
        return_from_trap();
      }
      break;
  }
}

// Pushes on the supervisor stack with the processor's write checks.
void push_frame_l(uint32_t v) { m68k_push_l(int32_t(v)); }
void push_frame_w(uint16_t v) { m68k_push_w(int16_t(v)); }

}  // namespace

// The stacked status word's S bit tells whether the arguments are on the user stack; the
// address and the 16 bytes the calls read must then lie in RAM.
uint32_t get_sp_before_trap(bool* invalid) {
  const uint32_t sp = uint32_t(r[15]) & 0xFFFFFF;
  uint32_t p = sp + 6;
  if (p < mem_len && !(*(Mem_End_minus_1 - sp) & 0x20)) p = uint32_t(other_sp) & 0xFFFFFF;
  if (!in_ram(p, 16)) {
    if (invalid) *invalid = true;
    return mem_len - 128;
  }
  return p;
}

void intercept_os() {
  const uint32_t at = pc & 0xFFFFFF;
  if (at_vector(at, os_gemdos_vector)) {
    intercept_gemdos();
    ioaccess |= IOACCESS_INTERCEPT_OS;
  } else if (at_vector(at, os_bios_vector)) {
    intercept_bios();
    ioaccess |= IOACCESS_INTERCEPT_OS;
  } else if (at_vector(at, os_xbios_vector)) {
    intercept_xbios();
    ioaccess |= IOACCESS_INTERCEPT_OS;
  }
  if (hdimg_active) hdimg_intercept(pc);
  if (extended_monitor && ir == 0x4E42 && r[0] == 115 && vdi_intout == 0) {
    const uint32_t pb = uint32_t(r[1]) & 0xFFFFFF;
    if (in_ram(pb, 16) && !(pb & 1)) {
      const uint32_t control = ram_l(pb) & 0xFFFFFF;
      if (in_ram(control, 2) && !(control & 1) && ram_w(control) == 1) {
        on_rte = 3;
        on_rte_interrupt_depth = interrupt_depth;
        vdi_intout = ram_l(pb + 12);
      }
    }
    ioaccess |= IOACCESS_INTERCEPT_OS;
  }
}

// A Line-A exception for opcode 0xA000 at address 0, as if the instruction ran there.
void call_a000() {
  on_rte_return_address = (pc & 0xFFFFFF) | pc_high_byte;
  M68000.InstructionTimeRound(0);
  M68000.InstructionTimeRound(30);
  M68000.FetchTiming();
  M68000.InstructionTimeRound(4);
  on_rte = 2;
  m68k_image_set_w(Mem_End_minus_2, 0xA000);
  const uint16_t old_sr = sr;
  if (!(sr & SR_SUPER)) change_to_supervisor_mode();
  push_frame_l(0);
  push_frame_w(old_sr);
  M68000.SetPC(m68k_vector(0x28));
  sr &= uint16_t(~SR_TRACE);
  interrupt_depth++;
  for (int i = 0; i < 16; i++) save_r[i] = r[i];
  on_rte_interrupt_depth = interrupt_depth;
}

void extended_monitor_hack() {
  em_width &= ~15;
  if (line_a_base == 0) {
    line_a_base = uint32_t(r[8]);
    m68k_image_set_l(Mem_End_minus_4, m68k_image_l(Rom_End_minus_4));
    for (int i = 0; i < 15; i++) r[i] = save_r[i];
  }
  const int p = screen_res == 1 ? 2 : em_planes;
  const int h = em_planes == 1 ? 16 : 8;
  const uint32_t la = line_a_base;
  auto poke = [la](int offset, int v) { m68k_dpoke(la + uint32_t(offset), uint16_t(v)); };
  poke(-12, em_width);
  poke(-4, em_height);
  poke(-2, p * em_width / 8);
  poke(2, p * em_width / 8);
  poke(0, p);
  poke(-40, p * em_width * h / 8);
  poke(-44, em_width / 8 - 1);
  poke(-42, em_height / h - 1);
  if (vdi_intout) {
    poke(-692, em_width - 1);
    poke(-690, em_height - 1);
    m68k_dpoke(vdi_intout, uint16_t(em_width - 1));
    m68k_dpoke(vdi_intout + 2, uint16_t(em_height - 1));
    return;
  }
  const uint32_t size = uint32_t(em_width) * uint32_t(em_height) * uint32_t(em_planes) / 8;
  if (size <= 32000) return;
  on_rte = 4;
  on_rte_interrupt_depth = interrupt_depth;
  for (int i = 0; i < 16; i++) save_r[i] = r[i];
  // Room for the base rounded up to 256 bytes.
  push_frame_l(size + 255);
  push_frame_w(72);
  M68000.Interrupt(os_gemdos_vector);
  sr |= SR_IPL;
}

void extended_monitor_screen_allocated() {
  if (r[0] > 0) {
    xbios2 = (uint32_t(r[0]) + 255) & ~255u;
    m68k_image_set_l(Mem_End_minus_4 - 0x44E, xbios2);
    m68k_image_set_l(Mem_End_minus_4 - 0x45E, xbios2);
  }
  for (int i = 0; i < 16; i++) r[i] = save_r[i];
  on_rte = 0;
}
