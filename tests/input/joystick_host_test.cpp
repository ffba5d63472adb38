// Host joysticks fed through stand-in device calls (event and old-record devices), a real
// FIFO as an old-record device, and a virtual pad through the kernel where /dev/uinput exists.
#include <fcntl.h>
#include <linux/joystick.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "input/ikbd_internal.h"
#include "input/input.h"

namespace {

// One stand-in joystick device: the driver's answers and the records waiting to be read.
struct FakeDevice {
  int version = 0x020100;  // -1: answers no joystick request (old driver)
  uint8_t axes = 2, buttons = 2;
  std::vector<uint8_t> axis_map;  // empty: the driver answers no axis-map request
  std::deque<std::vector<uint8_t>> records;
  int opens = 0;
  bool open = false;
} fake;
constexpr int FAKE_FD = 77;

int fake_open(const char* path, int flags)
{
  if (std::string(path) != "/dev/input/js0") return -1;
  EXPECT_TRUE(flags & O_NONBLOCK) << "a poll must never wait";
  fake.opens++;
  fake.open = true;
  return FAKE_FD;
}
int fake_ioctl(int, unsigned long request, void* arg)
{
  if (fake.version == -1) return -1;
  if (request == JSIOCGVERSION) *static_cast<int*>(arg) = fake.version;
  else if (request == JSIOCGAXES) *static_cast<uint8_t*>(arg) = fake.axes;
  else if (request == JSIOCGBUTTONS) *static_cast<uint8_t*>(arg) = fake.buttons;
  else if (request == JSIOCGAXMAP && !fake.axis_map.empty())
    memcpy(arg, fake.axis_map.data(), fake.axis_map.size());
  else return -1;
  return 0;
}
long fake_read(int, void* buf, unsigned long n)
{
  if (fake.records.empty()) {
    errno = EAGAIN;
    return -1;
  }
  std::vector<uint8_t> r = fake.records.front();
  fake.records.pop_front();
  size_t k = r.size() < n ? r.size() : n;
  memcpy(buf, r.data(), k);
  return long(k);
}
int fake_close(int)
{
  fake.open = false;
  return 0;
}

std::vector<uint8_t> event(uint8_t type, uint8_t number, int16_t value)
{
  js_event e = {1234, value, type, number};
  std::vector<uint8_t> r(sizeof e);
  memcpy(r.data(), &e, sizeof e);
  return r;
}

class HostJoystick : public ::testing::Test {
protected:
  void SetUp() override
  {
    fake = FakeDevice();
    joy_device_calls = {fake_open, fake_ioctl, fake_read, fake_close};
    for (int n = 0; n < MAX_PC_JOYS; n++) {
      JoyInfo[n].Range = 65535;
      JoyInfo[n].DeviceHandle = -1;
      JoyInitCalibration(n);
      JoyInfo[n].DeviceFile = "/dev/js";
    }
    NumJoysticks = 0;
    JoyInfo[0].DeviceFile = "/dev/input/js0";
    JoyInfo[0].On = true;
  }
  void TearDown() override
  {
    FreeJoysticks();
    joy_device_calls = joy_device_calls_system;
    for (int n = 0; n < MAX_PC_JOYS; n++) JoyInitCalibration(n);
  }
};

TEST_F(HostJoystick, EventDeviceLearnsItsAxesAndButtonsAtOpen)
{
  fake.axes = 4;
  fake.buttons = 10;
  InitJoysticks(0);
  EXPECT_EQ(NumJoysticks, 1);
  EXPECT_TRUE(JoyExists[0]);
  EXPECT_FALSE(JoyInfo[0].LegacyDriver);
  EXPECT_EQ(JoyInfo[0].Range, 65535u);
  EXPECT_EQ(JoyInfo[0].NumButtons, 10);
  for (int a = 0; a < 6; a++) EXPECT_EQ(JoyInfo[0].AxisPresent[a], a < 4) << a;
  EXPECT_EQ(JoyPos[0].dwXpos, 32767u);
  EXPECT_EQ(JoyPos[0].dwPOV, 0xFFFFFFFFu);
  // Learnt once: the counts stay until the next calibration reset.
  fake.buttons = 3;
  XOpenJoystick(0);
  EXPECT_EQ(JoyInfo[0].NumButtons, 10);
  EXPECT_EQ(NumJoysticks, 1);
}

// Each poll takes one event: axes through the clamp and the 25 % dead zone, buttons 0-31.
TEST_F(HostJoystick, EventsThroughTheAxisFilter)
{
  fake.axes = 6;
  fake.buttons = 40;
  InitJoysticks(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> record;
    uint32_t JOYINFOEX::*slot;
    uint32_t expected;
  };
  const Case cases[] = {
      {"axis at rest", event(JS_EVENT_AXIS, 0, 0), &JOYINFOEX::dwXpos, 32767},
      {"inside the dead zone", event(JS_EVENT_AXIS, 1, 8000), &JOYINFOEX::dwYpos, 32767},
      {"just outside it", event(JS_EVENT_AXIS, 1, 8192), &JOYINFOEX::dwYpos, 40959},
      {"full positive", event(JS_EVENT_AXIS, 2, 32767), &JOYINFOEX::dwZpos, 65534},
      {"full negative", event(JS_EVENT_AXIS, 3, -32767), &JOYINFOEX::dwRpos, 0},
      {"the most negative value", event(JS_EVENT_AXIS, 4, -32768), &JOYINFOEX::dwUpos, 0},
      {"initial state of an axis", event(JS_EVENT_AXIS | JS_EVENT_INIT, 5, 20000),
       &JOYINFOEX::dwVpos, 52767},
      {"axis 6 is dropped", event(JS_EVENT_AXIS, 6, 20000), &JOYINFOEX::dwXpos, 32767},
      {"button 3 down", event(JS_EVENT_BUTTON, 3, 1), &JOYINFOEX::dwButtons, 0x8},
      {"button 31 down", event(JS_EVENT_BUTTON | JS_EVENT_INIT, 31, 1), &JOYINFOEX::dwButtons,
       0x80000008},
      {"button 3 up", event(JS_EVENT_BUTTON, 3, 0), &JOYINFOEX::dwButtons, 0x80000000},
      {"button 32 is dropped", event(JS_EVENT_BUTTON, 32, 1), &JOYINFOEX::dwButtons, 0x80000000},
      {"a short read changes nothing", {1, 2, 3}, &JOYINFOEX::dwButtons, 0x80000000},
      {"another event type", event(4, 0, 1), &JOYINFOEX::dwButtons, 0x80000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake.records.push_back(c.record);
    JoyGetPoses();
    EXPECT_EQ(JoyPos[0].*c.slot, c.expected);
  }
  // One event per poll: a second queued event waits for the next frame.
  fake.records.push_back(event(JS_EVENT_BUTTON, 0, 1));
  fake.records.push_back(event(JS_EVENT_BUTTON, 1, 1));
  JoyGetPoses();
  EXPECT_EQ(JoyPos[0].dwButtons & 3, 1u);
  JoyGetPoses();
  EXPECT_EQ(JoyPos[0].dwButtons & 3, 3u);

  // Closing puts everything at rest, so bindings read released.
  XCloseJoystick(0);
  EXPECT_FALSE(fake.open);
  EXPECT_EQ(NumJoysticks, 0);
  EXPECT_EQ(JoyPos[0].dwButtons, 0u);
  EXPECT_EQ(JoyPos[0].dwZpos, 32767u);
  EXPECT_EQ(JoyPos[0].dwPOV, 0xFFFFFFFFu);
  XCloseJoystick(0);
  EXPECT_EQ(NumJoysticks, 0);
}

// A hat arrives as two axes that the driver's axis map names; they also make the POV word,
// which hat direction IDs read.
TEST_F(HostJoystick, HatAxesMakeThePovWord)
{
  fake.axes = 8;
  fake.buttons = 4;
  fake.axis_map = {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};
  InitJoysticks(0);
  ASSERT_TRUE(JoyExists[0]);
  EXPECT_TRUE(JoyInfo[0].AxisPresent[6]);
  EXPECT_EQ(JoyPos[0].dwPOV, 0xFFFFFFFFu);
  struct Move {
    uint8_t axis;
    int16_t value;
  };
  const struct {
    const char* what;
    std::vector<Move> moves;  // one event, read by one poll, each
    uint32_t pov;
    int pressed_id;  // the one hat direction ID that reads pressed, -1 none
  } steps[] = {
      {"right", {{6, 32767}}, 9000, 0x0ACA},  // J1 Hat 90
      {"right and up", {{7, -32767}}, 4500, 0x0AC9},
      {"up", {{6, 0}}, 0, 0x0AC8},
      {"left and down", {{6, -32767}, {7, 32767}}, 22500, 0x0ACD},
      {"down", {{6, 0}}, 18000, 0x0ACC},
      {"centred", {{7, 0}}, 0xFFFFFFFF, -1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    for (const Move& m : s.moves) {
      fake.records.push_back(event(JS_EVENT_AXIS, m.axis, m.value));
      JoyGetPoses();
    }
    EXPECT_EQ(JoyPos[0].dwPOV, s.pov);
    for (int d = 0; d < 8; d++)
      EXPECT_EQ(IsDirIDPressed(0x0AC8 + d, 0, false, false), 0x0AC8 + d == s.pressed_id) << d;
  }
  // Closing centres the hat.
  fake.records.push_back(event(JS_EVENT_AXIS, 6, 32767));
  JoyGetPoses();
  XCloseJoystick(0);
  EXPECT_EQ(JoyPos[0].dwPOV, 0xFFFFFFFFu);

  // A driver without an axis map has no hat; its axes 6 and up stay dropped.
  fake.axis_map.clear();
  JoyInitCalibration(0);
  JoyInfo[0].On = true;
  XOpenJoystick(0);
  EXPECT_FALSE(JoyInfo[0].AxisPresent[6]);
  fake.records.push_back(event(JS_EVENT_AXIS, 6, 32767));
  JoyGetPoses();
  EXPECT_EQ(JoyPos[0].dwPOV, 0xFFFFFFFFu);
}

// Events fed to the reader move the ST stick bound to the host joystick (preset 0).
TEST_F(HostJoystick, EventsMoveTheBoundStStick)
{
  InitJoysticks(0);
  SetJoyToDefaults(1, 0);
  Joy[1] = JoySetup[0][1];
  Joy[1].ToggleKey = 1;
  CreateJoyAnyButtonMasks();
  const struct {
    std::vector<uint8_t> record;
    uint8_t state;
  } steps[] = {{event(JS_EVENT_AXIS, 1, -32767), 0x01}, {event(JS_EVENT_AXIS, 0, 32767), 0x09},
               {event(JS_EVENT_BUTTON, 0, 1), 0x89},    {event(JS_EVENT_AXIS, 1, 0), 0x88},
               {event(JS_EVENT_AXIS, 0, -32768), 0x84}, {event(JS_EVENT_BUTTON, 0, 0), 0x04}};
  for (const auto& s : steps) {
    fake.records.push_back(s.record);
    JoyGetPoses();
    joy_read_buttons();
    stick[1] = joy_get_pos(1);
    EXPECT_EQ(stick[1], s.state);
  }
  XCloseJoystick(0);
  joy_read_buttons();
  EXPECT_EQ(joy_get_pos(1), 0) << "a closed joystick reads released";
  Joy[1] = TJoystick();
  stick[1] = 0;
}

TEST_F(HostJoystick, DisabledOrMissingJoysticksOpenNothing)
{
  DisablePCJoysticks = true;
  InitJoysticks(DisablePCJoysticks ? 2 : 0);
  DisablePCJoysticks = false;
  EXPECT_EQ(fake.opens, 0);
  EXPECT_EQ(NumJoysticks, 0);
  EXPECT_TRUE(JoyInfo[0].On);

  JoyInfo[0].DeviceFile = "/dev/input/js5";  // not there
  InitJoysticks(0);
  EXPECT_EQ(NumJoysticks, 0);
  EXPECT_FALSE(JoyExists[0]);
  EXPECT_FALSE(JoyInfo[0].On) << "a joystick that did not open is switched off";
}

// A FIFO as the device file answers no joystick request: the old driver's two axes, two
// buttons and Range 10000, positions from 12-byte records.
TEST_F(HostJoystick, LegacyDeviceOnAFifo)
{
  joy_device_calls = joy_device_calls_system;
  char dir[] = "/tmp/plixa_jsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/js0";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  JoyInfo[0].DeviceFile = path.c_str();
  InitJoysticks(0);
  ASSERT_TRUE(JoyExists[0]);
  EXPECT_TRUE(JoyInfo[0].LegacyDriver);
  EXPECT_EQ(JoyInfo[0].Range, 10000u);
  EXPECT_EQ(JoyInfo[0].NumButtons, 2);
  for (int a = 0; a < 6; a++) EXPECT_EQ(JoyInfo[0].AxisPresent[a], a < 2) << a;
  EXPECT_EQ(JoyPos[0].dwXpos, 5000u);

  int w = open(path.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_NE(w, -1);
  const int32_t records[2][3] = {{1, 9000, 100}, {2, 5600, 20000}};
  const uint32_t expect[2][3] = {{1, 9000, 100}, {2, 5000, 10000}};  // dead zone, clamp
  for (int i = 0; i < 2; i++) {
    ASSERT_EQ(write(w, records[i], sizeof records[i]), ssize_t(sizeof records[i]));
    JoyGetPoses();
    EXPECT_EQ(JoyPos[0].dwButtons, expect[i][0]);
    EXPECT_EQ(JoyPos[0].dwXpos, expect[i][1]);
    EXPECT_EQ(JoyPos[0].dwYpos, expect[i][2]);
  }
  JoyGetPoses();  // nothing waiting: nothing changes, nothing waits
  EXPECT_EQ(JoyPos[0].dwButtons, 2u);
  close(w);
  FreeJoysticks();
  unlink(path.c_str());
  rmdir(dir);
}

// A virtual pad made through the kernel's input layer, read back through its joystick node.
TEST_F(HostJoystick, VirtualPadThroughTheKernel)
{
  joy_device_calls = joy_device_calls_system;
  int u = open("/dev/uinput", O_WRONLY | O_NONBLOCK);
  if (u < 0) GTEST_SKIP() << "no /dev/uinput here";
  ioctl(u, UI_SET_EVBIT, EV_KEY);
  ioctl(u, UI_SET_KEYBIT, BTN_SOUTH);
  ioctl(u, UI_SET_KEYBIT, BTN_EAST);
  ioctl(u, UI_SET_EVBIT, EV_ABS);
  ioctl(u, UI_SET_ABSBIT, ABS_X);
  ioctl(u, UI_SET_ABSBIT, ABS_Y);
  uinput_user_dev dev = {};
  snprintf(dev.name, sizeof dev.name, "plixa test pad");
  dev.id.bustype = BUS_VIRTUAL;
  for (int a : {ABS_X, ABS_Y}) {
    dev.absmin[a] = -32767;
    dev.absmax[a] = 32767;
  }
  if (write(u, &dev, sizeof dev) != ssize_t(sizeof dev) || ioctl(u, UI_DEV_CREATE) != 0) {
    close(u);
    GTEST_SKIP() << "the kernel refused a virtual device";
  }
  // The joystick driver names its node after the device; find the one that is ours.
  std::string node;
  for (int i = 0; i < 32 && node.empty(); i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int n = 0; n < 32; n++) {
      std::string p = "/dev/input/js" + std::to_string(n);
      int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK);
      if (fd < 0) continue;
      char name[128] = {};
      ioctl(fd, JSIOCGNAME(sizeof name), name);
      close(fd);
      if (std::string(name) == "plixa test pad") node = p;
    }
  }
  if (node.empty()) {
    ioctl(u, UI_DEV_DESTROY);
    close(u);
    GTEST_SKIP() << "no joystick driver to make a /dev/input/js node";
  }
  JoyInfo[0].DeviceFile = node.c_str();
  InitJoysticks(0);
  ASSERT_TRUE(JoyExists[0]);
  EXPECT_FALSE(JoyInfo[0].LegacyDriver);
  EXPECT_EQ(JoyInfo[0].NumButtons, 2);
  for (int i = 0; i < 8; i++) JoyGetPoses();  // the initial-state events
  input_event ev[3] = {};
  ev[0].type = EV_KEY, ev[0].code = BTN_EAST, ev[0].value = 1;
  ev[1].type = EV_ABS, ev[1].code = ABS_X, ev[1].value = 32767;
  ev[2].type = EV_SYN, ev[2].code = SYN_REPORT;
  ASSERT_EQ(write(u, ev, sizeof ev), ssize_t(sizeof ev));
  bool seen = false;
  for (int i = 0; i < 100 && !seen; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    JoyGetPoses();
    seen = JoyPos[0].dwButtons == 2 && JoyPos[0].dwXpos == 65534;
  }
  EXPECT_TRUE(seen);
  FreeJoysticks();
  ioctl(u, UI_DEV_DESTROY);
  close(u);
}

}  // namespace
