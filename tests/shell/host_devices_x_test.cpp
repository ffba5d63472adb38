// The host joysticks and the ST ports across the program's life: opened with the settings at
// start-up (joysticks not with NOPCJOYSTICKS), closed at shutdown, and a port that cannot open
// reported in the program's message box.
#include "tests/toolkit/x_fixture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "input/input.h"
#include "input/port_io.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"

namespace {

// The descriptor fake_open hands out. While the fakes are installed, ioctl, read and close go to
// them too, so the number needs no real open file behind it.
constexpr int FAKE_FD = 91;
int opens = 0;
bool open_now = false;

// Only js0 opens, so a probe of any other joystick path fails and the tests can expect exactly one
// joystick. A refused path leaves both opens and open_now as they were.
int fake_open(const char* path, int)
{
  if (std::string(path) != "/dev/input/js0") return -1;
  opens++;
  open_now = true;
  return FAKE_FD;
}
int fake_ioctl(int, unsigned long request, void* arg)
{
  // The pointer widths follow the Linux joystick interface: the version is a 32-bit value, here
  // 2.1.0 with one byte per part, while the axis and button counts are single bytes. Writing a
  // count as an int would run past the caller's byte.
  if (request == JSIOCGVERSION) *static_cast<int*>(arg) = 0x020100;
  else if (request == JSIOCGAXES || request == JSIOCGBUTTONS) *static_cast<uint8_t*>(arg) = 2;
  else return -1;
  return 0;
}
long fake_read(int, void*, unsigned long) { return -1; }
int fake_close(int)
{
  open_now = false;
  return 0;
}

// The records a settings load would leave; nothing open.
void reset_devices()
{
  for (TSTPort& p : STPort) {
    p.Close();
    p.Type = PORTTYPE_NONE;
  }
  FreeJoysticks();
  for (int n = 0; n < MAX_PC_JOYS; n++) {
    JoyInfo[n].Range = 65535;
    JoyInitCalibration(n);
  }
  // ParseCommandLine sets this global in one of the tests, and left set it would keep joysticks
  // shut in the next.
  DisablePCJoysticks = false;
}

class HostDevicesLife : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override
  {
    char tmpl[] = "/tmp/plixa_devices_XXXXXX";
    // mkdtemp writes the chosen name over the X's, hence a writable array, copied to dir only
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Installed ahead of reset_devices, so that whatever FreeJoysticks closes goes through the
    // fakes.
    joy_device_calls = {fake_open, fake_ioctl, fake_read, fake_close};
    opens = 0;
    reset_devices();
  }
  void TearDown() override
  {
    // Runs while the fakes are still in place: a joystick opened through them must not have its
    // made-up descriptor closed by the system's calls.
    reset_devices();
    joy_device_calls = joy_device_calls_system;
    std::filesystem::remove_all(dir);
  }
  // Fills in the records only; LoadState does the opening. Port 0 keeps PORTTYPE_NONE, so it
  // serves as the port that must stay closed.
  void want_joystick_and_ports()
  {
    JoyInfo[0].DeviceFile = "/dev/input/js0";
    JoyInfo[0].On = true;
    STPort[1].Type = PORTTYPE_FILE;
    // The settings give the printer file its place in the write folder.
    WriteDir = dir.c_str();
    STPort[2].Type = PORTTYPE_LOOP;
  }
};

TEST_F(HostDevicesLife, StartUpOpensThemAndShutdownClosesThem)
{
  want_joystick_and_ports();
  LoadState(nullptr);
  EXPECT_TRUE(JoyExists[0]);
  EXPECT_EQ(NumJoysticks, 1);
  EXPECT_TRUE(STPort[1].IsOpen());
  EXPECT_TRUE(STPort[2].IsOpen());
  EXPECT_FALSE(STPort[0].IsOpen());
  EXPECT_EQ(access((dir + "/printer.dmp").c_str(), F_OK), 0);

  // Safe on a program without a display, as after a failed start.
  CleanUpPlixa();
  EXPECT_FALSE(open_now);
  EXPECT_FALSE(JoyExists[0]);
  EXPECT_EQ(NumJoysticks, 0);
  for (TSTPort& p : STPort) EXPECT_FALSE(p.IsOpen()) << p.Index;
}

TEST_F(HostDevicesLife, NoPcJoysticksOpensNoJoystickButThePorts)
{
  want_joystick_and_ports();
  const char* args[] = {"NOPCJOYSTICKS"};
  ParseCommandLine(1, const_cast<char**>(args));
  ASSERT_TRUE(DisablePCJoysticks);
  LoadState(nullptr);
  // The count shows that no open succeeded at all, even one followed by a close, which JoyExists
  // alone would miss.
  EXPECT_EQ(opens, 0);
  EXPECT_FALSE(JoyExists[0]);
  EXPECT_EQ(NumJoysticks, 0);
  EXPECT_TRUE(STPort[1].IsOpen());
}

class PortErrorBox : public xt::XToolkit {
protected:
  void SetUp() override
  {
    XToolkit::SetUp();
    reset_devices();
    InstallShellX();
  }
  void TearDown() override
  {
    reset_devices();
    // The hooks are globals that outlive the fixture, so they are cleared before the toolkit they
    // draw with is torn down.
    shell_x = TShellX{};
    shell_alert_ask = nullptr;
    XToolkit::TearDown();
  }
};

TEST_F(PortErrorBox, APortThatCannotOpenIsNamedInTheMessageBox)
{
  const char* device = "/nonexistent/plixa tty";
  STPort[2].Type = PORTTYPE_COM;
  STPort[2].PortDev[PORTIO_SERIAL] = device;
  std::string shown_text, shown_title;
  bool mapped = false;
  // The steps are queued beforehand because PortsOpenAll blocks until the box is answered.
  xt::Script s(dpy, host);
  s.then([&] {
    XWindowAttributes wa;
    mapped = alert.dialog && XGetWindowAttributes(dpy, alert.dialog, &wa) &&
             wa.map_state == IsViewable;
    // Copied while the box is up, since the checks run after it has gone.
    shown_text = alert.message.text.c_str();
    char* name = nullptr;
    if (alert.dialog && XFetchName(dpy, alert.dialog, &name) && name) {
      shown_title = name;
      XFree(name);
    }
    int rx, ry;
    XGetWindowAttributes(dpy, alert.buttons[0].handle, &wa);
    root_xy(alert.buttons[0].handle, wa.width / 2, wa.height / 2, &rx, &ry);
    XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
  });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
  s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  s.start();
  PortsOpenAll();  // as start-up calls it; returns once the box is answered
  EXPECT_TRUE(mapped) << "the message box was on screen";
  EXPECT_NE(shown_text.find(device), std::string::npos) << shown_text;
  EXPECT_EQ(shown_title, "Port Error");
  EXPECT_TRUE(s.done());
  EXPECT_NE(gwk::modal_result, -99) << "the click did not answer the box";
  EXPECT_FALSE(STPort[2].IsOpen());
  EXPECT_EQ(alert.dialog, 0u) << "the box is gone";
}

}  // namespace
