// Host joysticks through the Linux joystick devices (/dev/input/jsN or /dev/jsN).
//
// A device answers either the event interface (8-byte events, axes -32767..32767 moved to
// 0..65534) or only the old interface (12-byte records of buttons, X and Y, Range 10000).
// Each frame reads one record or event per open device, never waiting; positions pass the
// axis filter (clamp to the calibrated range, then snap a dead zone around the centre).
// The event interface reports a hat switch as two axes; the driver's axis map tells which, and
// their positions also make the POV word (the axes keep working as axes where they are below 6).
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

#include "input/input.h"

namespace {

int sys_open(const char* path, int flags) { return ::open(path, flags); }
int sys_ioctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }
long sys_read(int fd, void* buf, unsigned long n) { return long(::read(fd, buf, n)); }
int sys_close(int fd) { return ::close(fd); }

uint32_t* axis_slot(JOYINFOEX& p, int a)
{
  switch (a) {
    case 0: return &p.dwXpos;
    case 1: return &p.dwYpos;
    case 2: return &p.dwZpos;
    case 3: return &p.dwRpos;
    case 4: return &p.dwUpos;
    default: return &p.dwVpos;
  }
}

// Per host joystick: the event axis numbers of the first hat's X and Y (-1 none) and where
// each stands (-1, 0, 1).
int hat_axis[MAX_PC_JOYS][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
                                {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
int hat_pos[MAX_PC_JOYS][2] = {};

// Hundredths of a degree clockwise from up, by hat Y then X; centred reads as all ones.
uint32_t hat_to_pov(int hx, int hy)
{
  static const uint32_t pov[3][3] = {{31500, 0, 4500}, {27000, 0xFFFFFFFF, 9000},
                                     {22500, 18000, 13500}};
  return pov[hy + 1][hx + 1];
}

// Looks up the hat axes in the driver's axis map; none when the driver has no map.
void learn_hat(int n, int fd)
{
  hat_axis[n][0] = hat_axis[n][1] = -1;
  uint8_t axes = 0;
  uint8_t map[ABS_CNT];
  if (joy_device_calls.Ioctl(fd, JSIOCGAXES, &axes) < 0) return;
  if (joy_device_calls.Ioctl(fd, JSIOCGAXMAP, map) < 0) return;
  for (int a = 0; a < axes && a < ABS_CNT; a++) {
    if (map[a] == ABS_HAT0X) hat_axis[n][0] = a;
    if (map[a] == ABS_HAT0Y) hat_axis[n][1] = a;
  }
  JoyInfo[n].AxisPresent[6] = hat_axis[n][0] >= 0 && hat_axis[n][1] >= 0;
}

uint32_t axis_filter(const JoystickInfo& ji, int a, uint32_t pos)
{
  if (pos > ji.AxisHigh[a]) pos = ji.AxisHigh[a];
  if (pos < ji.AxisLow[a]) pos = ji.AxisLow[a];
  const uint32_t d = (ji.AxisSpan[a] >> 1) * ji.AxisDeadZone[a] / 100;
  if (pos > ji.AxisCentre[a] - d && pos < ji.AxisCentre[a] + d) pos = ji.AxisCentre[a];
  return pos;
}

void poll_one(int n)
{
  JoystickInfo& ji = JoyInfo[n];
  JOYINFOEX& p = JoyPos[n];
  if (ji.LegacyDriver) {
    int32_t record[3];
    if (joy_device_calls.Read(ji.DeviceHandle, record, sizeof record) != long(sizeof record)) return;
    p.dwButtons = uint32_t(record[0]);
    p.dwXpos = axis_filter(ji, 0, uint32_t(record[1]));
    p.dwYpos = axis_filter(ji, 1, uint32_t(record[2]));
    return;
  }
  js_event e;
  if (joy_device_calls.Read(ji.DeviceHandle, &e, sizeof e) != long(sizeof e)) return;
  const int type = e.type & ~JS_EVENT_INIT;
  if (type == JS_EVENT_BUTTON && e.number < 32) {
    if (e.value)
      p.dwButtons |= 1u << e.number;
    else
      p.dwButtons &= ~(1u << e.number);
  } else if (type == JS_EVENT_AXIS) {
    for (int k = 0; k < 2; k++) {
      if (JoyInfo[n].AxisPresent[6] && e.number == hat_axis[n][k]) {
        hat_pos[n][k] = e.value < 0 ? -1 : e.value > 0 ? 1 : 0;
        p.dwPOV = hat_to_pov(hat_pos[n][0], hat_pos[n][1]);
      }
    }
    if (e.number >= 6) return;
    // -32768 is full travel too, not one past it (which would wrap to the far end).
    const int v = e.value < -32767 ? -32767 : e.value;
    *axis_slot(p, e.number) = axis_filter(ji, e.number, uint32_t(v + 32767));
  }
}

}  // namespace

const TJoystickDeviceCalls joy_device_calls_system = {sys_open, sys_ioctl, sys_read, sys_close};
TJoystickDeviceCalls joy_device_calls = joy_device_calls_system;

// The positions first, then the bindings whose constructors read them.
JoystickInfo JoyInfo[MAX_PC_JOYS];
JOYINFOEX JoyPos[MAX_PC_JOYS];
bool JoyExists[MAX_PC_JOYS] = {};
int NumJoysticks = 0;
bool DisablePCJoysticks = false;
TJoystick Joy[8];
TJoystick JoySetup[3][8];

void JoyInitAxisRange(int n)
{
  JoystickInfo& ji = JoyInfo[n];
  for (int a = 0; a < 6; a++) {
    ji.AxisLow[a] = 0;
    ji.AxisHigh[a] = ji.Range;
    ji.AxisCentre[a] = ji.Range >> 1;
    ji.AxisSpan[a] = ji.Range;
  }
}

void JoyInitCalibration(int n)
{
  JoystickInfo& ji = JoyInfo[n];
  JoyInitAxisRange(n);
  for (uint32_t& dz : ji.AxisDeadZone) dz = 25;
  ji.AxisPresent[6] = false;
  ji.NumButtons = -1;
  ji.On = false;
}

void JoyPosReset(int n)
{
  JOYINFOEX& p = JoyPos[n];
  for (int a = 0; a < 6; a++) *axis_slot(p, a) = JoyInfo[n].AxisCentre[a];
  p.dwButtons = 0;
  p.dwButtonNumber = 0;
  p.dwPOV = 0xFFFFFFFF;
  hat_pos[n][0] = hat_pos[n][1] = 0;
}

uint32_t GetAxisPosition(int axis, const JOYINFOEX* pos)
{
  if (axis < 0 || axis > 5) return 0;
  return *axis_slot(*const_cast<JOYINFOEX*>(pos), axis);
}

void XCloseJoystick(int n)
{
  JoystickInfo& ji = JoyInfo[n];
  if (ji.DeviceHandle == -1) return;
  joy_device_calls.Close(ji.DeviceHandle);
  ji.DeviceHandle = -1;
  JoyExists[n] = false;
  JoyPosReset(n);
  NumJoysticks--;
}

int XOpenJoystick(int n)
{
  XCloseJoystick(n);
  JoystickInfo& ji = JoyInfo[n];
  if (!ji.On) return NumJoysticks;
  int fd = joy_device_calls.Open(ji.DeviceFile.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return NumJoysticks;
  ji.DeviceHandle = fd;
  JoyExists[n] = true;
  int version = -1;
  joy_device_calls.Ioctl(fd, JSIOCGVERSION, &version);
  if (version == -1) {
    ji.LegacyDriver = true;
  } else {
    ji.LegacyDriver = false;
    ji.Range = 0xFFFF;
  }
  if (ji.NumButtons < 0) {
    if (ji.LegacyDriver) ji.Range = 10000;
    JoyInitAxisRange(n);
    if (ji.LegacyDriver) {
      for (int a = 0; a < 6; a++) ji.AxisPresent[a] = a < 2;
      ji.NumButtons = 2;
    } else {
      uint8_t axes = 0, buttons = 0;
      joy_device_calls.Ioctl(fd, JSIOCGAXES, &axes);
      for (int a = 0; a < 6; a++) ji.AxisPresent[a] = a < axes;
      joy_device_calls.Ioctl(fd, JSIOCGBUTTONS, &buttons);
      ji.NumButtons = buttons;
    }
  }
  if (ji.LegacyDriver) {
    for (int a = 2; a < 6; a++) ji.AxisPresent[a] = false;
    ji.AxisPresent[6] = false;
    hat_axis[n][0] = hat_axis[n][1] = -1;
  } else {
    learn_hat(n, fd);
  }
  JoyPosReset(n);
  return ++NumJoysticks;
}

void InitJoysticks(int mode)
{
  NumJoysticks = 0;
  if (mode == 2) return;
  for (int n = 0; n < MAX_PC_JOYS; n++) {
    XOpenJoystick(n);
    if (!JoyExists[n]) JoyInfo[n].On = false;
  }
  JoyGetPoses();
  CreateJoyAnyButtonMasks();
}

void FreeJoysticks()
{
  for (int n = 0; n < MAX_PC_JOYS; n++) XCloseJoystick(n);
}

void JoyGetPoses()
{
  for (int n = 0; n < MAX_PC_JOYS; n++)
    if (JoyExists[n]) poll_one(n);
}
