// Every number of the settings file at the edges of what it may hold: just outside the range the
// program offers, and the int's own limits. The program starts with all of them at once, with
// its windows open, runs the machine and quits cleanly; under the sanitizers a value that
// overflows or indexes out of bounds ends the run with an error instead.
#include <climits>
#include <map>

#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

// One number in the settings file and its inclusive bounds. The test computes min - 1 and max + 1
// from them, so a row must never hold INT_MIN as min or INT_MAX as max, or the test itself would
// overflow. RunSpeed with 100 to 2000 is tried as 99 and 2001, and NewMemConf0, whose range
// already starts at -1, as -2 and 5.
struct Key {
  const char* section;
  const char* key;
  int min, max;  // the values the program offers or writes
};

// [Joystick n] and [PCJoystick n] have their own target; one key of each kind stands for them.
const Key keys[] = {
    {"Main", "PasteSpeed", 1, 100},
    {"Main", "AOT", 0, 1},
    {"Main", "GoToFullscreenOnRun", 0, 1},
    {"Machine", "Colour_Monitor", 0, 1},
    {"Machine", "ExMon", 0, 2},
    {"Machine", "ExMonWidth", 320, 2048},
    {"Machine", "ExMonHeight", 200, 2048},
    {"Machine", "ExMonPlanes", 1, 8},
    {"Machine", "ShiftSwitching", 0, 1},
    {"Machine", "KeyboardLanguage", 0, 0xFFFF},
    {"Machine", "STType", 0, 3},
    {"Machine", "Mem_Bank_1", 0, 4},
    {"Machine", "Mem_Bank_2", 0, 4},
    {"Options", "CPUBoost", 8000000, 128000000},
    {"Options", "ShowToolTips", 0, 1},
    {"Options", "NewMemConf0", -1, 4},
    {"Options", "NewMemConf1", -1, 4},
    {"Options", "NewMonitorSel", -1, 8},
    {"Options", "TOSSortDescend", 0, 1},
    {"Options", "TOSSort", -3, 2},
    {"Options", "PauseWhenInactive", 0, 1},
    {"Options", "DiskAccessFF", 0, 1},
    {"Options", "SlowMotionSpeed", 10, 800},
    {"Options", "MaxFastForward", 0, 1000},
    {"Options", "HighPriority", 0, 1},
    {"Options", "RunSpeed", 100, 2000},
    {"Options", "StartOnClick", 0, 1},
    {"Options", "AutoLoadSnapShot", 0, 1},
    {"Options", "SpecificHacks", 0, 1},
    {"Options", "CaptureMouse", 0, 1},
    {"Options", "HD6301Emu", 0, 1},
    {"Options", "StealthMode", 0, 1},
    {"Options", "StType", 0, 3},
    {"Options", "OsdDriveInfo", 0, 1},
    {"Options", "OsdImageName", 0, 1},
    {"Options", "FrameSkip", 1, 8},
    {"Options", "DrawFSMode", 0, 3},
    {"Options", "InterlaceMode", 0, 1},
    {"Options", "Brightness", -128, 128},
    {"Options", "Contrast", -128, 128},
    {"Options", "Hz_0", 0, 200},
    {"Options", "Hz_1", 0, 200},
    {"Options", "Hz_2", 0, 200},
    {"Options", "Hz_0_256", 0, 200},
    {"Options", "Hz_1_256", 0, 200},
    {"Options", "Hz_2_256", 0, 200},
    {"Options", "DoAsyncBlit", 0, 1},
    {"Options", "ScreenShotMinSize", 0, 1},
    {"Options", "ScreenShotFormat", 0, 3},
    {"Options", "OSDDiskLight", 0, 1},
    {"Options", "OSDPlasma", 0, 255},
    {"Options", "OSDSpeed", 0, 255},
    {"Options", "OSDIcons", 0, 255},
    {"Options", "OSDCPU", 0, 255},
    {"Options", "OSDScroller", 0, 1},
    {"Options", "OSDDisable", 0, 1},
    {"Options", "OSDOldPos", 0, 1},
    {"Options", "SoundMode", 0, 3},
    {"Options", "LastSoundMode", 0, 3},
    {"Options", "SoundLowQuality", 0, 1},
    {"Options", "NoSHM", 0, 1},
    {"Options", "Page", 0, 17},
    {"Options", "Visible", 0, 1},
    {"Options", "Left", -100, 1000},
    {"Options", "FSTop", -70, 410},
    {"Display", "BorderSize", 0, 3},
    {"Display", "FSDoVsync", 0, 1},
    {"Display", "Prefer640x400", 0, 1},
    {"Display", "ResChangeResize", 0, 1},
    {"Display", "WinSizeLowRes", 0, 3},
    {"Display", "WinSizeMedRes", 0, 3},
    {"Display", "WinSizeHighRes", 0, 3},
    {"Display", "Border", 0, 2},
    {"Display", "BorderLastChosen", 0, 2},
    {"Display", "EightBitInFS", 0, 1},
    {"Display", "ScreenShotUseFullName", 0, 1},
    {"Display", "ScreenShotAlwaysAddNum", 0, 1},
    {"Sound", "PsgMod", 0, 1},
    {"Sound", "PsgFixedVolume", 0, 1},
    {"Sound", "PsgFilter", 0, 1},
    {"Sound", "Microwire", 0, 1},
    {"Sound", "TimeMethod", 0, 2},
    {"Sound", "Freq", 11025, 50066},
    {"Sound", "Bits", 8, 16},
    {"Sound", "Channels", 1, 2},
    {"Sound", "WriteAhead", 1, 40},
    {"Sound", "RecordWarnOverwrite", 0, 1},
    {"Sound", "Library", 0, 2},
    {"Sound", "RtAudioUnsigned8Bit", 0, 1},
    {"Sound", "InternalSpeaker", 0, 1},
    {"Sound", "NoPortAudio", 0, 1},
    {"MIDI", "Port_0_Type", 0, 7},
    {"MIDI", "Port_1_Type", 0, 7},
    {"MIDI", "Port_2_Allow_0__Out", 0, 1},
    {"MIDI", "InSpeed", 1, 100},
    {"Disks", "NumFloppyDrives", 1, 2},
    {"Disks", "QuickDiskAccess", 0, 1},
    {"Disks", "FloppyArchiveIsReadWrite", 0, 1},
    {"Disks", "Width", 400, 1024},
    {"Disks", "Height", 300, 768},
    {"Disks", "FSWidth", 400, 640},
    {"Disks", "FSHeight", 300, 480},
    {"Disks", "Maximized", 0, 1},
    {"Disks", "FSMaximized", 0, 1},
    {"Disks", "FSLeft", -100, 540},
    {"Disks", "BytesPerSectorIdx", 0, 3},
    {"Disks", "SecsPerTrackIdx", 0, 5},
    {"Disks", "TracksIdx", 0, 6},
    {"Disks", "SidesIdx", 0, 1},
    {"Disks", "HideBroken", 0, 1},
    {"Disks", "EjectDisksWhenQuit", 0, 1},
    {"Disks", "DoubleClickAction", 0, 2},
    {"Disks", "CloseAfterIRR", 0, 1},
    {"Disks", "Visible", 0, 1},
    {"Disks", "Top", -70, 700},
    {"HardDrives", "BootDrive", 2, 25},
    {"HardDrives", "DisableHardDrives", 0, 1},
    {"HardDrives", "Visible", 0, 1},
    {"HardDrives", "Left", -100, 1000},
    {"Joysticks", "PCJoyEdit", 0, 7},
    {"Joysticks", "ConfigST", 0, 1},
    {"Joysticks", "Setup", 0, 2},
    {"Joysticks", "BasePort", 0, 6},
    {"Joysticks", "MouseSpeed", 1, 20},
    {"Joysticks", "Visible", 0, 1},
    {"Joystick 1", "Type", 0, 1},
    {"Joystick 1", "ToggleKey", 0, 255},
    {"Joystick 1", "AutoFireSpeed", 0, 5},
    {"Joystick 1", "AnyFireOnJoy", 0, 8},
    {"Joystick 1", "DeadZone", 0, 100},
    {"Joystick 1", "DirID0", 0, 0xFFFF},
    {"Joystick 1", "JagDirID0", 0, 0xFFFF},
    {"PCJoystick 1", "NumButtons", -1, 32},
    {"PCJoystick 1", "Axis_0_Range", 100, 65535},
    {"PCJoystick 1", "On", 0, 1},
    {"PCJoystick 1", "Axis_0_Min", 0, 65535},
    {"PCJoystick 1", "Axis_0_Max", 0, 65535},
    {"PCJoystick 1", "Axis_0_Exists", 0, 1},
    {"PCJoystick 1", "Axis_0_DZ", 10, 90},
    {"General Info", "Page", 0, 20},
    {"General Info", "Visible", 0, 1},
    {"Shortcuts", "CurrentCutSelType", 0, 2},
    {"Shortcuts", "Updated24Shortcuts", 0, 1},
    {"Shortcuts", "Visible", 0, 1},
    {"Patches", "Visible", 0, 1},
};

// Adds nothing to the PlixaProgram fixture and only gives the test a suite name of its own.
class SettingsKeys : public PlixaProgram {};

// Starts the program four times, once per class of value, and not once per key. A failure
// therefore names the class but not the key at fault; to find that, cut the table down. A new row
// costs no extra start, but its bad value is then present together with those of all other rows.
TEST_F(SettingsKeys, NumbersOutsideTheirRangesStartAndQuitCleanly)
{
  // Without a display the test ends here, before a program is started or a settings file written.
  ASSERT_NE(screen.dpy(), nullptr);
  const struct {
    const char* what;
    // Works out the value for one row. A plain function pointer is enough because the lambdas
    // capture nothing; the last two ignore the row and return the same limit for every key.
    int (*value)(const Key&);
  } classes[] = {
      {"one below the range", [](const Key& k) { return k.min - 1; }},
      {"one above the range", [](const Key& k) { return k.max + 1; }},
      {"INT_MIN", [](const Key&) { return INT_MIN; }},
      {"INT_MAX", [](const Key&) { return INT_MAX; }},
  };
  for (const auto& c : classes) {
    // Adds the class to the message of any check that fails in this pass, since the checks below
    // are the same for all four.
    SCOPED_TRACE(c.what);
    // Text collected per section, so that each section gets a single header even if its rows are
    // not next to each other in the table. Machine starts with the ROM's file name, which is no
    // number under test. The map is sorted, so sections reach the file in order of name and not of
    // the table.
    std::map<std::string, std::string> sections = {{"Machine", "ROM_File=boot.img\r\n"}};
    // The first use of a section creates its empty text, then each row appends one line. For
    // Brightness, -128 to 128, the first class adds "Brightness=-129" and the second
    // "Brightness=129".
    for (const Key& k : keys)
      sections[k.section] += std::string(k.key) + "=" + std::to_string(c.value(k)) + "\r\n";
    // Binary mode keeps the written CR LF pairs as they are on every platform, and trunc drops
    // whatever an earlier file held.
    std::ofstream ini(dir + "/plixa.ini", std::ios::binary | std::ios::trunc);
    for (const auto& [name, text] : sections) ini << "[" << name << "]\r\n" << text;
    // The stream lives until the end of the pass, so without this close part of the text could
    // still sit in its buffer when the program reads the file.
    ini.close();
    Program p(dir);
    p.Start({"RUN"});
    const Window main = MainWindow(p, {"Warning", "Settings Not Saved"});
    // Only an EXPECT, so that a missing window still lets the pass go on to wait for the program,
    // print its output and remove its files.
    EXPECT_NE(main, 0u) << p.Output();
    // Some frames of the running machine, drawn with the display's settings.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Zero means that no main window was found, so there is nothing to close; the wait below then
    // judges the exit code alone.
    if (main) screen.Close(main);
    // A sanitizer's report ends the run with an error.
    EXPECT_EQ(p.Wait(30), 0) << p.Output();
    fs::remove(dir + "/plixa.ini");
    // Files ending in .sts found after the run go as well as the settings file, so that the next
    // class starts without anything from this one.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".sts") fs::remove(e.path());
  }
}

}  // namespace
