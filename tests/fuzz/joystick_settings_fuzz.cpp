// Fuzz target: the joystick window's settings, through the settings store's byte entry. What
// loads indexes only what exists, and every calibration is one the window could have made.
#include <string>

#include "dialogs/dialogs.h"
#include "fuzz/fuzz.h"
#include "input/input.h"
#include "support/config_store.h"

// Loads arbitrary bytes as joystick settings and checks what ends up in the engine's globals. The
// bytes become an in-memory store, JoyConfig.LoadData reads it, and the checks then walk
// nJoySetup, the port pair, mouse_speed, JoyInfo and JoySetup. The target resets none of these
// between inputs. The seeds pair one plausible file with one whose values lie out of range.
void fuzz::seeds(Seeds& out)
{
  const char* texts[] = {
      "[Joysticks]\r\nSetup=1\r\nBasePort=4\r\nMouseSpeed=12\r\nPCJoyEdit=2\r\n"
      "[PCJoystick 3]\r\nOn=1\r\nDeviceFile=/dev/input/js0\r\nNumButtons=4\r\nAxis_0_Min=100\r\n"
      "Axis_0_Max=900\r\nAxis_0_Range=1000\r\nAxis_0_DZ=30\r\n"
      "[Joystick 5]\r\n1_Type=1\r\n1_JagDirID3=38\r\n1_DirID0=2561\r\n1_AutoFireSpeed=3\r\n",
      "[Joysticks]\r\nSetup=-7\r\nBasePort=3\r\n[PCJoystick 1]\r\nAxis_2_Min=60000\r\nAxis_2_Max=100\r\n",
  };
  for (const char* t : texts) out.push_back(Bytes(t, t + std::char_traits<char>::length(t)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  ConfigStoreFile store;
  if (!store.OpenBuffer(reinterpret_cast<const char*>(data), size)) return 0;
  JoyConfig.LoadData(false, &store, nullptr);
  fuzz::check(nJoySetup >= 0 && nJoySetup <= 2, "a set-up outside the three");
  const int b = TJoystickConfig::BasePort;
  // Membership is tested instead of a range, because the second seed's BasePort=3 lies between 0
  // and 6 and still names no pair.
  fuzz::check(b == 0 || b == 2 || b == 4 || b == 6, "a port pair that does not exist");
  fuzz::check(JoyConfig.PCJoyEdit >= 0 && JoyConfig.PCJoyEdit < MAX_PC_JOYS, "a host joystick past the last");
  fuzz::check(mouse_speed >= 1 && mouse_speed <= 20, "a mouse speed the window cannot show");
  for (const JoystickInfo& ji : JoyInfo) {
    fuzz::check(ji.Range >= 100 && ji.Range <= 65535, "a range the window does not offer");
    fuzz::check(ji.NumButtons >= -1 && ji.NumButtons <= 32, "more buttons than lamps");
    for (int a = 0; a < 6; a++) {
      fuzz::check(ji.AxisLow[a] <= ji.AxisHigh[a] && ji.AxisHigh[a] <= ji.Range, "an axis end off the bar");
      // The division is on integers: a Range of 1000 needs a gap of at least 125, which the first
      // seed's 100 and 900 meet.
      fuzz::check(ji.AxisHigh[a] - ji.AxisLow[a] >= ji.Range / 8, "axis ends closer than the handles allow");
      fuzz::check(ji.AxisDeadZone[a] >= 10 && ji.AxisDeadZone[a] <= 90, "a dead zone the handles cannot set");
    }
  }
  for (const auto& setup : JoySetup)
    for (const TJoystick& j : setup) {
      fuzz::check(j.AutoFireSpeed >= 0 && j.AutoFireSpeed <= 5, "an autofire speed off the list");
      fuzz::check(j.ToggleKey >= 0 && j.ToggleKey <= 255, "a toggle key past the key table");
      // MAX_PC_JOYS itself is accepted here, unlike for PCJoyEdit, so this value cannot index
      // JoyInfo directly.
      fuzz::check(j.AnyFireOnJoy >= 0 && j.AnyFireOnJoy <= MAX_PC_JOYS, "a fire joystick past the last");
    }
  store.Close();
  return 0;
}
