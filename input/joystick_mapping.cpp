// ST joysticks from their bindings: once a frame the fire bits (with autofire and firing from
// unbound host buttons) and the directions go into stick[]; Jaguar pads on the STE ports are
// read row by row through the STE joystick registers.
#include "input/ikbd_internal.h"
#include "input/input.h"

// Turns host key, mouse and joystick state into what the ST sees on its joystick ports.
// joy_read_buttons refreshes bit 7 (fire) of the stick[] entries, and joy_get_pos joins that bit
// with directions read live into bits 0 to 3: up, down, left, right. JoyReadSTEAddress builds the
// STE registers from stick[], or from ReadJagPad where a Jaguar pad is set.
// CreateJoyAnyButtonMasks must run again after bindings or button counts change, because the fire
// test uses its stored masks.
uint8_t stick[8] = {};
uint32_t JoyAnyButtonMask[MAX_PC_JOYS] = {};
int AutoFireCount[8] = {};
uint16_t paddles_ReadMask = 0;

// Each construction rebuilds the masks, which read JoyInfo, so JoyInfo has to be constructed
// before the bindings.
TJoystick::TJoystick()
{
  for (int32_t& id : DirID) id = DIRID_NONE;
  for (int32_t& id : JagDirID) id = DIRID_NONE;
  CreateJoyAnyButtonMasks();
}

namespace {

bool pressed(const TJoystick& j, int id, bool pov_diagonals)
{
  return IsDirIDPressed(id, j.DeadZone, true, pov_diagonals);
}

// Joystick buttons that a mask can hold: NumButtons above 32 counts as 32.
uint32_t all_buttons(int n)
{
  const int count = JoyInfo[n].NumButtons;
  if (count <= 0) return 0;
  // Shifting a 32-bit 1 by 32 is undefined, so 32 and up take the constant; 3 buttons give 8 - 1 =
  // 7.
  return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
}

}  // namespace

bool IsToggled(int n)
{
  // A Jaguar pad on stick 2 or 4 switches off its neighbour, 3 or 5, whatever that stick's own key
  // says.
  if ((n == 3 && Joy[2].Type == 1) || (n == 5 && Joy[4].Type == 1)) return false;
  const int key = Joy[n].ToggleKey;
  // 0 means off and 1 means on; larger values are host keys whose toggle state decides, inverted
  // for Num Lock.
  if (key <= 1) return key != 0;
  const bool toggled = (GetKeyState(key) & 1) != 0;
  return key == VK_NUMLOCK ? !toggled : toggled;
}

bool IsJoyActive(int n) { return IsToggled(n); }

void joy_read_buttons()
{
  for (int n = 0; n < 8; n++) {
    if (!bAppActive) {
      // Without the focus fire is released, but the direction bits stay.
      stick[n] &= 0x7F;
      continue;
    }
    const TJoystick& j = Joy[n];
    bool fire = false;
    if (IsJoyActive(n)) {
      fire = pressed(j, j.DirID[4], false);
      // AnyFireOnJoy counts host joysticks from 1, with 0 for none.
      if (!fire && j.AnyFireOnJoy > 0 && j.AnyFireOnJoy <= MAX_PC_JOYS) {
        const int h = j.AnyFireOnJoy - 1;
        if (JoyExists[h])
          fire = (JoyPos[h].dwButtons & JoyAnyButtonMask[h] & CutButtonMask[h]) != 0;
      }
      if (j.AutoFireSpeed) {
        if (pressed(j, j.DirID[5], false)) {
          // Held autofire replaces the fire result above. With speed 3 the count runs 0, 5, 4, 3,
          // 2, 1, 0: fire on the first frame, then three frames off and three on. Letting go
          // resets it to 0, so the next press fires at once.
          int& c = AutoFireCount[n];
          fire = c < j.AutoFireSpeed;
          if (c < j.AutoFireSpeed && c <= 0) c = 2 * j.AutoFireSpeed;
          c--;
        } else {
          AutoFireCount[n] = 0;
        }
      }
    }
    // These sources fire sticks 0 and 1 even when the stick itself is inactive.
    if (n < 2) {
      if (plix_mousemode == 1 && (host_mouse_button[n] || host_mouse_press_held[n])) fire = true;
      if (CutButtonDown[n]) fire = true;
    }
    stick[n] = uint8_t(fire ? (stick[n] | 0x80) : (stick[n] & 0x7F));
  }
}

// The fire bit is as old as the last joy_read_buttons call, and the result is returned without
// being stored in stick[].
uint8_t joy_get_pos(int n)
{
  if (!bAppActive) return 0;
  uint8_t r = stick[n] & 0x80;
  if (!IsJoyActive(n)) return r;
  const TJoystick& j = Joy[n];
  for (int d = 0; d < 4; d++)
    if (pressed(j, j.DirID[d], true)) r |= uint8_t(1 << d);
  // Opposite directions held together cancel each other: up with down, then left with right.
  if ((r & 3) == 3) r &= uint8_t(~3);
  if ((r & 12) == 12) r &= uint8_t(~12);
  return r;
}

bool joy_is_key_used(uint8_t keycode)
{
  for (int n = 0; n < 8; n++) {
    if (!IsJoyActive(n)) continue;
    const TJoystick& j = Joy[n];
    // The autofire binding, entry 5, claims its key only while autofire has a speed.
    const int last = j.AutoFireSpeed ? 5 : 4;
    for (int i = 0; i <= last; i++)
      if ((j.DirID[i] & 0xFFFF) < 256 && (j.DirID[i] & 0xFFFF) == keycode) return true;
    if (j.Type == 1)
      for (int32_t id : j.JagDirID)
        if ((id & 0xFFFF) < 256 && (id & 0xFFFF) == keycode) return true;
  }
  return false;
}

void CreateJoyAnyButtonMasks()
{
  for (int h = 0; h < MAX_PC_JOYS; h++) {
    uint32_t mask = all_buttons(h);
    for (const TJoystick& j : Joy) {
      for (int i = 0; i < 6; i++) {
        // The fire binding keeps its button in the mask; buttons bound to directions, or to
        // autofire in use, are taken out.
        if (i == 4 || (i == 5 && !j.AutoFireSpeed)) continue;
        const int id = j.DirID[i] & 0xFFFF, hi = id >> 8, lo = id & 0xFF;
        // The high byte is ten times the host joystick counted from 1, and the low byte is 100
        // plus the button: 0x0A65 is 10 and 101, so joystick 0, button 1.
        if (hi == 10 * (h + 1) && lo >= 100 && lo < 132) mask &= ~(1u << (lo - 100));
      }
    }
    JoyAnyButtonMask[h] = mask;
  }
}

void SetJoyToDefaults(int record, int preset)
{
  if (record < 0 || record >= 24) return;
  // Record 11 is JoySetup[1][3]. Joy and the button masks are not touched here.
  TJoystick& j = JoySetup[record / 8][record % 8];
  auto code = [](uint32_t keysym) {
    return HostKeyboardMapping.KeysymToKeycode
               ? int(HostKeyboardMapping.KeysymToKeycode(keysym) & 0xFF)
               : 0;
  };
  int ids[6];
  switch (preset) {
    case 0: {
      const int p0[6] = {0x0B02, 0x0A02, 0x0B01, 0x0A01, 0x0A64, 0x0A65};
      for (int i = 0; i < 6; i++) ids[i] = p0[i];
      break;
    }
    case 1: {
      const int p1[6] = {0x1502, 0x1402, 0x1501, 0x1401, 0x1464, 0x1465};
      for (int i = 0; i < 6; i++) ids[i] = p1[i];
      break;
    }
    case 2:
      // The VK_ codes are variables, so UNIX_get_fake_VKs must have filled them first.
      ids[0] = VK_UP, ids[1] = VK_DOWN, ids[2] = VK_LEFT, ids[3] = VK_RIGHT;
      ids[4] = code(0xFFE4), ids[5] = code(0xFF0D);
      break;
    case 3:
      ids[0] = code(0x57), ids[1] = code(0x5A), ids[2] = code(0x41), ids[3] = code(0x53);
      ids[4] = VK_LSHIFT, ids[5] = VK_TAB;
      break;
    default:
      return;
  }
  for (int i = 0; i < 6; i++) j.DirID[i] = ids[i];
}

uint32_t GetJagPadDown(int n, uint32_t mask)
{
  // During macros the pad state comes from macro_jagpad; a mask of all ones still reads the host.
  if ((macro_play_has_joys || macro_record) && mask != 0xFFFFFFFF)
    return mask & macro_jagpad[n == 4 ? 1 : 0];
  if (!IsJoyActive(n)) return 0;
  const TJoystick& j = Joy[n];
  uint32_t r = 0;
  for (int b = 0; b < 17; b++)
    if ((mask & (1u << b)) && IsDirIDPressed(j.JagDirID[b], j.DeadZone, true, false))
      r |= 1u << b;
  // Bits 0 to 16 are the pad's own bindings; bits 17 to 20 reuse the stick's four directions.
  for (int d = 0; d < 4; d++)
    if ((mask & (1u << (17 + d))) && pressed(j, j.DirID[d], true)) r |= 1u << (17 + d);
  if ((r & (3u << 17)) == (3u << 17)) r &= ~(3u << 17);
  if ((r & (3u << 19)) == (3u << 19)) r &= ~(3u << 19);
  return r;
}

uint32_t ReadJagPad(int n)
{
  struct Row {
    uint32_t asked;
    int line[4], f0, f1;  // pad bits, -1 none
  };
  // Each asked mask is exactly the bits its row names, so both must change together: 0x24A4 is
  // bits 13, 10, 7, 5 and 2.
  static const Row rows[4] = {{0xC908, {15, 14, 11, 8}, -1, 3},
                              {0x24A4, {5, 13, 10, 7}, -1, 2},
                              {0x11242, {16, 12, 9, 6}, -1, 1},
                              {0x1E0011, {17, 18, 19, 20}, 4, 0}};
  // A row is selected by one low bit in the byte; other patterns fall through to the direction
  // row.
  const uint8_t select = uint8_t(paddles_ReadMask & 0xFF);
  const Row& row = select == 0x7F || select == 0xF7   ? rows[0]
                   : select == 0xBF || select == 0xFB ? rows[1]
                   : select == 0xDF || select == 0xFD ? rows[2]
                                                      : rows[3];
  const uint32_t down = GetJagPadDown(n, row.asked);
  const bool port_b = n == 4;
  uint32_t r = 0;
  for (int i = 0; i < 4; i++)
    if (down & (1u << row.line[i])) r |= 1u << ((port_b ? 12 : 8) + i);
  if (row.f0 >= 0 && (down & (1u << row.f0))) r |= 1u << (port_b ? 18 : 16);
  if (row.f1 >= 0 && (down & (1u << row.f1))) r |= 1u << (port_b ? 19 : 17);
  return r;
}

uint8_t JoyReadSTEAddress(uint32_t address, bool* bus_error)
{
  switch (address & 0xFFFFFF) {
    case 0xFF9200: case 0xFF9210: case 0xFF9212: case 0xFF9214: case 0xFF9216: return 0xFF;
    case 0xFF9201: {
      uint8_t fire = 0;
      if (Joy[2].Type == 1) {
        fire |= uint8_t((ReadJagPad(2) >> 16) & 3);
      } else {
        if (stick[2] & 0x80) fire |= 1;
        if (stick[3] & 0x80) fire |= 2;
      }
      if (Joy[4].Type == 1) {
        fire |= uint8_t(((ReadJagPad(4) >> 18) & 3) << 2);
      } else {
        if (stick[4] & 0x80) fire |= 4;
        if (stick[5] & 0x80) fire |= 8;
      }
      return uint8_t(~fire);
    }
    case 0xFF9202:
    case 0xFF9203: {
      // Right, left, down, up per nibble: stick 2, stick 4, stick 3, stick 5.
      auto nibble = [](int n) {
        // This mirrors the low four bits, so up (0x01) becomes 0x08, and the fire bit drops out.
        const uint8_t s = stick[n];
        return uint32_t(((s >> 3) & 1) | ((s >> 1) & 2) | ((s << 1) & 4) | ((s << 3) & 8));
      };
      uint32_t w = nibble(4) << 4 | nibble(5) << 12;
      if (Joy[2].Type == 1)
        w |= ReadJagPad(2) & 0xFFFF;
      else
        w |= nibble(2) | nibble(3) << 8;
      if (Joy[4].Type == 1) w |= ReadJagPad(4) & 0xFFFF;
      // The registers are active low: a pressed line reads as 0.
      w = ~w;
      return uint8_t((address & 1) ? (w & 0xFF) : ((w >> 8) & 0xFF));
    }
    case 0xFF9211: return 6;
    case 0xFF9213: return 1;
    case 0xFF9215: return 9;
    case 0xFF9217: return 15;
    case 0xFF9220: case 0xFF9222: return 0xFB;
    case 0xFF9221: case 0xFF9223: return 0xFE;
    default:
      // The flag is set but never cleared here, so the caller must start it at false.
      if (bus_error) *bus_error = true;
      return 0xFF;
  }
}
