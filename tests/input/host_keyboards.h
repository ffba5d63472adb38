// Host keyboard mappings for the key-table tests: X key codes of a PC keyboard with the
// unshifted and shifted keysyms of a few national layouts.
#pragma once

#include <X11/keysym.h>

#include <cstdint>
#include <vector>

#include "input/input.h"

namespace hostkeys {

struct Key {
  int keycode;
  uint32_t unshifted, shifted;
};

// Keys every layout shares: modifiers, function keys, cursor block and keypad.
inline const std::vector<Key>& common_keys()
{
  static const std::vector<Key> keys = {
      {9, XK_Escape, 0},     {22, XK_BackSpace, 0}, {23, XK_Tab, 0},        {36, XK_Return, 0},
      {37, XK_Control_L, 0}, {50, XK_Shift_L, 0},   {62, XK_Shift_R, 0},    {64, XK_Alt_L, 0},
      {65, XK_space, 0},     {66, XK_Caps_Lock, 0}, {67, XK_F1, 0},         {76, XK_F10, 0},
      {95, XK_F11, 0},       {96, XK_F12, 0},       {105, XK_Control_R, 0}, {108, XK_Alt_R, 0},
      {110, XK_Home, 0},     {111, XK_Up, 0},       {112, XK_Prior, 0},     {113, XK_Left, 0},
      {114, XK_Right, 0},    {115, XK_End, 0},      {116, XK_Down, 0},      {117, XK_Next, 0},
      {118, XK_Insert, 0},   {119, XK_Delete, 0},   {127, XK_Pause, 0},     {106, XK_KP_Divide, 0},
      {63, XK_KP_Multiply, 0}, {79, XK_KP_7, 0},    {90, XK_KP_0, 0},       {104, XK_KP_Enter, 0},
  };
  return keys;
}

// The character keys of one layout, by row, from key code FIRST on.
struct Row {
  int first;
  const char* unshifted;
  const char* shifted;  // same length; ' ' where the key has no shifted character of note
};

inline std::vector<Key> layout(const std::vector<Row>& rows, const std::vector<Key>& extra = {})
{
  std::vector<Key> keys = common_keys();
  for (const Row& r : rows)
    for (int i = 0; r.unshifted[i]; i++)
      keys.push_back({r.first + i, uint8_t(r.unshifted[i]), uint8_t(r.shifted[i])});
  keys.insert(keys.end(), extra.begin(), extra.end());
  return keys;
}

inline std::vector<Key> uk()
{
  return layout({{10, "1234567890-=", "!\"\xA3$%^&*()_+"},
                 {24, "qwertyuiop[]", "QWERTYUIOP{}"},
                 {38, "asdfghjkl;'`", "ASDFGHJKL:@\xAC"},
                 {51, "#zxcvbnm,./", "~ZXCVBNM<>?"},
                 {94, "\\", "|"}});
}

inline std::vector<Key> us()
{
  return layout({{10, "1234567890-=", "!@#$%^&*()_+"},
                 {24, "qwertyuiop[]", "QWERTYUIOP{}"},
                 {38, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
                 {51, "\\zxcvbnm,./", "|ZXCVBNM<>?"}});
}

inline std::vector<Key> french()
{
  return layout({{10, "&\xE9\"'(-\xE8_\xE7\xE0)=", "1234567890\xB0+"},
                 {24, "azertyuiop^$", "AZERTYUIOP\xA8\xA3"},
                 {38, "qsdfghjklm\xF9\xB2", "QSDFGHJKLM%~"},
                 {51, "*wxcvbn,;:!", "\xB5WXCVBN?./\xA7"},
                 {94, "<", ">"}});
}

inline std::vector<Key> german()
{
  return layout({{10, "1234567890\xDF", "!\"\xA7$%&/()=?"},
                 {24, "qwertzuiop\xFC+", "QWERTZUIOP\xDC*"},
                 {38, "asdfghjkl\xF6\xE4", "ASDFGHJKL\xD6\xC4"},
                 {51, "#yxcvbnm,.-", "'YXCVBNM;:_"},
                 {94, "<", ">"}},
                {{21, XK_dead_acute, XK_dead_grave}, {49, XK_dead_circumflex, XK_degree}});
}

// The mapping the tables are built from: the first key holding the keysym in either level.
inline std::vector<Key>& current()
{
  static std::vector<Key> keys;
  return keys;
}

inline int keysym_to_keycode(uint32_t keysym)
{
  for (const Key& k : current())
    if (k.unshifted == keysym) return k.keycode;
  for (const Key& k : current())
    if (k.shifted == keysym && keysym != ' ') return k.keycode;
  return 0;
}

inline uint32_t unshifted_keysym(int keycode)
{
  for (const Key& k : current())
    if (k.keycode == keycode) return k.unshifted;
  return 0;
}

// Installs LAYOUT as the host keyboard and builds the tables for LANG_ID.
inline void use(const std::vector<Key>& keys, uint32_t lang_id)
{
  current() = keys;
  HostKeyboardMapping = {keysym_to_keycode, unshifted_keysym};
  KeyboardLangID = lang_id;
  UNIX_get_fake_VKs();
  InitKeyTable();
}

inline void release()
{
  current().clear();
  HostKeyboardMapping = {nullptr, nullptr};
  KeyboardLangID = 0;
  EnableShiftSwitching = false;
  InitKeyTable();
  UNIX_get_fake_VKs();
}

}  // namespace hostkeys
