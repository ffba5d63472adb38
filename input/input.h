// Keyboard processor, input devices and ports: the IKBD (command interpreter or HD6301 core),
// joysticks, mouse, pasting text, and the MIDI, serial and parallel ports.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "support/easystr.h"

#include "support/config.h"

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

// ikbd.cpp, ikbd_commands.cpp, ikbd_clock.cpp: the command interpreter.
// At run start: from the reset vector empties the keyboard buffer, else releases held keys;
// clears pending mouse motion and polls the joysticks.
void ikbd_run_start(bool from_reset);
void IKBD_VBL();             // per-frame clock, joysticks, pointer and modifier keys
void ikbd_reset(bool cold);  // a cold reset also empties the keyboard buffer
void ikbd_set_clock_to_correct_time();  // the clock from the host's local time
bool ikbd_keys_disabled();   // joystick monitoring: host keys do not reach the ST
// Follows a command sequence in the reset window: COUNTER becomes EXPECTED + 1 when it
// equals EXPECTED, else -1.
void ikbd_inc_hack(int& counter, int expected);
extern int ikbd_joy_poll_line, ikbd_key_poll_line, ikbd_mouse_poll_line;

// keyboard_buffer.cpp: everything the keyboard processor sends, paced into the ACIA.
constexpr int KEYBOARD_BUFFER_SIZE = 1024;
extern uint8_t keyboard_buffer[KEYBOARD_BUFFER_SIZE];  // newest at 0, next to send at length-1
extern int keyboard_buffer_length;
void keyboard_buffer_write(uint8_t byte);
void keyboard_buffer_write_n_record(uint8_t byte);  // also into a macro being recorded
void keyboard_buffer_write_string(int byte, ...);   // bytes up to an argument of -1

// ikbd_reports.cpp: mouse and joystick packets of the command interpreter.
// DX, DY host motion; BUTTONS as mousek; STEP_LIMIT the largest step of a relative packet.
void ikbd_mouse_move(int dx, int dy, int buttons, int step_limit);
extern int mousek;  // ST mouse buttons this frame: bit 1 left, bit 0 right

extern int ST_Key_Down[128];           // ST scancode held: 1
void UpdateSTKeys();                   // releases every key marked held
extern int disable_input_vbl_count;    // frames during which host input is held back

// key_tables.cpp: host key codes to ST scancodes.
extern uint8_t key_table[256];  // host key code to ST scancode, 0 unmapped
// Low 16 bits the language (0 English, 1 French, 2 German, 3 Swedish, 4-6 Spanish,
// 7 Italian, 8 Norwegian), high 16 bits the variant (English: 0 UK, 1 US, 2 Australia).
extern uint32_t KeyboardLangID;
extern bool EnableShiftSwitching;
extern bool ShiftSwitchingAvailable;  // the language has shift-switching entries
extern int16_t* shift_key_table[4];   // by ST Shift (bit 0) and Alt (bit 1); null when off

// Win32-style key codes: fake ones above the host key codes in use, the others the host key
// codes of their keysyms (set by UNIX_get_fake_VKs).
constexpr uint8_t VK_LBUTTON = 240, VK_RBUTTON = 241, VK_MBUTTON = 242, VK_SHIFT = 243,
                  VK_CONTROL = 244, VK_MENU = 245, VK_SCROLL = 246, VK_NUMLOCK = 247;
extern uint8_t VK_F11, VK_F12, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_TAB, VK_LSHIFT,
    VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, Key_Pause;

// The host keyboard mapping the tables are built from. The X11 side installs the display's;
// without one every keysym maps to key code 0.
struct TKeyboardMapping {
  int (*KeysymToKeycode)(uint32_t keysym);  // 0 when the keyboard lacks it
  uint32_t (*UnshiftedKeysym)(int keycode);  // 0 for none
};
extern TKeyboardMapping HostKeyboardMapping;
// keyboard_mapping_x11.cpp: installs the mapping of an open X display (null: none). The
// main window calls it before UNIX_get_fake_VKs and InitKeyTable.
struct _XDisplay;
void HostKeyboardMappingFromDisplay(_XDisplay* display);

void UNIX_get_fake_VKs();
void InitKeyTable();
void DestroyKeyTable();
// Characters of CHARS (Latin-1 keysyms) to one scancode each, given after CHARS.
void SetSTKeys(const char* chars, int scancode, ...);
void SetSTKey(uint32_t keysym, uint8_t scancode, bool overwrite);
// A host key event: KEYCODE the host key code, UP a release; SOURCE 0 the window, 1 or 2 the
// shortcuts and the modifier resynchronisation (the same effect), with 8 added the key's own
// scancode without shift switching.
void HandleKeyPress(unsigned int keycode, bool up, int source);

// tos_keys.cpp: the loaded TOS's own keyboard tables.
// Offsets in the TOS image of its unshifted and shifted tables; false when it has none.
bool GetTOSKeyTableAddresses(uint32_t* unshifted, uint32_t* shifted);
// Entries ST character << 16 | modifiers << 8 | scancode (modifiers bit 0 Shift, bit 1 Alt)
// of every character the TOS can type.
template <typename T> class DynamicArray;
void GetAvailablePressChars(DynamicArray<uint32_t>* chars);

// shift_switching.cpp: host key combinations typed as the ST's own.
void AddToShiftSwitchTable(int state, uint32_t keysym, uint8_t st_modifiers, uint8_t scancode);
// The switched scancode of a key (0 none), with the modifier changes noted in SAVED[3].
void HandleShiftSwitching(unsigned int keycode, bool up, uint8_t& scancode, int* saved);
void ShiftSwitchChangeModifiers(bool shift, bool alt, int* saved);
void ShiftSwitchRestoreModifiers(int* saved);

// Host pointer, as the main window (or a test) reports it; IKBD_VBL reads it while the
// pointer is captured.
void HostKeyEvent(unsigned int keycode, bool up);  // a host key went down or up
void HostPointerMoved(int x, int y);         // position in the window
void HostMouseButton(int button, bool down);  // 0 left, 1 right
// The ST has seen BUTTONS (as mousek) down: the presses held for it among them end.
void HostMouseButtonsShown(int buttons);
void HostMouseForgetPresses();  // presses the ST has not seen yet are dropped
extern int host_pointer_x, host_pointer_y;
extern bool host_mouse_button[2];
extern bool host_mouse_press_held[2];  // pressed since the ST last saw that button down
extern int mouse_speed;  // percent x 10: 10 moves the ST mouse as far as the host pointer

// The low-level keyboard processor: an HD6301 running the keyboard ROM.
class THD6301 {
public:
  bool Initialised = false;  // the last Init loaded the ROM image
  bool Crashed = false;      // the core stopped; the command interpreter serves the ACIA
  // The IKBD command the debug build's tracer follows (-1 none), and its parameters.
  int16_t CurrentCommand = -1;
  uint8_t LastCommand = 255;
  uint8_t CurrentParameter = 0;
  uint8_t nParameters = 0;
  uint8_t Parameters[6] = {};
  uint8_t CustomProgram = 0;  // 0 none, 1 loading, 2 CUSTOM_PROGRAM_LOADED, 3 running
  int16_t FrameMouseDX = 0, FrameMouseDY = 0;  // this frame's host mouse motion

  ~THD6301();
  // Loads "HD6301V1ST.img" from the program folder into the core's memory; sets or clears
  // Initialised and VQXConfig.HD6301RomOk. Without the file it prints why and frees the core.
  void Init();
  void ResetChip(int cold);
  void ResetProgram();  // forgets the command being followed
  // A byte written to the keyboard ACIA: the line turns busy and the byte reaches the core
  // through agenda_ikbd_process some scanlines later.
  void ReceiveByte(uint8_t byte);
#if PLIX_DEBUG_BUILD
  void InterpretCommand(uint8_t byte);  // traces the IKBD commands the core receives
  void ReportCommand();
#endif
};
extern THD6301 HD6301;
constexpr uint8_t CUSTOM_PROGRAM_LOADED = 2;
constexpr int HD6301_ROM_CHECKSUM = 451175;  // byte sum of the keyboard ROM

extern "C" {
uint8_t* hd6301_init();  // the core's 64 KB, allocated on the first call; null on failure
void hd6301_destroy();
void hd6301_reset(int cold);
// Runs the core for a cycle budget; the cycles run, or -1 once it has crashed.
int hd6301_run_cycles(int cycles);
void hd6301_transmit_byte(int byte);  // a byte from the ACIA into the core's receiver
// Copies the core's 177-byte state to (save set) or from BUFFER; 177, or 0 without the core.
int hd6301_load_save(int save, uint8_t* buffer);
}
constexpr int HD6301_SNAPSHOT_BYTES = 177;
extern int hd6301_completed_transmission_to_MC6850;  // the ACIA took the core's byte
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

// One ST port's connection to host devices. The fields are what the settings hold.
class TPortIO;
class CircularBuffer;
class TSTPort {
public:
  TSTPort();
  ~TSTPort();
  TSTPort(const TSTPort&) = delete;
  TSTPort& operator=(const TSTPort&) = delete;

  int Type = 0;            // PORTTYPE_*
  EasyStr PortDev[5];      // host devices: serial, parallel, MIDI, other, output pipe
  EasyStr PipeInput;       // the named pipe read with PORTTYPE_PIPES
  EasyStr File;            // the output file of PORTTYPE_FILE
  bool AllowIO[5][2];      // per host device: [0] output, [1] input allowed

  // Closes the port and opens its outlet; false when a host device could not be opened (or
  // the output file could not), with an alert naming it when ALERT is set.
  bool Create(EasyStr& error_text, EasyStr& error_title, bool alert);
  void Close();
  bool IsOpen();          // any outlet open: host device or pipe, file, loopback
  bool IsPCPort();        // a host device is open
  // Sends a byte to every outlet; false when the host device or loopback ring lost a byte.
  bool OutputByte(uint8_t byte);
  bool AreBytesToOutput();
  bool AreBytesToRead();
  bool AreBytesToCome() { return AreBytesToRead(); }
  uint8_t ReadByte();     // the current input byte, 0 when none
  void NextByte();        // advance the input read position
  void StartOutput();
  void StopOutput();
  void StartInput();
  void StopInput();
  void Reset();           // empties the loopback ring
  void SetupCOM(int baud, bool xon_xoff, int rts_cts, int dtr, bool parity, uint8_t parity_type,
                uint8_t stop_bits, uint8_t data_bits);
  int GetModemFlags();
  bool SetDTR(bool active);
  bool SetRTS(bool active);
  bool StartBreak();
  bool EndBreak();

  // Run on the emulation thread at a scanline's end for what the host threads flagged.
  void Attend();

  TPortIO* PCPort = nullptr;         // the device for output, or for both directions
  TPortIO* PCPortIn = nullptr;       // the input pipe of PORTTYPE_PIPES
  FILE* f = nullptr;                 // PORTTYPE_FILE
  CircularBuffer* LoopBuf = nullptr;  // PORTTYPE_LOOP
  int Index = 0;                     // 0 MIDI, 1 parallel, 2 serial
};
extern TSTPort STPort[3];  // 0 MIDI, 1 parallel, 2 serial

enum { PORTTYPE_NONE = 0, PORTTYPE_MIDI = 1, PORTTYPE_PARALLEL = 2, PORTTYPE_COM = 3,
       PORTTYPE_FILE = 4, PORTTYPE_LOOP = 5, PORTTYPE_PIPES = 6, PORTTYPE_OTHER = 101 };
int GetPortIOType(int type);  // the host device index of a port type, -1 none

void PortsRunStart();  // un-pause the ports' host I/O, re-apply the serial line
void PortsRunEnd();    // pause it
void PortsOpenAll();   // after the settings load, with alerts
void XGUIUpdatePortDisplay();  // the options window shows every port as it now is
void UpdateCentronicsBusyBit();  // GPIP 0 from the parallel port's state
// Once per scanline: acts on what the host threads have flagged (bytes arrived, output
// drained, a device lost).
extern std::atomic<bool> ports_attention;  // set by the host threads
void ports_attend();
inline void ports_scanline_end()
{
  if (ports_attention.load(std::memory_order_acquire)) ports_attend();
}
// The message box the ports report a device that failed or went away with.
extern int (*port_alert)(const char* text, const char* title, unsigned int flags);
void MidiInBufNotEmpty();
void SerialInBufNotEmpty();
void ParallelInputNotify();
void ParallelOutputNotify();
int MidiGetStatusNumParams(uint8_t status);
extern bool UpdateBaud;  // the host line needs new settings before the next byte moves
extern int MIDI_in_speed;  // percent

// Joysticks, mouse and paste -------------------------------------------------------------------

// Host joysticks (Linux joystick devices), read once a frame into calibrated positions.
struct JoystickInfo {
  uint32_t AxisLow[6], AxisHigh[6], AxisCentre[6], AxisSpan[6];  // X, Y, Z, R, U, V
  bool AxisPresent[7];  // [6]: the hat (POV) is present
  int32_t NumButtons = -1;  // -1: learn the counts from the device at the next open
  bool On = false;
  bool LegacyDriver = false;  // only the old 12-byte records
  EasyStr DeviceFile;
  int DeviceHandle = -1;
  uint32_t AxisDeadZone[6];  // percent of half the travel
  uint32_t Range = 65535;    // full scale when the axes are reset
};
struct JOYINFOEX {
  uint32_t dwSize, dwFlags;
  uint32_t dwXpos, dwYpos, dwZpos, dwRpos, dwUpos, dwVpos;
  uint32_t dwButtons;  // bit b: button b held
  uint32_t dwButtonNumber;
  uint32_t dwPOV;  // hundredths of a degree; above 65534 centred
};
constexpr int MAX_PC_JOYS = 8;
extern JoystickInfo JoyInfo[MAX_PC_JOYS];
extern JOYINFOEX JoyPos[MAX_PC_JOYS];
extern bool JoyExists[MAX_PC_JOYS];
extern int NumJoysticks;
extern bool DisablePCJoysticks;  // command line NOPCJOYSTICKS: no device is opened

// The device calls of the joystick reader; tests feed it through stand-ins.
struct TJoystickDeviceCalls {
  int (*Open)(const char* path, int flags);
  int (*Ioctl)(int fd, unsigned long request, void* arg);
  long (*Read)(int fd, void* buf, unsigned long count);
  int (*Close)(int fd);
};
extern TJoystickDeviceCalls joy_device_calls;
extern const TJoystickDeviceCalls joy_device_calls_system;

// joystick_host.cpp
void InitJoysticks(int mode);  // 2: host joysticks disabled
int XOpenJoystick(int n);      // the new NumJoysticks when it opened
void XCloseJoystick(int n);
void FreeJoysticks();
void JoyGetPoses();  // one read per open device
void JoyInitAxisRange(int n);
void JoyInitCalibration(int n);
void JoyPosReset(int n);
uint32_t GetAxisPosition(int axis, const JOYINFOEX* pos);

// One ST stick's bindings (28 words, as the settings store them).
struct TJoystick {
  TJoystick();
  int32_t ToggleKey = 0;  // 0 off, 1 on, else a host key whose toggle state switches it
  int32_t DirID[6];       // up, down, left, right, fire, autofire
  int32_t AnyFireOnJoy = 0;  // host joystick + 1 whose unbound buttons fire too
  int32_t AutoFireSpeed = 0;  // half-period in frames, 0 off
  int32_t DeadZone = 50;
  int32_t JagDirID[17];
  int32_t Type = 0;  // 1: Jaguar pad
};
static_assert(sizeof(TJoystick) == 28 * 4, "the settings store a binding as 28 words");
// Sticks: 0 port 0 (mouse port), 1 port 1, 2-3 STE port A, 4-5 STE port B, 6-7 parallel port.
extern TJoystick Joy[8];
extern TJoystick JoySetup[3][8];
extern uint8_t stick[8];  // bits 0-3 up, down, left, right; 7 fire; parallel sticks: 4 active
extern uint32_t JoyAnyButtonMask[MAX_PC_JOYS];
extern int AutoFireCount[8];
extern uint16_t paddles_ReadMask;  // last value written to the STE joystick output register

// joystick_mapping.cpp
bool IsToggled(int stick);
bool IsJoyActive(int stick);
void joy_read_buttons();         // fire bits (bit 7) of every stick
uint8_t joy_get_pos(int stick);  // directions of this frame with the fire bit
bool joy_is_key_used(uint8_t keycode);
void CreateJoyAnyButtonMasks();
void SetJoyToDefaults(int record, int preset);
uint32_t GetJagPadDown(int stick, uint32_t mask);
uint32_t ReadJagPad(int stick);
// STE joystick-port registers 0xFF9200-0xFF9223; sets *bus_error for addresses it does not know.
uint8_t JoyReadSTEAddress(uint32_t address, bool* bus_error);

// dir_id.cpp: 16-bit direction IDs of keys, mouse buttons, joystick axes, hats and buttons.
constexpr int DIRID_NONE = 0xFFFF;
bool IsDirIDPressed(int id, int dead_zone, bool skip_claimed, bool pov_diagonals);
// ID is one of the codes above (none, a key, a mouse input, a joystick input in range).
bool DirIDValid(int id);
EasyStr DirID_to_text(int id, bool st_names);
void init_DirID_to_text();
void set_KeyboardButtonName(int keysym, ...);  // keysym, name pairs ended by -1
extern EasyStr KeyboardButtonName[256];

extern int mouse_move_since_last_interrupt_x, mouse_move_since_last_interrupt_y;
extern bool mouse_change_since_last_interrupt;

// paste.cpp
void PasteVBL();  // types the next character of a paste
// 0 toggles, 1 starts, 2 cancels a paste.
void PasteIntoSTAction(int action);
class EasyStr;
extern EasyStr PasteText;  // text still to type; the main window fills it from the selection
extern int PasteVBLCount, PasteSpeed;  // frames to the next character, frames per character
extern const uint8_t PCCharToSTChar[128];  // Latin-1 0x80-0xFF to the ST set, 0 none
