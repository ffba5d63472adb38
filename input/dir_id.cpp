// Direction IDs: one 16-bit code per bindable host input, high byte H, low byte L.
//   H $FF..: none.  H 0: host key code L.  H 2: mouse (L 0 middle button, 1/2 wheel up/down).
//   H 10 + 10n (11 + 10n for the negative side of an axis): host joystick n; L 1-6 axis
//   X Y Z R U V, 100-199 button L - 100, 200-207 hat direction (L - 200) x 45 degrees.
// IDs come from settings and shortcut files, so every field is range-checked: an ID out of
// range is never pressed and has no name.
#include <cstdarg>
#include <cstdio>

#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"

EasyStr KeyboardButtonName[256];

namespace {

bool names_filled = false;

struct JoyPart {
  int n;      // host joystick
  int value;  // signed: axis +-1..6, button 100..199, hat 200..207
};

// The joystick and signed value of a joystick ID; false when H or L is out of range.
bool joy_part(int id, JoyPart& out)
{
  const int h = (id >> 8) & 0xFF, l = id & 0xFF;
  if (h < 10 || h == 0xFF) return false;
  const int n = (h - 10) / 10;
  if (n >= MAX_PC_JOYS) return false;
  const int v = (h & 1) ? -l : l;
  if (v == 0) return false;
  const int a = v < 0 ? -v : v;
  if (a <= 6) {
    out = {n, v};
    return true;
  }
  if (v < 0) return false;  // only axes have a negative side
  if (v >= 100 && v < 132) {
    out = {n, v};
    return true;
  }
  if (v >= 200 && v <= 207) {
    out = {n, v};
    return true;
  }
  return false;
}

int key_code(uint32_t keysym)
{
  return HostKeyboardMapping.KeysymToKeycode ? (HostKeyboardMapping.KeysymToKeycode(keysym) & 0xFF)
                                             : 0;
}

}  // namespace

bool DirIDValid(int id)
{
  if (id < 0 || id > 0xFFFF) return false;
  const int h = id >> 8;
  if (h == 0xFF || h == 0) return true;
  if (h == 2) return (id & 0xFF) <= 2;
  JoyPart j;
  return joy_part(id, j);
}

bool IsDirIDPressed(int id, int, bool skip_claimed, bool pov_diagonals)
{
  id &= 0xFFFF;
  const int h = id >> 8, l = id & 0xFF;
  if (h == 0xFF) return false;
  if (h == 0) return (GetKeyState(l) & 0x8000) != 0;
  if (h == 2) {
    if (l == 0) return (GetKeyState(VK_MBUTTON) & 0x8000) != 0;
    if (l == 1) return MouseWheelMove > 0;
    if (l == 2) return MouseWheelMove < 0;
    return false;
  }
  JoyPart j;
  if (!joy_part(id, j) || !JoyExists[j.n]) return false;
  const JoystickInfo& ji = JoyInfo[j.n];
  const JOYINFOEX& pos = JoyPos[j.n];
  if (j.value >= 200) {
    const int d = j.value - 200;
    if (skip_claimed && CutDisablePOV[j.n][d]) return false;
    if (!ji.AxisPresent[6] || pos.dwPOV > 65534) return false;
    const int dir = int(((pos.dwPOV + 2250) / 4500) & 7);
    if (dir == d) return true;
    return pov_diagonals && (dir == ((d + 1) & 7) || dir == ((d + 7) & 7));
  }
  if (j.value >= 100) {
    const int b = j.value - 100;
    if (b >= ji.NumButtons) return false;
    uint32_t buttons = pos.dwButtons;
    if (skip_claimed) buttons &= CutButtonMask[j.n];
    return (buttons >> b) & 1;
  }
  if (skip_claimed && CutDisableAxis[j.n][j.value + 10]) return false;
  const int a = (j.value < 0 ? -j.value : j.value) - 1;
  if (!ji.AxisPresent[a]) return false;
  const uint32_t t = (ji.AxisSpan[a] >> 1) * 10 / 100;
  const uint32_t p = GetAxisPosition(a, &pos);
  return j.value < 0 ? p < ji.AxisCentre[a] - t : p > ji.AxisCentre[a] + t;
}

void set_KeyboardButtonName(int keysym, ...)
{
  va_list args;
  va_start(args, keysym);
  for (int k = keysym; k != -1; k = va_arg(args, int)) {
    const char* name = va_arg(args, const char*);
    const int code = key_code(uint32_t(k));
    if (code) KeyboardButtonName[code] = name;
  }
  va_end(args);
}

void init_DirID_to_text()
{
  for (EasyStr& s : KeyboardButtonName) s = "";
  KeyboardButtonName[VK_SHIFT] = "Shift";
  KeyboardButtonName[VK_CONTROL] = "Ctrl";
  KeyboardButtonName[VK_MENU] = "Alt";
  char fname[8];
  for (int i = 0; i < 24; i++) {
    snprintf(fname, sizeof fname, "F%d", i + 1);
    const int code = key_code(uint32_t(0xFFBE + i));
    if (code) KeyboardButtonName[code] = fname;
  }
  set_KeyboardButtonName(0xFF50, "Home", 0xFF51, "Left", 0xFF53, "Right", 0xFF52, "Up", 0xFF54,
                         "Down", 0xFF55, "PgUp", 0xFF56, "PgDn", 0xFF57, "End", 0xFF58, "Begin",
                         -1);
  set_KeyboardButtonName(0xFF61, "Print", 0xFF63, "Ins", 0xFF65, "Undo", 0xFF66, "Redo", 0xFF67,
                         "Menu", 0xFF68, "Find", 0xFF69, "Cancel", 0xFF6A, "Help", -1);
  set_KeyboardButtonName(0xFF80, "Pad Spc", 0xFF89, "Pad Tab", 0xFF8D, "Enter", 0xFF91, "Pad F1",
                         0xFF92, "Pad F2", 0xFF93, "Pad F3", 0xFF94, "Pad F4", -1);
  set_KeyboardButtonName(0xFF95, "Pad Home", 0xFF96, "Pad Left", 0xFF97, "Pad Up", 0xFF98,
                         "Pad Right", 0xFF99, "Pad Down", 0xFF9A, "Pad PgUp", 0xFF9B, "Pad PgDn",
                         0xFF9C, "Pad End", 0xFF9D, "Pad Bgn", 0xFF9E, "Pad Ins", 0xFF9F,
                         "Pad Del", -1);
  set_KeyboardButtonName(0xFFBD, "Pad =", 0xFFAA, "Pad *", 0xFFAB, "Pad +", 0xFFAC, "Pad ,",
                         0xFFAD, "Pad -", 0xFFAE, "Pad .", 0xFFAF, "Pad /", -1);
  char pname[8];
  for (int i = 0; i < 10; i++) {
    snprintf(pname, sizeof pname, "Pad %d", i);
    const int code = key_code(uint32_t(0xFFB0 + i));
    if (code) KeyboardButtonName[code] = pname;
  }
  set_KeyboardButtonName(0xFF08, "Bksp", 0xFF09, "Tab", 0xFF0A, "LF", 0xFF0B, "Clear", 0xFF0D,
                         "Return", 0xFF15, "SysReq", 0xFF1B, "Esc", 0xFFFF, "Del", -1);
  set_KeyboardButtonName(0xFFE1, "L-Shift", 0xFFE2, "R-Shift", 0xFFE3, "L-Ctrl", 0xFFE4,
                         "R-Ctrl", 0xFFE5, "Caps", 0xFFE9, "L-Alt", 0xFFEA, "R-Alt", -1);
  set_KeyboardButtonName(0x0020, "Space", 0xFF14, "Scroll", 0xFF7F, "Num Lock", -1);
  names_filled = true;
}

EasyStr DirID_to_text(int id, bool st_names)
{
  if (!names_filled) init_DirID_to_text();
  id &= 0xFFFF;
  const int h = id >> 8, l = id & 0xFF;
  if (h == 0xFF) return "";
  if (h == 0) {
    if (st_names) {
      if (l == key_code(0xFF55)) return Translation("Help");
      if (l == key_code(0xFF56)) return Translation("Undo");
      if (l == key_code(0xFFC8)) return Translation("Pad (");
      if (l == key_code(0xFFC9)) return Translation("Pad )");
    }
    if (KeyboardButtonName[l].NotEmpty()) return Translation(KeyboardButtonName[l].c_str());
    const uint32_t keysym =
        HostKeyboardMapping.UnshiftedKeysym ? HostKeyboardMapping.UnshiftedKeysym(l) : 0;
    char text[16];
    if (keysym && keysym < 256) {
      const int c = int(keysym);
      text[0] = char(c >= 'a' && c <= 'z' ? c - 32 : (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c);
      text[1] = 0;
    } else {
      snprintf(text, sizeof text, "#%d", l);
    }
    return text;
  }
  if (h == 2) {
    if (l == 0) return "MMB";
    return l == 1 ? "Wheel Up" : "Wheel Down";
  }
  JoyPart j;
  if (!joy_part(id, j)) return "";
  EasyStr name;
  char angle[16];
  if (j.value >= 200) {
    snprintf(angle, sizeof angle, " %d", (j.value - 200) * 45);
    name = EasyStr("J  ") + Translation("Hat") + angle;
  } else if (j.value >= 100) {
    snprintf(angle, sizeof angle, " %d", j.value - 99);
    name = EasyStr("J  ") + Translation("But") + angle;
  } else {
    name = j.value < 0 ? "J    -" : "J    +";
  }
  char* p = name;
  p[1] = char('1' + j.n);
  const int a = j.value < 0 ? -j.value : j.value;
  if (a >= 1 && a <= 6) p[3] = "XYZRUVP"[a - 1];
  return name;
}
