// The loaded TOS's own keyboard tables (128 bytes each, unshifted then shifted, indexed by
// scancode): which ST characters can be typed, and how.
#include "input/ikbd_internal.h"

#include <cstring>

#include "shell/memory.h"
#include "support/dynamic_array.h"

namespace {

constexpr uint8_t A = 2, SA = 3;  // Alt, Shift+Alt
constexpr uint32_t alt(uint8_t ch, uint8_t mods, uint8_t scancode)
{
  return uint32_t(ch) << 16 | uint32_t(mods) << 8 | scancode;
}

// Characters that the country's TOS types with Alt, zero-terminated.
const uint32_t AltKeys_German[] = {alt(0x40, A, 0x1A),  alt(0x5C, SA, 0x1A), alt(0x5B, A, 0x27),
                                   alt(0x5D, A, 0x28),  alt(0x7B, SA, 0x27), alt(0x7D, SA, 0x28),
                                   0};
const uint32_t AltKeys_French[] = {alt(0x5B, A, 0x1A),  alt(0x5D, A, 0x1B), alt(0x7B, SA, 0x1A),
                                   alt(0x7D, SA, 0x1B), alt(0x40, A, 0x2B), alt(0x7E, SA, 0x2B),
                                   alt(0x5C, A, 0x28),  0};
const uint32_t AltKeys_Spanish[] = {alt(0x5B, A, 0x1A),  alt(0x5D, A, 0x1B),  alt(0x7B, SA, 0x1A),
                                    alt(0x7D, SA, 0x1B), alt(0x23, A, 0x2B),  alt(0x40, SA, 0x2B),
                                    alt(0x81, A, 0x28),  0};
const uint32_t AltKeys_Italian[] = {alt(0x5B, A, 0x1A),  alt(0x5D, A, 0x1B),  alt(0x7B, SA, 0x1A),
                                    alt(0x7D, SA, 0x1B), alt(0xF8, A, 0x2B),  alt(0x7E, SA, 0x2B),
                                    alt(0x60, A, 0x60),  0};
const uint32_t AltKeys_Swedish[] = {alt(0x5B, A, 0x1A),  alt(0x5D, A, 0x1B), alt(0x7B, SA, 0x1A),
                                    alt(0x7D, SA, 0x1B), alt(0x60, A, 0x28), alt(0x7E, SA, 0x28),
                                    alt(0x5E, A, 0x2B),  alt(0x40, A, 0x2B), 0};
const uint32_t AltKeys_Swiss[] = {alt(0x40, A, 0x1A),  alt(0x5C, SA, 0x1A), alt(0x23, A, 0x1B),
                                  alt(0x5B, A, 0x27),  alt(0x5D, A, 0x28),  alt(0x7B, SA, 0x27),
                                  alt(0x7D, SA, 0x28), alt(0x7E, A, 0x2B),  alt(0x7C, SA, 0x2B),
                                  0};

bool tos_loaded() { return Rom_End_minus_1 && tos_len > 0 && tos_len <= ROM_BUFFER_SIZE; }

// Byte OFFSET of the TOS image (the buffer is byte-reversed).
uint8_t tos_byte(uint32_t offset) { return *(Rom_End_minus_1 - offset); }

const uint32_t* alt_keys_for_country(uint8_t country)
{
  switch (country) {
    case 3: return AltKeys_German;
    case 5: return AltKeys_French;
    case 9: return AltKeys_Spanish;
    case 11: return AltKeys_Italian;
    case 13: return AltKeys_Swedish;
    case 17: return AltKeys_Swiss;
    default: return nullptr;
  }
}

bool is_keypad(int scancode) { return scancode == 74 || scancode == 78 || (scancode >= 99 && scancode <= 114); }

// Whether the table at T is the shifted partner of the unshifted table at U: Escape at
// scancode 1, "UIOP" where U has "uiop", and a digit row of its own (the Caps Lock table, which
// some TOS builds place between or before the others, repeats the unshifted digits).
bool is_shifted_table(uint32_t t, uint32_t u)
{
  if (t + 128 > tos_len || tos_byte(t + 1) != 27) return false;
  for (uint32_t i = 0; i < 4; i++)
    if (tos_byte(t + 22 + i) != uint8_t("UIOP"[i])) return false;
  for (uint32_t sc = 2; sc <= 11; sc++)
    if (tos_byte(t + sc) != tos_byte(u + sc)) return true;
  return false;
}

}  // namespace

bool GetTOSKeyTableAddresses(uint32_t* unshifted, uint32_t* shifted)
{
  if (!tos_loaded()) return false;
  // "uiop" are scancodes 0x16-0x19 of the unshifted table.
  uint32_t u = 0;
  bool found = false;
  for (uint32_t i = 22; i + 4 <= tos_len && !found; i++)
    if (tos_byte(i) == 'u' && tos_byte(i + 1) == 'i' && tos_byte(i + 2) == 'o' &&
        tos_byte(i + 3) == 'p') {
      u = i - 22;
      found = true;
    }
  if (!found || u + 128 > tos_len) return false;
  auto take = [&](uint32_t shift_table) {
    *unshifted = u;
    *shifted = shift_table;
    return true;
  };
  // Atari's TOS follows the unshifted table with the shifted one; other builds put it anywhere,
  // so the first table after it that passes the checks wins, then one before it.
  for (uint32_t t = u + 126; t + 128 <= tos_len; t++)
    if (is_shifted_table(t, u)) return take(t);
  for (uint32_t t = 0; t + 1 < u; t++)
    if (is_shifted_table(t, u)) return take(t);
  // None passes: the first table after it that starts with Escape's code at scancode 1.
  for (uint32_t i = u + 127; i < tos_len; i++)
    if (tos_byte(i) == 27) return i - 1 + 128 <= tos_len && take(i - 1);
  return false;
}

void GetAvailablePressChars(DynamicArray<uint32_t>* chars)
{
  uint32_t tables[2];
  if (!GetTOSKeyTableAddresses(&tables[0], &tables[1])) return;
  for (uint32_t mods = 0; mods < 2; mods++)
    for (int sc = 0; sc < 128; sc++) {
      if (is_keypad(sc)) continue;
      uint8_t c = tos_byte(tables[mods] + uint32_t(sc));
      if (c > 32 && c != 127) chars->Add(uint32_t(c) << 16 | mods << 8 | uint32_t(sc));
    }
  if (tos_len <= 29) return;
  if (const uint32_t* list = alt_keys_for_country(tos_byte(29)))
    for (; *list; list++) chars->Add(*list);
}
