// The IKBD command set: parameter counts, what each command does and its status replies.
// Mouse threshold and scale are only stored and reported back; no report uses them.
#include "input/ikbd_internal.h"

#include "support/debug.h"

namespace {

// Counter numbers here run from 1 to 4, so counter 1 is reset_sequence[0].
int* seq(int k) { return &ikbd.reset_sequence[k - 1]; }
// Moves counter k from n to n + 1, but only while a reset is pending. Any other value becomes -1,
// which no later step matches, so one command out of order spoils that sequence until the next
// reset. Sent in the reset window, 08, 0B with its two parameters, then 14 takes counter 1 through
// 1 and 2 to 3, the value agenda_keyboard_reset looks for.
void step(int k, int n) { ikbd_inc_hack(*seq(k), n); }

// Bit 7 of the MFP's port is the monochrome detect line, low with a monochrome monitor.
bool colour_monitor() { return (mfp_gpip_no_interrupt & 0x80) != 0; }

// While the count is above zero, agenda_ikbd_process takes incoming bytes as parameters; the
// command acts only in ikbd_command_complete. The count must cover every parameter read there.
void expect(int n) { ikbd.command_read_count = n; }

void mouse_off_for_joystick()
{
  ikbd.port0_is_joystick = true;
  ikbd.mouse_report_mode = 18;
  ikbd_delete_abs_report();
}

// An 8-byte status reply: F6, then up to seven bytes, padded with zeros.
void status_reply(uint8_t b1, int b2 = 0, int b3 = 0, int b4 = 0, int b5 = 0, int b6 = 0,
                  int b7 = 0)
{
  // The masks cut wider values to their low byte and also keep a value from being taken for the
  // closing -1. A maximum of 639 (0x27F) goes out as 02 7F.
  keyboard_buffer_write_string(0xF6, b1, b2 & 0xFF, b3 & 0xFF, b4 & 0xFF, b5 & 0xFF, b6 & 0xFF,
                               b7 & 0xFF, -1);
}

void report_mouse_mode()
{
  uint8_t mode = uint8_t(ikbd.mouse_report_mode);
  if (ikbd.mouse_report_mode == 9)
    status_reply(mode, ikbd.abs_max_x >> 8, ikbd.abs_max_x, ikbd.abs_max_y >> 8, ikbd.abs_max_y);
  else if (ikbd.mouse_report_mode == 10)
    status_reply(mode, ikbd.keycode_delta_x, ikbd.keycode_delta_y);
  else
    status_reply(mode);
}

void report_joystick_mode()
{
  // Mode 26 answers as 0x14 here; only query 0x9A tells the two apart.
  uint8_t mode = ikbd.joystick_mode == 26 ? 0x14 : uint8_t(ikbd.joystick_mode);
  if (ikbd.joystick_mode == 25) {
    const int* p = ikbd.keycode_params;
    status_reply(mode, p[0], p[1], p[2], p[3], p[4], p[5]);
  } else {
    status_reply(mode);
  }
}

}  // namespace

void ikbd_delete_abs_report()
{
  agenda_delete(ikbd_report_abs_mouse);
}

void ikbd_delete_joy_reports()
{
  agenda_delete(ikbd_send_joystick_message);
}

void ikbd_command_start(uint8_t byte)
{
  switch (byte) {
    case 0x07: expect(1); break;
    case 0x08:
      ikbd.mouse_report_mode = 8;
      ikbd.port0_is_joystick = false;
      step(1, 0);
      step(2, 0);
      ikbd_delete_abs_report();
      break;
    case 0x09: expect(4); break;
    case 0x0A: expect(2); break;
    case 0x0B: expect(2); break;
    case 0x0C: expect(2); break;
    case 0x0D:
      if (ikbd.mouse_report_mode == 9) {
        ikbd.port0_is_joystick = false;
        // At most one report is queued, however often the ST asks.
        if (agenda_get_queue_pos(ikbd_report_abs_mouse) < 0)
          agenda_add(ikbd_report_abs_mouse, colour_monitor() ? 30 : 50, -1);
      }
      break;
    case 0x0E: expect(5); break;
    case 0x0F: ikbd.y_origin_bottom = true; break;
    case 0x10: ikbd.y_origin_bottom = false; break;
    case 0x11: ikbd.output_paused = false; break;
    case 0x12:
      mouse_off_for_joystick();
      step(3, 0);
      step(4, 0);
      break;
    // The pause lasts until the next byte of any kind, since agenda_ikbd_process clears it before
    // looking at the byte.
    case 0x13: ikbd.output_paused = true; break;
    case 0x14:
      mouse_off_for_joystick();
      ikbd.joystick_mode = 20;
      // A stick already held is reported at once.
      for (int n = 0; n < 2; n++)
        if (stick[n]) ikbd_send_joystick_message(n);
      step(1, 2);
      step(2, 1);
      step(3, 1);
      break;
    case 0x15:
      mouse_off_for_joystick();
      // Repeating the command in mode 21 leaves a queued report in place.
      if (ikbd.joystick_mode != 21) {
        ikbd.joystick_mode = 21;
        ikbd_delete_joy_reports();
      }
      break;
    case 0x16:
      if (ikbd.joystick_mode != 26 && agenda_get_queue_pos(ikbd_send_joystick_message) < 0)
        agenda_add(ikbd_send_joystick_message, colour_monitor() ? 20 : 32, -1);
      break;
    case 0x17: expect(1); break;
    case 0x18:
      // Values from 100 up disable the keys. This one lasts until the next command byte, when
      // agenda_ikbd_process turns it into 26.
      ikbd.joystick_mode = 101;
      mouse_off_for_joystick();
      ikbd_delete_joy_reports();
      break;
    case 0x19: expect(6); break;
    case 0x1A:
      ikbd.port0_is_joystick = false;
      ikbd.joystick_mode = 26;
      stick[0] = stick[1] = 0;
      step(4, 1);
      ikbd_delete_joy_reports();
      break;
    case 0x1B: expect(6); break;
    case 0x1C:
      keyboard_buffer_write(0xFC);
      for (uint8_t b : ikbd.clock) keyboard_buffer_write(b);
      break;
    case 0x20: expect(3); break;
    case 0x21: expect(2); break;
    case 0x22: expect(2); break;
    case 0x80: expect(1); break;
    case 0x87: status_reply(0x07, ikbd.button_action_byte); break;
    case 0x88:
    case 0x89:
    case 0x8A: report_mouse_mode(); break;
    case 0x8B: status_reply(0x0B, ikbd.threshold_x, ikbd.threshold_y); break;
    case 0x8C: status_reply(0x0C, ikbd.scale_x, ikbd.scale_y); break;
    case 0x8F:
    case 0x90: status_reply(ikbd.y_origin_bottom ? 0x0F : 0x10); break;
    case 0x92: status_reply(ikbd.mouse_report_mode == 18 ? 0x12 : 0x00); break;
    case 0x94:
    case 0x95:
    case 0x99: report_joystick_mode(); break;
    case 0x9A: status_reply(ikbd.joystick_mode == 26 ? 0x1A : 0x00); break;
    default:
      if (byte) TRACE_LOG(LOGSECTION_IKBD, "IKBD: Byte ignored $%X\n", byte);
      break;
  }
}

void ikbd_command_complete()
{
  const uint8_t* p = ikbd.parameters;
  switch (ikbd.command) {
    case 0x07: ikbd.button_action_byte = p[0]; break;
    case 0x09:
      ikbd.mouse_report_mode = 9;
      // Words arrive high byte first: 02 7F gives 639, and the position then starts at 319.
      ikbd.abs_max_x = p[0] << 8 | p[1];
      ikbd.abs_max_y = p[2] << 8 | p[3];
      ikbd.port0_is_joystick = false;
      ikbd.abs_x = ikbd.abs_max_x / 2;
      ikbd.abs_y = ikbd.abs_max_y / 2;
      // Buttons already down are entered as events: both held gives 5.
      ikbd.abs_button_events = ((mousek & 1) ? 1 : 0) | ((mousek & 2) ? 4 : 0);
      break;
    case 0x0A:
      ikbd.mouse_report_mode = 10;
      // Deltas of 0 and 1 both become 1, so a delta is never zero.
      ikbd.keycode_delta_x = p[0] < 2 ? 1 : p[0];
      ikbd.keycode_delta_y = p[1] < 2 ? 1 : p[1];
      ikbd.port0_is_joystick = false;
      ikbd_delete_abs_report();
      break;
    case 0x0B:
      ikbd.threshold_x = p[0];
      ikbd.threshold_y = p[1];
      step(1, 1);
      break;
    case 0x0C:
      ikbd.scale_x = p[0];
      ikbd.scale_y = p[1];
      break;
    case 0x0E:
      // The first parameter, p[0], is skipped.
      ikbd.abs_x = p[1] << 8 | p[2];
      ikbd.abs_y = p[3] << 8 | p[4];
      break;
    case 0x17:
      ikbd.joystick_mode = 100;
      ikbd.monitor_rate = p[0] * 10;
      mouse_off_for_joystick();
      ikbd_delete_joy_reports();
      break;
    case 0x19: {
      ikbd.joystick_mode = 25;
      for (int i = 0; i < 6; i++) ikbd.keycode_params[i] = p[i];
      ikbd.keycode_press_time[0] = ikbd.keycode_press_time[1] = timer;
      mouse_off_for_joystick();
      ikbd_delete_joy_reports();
      break;
    }
    case 0x1B:
      ikbd_clock_set(p);
      ikbd.clock_frame_count = 0;
      break;
    case 0x20:
      // 0x50 makes agenda_ikbd_process store the next p[2] bytes in ram instead of parameters.
      // Parameters 00 80 04 fill ram[0] to ram[3]; bytes addressed outside 0x80-0xFF are consumed
      // but not stored.
      ikbd.command = 0x50;
      ikbd.load_address = uint16_t(p[0] << 8 | p[1]);
      ikbd.command_read_count = p[2];
      break;
    case 0x21: {
      keyboard_buffer_write_string(0xF6, 0x20, -1);
      uint16_t a = uint16_t(p[0] << 8 | p[1]);
      // Addresses outside the ram read as 0, so the reply always has its eight bytes.
      for (int i = 0; i < 6; i++, a++)
        keyboard_buffer_write(a >= 0x80 && a <= 0xFF ? ikbd.ram[a - 0x80] : 0);
      break;
    }
    case 0x80:
      // The warm reset restores the defaults at once and opens the window in which step() counts.
      if (p[0] == 0x01) ikbd_reset(false);
      break;
    default: break;  // 0x22 and the end of a memory load
  }
}
