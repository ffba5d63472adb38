// Pasting text into the ST: the host's selection typed one character every PasteSpeed
// frames, each looked up in the loaded TOS's keyboard tables.
#include "input/ikbd_internal.h"

#include "support/dynamic_array.h"
#include "support/easystr.h"

EasyStr PasteText;
int PasteVBLCount = 0, PasteSpeed = 2;

// Latin-1 0x80-0xFF to the ST character set; 0 where the ST has no such character.
const uint8_t PCCharToSTChar[128] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0,    0xAD, 0x9B, 0x9C, 0,    0x9D, 0,    0xDD, 0xB9, 0xBD, 0xA6, 0xAE, 0xAA, 0,    0xBE, 0xFF,
    0xF8, 0xF1, 0xFD, 0xFE, 0xBA, 0xE6, 0xBC, 0xFA, 0,    0,    0xA7, 0xAF, 0xAC, 0xAB, 0,    0xA8,
    0xB6, 0,    0,    0xB7, 0x8E, 0x8F, 0x92, 0x80, 0,    0x90, 0,    0,    0,    0,    0,    0,
    0,    0xA5, 0,    0,    0,    0xB8, 0x99, 0,    0xB2, 0,    0,    0,    0x9A, 0,    0,    0x9E,
    0x85, 0xA0, 0x83, 0xB0, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0,    0xA4, 0x95, 0xA2, 0x93, 0xB1, 0x94, 0xF6, 0xB3, 0x97, 0xA3, 0x96, 0x81, 0,    0,    0x98,
};

namespace {

void stroke(uint8_t scancode)
{
  keyboard_buffer_write_n_record(scancode);
  keyboard_buffer_write_n_record(uint8_t(scancode | ST_KEY_BREAK));
}

void end_paste()
{
  PasteText = "";
  PasteVBLCount = 0;
  paste_button_set_check(false);
}

// Types ST character C as the TOS tables say; false when they cannot produce it.
bool type_st_char(uint8_t c)
{
  DynamicArray<uint32_t> chars;
  GetAvailablePressChars(&chars);
  for (int i = 0; i < chars.NumItems; i++) {
    uint32_t e = chars[i];
    if (((e >> 16) & 0xFF) != c) continue;
    int saved[3] = {0, 0, 0};
    ShiftSwitchChangeModifiers((e & 0x100) != 0, (e & 0x200) != 0, saved);
    stroke(uint8_t(e & 0x7F));
    ShiftSwitchRestoreModifiers(saved);
    return true;
  }
  return false;
}

}  // namespace

void PasteIntoSTAction(int action)
{
  bool pending = PasteText.Length() > 0;
  if ((action == 0 || action == 2) && pending) {
    end_paste();
    return;
  }
  if (action == 2) return;
  paste_request_selection();
}

void PasteVBL()
{
  if (PasteText.Length() == 0) return;
  if (--PasteVBLCount > 0) return;
  unsigned c = uint8_t(PasteText.c_str()[0]);
  if (c >= 0x80 && PCCharToSTChar[c - 0x80]) c = PCCharToSTChar[c - 0x80];
  switch (c) {
    case '\n': stroke(ST_KEY_RETURN); break;
    case '\t': stroke(ST_KEY_TAB); break;
    case ' ': stroke(ST_KEY_SPACE); break;
    case '\r': break;
    default: type_st_char(uint8_t(c)); break;
  }
  PasteText.Delete(0, 1);
  if (PasteText.Length())
    PasteVBLCount = PasteSpeed;
  else
    end_paste();
}
