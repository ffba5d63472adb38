// System core: time base, event plans, run loop and the glue chips' timing services.
#pragma once

#include <cstdint>

#include "core/options.h"

// ---------------------------------------------------------------------------------------------
// Time base. Every emulation time is a 32-bit cycle count that wraps; two times are compared
// only by the sign of their difference. The helpers do the arithmetic in unsigned so the wrap
// is well defined.

inline int time_diff(int a, int b) { return (int)((uint32_t)a - (uint32_t)b); }
inline int time_add(int a, int d) { return (int)((uint32_t)a + (uint32_t)d); }

extern int cpu_timer;   // absolute time of the next scheduled event
extern int cpu_cycles;  // cycles left until then; the CPU subtracts its time from it

// Now: cpu_timer - cpu_cycles.
inline int time_now() { return time_diff(cpu_timer, cpu_cycles); }

// One entry of an event plan: time in cycles from the plan's start; a null handler ends it.
struct screen_event_struct {
  int time;
  void (*handler)();
};

extern int time_of_next_event;
extern void (*screen_event_vector)();
extern screen_event_struct* screen_event_pointer;
extern int cpu_time_of_start_of_event_plan;

extern int hbl_count;  // scanline events since init_timings; the agenda's clock
extern int cpu_timer_at_start_of_hbl;
extern int cpu_time_of_last_vbl;
extern int time_of_last_vbl_interrupt;
extern int time_of_last_hbl_interrupt;
extern int cpu_time_of_first_mfp_tick;
extern int shifter_cycle_base;
extern bool vbl_pending;
extern bool hbl_pending;

// ---------------------------------------------------------------------------------------------
// Event plans, one per display frequency (0 = 50 Hz, 1 = 60 Hz, 2 = 72 Hz).

constexpr int EVENT_PLAN_50HZ_SIZE = 628;
constexpr int EVENT_PLAN_60HZ_SIZE = 528;
constexpr int EVENT_PLAN_70HZ_SIZE = 1202;

extern screen_event_struct event_plan_50hz[EVENT_PLAN_50HZ_SIZE];
extern screen_event_struct event_plan_60hz[EVENT_PLAN_60HZ_SIZE];
extern screen_event_struct event_plan_70hz[EVENT_PLAN_70HZ_SIZE];
extern screen_event_struct event_plan_boosted_50hz[EVENT_PLAN_50HZ_SIZE];
extern screen_event_struct event_plan_boosted_60hz[EVENT_PLAN_60HZ_SIZE];
extern screen_event_struct event_plan_boosted_70hz[EVENT_PLAN_70HZ_SIZE];

// Entries 0-2 are the normal plans, 4-6 the boosted ones, so event_plan[freq_idx + 4] is the
// boosted plan of a frequency. event_plan_boosted points at entry 4.
extern screen_event_struct* event_plan[8];
extern screen_event_struct** const event_plan_boosted;

extern const int scanline_time_in_cpu_cycles_8mhz[4];  // 512, 508, 224, 128
extern int scanline_time_in_cpu_cycles[4];             // scaled for a boosted CPU clock
extern const int scanlines_above_screen[4];            // 63, 34, 61, 16
extern int scanline_time_in_cpu_cycles_at_start_of_vbl;
extern int cpu_cycles_from_hbl_to_timer_b;  // line start to the timer-B point: 404, 400, 192

extern const int HblJitter[5];
extern const int VblJitter[5];
extern int HblJitterIndex;
extern int VblJitterIndex;

// ---------------------------------------------------------------------------------------------
// Machine-model timing, set by SwitchSTType.

extern int HblTiming;                     // first scanline event of the 50/60 Hz plans
extern double CpuMfpRatio;                // CPU cycles per MFP clock tick
extern uint32_t CpuNormalHz;              // nominal CPU clock of the model
extern uint32_t n_cpu_cycles_per_second;  // clock in use (above CpuNormalHz when boosted)
extern int n_millions_cycles_per_sec;
extern uint32_t new_n_cpu_cycles_per_second;  // requested clock, applied at a frame end; 0: none

// ---------------------------------------------------------------------------------------------
// Run control.

extern int runstate;  // 0 running, 1 stop requested, 2 stopped
extern bool RunWhenStop;
extern uint32_t timer;  // host milliseconds, sampled by the run loop and the frame end

// Frame pacing, in host milliseconds of timeGetTime (compared by signed difference).
extern uint32_t speed_limit_wait_till;       // the next drawn frame is not shown before this
extern uint32_t frame_delay_timeout;         // what the current frame end waits for
extern uint32_t auto_frameskip_target_time;  // where the automatic frame skip aims
extern uint32_t avg_frame_time;              // host time of the last 12 frames (speed display)
extern uint32_t avg_frame_time_timer;
extern int avg_frame_time_counter;
extern int frameskip;        // 1-4 draw every n-th frame, FRAMESKIP_AUTO automatic
extern int frameskip_count;  // frame ends until the next drawn frame
extern int run_speed_ticks_per_second;  // host ms per emulated second, 1000 = real time
extern int fast_forward_max_speed;      // host ms per emulated second in fast forward, 0 none
constexpr int FRAMESKIP_AUTO = 8;

// timing.cpp
void init_timings();
void prepare_next_event();
void prepare_event_again();
// The current plan for a frame start: the boosted one while the CPU clock is raised.
screen_event_struct* current_event_plan_start();

// event_plans.cpp
int draw_routines_init();
void prepare_cpu_boosted_event_plans();

// events.cpp
void event_scanline();
// Plain lines end through a shortcut that leaves the same state as the full path; off, every
// line takes the full path (tests compare the two).
extern bool plain_line_shortcut;
void event_start_vbl();

// frame_end.cpp
void event_vbl_interrupt();

// interrupts.cpp
// Takes the interrupts that are due, then finds the next event again (an interrupt's frame may
// have written to a chip).
void check_for_interrupts_pending();
// The check alone: false when there was nothing to take, so that nothing changed.
bool take_pending_interrupts();
void VBLInterrupt();

// run.cpp
void run();
// Runs the events that are due, each followed by the choice of the next event and the
// interrupt check, until the CPU has cycles to run; true when one of them ended a frame.
bool run_due_events();

// pacing.cpp
// Host ms per frame at the current frequency and run speed: 20 at 50 Hz, 17 at 60, 14 at 72.
uint32_t frame_period_ms();
// The pacing state for a new run: the next drawn frame is due one frame period from now.
void frame_pacing_run_start();

// ---------------------------------------------------------------------------------------------
// Machine models, power-on and reset.

enum { VQ_STE = 0, VQ_STF, VQ_MEGA_ST4, VQ_STF_8MHZ, VQ_STF_ST_MODELS };
extern const char* const st_model_name[VQ_STF_ST_MODELS];

// Flags of reset_st.
constexpr uint32_t RESET_WARM = 1;              // else cold
constexpr uint32_t RESET_NOCHANGESETTINGS = 2;  // cold: pending machine changes stay pending
constexpr uint32_t RESET_NOSTOP = 4;            // a running emulation keeps running
constexpr uint32_t RESET_NOBACKUP = 8;          // no backup of the state before the reset

// models.cpp
// Sets the model's timing (HblTiming, CpuMfpRatio, CpuNormalHz), rebuilds the event plans and
// returns the model.
int SwitchSTType(int model);
// Warns when the loaded TOS does not suit the model (1.05 or lower on an STE, newer elsewhere).
void CheckSTTypeAndTos();

// reset.cpp
void power_on();  // cold start: RAM cleared, every chip reset, CPU at the ROM start
void reset_peripherals(bool cold);  // the chips' reset line; also the RESET instruction
void reset_st(uint32_t flags);  // every reset goes through here
// The cold reset after a double bus error, with a frame of emulated time before the ROM runs
// again. True when the machine faulted again right after the previous one of these: such a run
// of crashes prints its power-on line once.
bool reset_after_double_fault();

// ---------------------------------------------------------------------------------------------
// Agenda: slow device actions timed in scanlines.

// One queued action: handler(param) runs when hbl_count reaches time. A null handler is
// dropped when due.
struct agenda_struct {
  void (*handler)(int);
  int time;
  int param;
};

constexpr int AGENDA_CAPACITY = 32;
constexpr int AGENDA_LIST_LENGTH = 21;

// Sorted latest first: agenda[agenda_length - 1] is the soonest entry.
extern agenda_struct agenda[AGENDA_CAPACITY];
extern int agenda_length;
extern int agenda_next_time;  // the soonest entry's time; hbl_count - 1 while empty
// Handlers that saved states can carry, by index; entry AGENDA_LIST_LENGTH holds the value 1.
extern void (*const agenda_list[AGENDA_LIST_LENGTH + 1])(int);

// agenda.cpp
// Queues handler(param) DELAY (>= 0) scanlines from now; returns the new length. A full queue
// refuses the entry with a message on standard output. Safe from host-port threads.
int agenda_add(void (*handler)(int), int delay, int param);
void agenda_delete(void (*handler)(int));  // every queued entry of that handler
int agenda_get_queue_pos(void (*handler)(int));  // the soonest entry's index, or -1
// Gives the soonest queued entry of handler a new parameter; false when none is queued.
bool agenda_replace_param(void (*handler)(int), int param);
void agenda_clear();  // empties the queue (power-on)
int agenda_list_index(void (*handler)(int));  // its index in agenda_list, or -1
// Runs the entries that have come due; the scanline event calls it after incrementing hbl_count.
void agenda_process();
// The scanline event's test, on hbl_count before its increment: an entry is due now or
// earlier. (Equality alone would strand an entry a port thread added during the test.)
inline bool agenda_due(int hbl) { return agenda_length && time_diff(hbl, agenda_next_time) >= 0; }
// A delay in milliseconds as scanlines of the current line length.
int MILLISECONDS_TO_HBLS(int ms);

// ---------------------------------------------------------------------------------------------
// MFP 68901: GPIP inputs, four timers, the 16-channel interrupt controller and the level-6
// interrupt. Registers at the odd addresses 0xFFFA01 + 2 x index.

enum {
  MFPR_GPIP = 0, MFPR_AER, MFPR_DDR, MFPR_IERA, MFPR_IERB, MFPR_IPRA, MFPR_IPRB, MFPR_ISRA,
  MFPR_ISRB, MFPR_IMRA, MFPR_IMRB, MFPR_VR, MFPR_TACR, MFPR_TBCR, MFPR_TCDCR, MFPR_TADR,
  MFPR_TBDR, MFPR_TCDR, MFPR_TDDR, MFPR_SCR, MFPR_UCR, MFPR_RSR, MFPR_TSR, MFPR_UDR
};

// Interrupt channels (higher is more urgent); A registers hold 8-15, B registers 0-7.
enum {
  MFP_INT_CENTRONICS = 0, MFP_INT_RS232_DCD, MFP_INT_RS232_CTS, MFP_INT_BLITTER, MFP_INT_TIMER_D,
  MFP_INT_TIMER_C, MFP_INT_ACIA, MFP_INT_FDC, MFP_INT_TIMER_B, MFP_INT_SEND_ERROR,
  MFP_INT_SEND_EMPTY, MFP_INT_RECEIVE_ERROR, MFP_INT_RECEIVE_FULL, MFP_INT_TIMER_A,
  MFP_INT_RS232_RING, MFP_INT_MONO_DETECT
};

extern uint8_t mfp_reg[24];
extern uint8_t mfp_gpip_no_interrupt;  // GPIP reset value; bit 7 is the monitor (1 colour)
extern uint8_t mfp_gpip_input_buffer;  // what the CPU wrote for GPIP lines set as outputs
extern const int mfp_gpip_irq[8];      // GPIP line -> channel
extern const int mfp_timer_irq[4];     // timer A-D -> channel
extern bool mfp_interrupt_enabled[16];
extern int mfp_timer_counter[4];  // main counter x 64 (256 = 0x4000); derived on demand
extern int mfp_timer_timeout[4];
extern bool mfp_timer_enabled[4];  // counting in a delay mode with its interrupt enabled
extern int mfp_timer_period[4];    // whole CPU cycles per timeout
extern int mfp_timer_period_fraction[4];          // remainder, thousandths of a cycle
extern int mfp_timer_period_current_fraction[4];  // accumulated remainder
extern bool mfp_timer_period_change[4];           // recompute the period at the next timeout
extern int mfp_timer_prescale[16];  // MFP ticks per count by control value, scaled when boosted
extern const int mfp_timer_8mhz_prescale[16];
extern int mfp_time_of_start_of_last_interrupt[16];
extern int time_of_last_write_to_mfp_reg;
extern int time_of_next_timer_b;  // display-enable point of the current line for timer B
extern void (*const event_mfp_timer_timeout[4])();

// The channels the interrupt check looks at, bit n channel n: in service, or pending and
// unmasked.
inline unsigned mfp_channels_in_play()
{
  return unsigned(mfp_reg[MFPR_ISRA] | (mfp_reg[MFPR_IPRA] & mfp_reg[MFPR_IMRA])) << 8 |
         unsigned(mfp_reg[MFPR_ISRB] | (mfp_reg[MFPR_IPRB] & mfp_reg[MFPR_IMRB]));
}

// mfp.cpp: the register block as the CPU sees it.
// Byte access to 0xFFFA00-0xFFFAFF with the 4-cycle wait (once per word access): even bytes
// and addresses above 0xFFFA3F are bus errors; 0xFFFA31-0xFFFA3F read 0xFF.
uint8_t mfp_io_read_b(uint32_t address);
void mfp_io_write_b(uint32_t address, uint8_t byte);
// One register by index 0-23, without the wait or the address checks.
uint8_t mfp_read_reg(int reg);
void mfp_write_reg(int reg, uint8_t byte);
// Peripheral reset: registers cleared (a warm reset keeps the four timer data registers).
void mfp_reset(bool cold);

// mfp_interrupts.cpp
// A device drives GPIP line BIT; the edge its AER bit selects raises the line's interrupt.
void mfp_gpip_set_bit(int bit, bool level);
// Requests CHANNEL's interrupt at TIME; refused within 20 cycles (68 with SpecificHacks) of
// its last start. Returns whether the pending bit is set afterwards.
bool mfp_set_pending(int channel, int time);
void mfp_interrupt(int channel, int time);  // delivers it to the CPU when allowed
// The priority scan of the interrupt check: may raise one MFP interrupt. False when no
// channel was pending or in service, so that nothing changed.
bool mfp_check_for_interrupts();

// mfp_timers.cpp
void event_timer_a_timeout();
void event_timer_b_timeout();
void event_timer_c_timeout();
void event_timer_d_timeout();
void event_timer_b();  // timer B event count: one display line
// A write to a timer control (12-14) or data (15-18) register; the caller stores it after.
void mfp_set_timer_reg(int reg, uint8_t old_value, uint8_t new_value);
// Brings a running delay-mode timer's counter up to date; returns the MFP ticks elapsed in
// the current prescale cycle (0 for a stopped timer).
int mfp_calc_timer_counter(int timer);
void mfp_init_timers();
void calc_time_of_next_timer_b();
int mfp_get_timer_control_register(int timer);  // TACR, TBCR, TCDCR bits 4-6, bits 0-2

// ---------------------------------------------------------------------------------------------
// ACIA pair (MC6850): keyboard at 0xFFFC00/02, MIDI at 0xFFFC04/06; both interrupt outputs
// drive GPIP 4 (active low).

// 44 bytes, stored whole in saved states.
struct ACIA_STRUCT {
  uint32_t clock_divide;  // control bits 0-1: 1 divide by 16, 2 divide by 64
  uint32_t unused;
  bool rx_irq_enabled;    // control bit 7
  bool rx_not_read;       // a received byte waits in the data register
  uint32_t overrun;       // 0 none, 1 pending, 2 reported
  int32_t tx_flag;        // a transmitted byte has not finished
  bool tx_irq_enabled;    // control bits 5-6 = 01
  uint8_t data;           // received byte
  bool irq;               // this ACIA asserts its IRQ
  int32_t last_tx_write_time;
  int32_t last_rx_read_time;
  // Low-level model (HD6301 core): line state and register images.
  uint8_t LineRxBusy;     // a byte from the keyboard processor is arriving
  uint8_t ByteWaitingRx;  // a byte from the keyboard processor waits
  uint8_t LineTxBusy;     // the line to the keyboard processor carries a byte
  uint8_t ByteWaitingTx;  // a byte from the CPU waits
  uint8_t CR, SR, RDR, TDR;
  uint8_t RDRS, TDRS;     // receive and transmit shift register images

  bool IrqForTx() const { return (CR & 0x60) == 0x20; }
};
static_assert(sizeof(ACIA_STRUCT) == 44, "saved states store an ACIA as 44 bytes");

enum { NUM_ACIA_IKBD = 0, NUM_ACIA_MIDI = 1 };
extern ACIA_STRUCT acia[2];

// acia.cpp
// Scanlines for one byte at a clock divide; MIDI_IN scales by MIDI_in_speed.
int ACIAClockToHBLS(int clock_divide, bool midi_in = false);
void ACIA_Reset(int n, bool cold);
void ACIA_SetControl(int n, uint8_t value);  // a control write that is not a master reset
void agenda_acia_tx_delay_IKBD(int);
void agenda_acia_tx_delay_MIDI(int);
// Byte access to 0xFFFC00-0xFFFCFF with the 6-cycle wait (once per word access, on its even
// byte); addresses other than the four registers read 0xFF and ignore writes.
uint8_t acia_io_read_b(uint32_t address);
void acia_io_write_b(uint32_t address, uint8_t byte);

// ---------------------------------------------------------------------------------------------
// Blitter (STE, Mega ST4): bit-block transfer engine at 0xFF8A00-0xFF8A3F. Its interrupt line
// is MFP GPIP 3, high while a blit runs.

// 104 bytes with natural alignment; saved states store it whole.
struct BLITTER_STRUCT {
  uint16_t HalfToneRAM[16];  // 0xFF8A00-0xFF8A1E
  int16_t SrcXInc;           // bit 0 always 0
  int16_t SrcYInc;
  uint32_t SrcAdr;           // bits 0-23 from the registers, bit 0 clear
  uint16_t EndMask1;         // first word of a line
  uint16_t EndMask2;         // middle words
  uint16_t EndMask3;         // last word
  int16_t DestXInc;
  int16_t DestYInc;
  uint32_t DestAdr;
  uint16_t XCount;           // words per line as programmed; 0 means 65536
  int32_t YCount;            // lines left as the register reads; a written 0 becomes 65536
  uint8_t Hop;               // halftone operation 0-3
  uint8_t Op;                // logic operation 0-15
  int8_t LineNumber;         // halftone line 0-15
  bool Smudge;               // halftone line taken from the skewed source
  bool Hog;                  // the blitter keeps the bus until the end
  uint8_t Skew;              // source shift 0-15
  bool NFSR;                 // no final source read
  bool FXSR;                 // force an extra source read at the start of a line
  uint32_t SrcBuffer;        // the two latest source words
  bool Busy;
  int32_t XCounter;          // words left in the current line, 1-65536
  int32_t YCounter;          // working line counter
  uint16_t Mask;             // end mask of the current word
  bool Last;                 // the current word ends its line
  bool HasBus;               // the blitter owns the bus (the CPU waits)
  int32_t TimeToSwapBus;     // next bus hand-over in shared mode
  bool NeedDestRead;         // every Op but 0, 3, 12 and 15 reads the destination
  int32_t TimeToCheckIrq;    // next interrupt check during a shared-mode blit
};
static_assert(sizeof(BLITTER_STRUCT) == 104, "saved states store the blitter as 104 bytes");
extern BLITTER_STRUCT Blit;

// blitter.cpp: the register file and the blit's own execution loop.
// The register file at 0xFF8A00-0xFF8AFF, byte by byte from the I/O map (STE and Mega ST4;
// a bus error on the other models). 0xFF8A00-0xFF8A39 take only the halves of word writes.
uint8_t Blitter_IO_ReadB(uint32_t address);
void Blitter_IO_WriteB(uint32_t address, uint8_t byte);
// Starts the blit that a busy-bit write requested (after the writing instruction, or from
// MOVEM between its transfers) and runs it.
void Blitter_Start_Now();
// Runs the blit, sharing the bus with the CPU (or hogging it) while events and interrupts go
// on; returns when it ends or a stop is requested.
void Blitter_Draw();
// Goes on with a blit a stop interrupted, exactly where it stood.
void Blitter_Resume();

// blitter_ops.cpp: the word operation and the blitter's bus accesses.
void Blitter_Blit_Word();   // one destination word; ends the line and the blit as due
void Blitter_Start_Line();  // the next line, or the end of the blit
void Blitter_ReadSource(uint32_t address);  // one source word into SrcBuffer, no time charged
// Bus errors of the blitter's own accesses never reach the CPU: reads give 0xFFFF and writes
// are lost. ROM, the first 8 bytes of RAM and unmapped space ignore writes.
uint16_t Blitter_DPeek(uint32_t address);
void Blitter_DPoke(uint32_t address, uint16_t word);

// ---------------------------------------------------------------------------------------------
// Operating-system call intercepts and the extended monitor: what reset and the frame end use.

extern uint32_t os_gemdos_vector;  // TOS's TRAP #1, #13, #14 handlers; power-on clears them
extern uint32_t os_bios_vector;
extern uint32_t os_xbios_vector;
extern int on_rte;            // return-from-exception hook; 0 none
extern int extended_monitor;  // 0 off, 1 armed by a cold reset, 2 TOS patched in this boot
extern uint32_t line_a_base;  // Line-A variables as TOS returned them; 0 until the first patch
extern uint32_t vdi_intout;   // first VDI open-workstation's integer output; 0 until seen
extern int on_rte_interrupt_depth;  // interrupt_depth whose RTE runs the on_rte hook
void intercept_os();  // after every jump, call, return and trap: checks pc
// The address of a trap's function word (past the frame, or the user stack for a trap from
// user mode); *invalid set and mem_len - 128 returned when it and its 16 bytes are not in RAM.
uint32_t get_sp_before_trap(bool* invalid);
void call_a000();  // TOS runs its Line-A initialisation now, then the extended-monitor patch
void extended_monitor_screen_allocated();  // the screen's Malloc returned (RTE hook 4)

// ---------------------------------------------------------------------------------------------
// Emulator detection: what power-on and the frame end use.

extern bool snapshot_loaded;               // a saved state was loaded since power-on
extern bool emudetect_called;              // the handshake happened: the registers answer
extern bool emudetect_write_logs_to_printer;
extern uint8_t emudetect_falcon_mode;      // 0 off, 1 8-bit indexed, 2 16-bit true colour
extern uint8_t emudetect_falcon_mode_size;  // 1 or 2: 320 x size pixels per line
extern bool emudetect_falcon_extra_height;  // 240 Falcon lines with the lower border open
extern uint32_t emudetect_falcon_stpal[256];  // as written: bytes red, green, unused, blue
extern uint32_t emudetect_falcon_pcpal[256];  // the same as host pixels
void emudetect_init();   // both palettes cleared
void emudetect_reset();  // detection ends; the Falcon modes are switched off
// XBIOS 37 with the key in D6 and D7: the detection handshake; true when it answered.
bool emudetect_handshake();
// The register block 0xFFC100-0xFFC1FF and the palette 0xFF9800-0xFF9BFF, once detected.
// A write outside 0xFFC100-0xFFC11F returns false (a bus error); so does a long write that
// is not one of the two commands (it is then split into words).
uint8_t emudetect_io_read_b(uint32_t address);
bool emudetect_io_write_b(uint32_t address, uint8_t byte);
bool emudetect_io_write_l(uint32_t address, uint32_t value);
uint8_t emudetect_palette_read_b(uint32_t address);
void emudetect_palette_write_b(uint32_t address, uint8_t byte);
void emudetect_falcon_palette_convert(int n);
// A disk name an ST program may ask for: a plain file name, nothing that leaves the folder.
bool emudetect_disk_name_ok(const char* name);
// The Falcon screens' renderer, in a scanline renderer's place.
void emudetect_falcon_draw_scanline(int left, int picture, int right, int hscroll);

// ---------------------------------------------------------------------------------------------
// I/O register map 0xFF8000-0xFFFFFF and MMU bank decoding. The six entry points and
// io_word_access are declared in cpu/neighbours.h.

// io_sound.cpp: the STE Microwire interface (data and mask registers are in sound/sound.h).
extern int MicroWire_StartTime;  // cycle time the last transfer started; 0 = none running
// Ends any transfer in progress: at reset and after a state load, whose time base differs.
void microwire_reset();

// mmu.cpp: the remapping while the bank setting differs from the installed RAM.
constexpr uint32_t MMU_NO_RAM = 0xFFFFFE;      // no RAM answers: reads all ones, writes lost
constexpr uint32_t MMU_BEYOND_4MB = 0xFFFFFF;  // past the MMU's reach: bus error or 0
// The offset in the RAM image that a CPU address below 4 MB reaches, or a marker above.
uint32_t mmu_confused_address(uint32_t address);
