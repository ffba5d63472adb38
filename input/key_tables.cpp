// Host keys to ST scancodes: the table for the chosen TOS keyboard language, built from the
// host's keyboard mapping, and the key handler that keeps the ST's key-down state.
//
// ST scancodes follow the key positions of the ST keyboard, not the characters, so each
// language maps its host characters onto the positions where its own TOS expects them.
#include "input/ikbd_internal.h"

#include <X11/keysym.h>

#include <cstdarg>
#include <cstring>

// Translates host keycodes to ST scancodes and tracks which ST keys are down. InitKeyTable fills
// key_table in layers, from a US layout through language-independent keys to the language's own
// positions, and a zero entry means no ST key. HandleKeyPress looks up each host key there, unless
// shift switching supplies a scancode, then updates ST_Key_Down and queues the byte.
// HostKeyboardMapping must be installed before UNIX_get_fake_VKs and InitKeyTable, since both
// resolve their keys through it.
uint8_t key_table[256] = {};
uint32_t KeyboardLangID = 0;

uint8_t VK_F11 = 0, VK_F12 = 0, VK_END = 0, VK_LEFT = 0, VK_RIGHT = 0, VK_UP = 0, VK_DOWN = 0,
        VK_TAB = 0, VK_LSHIFT = 0, VK_RSHIFT = 0, VK_LCONTROL = 0, VK_RCONTROL = 0, VK_LMENU = 0,
        VK_RMENU = 0, Key_Pause = 0;

TKeyboardMapping HostKeyboardMapping = {nullptr, nullptr};

namespace {

// The result is cut to 8 bits, so it always fits as an index into key_table; 0 comes back when no
// lookup is installed.
uint8_t keycode_of(uint32_t keysym)
{
  if (!HostKeyboardMapping.KeysymToKeycode) return 0;
  return uint8_t(HostKeyboardMapping.KeysymToKeycode(keysym));
}

uint32_t unshifted_keysym(int keycode)
{
  if (!HostKeyboardMapping.UnshiftedKeysym) return 0;
  return HostKeyboardMapping.UnshiftedKeysym(keycode);
}

struct KeysymScancode {
  uint32_t keysym;
  uint8_t scancode;
};

// Keys that do not depend on the language.
const KeysymScancode fixed_keys[] = {
    {XK_Escape, 0x01},    {XK_grave, 0x29},       {XK_BackSpace, 0x0E},  {XK_Tab, 0x0F},
    {XK_Return, 0x1C},    {XK_Delete, 0x53},      {XK_Control_L, 0x1D},  {XK_Control_R, 0x1D},
    {XK_Shift_L, 0x2A},   {XK_Shift_R, 0x36},     {XK_Alt_L, 0x38},      {XK_Alt_R, 0x38},
    {XK_space, 0x39},     {XK_Caps_Lock, 0x3A},   {XK_F1, 0x3B},         {XK_F2, 0x3C},
    {XK_F3, 0x3D},        {XK_F4, 0x3E},          {XK_F5, 0x3F},         {XK_F6, 0x40},
    {XK_F7, 0x41},        {XK_F8, 0x42},          {XK_F9, 0x43},         {XK_F10, 0x44},
    {XK_Help, 0x62},      {XK_Undo, 0x61},        {XK_Prior, 0x62},      {XK_Next, 0x61},
    {XK_Insert, 0x52},    {XK_Home, 0x47},        {XK_Up, 0x48},         {XK_Left, 0x4B},
    {XK_Down, 0x50},      {XK_Right, 0x4D},       {XK_F11, 0x63},        {XK_F12, 0x64},
    {XK_KP_Divide, 0x65}, {XK_KP_Multiply, 0x66}, {XK_KP_7, 0x67},       {XK_KP_8, 0x68},
    {XK_KP_9, 0x69},      {XK_KP_Subtract, 0x4A}, {XK_KP_4, 0x6A},       {XK_KP_5, 0x6B},
    {XK_KP_6, 0x6C},      {XK_KP_Add, 0x4E},      {XK_KP_1, 0x6D},       {XK_KP_2, 0x6E},
    {XK_KP_3, 0x6F},      {XK_KP_0, 0x70},        {XK_KP_Decimal, 0x71}, {XK_KP_Enter, 0x72},
};

// Runs after the US layout and moves characters to other positions. For German, z goes from 0x2C
// to 0x15 and y from 0x15 to 0x2C. Each string needs exactly as many scancodes as characters.
void language_keys(int lang, int variant)
{
  switch (lang) {
    case 1:
      if (variant == 2) {  // Belgian
        SetSTKeys("&\xE9\"'(\xA7\xE8!\xE7\xE0)-", 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                  0x09, 0x0A, 0x0B, 0x0C, 0x0D);
        SetSTKeys("az^$", 0x10, 0x11, 0x1A, 0x1B);
        SetSTKeys("qm\xF9\xB5", 0x1E, 0x27, 0x28, 0x29);
        SetSTKeys("<w,;:=", 0x60, 0x2C, 0x32, 0x33, 0x34, 0x35);
      } else {  // French
        SetSTKeys("&\xE9\"'(-\xE8_\xE7\xE0)=", 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
                  0x0A, 0x0B, 0x0C, 0x35);
        SetSTKeys("az^$", 0x10, 0x11, 0x1A, 0x1B);
        SetSTKeys("qm\xF9*", 0x1E, 0x27, 0x28, 0x66);
        SetSTKeys("<w,;:!", 0x60, 0x2C, 0x32, 0x33, 0x34, 0x09);
      }
      break;
    case 2:  // German
      SetSTKeys("\xDF'z\xFC+\xF6\xE4#~y-<", 0x0C, 0x0D, 0x15, 0x1A, 0x1B, 0x27, 0x28, 0x29,
                0x2B, 0x2C, 0x35, 0x60);
      // Dead-key keysyms do not fit in one byte, so they cannot go into a SetSTKeys string;
      // overwriting lets them replace what the earlier layers put on that key.
      SetSTKey(XK_dead_circumflex, 0x2B, true);
      SetSTKey(XK_dead_acute, 0x0D, true);
      break;
    case 3:  // Swedish
      SetSTKeys("+\xE9\xE5\xFC\xF6\xE4'\\-<", 0x0C, 0x0D, 0x1A, 0x1B, 0x27, 0x28, 0x29, 0x2B,
                0x35, 0x60);
      break;
    case 4:
    case 5:
    case 6:  // Spanish
      SetSTKeys("'`\xB4\xF1;\xE7\\.\xB0<[{^", 0x1A, 0x1B, 0x1A, 0x27, 0x28, 0x29, 0x2B, 0x34,
                0x35, 0x60, 0x0C, 0x28, 0x1B);
      break;
    case 7:  // Italian
      SetSTKeys("\xEC\xE8\xF2\xE0\xF9\\.-<'+", 0x0D, 0x1A, 0x27, 0x28, 0x29, 0x2B, 0x34, 0x35,
                0x60, 0x0C, 0x1B);
      break;
    case 8:  // Norwegian
      SetSTKeys("\xDF'z\xFC+\xF6\xE4#~y-<", 0x0C, 0x0D, 0x2C, 0x1A, 0x1B, 0x27, 0x28, 0x29,
                0x2B, 0x15, 0x35, 0x60);
      // A later call wins where the character is unshifted on the host: '+' then moves from 0x1B
      // to 0x0C.
      SetSTKeys("\xA8+'\xF8\xE5\xE6", 0x1B, 0x0C, 0x29, 0x28, 0x1A, 0x27);
      break;
    default: break;
  }
}

}  // namespace

// Without overwrite the first scancode given to a key stays.
void SetSTKey(uint32_t keysym, uint8_t scancode, bool overwrite)
{
  uint8_t k = keycode_of(keysym);
  if (!key_table[k] || overwrite) key_table[k] = scancode;
}

// Takes one int scancode per character and has no count to check against; a list that is too short
// makes va_arg read past the arguments, which is undefined.
void SetSTKeys(const char* chars, int scancode, ...)
{
  va_list args;
  va_start(args, scancode);
  for (const char* p = chars; *p; p++) {
    int sc = p == chars ? scancode : va_arg(args, int);
    // The cast stops sign extension where char is signed: \xE9 must become 0xE9, its Latin-1
    // keysym, not 0xFFFFFFE9.
    uint32_t c = uint8_t(*p);
    uint8_t k = keycode_of(c);
    // A key whose own character this is always takes it; a shifted one only fills a gap.
    if (!key_table[k] || unshifted_keysym(k) == c) key_table[k] = uint8_t(sc);
  }
  va_end(args);
}

// These codes are fixed when this runs, so it has to run again if the host mapping changes.
void UNIX_get_fake_VKs()
{
  VK_F11 = keycode_of(XK_F11);
  VK_F12 = keycode_of(XK_F12);
  VK_END = keycode_of(XK_End);
  VK_LEFT = keycode_of(XK_Left);
  VK_RIGHT = keycode_of(XK_Right);
  VK_UP = keycode_of(XK_Up);
  VK_DOWN = keycode_of(XK_Down);
  VK_TAB = keycode_of(XK_Tab);
  VK_LSHIFT = keycode_of(XK_Shift_L);
  VK_RSHIFT = keycode_of(XK_Shift_R);
  VK_LCONTROL = keycode_of(XK_Control_L);
  VK_RCONTROL = keycode_of(XK_Control_R);
  VK_LMENU = keycode_of(XK_Alt_L);
  VK_RMENU = keycode_of(XK_Alt_R);
  Key_Pause = keycode_of(XK_Pause);
}

void InitKeyTable()
{
  // Frees the tables of an earlier call, so a change of language can call this again without
  // leaking them.
  DestroyKeyTable();
  ShiftSwitchingAvailable = false;
  if (EnableShiftSwitching)
    for (int16_t*& t : shift_key_table) t = new int16_t[256]();
  // Entries left from another language would count as taken and keep shifted characters and the
  // fixed keys from filling them.
  std::memset(key_table, 0, sizeof(key_table));

  SetSTKeys("1234567890-=", 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
            0x0D);
  SetSTKeys("qwertyuiop[]", 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A,
            0x1B);
  SetSTKeys("asdfghjkl;'", 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28);
  SetSTKeys("zxcvbnm,./", 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35);
  // Added without overwriting, so a key the letter and digit rows already claimed keeps its
  // scancode.
  for (const KeysymScancode& k : fixed_keys) SetSTKey(k.keysym, k.scancode, false);
  // These two are written by index, with no keysym lookup, and replace whatever was there.
  key_table[VK_CONTROL] = ST_KEY_CONTROL;
  key_table[VK_MENU] = ST_KEY_ALT;

  // The low 16 bits are the language and the high 16 the variant: 0x00020001 is language 1,
  // variant 2, the Belgian layout.
  int lang = int(KeyboardLangID & 0xFFFF), variant = int(KeyboardLangID >> 16);
  // Comes before language_keys so that a language can still move these keys, as German does with
  // '#', from 0x2B to 0x29.
  if (variant == 0)
    SetSTKeys("\\#", 0x60, 0x2B);
  else if (variant == 2)
    SetSTKeys("\\", 0x60);
  else
    SetSTKeys("\\", 0x2B);
  language_keys(lang, variant);
  add_shift_switch_entries(lang, variant);

  // With the flag still false the tables are freed, and HandleKeyPress finds shift_key_table[0]
  // null and uses key_table alone.
  if (!ShiftSwitchingAvailable) DestroyKeyTable();
}

void DestroyKeyTable()
{
  for (int16_t*& t : shift_key_table) {
    delete[] t;
    t = nullptr;
  }
}

// Does nothing in the low-level model; otherwise it queues the byte without recording it in a
// macro.
void ikbd_send_key(uint8_t scancode, bool up)
{
  if (!ikbd_low_level()) keyboard_buffer_write(uint8_t(scancode | (up ? ST_KEY_BREAK : 0)));
}

void HandleKeyPress(unsigned int keycode, bool up, int source)
{
  // Releases are dropped here as well as presses, so ST_Key_Down stands still meanwhile.
  if (disable_input_vbl_count || ikbd_keys_disabled()) return;
  uint8_t scancode = 0;
  int saved[3] = {0, 0, 0};
  // Source bit 8 bypasses shift switching and goes straight to key_table.
  if (EnableShiftSwitching && shift_key_table[0] && !(source & 8))
    HandleShiftSwitching(keycode, up, scancode, saved);
  bool switched = scancode != 0;
  if (!switched) scancode = key_table[keycode & 0xFF];
  // A switched key has a nonzero scancode, so this return never skips restoring the modifiers
  // below.
  if (!scancode) return;
  // Keeps the index within the 128 entries that UpdateSTKeys scans.
  scancode &= 0x7F;
  // Control-C stops a program that the host-folder drives started, at a line input.
  if (!up && scancode == 0x2E && ST_Key_Down[ST_KEY_CONTROL]) plixdos_control_c();
  ST_Key_Down[scancode] = !up;
  // The low-level model gets no byte from here; the change to ST_Key_Down is the whole effect.
  if (!ikbd_low_level()) keyboard_buffer_write_n_record(uint8_t(scancode | (up ? ST_KEY_BREAK : 0)));
  // Has to follow the write, so the key's byte is queued before the modifiers are put back from
  // saved.
  if (switched) ShiftSwitchRestoreModifiers(saved);
}

// Releases every ST key marked as down: the high-level model gets a break code for each, while in
// the low-level model just the flags are cleared.
void UpdateSTKeys()
{
  for (int sc = 0; sc < 128; sc++) {
    if (!ST_Key_Down[sc]) continue;
    ikbd_send_key(uint8_t(sc), true);
    ST_Key_Down[sc] = 0;
  }
}
