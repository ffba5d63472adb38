// Keyboard processor, input devices and ports: the IKBD (command interpreter or HD6301 core),
// joysticks, mouse, pasting text, and the MIDI, serial and parallel ports.
#pragma once

#include <cstdint>

// Keyboard processor --------------------------------------------------------------------------

// The high-level keyboard processor's whole state, saved as one 296-byte block.
struct IKBD_STRUCT {
  int command_read_count;  // parameter bytes still expected; 0: the next byte is a command
  int parameters_read;
  uint8_t command;         // 0x50 while a memory load streams data
  uint8_t parameters[8];
  uint8_t button_action_byte;
  int mouse_report_mode;   // 8 relative, 9 absolute, 10 keycode, 18 off
  int joystick_mode;       // 20 event, 21 interrogation, 25 keycode, 26 off, 100/101 monitoring
  int abs_max_x, abs_max_y;
  int keycode_delta_x, keycode_delta_y;
  int threshold_x, threshold_y;
  int scale_x, scale_y;
  int abs_x, abs_y;
  bool y_origin_bottom;
  bool output_paused;
  int monitor_rate;
  uint8_t clock[6];        // BCD: year, month, day, hour, minute, second
  int keycode_params[6];   // RX, RY, TX, TY, VX, VY in tenths of a second
  uint32_t keycode_press_time[2];   // host ms, horizontal and vertical
  uint32_t keycode_repeat_time[2];
  bool port0_is_joystick;
  int abs_button_events;   // 1 right down, 2 right up, 4 left down, 8 left up
  bool reset_pending;      // inside the 50 ms after a warm reset
  int reset_sequence[4];
  int clock_frame_count;
  uint16_t load_address;
  uint8_t ram[128];        // internal RAM 0x80-0xFF
  int joy_report_index, abs_report_index;  // unsent packet in the output buffer, -1 none
};
static_assert(sizeof(IKBD_STRUCT) == 296, "saved states store the record as 296 bytes");
extern IKBD_STRUCT ikbd;

// At run start: from the reset vector empties the keyboard buffer, else releases held keys;
// clears pending mouse motion and polls the joysticks.
void ikbd_run_start(bool from_reset);
void IKBD_VBL();             // per-frame clock, poll lines and reports
void ikbd_reset(bool cold);  // a cold reset also empties the keyboard buffer
extern int ikbd_joy_poll_line, ikbd_key_poll_line, ikbd_mouse_poll_line;

extern uint8_t keyboard_buffer[1024];  // bytes waiting to go to the keyboard ACIA
extern int keyboard_buffer_length;
extern int ST_Key_Down[128];           // ST scancode held: 1
void UpdateSTKeys();                   // releases every key marked held
extern int disable_input_vbl_count;    // frames during which host input is held back

// The low-level keyboard processor: an HD6301 running the keyboard ROM.
class THD6301 {
public:
  bool Crashed = false;

  void ResetChip(int cold);
  // A byte written to the keyboard ACIA: the line turns busy and the byte reaches the core
  // through agenda_ikbd_process some scanlines later.
  void ReceiveByte(uint8_t byte);
};
extern THD6301 HD6301;

// Runs the core for a cycle budget; the cycles run, 0 once it has crashed.
int hd6301_run_cycles(int cycles);
// Copies the core's 177-byte state to (save set) or from BUFFER; 177, or 0 without the core.
int hd6301_load_save(int save, uint8_t* buffer);
// The core's printf-style note and assertion writer; never null.
extern void (*hd6301_trace)(const char* fmt, ...);

// Agenda handlers of this subsystem.
void agenda_serial_sent_byte(int);
void agenda_serial_break_boundary(int);
void agenda_serial_loopback_byte(int);
void agenda_serial_replace(int);
void agenda_midi_replace(int);
void agenda_check_centronics_interrupt(int);
void agenda_ikbd_process(int byte);
void agenda_keyboard_reset(int);
void ikbd_send_joystick_message(int);
void ikbd_report_abs_mouse(int);
void agenda_keyboard_replace(int);

// MFP serial port and the ST ports ----------------------------------------------------------

// USART registers 19 (SCR) to 23 (UDR) of the MFP.
uint8_t RS232_ReadReg(int reg);
void RS232_WriteReg(int reg, uint8_t byte);
void RS232_CalculateBaud(bool div16, uint8_t timer_d_control, bool set_host);
void RS232_VBL(int);  // modem lines into GPIP: CTS 2, DCD 1, RI 6, active low
extern uint8_t rs232_recv_byte, rs232_recv_overrun;
extern int rs232_bits_per_word, rs232_hbls_per_word;

// One ST port's connection to host devices.
class TSTPort {
public:
  bool IsOpen();          // any outlet open: MIDI device, host device or pipe, file, loopback
  bool AreBytesToCome();  // an input byte is waiting
  uint8_t ReadByte();     // the current input byte, 0 when none
  void NextByte();        // advance the input read position
  // Sends a byte to the outlets; false when a loopback byte was lost, true with no outlet.
  bool OutputByte(uint8_t byte);
  void SetDTR(bool active);
  void SetRTS(bool active);
  void Reset();           // empties the MIDI objects and the loopback buffer
};
extern TSTPort STPort[3];  // 0 MIDI, 1 parallel, 2 serial

void PortsRunStart();  // un-pause the ports' host I/O
void PortsRunEnd();    // pause it
void UpdateCentronicsBusyBit();  // GPIP 0 from the parallel port's state
extern int MIDI_in_speed;  // percent

// Joysticks, mouse and paste -------------------------------------------------------------------

void JoyGetPoses();  // polls the host joysticks once
// STE joystick-port registers 0xFF9200-0xFF9223; sets *bus_error for addresses it does not know.
uint8_t JoyReadSTEAddress(uint32_t address, bool* bus_error);
extern uint16_t paddles_ReadMask;  // last value written to the STE joystick output register
extern uint8_t stick[8];  // 6, 7: parallel-port sticks (bit 4 active, 0-3 directions, 7 fire)

extern int mouse_move_since_last_interrupt_x, mouse_move_since_last_interrupt_y;
extern bool mouse_change_since_last_interrupt;

void PasteVBL();  // types the next character of a paste
// 0 toggles, 1 starts, 2 cancels a paste.
void PasteIntoSTAction(int action);
