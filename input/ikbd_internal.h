// Keyboard processor internals shared by the files of input/: the command interpreter's
// helpers and the services of neighbouring subsystems that the keyboard code calls.
#pragma once

#include <cstdint>

#include "core/core.h"
#include "input/input.h"

// The command interpreter serves the ACIA unless the HD6301 core runs the keyboard ROM.
inline bool ikbd_low_level() { return VQXOption.HD6301Emu && !HD6301.Crashed; }

// ST scancodes of the keys the keyboard code handles itself.
constexpr uint8_t ST_KEY_CONTROL = 0x1D, ST_KEY_LSHIFT = 0x2A, ST_KEY_RSHIFT = 0x36,
                  ST_KEY_ALT = 0x38, ST_KEY_RETURN = 0x1C, ST_KEY_TAB = 0x0F,
                  ST_KEY_SPACE = 0x39, ST_KEY_UP = 0x48, ST_KEY_DOWN = 0x50, ST_KEY_LEFT = 0x4B,
                  ST_KEY_RIGHT = 0x4D, ST_KEY_MOUSE_LEFT = 0x74, ST_KEY_MOUSE_RIGHT = 0x75;
constexpr uint8_t ST_KEY_BREAK = 0x80;  // set in the byte of a released key

// ikbd_clock.cpp
extern const int ikbd_clock_max_val[6];       // year, month, day (0: the month's), h, m, s
extern const int ikbd_clock_days_in_mon[13];  // by month 1-12; February 28
void ikbd_clock_tick();                       // one frame of the time-of-day clock
void ikbd_clock_set(const uint8_t params[6]);  // command 0x1B

// ikbd_commands.cpp
void ikbd_command_start(uint8_t byte);  // a command byte arrived
void ikbd_command_complete();           // the last parameter of the command arrived
void ikbd_delete_abs_report();          // cancels a queued absolute-mouse interrogation
void ikbd_delete_joy_reports();         // cancels queued joystick packets

// keyboard_buffer.cpp: restarts the pacing step when bytes wait without one queued.
void keyboard_buffer_check_pacing();
// Drops every byte waiting for the ST (a reset), and with them a macro start's wait for them.
void keyboard_buffer_clear();

// shift_switching.cpp: the language's entries, added while the key table is built.
void add_shift_switch_entries(int lang, int variant);

// key_tables.cpp: a key's scancode into the buffer (high-level model), not into macros.
void ikbd_send_key(uint8_t scancode, bool up);

// Services of neighbouring subsystems, defined by their owners (the shell's pointer and
// wheel state in input/mouse_state.cpp).
// Application shell: input macros.
extern int macro_record;  // non-zero while recording
extern bool macro_play_has_keys, macro_play_has_joys, macro_play_has_mouse;
extern int macro_play_max_mouse_speed;
extern int macro_start_after_ikbd_read_count;  // IKBD_VBL waits while this is not 0
void macro_record_key(uint8_t byte);
void macro_record_joy();
void macro_record_mouse(int x, int y);
void macro_play_keys();
void macro_play_joy();
void macro_play_mouse(int& x, int& y);  // x 0xFFFF: no motion this frame
void macro_advance(int flags);
// Application shell: pointer capture, window focus and shortcuts.
extern int plix_mousemode;      // 1 while the host pointer is captured for the ST mouse
extern bool no_set_cursor_pos;  // take the new pointer position as the centre, no warp
struct LRModifierStates {
  bool LShift, RShift, LCtrl, RCtrl, LAlt, RAlt;
};
LRModifierStates GetLRModifierStates();
bool GUICanGetKeys();
void SetCursorPos(int x, int y);
extern uint8_t CutDisableKey[256];  // host keys taken by shortcuts in the current scan
extern int CutModDown;  // ST modifiers held by shortcuts: 1 left Shift, 2 right, 0xC Control,
                        // 0x30 Alt
// Application shell: the tool bar's Paste button (PasteBut.set_check) and the request for the
// PRIMARY selection as STRING into CUT_BUFFER0 of the main window, whose answer fills
// PasteText; nothing when the selection has no owner.
void paste_button_set_check(bool checked);
void paste_request_selection();
// Application shell: window focus, key states, shortcut claims, macro pad words and the
// options window's port display.
extern bool bAppActive;  // joystick fire and directions read as released while clear
// Win32-style key state: bit 15 held, bit 0 toggled (by each press).
int16_t GetKeyState(int vk);
extern uint32_t CutButtonMask[8];        // per host joystick: buttons shortcuts leave alone
extern uint8_t CutDisableAxis[8][20];    // per host joystick, by signed axis + 10
extern uint8_t CutDisablePOV[8][9];      // per host joystick, by hat direction
extern uint8_t CutButtonDown[2];         // ST mouse buttons held by shortcuts
extern int MouseWheelMove;               // wheel motion since the last shortcut scan
extern uint32_t macro_jagpad[2];         // a playing macro's pad words, port A then B
// Host-folder drives: the ST user typed Control-C.
void plixdos_control_c();

