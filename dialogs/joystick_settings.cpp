// The joystick window's settings: [Joysticks] for the window, [PCJoystick 1-8] for the host
// joysticks' devices and calibration, and [Joystick 1-8] for the ST joysticks' bindings in
// three set-ups (keys of set-up #2 and #3 carry the prefixes "1_" and "2_"). A settings file
// can hold anything: every value is brought to what the window itself could have set, so
// that no index runs past its table and the calibration view never divides by zero.
#include "core/core.h"
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "support/config_store.h"

TJoystickConfig::TJoystickConfig()
{
  Section = "Joysticks";
  // Plain numbers only: the records' strings may not be constructed yet (another file's
  // static objects); the device files get their names at the first load.
  for (int i = 0; i < MAX_PC_JOYS; i++) {
    JoyInfo[i].Range = 65535;
    JoyInitCalibration(i);
    JoyInfo[i].DeviceHandle = -1;
  }
}

int TJoystickConfig::BasePort = 0;
int nJoySetup = 0;
void (*TJoystickConfig::WindowShow)() = nullptr;
void (*TJoystickConfig::WindowHide)() = nullptr;

void TJoystickConfig::Show()
{
  if (WindowShow) WindowShow();
}

void TJoystickConfig::Hide()
{
  if (WindowHide) WindowHide();
}

namespace {

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The lowest range the window offers ("0-100") and the highest.
constexpr int RANGE_MIN = 100, RANGE_MAX = 65535;

EasyStr axis_key(int a, const char* what) { return EasyStr("Axis_") + a + "_" + what; }

void load_pc_joystick(ConfigStoreFile* s, int n)
{
  JoystickInfo& ji = JoyInfo[n];
  const EasyStr sect = EasyStr("PCJoystick ") + (n + 1);
  ji.On = s->GetInt(sect, "On", ji.On) != 0;
  ji.DeviceFile = s->GetStr(sect, "DeviceFile", ji.DeviceFile);
  ji.NumButtons = clamp(s->GetInt(sect, "NumButtons", ji.NumButtons), -1, 32);
  int lo[6], hi[6];
  for (int a = 0; a < 6; a++) {
    lo[a] = s->GetInt(sect, axis_key(a, "Min"), int(ji.AxisLow[a]));
    hi[a] = s->GetInt(sect, axis_key(a, "Max"), int(ji.AxisHigh[a]));
    ji.AxisPresent[a] = s->GetInt(sect, axis_key(a, "Exists"), ji.AxisPresent[a]) != 0;
    ji.AxisDeadZone[a] = uint32_t(clamp(s->GetInt(sect, axis_key(a, "DZ"), int(ji.AxisDeadZone[a])), 10, 90));
    ji.Range = uint32_t(clamp(s->GetInt(sect, axis_key(a, "Range"), int(ji.Range)), RANGE_MIN, RANGE_MAX));
  }
  // Checked against the range that is read last: handles closer than an eighth of it, or off
  // the bar, are not a calibration the window could have made.
  const int r = int(ji.Range);
  for (int a = 0; a < 6; a++) {
    if (lo[a] < 0 || hi[a] > r || hi[a] - lo[a] < r / 8) lo[a] = 0, hi[a] = r;
    ji.AxisLow[a] = uint32_t(lo[a]);
    ji.AxisHigh[a] = uint32_t(hi[a]);
    ji.AxisSpan[a] = uint32_t(hi[a] - lo[a]);
    ji.AxisCentre[a] = uint32_t(lo[a] + (hi[a] - lo[a]) / 2);
  }
  JoyPosReset(n);
}

void save_pc_joystick(ConfigStoreFile* s, int n)
{
  const JoystickInfo& ji = JoyInfo[n];
  const EasyStr sect = EasyStr("PCJoystick ") + (n + 1);
  s->SetInt(sect, "On", ji.On);
  s->SetStr(sect, "DeviceFile", ji.DeviceFile);
  s->SetInt(sect, "NumButtons", ji.NumButtons);
  for (int a = 0; a < 6; a++) {
    s->SetInt(sect, axis_key(a, "Min"), int(ji.AxisLow[a]));
    s->SetInt(sect, axis_key(a, "Max"), int(ji.AxisHigh[a]));
    s->SetInt(sect, axis_key(a, "Exists"), ji.AxisPresent[a]);
    s->SetInt(sect, axis_key(a, "DZ"), int(ji.AxisDeadZone[a]));
    s->SetInt(sect, axis_key(a, "Range"), int(ji.Range));
  }
}

EasyStr prefix(int setup) { return setup ? EasyStr(setup) + "_" : EasyStr(); }

bool has_pad(int j) { return j == 2 || j == 4; }  // the first sticks of STE ports A and B

void load_st_joystick(ConfigStoreFile* s, int setup, int j)
{
  TJoystick& t = JoySetup[setup][j];
  const EasyStr sect = EasyStr("Joystick ") + (j + 1), p = prefix(setup);
  t.Type = s->GetInt(sect, p + "Type", t.Type) == 1 ? 1 : 0;
  t.ToggleKey = s->GetInt(sect, p + "ToggleKey", t.ToggleKey);
  if (t.ToggleKey < 0 || t.ToggleKey > 255) t.ToggleKey = 0;
  t.AnyFireOnJoy = s->GetInt(sect, p + "AnyFireOnJoy", t.AnyFireOnJoy);
  if (t.AnyFireOnJoy < 0 || t.AnyFireOnJoy > MAX_PC_JOYS) t.AnyFireOnJoy = 0;
  t.DeadZone = s->GetInt(sect, p + "DeadZone", t.DeadZone);
  t.AutoFireSpeed = clamp(s->GetInt(sect, p + "AutoFireSpeed", t.AutoFireSpeed), 0, 5);
  for (int k = 0; k < 6; k++) t.DirID[k] = s->GetInt(sect, p + "DirID" + k, t.DirID[k]) & 0xFFFF;
  if (has_pad(j))
    for (int k = 0; k < 17; k++) t.JagDirID[k] = s->GetInt(sect, p + "JagDirID" + k, t.JagDirID[k]) & 0xFFFF;
}

void save_st_joystick(ConfigStoreFile* s, int setup, int j)
{
  const TJoystick& t = JoySetup[setup][j];
  const EasyStr sect = EasyStr("Joystick ") + (j + 1), p = prefix(setup);
  s->SetInt(sect, p + "ToggleKey", t.ToggleKey);
  s->SetInt(sect, p + "AnyFireOnJoy", t.AnyFireOnJoy);
  s->SetInt(sect, p + "DeadZone", t.DeadZone);
  s->SetInt(sect, p + "AutoFireSpeed", t.AutoFireSpeed);
  s->SetInt(sect, p + "Type", t.Type);
  for (int k = 0; k < 6; k++) s->SetInt(sect, p + "DirID" + k, t.DirID[k]);
  if (has_pad(j))
    for (int k = 0; k < 17; k++) s->SetInt(sect, p + "JagDirID" + k, t.JagDirID[k]);
}

void copy_setup(TJoystick* to, const TJoystick* from)
{
  for (int j = 0; j < 8; j++) to[j] = from[j];
}

}  // namespace

bool TJoystickConfig::LoadData(bool first_load, ConfigStoreFile* store, bool* skip)
{
  bool none[PSEC_SKIP_ROOM] = {};
  if (!skip) skip = none;
  if (!skip[PSEC_PCJOY]) {
    for (int n = 0; n < MAX_PC_JOYS; n++) {
      if (JoyInfo[n].DeviceFile.IsEmpty()) JoyInfo[n].DeviceFile = EasyStr("/dev/js") + n;
      load_pc_joystick(store, n);
    }
    PCJoyEdit = store->GetInt(Section, "PCJoyEdit", PCJoyEdit);
    if (PCJoyEdit < 0 || PCJoyEdit >= MAX_PC_JOYS) PCJoyEdit = 0;
  }
  if (skip[PSEC_JOY]) return true;
  if (first_load) InitJoysticks(DisablePCJoysticks ? 2 : 0);
  for (int j = 0; j < 8; j++) SetJoyToDefaults(j, j == 0 ? 3 : 2);
  JoySetup[0][0].ToggleKey = JoySetup[0][1].ToggleKey = 0;
  ConfigST = store->GetInt(Section, "ConfigST", ConfigST) != 0;
  for (int setup = 0; setup < 3; setup++)
    for (int j = 0; j < 8; j++) load_st_joystick(store, setup, j);
  nJoySetup = store->GetInt(Section, "Setup", nJoySetup);
  if (nJoySetup < 0 || nJoySetup > 2) nJoySetup = 0;
  copy_setup(Joy, JoySetup[nJoySetup]);
  CreateJoyAnyButtonMasks();
  BasePort = store->GetInt(Section, "BasePort", BasePort);
  if (BasePort != 0 && BasePort != 2 && BasePort != 4 && BasePort != 6) BasePort = 0;
  mouse_speed = clamp(store->GetInt(Section, "MouseSpeed", mouse_speed), 1, 20);
  if (IsVisible()) Hide();
  LoadPosition(store);
  if (store->GetInt(Section, "Visible", 0)) Show();
  return true;
}

bool TJoystickConfig::SaveData(bool final_save, ConfigStoreFile* store)
{
  SavePosition(final_save, store);
  copy_setup(JoySetup[nJoySetup], Joy);
  store->SetInt(Section, "JoyReadMethod", 0);
  for (int n = 0; n < MAX_PC_JOYS; n++) save_pc_joystick(store, n);
  store->SetInt(Section, "ConfigST", ConfigST);
  store->SetInt(Section, "PCJoyEdit", PCJoyEdit);
  for (int setup = 0; setup < 3; setup++)
    for (int j = 0; j < 8; j++) save_st_joystick(store, setup, j);
  store->SetInt(Section, "Setup", nJoySetup);
  store->SetInt(Section, "BasePort", BasePort);
  store->SetInt(Section, "MouseSpeed", mouse_speed);
  return true;
}
