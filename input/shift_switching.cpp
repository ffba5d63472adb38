// Shift switching: a character typed with the host's key combination reaches the ST on the
// ST's own combination, by briefly pressing or releasing the ST's Shift and Alt keys around
// the key. Pasting and the shortcuts use the same modifier changes.
#include "input/ikbd_internal.h"

#include <cstddef>

// Translates host key presses into ST scancodes with the Shift and Alt state the ST needs for
// them. The language's entries are turned into four tables, one per host modifier state, indexed
// by host keycode. A key press looks up its entry and changes the ST's modifiers where they
// differ; the caller then sends the key and passes the same saved array to
// ShiftSwitchRestoreModifiers. Entries hold the ST modifiers in bits 8 and 9 and the scancode in
// the low byte, with 0 for no entry.
bool EnableShiftSwitching = false;
bool ShiftSwitchingAvailable = false;
int16_t* shift_key_table[4] = {};

namespace {

// The modifier state each host key was pressed in, so that its release finds the same entry even
// if Shift or Alt has been let go in between.
uint8_t KeyDownModifierState[256];

constexpr int HOST_SHIFT = 1, HOST_ALT = 2;
constexpr uint8_t ST_SHIFT = 1, ST_ALT = 2, ST_SHIFT_ALT = 3;

// One entry: in host modifier state STATE the key of KEYSYM types what the ST types with
// MODIFIERS and SCANCODE.
struct SwitchEntry {
  // Index of the table the entry goes into: 0 for no modifier, 1 for Shift, 2 for Alt, 3 for both.
  uint8_t state;
  // Names the host key by a symbol found on it, not by the character the combination types.
  uint32_t keysym;
  uint8_t modifiers, scancode;
};

// For example, Shift with the host's 2 key becomes 0x0128: ST Shift held and scancode 0x28.
const SwitchEntry australian[] = {
    {HOST_SHIFT, '2', ST_SHIFT, 0x28},
    {HOST_SHIFT, '\'', ST_SHIFT, 0x03},
    {HOST_SHIFT, '3', 0, 0x2B},
    {HOST_SHIFT, '`', ST_SHIFT, 0x2B},
};

const SwitchEntry belgian[] = {
    {HOST_ALT, '&', ST_SHIFT, 0x2B},      {HOST_ALT, 0xE9, ST_ALT, 0x2B},
    {HOST_ALT, '"', 0, 0x2B},             {HOST_ALT, 0xE7, ST_SHIFT_ALT, 0x1A},
    {HOST_ALT, 0xE0, ST_SHIFT_ALT, 0x1B}, {HOST_ALT, '^', ST_ALT, 0x1A},
    {HOST_ALT, '$', ST_ALT, 0x1B},        {HOST_ALT, 0xB5, 0, 0x29},
    {HOST_ALT, '<', ST_ALT, 0x28},        {HOST_ALT, '=', ST_SHIFT_ALT, 0x2B},
};

// Entries with state 0 apply to a key pressed alone, so the same key can have one ST combination
// plain and another with Shift, as '-' and '!' do here.
const SwitchEntry french[] = {
    {0, '-', 0, 0x0D},
    {HOST_SHIFT, '-', ST_SHIFT, 0x07},
    {0, '_', ST_SHIFT, 0x0D},
    {HOST_SHIFT, '_', ST_SHIFT, 0x09},
    {0, '!', 0, 0x09},
    {HOST_SHIFT, '!', 0, 0x07},
    {HOST_SHIFT, '$', ST_SHIFT, 0x29},
    {HOST_ALT, 0xE9, ST_SHIFT_ALT, 0x2B},
    {HOST_ALT, '"', 0, 0x2B},
    {HOST_ALT, '\'', ST_SHIFT_ALT, 0x1A},
    {HOST_ALT, '(', ST_ALT, 0x1A},
    {HOST_ALT, '-', ST_SHIFT, 0x2B},
    {HOST_ALT, 0xE8, 0, 0x29},
    {HOST_ALT, '_', ST_ALT, 0x28},
    {HOST_ALT, 0xE7, 0, 0x1A},
    {HOST_ALT, 0xE0, ST_ALT, 0x2B},
    {HOST_ALT, ')', ST_ALT, 0x1B},
    {HOST_ALT, '=', ST_SHIFT_ALT, 0x1B},
    {HOST_ALT, '$', ST_SHIFT, 0x0C},
};

const SwitchEntry german[] = {
    {HOST_SHIFT, '#', 0, 0x0D},          {0, '^', ST_SHIFT, 0x29},
    {HOST_SHIFT, '^', 0, 0x2B},          {HOST_ALT, '+', 0, 0x2B},
    {HOST_ALT, '<', ST_SHIFT, 0x2B},     {HOST_ALT, 'Q', ST_ALT, 0x1A},
    {HOST_ALT, 0xDF, ST_SHIFT_ALT, 0x1A}, {HOST_ALT, '8', ST_ALT, 0x27},
    {HOST_ALT, '9', ST_ALT, 0x28},       {HOST_ALT, '7', ST_SHIFT_ALT, 0x27},
    {HOST_ALT, '0', ST_SHIFT_ALT, 0x28},
};

// The ST side may need Shift where the host does not: the plain 0xA1 key sends scancode 0x02 with
// Shift pressed around it.
const SwitchEntry spanish[] = {
    {HOST_SHIFT, '1', ST_SHIFT, 0x34},    {HOST_SHIFT, '2', ST_SHIFT, 0x1A},
    {HOST_SHIFT, '3', 0, 0x71},           {HOST_SHIFT, '6', ST_SHIFT, 0x08},
    {HOST_SHIFT, '7', ST_SHIFT, 0x07},    {HOST_SHIFT, '8', ST_SHIFT, 0x0A},
    {HOST_SHIFT, '9', ST_SHIFT, 0x0B},    {HOST_SHIFT, '\'', ST_SHIFT, 0x33},
    {0, 0xBA, 0, 0x35},                   {HOST_SHIFT, 0xBA, 0, 0x2B},
    {0, 0xA1, ST_SHIFT, 0x02},            {HOST_SHIFT, 0xA1, ST_SHIFT, 0x03},
    {0, '+', ST_SHIFT, 0x0D},             {HOST_SHIFT, '+', 0, 0x66},
    {HOST_SHIFT, ',', 0, 0x28},           {HOST_SHIFT, '.', ST_SHIFT, 0x28},
    {HOST_SHIFT, '0', 0, 0x0D},           {HOST_ALT, 0xBA, 0, 0x2B},
    {HOST_ALT, '1', ST_SHIFT, 0x2B},      {HOST_ALT, '2', ST_SHIFT_ALT, 0x2B},
    {HOST_ALT, '3', ST_ALT, 0x2B},        {HOST_ALT, '`', ST_ALT, 0x1A},
    {HOST_ALT, '+', ST_ALT, 0x1B},        {HOST_ALT, 0xB4, ST_SHIFT_ALT, 0x1A},
    {HOST_ALT, 0xE7, ST_SHIFT_ALT, 0x1B},
};

const SwitchEntry swedish[] = {
    {HOST_ALT, '+', 0, 0x2B},
    {HOST_ALT, '2', ST_ALT, 0x2B},
};

template <std::size_t N>
void add_all(const SwitchEntry (&entries)[N])
{
  for (const SwitchEntry& e : entries)
    AddToShiftSwitchTable(e.state, e.keysym, e.modifiers, e.scancode);
}

void send(uint8_t scancode, bool up)
{
  keyboard_buffer_write_n_record(uint8_t(scancode | (up ? ST_KEY_BREAK : 0)));
}

}  // namespace

// The variant matters only for languages 0 and 1: variant 2 selects the Australian and Belgian
// tables, language 0 otherwise adds nothing and language 1 falls back to French. Languages 4 to 6
// share the Spanish entries.
void add_shift_switch_entries(int lang, int variant)
{
  switch (lang) {
    case 0:
      if (variant == 2) add_all(australian);
      break;
    case 1:
      if (variant == 2)
        add_all(belgian);
      else
        add_all(french);
      break;
    case 2: add_all(german); break;
    case 3: add_all(swedish); break;
    case 4:
    case 5:
    case 6: add_all(spanish); break;
    default: break;
  }
}

void AddToShiftSwitchTable(int state, uint32_t keysym, uint8_t st_modifiers, uint8_t scancode)
{
  // Set before the table check, so it tells that the language has entries even while no tables are
  // allocated.
  ShiftSwitchingAvailable = true;
  if (state < 0 || state > 3 || !shift_key_table[state]) return;
  int k = HostKeyboardMapping.KeysymToKeycode ? HostKeyboardMapping.KeysymToKeycode(keysym) : 0;
  // A later entry for the same state and keycode replaces the earlier one. Without a host mapping
  // k is 0, and the entry lands in slot 0.
  shift_key_table[state][k & 0xFF] = int16_t(st_modifiers << 8 | scancode);
}

void HandleShiftSwitching(unsigned int keycode, bool up, uint8_t& scancode, int* saved)
{
  saved[0] = saved[1] = saved[2] = 0;
  scancode = 0;
  // Only the first table is tested, so the four must be allocated and freed together.
  if (!shift_key_table[0]) return;
  keycode &= 0xFF;
  int state;
  if (!up)
    state = ((ST_Key_Down[ST_KEY_LSHIFT] || ST_Key_Down[ST_KEY_RSHIFT]) ? HOST_SHIFT : 0) |
            (ST_Key_Down[ST_KEY_ALT] ? HOST_ALT : 0);
  else
    state = KeyDownModifierState[keycode] & 3;
  int entry = shift_key_table[state][keycode];
  scancode = uint8_t(entry & 0xFF);
  KeyDownModifierState[keycode] = uint8_t(state);
  // A release changes no modifiers: they were already put back after the press, and saved stays
  // all zero, which makes a restore do nothing.
  if (!up && entry) ShiftSwitchChangeModifiers((entry & 0x100) != 0, (entry & 0x200) != 0, saved);
}

// Sends only the differences and notes them in saved: 1 for a held key that was released, 2 for
// one that was pressed. Slots without a change are not written, so the caller must pass zeros.
// With left Shift held and an entry of 0x000D, left Shift is released and saved[0] becomes 1.
void ShiftSwitchChangeModifiers(bool shift, bool alt, int* saved)
{
  bool lshift = ST_Key_Down[ST_KEY_LSHIFT], rshift = ST_Key_Down[ST_KEY_RSHIFT];
  // Either Shift key satisfies an entry that wants Shift, but both must go up for one that does
  // not.
  if ((lshift || rshift) && !shift) {
    if (lshift) {
      send(ST_KEY_LSHIFT, true);
      saved[0] = 1;
    }
    if (rshift) {
      send(ST_KEY_RSHIFT, true);
      saved[1] = 1;
    }
  } else if (!lshift && !rshift && shift) {
    send(ST_KEY_LSHIFT, false);
    saved[0] = 2;
  }
  bool held_alt = ST_Key_Down[ST_KEY_ALT];
  if (held_alt && !alt) {
    send(ST_KEY_ALT, true);
    saved[2] = 1;
  } else if (!held_alt && alt) {
    send(ST_KEY_ALT, false);
    saved[2] = 2;
  }
}

void ShiftSwitchRestoreModifiers(int* saved)
{
  if (saved[0] == 1) send(ST_KEY_LSHIFT, false);
  if (saved[0] == 2) send(ST_KEY_LSHIFT, true);
  // The right Shift has no second case because a missing Shift is always supplied by the left key.
  if (saved[1] == 1) send(ST_KEY_RSHIFT, false);
  if (saved[2] == 1) send(ST_KEY_ALT, false);
  if (saved[2] == 2) send(ST_KEY_ALT, true);
}
