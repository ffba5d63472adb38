// The joystick window on the test server, driven by XTest: bindings on the STE ports, the
// Jaguar pad, set-ups and the mouse speed on the ST page; on the PC page a fake host joystick
// with its button lamps, the calibration handles and their limits, the device field and a
// device that does not open.
#include "tests/dialogs/dialog_x_fixture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <linux/joystick.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "input/input.h"

namespace {

constexpr int FAKE_FD = 93;
std::deque<std::vector<uint8_t>> events;
bool device_opens = true;

int fake_open(const char* path, int)
{
  return device_opens && std::string(path) == "/dev/input/js0" ? FAKE_FD : -1;
}
int fake_ioctl(int, unsigned long request, void* arg)
{
  if (request == JSIOCGVERSION) *static_cast<int*>(arg) = 0x020100;
  else if (request == JSIOCGAXES) *static_cast<uint8_t*>(arg) = 2;
  else if (request == JSIOCGBUTTONS) *static_cast<uint8_t*>(arg) = 4;
  else return -1;
  return 0;
}
long fake_read(int, void* buf, unsigned long n)
{
  if (events.empty()) return -1;
  std::vector<uint8_t> r = events.front();
  events.pop_front();
  memcpy(buf, r.data(), r.size() < n ? r.size() : n);
  return long(r.size());
}
int fake_close(int) { return 0; }
void button_event(uint8_t number, int16_t value)
{
  js_event e = {0, value, JS_EVENT_BUTTON, number};
  std::vector<uint8_t> r(sizeof e);
  memcpy(r.data(), &e, sizeof e);
  events.push_back(r);
}

class JoyConfigX : public DialogX {
protected:
  void SetUp() override
  {
    DialogX::SetUp();
    joy_device_calls = {fake_open, fake_ioctl, fake_read, fake_close};
    events.clear();
    device_opens = true;
    for (auto& s : JoySetup)
      for (TJoystick& j : s) j = TJoystick();
    for (TJoystick& j : Joy) j = TJoystick();
    for (int n = 0; n < MAX_PC_JOYS; n++) {
      JoyInfo[n].Range = 65535;
      JoyInitCalibration(n);
      JoyInfo[n].DeviceFile = "/dev/js";
    }
    nJoySetup = 0;
    TJoystickConfig::BasePort = 0;
    JoyConfig.ConfigST = true;
    JoyConfig.PCJoyEdit = 0;
    mouse_speed = 10;
  }
  void TearDown() override
  {
    JoyConfig.Hide();
    FreeJoysticks();
    joy_device_calls = joy_device_calls_system;
    TJoystickConfig::WindowShow = TJoystickConfig::WindowHide = nullptr;
    DialogX::TearDown();
  }
  // Picks item INDEX of a drop-down with its list's keys.
  void choose(int dd_id, int index)
  {
    auto* dd = static_cast<gwk_dropdown*>(by_id(dd_id));
    ASSERT_NE(dd, nullptr) << dd_id;
    click(dd->handle, 10, 10);
    pump(60);
    ASSERT_TRUE(dd->dropped) << dd_id;
    type_key(XK_Home);
    for (int i = 0; i < index; i++) type_key(XK_Down);
    type_key(XK_Return);
    pump(60);
  }
};

TEST_F(JoyConfigX, StPageBindsPortBPadsSetUpsAndMouseSpeed)
{
  ASSERT_TRUE(open_at_corner(JoyConfig));
  choose(6202, 2);  // "STE Port B"
  EXPECT_EQ(TJoystickConfig::BasePort, 4);
  // Column 1's "Active" and up picker edit Joy[5].
  auto* active1 = static_cast<gwk_button*>(by_id(5001));
  ASSERT_NE(active1, nullptr);
  // The box shows its tick, and the tick follows the click.
  auto shows_check = [&](int icon) {
    return shows_icon(active1->handle, 0, (active1->h - Ico16.IconHeight) / 2 + 1, Ico16, icon, active1->col_back);
  };
  EXPECT_TRUE(shows_check(61)) << differs;
  click(active1->handle, 8, 10);
  EXPECT_EQ(Joy[5].ToggleKey, 1);
  EXPECT_TRUE(shows_check(48)) << differs;
  gwk* up1 = gwk::find(active1->parent, 64 + 0);
  ASSERT_NE(up1, nullptr);
  focus(up1->handle);
  type_key(XK_q);
  pump(40);
  EXPECT_EQ(Joy[5].DirID[0], XKeysymToKeycode(dpy, XK_q));
  EXPECT_EQ(Joy[4].DirID[0], 0xFFFF);

  // "JagPad" on port B: column 1 becomes the pad's keypad, bound into Joy[4].
  gwk* jag = by_id(6203);
  ASSERT_TRUE(jag && mapped(jag->handle)) << "offered on the STE ports";
  click(jag->handle, 8, 10);
  EXPECT_EQ(Joy[4].Type, 1);
  EXPECT_FALSE(mapped(active1->parent)) << "column 1's directions make way for the keypad";
  gwk* star = by_id(22);  // the "*" key of the pad
  ASSERT_TRUE(star && mapped(star->handle));
  focus(star->handle);
  type_key(XK_w);
  pump(40);
  EXPECT_EQ(Joy[4].JagDirID[16], XKeysymToKeycode(dpy, XK_w));
  EXPECT_EQ(Joy[5].DirID[0], XKeysymToKeycode(dpy, XK_q)) << "the second stick keeps its bindings";
  choose(6202, 0);  // standard ports
  EXPECT_FALSE(mapped(jag->handle)) << "no pad on the standard ports";

  // Set-up #2 and back: each keeps its own bindings.
  choose(6201, 1);
  EXPECT_EQ(nJoySetup, 1);
  EXPECT_EQ(Joy[5].DirID[0], 0xFFFF);
  choose(6201, 0);
  EXPECT_EQ(Joy[5].DirID[0], XKeysymToKeycode(dpy, XK_q));
  EXPECT_EQ(Joy[4].Type, 1);

  // The mouse speed bar: 1 to 20 whatever is pressed.
  gwk_scrollbar* bar = nullptr;
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g->display && g->parent == JoyConfig.Handle && g->h == 25 && g->y == 370 && g->w > 100)
      bar = static_cast<gwk_scrollbar*>(g);
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < 14; i++) click(bar->down_but.handle, 4, 4);
  EXPECT_EQ(mouse_speed, 20);
  for (int i = 0; i < 25; i++) click(bar->up_but.handle, 4, 4);
  EXPECT_EQ(mouse_speed, 1);
  click(bar->handle, bar->w - 14, 12);
  pump(40);
  EXPECT_GE(mouse_speed, 1);
  EXPECT_LE(mouse_speed, 20);
}

TEST_F(JoyConfigX, PcPageOpensCalibratesAndShowsButtons)
{
  JoyConfig.ConfigST = false;
  JoyInfo[0].DeviceFile = "/dev/input/js0";
  ASSERT_TRUE(open_at_corner(JoyConfig));
  gwk* open = by_id(6002);
  ASSERT_NE(open, nullptr);
  click(open->handle, 10, 10);
  pump(100);
  ASSERT_TRUE(JoyExists[0]);
  EXPECT_TRUE(JoyInfo[0].On);
  EXPECT_TRUE(mapped(by_id(6101)->handle)) << "the X bar";
  EXPECT_FALSE(mapped(by_id(6121)->handle)) << "no Z axis";

  // Button 2 held: its lamp sinks, as the picture shows.
  gwk* lamp = by_id(6302);
  ASSERT_TRUE(lamp && mapped(lamp->handle));
  const unsigned long before = pixel(lamp->handle, 0, 0);
  button_event(2, 1);
  JoyGetPoses();
  pump(150);
  const unsigned long held = pixel(lamp->handle, 0, 0);
  EXPECT_NE(held, before) << "the lamp's frame changed";
  EXPECT_EQ(held, gwk::col_border_dark) << "a sunken frame is dark at its top-left";
  button_event(2, 0);
  JoyGetPoses();
  pump(150);
  EXPECT_EQ(pixel(lamp->handle, 0, 0), before);

  // The minimum handle of X dragged past the maximum stops an eighth of the range before it.
  gwk* min_x = by_id(6102);
  gwk* bar = by_id(6101);
  ASSERT_TRUE(min_x && bar);
  move_to(min_x->handle, 2, 10);
  press(1);
  move_to(bar->handle, bar->w - 2, 10);
  release(1);
  EXPECT_EQ(JoyInfo[0].AxisLow[0], JoyInfo[0].AxisHigh[0] - 65535 / 8);
  EXPECT_EQ(JoyInfo[0].AxisSpan[0], JoyInfo[0].AxisHigh[0] - JoyInfo[0].AxisLow[0]);
  EXPECT_EQ(JoyInfo[0].AxisCentre[0], JoyInfo[0].AxisLow[0] + JoyInfo[0].AxisSpan[0] / 2);
  // A dead-zone edge dragged far from the centre (now near the right end): 90 %; onto the
  // centre: 10 %.
  gwk* dz = by_id(6105);
  move_to(dz->handle, 2, 10);
  press(1);
  move_to(bar->handle, 1, 10);
  release(1);
  EXPECT_EQ(JoyInfo[0].AxisDeadZone[0], 90u);
  gwk* dz_low = by_id(6104);
  move_to(dz_low->handle, 2, 10);
  press(1);
  const int centre = int(JoyInfo[0].AxisCentre[0] / (65535.0 / (bar->w - 7))) + 1;
  move_to(bar->handle, centre + 3, 10);
  release(1);
  EXPECT_EQ(JoyInfo[0].AxisDeadZone[0], 10u);

  // Typing into the device field closes the device and resets the calibration.
  gwk* edit = by_id(6009);
  ASSERT_NE(edit, nullptr);
  click(edit->handle, 50, 10);
  type_key(XK_End);
  type_key(XK_x);
  pump(60);
  EXPECT_FALSE(JoyExists[0]);
  EXPECT_FALSE(JoyInfo[0].On);
  EXPECT_STREQ(JoyInfo[0].DeviceFile, "/dev/input/js0x");
  EXPECT_EQ(JoyInfo[0].AxisDeadZone[0], 25u);
  EXPECT_EQ(JoyInfo[0].AxisLow[0], 0u);

  // A device that does not open: "Open" springs back and the page says so.
  click(open->handle, 10, 10);
  pump(100);
  EXPECT_FALSE(JoyExists[0]);
  EXPECT_FALSE(JoyInfo[0].On);
  EXPECT_FALSE(static_cast<gwk_button*>(open)->checked);
  bool error_shown = false;
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g->display && g->handle == open->parent)
      error_shown = static_cast<gwk_button*>(g)->text == Translation("ERROR: Can't open joystick device.");
  EXPECT_TRUE(error_shown);
}

}  // namespace
