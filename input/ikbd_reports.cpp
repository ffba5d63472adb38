// Mouse and joystick reports of the command interpreter: relative, absolute and keycode
// mouse packets, joystick event and interrogation packets.
#include "input/ikbd_internal.h"

#include <cstdlib>

#include "video/video.h"

int mousek = 0;

namespace {

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void key_stroke(uint8_t scancode)
{
  keyboard_buffer_write(scancode);
  keyboard_buffer_write(uint8_t(scancode | ST_KEY_BREAK));
}

void relative_packets(int dx, int dy, int buttons, int limit)
{
  uint8_t header = uint8_t(0xF8 | (buttons & 3));
  while (std::abs(dx) > limit || std::abs(dy) > limit) {
    int sx = clamp(dx, -limit, limit), sy = clamp(dy, -limit, limit);
    keyboard_buffer_write_string(header, sx & 0xFF, sy & 0xFF, -1);
    dx -= sx;
    dy -= sy;
  }
  keyboard_buffer_write_string(header, dx & 0xFF, dy & 0xFF, -1);
}

void keycode_mouse(int dx, int dy, int buttons)
{
  // Deltas below 1 (from a damaged saved state) would never use the motion up.
  int ddx = ikbd.keycode_delta_x < 1 ? 1 : ikbd.keycode_delta_x;
  int ddy = ikbd.keycode_delta_y < 1 ? 1 : ikbd.keycode_delta_y;
  while (std::abs(dx) > ddx || std::abs(dy) > ddy) {
    if (std::abs(dx) > ddx) {
      key_stroke(dx > 0 ? ST_KEY_RIGHT : ST_KEY_LEFT);
      dx += dx > 0 ? -ddx : ddx;
    }
    if (std::abs(dy) > ddy) {
      key_stroke(dy > 0 ? ST_KEY_DOWN : ST_KEY_UP);
      dy += dy > 0 ? -ddy : ddy;
    }
  }
  keyboard_buffer_write((buttons & 2) ? ST_KEY_MOUSE_LEFT : ST_KEY_MOUSE_LEFT | ST_KEY_BREAK);
  keyboard_buffer_write((buttons & 1) ? ST_KEY_MOUSE_RIGHT : ST_KEY_MOUSE_RIGHT | ST_KEY_BREAK);
}

// The state byte of a stick in a packet: the fire bit belongs to the mouse on port 0 unless
// a joystick is plugged in there.
uint8_t packet_state(int n) { return ikbd.port0_is_joystick ? stick[n] : stick[n] & 0x7F; }

}  // namespace

void ikbd_mouse_move(int dx, int dy, int buttons, int step_limit)
{
  if (ikbd_low_level()) {
    int limit = 20 * (screen_res + 1);
    HD6301.FrameMouseDX = int16_t(clamp(dx, -limit, limit));
    HD6301.FrameMouseDY = int16_t(clamp(dy, -limit, limit));
    return;
  }
  if (ikbd.joystick_mode >= 100 && ikbd.port0_is_joystick) return;
  switch (ikbd.mouse_report_mode) {
    case 9:
      ikbd.abs_x = clamp(ikbd.abs_x + dx, 0, ikbd.abs_max_x);
      ikbd.abs_y = clamp(ikbd.abs_y + dy, 0, ikbd.abs_max_y);
      break;
    case 8: relative_packets(dx, dy, buttons, step_limit < 1 ? 1 : step_limit); break;
    case 10: keycode_mouse(dx, dy, buttons); break;
    default: break;
  }
}

void ikbd_report_abs_mouse(int events)
{
  if (events == -1) {
    events = ikbd.abs_button_events;
    ikbd.abs_button_events = 0;
  }
  int i = ikbd.abs_report_index;
  if (i >= 5 && i < keyboard_buffer_length) {
    uint8_t* packet = &keyboard_buffer[i];  // header at i, later bytes at lower indexes
    packet[-1] = uint8_t(packet[-1] | events);
    packet[-2] = uint8_t(ikbd.abs_x >> 8);
    packet[-3] = uint8_t(ikbd.abs_x);
    packet[-4] = uint8_t(ikbd.abs_y >> 8);
    packet[-5] = uint8_t(ikbd.abs_y);
    return;
  }
  int before = keyboard_buffer_length;
  keyboard_buffer_write_string(0xF7, events & 0xFF, (ikbd.abs_x >> 8) & 0xFF, ikbd.abs_x & 0xFF,
                               (ikbd.abs_y >> 8) & 0xFF, ikbd.abs_y & 0xFF, -1);
  // A packet cut short by a full buffer is not updated in place.
  if (keyboard_buffer_length - before == 6) ikbd.abs_report_index = 5;
}

void ikbd_send_joystick_message(int n)
{
  if (n == 0 || n == 1) {
    keyboard_buffer_write(uint8_t(0xFE + n));
    keyboard_buffer_write(packet_state(n));
    return;
  }
  int i = ikbd.joy_report_index;
  if (i >= 2 && i < keyboard_buffer_length) {
    keyboard_buffer[i - 1] = packet_state(0);
    keyboard_buffer[i - 2] = packet_state(1);
    return;
  }
  int before = keyboard_buffer_length;
  keyboard_buffer_write_string(0xFD, packet_state(0), packet_state(1), -1);
  if (keyboard_buffer_length - before == 3) ikbd.joy_report_index = 2;
}
