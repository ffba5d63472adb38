// The keyboard processor (IKBD), high-level model: a 6301 in the keyboard that talks to the
// ST over a 7812.5 baud serial line through the keyboard ACIA.
//
// CPU writes to the ACIA's data register reach agenda_ikbd_process a byte time later; the
// interpreter (ikbd_commands.cpp) answers through the keyboard buffer, which paces its bytes
// back into the ACIA (keyboard_buffer.cpp). With the low-level model the bytes go to the
// HD6301 core instead, and only the buffer is shared.
#include "input/ikbd_internal.h"

#include <cstring>

#include "support/debug.h"
#include "video/video.h"

IKBD_STRUCT ikbd = {};
int ikbd_joy_poll_line = 0, ikbd_key_poll_line = 0, ikbd_mouse_poll_line = 0;
int ST_Key_Down[128] = {};
int disable_input_vbl_count = 0;

bool ikbd_keys_disabled() { return ikbd.joystick_mode >= 100; }

void ikbd_inc_hack(int& counter, int expected)
{
  if (!ikbd.reset_pending) return;
  counter = counter == expected ? expected + 1 : -1;
}

namespace {

// The byte came from the CPU to the HD6301 core: the ACIA's transmitter is free again.
void pass_to_hd6301(uint8_t byte)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  a.SR |= 0x02;
  if (a.IrqForTx()) {
    a.SR |= 0x80;
    mfp_gpip_set_bit(4, false);
  }
  a.LineTxBusy = 0;
  if (a.ByteWaitingTx) {
    a.ByteWaitingTx = 0;
    HD6301.ReceiveByte(a.TDR);
  }
  DEBUG_ONLY(HD6301.InterpretCommand(byte);)
  hd6301_transmit_byte(byte);
}

// Counters of the reset window that a command byte does not belong to start over.
void reset_window_filter(uint8_t byte)
{
  int* seq = ikbd.reset_sequence;
  if (byte != 0x08 && byte != 0x14) seq[1] = -1;
  if (byte != 0x12 && byte != 0x14) seq[2] = -1;
  if (byte != 0x08 && byte != 0x0B && byte != 0x14) seq[0] = -1;
  if (byte != 0x12 && byte != 0x1A) seq[3] = -1;
}

}  // namespace

void agenda_ikbd_process(int param)
{
  uint8_t byte = uint8_t(param);
  TRACE_LOG(LOGSECTION_IKBD, "IKBD RDRS->RDR $%X\n", byte);
  if (ikbd_low_level()) {
    pass_to_hd6301(byte);
    return;
  }
  ikbd.output_paused = false;
  if (ikbd.command_read_count) {
    if (ikbd.command == 0x50) {
      if (ikbd.load_address >= 0x80 && ikbd.load_address <= 0xFF)
        ikbd.ram[ikbd.load_address - 0x80] = byte;
      ikbd.load_address++;
    } else if (ikbd.parameters_read < int(sizeof(ikbd.parameters))) {
      ikbd.parameters[ikbd.parameters_read++] = byte;
    }
    if (--ikbd.command_read_count == 0) ikbd_command_complete();
    return;
  }
  if (ikbd.joystick_mode == 101) ikbd.joystick_mode = 26;
  if (ikbd.reset_pending) reset_window_filter(byte);
  ikbd.command = byte;
  ikbd_command_start(byte);
  ikbd.parameters_read = 0;
}

void ikbd_reset(bool cold)
{
  agenda_delete(agenda_keyboard_reset);
  if (VQXOption.HD6301Emu) {
    TRACE_LOG(LOGSECTION_IKBD, "6301 reset ikbd.cpp part\n");
    if (VQXConfig.HD6301RomOk) {
      HD6301.Crashed = false;
      ikbd.y_origin_bottom = false;
      return;
    }
    VQXOption.HD6301Emu = 0;  // no ROM: the command interpreter takes over
  }
  if (cold) {
    ikbd_set_clock_to_correct_time();
    ikbd.command_read_count = 0;
    agenda_delete(agenda_keyboard_replace);
    keyboard_buffer_clear();
    ikbd.joy_report_index = ikbd.abs_report_index = -1;
    agenda_keyboard_reset(0);
    std::memset(ST_Key_Down, 0, sizeof(ST_Key_Down));
  } else {
    agenda_keyboard_reset(0);
    ikbd.reset_pending = true;
    agenda_add(agenda_keyboard_reset, MILLISECONDS_TO_HBLS(50), 1);
  }
}

void agenda_keyboard_reset(int delayed)
{
  if (!delayed) {
    ikbd.button_action_byte = 0;
    ikbd.mouse_report_mode = 8;
    ikbd.joystick_mode = 20;
    ikbd.keycode_delta_x = ikbd.keycode_delta_y = 3;
    ikbd.threshold_x = ikbd.threshold_y = 1;
    ikbd.scale_x = ikbd.scale_y = 1;
    ikbd.abs_max_x = shifter_x;
    ikbd.abs_max_y = shifter_y;
    ikbd.abs_x = ikbd.abs_max_x / 2;
    ikbd.abs_y = ikbd.abs_max_y / 2;
    ikbd.y_origin_bottom = ikbd.output_paused = ikbd.port0_is_joystick = false;
    ikbd.abs_button_events = 0;
    for (int& c : ikbd.reset_sequence) c = 0;
    std::memset(ikbd.ram, 0, sizeof(ikbd.ram));
    ikbd_delete_joy_reports();
    ikbd_delete_abs_report();
    stick[0] = stick[1] = 0;
  } else {
    if (ikbd_low_level()) {
      HD6301.ResetProgram();
    } else {
      keyboard_buffer_write(0xF1);
    }
    const int* seq = ikbd.reset_sequence;
    if (seq[0] == 3 || seq[1] == 2 || seq[2] == 2) {
      TRACE_LOG(LOGSECTION_IKBD, "IKBD: HACK ACTIVATED - turning mouse on\n");
      ikbd.mouse_report_mode = 8;
      ikbd.port0_is_joystick = false;
    }
    if (seq[3] == 2) {
      TRACE_LOG(LOGSECTION_IKBD, "IKBD: HACK ACTIVATED - turning mouse and joystick on.\n");
      ikbd.mouse_report_mode = 8;
      ikbd.joystick_mode = 20;
      ikbd.port0_is_joystick = false;
    }
    ikbd.button_action_byte = 0;
    ikbd.output_paused = false;
    if (!ikbd_low_level())
      for (int sc = 1; sc <= 117; sc++)
        if (ST_Key_Down[sc]) keyboard_buffer_write(uint8_t(sc | ST_KEY_BREAK));
  }
  ikbd.reset_pending = false;
}
