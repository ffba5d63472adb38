// Power-on and reset. A cold start clears RAM and every chip and starts the CPU at the ROM; a
// warm reset (the ST's reset button, or the RESET instruction for the chips alone) pulls the
// chips' reset line and restarts the CPU from the reset vector in RAM, which TOS copied there.
#include "core/core.h"
#include "core/core_internal.h"

#include <csetjmp>
#include <cstdio>

#include "support/debug.h"

namespace {

// Power-on palette: TOS 1.06 and later come up with a white background, older ones grey.
uint16_t power_on_background()
{
  if (tos_version > 0x104) return 0xFFF;
  if (tos_version) return 0x777;
  return 0;
}

// Code fetched from the palette registers reads this copy: the word at 0xFF8240 + 2i lies at
// byte offset 0x4E - 2i, in host order.
void refresh_palette_exec_mem()
{
  for (int i = 0; i < 16; i++) std::memcpy(palette_exec_mem + 0x4E - 2 * i, &STpal[i], 2);
}

// The reset vector (stack pointer and PC) from the first 8 ROM bytes to RAM 0-7.
void copy_rom_vectors_to_ram()
{
  if (!Mem || !Rom_End_minus_1 || mem_len < 8) return;
  for (int i = 0; i < 8; i++) Mem_End_minus_1[-i] = Rom_End_minus_1[-i];
}

void power_on_floppy()
{
  WD1772.STR = 4;
  WD1772.TR = 0;
  WD1772.SR = 0;
  WD1772.DR = 0;
  for (int d = 0; d < 2; d++) {
    floppy_head_track[d] = 0;
    SF314[d].Id = (uint8_t)d;
    SF314[d].MotorOn = false;
  }
  floppy_irq_flag = 0;
  fdc_spinning_up = 0;
  floppy_type1_command_active = 2;
  Dma.MCR = 0;
}

// Which monitor the glue sees decides the start-up frequency: colour at 60 Hz until TOS picks
// 50 Hz, monochrome at 72 Hz.
void reset_monitor()
{
  if (extended_monitor) {
    screen_res = em_planes == 1 ? 2 : 0;
    shifter_freq = 50;
  } else if (mfp_gpip_no_interrupt & 0x80) {
    screen_res = 0;
    shifter_freq = 60;
  } else {
    screen_res = 2;
    shifter_freq = 72;
  }
  shifter_freq_idx = shifter_freq == 50 ? 0 : shifter_freq == 60 ? 1 : 2;
}

void reset_dma_sound()
{
  dma_sound_control = 0;
  dma_sound_start = dma_sound_end = 0;
  next_dma_sound_start = next_dma_sound_end = 0;
  dma_sound_fetch_address = 0;
  dma_sound_internal_buf_len = 0;  // the FIFO is empty again
  dma_sound_output_countdown = 0;
  dma_sound_samples_countdown = 0;
  dma_sound_mode = 0x80;
  dma_sound_freq = dma_sound_mode_to_freq[0];
  dma_sound_last_word = 0x8080;
  MicroWire_Mask = 0x07FF;
  MicroWire_Data = 0;
  dma_sound_volume = 40;
  dma_sound_l_volume = dma_sound_r_volume = 20;
  dma_sound_l_top_val = dma_sound_r_top_val = 128;
  dma_sound_mixer = 1;
  dma_sound_bass = dma_sound_treble = 6;
}

// The reset PC from RAM. A vector into the I/O page can fault while the queue is filled; the
// 68000 would halt on that double fault, so the machine restarts at the ROM instead.
void set_pc_from_reset_vector()
{
  jmp_buf* previous = pJmpBuf;
  jmp_buf jb;
  pJmpBuf = &jb;
  if (setjmp(jb) == 0)
    M68000.SetPC(st_ram_long(4));
  else
    M68000.SetPC(rom_addr);
  pJmpBuf = previous;
}

// Set while a double fault resets the machine: this power-on is one of a run of crashes.
bool crash_reset_running = false;
bool crash_reset_repeated = false;
// The last power-on was a crash reset.
bool crash_reset_last = false;

}  // namespace

void power_on()
{
  crash_reset_last = crash_reset_running;
  if (Mem) std::memset(Mem + MEM_EXTRA_BYTES, 0, mem_len);
  on_rte = 0;
  on_rte_interrupt_depth = 0;  // line F arms its hook without a depth of its own
  M68000.SetPC(rom_addr);
  for (int i = 0; i < 16; i++) r[i] = 0;
  other_sp = 0;
  ioaccess = 0;

  xbios2 = mem_len - 0x8000;
  if (extended_monitor) {
    int64_t screen_bytes = (int64_t)em_width * em_height * em_planes / 8;
    xbios2 = screen_bytes >= (int64_t)mem_len ? 0 : (uint32_t)(mem_len - screen_bytes);
  }

  for (int i = 0; i < 16; i++) STpal[i] = 0;
  STpal[0] = power_on_background();
  refresh_palette_exec_mem();
  palette_convert_all();

  if (!crash_reset_repeated) printf("************************* Power On ************************\n");
  osd_init_run(false);
  mixed_output = 0;
  for (int d = 0; d < 2; d++) {
    floppy_mediach[d] = 0;
    floppy_mediach_seen[d] = false;
    floppy_mediach_waited[d] = 0;
  }
  os_gemdos_vector = os_bios_vector = os_xbios_vector = 0;
  plixdos_reset();
  interrupt_depth = 0;
  hbl_count = 0;
  agenda_clear();

  copy_rom_vectors_to_ram();
  sr = 0x2700;
  emudetect_reset();
  snapshot_loaded = false;

  power_on_floppy();
  psg_reg_select = 0;
  psg_reg_data = 0;

  SwitchSTType(VQXOption.STModel);
  for (int reg = MFPR_TADR; reg <= MFPR_TDDR; reg++) mfp_reg[reg] = 0;
  hdimg_reset();
  reset_peripherals(true);
  init_screen();
  init_timings();
  hbl_pending = false;
  disable_input_vbl_count = 150;
}

void reset_peripherals(bool cold)
{
  reset_monitor();
  TRACE_LOG(LOGSECTION_RESET, cold ? "Reset peripherals (cold)\n" : "Reset peripherals (warm)\n");

  M68000.Reset(cold);
  Shifter.Reset(cold);
  WD1772.Reset(cold);
  if (cold) HblJitterIndex = VblJitterIndex = 0;

  shifter_hscroll = 0;
  shifter_hscroll_extra_fetch = false;
  shifter_first_draw_line = 0;
  shifter_last_draw_line = shifter_y;
  cpu_cycles_from_hbl_to_timer_b = timer_b_point_for_freq(shifter_freq);
  vbl_pending = false;
  // A transfer in progress is dropped with the chip's FIFO.
  Dma.Request = false;
  Dma.Fifo_idx = 0;
  Dma.ByteCount = 0;

  mfp_reset(cold);
  reset_dma_sound();
  microwire_reset();

  if (cold) ACIA_Reset(NUM_ACIA_IKBD, true);
  ikbd_reset(true);
  HD6301.ResetChip(cold);
  if (cold) {
    keyboard_buffer_length = 0;
    ACIA_Reset(NUM_ACIA_MIDI, true);
  }

  for (int i = 0; i < 3; i++) STPort[i].Reset();
  for (int i = 0; i < 16; i++) psg_reg[i] = 0;
  psg_reg[14] = 0xFF;
  RS232_CalculateBaud((mfp_reg[MFPR_UCR] & 0x80) != 0, (uint8_t)mfp_get_timer_control_register(3),
                      true);
  RS232_VBL(0);

  std::memset(static_cast<void*>(&Blit), 0, sizeof(Blit));
  cpu_stopped = false;
  M68000.ReadBeforeWrite = false;
  // Before the first time-base start (a bare processor test) there is no plan to reschedule.
  if (runstate == 0 && screen_event_pointer) prepare_event_again();
}

bool reset_after_double_fault()
{
  // Emulated time each crash reset lets pass before the ROM runs again: more than a frame.
  const int wait = int(n_cpu_cycles_per_second / 40);
  const int64_t since_reset = int64_t(hbl_count) * scanline_time_in_cpu_cycles[shifter_freq_idx];
  const bool again = crash_reset_last && since_reset < 2 * int64_t(wait);
  crash_reset_running = true;
  crash_reset_repeated = again;
  reset_st(RESET_NOSTOP | RESET_NOBACKUP);
  crash_reset_running = crash_reset_repeated = false;
  cpu_cycles -= wait;
  return again;
}

void reset_st(uint32_t flags)
{
  prefetched_2 = false;
  if (runstate == 0 && !(flags & RESET_NOSTOP)) runstate = 1;
  if (!(flags & RESET_NOBACKUP)) GUISaveResetBackup();

  if (flags & RESET_WARM) {
    reset_peripherals(false);
    plixdos_set_drive_reset();
    set_pc_from_reset_vector();
    if (runstate == 2) {
      // Stopped: show that the picture has gone, as the screen base is lost.
      uint32_t base = xbios2;
      xbios2 = 0;
      draw_end();
      draw(false);
      xbios2 = base;
    }
  } else {
    if (!(flags & RESET_NOCHANGESETTINGS)) GUIColdResetChangeSettings();
    power_on();
    palette_convert_all();
    if (ResChangeResize) PlixWinResize(0, 0);
    draw_end();
    draw(true);
  }

  shifter_freq_at_start_of_vbl = shifter_freq;
  PasteIntoSTAction(2);
  CheckResetIcon();
  CheckResetDisplay(false);
  line_a_base = 0;
  vdi_intout = 0;
  aes_calls_since_reset = 0;
  if (extended_monitor) extended_monitor = 1;
}
