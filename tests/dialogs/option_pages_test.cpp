// The options pages' actions without the window: sound devices, formats and recording, the
// ST ports, the border request and the colour test image, the command lines, the emulation
// switches and the folder views.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "core/core.h"
#include "core/options.h"
#include "dialogs/dialogs.h"
#include "harness/fake_sound_library.h"
#include "harness/test_paths.h"
#include "tests/shell/shortcut_records.h"
#include "input/input.h"
#include "input/port_io.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "sound/sound.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"

namespace fs = std::filesystem;

namespace {

// The alert's answers, by button index, and what it was asked.
std::vector<int> answers;
// Title and text of the same question stand at the same index in the two lists.
std::vector<std::string> asked_titles, asked_texts;
// Takes the place of the real alert, so no window is needed. Each question uses up the first
// scripted answer; with none left it returns the caller's own fallback. A test therefore scripts
// the answers it cares about and counts the questions through the recorded titles.
int answer_alert(const char* text, const char* title, const char*, int, int fallback, int)
{
  asked_titles.push_back(title);
  asked_texts.push_back(text);
  if (answers.empty()) return fallback;
  const int a = answers.front();
  answers.erase(answers.begin());
  return a;
}
constexpr int YES = 0, NO = 1;

// References and not copies: a change made here is what the fake library sees, and its start and
// stop counts are read here directly.
std::vector<SoundOutputDevice>& fake_devices = fake_sound::devices;
int& starts = fake_sound::starts;
int& stops = fake_sound::stops;

std::vector<bool> record_button;  // every state the record button was given

// Runs the page actions on the global OptionBox with the alert, the sound library and the window
// hooks replaced. As the object and the settings are global, SetUp gives them known values and
// TearDown has to undo what would reach the next test.
class OptionPages : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    shell_alert_ask = answer_alert;
    answers.clear();
    asked_titles.clear();
    asked_texts.clear();
    record_button.clear();
    // Drops all hooks of the pages, then sets the one that most recording tests read. A test that
    // needs another hook installs it itself.
    options_pages_x = TOptionPagesX{};
    options_pages_x.RecordButChanged = [](bool on) { record_button.push_back(on); };
    // The fake has to be in place before InitSound below, which starts up the library chosen by
    // x_sound_lib. The device list is empty at that point, so a test that needs devices adds its
    // own.
    sound_library = &fake_sound::library;
    fake_devices.clear();
    starts = stops = 0;
    runstate = 0;
    x_sound_lib = 2;
    InitSound();
    sound_mode = sound_last_mode = 1;
    sound_num_bits = 8;
    sound_num_channels = 1;
    rt_unsigned_8bit = false;
    sound_device_name = "";
    OptionBox.RecordWarnOverwrite = true;
  }
  void TearDown() override
  {
    // The output is stopped and released while the fake library is still installed; the pointer is
    // cleared after that.
    Sound_Stop(true);
    SoundRelease();
    sound_library = nullptr;
    x_sound_lib = 1;
    runstate = 1;
    shell_alert_ask = nullptr;
    options_pages_x = TOptionPagesX{};
    // Ports are global and may still hold an open file or device. They are closed here, before the
    // folder with their files is removed, and go back to no type so that the next test's first
    // pick counts as a change.
    for (TSTPort& p : STPort) {
      p.Close();
      p.Type = PORTTYPE_NONE;
    }
    fs::remove_all(dir);
  }
  std::string dir;
};

// Reduces a drop-down to its labels, so that content and order can be compared in one step. The
// second half of each item is the value behind the label.
std::vector<std::string> texts(const OptionItems& list)
{
  std::vector<std::string> t;
  for (const auto& item : list.items) t.push_back(item.first.c_str());
  return t;
}

TEST_F(OptionPages, TheStoredDeviceIsFoundInAnyCaseElseTheDefaultElseTheFirst) {
  const std::vector<SoundOutputDevice> devices = {
      {0, "HDMI", false}, {2, "Speakers", true}, {3, "USB", false}, {5, "usb", false}};
  // The result is the device's own index, not its place in the list. "USB" matches both index 3
  // and index 5 when case is ignored, and the later one is returned. An unknown or empty name
  // gives the default device, index 2.
  const struct {
    const char* name;
    int index;
  } cases[] = {{"speakers", 2}, {"USB", 5}, {"gone", 2}, {"", 2}};
  for (const auto& c : cases)
    EXPECT_EQ(TOptionBox::ChooseSoundDevice(devices, c.name), c.index) << c.name;
  EXPECT_EQ(TOptionBox::ChooseSoundDevice({{1, "A", false}, {4, "B", false}}, "none"), 0)
      << "no default and no match: index 0, which need not be listed";
}

TEST_F(OptionPages, TheDeviceListNamesTheChosenDeviceAndTheFormatsFollowTheLibrary) {
  fake_devices = {{1, "Front", false}, {3, "Rear", true}};
  // Written differently from the listed "Front": the match ignores case, and the stored name is
  // then replaced by the spelling in the list.
  sound_device_name = "FRONT";
  sound_num_bits = 8;
  sound_num_channels = 2;
  rt_unsigned_8bit = true;
  OptionBox.FillSoundDevicesDD();
  EXPECT_EQ(texts(OptionBox.SoundDevices), (std::vector<std::string>{"Front", "Rear"}));
  EXPECT_EQ(OptionBox.SoundDevices.select, 0);
  EXPECT_STREQ(sound_device_name.c_str(), "Front") << "the listed spelling is kept";
  ASSERT_EQ(OptionBox.SoundFormats.items.size(), 6u);
  // A format value holds the bits in its low byte, the channels in the next and the unsigned mark
  // in 0x10000. 0x10208 is thus unsigned, 2 channels, 8 bits, as set above.
  EXPECT_EQ(OptionBox.SoundFormats.items[size_t(OptionBox.SoundFormats.select)].second, 0x10208);

  // The library "None": one "None" device, four signed formats; the unsigned choice falls back.
  SoundRelease();
  x_sound_lib = 0;
  sound_device_name = "Front";
  OptionBox.FillSoundDevicesDD();
  EXPECT_EQ(texts(OptionBox.SoundDevices), (std::vector<std::string>{"None"}));
  EXPECT_STREQ(sound_device_name.c_str(), "Front");
  EXPECT_EQ(texts(OptionBox.SoundFormats),
            (std::vector<std::string>{"8-Bit Mono", "8-Bit Stereo", "16-Bit Mono",
                                      "16-Bit Stereo"}));
  // The same 8 bits and 2 channels without the 0x10000 mark, as this library offers no unsigned
  // format.
  EXPECT_EQ(OptionBox.SoundFormats.items[size_t(OptionBox.SoundFormats.select)].second, 0x208);

  // The library in use without an output device: nothing listed, the stored name stays.
  x_sound_lib = 2;
  InitSound();
  // Emptied after InitSound, so the library is in use but reports no device when the list is
  // filled.
  fake_devices.clear();
  OptionBox.FillSoundDevicesDD();
  EXPECT_TRUE(OptionBox.SoundDevices.items.empty());
  EXPECT_STREQ(sound_device_name.c_str(), "Front");
}

TEST_F(OptionPages, EachSoundPickRestartsTheOutputWithItsValue) {
  // Differs from the mode 1 of SetUp, so the later check can tell that a device pick keeps the
  // output type and doesn't reset it.
  sound_mode = 3;
  OptionBox.SoundDevicePicked("Rear");
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(sound_mode, 3) << "same output type";
  EXPECT_STREQ(sound_device_name.c_str(), "Rear");

  // The rows build on each other. Mode 0 isn't remembered even when asked, so the last mode stays
  // at the 1 from SetUp; mode 2 is remembered; mode 3 without the request leaves that 2 in place.
  const struct {
    int mode;
    bool remember;
    int last;
  } modes[] = {{0, true, 1}, {2, true, 2}, {3, false, 2}};
  for (const auto& m : modes) {
    OptionBox.SoundModeChange(m.mode, m.remember, false);
    EXPECT_EQ(sound_mode, m.mode);
    EXPECT_EQ(sound_last_mode, m.last) << "mode " << m.mode;
  }

  // The picked value is split into its parts: 0x210 is 16 bits and 2 channels, so 16 / 8 * 2 = 4
  // bytes per sample. In the last row the library is "None", and the unsigned setting stays true
  // although 0x208 lacks the mark: the choice is kept for a library that can use it.
  const struct {
    int lib, value;
    bool unsigned_before, unsigned_after;
    int bits, channels, bytes;
  } formats[] = {{2, 0x10108, false, true, 8, 1, 1},
                 {2, 0x210, true, false, 16, 2, 4},
                 {0, 0x208, true, true, 8, 2, 2}};
  for (const auto& f : formats) {
    x_sound_lib = f.lib;
    rt_unsigned_8bit = f.unsigned_before;
    const int before = starts;
    TOptionBox::SoundFormatPicked(f.value);
    EXPECT_EQ(rt_unsigned_8bit, f.unsigned_after) << std::hex << f.value;
    EXPECT_EQ(sound_num_bits, f.bits);
    EXPECT_EQ(sound_num_channels, f.channels);
    EXPECT_EQ(sound_bytes_per_sample, f.bytes);
    EXPECT_EQ(starts, before + 1);
  }

  // A frequency from the command line is put at the head of the list. The chosen 44100 is still
  // the selected one, at index 2.
  sound_comline_freq = 48000;
  sound_chosen_freq = 44100;
  OptionItems rates = TOptionBox::FrequencyItems();
  sound_comline_freq = 0;
  EXPECT_EQ(texts(rates), (std::vector<std::string>{"48000Hz", "50066Hz", "44100Hz", "25033Hz",
                                                    "22050Hz"}));
  EXPECT_EQ(rates.select, 2);
}

TEST_F(OptionPages, RecordingWithoutSoundOutputIsRefusedWithItsMessage) {
  const std::string no_device =
      "Nothing can be recorded: there is no sound output, as no sound device is in use.";
  // Each refusal has a different cause but the first two share a message. The last row is the
  // counter-check that the same steps do record when a device and an output type are present.
  const struct {
    const char* what;
    int library, mode;
    bool device;
    const char* refusal;  // null: the recording starts
  } cases[] = {
      {"no library", 0, 1, true, no_device.c_str()},
      {"a library without devices", 2, 1, false, no_device.c_str()},
      {"output type mute", 2, 0, true, "Nothing can be recorded: the output type is None (Mute)."},
      {"a device", 2, 1, true, nullptr},
  };
  WAVOutputFile = (dir + "/out.wav").c_str();
  for (const auto& c : cases) {
    // The device list is set before InitSound in each pass, so the library starts with what the
    // row describes and nothing is left over from the row before.
    fake_devices.clear();
    if (c.device) fake_devices.push_back({0, "Speakers", true});
    x_sound_lib = c.library;
    InitSound();
    sound_mode = c.mode;
    asked_titles.clear();
    asked_texts.clear();
    record_button.clear();
    OptionBox.SetRecord(true);
    if (c.refusal) {
      EXPECT_FALSE(sound_record) << c.what;
      EXPECT_EQ(asked_titles, std::vector<std::string>{"WAV Recording Error"}) << c.what;
      EXPECT_EQ(asked_texts, std::vector<std::string>{c.refusal}) << c.what;
      // The button is first shown pressed and then put back, so the refusal is visible on the page
      // as well as in the alert.
      EXPECT_EQ(record_button, (std::vector<bool>{true, false})) << c.what;
      EXPECT_FALSE(fs::exists(WAVOutputFile.c_str())) << c.what << ": no file is started";
    } else {
      EXPECT_TRUE(sound_record) << c.what;
      EXPECT_TRUE(asked_titles.empty()) << c.what;
      OptionBox.SetRecord(false);
      // 44 bytes is the size of a plain WAV header: the recording was started and closed, and no
      // sample was written in between.
      EXPECT_EQ(fs::file_size(WAVOutputFile.c_str()), 44u) << c.what;
    }
  }
  // With the output type muted the shortcuts would be refused with the other message. The library
  // is still 2 from the last row, so the missing device is the sole cause below.
  sound_mode = 1;

  // The shortcuts that start a recording are refused the same way.
  fs::remove(WAVOutputFile.c_str());
  // InitSound isn't called again, so the refusal shows that the devices are looked up when the
  // recording is asked for.
  fake_devices.clear();
  bAppActive = true;
  for (int action : {30, 32}) {  // start, toggle
    asked_texts.clear();
    DynamicArray<TYPE_SHORTCUTINFO> cuts;
    TYPE_SHORTCUTINFO& cut = add_shortcut(cuts, 1, 0, 0, action);
    cut.OldDown = 0;  // the first scan with its input down
    DoShortcutDown(cut);
    EXPECT_FALSE(sound_record) << action;
    EXPECT_EQ(asked_texts, std::vector<std::string>{no_device}) << action;
    EXPECT_FALSE(fs::exists(WAVOutputFile.c_str())) << action;
  }
}

TEST_F(OptionPages, RecordingAsksBeforeOverwritingAndEndsWithAnyRestart) {
  fake_devices = {{0, "Speakers", true}};
  WAVOutputFile = (dir + "/out.wav").c_str();
  // Three bytes, so the size tells later whether the file was left alone (3) or replaced by a
  // header (44).
  std::ofstream(WAVOutputFile.c_str()) << "old";

  answers = {NO};
  OptionBox.SetRecord(true);
  EXPECT_FALSE(sound_record);
  ASSERT_EQ(asked_titles.size(), 1u);
  EXPECT_EQ(asked_titles[0], "Record Over?");
  EXPECT_EQ(asked_texts[0], std::string(WAVOutputFile.c_str()) +
                                "\n\nThis file already exists, would you like to overwrite it?");
  EXPECT_EQ(record_button, (std::vector<bool>{true, false})) << "pressed, then off again";
  EXPECT_EQ(fs::file_size(WAVOutputFile.c_str()), 3u);

  answers = {YES};
  OptionBox.SetRecord(true);
  EXPECT_TRUE(sound_record);
  EXPECT_EQ(record_button.back(), true);
  // The question count stays at 2, which shows that a repeated request neither asks again nor
  // restarts the recording.
  OptionBox.SetRecord(true);  // already on: nothing
  EXPECT_EQ(asked_titles.size(), 2u);

  // A format change stops the output, which closes the file: the button shows off.
  TOptionBox::ChangeSoundFormat(16, 2);
  EXPECT_FALSE(sound_record);
  EXPECT_EQ(record_button.back(), false);
  EXPECT_EQ(fs::file_size(WAVOutputFile.c_str()), 44u) << "a header with no samples";

  // Without the warning the file is overwritten unasked; off closes it.
  OptionBox.RecordWarnOverwrite = false;
  OptionBox.SetRecord(true);
  EXPECT_TRUE(sound_record);
  EXPECT_EQ(asked_titles.size(), 2u);
  OptionBox.SetRecord(false);
  EXPECT_FALSE(sound_record);
  EXPECT_EQ(record_button.back(), false);

  // The folder is taken from the path by cutting off the file name, and it doesn't have to exist
  // yet. It becomes the place where the next choice starts.
  OptionBox.WAVFileChosen((dir + "/sub/new.wav").c_str());
  EXPECT_EQ(std::string(OptionBox.WAVOutputDir.c_str()), dir + "/sub");
  OptionBox.WAVFileChosen("");
  EXPECT_EQ(std::string(WAVOutputFile.c_str()), dir + "/sub/new.wav") << "cancel keeps it";
}

// The call changes the setting itself, so two calls lead back to the start value. The last line
// leaves the speaker off for the tests that follow.
TEST_F(OptionPages, InternalSpeakerOffSilencesAndFlips) {
  sound_internal_speaker = true;
  OptionBox.InternalSpeakerToggled();
  EXPECT_FALSE(sound_internal_speaker);
  OptionBox.InternalSpeakerToggled();
  EXPECT_TRUE(sound_internal_speaker);
  sound_internal_speaker = false;
}

// Ports ---------------------------------------------------------------------------------------

std::vector<std::pair<int, PortView>> shown;

TEST_F(OptionPages, PortTypesListOnlyAllowedDevicesAndOpenFilesAtOnce) {
  // The permission is read while the list is built, so it can be restored before the labels are
  // checked. With it off the parallel port is missing and the other types keep their order.
  AllowLPT = false;
  std::vector<std::string> t = texts(TOptionBox::PortTypeItems(1));
  AllowLPT = true;
  EXPECT_EQ(t, (std::vector<std::string>{"None", "MIDI Port Device", "Serial Port Device",
                                         "Named Pipes", "Other Device", "File",
                                         "Loopback (Output->Input)"}));
  AllowCOM = false;
  t = texts(TOptionBox::PortTypeItems(2));
  AllowCOM = true;
  EXPECT_EQ(std::count(t.begin(), t.end(), "Serial Port Device"), 0);

  shown.clear();
  // Records which port was shown and with which view. The view's group follows the type: 3 for a
  // file, 0 for the loopback, 1 for another device and 2 for pipes.
  options_pages_x.PortShown = [](int k, const PortView& v) { shown.push_back({k, v}); };
  TSTPort& port = STPort[2];
  port.File = (dir + "/serial.dmp").c_str();
  OptionBox.PortTypePicked(2, PORTTYPE_FILE);
  ASSERT_TRUE(port.f) << "a file opens at once";
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().first, 2);
  EXPECT_EQ(shown.back().second.group, 3);
  // The same stream pointer after a second pick proves that the file was not closed and opened
  // again.
  FILE* const before = port.f;
  OptionBox.PortTypePicked(2, PORTTYPE_FILE);
  EXPECT_EQ(port.f, before) << "the same type does not reopen";

  // A change of type first closes what the old type had open, hence the null file pointer before
  // the loopback buffer is checked.
  OptionBox.PortTypePicked(2, PORTTYPE_LOOP);
  EXPECT_FALSE(port.f);
  EXPECT_TRUE(port.LoopBuf) << "the loopback opens at once";
  EXPECT_EQ(shown.back().second.group, 0);

  OptionBox.PortTypePicked(2, PORTTYPE_OTHER);
  EXPECT_FALSE(port.IsOpen()) << "a device waits for Open";
  EXPECT_EQ(shown.back().second.group, 1);
  OptionBox.PortTypePicked(2, PORTTYPE_PIPES);
  EXPECT_EQ(shown.back().second.group, 2);
}

TEST_F(OptionPages, AnOpenDeviceClosesWhenItsPathOrPermissionsChange) {
  // A pseudo-terminal gives the port a real device path without any hardware. The slave side can
  // be opened once grantpt and unlockpt have succeeded, so a failure of either ends the test here.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  // Copied into a string at once, because ptsname may return a static buffer that a later call
  // overwrites.
  const std::string pty = ptsname(master);

  TSTPort& port = STPort[2];
  OptionBox.PortTypePicked(2, PORTTYPE_OTHER);
  port.PortDev[PORTIO_OTHER] = "";
  OptionBox.PortPathChosen(2, 1, pty.c_str());
  EXPECT_EQ(std::string(port.PortDev[PORTIO_OTHER].c_str()), pty);
  // Index 1 is input and index 0 is output, as in the settings keys. Both are allowed before
  // opening, so that taking one away later is a real change.
  port.AllowIO[PORTIO_OTHER][0] = port.AllowIO[PORTIO_OTHER][1] = true;
  EXPECT_TRUE(OptionBox.PortOpenToggled(2));
  EXPECT_TRUE(port.IsPCPort());

  // A single extra character is enough, as the open device no longer matches the path shown. The
  // right path is then put back so that the port can be opened again.
  OptionBox.PortPathEdited(2, 2, (pty + "x").c_str());
  EXPECT_FALSE(port.IsPCPort()) << "typing into the path closes the device";
  OptionBox.PortPathEdited(2, 2, pty.c_str());
  ASSERT_TRUE(OptionBox.PortOpenToggled(2));
  // Takes away input on the open device. The device closes instead of going on with the old
  // permission, and the next toggle opens it with output alone.
  OptionBox.PortPermissionSet(2, 1, false);
  EXPECT_FALSE(port.IsPCPort());
  EXPECT_FALSE(port.AllowIO[PORTIO_OTHER][1]);
  ASSERT_TRUE(OptionBox.PortOpenToggled(2));
  EXPECT_FALSE(OptionBox.PortOpenToggled(2)) << "a second press closes";

  // A device that cannot be opened: the toggle stays off after the alert.
  OptionBox.PortPathEdited(2, 2, (dir + "/missing").c_str());
  EXPECT_FALSE(OptionBox.PortOpenToggled(2));
  EXPECT_FALSE(port.IsOpen());
  ASSERT_FALSE(asked_titles.empty());
  EXPECT_EQ(asked_titles.back(), "Port Error");
  // The master stays open until the end, because the slave side hangs up once its master is
  // closed.
  close(master);
}

TEST_F(OptionPages, EmptyDeletesOnlyARegularFileAndReopensThePort) {
  TSTPort& port = STPort[0];
  const std::string file = dir + "/midi.dmp";
  std::ofstream(file) << "bytes";
  port.File = file.c_str();
  // Picking the type opens the file without emptying it: after the NO below it still has its 5
  // bytes.
  OptionBox.PortTypePicked(0, PORTTYPE_FILE);
  ASSERT_TRUE(port.f);

  answers = {NO};
  OptionBox.PortEmptyFile(0);
  EXPECT_EQ(fs::file_size(file), 5u);
  EXPECT_EQ(asked_titles.back(), "Delete Contents?");
  EXPECT_NE(asked_texts.back().find(file), std::string::npos) << "the question names the file";

  // The size check and the open check belong together: the old contents are gone, and the port
  // holds a new empty file it can write to.
  answers = {YES};
  OptionBox.PortEmptyFile(0);
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_TRUE(port.f) << "reopened";

  // A FIFO and a folder named as the file are left where they are.
  const std::string fifo = dir + "/fifo", folder = dir + "/folder";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  // Both paths are tried with YES, so it is the type of the entry and not the answer that keeps
  // it. The answer is set again in each pass, since it would stay in the queue if no question
  // came.
  for (const std::string& path : {fifo, folder}) {
    port.File = path.c_str();
    answers = {YES};
    OptionBox.PortEmptyFile(0);
    EXPECT_TRUE(fs::exists(path)) << path;
  }
}

// The stored path has no trailing slash and the folder is created at once. An empty path stands
// for a cancelled dialog and must not clear the setting.
TEST_F(OptionPages, AScreenshotFolderChosenLosesItsSlashAndIsMade) {
  const EasyStr saved = ScreenShotFol;
  OptionBox.ScreenShotFolderChosen((dir + "/shots/").c_str());
  EXPECT_EQ(std::string(ScreenShotFol.c_str()), dir + "/shots");
  EXPECT_TRUE(fs::is_directory(dir + "/shots"));
  OptionBox.ScreenShotFolderChosen("");
  EXPECT_EQ(std::string(ScreenShotFol.c_str()), dir + "/shots") << "cancel changes nothing";
  ScreenShotFol = saved;
}

// Display and brightness ----------------------------------------------------------------------

TEST_F(OptionPages, FrameskipItemsClampAndKeepTheStoredValue) {
  // Item N stands for a frameskip of N + 1 up to item 3, and item 4 is automatic. A stored 6 has
  // no item of its own and shows as item 4, but merely showing it must not rewrite it to 8.
  const struct {
    int frameskip, item;
  } cases[] = {{1, 0}, {4, 3}, {6, 4}, {8, 4}};
  for (const auto& c : cases) {
    frameskip = c.frameskip;
    EXPECT_EQ(TOptionBox::FrameskipItem(), c.item) << c.frameskip;
    EXPECT_EQ(frameskip, c.frameskip);
  }
  TOptionBox::FrameskipPicked(4);
  EXPECT_EQ(frameskip, FRAMESKIP_AUTO);
  TOptionBox::FrameskipPicked(1);
  EXPECT_EQ(frameskip, 2);
}

TEST_F(OptionPages, TheBorderRequestRefusesTheModeInForceAndAsksBeforeAResolutionChange) {
  // A question is expected when full screen, blit mode 1 and a change of bit 0 come together: 0 to
  // 1 asks, 0 to 2 doesn't. Refusals for the mode in force or a narrow screen come without one.
  const struct {
    int border, pick, screen;
    bool full;
    int blit;
    int answer;  // -1 no question expected
    bool ok;
  } cases[] = {
      {3, 2, 1024, false, 1, -1, false},  // auto with borders shown is still auto
      {0, 1, 1024, false, 1, -1, true},   // in a window: no question
      {0, 1, 1024, true, 1, NO, false},   // full screen, blit mode 1: asked, cancelled
      {0, 1, 1024, true, 1, YES, true},
      {0, 1, 1024, true, 3, -1, true},    // blit mode 3 keeps the monitor's mode
      {0, 2, 1024, true, 1, -1, true},    // bit 0 stays: no change of resolution
      {0, 1, 640, false, 1, -1, false},   // a 640-wide screen cannot show borders
      {0, 2, 640, false, 1, -1, false},
  };
  const int saved_width = monitor_width;
  for (const auto& c : cases) {
    border = c.border;
    // 7 is none of the picks, so it shows whether a refused request left the last choice alone.
    border_last_chosen = 7;
    monitor_width = c.screen;
    FullScreen = c.full;
    draw_fs_blit_mode = c.blit;
    asked_titles.clear();
    // Where no question is expected no answer is scripted. A stray question would then get its
    // fallback and be caught by the count of titles.
    if (c.answer >= 0) answers = {c.answer};
    EXPECT_EQ(OptionBox.ChangeBorderModeRequest(c.pick), c.ok)
        << c.border << " -> " << c.pick << " screen " << c.screen << " full " << c.full;
    EXPECT_EQ(asked_titles.size(), c.answer >= 0 ? 1u : 0u);
    EXPECT_EQ(border_last_chosen, c.ok ? c.pick : 7);
  }
  FullScreen = false;
  monitor_width = 640;
  border = 0;
  // The return value is the item the drop-down should show. On a 640-wide screen borders are
  // refused, so it is the mode still in force, 0.
  EXPECT_EQ(OptionBox.BorderPicked(1), 0) << "refused: the drop-down goes back";
  EXPECT_EQ(border, 0);
  monitor_width = saved_width;
}

// An image of W x H with BPP bits per pixel in its own buffer.
struct TestImage {
  // Just the fields the drawing code needs are filled in, so no X server or display connection is
  // involved.
  XImage img{};
  std::vector<char> data;
  TestImage(int w, int h, int bpp)
  {
    img.width = w;
    img.height = h;
    img.bits_per_pixel = bpp;
    // Lines are packed without padding: 272 pixels at 24 bits take 816 bytes. The pixel reader
    // below relies on this same line length.
    img.bytes_per_line = w * ((bpp + 7) / 8);
    img.byte_order = LSBFirst;
    // One byte more than the image needs serves as a guard: if it is no longer 0x55, the drawing
    // went past the end. The other bytes start with the same value, so pixels that were not drawn
    // don't pass for black.
    data.assign(size_t(img.bytes_per_line) * size_t(h) + 1, char(0x55));
    // Points into the object's own vector, so the object must not be copied: the copy's image
    // would still point at the first buffer.
    img.data = data.data();
  }
  // Puts a pixel together from its lowest byte up, matching the LSBFirst order set above, for two,
  // three or four bytes.
  uint32_t at(int x, int y) const
  {
    const int bpp = (img.bits_per_pixel + 7) / 8;
    uint32_t v = 0;
    for (int b = 0; b < bpp; b++)
      v |= uint32_t(uint8_t(data[size_t(y * img.bytes_per_line + x * bpp + b)])) << (8 * b);
    return v;
  }
};

TEST_F(OptionPages, TheTestImageHasSixteenStripsInFourBands) {
  // Fixes the pixel layout and builds the palette with neutral brightness and contrast, so the
  // expected colours don't depend on an earlier test.
  BytesPerPixel = 4;
  rgb32_bluestart_bit = 0;
  make_palette_table(0, 0);
  for (int bpp : {32, 24, 16}) {
    // The palette entries are 32 bits wide, while an image pixel keeps just its low bytes. The
    // mask cuts the expected value to the same width.
    const uint32_t mask = bpp == 32 ? 0xFFFFFFFF : bpp == 24 ? 0xFFFFFF : 0xFFFF;
    TestImage t(272, 120, bpp);
    TOptionBox::DrawBrightnessBitmap(&t.img);
    // Strip s shows level s / 2 + 8 * (s mod 2): 0, 8, 1, 9 ...
    const struct {
      // Strips are 272 / 16 = 17 pixels wide, so x = 16 ends strip 0 and x = 17 begins strip 1,
      // whose level 8 gives 0x888. Rows 0 to 30 are grey, 31 to 60 red, 61 to 90 green and the
      // rest blue. The pixels sit on both sides of each border, where an error of one would show.
      int x, y, colour;
    } pixels[] = {{0, 0, 0x000},  {16, 30, 0x000}, {17, 30, 0x888}, {34, 0, 0x111},
                  {271, 0, 0xFFF}, {17, 31, 0x800}, {17, 60, 0x800}, {17, 61, 0x080},
                  {17, 90, 0x080}, {17, 91, 0x008}, {271, 119, 0x00F}};
    for (const auto& p : pixels)
      EXPECT_EQ(t.at(p.x, p.y), palette_table[p.colour] & mask)
          << bpp << " bits at " << p.x << "," << p.y;
    EXPECT_EQ(t.data.back(), char(0x55)) << "nothing past the image";
  }

  // A width that is not a multiple of 16: the last strip runs to the edge.
  TestImage wide(1366, 40, 32);
  // 1366 / 16 gives strips of 85 pixels, which cover 1360. The 6 pixels left over must take the
  // last strip's colour, as an index of 16 would lie beyond the sixteen levels.
  TOptionBox::DrawBrightnessBitmap(&wide.img);
  EXPECT_EQ(wide.at(1365, 0), palette_table[0xFFF]);
  EXPECT_EQ(wide.at(85 * 16 - 1, 0), palette_table[0xFFF]);

  // Too small for the strips or the bands, or 8-bit pixels: black.
  for (TestImage* t : {new TestImage(15, 40, 32), new TestImage(64, 3, 32),
                       new TestImage(272, 120, 8)}) {
    TOptionBox::DrawBrightnessBitmap(&t->img);
    // Stops before the guard byte, which keeps its 0x55. The image was filled with 0x55, so zeros
    // prove that it was blackened and not just skipped.
    for (size_t i = 0; i + 1 < t->data.size(); i++) ASSERT_EQ(t->data[i], 0) << i;
    delete t;
  }
  TOptionBox::DrawBrightnessBitmap(nullptr);
}

TEST_F(OptionPages, TheColourSlidersGiveValuesFromMinus128To128) {
  int redraws = 0;
  // The hook's lambda captures nothing and reaches the local counter through this static pointer.
  // It is set anew on each run, and TearDown removes the hook after the counter has gone.
  static int* counter;
  counter = &redraws;
  options_pages_x.BrightnessChanged = [] { (*counter)++; };
  // The slider runs from 0 to 256 and the setting is the position minus 128, so 128 is neutral.
  // Bar 10 is brightness and bar 11 contrast.
  TOptionBox::BrightnessContrastMoved(10, 256);
  EXPECT_EQ(brightness, 128);
  TOptionBox::BrightnessContrastMoved(11, 0);
  EXPECT_EQ(contrast, -128);
  EXPECT_EQ(redraws, 2);
  TOptionBox::BrightnessContrastMoved(2, 50);
  EXPECT_EQ(redraws, 2) << "other bars leave the colours";
  // Brightness, contrast and the palette are global, so the table has to be rebuilt as well as the
  // two values reset.
  brightness = contrast = 0;
  make_palette_table(0, 0);
}

// On-screen display ---------------------------------------------------------------------------

TEST_F(OptionPages, OsdTimesShowTheirItemAndAnUnlistedValueShowsOff) {
  // A stored time that isn't in the list, such as 7, shows as "Off". The select index must still
  // point at a real item, because it is used as an index below.
  const struct {
    int value;
    const char* shown;
  } cases[] = {{0, "Off"}, {2, "2 Seconds"}, {7, "Off"}, {30, "30 Seconds"}, {255, "Always Shown"}};
  for (const auto& c : cases) {
    const OptionItems list = TOptionBox::OSDTimeItems(c.value);
    ASSERT_EQ(list.items.size(), 13u);
    EXPECT_STREQ(list.items[size_t(list.select)].first.c_str(), c.shown) << c.value;
  }
}

TEST_F(OptionPages, DisablingTheOsdRestartsItAndShowsTheBox) {
  // Static so that the lambda can reach it without a capture, and cleared because it would keep
  // its entries if the test ran again in the same process.
  static std::vector<bool> boxes;
  boxes.clear();
  options_pages_x.OSDDisableShown = [](bool on) { boxes.push_back(on); };
  OptionBox.ChangeOSDDisable(true);
  EXPECT_TRUE(osd_disable);
  OptionBox.ChangeOSDDisable(false);
  EXPECT_FALSE(osd_disable);
  EXPECT_EQ(boxes, (std::vector<bool>{true, false}));
}

// Paths, VQX and folder views -----------------------------------------------------------------

TEST_F(OptionPages, CommandLinesAndSwitchesApplyAtOnce) {
  const EasyStr saved = Comlines[3];
  // The control's number picks the line, here index 3. A number outside the range, like 16000
  // below, must change none of them.
  TOptionBox::ComlineEdited(15030, "xfm \"[PATH]\"");
  TOptionBox::ComlineEdited(16000, "ignored");
  EXPECT_STREQ(Comlines[3].c_str(), "xfm \"[PATH]\"");
  // Restored before the comparison with the defaults, which goes over this line too. That loop
  // therefore shows that the ignored edit changed none of the first five lines.
  Comlines[3] = saved;
  for (int i = 0; i < 5; i++) EXPECT_STREQ(Comlines_Default[i][0], Comlines[i].c_str()) << i;

  VQXConfig.HD6301RomOk = 0;
  // The function returns the state that really holds, so the check box can be set back when the
  // ROM is missing.
  EXPECT_FALSE(TOptionBox::VQX6301Toggled(true)) << "no ROM: it cannot stay on";
  EXPECT_FALSE(VQXOption.HD6301Emu);
  VQXConfig.HD6301RomOk = 1;
  EXPECT_TRUE(TOptionBox::VQX6301Toggled(true));
  EXPECT_TRUE(VQXOption.HD6301Emu);
  VQXOption.HD6301Emu = 0;
  VQXConfig.HD6301RomOk = 0;

  // The fixture allocates no machine memory, so this test makes its own and frees it at the end.
  // The size check ensures that the byte used below lies inside it.
  ASSERT_GT(make_Mem(1, 1), 0x484u);
  // Machine memory is laid out downwards from its end, so address 0x484 is reached with a negative
  // index. The click is bit 0: 0x06 becomes 0x07 and goes back to 0x06, with the other bits left
  // alone.
  Mem_End_minus_1[-0x484] = 0x06;
  EXPECT_FALSE(TOptionBox::KeyClick());
  TOptionBox::KeyClickToggled(true);
  EXPECT_EQ(Mem_End_minus_1[-0x484], 0x07);
  EXPECT_TRUE(TOptionBox::KeyClick());
  TOptionBox::KeyClickToggled(false);
  EXPECT_EQ(Mem_End_minus_1[-0x484], 0x06);
  free_Mem();
}

TEST_F(OptionPages, AFolderViewSelectionRefreshesItsPageOnceEachChange) {
  static int macro_refreshes, profile_refreshes;
  macro_refreshes = profile_refreshes = 0;
  // These hooks are static members and not part of options_pages_x, so TearDown doesn't reset them
  // and the test has to put them back itself.
  const auto saved_macro = TOptionBox::MacroPageUpdate;
  const auto saved_profile = TOptionBox::ProfilePageUpdate;
  TOptionBox::MacroPageUpdate = [](EasyStr, int) { macro_refreshes++; };
  TOptionBox::ProfilePageUpdate = [](EasyStr, int) { profile_refreshes++; };
  // Emptied so that the first selection counts as a change. The second, identical one must not
  // refresh the page again.
  OptionBox.MacroSel = OptionBox.ProfileSel = "";
  OptionBox.FolderViewSelected(2000, "/m/a.stmac");
  OptionBox.FolderViewSelected(2000, "/m/a.stmac");
  EXPECT_EQ(macro_refreshes, 1);
  EXPECT_STREQ(OptionBox.MacroSel.c_str(), "/m/a.stmac");
  // The number tells the views apart: 1999 is the profile view, 2000 the macro view. The parent
  // entry ".." is kept as a selection like any other, and the macro page isn't refreshed by it.
  OptionBox.FolderViewSelected(1999, "/p/..");
  EXPECT_STREQ(OptionBox.ProfileSel.c_str(), "/p/..");
  EXPECT_EQ(profile_refreshes, 1);
  EXPECT_EQ(macro_refreshes, 1);
  OptionBox.MacroSel = OptionBox.ProfileSel = "";
  TOptionBox::MacroPageUpdate = saved_macro;
  TOptionBox::ProfilePageUpdate = saved_profile;
}

}  // namespace
