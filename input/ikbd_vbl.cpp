// The keyboard processor's frame work: the clock, joystick sampling and joystick modes, the
// host pointer and buttons, and keeping the ST's modifier keys in step with the host's.
#include "input/ikbd_internal.h"

#include "shell/shell.h"
#include "support/debug.h"
#include "video/video.h"

namespace {

uint8_t old_stick[2];
int old_mousek = 0;

// Scanlines from the frame start to where joystick event packets go out; it moves on every
// frame, as the real processor's scan is not locked to the display.
void advance_joy_poll_line()
{
  bool colour = (mfp_gpip_no_interrupt & 0x80) != 0;
  int lines = scanlines_above_screen[shifter_freq_idx] + (colour ? 200 : 400);
  ikbd_joy_poll_line = (ikbd_joy_poll_line + 527) % lines;
}

void read_sticks()
{
  old_stick[0] = stick[0];
  old_stick[1] = stick[1];
  if (macro_play_has_joys || disable_input_vbl_count) {
    // The host's buttons are not read: a press made meanwhile is not kept for later.
    HostMouseForgetPresses();
  }
  if (macro_play_has_joys) {
    macro_play_joy();
  } else if (disable_input_vbl_count) {
    for (uint8_t& s : stick) s = 0;
  } else {
    joy_read_buttons();
    for (int n = 0; n < 8; n++) stick[n] = joy_get_pos(n);
  }
  // Sticks 6 and 7 sit on the parallel port; bit 4 marks one in use.
  for (int n = 6; n < 8; n++)
    if (IsJoyActive(n)) stick[n] |= 0x10;
}

void key_stroke(uint8_t scancode)
{
  keyboard_buffer_write(scancode);
  keyboard_buffer_write(uint8_t(scancode | ST_KEY_BREAK));
}

int tenths_since(uint32_t t) { return int((timer - t) / 100); }

void joystick_keycode_mode()
{
  uint8_t now = stick[0] & 0x0F, before = old_stick[0] & 0x0F;
  uint8_t pressed = now & ~before;
  const int* p = ikbd.keycode_params;  // RX RY TX TY VX VY
  if (pressed & 0x0C) {
    key_stroke((pressed & 4) ? ST_KEY_LEFT : ST_KEY_RIGHT);
    ikbd.keycode_press_time[0] = ikbd.keycode_repeat_time[0] = timer;
  } else if (pressed & 0x03) {
    key_stroke((pressed & 1) ? ST_KEY_UP : ST_KEY_DOWN);
    ikbd.keycode_press_time[1] = ikbd.keycode_repeat_time[1] = timer;
  } else if (now) {
    for (int axis = 0; axis < 2; axis++) {
      uint8_t held = now & (axis ? 0x03 : 0x0C);
      if (!held) continue;
      int e = tenths_since(ikbd.keycode_press_time[axis]);
      int r = tenths_since(ikbd.keycode_repeat_time[axis]);
      int R = p[axis], T = p[2 + axis], V = p[4 + axis];
      if ((e <= R && r > T) || (e > R && r > V)) {
        if (held & 8)
          key_stroke(ST_KEY_RIGHT);
        else if (held & 4)
          key_stroke(ST_KEY_LEFT);
        else if (held & 2)
          key_stroke(ST_KEY_DOWN);
        else
          key_stroke(ST_KEY_UP);
        ikbd.keycode_repeat_time[axis] = timer;
      }
    }
  }
}

void joystick_modes()
{
  switch (ikbd.joystick_mode) {
    case 20:
      for (int n = 1; n >= 0; n--) {
        if (n == 0 && !ikbd.port0_is_joystick) break;
        uint8_t mask = ikbd.port0_is_joystick ? 0xFF : 0x7F;
        if ((old_stick[n] & mask) != (stick[n] & mask))
          agenda_add(ikbd_send_joystick_message, ikbd_joy_poll_line, n);
      }
      break;
    case 25: joystick_keycode_mode(); break;
    case 100:
      keyboard_buffer_write(uint8_t(((stick[0] & 0x80) ? 2 : 0) | ((stick[1] & 0x80) ? 1 : 0)));
      keyboard_buffer_write(uint8_t((stick[0] << 4) | (stick[1] & 0x0F)));
      break;
    case 101:
      for (int i = 0; i < 6; i++) keyboard_buffer_write((stick[1] & 0x80) ? 0xFF : 0x00);
      break;
    default: break;
  }
}

// Multiplies first: dividing first would lose every motion under 10 pixels. A motion keeps
// at least one step.
int scale_motion(int m)
{
  int scaled = m * mouse_speed / 10;
  if (scaled == 0 && m) scaled = m > 0 ? 1 : -1;
  return scaled;
}

// Host pointer motion since the last frame, scaled by mouse_speed.
void read_pointer()
{
  if (plix_mousemode != 1) return;
  int x = host_pointer_x, y = host_pointer_y;
  if (x == window_mouse_centre_x && y == window_mouse_centre_y) return;
  int& mx = mouse_move_since_last_interrupt_x;
  int& my = mouse_move_since_last_interrupt_y;
  if (disable_input_vbl_count <= 30) {
    mx += x - window_mouse_centre_x;
    my += y - window_mouse_centre_y;
  }
  if (mouse_speed != 10) {
    mx = scale_motion(mx);
    my = scale_motion(my);
  }
  if (ikbd.y_origin_bottom) my = -my;
  mouse_change_since_last_interrupt = true;
  if (no_set_cursor_pos) {
    window_mouse_centre_x = x;
    window_mouse_centre_y = y;
  } else {
    host_pointer_x = window_mouse_centre_x;
    host_pointer_y = window_mouse_centre_y;
    SetCursorPos(window_mouse_centre_x, window_mouse_centre_y);
  }
}

// Button changes as absolute-mouse events or keys; returns the events left to report.
int button_events()
{
  int events = 0;
  int changed = mousek ^ old_mousek;
  if (changed & 1) events |= (mousek & 1) ? 1 : 2;
  if (changed & 2) events |= (mousek & 2) ? 4 : 8;
  old_mousek = mousek;
  if (!changed) return 0;
  mouse_change_since_last_interrupt = true;
  ikbd.abs_button_events |= events;
  if (ikbd.button_action_byte & 4) {
    if (changed & 2)
      keyboard_buffer_write((mousek & 2) ? ST_KEY_MOUSE_LEFT : ST_KEY_MOUSE_LEFT | ST_KEY_BREAK);
    if (changed & 1)
      keyboard_buffer_write((mousek & 1) ? ST_KEY_MOUSE_RIGHT : ST_KEY_MOUSE_RIGHT | ST_KEY_BREAK);
    return 0;
  }
  if (ikbd.mouse_report_mode != 9) return 0;
  int kept = 0;
  if (ikbd.button_action_byte & 1) kept |= events & 5;
  if (ikbd.button_action_byte & 2) kept |= events & 10;
  return kept;
}

void resync_modifiers()
{
  LRModifierStates m = GetLRModifierStates();
  auto taken = [](uint8_t vk) { return joy_is_key_used(vk) || CutDisableKey[vk]; };
  bool ls = m.LShift && !taken(VK_LSHIFT), rs = m.RShift && !taken(VK_RSHIFT);
  bool ctrl = (m.LCtrl && !taken(VK_LCONTROL)) || (m.RCtrl && !taken(VK_RCONTROL));
  bool alt = (m.LAlt && !taken(VK_LMENU)) || (m.RAlt && !taken(VK_RMENU));
  // Asking for the focus is a round trip to the X server: only a held modifier needs it.
  const bool can_get_keys = !(ls || rs || ctrl || alt) || GUICanGetKeys();
  if (taken(VK_SHIFT) || !can_get_keys) ls = rs = false;
  if (taken(VK_CONTROL) || !can_get_keys) ctrl = false;
  if (taken(VK_MENU) || !can_get_keys) alt = false;
  if (CutModDown & 1) ls = true;
  if (CutModDown & 2) rs = true;
  if (CutModDown & 0x0C) ctrl = true;
  if (CutModDown & 0x30) alt = true;
  struct {
    bool down;
    uint8_t scancode;
    unsigned keycode;
  } const mods[4] = {{ls, ST_KEY_LSHIFT, VK_LSHIFT},
                     {rs, ST_KEY_RSHIFT, VK_RSHIFT},
                     {ctrl, ST_KEY_CONTROL, VK_CONTROL},
                     {alt, ST_KEY_ALT, VK_MENU}};
  for (const auto& k : mods)
    if (k.down != (ST_Key_Down[k.scancode] != 0)) HandleKeyPress(k.keycode, !k.down, 2);
}

}  // namespace

void IKBD_VBL()
{
  ikbd_clock_tick();
  keyboard_buffer_check_pacing();
  if (macro_start_after_ikbd_read_count) return;
  advance_joy_poll_line();
  if (macro_play_has_keys) macro_play_keys();

  bool parallel_was_active = (stick[7] & 0x10) != 0;
  read_sticks();
  if (!ikbd_low_level()) joystick_modes();
  if (macro_record) macro_record_joy();
  if (stick[7] & 0x10)
    mfp_gpip_set_bit(0, !(stick[7] & 0x80));
  else if (parallel_was_active)
    UpdateCentronicsBusyBit();

  mousek = ((stick[0] & 0x80) ? 2 : 0) | ((stick[1] & 0x80) ? 1 : 0);
  read_pointer();
  if (macro_record) {
    macro_record_mouse(mouse_move_since_last_interrupt_x, mouse_move_since_last_interrupt_y);
  } else if (macro_play_has_mouse) {
    int x = 0, y = 0;
    macro_play_mouse(x, y);
    if (x != 0xFFFF) {
      mouse_move_since_last_interrupt_x = x;
      mouse_move_since_last_interrupt_y = y;
      // The host's motion is replaced, and so is the packet it would have made.
      mouse_change_since_last_interrupt = x || y;
    }
  }
  int events = button_events();
  if (mouse_change_since_last_interrupt) {
    int limit = macro_play_has_mouse ? macro_play_max_mouse_speed : 15;
    ikbd_mouse_move(mouse_move_since_last_interrupt_x, mouse_move_since_last_interrupt_y, mousek,
                    limit);
    mouse_move_since_last_interrupt_x = mouse_move_since_last_interrupt_y = 0;
    mouse_change_since_last_interrupt = false;
  } else if (ikbd_low_level()) {
    HD6301.FrameMouseDX = HD6301.FrameMouseDY = 0;
  }
  for (int bit = 1; bit <= 8; bit <<= 1)
    if (events & bit) ikbd_report_abs_mouse(bit);
  // The low-level processor is shown the buttons when its program reads them.
  if (!ikbd_low_level()) HostMouseButtonsShown(mousek);

  if (!macro_play_has_keys) resync_modifiers();
  macro_advance(0);
  if (disable_input_vbl_count) disable_input_vbl_count--;
}

void ikbd_run_start(bool from_reset)
{
  if (from_reset)
    keyboard_buffer_clear();
  else
    UpdateSTKeys();
  mouse_move_since_last_interrupt_x = mouse_move_since_last_interrupt_y = 0;
  mouse_change_since_last_interrupt = false;
  JoyGetPoses();
}
