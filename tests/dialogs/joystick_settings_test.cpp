// The joystick window's settings: the presets of a fresh file, the three set-ups' keys, the
// host joysticks' calibration, profile groups, and values no window could have set.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "dialogs/dialogs.h"
#include "harness/test_paths.h"
#include "input/host_keyboards.h"
#include "input/input.h"
#include "support/config_store.h"

namespace fs = std::filesystem;

namespace {

// The settings live in globals, so they are reset both before and after each test; otherwise one
// test's bindings would show up in the next.
class JoystickSettings : public ::testing::Test {
protected:
  std::string dir, ini;
  void SetUp() override
  {
    // Fixes the keyboard layout, so that key() gives the same codes whatever keyboard the host
    // has.
    hostkeys::use(hostkeys::uk(), 0);
    dir = testpaths::make_temp_dir();
    ini = dir + "/plixa.ini";
    reset();
  }
  void TearDown() override
  {
    reset();
    hostkeys::release();
    fs::remove_all(dir);
  }
  static void reset()
  {
    // JoySetup holds the three stored set-ups and Joy the live sticks. Both need clearing, as
    // either could carry old bindings over.
    for (auto& setup : JoySetup)
      for (TJoystick& j : setup) j = TJoystick();
    for (TJoystick& j : Joy) j = TJoystick();
    for (int n = 0; n < MAX_PC_JOYS; n++) {
      // Gives the axes their full travel, 0 to 65535, which the rejected Min and Max values
      // further down are expected to fall back to.
      JoyInfo[n].Range = 65535;
      JoyInitCalibration(n);
      // Empty rather than the preset name, so a test can tell a joystick that was never loaded
      // from one that got its preset.
      JoyInfo[n].DeviceFile = "";
      for (bool& p : JoyInfo[n].AxisPresent) p = false;
    }
    nJoySetup = 0;
    TJoystickConfig::BasePort = 0;
    JoyConfig.PCJoyEdit = 0;
    JoyConfig.ConfigST = true;
    mouse_speed = 10;
  }
  void load(const std::string& text, bool* skip = nullptr)
  {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(ini) << text;
    ConfigStoreFile store(ini.c_str());
    JoyConfig.LoadData(false, &store, skip);
  }
  static int key(uint32_t keysym) { return hostkeys::keysym_to_keycode(keysym); }
};

TEST_F(JoystickSettings, AFreshFileGivesThePresets)
{
  load("");
  // Stick 0 has keys of its own and sticks 1 to 7 share the arrow set. The first four entries are
  // up, down, left and right, as the arrows show.
  const int mouse_port[6] = {key(XK_w), key(XK_z), key(XK_a), key(XK_s), key(XK_Shift_L), key(XK_Tab)};
  const int others[6] = {key(XK_Up), key(XK_Down), key(XK_Left), key(XK_Right), key(XK_Control_R), key(XK_Return)};
  for (int k = 0; k < 6; k++) {
    EXPECT_EQ(Joy[0].DirID[k], mouse_port[k]) << k;
    for (int j = 1; j < 8; j++) EXPECT_EQ(Joy[j].DirID[k], others[k]) << j << " " << k;
    // Only the first set-up gets presets; in the other two 0xFFFF marks a direction with no key.
    EXPECT_EQ(JoySetup[1][3].DirID[k], 0xFFFF);
    EXPECT_EQ(JoySetup[2][0].DirID[k], 0xFFFF);
  }
  for (const TJoystick& j : Joy) EXPECT_EQ(j.ToggleKey, 0) << "every stick inactive";
  EXPECT_STREQ(JoyInfo[3].DeviceFile, "/dev/js3");
  EXPECT_EQ(mouse_speed, 10);
}

TEST_F(JoystickSettings, SetUpsRoundTripUnderTheirPrefixes)
{
  // Sections count from 1 and arrays from 0, so "Joystick 6" is stick 5. The prefix is the
  // set-up's index: "1_" is the second set-up, and keys without a prefix belong to the first.
  // Setup=1 makes the second one live in Joy.
  load("[Joystick 6]\r\n1_DirID0=2561\r\n1_ToggleKey=1\r\n2_DirID0=2562\r\n"
       "[Joystick 3]\r\n1_JagDirID16=38\r\n1_Type=1\r\n[Joysticks]\r\nSetup=1\r\n");
  EXPECT_EQ(nJoySetup, 1);
  EXPECT_EQ(Joy[5].DirID[0], 2561) << "set-up #2 is live";
  EXPECT_EQ(Joy[5].ToggleKey, 1);
  EXPECT_EQ(JoySetup[2][5].DirID[0], 2562);
  EXPECT_EQ(Joy[2].JagDirID[16], 38);
  EXPECT_EQ(Joy[2].Type, 1);

  Joy[5].DirID[1] = 2563;  // a live edit goes to the live set-up when saved
  JoyInfo[1].Range = 1000;
  JoyInfo[1].AxisLow[0] = 100;
  JoyInfo[1].AxisHigh[0] = 900;
  {
    // The inner scope ends the store's life before the file is read back by name.
    ConfigStoreFile store(ini.c_str());
    JoyConfig.SaveData(false, &store);
  }
  EXPECT_EQ(GetCSFInt("Joystick 6", "1_DirID1", 0, ini.c_str()), 2563);
  // The first set-up still has its preset, so the edit of the live stick did not leak into the
  // keys without a prefix.
  EXPECT_EQ(GetCSFInt("Joystick 6", "DirID1", 0, ini.c_str()), key(XK_Down));
  // A joystick has one range, yet it is written under axis keys as well, here axis 5.
  EXPECT_EQ(GetCSFInt("PCJoystick 2", "Axis_5_Range", 0, ini.c_str()), 1000);
  EXPECT_EQ(GetCSFStr("Joystick 4", "JagDirID0", "none", ini.c_str()), EasyStr("none")) << "pads only on STE ports";
  // Wipes the globals, so the values checked below can only have come from the file.
  reset();
  ConfigStoreFile store(ini.c_str());
  JoyConfig.LoadData(false, &store, nullptr);
  EXPECT_EQ(Joy[5].DirID[1], 2563);
  EXPECT_EQ(JoyInfo[1].AxisLow[0], 100u);
  EXPECT_EQ(JoyInfo[1].AxisHigh[0], 900u);
  // Worked out from the two limits: the span is 900 - 100 = 800 and the centre 100 + 800 / 2 =
  // 500.
  EXPECT_EQ(JoyInfo[1].AxisCentre[0], 500u);
  EXPECT_EQ(JoyInfo[1].AxisSpan[0], 800u);
}

TEST_F(JoystickSettings, TheLastRangeKeyWins)
{
  // The six axis keys feed one range, so the last, 1000, replaces 100. Axis 0's maximum has to be
  // judged against that final range; against 100 it would be rejected.
  load("[PCJoystick 1]\r\nAxis_0_Range=100\r\nAxis_5_Range=1000\r\nAxis_0_Max=1000\r\n");
  EXPECT_EQ(JoyInfo[0].Range, 1000u);
  EXPECT_EQ(JoyInfo[0].AxisHigh[0], 1000u);
}

TEST_F(JoystickSettings, ProfileGroupsSkipTheirSections)
{
  const std::string text = "[Joystick 1]\r\nDirID0=2561\r\n[PCJoystick 1]\r\nOn=1\r\nDeviceFile=/dev/x\r\n";
  bool skip[PSEC_SKIP_ROOM] = {};
  skip[PSEC_JOY] = true;
  load(text, skip);
  // A skipped group does not get its presets either, or this would be the code of a real key.
  EXPECT_EQ(Joy[0].DirID[0], 0xFFFF) << "\"Joysticks\" skipped: no binding loaded";
  EXPECT_STREQ(JoyInfo[0].DeviceFile, "/dev/x") << "the host joysticks are their own group";
  // Without this the device name from the first load would still be there and hide a skip that
  // failed.
  reset();
  skip[PSEC_JOY] = false;
  skip[PSEC_PCJOY] = true;
  load(text, skip);
  EXPECT_EQ(Joy[0].DirID[0], 2561);
  EXPECT_STREQ(JoyInfo[0].DeviceFile, "");
}

TEST_F(JoystickSettings, ValuesTheWindowCouldNotSetAreBroughtIntoRange)
{
  // Three kinds of repair: a bad choice such as Setup goes back to 0, an amount such as MouseSpeed
  // moves to its nearest limit, and a bad axis limit resets both ends of that axis. 30000 to 32000
  // spans 2000, less than the eighth of the range (8191) that the window's handles keep apart;
  // 30000 to 40000 is wide enough and stays.
  const struct {
    const char* text;
    std::function<bool()> holds;
    const char* what;
  } cases[] = {
      {"[Joysticks]\r\nSetup=3\r\n", [] { return nJoySetup == 0; }, "Setup outside 0-2"},
      {"[Joysticks]\r\nSetup=-1\r\n", [] { return nJoySetup == 0; }, "negative Setup"},
      {"[Joysticks]\r\nBasePort=3\r\n", [] { return TJoystickConfig::BasePort == 0; }, "odd BasePort"},
      {"[Joysticks]\r\nBasePort=8\r\n", [] { return TJoystickConfig::BasePort == 0; }, "BasePort past 6"},
      {"[Joysticks]\r\nPCJoyEdit=8\r\n", [] { return JoyConfig.PCJoyEdit == 0; }, "PCJoyEdit past 7"},
      {"[Joysticks]\r\nMouseSpeed=0\r\n", [] { return mouse_speed == 1; }, "MouseSpeed below 1"},
      {"[Joysticks]\r\nMouseSpeed=500\r\n", [] { return mouse_speed == 20; }, "MouseSpeed above 20"},
      {"[Joystick 2]\r\nAutoFireSpeed=9\r\n", [] { return Joy[1].AutoFireSpeed == 5; }, "AutoFireSpeed above 5"},
      {"[Joystick 2]\r\nToggleKey=300\r\n", [] { return Joy[1].ToggleKey == 0; }, "ToggleKey past 255"},
      {"[Joystick 2]\r\nToggleKey=37\r\n", [] { return Joy[1].ToggleKey == 37; }, "ToggleKey a key"},
      {"[Joystick 2]\r\nAnyFireOnJoy=9\r\n", [] { return Joy[1].AnyFireOnJoy == 0; }, "AnyFireOnJoy past 8"},
      {"[PCJoystick 1]\r\nNumButtons=99\r\n", [] { return JoyInfo[0].NumButtons == 32; }, "NumButtons past 32"},
      {"[PCJoystick 1]\r\nAxis_2_DZ=0\r\n", [] { return JoyInfo[0].AxisDeadZone[2] == 10; }, "dead zone below 10"},
      {"[PCJoystick 1]\r\nAxis_2_DZ=100\r\n", [] { return JoyInfo[0].AxisDeadZone[2] == 90; }, "dead zone above 90"},
      {"[PCJoystick 1]\r\nAxis_0_Range=0\r\n", [] { return JoyInfo[0].Range == 100; }, "range 0"},
      {"[PCJoystick 1]\r\nAxis_0_Range=100000\r\n", [] { return JoyInfo[0].Range == 65535; }, "range past 65535"},
      {"[PCJoystick 1]\r\nAxis_1_Min=-5\r\n",
       [] { return JoyInfo[0].AxisLow[1] == 0 && JoyInfo[0].AxisHigh[1] == 65535; }, "Min below 0"},
      {"[PCJoystick 1]\r\nAxis_1_Max=70000\r\n",
       [] { return JoyInfo[0].AxisLow[1] == 0 && JoyInfo[0].AxisHigh[1] == 65535; }, "Max past the range"},
      {"[PCJoystick 1]\r\nAxis_1_Min=30000\r\nAxis_1_Max=32000\r\n",
       [] { return JoyInfo[0].AxisLow[1] == 0 && JoyInfo[0].AxisHigh[1] == 65535; }, "Min and Max too close"},
      {"[PCJoystick 1]\r\nAxis_1_Min=30000\r\nAxis_1_Max=40000\r\n",
       [] { return JoyInfo[0].AxisLow[1] == 30000 && JoyInfo[0].AxisCentre[1] == 35000; }, "a range the window can set"},
  };
  for (const auto& c : cases) {
    // Each case starts from the defaults, so a value repaired in an earlier case cannot make a
    // later one pass.
    reset();
    load(c.text);
    EXPECT_TRUE(c.holds()) << c.what;
  }
}

}  // namespace
